// The settings entries of a data file: the information, the acquisition settings with
// the display time and cursors, and the playback exercise list.
#pragma once

#include "CDataFileParts.h"

class IDataFileDocument;
class wxInputStream;
class wxOutputStream;

class CSettingsEntries
{
public:
    CSettingsEntries() = delete;

    // "acq_setting.txt": the settings with the display time and the display's cursors, or
    // with cursors at a third and two thirds of the display time (default_cursors, or a
    // display without channels). 0, or 15 when the entry cannot be written.
    static int WriteAcquisition(const CAcquisitionEntryParts& parts, const IDataFileDocument& display,
                                bool default_cursors, wxOutputStream& out);
    // The settings with the display time and cursors; without import they replace the
    // document's blocks, unless this file's block entries have begun them already (another
    // writer may put the settings after the block folders). A copy goes to the working
    // copy's folder.
    static void ReadAcquisition(CAcquisitionEntryParts& parts, CBlockEntryParts& blocks, bool import_settings,
                                wxInputStream& in);

    // The playback exercise list between its begin and end lines. 0, or 15 when the entry
    // cannot be written.
    static int WritePlaybackList(const std::vector<CPlaybackExerciseSettings>& list, wxOutputStream& out);
    // Replaces the list with the records up to the first that does not read.
    static void ReadPlaybackList(std::vector<CPlaybackExerciseSettings>& list, wxInputStream& in);
};
