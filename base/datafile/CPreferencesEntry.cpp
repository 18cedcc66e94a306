/*
 * Turns the settings into text and back as a chain of sections in one fixed order. Write and Read
 * walk that chain in step and keep no index, so a section added or moved in one must get the same
 * place in the other. Local helpers handle the function lists and online records through keyword
 * tables, while sweep groups, offline records, stimulus-response and IMU settings handle their own
 * text on the same stream. Reading only goes forward: a search that misses its keyword uses up the
 * rest of the entry and ends the read.
 */
#include "CPreferencesEntry.h"

#include "ZvoErrorCodes.h"

#include "CIMUSettings.h"
#include "COfflineCalcData.h"
#include "CRecordLine.h"
#include "CStimRespMeasurementSettings.h"
#include "CSweepGroup.h"
#include "CTextFields.h"
#include "CZvoOnlineCalcData.h"
#include "FN_STRUCT.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/tokenzr.h>

namespace {

constexpr int32_t PADDED_COLUMN_WIDTH = 50;
// The largest size_t, so a test such as i < at_most never cuts a list.
constexpr size_t NO_LIMIT = static_cast<size_t>(-1);

// The keywords of one window-function list.
struct FunctionListKeys
{
    const wchar_t* count;
    const wchar_t* end;
};

const FunctionListKeys AWIN_LIST = {L"NUM_AWIN_FN_STRUCT", L"AWIN_FN_STRUCT_END"};
const FunctionListKeys XYWIN_LIST = {L"NUM_XYWIN_FN_STRUCT", L"XYWIN_FN_STRUCT_END"};
const FunctionListKeys FFTWIN_LIST = {L"NUM_FFTWIN_FN_STRUCT", L"FFTWIN_FN_STRUCT_END"};
const FunctionListKeys ONLINEXY_LIST = {L"NUM_ONLINEXY_FN_STRUCT", L"ONLINEXY_FN_STRUCT_END"};

// One online record as stored: its keyword stem, the index of the record in the data
// module, how many column widths it holds and how many shown values it keeps at most.
struct OnlineRecordKind
{
    // The numbered BP records share the stem of the plain one, so their vector and end lines look
    // alike and only the head line tells them apart.
    const wchar_t* stem;
    size_t record;
    // An exact length after reading, reached by padding or cutting; shown_at_most is a ceiling and
    // leaves shorter lists as they are.
    size_t widths;
    size_t shown_at_most;
};

// The indexes 0, 1 and 9 to 11 here and 2 to 8 from NumberedBP share one array without overlap. A
// new kind needs an index of its own and a place in the loops of both Write and Read.
const OnlineRecordKind PVLOOP = {L"PVLOOP", 0, 20, NO_LIMIT};
const OnlineRecordKind BP0 = {L"BP", 1, 17, 17};
const OnlineRecordKind METABOLIC = {L"METABOLIC", 9, 13, 13};
const OnlineRecordKind MIXING_CHAMBER = {L"MIXING_CHAMBER", 10, 19, 19};
const OnlineRecordKind OSB = {L"OSB", 11, 10, 10};
constexpr int NUM_NUMBERED_BP_RECORDS = 7;

OnlineRecordKind NumberedBP(int bar)
{
    // bar runs from 1 to 7 and gives records 2 to 8, between BP0 at 1 and METABOLIC at 9: bar 3 is
    // record 4.
    return {L"BP", static_cast<size_t>(bar) + 1, 17, 17};
}

wxString Keyword(const OnlineRecordKind& kind, const wchar_t* part)
{
    // Stem "OSB" with part "_CH_VCTR" gives "NUM_ONLINE_OSB_CH_VCTR". The writer and the reader
    // both build their vector keywords here, which keeps them alike.
    return wxString(wxT("NUM_ONLINE_")) + kind.stem + part;
}

wxString EndKeyword(const OnlineRecordKind& kind)
{
    return wxString(wxT("ONLINE_")) + kind.stem + wxT("_STRUCT_END");
}

// ---- Writing.

void WriteFunctionList(wxOutputStream& stream, const FunctionListKeys& keys, const std::vector<FN_STRUCT>& list)
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    // ReadFunctionList takes this count as the upper bound of the lines it reads, so it must match
    // the entries written below.
    text << keys.count << wxT(" ") << static_cast<int>(list.size()) << wxT("\n");
    for (const FN_STRUCT& entry : list) {
        // Category 2, subtype 5, width 60 and the name Mean become "2, 5, 60, Mean, ".
        text << entry.category_index << wxT(", ") << entry.subtype_index << wxT(", ") << entry.column_width << wxT(", ")
             << entry.function_name << wxT(", \n");
    }
    text << keys.end << wxT(" \n");
}

template <class T> void WriteValues(wxCLocaleTextOutputStream& text, const std::vector<T>& values, size_t at_most)
{
    // The last value gets its comma too: 1 and 4 give "1, 4, ". VectorTokens ignores that tail,
    // and an empty list leaves just the line end.
    for (size_t i = 0; i < values.size() && i < at_most; ++i)
        text << values[i] << wxT(", ");
    text << wxT("\n");
}

void WriteOnlineRecord(wxOutputStream& stream, const OnlineRecordKind& kind, const wxString& head,
                       const CZvoOnlineCalcData& record)
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    // head must end in a blank: the reader finds the keyword as one word and takes the three
    // numbers from the words after it.
    text << head << static_cast<int>(record.m_type) << wxT(", ") << static_cast<int>(record.m_export_mode) << wxT(", ")
         << static_cast<int>(record.m_average) << wxT("\n");
    text << Keyword(kind, wxT("_CH_VCTR, "));
    WriteValues(text, record.m_channels, NO_LIMIT);
    text << Keyword(kind, wxT("_PARAM_VCTR, "));
    WriteValues(text, record.m_params, NO_LIMIT);
    text << Keyword(kind, wxT("_WIDTH_VCTR, "));
    WriteValues(text, record.m_widths, NO_LIMIT);
    text << Keyword(kind, wxT("_VALUES_USED_VCTR, "));
    WriteValues(text, record.m_values_used, kind.shown_at_most);
    text << EndKeyword(kind) << wxT(" \n");
}

// ---- Reading.

// Reads words until one contains keyword; false at the end of the entry.
bool FindWord(wxCLocaleTextInputStream& text, const wxString& keyword)
{
    // An empty word counts as the end of the text. The match is by Contains, so
    // "NUM_ONLINE_BP_STRUCT" is also found in "NUM_ONLINE_BP_STRUCT_1"; the plain record must
    // therefore be looked for before the numbered ones.
    for (wxString word = text.ReadWord(); !word.empty(); word = text.ReadWord()) {
        if (word.Contains(keyword))
            return true;
    }
    return false;
}

// The next word's leading integer into value, which stays as it was when the word holds
// none.
void ReadNumber(wxCLocaleTextInputStream& text, int32_t& value)
{
    // Words are split at blanks and tabs, so a head number still carries its comma: "3," gives 3.
    CTextFields::ReadInteger(text.ReadWord(), value);
}

// "category, function, width, name, ": a field without digits keeps the entry's default.
FN_STRUCT ReadFunctionEntry(const wxString& line)
{
    const std::vector<wxString> fields = CRecordLine::SplitFields(line, ',');
    FN_STRUCT entry;
    if (fields.size() > 0)
        CTextFields::ReadInteger(CRecordLine::TrimLeading(fields[0]), entry.category_index);
    if (fields.size() > 1)
        CTextFields::ReadInteger(CRecordLine::TrimLeading(fields[1]), entry.subtype_index);
    if (fields.size() > 2)
        CTextFields::ReadInteger(CRecordLine::TrimLeading(fields[2]), entry.column_width);
    entry.function_name = CRecordLine::FieldText(fields, 3);
    return entry;
}

bool ReadFunctionList(wxInputStream& stream, wxCLocaleTextInputStream& text, const FunctionListKeys& keys,
                      std::vector<FN_STRUCT>& list)
{
    // The search comes before the clear, so a missing keyword leaves the list as it was.
    if (!FindWord(text, keys.count))
        return false;
    int32_t count = 0;
    ReadNumber(text, count);
    list.clear();
    // The loop ends at the count or at the end line, whichever comes first: a count of 5 over
    // three entries gives three. When the count is reached first, the end line stays unread and
    // the next keyword search passes over it.
    for (int32_t i = 0; i < count && stream.IsOk(); ++i) {
        const wxString line = text.ReadLine();
        if (line.Contains(keys.end))
            break;
        if (line.empty() && !stream.IsOk())
            break;
        list.push_back(ReadFunctionEntry(line));
    }
    return true;
}

// Reads lines until one contains keyword; false at the end of the entry.
bool FindLine(wxInputStream& stream, wxCLocaleTextInputStream& text, const wxString& keyword, wxString& line)
{
    for (;;) {
        line = text.ReadLine();
        // The keyword is tested before the stream state, because the last line can hold text
        // although reading it brought the stream to its end.
        if (line.Contains(keyword))
            return true;
        if (!stream.IsOk())
            return false;
    }
}

void ReadDisplayTimes(const wxString& line, std::vector<double>& times)
{
    times.clear();
    wxStringTokenizer tokens(line, wxT(" \t\r\n"));
    // The first token is the keyword itself. With blank delimiters only, the tokenizer skips empty
    // tokens, so the tab and blank between two times count as one gap.
    if (tokens.HasMoreTokens())
        tokens.GetNextToken();
    while (tokens.HasMoreTokens()) {
        const wxString token = tokens.GetNextToken();
        if (CRecordLine::IsPlainNumber(token))
            times.push_back(wxCLocaleTextInputStream::String2Double(token, '.'));
    }
}

// The tokens of a vector line after its keyword, split at commas and blanks.
std::vector<wxString> VectorTokens(const wxString& line)
{
    std::vector<wxString> tokens;
    // wxTOKEN_STRTOK is needed here: with a comma among the delimiters the default mode would
    // return an empty token between each comma and the blank after it.
    wxStringTokenizer split(line, wxT(", "), wxTOKEN_STRTOK);
    if (split.HasMoreTokens())
        split.GetNextToken();
    while (split.HasMoreTokens())
        tokens.push_back(split.GetNextToken());
    return tokens;
}

void ReadIntegers(const std::vector<wxString>& tokens, std::vector<int32_t>& values, size_t at_most)
{
    values.clear();
    for (const wxString& token : tokens) {
        int32_t value = 0;
        // Tokens that are not whole numbers are skipped and do not count towards at_most.
        if (values.size() < at_most && CRecordLine::IsWholeNumber(token, value))
            values.push_back(value);
    }
}

void ReadOnlineLine(const wxString& line, const OnlineRecordKind& kind, CZvoOnlineCalcData& record)
{
    if (line.Contains(Keyword(kind, wxT("_CH_VCTR")))) {
        ReadIntegers(VectorTokens(line), record.m_channels, NO_LIMIT);
    } else if (line.Contains(Keyword(kind, wxT("_PARAM_VCTR")))) {
        record.m_params.clear();
        for (const wxString& token : VectorTokens(line)) {
            if (CRecordLine::IsPlainNumber(token))
                record.m_params.push_back(wxCLocaleTextInputStream::String2Double(token, '.'));
        }
    } else if (line.Contains(Keyword(kind, wxT("_WIDTH_VCTR")))) {
        ReadIntegers(VectorTokens(line), record.m_widths, NO_LIMIT);
        // For OSB, with 10 widths, a line of 3 gets seven more of 50 and a line of 12 loses its
        // last two. Without a width line the record keeps the widths it had.
        record.m_widths.resize(kind.widths, PADDED_COLUMN_WIDTH);
    } else if (line.Contains(Keyword(kind, wxT("_VALUES_USED_VCTR")))) {
        ReadIntegers(VectorTokens(line), record.m_values_used, kind.shown_at_most);
    }
}

// The three head numbers, then the vector lines up to the record's end line.
void ReadOnlineBody(wxInputStream& stream, wxCLocaleTextInputStream& text, const OnlineRecordKind& kind,
                    CZvoOnlineCalcData& record)
{
    ReadNumber(text, record.m_type);
    ReadNumber(text, record.m_export_mode);
    ReadNumber(text, record.m_average);
    const wxString end = EndKeyword(kind);
    // The vector lines may come in any order, and lines with none of the four keywords are passed
    // over. The end line must be taken here, since the next section is searched from this point
    // on.
    while (stream.IsOk()) {
        const wxString line = text.ReadLine();
        if (line.Contains(end))
            break;
        ReadOnlineLine(line, kind, record);
    }
}

} // namespace

void CPreferencesEntry::Write(CPreferencesEntryParts& p, wxOutputStream& stream)
{
    WriteFunctionList(stream, AWIN_LIST, p.awin_functions);
    WriteMarksAndGroups(p.preset_marks, p.sweep_groups, stream);
    WriteFunctionList(stream, XYWIN_LIST, p.xy_functions);
    WriteFunctionList(stream, FFTWIN_LIST, p.fft_functions);
    WriteFunctionList(stream, ONLINEXY_LIST, p.online_xy_functions);
    {
        wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("DISPLAY_TIMES_SAVED_BEGIN \t");
        for (double time : p.display_times)
            text << time << wxT("\t ");
        text << wxT("\n") << wxT("DISPLAY_TIMES_SAVED_END \n");
    }
    // This order is the one Read expects. It is not the index order: records 2 to 8 follow after
    // the offline section.
    for (const OnlineRecordKind* kind : {&PVLOOP, &BP0, &METABOLIC, &MIXING_CHAMBER, &OSB})
        WriteOnlineRecord(stream, *kind, Keyword(*kind, wxT("_STRUCT ")), p.online_calcs[kind->record]);
    {
        wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("BEGIN_OFFLINE_ANALYSIS_SETTINGS \n");
    }
    for (int type = 0; type < CPreferencesEntryParts::NUM_OFFLINE_RECORDS; ++type) {
        // Read files each offline record under its m_analysis_type, so the number must equal the
        // position. This changes the caller's records during a save.
        p.offline_calcs[type].m_analysis_type = type;
        p.offline_calcs[type].WriteHeader(stream);
    }
    {
        wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("END_OFFLINE_ANALYSIS_SETTINGS \n");
    }
    for (int bar = 1; bar <= NUM_NUMBERED_BP_RECORDS; ++bar) {
        const OnlineRecordKind kind = NumberedBP(bar);
        WriteOnlineRecord(stream, kind, wxString::Format(wxT("NUM_ONLINE_BP_STRUCT_%d "), bar),
                          p.online_calcs[kind.record]);
    }
    // A failed stream ends the piece here; its caller reports the stream's error.
    if (p.stim_resp.WriteFile(stream) != 0)
        return;
    p.imu.WriteFile(stream);
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("END_FILE\n");
}

int CPreferencesEntry::WriteMarksAndGroups(const wxArrayString& marks, const std::vector<CSweepGroup>& groups,
                                           wxOutputStream& stream)
{
    if (!stream.IsOk())
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    {
        wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
        // Each mark takes one line, with no count or quoting, so "END_MARKS" alone tells where the
        // list stops.
        text << wxT("BEGIN_MARKS\n");
        for (const wxString& mark : marks)
            text << mark << wxT("\n");
        text << wxT("END_MARKS\n") << wxT("BEGIN_SWEEP_GROUPS\n");
    }
    for (const CSweepGroup& group : groups)
        group.Save(stream);
    CSweepGroup::EndHeader(stream);
    return 0;
}

void CPreferencesEntry::Read(CPreferencesEntryParts& p, wxInputStream& stream)
{
    // This reader shares the stream with a second one in ReadMarksAndGroups and with the records
    // that read for themselves. That works only while it takes no more from the stream than it has
    // handed out.
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    if (!ReadFunctionList(stream, text, AWIN_LIST, p.awin_functions))
        return;
    ReadMarksAndGroups(p.preset_marks, p.sweep_groups, stream);
    // The short-circuit keeps the file order and stops at the first list without a keyword; lists
    // read before it keep their new contents.
    if (!ReadFunctionList(stream, text, XYWIN_LIST, p.xy_functions) ||
        !ReadFunctionList(stream, text, FFTWIN_LIST, p.fft_functions) ||
        !ReadFunctionList(stream, text, ONLINEXY_LIST, p.online_xy_functions))
        return;
    wxString line;
    // A line search, not a word search, because the times stand on the keyword's own line.
    if (!FindLine(stream, text, wxT("DISPLAY_TIMES_SAVED_BEGIN"), line))
        return;
    ReadDisplayTimes(line, p.display_times);
    for (const OnlineRecordKind* kind : {&PVLOOP, &BP0, &METABOLIC, &MIXING_CHAMBER, &OSB}) {
        if (!FindWord(text, Keyword(*kind, wxT("_STRUCT"))))
            return;
        CZvoOnlineCalcData& record = p.online_calcs[kind->record];
        ReadOnlineBody(stream, text, *kind, record);
        // Fewer than three parameters are replaced as a whole: a file with two of them gets all
        // three defaults, not just the third.
        if (kind == &PVLOOP && record.m_params.size() < 3)
            record.m_params = {1.0, 60.0, 50.0};
    }
    if (!FindWord(text, wxT("BEGIN_OFFLINE_ANALYSIS_SETTINGS")))
        return;
    wxString offline_line;
    for (;;) {
        // A fresh record each time, so nothing carries over from the one before; offline_line is
        // kept across the calls for ReadHeader.
        COfflineCalcData record;
        if (!record.ReadHeader(stream, offline_line))
            break;
        // Guards the array index below. A number out of range ends the offline section, but the
        // numbered BP records are still looked for. If a type comes twice, the later record wins.
        if (record.m_analysis_type < 0 || record.m_analysis_type >= CPreferencesEntryParts::NUM_OFFLINE_RECORDS)
            break;
        p.offline_calcs[record.m_analysis_type] = record;
    }
    for (int bar = 1; bar <= NUM_NUMBERED_BP_RECORDS; ++bar) {
        // Contains is exact enough here because the numbers stay at one digit; with a tenth
        // record, "_1" would also match "_10".
        if (!FindWord(text, wxString::Format(wxT("NUM_ONLINE_BP_STRUCT_%d"), bar)))
            return;
        ReadOnlineBody(stream, text, NumberedBP(bar), p.online_calcs[NumberedBP(bar).record]);
    }
    if (p.stim_resp.LoadFile(stream) != 0)
        return;
    p.imu.LoadFile(stream);
}

int CPreferencesEntry::ReadMarksAndGroups(wxArrayString& marks, std::vector<CSweepGroup>& groups, wxInputStream& stream)
{
    if (!stream.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    marks.Clear();
    bool in_marks = false;
    for (;;) {
        const wxString line = text.ReadLine();
        if (line.Contains(wxT("END_MARKS")))
            break;
        // Nothing more can come, so this is no mark. A last line that does hold text is still
        // handled below before the loop ends.
        if (!stream.IsOk() && line.empty())
            break;
        // Lines before "BEGIN_MARKS" are dropped; after it even a blank line becomes a mark.
        if (in_marks)
            marks.Add(line);
        else if (line.Contains(wxT("BEGIN_MARKS")))
            in_marks = true;
        if (!stream.IsOk())
            break;
    }
    groups.clear();
    wxString line = text.ReadLine();
    // If the keyword never comes, the stream's end stops this loop and the groups stay empty,
    // while the result is still 0.
    while (!line.Contains(wxT("BEGIN_SWEEP_GROUPS")) && stream.IsOk())
        line = text.ReadLine();
    for (;;) {
        CSweepGroup group;
        if (!group.Read(stream))
            break;
        groups.push_back(group);
    }
    return 0;
}
