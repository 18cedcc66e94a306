// A named set of sweeps of a scope recording.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <set>

// A value type: copies carry the name and the whole set. Sweep numbers are block
// positions from 0; the group does not check them against the sweeps that exist.
class CSweepGroup
{
public:
    // The message-table code of a sweep that is already in the group.
    static constexpr int ERROR_SWEEP_ALREADY_INCLUDED = 49;

    CSweepGroup() = default;
    CSweepGroup(const CSweepGroup&) = default;
    CSweepGroup& operator=(const CSweepGroup&) = default;
    virtual ~CSweepGroup() = default;

    void assign(const CSweepGroup& other) { *this = other; }

    // 0 when n was added, 49 when it was there already.
    int AddSweep(int n);
    // Always 0; a number not in the group is no error.
    int RemoveSweep(int n);

    // The group's line "SWEEP_GROUP_SETTING: name: 0: 2: 5: ", with the name as
    // RecordName gives it; always true.
    bool Save(wxOutputStream& stream) const;
    // Reads one line; true when it was a group line, which then replaces this group. False
    // at the end of the stream, at "END_SWEEP_GROUPS" and at any other line, with the
    // group unchanged.
    bool Read(wxInputStream& stream);
    // The closing line "END_SWEEP_GROUPS" of a list of groups; always true.
    static bool EndHeader(wxOutputStream& stream);

    // The name as the group's line can hold it: the line has no escaping, so a colon would
    // start the sweep numbers and a line break would end the record (and with it the list
    // of groups) early. Each of ":", CR and LF becomes a blank.
    static wxString RecordName(const wxString& name);

    wxString m_name;
    // Each sweep number once, in ascending order.
    std::set<int32_t> m_sweeps;
};
