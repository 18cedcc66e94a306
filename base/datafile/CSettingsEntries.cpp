/*
 * Moves the acquisition settings and the playback exercise list between the document's records and
 * a stream. The records format and parse their own text; the code here adds what surrounds them,
 * such as cursors, list markers and error codes. Reading acquisition settings also affects the
 * blocks and leaves a copy on disk.
 */
#include "CSettingsEntries.h"

#include "CAcquisitionSettings.h"
#include "COnlineBlock.h"
#include "CPlaybackExerciseSettings.h"
#include "CSafeFileSave.h"
#include "IDataFileDocument.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filename.h>

int CSettingsEntries::WriteAcquisition(const CAcquisitionEntryParts& parts, const IDataFileDocument& display,
                                       bool default_cursors, wxOutputStream& out)
{
    const double display_time = parts.display_time;
    // The cast drops the fraction: a display time of 10 gives cursors 3 and 6.
    long cursor1 = static_cast<long>(display_time / 3);
    long cursor2 = static_cast<long>(2 * display_time / 3);
    if (!default_cursors) {
        long shown1 = 0;
        long shown2 = 0;
        if (display.DisplayCursors(shown1, shown2)) {
            cursor1 = shown1;
            cursor2 = shown2;
        }
    }
    return parts.settings.WriteFile(out, display_time, cursor1, cursor2) == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
}

void CSettingsEntries::ReadAcquisition(CAcquisitionEntryParts& parts, CBlockEntryParts& blocks, bool import_settings,
                                       wxInputStream& in)
{
    parts.loaded_cursor1 = -1;
    parts.loaded_cursor2 = -1;
    // Starts from the present value, which therefore stays if ReadFile sets none.
    double display_time = parts.display_time;
    long cursor1 = -1;
    long cursor2 = -1;
    parts.settings.ReadFile(in, display_time, cursor1, cursor2);
    parts.display_time = display_time;
    parts.loaded_cursor1 = cursor1;
    parts.loaded_cursor2 = cursor2;
    parts.settings.m_num_points = 0;
    // Once block entries of this file have been read, clearing would throw away the data just
    // loaded.
    if (!import_settings && !blocks.read.read_from_file) {
        blocks.blocks.clear();
        parts.video_capture_data.clear();
    }
    if (blocks.current_file_folder.empty())
        return;
    // The copy holds the values just read, and is committed only after a complete write.
    CSafeFileSave save(blocks.current_file_folder + wxFileName::GetPathSeparator() + ACQ_SETTING_FILE);
    if (save.IsOk() && parts.settings.WriteFile(save.GetStream(), display_time, cursor1, cursor2) == 0)
        save.Commit();
}

int CSettingsEntries::WritePlaybackList(const std::vector<CPlaybackExerciseSettings>& list, wxOutputStream& out)
{
    {
        wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("BEGIN_PLAYBACK_SETTINGS: \n");
    }
    for (const CPlaybackExerciseSettings& record : list)
        record.WriteFile(out);
    {
        wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("END_PLAYBACK_SETTINGS\n");
    }
    // The stream's state after the last line stands for the whole list, since the records' own
    // results are not looked at.
    return out.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
}

void CSettingsEntries::ReadPlaybackList(std::vector<CPlaybackExerciseSettings>& list, wxInputStream& in)
{
    list.clear();
    while (in.IsOk()) {
        CPlaybackExerciseSettings record;
        if (!record.ReadFile(in))
            break;
        list.push_back(record);
    }
}
