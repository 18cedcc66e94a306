/*
 * Holds one mark of a recording: it is built from a text, a record or a line of a marks file,
 * queried and edited, and written back as a line. The display length carries both how much of the
 * text is shown and, by its sign, whether it is shown, so code that changes the text has to
 * consider it too. A mark on all channels has channel -1 and vertical position -1. Identifiers
 * come from one shared atomic counter, and edited list entries find their mark again through them.
 * ReadMark picks one of two line layouts by the separator it finds.
 */
#include "CMark.h"

#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <sstream>
#include <string>

// The last identifier given out; NewMarkId adds one first, so the first mark gets 1 and neither 0
// nor the default -1 is ever a fresh identifier.
std::atomic<int64_t> CMark::m_next_mark_index{0};

namespace {

// ReadMark knows the header line by "BlockNumber" standing after its first character, so that word
// must stay and must not come first. Both header writers take index 5 as the last word.
const wchar_t* const HEADER_WORDS[] = {L"MarkValue", L"BlockNumber", L"DatapointIndex",
                                       L"Channel",   L"Position",    L"Width"};

// A floating-point number at the start of text in the C locale (white space before it
// skipped, ending at the first character that cannot belong to it); false when nothing
// converts or the value is out of range.
bool CLocaleLeadingDouble(const wxString& text, double& value)
{
    // Created once and kept for the life of the program, so the decimal point is a point whatever
    // locale the user runs.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const std::string bytes = text.utf8_string();
    const char* start = bytes.c_str();
    char* end = nullptr;
    // strtod_l sets errno on a range error but does not clear it on success, so an old ERANGE
    // would reject a good number.
    errno = 0;
    const double result = strtod_l(start, &end, c_locale);
    if (end == start || errno == ERANGE)
        return false;
    value = result;
    return true;
}

// One sign may lead, but at least one digit must follow: "-12" passes, while "+", "2.5" and the
// empty string do not.
bool IsWholeNumber(const wxString& word)
{
    size_t i = 0;
    if (!word.empty() && (word[0] == '-' || word[0] == '+'))
        i = 1;
    if (i >= word.length())
        return false;
    for (; i < word.length(); ++i)
        if (word[i] < '0' || word[i] > '9')
            return false;
    return true;
}

// The fields of a line split at separator: a field counts, even when empty, as long as a
// character other than the separator follows somewhere after it.
std::vector<wxString> SplitFields(const wxString& line, const wxString& separator)
{
    std::vector<wxString> fields;
    wxStringTokenizer tokens(line, separator, wxTOKEN_RET_EMPTY);
    while (tokens.HasMoreTokens())
        fields.push_back(tokens.GetNextToken());
    return fields;
}

// Saturates instead of wrapping: 3000000000 read for a 32-bit field becomes 2147483647 where long
// has 64 bits.
template <class T> T Clamped(long value)
{
    if (value < static_cast<long>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value > static_cast<long>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

wxString Decimal(int64_t value)
{
    return wxString(std::to_string(value));
}

} // namespace

CMark::CMark()
{
    SetDefaults();
}

CMark::CMark(const wxString& text, int block_number, long sample_index, int channel, bool new_id, MARK_TYPE type)
{
    SetDefaults();
    m_text = text;
    // Must come before the position and the display length are set, as it can change both channel
    // and text. "Stim^A3" with channel -1 ends as "Stim" on channel 2, position 0.5, display
    // length 4.
    if (channel < 0)
        TakeChannelFromText(channel);
    m_block_number = block_number;
    m_sample_index = sample_index;
    m_display_index = sample_index;
    m_channel = channel;
    m_y_position = channel >= 0 ? 0.5 : -1.0;
    m_display_length = static_cast<int32_t>(m_text.length());
    m_type = type;
    // Without new_id the mark shares its identifier with the mark numbered last, and IsMarkSame
    // then holds between the two; before any was numbered it is 0.
    m_mark_id = new_id ? NewMarkId() : m_next_mark_index.load();
}

// Takes the identifier over from the record, so a mark that went through GetMarkStruct and back is
// still the same mark to IsMarkSame. A new field has to be added in both places.
CMark::CMark(const MarkValue& value)
    : m_display_index(value.m_display_index), m_sample_index(value.m_sample_index),
      m_block_number(value.m_block_number), m_y_position(value.m_y_position), m_channel(value.m_channel),
      m_display_length(value.m_display_length), m_text(value.m_text), m_mark_id(value.m_mark_id), m_type(value.m_type),
      m_colour_index(value.m_colour_index), m_extra_value(value.m_extra_value), m_extra_text(value.m_extra_text)
{
}

void CMark::SetDefaults()
{
    m_display_index = -1;
    m_sample_index = -1;
    m_block_number = -1;
    m_y_position = -1.0;
    m_channel = -1;
    m_text = wxT("Mark");
    // Depends on the text set just above; the default mark shows all four letters of "Mark".
    m_display_length = static_cast<int32_t>(m_text.length());
    m_mark_id = -1;
    m_type = MARK_ORDINARY;
    m_colour_index = 0;
    m_extra_value = 0;
}

void CMark::Reset()
{
    SetDefaults();
}

// "Stim^A3": the letter names the channel category, the number counts from 1 as the
// user interface labels channels. The text keeps what stands before the "^".
void CMark::TakeChannelFromText(int& channel)
{
    const int caret = m_text.Find('^');
    // With nothing after the first "^" the text stays whole, caret included.
    if (caret == wxNOT_FOUND || static_cast<size_t>(caret) + 1 >= m_text.length())
        return;
    // The text is cut below whether or not the suffix names a channel: "Stim^X3" becomes "Stim"
    // and channel keeps its negative value, which means all channels.
    ChannelFromSuffix(m_text.Mid(static_cast<size_t>(caret) + 1), channel);
    m_text = m_text.Left(caret);
}

bool CMark::ChannelFromSuffix(const wxString& suffix, int& channel)
{
    if (suffix.empty())
        return false;
    const wxUniChar letter = suffix[0];
    const auto digit = [&suffix](size_t i) { return i < suffix.length() && suffix[i] >= '0' && suffix[i] <= '9'; };
    int64_t number = 0;
    bool in_range = true;
    size_t i = 1;
    if (digit(i)) {
        // Stops at the first value beyond 32 bits, so a long row of digits cannot overflow the
        // 64-bit sum. Characters after the digits are ignored: "A3x" reads as "A3".
        for (; digit(i) && in_range; ++i) {
            number = number * 10 + static_cast<int>(suffix[i].GetValue() - '0');
            in_range = number <= INT32_MAX;
        }
    } else {
        number = -1;
    }
    // The letters open consecutive ranges of the mapped index: A1 is 0, S1 is 65, D1 is 96 and C1
    // is 128.
    int64_t mapped = 0;
    if (letter == 'A')
        mapped = number - 1;
    else if (letter == 'S')
        mapped = number + 64;
    else if (letter == 'D')
        mapped = number + 95;
    else if (letter == 'C')
        mapped = number + 127;
    else
        return false;
    // The offset can carry a number that fitted beyond 32 bits, so the sum is tested as well;
    // channel is written only after this.
    if (!in_range || mapped > INT32_MAX)
        return false;
    channel = static_cast<int>(mapped);
    return true;
}

std::vector<wxString> CMark::CaretFields(const wxString& text)
{
    // Starts with one field so that back() always has something to add to.
    std::vector<wxString> fields(1);
    for (const wxUniChar c : text) {
        if (c == '^')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    // Drops empty fields from the end only: "Stim^^A2^" gives "Stim", an empty field and "A2". An
    // empty text or "^" alone gives no fields, so a caller must not count on a first one.
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
    return fields;
}

MarkValue CMark::GetMarkStruct() const
{
    MarkValue value;
    value.m_display_index = m_display_index;
    value.m_sample_index = m_sample_index;
    value.m_block_number = m_block_number;
    value.m_y_position = m_y_position;
    value.m_channel = m_channel;
    value.m_display_length = m_display_length;
    value.m_text = m_text;
    value.m_mark_id = m_mark_id;
    value.m_type = m_type;
    value.m_colour_index = m_colour_index;
    value.m_extra_value = m_extra_value;
    value.m_extra_text = m_extra_text;
    return value;
}

bool CMark::IsVisibleKind(int display_length, int type, bool show_image_marks)
{
    // Only the value zero matters here; the sign that ShowMark sets is not looked at.
    if (display_length == 0)
        return false;
    // Tested before the media switch, so these three kinds stay invisible whatever
    // show_image_marks says.
    if (type == MARK_REMOTE_HIDDEN || type == MARK_ARTIFACT_BEGIN || type == MARK_ARTIFACT_END)
        return false;
    if (type >= MARK_MEDIA_FIRST)
        return show_image_marks;
    return true;
}

// The returned length keeps its sign, while the text is cut by its magnitude: "Stimulus" with
// length -4 gives "Stim" and returns -4.
int CMark::GetMarkDisplayText(wxString& out) const
{
    if (m_display_length == 0)
        out.clear();
    else
        out = m_text.Left(static_cast<size_t>(std::abs(static_cast<int64_t>(m_display_length))));
    return m_display_length;
}

void CMark::GetMarkColour(unsigned char& red, unsigned char& green, unsigned char& blue,
                          const CZvoColour& line_colour) const
{
    static const CZvoColour stock[] = {CZvoColour(0, 0, 0),   CZvoColour(0, 0, 255),    CZvoColour(0, 255, 255),
                                       CZvoColour(0, 255, 0), CZvoColour(255, 255, 0),  CZvoColour(192, 192, 192),
                                       CZvoColour(255, 0, 0), CZvoColour(255, 255, 255)};
    // Index 1 is stock[0], black, and 7 is red. Index 0, the default, and anything outside 1 to 8
    // take the line colour, which also keeps unchecked numbers from a file inside the array.
    const CZvoColour& colour = m_colour_index >= 1 && m_colour_index <= 8 ? stock[m_colour_index - 1] : line_colour;
    red = colour.Red();
    green = colour.Green();
    blue = colour.Blue();
}

// "Lactate = 2.5 mmol/L": the value follows the word after the first, unless the text
// starts with a whole number.
double CMark::GetLactateValue() const
{
    if (m_text.Find(wxGetTranslation(wxT("Lactate"))) == wxNOT_FOUND)
        return -1;
    wxStringTokenizer words(m_text, wxT(" "), wxTOKEN_STRTOK);
    if (!words.HasMoreTokens())
        return -1;
    // In the example "Lactate" is no whole number, so "=" is skipped and "2.5" is read. In "3 2.5
    // Lactate" the 3 is whole, and the very next word is the value.
    if (!IsWholeNumber(words.GetNextToken()) && words.HasMoreTokens())
        words.GetNextToken();
    double value = -1;
    if (!words.HasMoreTokens() || !CLocaleLeadingDouble(words.GetNextToken(), value))
        return -1;
    return value;
}

// Stage marks end in ": power= 150" or ": power= 150 RPM=60".
double CMark::GetPowerValue() const
{
    const int position = m_text.Find(wxGetTranslation(wxT("power")));
    if (position == wxNOT_FOUND)
        return -1;
    // Six characters cover "power=". In ": power= 150 RPM=60" the word starts at 2, so reading
    // begins at 8; the blank is skipped and the number ends before " RPM".
    const size_t from = static_cast<size_t>(position) + 6;
    double value = -1;
    // A text that ends right after the word would put the start beyond its end, hence the length
    // test before Mid.
    if (from > m_text.length() || !CLocaleLeadingDouble(m_text.Mid(from), value))
        return -1;
    return value;
}

long CMark::FindMark(long start, const wxString& search, wxString& text, int& channel, bool exact) const
{
    // Strictly after start, so a caller can pass the returned index as the next start without
    // finding the same mark again. The text and channel are written only on a hit.
    if (m_sample_index <= start)
        return -1;
    const bool hit = exact ? m_text == search : m_text.Find(search) != wxNOT_FOUND;
    if (!hit)
        return -1;
    text = m_text;
    channel = m_channel;
    return m_sample_index;
}

bool CMark::AppendMarkIfNeeded(long first, long last, wxString& text, const wxString& separator) const
{
    // The range takes first but not last, so neighbouring ranges never both append a mark. The
    // separator follows each text, the final one included.
    if (m_type == MARK_REMOTE_HIDDEN || m_sample_index < first || m_sample_index >= last)
        return false;
    text += m_text;
    text += separator;
    return true;
}

bool CMark::MatchWildcardMark(const wxString& pattern) const
{
    // Named strings keep the characters alive while StringMatch walks the raw pointers.
    const std::wstring p = pattern.ToStdWstring();
    const std::wstring t = m_text.ToStdWstring();
    return StringMatch(p.c_str(), t.c_str());
}

// Greedy matching with a return to the last star: a star first takes nothing and takes
// one more character each time the rest of the pattern fails.
bool CMark::StringMatch(const wchar_t* pattern, const wchar_t* text)
{
    if (!pattern || !text)
        return false;
    const wchar_t* star = nullptr;
    const wchar_t* resume = nullptr;
    while (*text) {
        // The star is tested before equality, or a "*" in the text would use it up as a literal.
        if (*pattern == L'*') {
            star = pattern++;
            resume = text;
        } else if (*pattern && (*pattern == L'?' || *pattern == *text)) {
            ++pattern;
            ++text;
        } else if (star) {
            // With "a*c" on "abcc" the star takes "b", the pattern runs out at the first "c", and
            // this return lets the star take that one too, so the last "c" matches. Only the
            // latest star needs remembering, since an earlier one could gain nothing by taking
            // more.
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "*" matches an empty text.
    while (*pattern == L'*')
        ++pattern;
    return *pattern == 0;
}

MarkValueTime CMark::GetMarkValueTime(long& sample_index) const
{
    MarkValueTime entry;
    entry.m_text = m_text;
    entry.m_channel = m_channel;
    entry.m_display_length = m_display_length;
    // A mark knows its sample but no clock time; the sample index goes out through the parameter,
    // from which a caller can work the time out.
    entry.m_time_of_day = wxInvalidDateTime;
    entry.m_mark_id = m_mark_id;
    entry.m_type = m_type;
    entry.m_colour_index = m_colour_index;
    entry.m_extra_value = m_extra_value;
    entry.m_extra_text = m_extra_text;
    sample_index = m_sample_index;
    return entry;
}

int CMark::SetMarkText(const wxString& text)
{
    m_text = text;
    // Shows the whole new text, undoing an earlier ShowMark that hid or shortened it.
    m_display_length = static_cast<int32_t>(m_text.length());
    return 0;
}

// The display length is left alone: "Stim" with length 4 becomes "Stim; late", and
// GetMarkDisplayText still gives "Stim".
void CMark::AppendToCurrentMark(const wxString& text)
{
    if (!text.empty())
        m_text += wxT("; ") + text;
}

// Keeps the rule that a mark on all channels has position -1, whatever is asked.
void CMark::SetChYPos(double y)
{
    m_y_position = m_channel < 0 ? -1.0 : y;
}

void CMark::ShowMark(int n, bool show)
{
    const int length = static_cast<int>(m_text.length());
    // A count of zero or less, or beyond the text, means the whole text. Hiding stores the count
    // negated: 3 of 8 letters hidden is -3.
    const int shown = n > 0 && n < length ? n : length;
    m_display_length = show ? shown : -shown;
}

// Takes over what can be edited in a list entry; block, sample and display index stay. The entry
// must be dereferenceable, so never the end iterator.
bool CMark::UpdateMarkIfSame(std::vector<MarkValueTime>::iterator entry)
{
    if (entry->m_mark_id != m_mark_id)
        return false;
    m_text = entry->m_text;
    m_channel = entry->m_channel;
    m_display_length = entry->m_display_length;
    m_type = static_cast<MARK_TYPE>(entry->m_type);
    m_colour_index = entry->m_colour_index;
    m_extra_value = entry->m_extra_value;
    m_extra_text = entry->m_extra_text;
    // An edit may have moved the mark to all channels, which have no vertical position.
    if (m_channel < 0)
        m_y_position = -1.0;
    return true;
}

long CMark::SetDisplayStartIndex(long start, int block_number)
{
    // A negative block number accepts every block. Sample 1500 with start 1000 gives 500; a mark
    // of another block gets -1.
    m_display_index = block_number < 0 || block_number == m_block_number ? m_sample_index - start : -1;
    return m_display_index;
}

// ---- The marks file.

wxString CMark::FieldText(const wxString& text)
{
    // A separator or line end left in a text would shift the fields after it or break the line
    // when it is read back.
    return CTextFields::Blanked(text, wxString(FIELD_SEPARATOR) + wxT("\r\n"));
}

wxCLocaleTextOutputStream& CMark::WriteHeader(wxCLocaleTextOutputStream& out) const
{
    // Commas and tabs, never FIELD_SEPARATOR: ReadMark would otherwise take the header for a mark.
    wxString line;
    for (const wchar_t* word : HEADER_WORDS)
        line << word << (word == HEADER_WORDS[5] ? wxT(",\n") : wxT(",\t"));
    out.WriteString(line);
    return out;
}

wxCLocaleTextOutputStream& CMark::WriteMark(wxCLocaleTextOutputStream& out, long first, long step) const
{
    // A step below 1 would divide by zero or reverse the order; such a call keeps every sample.
    const int64_t index = (m_sample_index - first) / (step < 1 ? 1 : step);
    if (index < 0)
        return out;
    const wxString sep(FIELD_SEPARATOR);
    wxString line;
    // The order of fields is the one ReadCurrentLayout reads, so both must change together.
    line << FieldText(m_text) << sep << Decimal(m_block_number) << sep << Decimal(index) << sep << Decimal(m_channel)
         << sep << wxCLocaleTextOutputStream::FormatDouble(m_y_position) << sep << Decimal(m_display_length) << sep
         << Decimal(m_type) << sep << Decimal(m_colour_index) << sep << Decimal(m_extra_value) << sep
         << FieldText(m_extra_text) << sep << wxT("\n");
    out.WriteString(line);
    return out;
}

std::wostream& CMark::WriteHeader(std::wostream& out) const
{
    if (!out)
        return out;
    for (const wchar_t* word : HEADER_WORDS)
        out << word << (word == HEADER_WORDS[5] ? L",\n" : L",\t");
    return out;
}

std::wostream& CMark::WriteMark(std::wostream& out) const
{
    if (!out)
        return out;
    // "%g" in the C locale, whatever locale the stream or the program uses.
    std::wostringstream y;
    y.imbue(std::locale::classic());
    y << m_y_position;
    const wchar_t sep = FIELD_SEPARATOR;
    // Unlike the other writer this one stores the sample index as it is, without first or step.
    out << FieldText(m_text).ToStdWstring() << sep << Decimal(m_block_number).ToStdWstring() << sep
        << Decimal(m_sample_index).ToStdWstring() << sep << Decimal(m_channel).ToStdWstring() << sep << y.str() << sep
        << Decimal(m_display_length).ToStdWstring() << sep << Decimal(m_type).ToStdWstring() << sep
        << Decimal(m_colour_index).ToStdWstring() << sep << Decimal(m_extra_value).ToStdWstring() << sep
        << FieldText(m_extra_text).ToStdWstring() << sep << L'\n';
    return out;
}

bool CMark::ReadLong(wxStringTokenizer* fields, long& value)
{
    if (!fields || !fields->HasMoreTokens())
        return false;
    // The field is used up even when it is blank, so the next call reads the one after it and the
    // fields stay in step.
    const wxString field = fields->GetNextToken().Strip(wxString::both);
    if (field.empty())
        return false;
    int64_t number = 0;
    if (CRecordLine::LeadingInteger(field, number))
        value = static_cast<long>(number);
    return true;
}

bool CMark::ReadMark(const wxString& line, int block_number)
{
    if (line.empty())
        return false;
    const bool current = line.Find(FIELD_SEPARATOR) != wxNOT_FOUND;
    // The header line; a line of the current layout is never one, whatever its text says.
    if (!current && line.Find(wxT("BlockNumber")) > 0)
        return false;
    // Comes after the header test, so an empty or header line leaves the mark untouched, while a
    // line rejected later leaves it reset or partly filled.
    Reset();
    if (!(current ? ReadCurrentLayout(line) : ReadOlderLayout(line)))
        return false;
    // A mark saved hidden comes back shown in full: -3 for an eight-letter text becomes 8. Zero is
    // kept.
    if (m_display_length < 0)
        m_display_length = static_cast<int32_t>(m_text.length());
    // Only an accepted line uses up an identifier. The block number read from the line gives way
    // to the caller's.
    m_mark_id = NewMarkId();
    m_block_number = block_number;
    return true;
}

bool CMark::ReadCurrentLayout(const wxString& line)
{
    wxStringTokenizer fields(line, wxString(FIELD_SEPARATOR), wxTOKEN_RET_EMPTY);
    if (fields.HasMoreTokens())
        m_text = fields.GetNextToken().Strip(wxString::both);
    long block = m_block_number;
    long sample = static_cast<long>(m_sample_index);
    long channel = m_channel;
    // Block, sample and channel are required: a blank one rejects the line. The fields after them
    // are optional and keep their defaults.
    if (!ReadLong(&fields, block) || !ReadLong(&fields, sample) || !ReadLong(&fields, channel))
        return false;
    m_block_number = Clamped<int32_t>(block);
    m_sample_index = sample;
    m_channel = Clamped<int32_t>(channel);
    if (fields.HasMoreTokens())
        CTextFields::ReadDecimal(fields.GetNextToken().Strip(wxString::leading), m_y_position);
    long value = m_text.length();
    // A missing or blank length, or one without digits, falls back on the whole text.
    m_display_length = ReadLong(&fields, value) ? Clamped<int32_t>(value) : static_cast<int32_t>(m_text.length());
    value = m_type;
    if (ReadLong(&fields, value))
        m_type = static_cast<MARK_TYPE>(Clamped<int32_t>(value));
    value = m_colour_index;
    if (ReadLong(&fields, value))
        m_colour_index = Clamped<int32_t>(value);
    value = m_extra_value;
    if (ReadLong(&fields, value))
        m_extra_value = Clamped<int32_t>(value);
    // The writer always writes the tenth field; one that is missing was written empty.
    m_extra_text = fields.HasMoreTokens() ? fields.GetNextToken() : wxString();
    return true;
}

bool CMark::ReadOlderLayout(const wxString& line)
{
    const std::vector<wxString> fields = SplitFields(line, wxT(","));
    if (fields.empty())
        return false;
    // "a,b,1,500,2,0.5,3" has seven fields, so one extra joins the text: "a,b", block 1, sample
    // 500, channel 2, position 0.5, length 3.
    size_t next = 0;
    m_text = fields[next++];
    // Texts holding commas: every field beyond six belongs to the text.
    for (size_t extra = fields.size() > 6 ? fields.size() - 6 : 0; extra > 0; --extra)
        m_text += wxT(",") + fields[next++];
    if (next >= fields.size() || fields[next].Strip(wxString::both).empty())
        return false;
    CTextFields::ReadInteger(fields[next++].Strip(wxString::both), m_block_number);
    if (next >= fields.size())
        return false;
    CTextFields::ReadInteger(fields[next++], m_sample_index);
    if (next < fields.size())
        CTextFields::ReadInteger(fields[next++], m_channel);
    if (next < fields.size())
        CTextFields::ReadDecimal(fields[next++], m_y_position);
    // Set only now that the text is complete, as the value for lines without a length field.
    m_display_length = static_cast<int32_t>(m_text.length());
    if (next < fields.size())
        CTextFields::ReadInteger(fields[next++], m_display_length);
    return true;
}

// Marks at the same block and sample compare equal, so only a stable sort keeps their order.
bool sort_assending_mark_by_time(const CMark& a, const CMark& b)
{
    if (a.m_block_number != b.m_block_number)
        return a.m_block_number < b.m_block_number;
    return a.m_sample_index < b.m_sample_index;
}
