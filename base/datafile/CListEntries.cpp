#include "CListEntries.h"

#include "IDataFileDocument.h"
#include "ZvoErrorCodes.h"

#include "CEvent.h"
#include "CMacroRecord.h"
#include "CMacroSequence.h"
#include "CMetabolicProtocol.h"
#include "CMontageData.h"
#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int MACRO_FORMAT_VERSION = 1;

const wxString KEY_ALL_MACROS_BEGIN = wxT("BEGIN_ALL_MACRO_SETTINGS");
const wxString KEY_ALL_MACROS_END = wxT("END_ALL_MACRO_SETTINGS");
const wxString KEY_MARKS_BEGIN = wxT("BEGIN_MARKS");
const wxString KEY_MARKS_END = wxT("END_MARKS");
const wxString KEY_EVENTS_BEGIN = wxT("BEGIN_EVENT_VECTOR");
const wxString KEY_EVENTS_END = wxT("END_EVENT_VECTOR");
const wxString KEY_EEG_BEGIN = wxT("BEGIN_ACQUISITION_EEG_SETTINGS");
const wxString KEY_EEG_END = wxT("END_ACQUISITION_EEG_SETTINGS");
const wxString KEY_TOPOGRAPHIC_BEGIN = wxT("BEGIN_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS");
const wxString KEY_TOPOGRAPHIC_END = wxT("END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS");
const wxString KEY_END_OF_PROTOCOLS = wxT("End_of_Protocols_Created");

wxArrayString Tokens(const wxString& line)
{
    return wxStringTokenize(line, wxT(" \t\r\n"), wxTOKEN_STRTOK);
}

// Token k as a decimal integer (the digits before any point); false when it is missing
// or has none.
bool TokenInteger(const wxArrayString& tokens, size_t k, long& value)
{
    if (k >= tokens.size())
        return false;
    const wxString whole = tokens[k].BeforeFirst('.');
    long number = 0;
    if (!whole.ToLong(&number, 10) || number < INT_MIN || number > INT_MAX)
        return false;
    value = number;
    return true;
}

// A value as the whole number the entry stores: truncated toward zero, kept within the
// integer range.
int WholeValue(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

// ---- macro.txt

namespace {

void ReadMacroRecords(wxCLocaleTextInputStream& text, wxInputStream& in, std::vector<CMacroSequence>& macros);

} // namespace

int CListEntries::WriteMacros(const std::vector<CMacroSequence>& macros, wxOutputStream& out)
{
    {
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << KEY_ALL_MACROS_BEGIN << wxT(":\t") << MACRO_FORMAT_VERSION << wxT("\t")
             << static_cast<int>(macros.size()) << wxT("\n");
    }
    for (const CMacroSequence& macro : macros)
        macro.WriteFile(out);
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_ALL_MACROS_END << wxT(":\n");
    return 0;
}

int CListEntries::ReadMacros(std::vector<CMacroSequence>& macros, wxInputStream& in)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(KEY_ALL_MACROS_END))
            return 0;
        if (!line.Contains(KEY_ALL_MACROS_BEGIN))
            continue;
        // The version changes nothing: no other is known.
        const wxArrayString head = Tokens(line);
        long count = 0;
        const bool counted = TokenInteger(head, 2, count);
        macros.clear();
        if (count >= 1 || (!counted && head.size() > 2)) {
            ReadMacroRecords(text, in, macros);
            return 0;
        }
    }
}

namespace {

// Each macro record is taken from its begin line to its end line, the next begin line or
// the entry's end line, and read on its own: a record that gives no macro is dropped, a
// record cut short ends there, and the macros after either are still read. The count of
// the head line says only whether there are any.
void ReadMacroRecords(wxCLocaleTextInputStream& text, wxInputStream& in, std::vector<CMacroSequence>& macros)
{
    std::vector<wxString> record;
    auto take = [&macros, &record] {
        if (record.empty())
            return;
        CMacroRecordLines lines(std::move(record));
        record.clear();
        CMacroSequence macro;
        if (macro.ReadFile(lines))
            macros.push_back(std::move(macro));
    };
    for (;;) {
        wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in))
            break;
        // Keywords are looked for before the first separator only: a name or a text that
        // holds one is still a name or a text.
        const wxString keyword = line.BeforeFirst(CMacroRecord::SEPARATOR[0]);
        if (keyword.Contains(KEY_ALL_MACROS_END))
            break;
        if (keyword.Contains(CMacroRecord::KEY_BEGIN_MACRO))
            take();
        else if (record.empty())
            continue;
        const bool ends = keyword.Contains(CMacroRecord::KEY_END_MACRO);
        record.push_back(std::move(line));
        if (ends)
            take();
    }
    take();
}

} // namespace

// ---- event.txt

int CListEntries::WriteEvents(const wxArrayString& marks, const std::vector<CEvent>& events, wxOutputStream& out)
{
    if (!out.IsOk())
        return ERROR_CREATING_SEQUENCE_FILE;
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_MARKS_BEGIN << wxT("\n");
    for (const wxString& mark : marks)
        text << mark << wxT("\n");
    text << KEY_MARKS_END << wxT("\n") << KEY_EVENTS_BEGIN << wxT("\n");
    for (const CEvent& event : events)
        event.WriteEvent(text);
    text << KEY_EVENTS_END << wxT("\n") << wxT("END_FILE\n");
    return 0;
}

int CListEntries::ReadEvents(wxArrayString& marks, std::vector<CEvent>& events, wxInputStream& in)
{
    if (!in.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    marks.Clear();
    bool in_list = false;
    // A list of marks that lost its end line ends where the events begin.
    bool events_begun = false;
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(KEY_MARKS_END))
            break;
        events_begun = line.Contains(KEY_EVENTS_BEGIN);
        if (events_begun)
            break;
        if (in_list)
            marks.Add(line);
        else if (line.Contains(KEY_MARKS_BEGIN))
            in_list = true;
    }
    events.clear();
    in_list = events_begun;
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(KEY_EVENTS_END))
            break;
        if (!in_list) {
            in_list = line.Contains(KEY_EVENTS_BEGIN);
            continue;
        }
        CEvent event;
        if (event.ReadEventFromString(line))
            events.push_back(event);
    }
    return 0;
}

// ---- eeg_montage.txt

namespace {

constexpr int HALF_TOPOGRAPHIC = CMontageEntryParts::NUM_TOPOGRAPHIC_VALUES / 2;

// The head gives the current montage and whether user montages follow; their number
// does not limit the reading. Only user montages are taken: built-in ones come from code.
void ReadUserMontages(CMontageEntryParts& parts, IDataFileDocument& reset, wxInputStream& in, const wxArrayString& head)
{
    long current = parts.current_montage;
    TokenInteger(head, 1, current);
    long count = 0;
    const bool counted = TokenInteger(head, 2, count);
    reset.ResetMontages();
    if (count > 0 || (!counted && head.size() > 2)) {
        CMontageData montage;
        while (in.IsOk() && montage.ReadFile(in, &parts.reference_ch_index)) {
            if (montage.m_montage_type == CMontageData::TYPE_USER)
                parts.montages.push_back(montage);
        }
    }
    // An index beyond the list would name no montage.
    parts.current_montage =
        current >= 0 && current < static_cast<long>(parts.montages.size()) ? static_cast<int>(current) : 0;
}

// The two lines of topographic values after their head line; false when the end line
// came early.
bool ReadTopographicValues(CMontageEntryParts& parts, wxCLocaleTextInputStream& text, const wxArrayString& head)
{
    long value = 0;
    if (TokenInteger(head, 1, value))
        parts.topographic_setting = static_cast<int>(value);
    for (int group = 0; group < 2; ++group) {
        const wxString line = text.ReadLine();
        if (line.Contains(KEY_TOPOGRAPHIC_END))
            return false;
        const wxArrayString tokens = Tokens(line);
        for (int k = 0; k < HALF_TOPOGRAPHIC; ++k) {
            if (TokenInteger(tokens, static_cast<size_t>(k), value))
                parts.topographic_values[group * HALF_TOPOGRAPHIC + k] = static_cast<float>(value);
        }
    }
    return true;
}

} // namespace

int CListEntries::WriteMontages(const CMontageEntryParts& parts, wxOutputStream& out)
{
    {
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << KEY_EEG_BEGIN << wxT(":\t") << parts.current_montage << wxT("\t")
             << static_cast<int>(parts.montages.size()) - parts.num_default_montages << wxT("\n");
    }
    for (const CMontageData& montage : parts.montages) {
        if (montage.m_montage_type == CMontageData::TYPE_USER)
            montage.WriteFile(out, parts.reference_ch_index);
    }
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_EEG_END << wxT(":\n");
    text << KEY_TOPOGRAPHIC_BEGIN << wxT(":\t") << parts.topographic_setting << wxT("\n");
    for (int group = 0; group < 2; ++group) {
        for (int k = 0; k < HALF_TOPOGRAPHIC; ++k) {
            if (k > 0)
                text << wxT("\t");
            text << WholeValue(parts.topographic_values[group * HALF_TOPOGRAPHIC + k]);
        }
        text << wxT("\n");
    }
    text << KEY_TOPOGRAPHIC_END << wxT(":\n");
    return 0;
}

int CListEntries::ReadMontages(CMontageEntryParts& parts, IDataFileDocument& reset, wxInputStream& in)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in))
            return 0;
        if (line.Contains(KEY_EEG_BEGIN))
            ReadUserMontages(parts, reset, in, Tokens(line));
        else if (line.Contains(KEY_TOPOGRAPHIC_BEGIN) && !ReadTopographicValues(parts, text, Tokens(line)))
            return 0;
    }
}

// ---- metabolic_protocol.txt

int CListEntries::WriteProtocols(const CProtocolEntryParts& parts, wxOutputStream& out)
{
    const std::vector<CMetabolicProtocol>& protocols = parts.protocols;
    for (size_t i = static_cast<size_t>(std::max(parts.num_default_protocols, 0)); i < protocols.size(); ++i) {
        const int result = protocols[i].WriteFile(out);
        if (result != 0)
            return result;
    }
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_END_OF_PROTOCOLS << wxT("\n");
    return out.IsOk() ? 0 : ERROR_OPENING_BUFFER_FOR_WRITING;
}

// Text after the last block that begins no protocol (an entry cut before its end line)
// adds no protocol; a block cut short is kept as far as it goes.
int CListEntries::ReadProtocols(CProtocolEntryParts& parts, IDataFileDocument& reset, wxInputStream& in)
{
    reset.ResetMetabolicProtocols();
    CMetabolicProtocol protocol;
    bool found = false;
    while (protocol.ReadFile(in, &found) == 0) {
        if (found)
            parts.protocols.push_back(protocol);
        if (in.Eof() || !in.IsOk())
            break;
    }
    return 0;
}
