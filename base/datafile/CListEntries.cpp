// CDataModule: the macro, event, montage and metabolic protocol entries.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CMacroRecord.h"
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

int CDataModule::WriteMacroFile(wxOutputStream& out)
{
    {
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << KEY_ALL_MACROS_BEGIN << wxT(":\t") << MACRO_FORMAT_VERSION << wxT("\t")
             << static_cast<int>(m_macros.size()) << wxT("\n");
    }
    for (const CMacroSequence& macro : m_macros)
        macro.WriteFile(out);
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_ALL_MACROS_END << wxT(":\n");
    return 0;
}

int CDataModule::ReadMacroFile(wxInputStream& in)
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
        m_macros.clear();
        if (count >= 1 || (!counted && head.size() > 2)) {
            ReadMacros(text, in);
            return 0;
        }
    }
}

// Each macro record is taken from its begin line to its end line, the next begin line or
// the entry's end line, and read on its own: a record that gives no macro is dropped, a
// record cut short ends there, and the macros after either are still read. The count of
// the head line says only whether there are any.
void CDataModule::ReadMacros(wxCLocaleTextInputStream& text, wxInputStream& in)
{
    std::vector<wxString> record;
    auto take = [this, &record] {
        if (record.empty())
            return;
        CMacroRecordLines lines(std::move(record));
        record.clear();
        CMacroSequence macro;
        if (macro.ReadFile(lines))
            m_macros.push_back(std::move(macro));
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

// ---- event.txt

int CDataModule::WriteEventFile(wxOutputStream& out)
{
    if (!out.IsOk())
        return ERROR_CREATING_SEQUENCE_FILE;
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_MARKS_BEGIN << wxT("\n");
    for (const wxString& mark : m_preset_marks)
        text << mark << wxT("\n");
    text << KEY_MARKS_END << wxT("\n") << KEY_EVENTS_BEGIN << wxT("\n");
    for (const CEvent& event : m_events)
        event.WriteEvent(text);
    text << KEY_EVENTS_END << wxT("\n") << wxT("END_FILE\n");
    return 0;
}

int CDataModule::ReadEventFile(wxInputStream& in)
{
    if (!in.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    m_preset_marks.Clear();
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
            m_preset_marks.Add(line);
        else if (line.Contains(KEY_MARKS_BEGIN))
            in_list = true;
    }
    m_events.clear();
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
            m_events.push_back(event);
    }
    return 0;
}

// ---- eeg_montage.txt

int CDataModule::WriteEEGMontageFile(wxOutputStream& out)
{
    {
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << KEY_EEG_BEGIN << wxT(":\t") << m_current_montage << wxT("\t")
             << static_cast<int>(m_eeg_montages.size()) - m_num_default_montages << wxT("\n");
    }
    for (const CMontageData& montage : m_eeg_montages) {
        if (montage.m_montage_type == CMontageData::TYPE_USER)
            montage.WriteFile(out);
    }
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_EEG_END << wxT(":\n");
    text << KEY_TOPOGRAPHIC_BEGIN << wxT(":\t") << m_erp_topo_setting << wxT("\n");
    for (int group = 0; group < 2; ++group) {
        for (int k = 0; k < NUM_ERP_TOPO_VALUES / 2; ++k) {
            if (k > 0)
                text << wxT("\t");
            text << WholeValue(m_erp_topo_values[group * NUM_ERP_TOPO_VALUES / 2 + k]);
        }
        text << wxT("\n");
    }
    text << KEY_TOPOGRAPHIC_END << wxT(":\n");
    return 0;
}

int CDataModule::ReadEEGMontageFile(wxInputStream& in)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in))
            return 0;
        if (line.Contains(KEY_EEG_BEGIN))
            ReadMontages(in, Tokens(line));
        else if (line.Contains(KEY_TOPOGRAPHIC_BEGIN) && !ReadTopographicValues(text, Tokens(line)))
            return 0;
    }
}

// The head gives the current montage and whether user montages follow; their number
// does not limit the reading. Only user montages are taken: built-in ones come from code.
void CDataModule::ReadMontages(wxInputStream& in, const wxArrayString& head)
{
    long current = m_current_montage;
    TokenInteger(head, 1, current);
    long count = 0;
    const bool counted = TokenInteger(head, 2, count);
    ResetMontages();
    if (count > 0 || (!counted && head.size() > 2)) {
        CMontageData montage;
        while (in.IsOk() && montage.ReadFile(in)) {
            if (montage.m_montage_type == CMontageData::TYPE_USER)
                m_eeg_montages.push_back(montage);
        }
    }
    // An index beyond the list would name no montage.
    m_current_montage = current >= 0 && current < static_cast<long>(m_eeg_montages.size()) ? current : 0;
}

bool CDataModule::ReadTopographicValues(wxCLocaleTextInputStream& text, const wxArrayString& head)
{
    long value = 0;
    if (TokenInteger(head, 1, value))
        m_erp_topo_setting = static_cast<int>(value);
    for (int group = 0; group < 2; ++group) {
        const wxString line = text.ReadLine();
        if (line.Contains(KEY_TOPOGRAPHIC_END))
            return false;
        const wxArrayString tokens = Tokens(line);
        for (int k = 0; k < NUM_ERP_TOPO_VALUES / 2; ++k) {
            if (TokenInteger(tokens, static_cast<size_t>(k), value))
                m_erp_topo_values[group * NUM_ERP_TOPO_VALUES / 2 + k] = static_cast<float>(value);
        }
    }
    return true;
}

CERPTopographicMapping CDataModule::GetERPTopographicMapping() const
{
    CERPTopographicMapping mapping;
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        mapping.m_start[k] = m_erp_topo_values[k];
        mapping.m_stop[k] = m_erp_topo_values[NUM_ERP_TOPO_VALUES / 2 + k];
    }
    mapping.m_display_type = m_erp_topo_setting;
    return mapping;
}

void CDataModule::SetERPTopographicMapping(const CERPTopographicMapping& mapping)
{
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        m_erp_topo_values[k] = mapping.m_start[k];
        m_erp_topo_values[NUM_ERP_TOPO_VALUES / 2 + k] = mapping.m_stop[k];
    }
    m_erp_topo_setting = mapping.m_display_type;
}

// ---- metabolic_protocol.txt

int CDataModule::WriteMetabolicProtocolFile(wxOutputStream& out)
{
    for (size_t i = static_cast<size_t>(std::max(m_num_default_protocols, 0)); i < m_metabolic_protocols.size(); ++i) {
        const int result = m_metabolic_protocols[i].WriteFile(out);
        if (result != 0)
            return result;
    }
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << KEY_END_OF_PROTOCOLS << wxT("\n");
    return out.IsOk() ? 0 : ERROR_OPENING_BUFFER_FOR_WRITING;
}

// Text after the last block that begins no protocol (an entry cut before its end line)
// adds no protocol; a block cut short is kept as far as it goes.
int CDataModule::ReadMetabolicProtocolFile(wxInputStream& in)
{
    ResetMetabolicProtocols();
    CMetabolicProtocol protocol;
    bool found = false;
    while (protocol.ReadFile(in, &found) == 0) {
        if (found)
            m_metabolic_protocols.push_back(protocol);
        if (in.Eof() || !in.IsOk())
            break;
    }
    return 0;
}

// ---- met_graphdata.txt

int CDataModule::WriteMetabolicGraphDataFile(wxOutputStream& out)
{
    return m_metabolic_graph_setup.WriteFile(out);
}

int CDataModule::ReadMetabolicGraphDataFile(wxInputStream& in)
{
    return m_metabolic_graph_setup.ReadFile(in);
}
