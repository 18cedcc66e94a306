/*
 * Writes one module's set-up as a block of text lines and reads such a block back. WriteHeader and
 * ReadHeader mirror each other, so a changed keyword, separator or field order in one needs the
 * same change in the other. Reading starts from Reset, skips ahead to the begin line, unpacks it
 * in ReadHeadLine and hands the lines after it to ReadBodyLine. The caller's line passes through
 * these helpers, so after the call it still holds the line at which reading stopped.
 */
#include "COfflineCalcData.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <algorithm>

COfflineCalcData::COfflineCalcData()
{
    Reset();
}

void COfflineCalcData::Reset()
{
    m_analysis_type = 0;
    m_column_mask.set();
    m_channels.clear();
    m_parameters.clear();
    m_reserved = 0;
    m_text_parameters.clear();
    m_group_selection.clear();
    m_sweep_selection.clear();
}

namespace {

constexpr size_t BITS_PER_WORD = 32;
constexpr size_t NUM_MASK_WORDS = COfflineCalcData::NUM_COLUMN_BITS / BITS_PER_WORD;
// A selection count read from a damaged record is bounded, so that a wrong number never
// asks for gigabytes.
constexpr uint64_t MAX_SELECTION_COUNT = uint64_t{1} << 20;

// Packs columns 32 * k to 32 * k + 31, lowest bit first: column 37 is bit 5 of word 1 and alone
// gives the value 32. ReadHeadLine unpacks by the same rule.
uint32_t MaskWord(const std::bitset<COfflineCalcData::NUM_COLUMN_BITS>& mask, size_t k)
{
    uint32_t word = 0;
    for (size_t j = 0; j < BITS_PER_WORD; ++j) {
        if (mask[BITS_PER_WORD * k + j])
            word |= 1u << j;
    }
    return word;
}

void WriteSelection(wxCLocaleTextOutputStream& text, const wxString& keyword, const std::vector<bool>& flags)
{
    const size_t n = flags.size();
    text << keyword << static_cast<unsigned int>(n) << wxT(", ");
    // The <= gives one word more than there are full groups of 32: 40 flags fill words 0 and 1,
    // while 32 flags give a full word and then a 0. ReadSelection relies on the count, not on the
    // words, for the exact length.
    for (size_t k = 0; k <= n / BITS_PER_WORD; ++k) {
        uint32_t word = 0;
        for (size_t j = 0; j < BITS_PER_WORD && BITS_PER_WORD * k + j < n; ++j) {
            if (flags[BITS_PER_WORD * k + j])
                word |= 1u << j;
        }
        text << static_cast<unsigned int>(word) << wxT(", ");
    }
    text << wxT("\n");
}

// The leading unsigned number of a field after its blanks; 0 when it holds none.
uint64_t UnsignedField(const std::vector<wxString>& fields, size_t index)
{
    int64_t value = 0;
    if (index >= fields.size() || !CRecordLine::LeadingInteger(fields[index], value))
        return 0;
    return static_cast<uint64_t>(value);
}

// fields: the count, then the selection words, each without its leading blanks. The
// writer always gives floor(n / 32) + 1 words, so a count beyond what the line's words can
// fill comes from a damaged line and is cut to them. The blank after the last separator
// is no word.
void ReadSelection(const std::vector<wxString>& fields, std::vector<bool>& flags)
{
    size_t words = fields.empty() ? 0 : fields.size() - 1;
    // For 40 flags the fields are the count, two words and an empty text, so words drops from 3 to
    // 2 and allows up to 64 flags. A count of 1000 on that line would be cut to 64.
    while (words > 0 && fields[words].empty())
        --words;
    const uint64_t count = std::min({UnsignedField(fields, 0), MAX_SELECTION_COUNT, uint64_t{BITS_PER_WORD} * words});
    flags.assign(static_cast<size_t>(count), false);
    size_t element = 0;
    for (size_t i = 1; i < fields.size() && element < flags.size(); ++i) {
        const uint32_t word = static_cast<uint32_t>(UnsignedField(fields, i));
        for (size_t j = 0; j < BITS_PER_WORD && element < flags.size(); ++j, ++element)
            flags[element] = ((word >> j) & 1u) != 0;
    }
}

void ReadHeadLine(const wxString& line, COfflineCalcData& record)
{
    std::vector<wxString> fields = CRecordLine::SplitFields(line);
    for (wxString& field : fields)
        field = CRecordLine::TrimLeading(field);
    // Fields 1 to 10: mask word 0, the reserved word, the type, mask words 1 to 7.
    record.m_column_mask.reset();
    for (size_t k = 0; k < NUM_MASK_WORDS; ++k) {
        // Words 1 to 7 sit in fields 4 to 10, because the reserved word and the type take fields 2
        // and 3. A field the line lacks reads as 0, which clears its 32 columns.
        const uint64_t word = UnsignedField(fields, k == 0 ? 1 : k + 3) & 0xFFFFFFFFu;
        for (size_t j = 0; j < BITS_PER_WORD; ++j)
            record.m_column_mask[BITS_PER_WORD * k + j] = ((word >> j) & 1u) != 0;
    }
    record.m_reserved = UnsignedField(fields, 2);
    // Without a whole number in field 3 the record keeps the -1 that ReadHeader has set.
    int32_t type = -1;
    if (fields.size() > 3 && CRecordLine::IsWholeNumber(fields[3], type))
        record.m_analysis_type = type;
}

// Fields after the keyword, each without its leading blanks.
std::vector<wxString> ValueFields(const wxString& line)
{
    std::vector<wxString> fields = CRecordLine::SplitFields(line, ',');
    if (!fields.empty())
        fields.erase(fields.begin());
    for (wxString& field : fields)
        field = CRecordLine::TrimLeading(field);
    return fields;
}

// Takes each line as one text up to the end marker, so an empty line is an empty text and keeps
// its place in the list. Only an empty line met as the stream ends is dropped.
void ReadTexts(wxCLocaleTextInputStream& text, wxInputStream& stream, wxString& line, wxArrayString& texts)
{
    while (stream.IsOk()) {
        line = text.ReadLine();
        if (line.Contains(wxT("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR")))
            return;
        if (!stream.IsOk() && line.empty())
            return;
        wxString value(line);
        value.Replace(wxT("^"), wxT("\n"));
        texts.Add(value);
    }
}

// A keyword may stand anywhere in the line, and a line without a known one is ignored. Channels
// and parameters are appended to what is there, while a selection line replaces the flags read
// before it.
void ReadBodyLine(wxCLocaleTextInputStream& text, wxInputStream& stream, wxString& line, COfflineCalcData& record)
{
    if (line.Contains(wxT("OFFLINE_CALCULATION_CH_VCTR"))) {
        for (const wxString& field : ValueFields(line)) {
            int32_t channel = 0;
            if (CRecordLine::IsWholeNumber(field, channel))
                record.m_channels.push_back(channel);
        }
    } else if (line.Contains(wxT("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR"))) {
        for (const wxString& field : ValueFields(line)) {
            if (CRecordLine::IsPlainNumber(field))
                record.m_parameters.push_back(wxCLocaleTextInputStream::String2Double(field, '.'));
        }
    } else if (line.Contains(wxT("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR"))) {
        ReadTexts(text, stream, line, record.m_text_parameters);
    } else if (line.Contains(wxT("BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR"))) {
        ReadSelection(ValueFields(line), record.m_sweep_selection);
    } else if (line.Contains(wxT("BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR"))) {
        ReadSelection(ValueFields(line), record.m_group_selection);
    }
}

} // namespace

bool COfflineCalcData::WriteHeader(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("    BEGIN_OFFLINE_CALCULATION_DATA: ") << static_cast<unsigned int>(MaskWord(m_column_mask, 0))
         << wxT(": ") << static_cast<unsigned int>(m_reserved & 0xFFFFFFFFu) << wxT(": ")
         << static_cast<int>(m_analysis_type) << wxT(": ");
    for (size_t k = 1; k < NUM_MASK_WORDS; ++k)
        text << static_cast<unsigned int>(MaskWord(m_column_mask, k)) << wxT(": ");
    text << wxT(": \n");
    // An empty list writes no line at all; it comes back empty because ReadHeader resets the
    // record first.
    if (!m_channels.empty()) {
        text << wxT("OFFLINE_CALCULATION_CH_VCTR, ");
        for (int32_t channel : m_channels)
            text << static_cast<int>(channel) << wxT(", ");
        text << wxT("\n");
    }
    if (!m_parameters.empty()) {
        text << wxT("OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, ");
        for (double parameter : m_parameters)
            text << parameter << wxT(", ");
        text << wxT("\n");
    }
    if (!m_text_parameters.empty()) {
        text << wxT("BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n");
        for (const wxString& parameter : m_text_parameters) {
            wxString one_line(parameter);
            // The pair must go first: "a\r\nb" becomes "a^b", while replacing the single
            // characters first would give "a^^b" and one line too many on reading. No line end may
            // remain, since ReadTexts makes one entry of each line.
            one_line.Replace(wxT("\r\n"), wxT("^"));
            one_line.Replace(wxT("\n"), wxT("^"));
            one_line.Replace(wxT("\r"), wxT("^"));
            text << one_line << wxT("\n");
        }
        text << wxT("END_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n");
    }
    if (!m_sweep_selection.empty())
        WriteSelection(text, wxT("BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, "), m_sweep_selection);
    if (!m_group_selection.empty())
        WriteSelection(text, wxT("BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, "), m_group_selection);
    text << wxT("END_OFFLINE_CALCULATION_DATA \n");
    return true;
}

bool COfflineCalcData::ReadHeader(wxInputStream& stream, wxString& line)
{
    Reset();
    // Reset leaves type 0, which is a real type, so -1 has to mark that none has been read yet.
    m_analysis_type = -1;
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    line = text.ReadLine();
    if (line.Contains(wxT("END_OFFLINE_ANALYSIS_SETTINGS")))
        return false;
    while (stream.IsOk() && !line.Contains(wxT("BEGIN_OFFLINE_CALCULATION_DATA:"))) {
        line = text.ReadLine();
        if (line.Contains(wxT("END_OFFLINE_ANALYSIS_SETTINGS")))
            return false;
    }
    // The loop also ends with the stream, so only the line itself tells whether a record began.
    if (!line.Contains(wxT("BEGIN_OFFLINE_CALCULATION_DATA")))
        return false;
    ReadHeadLine(line, *this);
    for (;;) {
        // A record cut short by the end of the stream counts as read, with the values found so
        // far; the section's end inside a record gives false instead.
        if (!stream.IsOk())
            return true;
        line = text.ReadLine();
        if (line.Contains(wxT("END_OFFLINE_ANALYSIS_SETTINGS")))
            return false;
        if (line.Contains(wxT("END_OFFLINE_CALCULATION_DATA")))
            return true;
        ReadBodyLine(text, stream, line, *this);
    }
}
