// The settings a data file keeps after the views in "Views.txt".
#pragma once

#include "CDataFileParts.h"

#include <vector>

class wxInputStream;
class wxOutputStream;

class CPreferencesEntry
{
public:
    CPreferencesEntry() = delete;

    // The window-function lists, the preset marks and sweep groups, the saved display
    // times, the online and offline records, the stimulus-response and IMU settings, and
    // "END_FILE". A failed stream ends it; the caller reports the stream's error.
    static void Write(CPreferencesEntryParts& parts, wxOutputStream& stream);
    // Each section is found by its keyword; a keyword missing up to the end of the entry
    // leaves its section and every later one as they were.
    static void Read(CPreferencesEntryParts& parts, wxInputStream& stream);

    // The preset marks and the sweep groups, from "BEGIN_MARKS" to "END_SWEEP_GROUPS".
    // 0, or 28 when the stream is not in a good state (then nothing is written).
    static int WriteMarksAndGroups(const wxArrayString& marks, const std::vector<CSweepGroup>& groups,
                                   wxOutputStream& stream);
    // The marks between "BEGIN_MARKS" and "END_MARKS", then the groups after
    // "BEGIN_SWEEP_GROUPS". 0, or 29 when the stream is not in a good state (then nothing
    // changes).
    static int ReadMarksAndGroups(wxArrayString& marks, std::vector<CSweepGroup>& groups, wxInputStream& stream);
};
