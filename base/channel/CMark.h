// A mark at one sample position of a block.
#pragma once

#include "CZvoColour.h"
#include "MarkType.h"
#include "MarkValue.h"
#include "MarkValueTime.h"

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <ostream>
#include <vector>

class wxCLocaleTextOutputStream;
class wxStringTokenizer;

// A text at one sample of one block, on one channel (mapped index) or on all channels
// (-1). Marks are values: copies keep the identifier, so the copies in the document's
// lists and dialogs find their mark again by it. The identifier lives only while the
// program runs and is never written.
class CMark
{
public:
    // The separator of the fields of a marks-file line.
    static constexpr wchar_t FIELD_SEPARATOR = 0x1D;

    CMark();
    // Text "name^A3" (with channel < 0) names the channel in the text: A, S, D or C and
    // the channel's number as the user interface counts it; the text is cut before the
    // "^". With new_id the mark takes a fresh identifier, without it the last one given.
    CMark(const wxString& text, int block_number, long sample_index, int channel, bool new_id, MARK_TYPE type);
    explicit CMark(const MarkValue& value);
    CMark(const CMark& other) = default;
    CMark& operator=(const CMark& other) = default;
    virtual ~CMark() = default;

    void assign(const CMark& other) { *this = other; }
    // Every field back to its default, the extra text excepted.
    void Reset();
    MarkValue GetMarkStruct() const;

    // ---- Queries.
    // `show_image_marks`: whether the marks of shown images and media count (the display
    // window's switch).
    bool IsVisible(bool show_image_marks = true) const
    {
        return IsVisibleKind(m_display_length, m_type, show_image_marks);
    }
    // The visibility rule of marks and of their records.
    static bool IsVisibleKind(int display_length, int type, bool show_image_marks = true);
    int GetMarkDisplayText(wxString& out) const;
    bool IsMarkSame(const CMark* other) const { return other && other->m_mark_id == m_mark_id; }
    // The stock colour of the mark's index, else `line_colour` (the display settings' mark
    // line colour).
    void GetMarkColour(unsigned char& red, unsigned char& green, unsigned char& blue,
                       const CZvoColour& line_colour = CZvoColour(0, 0, 0)) const;
    double GetLactateValue() const;
    double GetPowerValue() const;
    long FindMark(long start, const wxString& search, wxString& text, int& channel, bool exact) const;
    bool AppendMarkIfNeeded(long first, long last, wxString& text, const wxString& separator) const;
    bool MatchWildcardMark(const wxString& pattern) const;
    // Wildcard match of the whole text: "*" any run of characters, "?" any one character;
    // the text's characters are literal.
    static bool StringMatch(const wchar_t* pattern, const wchar_t* text);
    // The channel that a suffix such as "A3" (the text after a "^") names: A, S, D or C
    // and the channel's number as the user interface counts it (no digits count as -1).
    // False, with channel unchanged, for another letter or a number beyond 32 bits.
    static bool ChannelFromSuffix(const wxString& suffix, int& channel);
    // The fields of a mark text split at "^" ("Stim^A1^A2": the text, then one field per
    // channel); an empty field counts only when a character other than "^" follows
    // somewhere after it.
    static std::vector<wxString> CaretFields(const wxString& text);
    MarkValueTime GetMarkValueTime(long& sample_index) const;

    // ---- Changes.
    int SetMarkText(const wxString& text);
    void AppendToCurrentMark(const wxString& text);
    void SetChYPos(double y);
    void ShowMark(int n, bool show);
    bool UpdateMarkIfSame(std::vector<MarkValueTime>::iterator entry);
    void SetDisplayIndex(long index) { m_display_index = index; }
    void MoveDisplayIndex(long by) { m_display_index -= by; }
    long SetDisplayStartIndex(long start, int block_number);

    // ---- The marks file: a header line, then one line of ten fields per mark.
    wxCLocaleTextOutputStream& WriteHeader(wxCLocaleTextOutputStream& out) const;
    // Writes the mark at index (sample index - first) / step; a mark before first is left out.
    wxCLocaleTextOutputStream& WriteMark(wxCLocaleTextOutputStream& out, long first, long step) const;
    std::wostream& WriteHeader(std::wostream& out) const;
    std::wostream& WriteMark(std::wostream& out) const;
    // Parses one line of a marks file (current or older layout) into the mark, which then
    // belongs to block_number; false for the header line and for lines that hold no mark.
    bool ReadMark(const wxString& line, int block_number);
    // The next field as an integer: false when there is none or it is blank; a field
    // without digits leaves value as it was.
    static bool ReadLong(wxStringTokenizer* fields, long& value);

    // ---- Class-wide state.
    static std::atomic<int64_t> m_next_mark_index;

    int64_t m_display_index;
    int64_t m_sample_index;
    int32_t m_block_number;
    double m_y_position;
    int32_t m_channel;
    int32_t m_display_length;
    wxString m_text;
    int64_t m_mark_id;
    MARK_TYPE m_type;
    int32_t m_colour_index;
    int32_t m_extra_value;
    wxString m_extra_text;

private:
    void SetDefaults();
    void TakeChannelFromText(int& channel);
    static int64_t NewMarkId() { return m_next_mark_index.fetch_add(1) + 1; }
    bool ReadCurrentLayout(const wxString& line);
    bool ReadOlderLayout(const wxString& line);
    // A text as it may stand in a field: separators and line ends become blanks.
    static wxString FieldText(const wxString& text);
};

// Block number, then sample index, ascending.
bool sort_assending_mark_by_time(const CMark& a, const CMark& b);
