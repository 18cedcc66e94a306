// A named set of sweeps of a scope recording.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <set>

// A value type: copies carry the name and the whole set. Sweep numbers are block
// positions from 0; the group does not check them against the sweeps that exist.
class CSweepGroup
{
public:
    CSweepGroup() = default;
    CSweepGroup(const CSweepGroup&) = default;
    CSweepGroup& operator=(const CSweepGroup&) = default;
    virtual ~CSweepGroup() = default;

    void assign(const CSweepGroup& other) { *this = other; }

    wxString m_name;
    // Each sweep number once, in ascending order.
    std::set<int32_t> m_sweeps;
};
