// CMetabolicProtocol: the text block of one protocol in the protocol entry.
#include "CMetabolicProtocol.h"
#include "ZvoErrorCodes.h"

#include "CRecordLine.h"
#include "CTraceLog.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

namespace {

// Negative, so ReadFile's caller can tell the end of the list from a block that was read (0) and
// from the positive error codes.
constexpr int END_OF_PROTOCOLS = -1;

// Only written. ReadFile lets the name line open a block, so it does not depend on this line. The
// keywords it does look for are matched with Contains, so blanks around them do no harm.
const wxString PROTOCOL_BEGIN = wxT("BEGIN_INDIVIDUAL_METABOLIC_PROTOCOL");
const wxString PROTOCOL_END = wxT("END_INDIVIDUAL_METABOLIC_PROTOCOL");
const wxString KEY_NAME = wxT("METABOLIC_PROTOCOL_NAME");
const wxString KEY_PRESTART = wxT("PRESTART_MESSAGE");
const wxString KEY_BASELINE = wxT("BASELINE");
const wxString KEY_TYPE = wxT("METABOLIC_TYPE");
const wxString KEY_EQUIPMENT = wxT("METABOLIC_EQUIPMENT");
const wxString KEY_SPEED_UNITS = wxT("TREADMILL_SPEED_UNITS");
const wxString KEY_RECOVERY = wxT("RECOVERY_SPEED");
const wxString KEY_STAGES_BEGIN = wxT("BEGIN_PROTOCOL_STAGES");
const wxString KEY_STAGES_END = wxT("END_PROTOCOL_STAGES");
const wxString KEY_END_OF_PROTOCOLS = wxT("End_of_Protocols_Created");

// Messages keep their line breaks as "~", so that each stays on its line.
wxString ToLineText(const wxString& text)
{
    // A raw line feed would split the message in two, and ReadFile would take the second part for
    // a line of its own.
    wxString out(text);
    out.Replace(wxT("\n"), wxT("~"));
    return out;
}

wxString FromLineText(const wxString& text)
{
    wxString out(text);
    out.Replace(wxT("~"), wxT("\n"));
    return out;
}

// An optional sign and digits, nothing else.
bool IsWholeNumber(const wxString& text)
{
    size_t i = text.StartsWith(wxT("-")) || text.StartsWith(wxT("+")) ? 1 : 0;
    // Refuses empty text and a sign on its own.
    if (i >= text.length())
        return false;
    for (; i < text.length(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// True when text begins, after blanks, with a number such as "3", "-2.5" or ".5".
bool StartsWithNumber(const wxString& text)
{
    const wxString t = CRecordLine::TrimLeading(text);
    size_t i = t.StartsWith(wxT("-")) || t.StartsWith(wxT("+")) ? 1 : 0;
    if (i < t.length() && t[i] == '.')
        ++i;
    // Only the beginning is checked: "12 mph" passes, while "-", "." and empty text do not.
    return i < t.length() && t[i] >= '0' && t[i] <= '9';
}

// The values of a line are the fields after its keyword field.
wxString Value(const std::vector<wxString>& fields, size_t k)
{
    // Index 0 is the first value, fields[1]. A line that is too short gives empty text instead of
    // a read past the end.
    return k + 1 < fields.size() ? fields[k + 1] : wxString();
}

} // namespace

bool CMetabolicProtocolStage::ParseString(const wxString& line)
{
    const std::vector<wxString> fields = CRecordLine::SplitValueFields(line, '^');
    // This also turns away blank lines and keyword lines among the stages.
    if (fields.empty() || !IsWholeNumber(fields[0]))
        return false;
    m_stage_number = CRecordLine::ToInt(fields[0], m_stage_number);
    // In the order of the fields on the line, so that value k goes to field k + 1. With
    // "1^3.00^10.00" the number, time and first parameter are stored, then the missing fourth
    // field returns false.
    float* const values[] = {&m_elapsed_time, &m_param1, &m_param2};
    for (size_t k = 0; k < 3; ++k) {
        if (k + 1 >= fields.size() || !CRecordLine::IsPlainNumber(fields[k + 1]))
            return false;
        *values[k] = static_cast<float>(CRecordLine::FieldDouble(fields, k + 1));
    }
    return true;
}

int CMetabolicProtocol::WriteFile(wxOutputStream& out) const
{
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CMetabolicProtocol::WriteFile: Error creating file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    // The C-locale stream keeps the decimal point of the recovery value independent of the user's
    // settings, and the Unix line end keeps line feeds as they are on every platform.
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << PROTOCOL_BEGIN << wxT(" \n");
    text << KEY_NAME << wxT("^") << m_name << wxT("\n");
    text << KEY_PRESTART << wxT("^") << ToLineText(m_prestart_message) << wxT("\n");
    text << KEY_BASELINE << wxT("^") << m_baseline_seconds << wxT("^") << ToLineText(m_baseline_message) << wxT("\n");
    text << KEY_TYPE << wxT("^") << m_type << wxT("\n");
    text << KEY_EQUIPMENT << wxT("^") << static_cast<int32_t>(m_equipment) << wxT("\n");
    text << KEY_SPEED_UNITS << wxT("^") << m_speed_units << wxT("\n");
    text << KEY_RECOVERY << wxT("^") << m_recovery_value << wxT("\n");
    text << KEY_STAGES_BEGIN << wxT("\n");
    for (const CMetabolicProtocolStage& stage : m_stages)
        text << stage.GetOutputString();
    text << KEY_STAGES_END << wxT("\n");
    text << PROTOCOL_END << wxT(" \n");
    // On this failure part of the block may already be in the stream, so the output cannot be used
    // as a complete protocol.
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CMetabolicProtocol::WriteFile: Error writing file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    return 0;
}

int CMetabolicProtocol::ReadFile(wxInputStream& in, bool* found_block)
{
    if (!in.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    // Keys absent from the block thus keep their defaults, and nothing of an earlier protocol
    // remains. It comes after the stream check, which must leave the record untouched.
    Reset();
    bool found = false;
    // With no pointer from the caller, a local takes its place and the loop can write through it
    // without testing.
    if (!found_block)
        found_block = &found;
    *found_block = false;
    // True from the name line to the start of the stages; the baseline and the stage list are
    // accepted only in that span.
    bool in_header = false;
    bool in_stages = false;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        // Text that ends before the closing line still returns 0, with what was read so far kept
        // in the record.
        if (CRecordLine::IsEndOfText(line, in))
            return 0;
        const std::vector<wxString> fields = CRecordLine::SplitValueFields(line, '^');
        const wxString keyword = fields.empty() ? wxString() : fields[0];
        if (keyword.Contains(KEY_END_OF_PROTOCOLS))
            return END_OF_PROTOCOLS;
        const bool last_line = keyword.Contains(PROTOCOL_END);
        if (!last_line) {
            if (keyword.Contains(KEY_STAGES_END))
                in_stages = false;
            if (in_stages) {
                CMetabolicProtocolStage stage;
                // A line that does not parse is dropped with its partly filled stage, and reading
                // goes on with the next one.
                if (stage.ParseString(line))
                    m_stages.push_back(stage);
            }
            if (in_header) {
                // "BASELINE^" with nothing after it keeps the default seconds and message.
                if (keyword.Contains(KEY_BASELINE) && line.Find('^') != wxNOT_FOUND &&
                    line.AfterFirst('^').length() > 0) {
                    m_baseline_seconds = CRecordLine::ToInt(Value(fields, 0), m_baseline_seconds);
                    m_baseline_message = FromLineText(Value(fields, 1));
                }
                // Tested after the stage branch, so the opening line is not itself parsed as a
                // stage.
                if (keyword.Contains(KEY_STAGES_BEGIN)) {
                    in_stages = true;
                    in_header = false;
                }
            }
        }
        // Runs before found_block is updated, because this call sets in_header on the name line.
        // Once true, found_block stays true.
        ReadKeywordLine(keyword, fields, in_header);
        *found_block = *found_block || in_header || in_stages;
        if (last_line)
            return 0;
    }
}

void CMetabolicProtocol::ReadKeywordLine(const wxString& keyword, const std::vector<wxString>& fields, bool& in_header)
{
    if (keyword.Contains(KEY_NAME)) {
        m_name = wxString(Value(fields, 0)).Trim(true).Trim(false);
        in_header = true;
    }
    // Other values leave the 0 set by Reset.
    if (keyword.Contains(KEY_TYPE) && CRecordLine::ToInt(Value(fields, 0), 0) == 1)
        m_type = 1;
    // The number is not limited to the enum's values, so code that switches on the equipment has
    // to handle unknown ones, as StageCaptions does.
    if (keyword.Contains(KEY_EQUIPMENT))
        m_equipment = static_cast<MET_PROTOCOL_EQUIPMENT>(CRecordLine::ToInt(Value(fields, 0), m_equipment));
    if (keyword.Contains(KEY_SPEED_UNITS))
        m_speed_units = CRecordLine::ToInt(Value(fields, 0), m_speed_units);
    // Text that is no number keeps the current recovery value.
    if (keyword.Contains(KEY_RECOVERY) && StartsWithNumber(Value(fields, 0)))
        m_recovery_value = CRecordLine::FieldDouble(fields, 1);
    // An empty value clears the default message from Reset.
    if (keyword.Contains(KEY_PRESTART))
        m_prestart_message = FromLineText(Value(fields, 0));
}
