// CBlock: loading the samples and marks from the working folder, and the settings and
// marks files of a block folder.
#include "CBlock.h"
#include "ZvoErrorCodes.h"
#include "CTextDataReader.h"
#include "CProgressSink.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

constexpr int64_t ROWS_PER_STEP_UNSIZED = 10000;

// The gauge of a long load counts up to 99 and starts again at 1.
int NextProgress(int value)
{
    return value >= 99 ? 1 : value + 1;
}

// A buffered stream is complete only when flushing it and closing the file both worked.
bool Finish(wxBufferedOutputStream& buffered, wxFileOutputStream& file)
{
    buffered.Sync();
    const bool written = buffered.GetLastError() == wxSTREAM_NO_ERROR && file.GetLastError() == wxSTREAM_NO_ERROR;
    return file.Close() && written;
}

} // namespace

wxString CBlock::FileIn(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

void CBlock::SortMarks()
{
    std::stable_sort(m_marks.begin(), m_marks.end(), sort_assending_mark_by_time);
}

// ---- The settings and marks files.

int CBlock::WriteSettingsFile(const wxString& folder)
{
    wxLogNull quiet;
    wxFileOutputStream file(FileIn(folder, BLK_SETTING_FILE));
    if (!file.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    wxBufferedOutputStream buffered(file);
    const int result = m_acq_settings.WriteFile(buffered, -1, -1, -1);
    return Finish(buffered, file) && result == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
}

// The marks sorted by time, each at (index - first) / step; marks before first are left
// out. The caller holds the mark mutex.
int CBlock::WriteMarksFile(const wxString& folder, int64_t first, int64_t step)
{
    SortMarks();
    wxLogNull quiet;
    wxFileOutputStream file(FileIn(folder, MARK_FILE));
    if (!file.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    wxBufferedOutputStream buffered(file);
    {
        wxCLocaleTextOutputStream text(buffered, wxEOL_NATIVE, wxConvUTF8);
        CMark().WriteHeader(text);
        for (const CMark& mark : m_marks)
            mark.WriteMark(text, first, step);
    }
    return Finish(buffered, file) ? 0 : ERROR_OPENING_FOR_WRITING;
}

// Every line of the folder's marks file that holds a mark, as a mark of this block; false
// when the file cannot be opened.
bool CBlock::ReadMarksFile(const wxString& folder, std::vector<CMark>& marks) const
{
    wxLogNull quiet;
    const wxString path = FileIn(folder, MARK_FILE);
    if (!wxFileExists(path))
        return false;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return false;
    wxBufferedInputStream buffered(file);
    wxCLocaleTextInputStream text(buffered, wxT(" \t"), wxConvUTF8);
    CMark mark;
    while (buffered.IsOk() && !buffered.Eof()) {
        if (mark.ReadMark(text.ReadLine(), m_block_number))
            marks.push_back(mark);
    }
    return true;
}

// ---- Loading.

int CBlock::ReadDataFromFolder(CProgressSink* sink, const wxString& folder, long keep_from)
{
    if (IsBeingRecorded())
        return ERROR_RECORDING_NOT_STOPPED;
    CProgressSink::Or(sink).Step(0);
    if (!folder.empty())
        m_block_folder = folder;
    CProgressSink::Or(sink).Step(10);
    {
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        if (m_marks.empty()) {
            ReadMarksFile(m_block_folder, m_marks);
            SortMarks();
        }
    }
    CProgressSink::Or(sink).Step(20);
    return ReadOnlineDataFromFile(m_block_folder, sink, keep_from);
}

int CBlock::ReadOnlineDataFromFile(const wxString& folder, CProgressSink* sink, long keep_from)
{
    if (IsBeingRecorded())
        return ERROR_RECORDING_NOT_STOPPED;
    CProgressSink::Or(sink).Step(1);
    CProgressSink::Or(sink).Step(2);
    // The size is only a hint to the channels; a count beyond 32 bits is the same hint.
    const int64_t points = m_acq_settings.m_num_points;
    const int size = static_cast<int>(std::clamp<int64_t>(points, INT_MIN, INT_MAX));
    const bool keeping = keep_from >= 0;
    for (CDataChannel* channel : m_all_channels)
        channel->SetDataSize(size, keep_from);
    if (keeping && keep_from < 0) {
        for (CDataChannel* channel : m_all_channels)
            channel->SetDataSize(size, keep_from);
    }
    for (CComputedDataChannel& channel : m_comp_channels)
        channel.SetDataSize(size, keep_from);
    CProgressSink::Or(sink).Step(3);

    int result = 0;
    if (!m_all_channels.empty() && keep_from < 0) {
        if (wxFileExists(FileIn(folder, DATA_FILE))) {
            result = ReadTextData(folder, sink);
        } else {
            for (CDataChannel* channel : m_all_channels) {
                int64_t count = 0;
                const int read = channel->ReadChannelDataFromFolder(folder, count, nullptr);
                if (result == 0)
                    result = read;
                m_acq_settings.m_num_points = count;
            }
        }
    }
    for (const CDataChannel* channel : m_all_channels) {
        const int64_t count = static_cast<int64_t>(channel->GetNumPointsInChannel());
        m_acq_settings.m_num_points = std::min(m_acq_settings.m_num_points, count);
    }
    CProgressSink::Or(sink).Step(100);
    return result;
}

// One row per sample, one raw value per raw channel in list order. With a point count,
// at most that many rows; the point count becomes the number of whole rows read.
int CBlock::ReadTextData(const wxString& folder, CProgressSink* sink)
{
    CTextDataReader in(FileIn(folder, DATA_FILE));
    if (!in.IsOk())
        return ERROR_OPENING_FOR_READING;
    in.SkipHeader();
    const int64_t limit = m_acq_settings.m_num_points;
    const int64_t step = limit > 0 ? limit / 10 : ROWS_PER_STEP_UNSIZED;
    int progress = 0;
    int64_t rows = 0;
    bool whole = true;
    while (whole && (limit <= 0 || rows < limit)) {
        for (CDataChannel* channel : m_all_channels) {
            double raw = 0;
            if (!in.NextNumber(raw)) {
                whole = false;
                break;
            }
            channel->AppendToOfflineDisplayData(raw);
        }
        if (!whole)
            break;
        ++rows;
        if (sink && step > 0 && rows % step == 0) {
            progress = NextProgress(progress);
            sink->Step(progress);
        }
    }
    m_acq_settings.m_num_points = rows;
    return in.ReadFailed() ? ERROR_OPENING_FOR_READING : 0;
}
