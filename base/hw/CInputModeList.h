// A working copy of a channel's named input modes and the list operations the input
// managers share.
#pragma once

#include "CChannelMode.h"

#include <wx/string.h>

#include <vector>

class CChannelUnitsSettings;

// The modes being edited and the one shown (the current index, -1 for none). The first
// FixedCount() places hold the recorder's own modes, which no value edit may change:
// places, not modes, so a mode that moves into them is locked too. Names are never
// checked; with trimming on, leading blanks are dropped from the stored names whenever the
// names are listed. Nothing reaches a channel before WriteTo.
class CInputModeList
{
public:
    explicit CInputModeList(bool trim_names = true) : m_trim_names(trim_names) {}

    // A copy of `modes` (none when they are this list's own), showing `current`.
    void Assign(const std::vector<CChannelMode>& modes, int current);

    std::vector<CChannelMode>& Modes() { return m_modes; }
    const std::vector<CChannelMode>& Modes() const { return m_modes; }
    int Current() const { return m_current; }
    // Any value: an index outside the list shows no mode.
    void SetCurrent(int index) { m_current = index; }
    bool IsInList(int index) const { return index >= 0 && static_cast<size_t>(index) < m_modes.size(); }
    bool HasCurrent() const { return IsInList(m_current); }
    CChannelMode& CurrentMode() { return m_modes[static_cast<size_t>(m_current)]; }

    void SetFixedCount(int count) { m_fixed = count; }
    int FixedCount() const { return m_fixed; }
    bool IsFixed(int index) const { return index >= 0 && index < m_fixed; }

    // The names in list order, trimmed first when trimming is on.
    std::vector<wxString> Names();

    // Each acts on the current mode and is false, changing nothing, when there is none.
    bool Rename(const wxString& name);
    // A copy of the current mode as stored (not as shown), appended and made current.
    bool AppendCopy(const wxString& name);
    // The mode before becomes current: the new first when the first went, none when the list
    // is now empty.
    bool DeleteCurrent();

    // Equal copies to the reference channel (the list's owner) and to the edited channel,
    // never to their hardware inputs; the current index becomes the edited channel's mode. A
    // reference channel whose mode is now past its list is set to off. Either may be null.
    void WriteTo(CChannelUnitsSettings* channel, CChannelUnitsSettings* reference);

private:
    std::vector<CChannelMode> m_modes;
    int m_current = -1;
    int m_fixed = 0;
    bool m_trim_names;
};
