// The settings of Find and AutoFind.
#pragma once

#include <wx/string.h>

#include <cstdint>

class wxInputStream;
class wxOutputStream;

// Where one find step puts each of the two cursors (a search kind, a channel, two
// threshold levels, a time offset and a mark text per cursor), how often AutoFind
// repeats, the marks added at the cursors, the export file and the Find dialog's page.
// A value type; the running count of AutoFind cycles restarts at 0 in every copy.
class CFindCalculation
{
public:
    CFindCalculation();
    // Copies every field but the running count, which becomes 0; a negative channel is
    // copied as 0.
    CFindCalculation(const CFindCalculation& other);
    CFindCalculation& operator=(const CFindCalculation& other);
    virtual ~CFindCalculation() = default;

    void assign(const CFindCalculation& other);
    // Every field but the running count back to its default.
    void Reset();

    // The find settings block from "BEGIN_FIND_SETTING" to "END_FIND_SETTING", UTF-8,
    // numbers with 16 fraction digits whatever the locale; the whole content of a find
    // settings file. The running count is not written, nor a mark line whose flag is clear
    // or whose text is empty. A line break inside a text is written as a blank, so that no
    // text can make a line of its own. Always true.
    bool WriteFile(wxOutputStream& stream) const;
    // Resets the record, then reads a block up to its end line, or to the end of the
    // stream. Lines may come in any order; a keyword met twice takes its last values; a
    // number that does not parse keeps the default; a text reads up to its first colon.
    // Always true.
    bool ReadFile(wxInputStream& stream);

    int32_t m_find_cur1_ch = 0;
    float m_find_cur1_high = 0;
    float m_find_cur1_low = 0;
    float m_find_cur1_offset = 0;
    // Search kind 0 to 12.
    int32_t m_find_cur1_option = 0;
    wxString m_find_cur1_mark;
    int32_t m_find_cur2_ch = 0;
    float m_find_cur2_high = 0;
    float m_find_cur2_low = 0;
    float m_find_cur2_offset = 0;
    int32_t m_find_cur2_option = 0;
    wxString m_find_cur2_mark;
    // 0 a number of cycles, 1 block limits, 2 document limits.
    int32_t m_find_repeat_mode = 0;
    int32_t m_find_repeat_count = 1;
    // AutoFind cycles run so far.
    int32_t m_find_count = 0;
    wxString m_mark_cur1_text;
    wxString m_mark_cur2_text;
    bool m_mark_cur1 = false;
    bool m_mark_cur2 = false;
    // Empty: AutoFind exports to the journal.
    wxString m_export_filename;
    // 0 Time, 1 Mark, 2 Advanced.
    int32_t m_find_dialog_mode = 0;
};
