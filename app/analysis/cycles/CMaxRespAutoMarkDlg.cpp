/*
 * Builds a form for marking and measuring peaks, fills its lists from a document and turns the
 * choices into a CAutoMarkData record. CreateControls has to run first, then UpdateDialogWithData,
 * which refills the channel, mark and parameter lists; GetDataFromDialog reads everything back.
 * Those lists carry channel numbers, mark ids and parameter bits as client data, so the record
 * does not depend on their titles. The fixed lists for the selection and the peak type are
 * recorded by position instead, which makes the order of their entries part of the record.
 */
#include "CMaxRespAutoMarkDlg.h"

#include "AnalysisSetupPages.h"
#include "CFormGrid.h"
#include "CFormRow.h"
#include "CPlxDocument.h"
#include "ChannelTitles.h"
#include "MarkValueTime.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CMaxRespAutoMarkDlg, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CMaxRespAutoMarkDlg, CZvoDialog)
    EVT_COMBOBOX(CMaxRespAutoMarkDlg::ID_CHANNEL, CMaxRespAutoMarkDlg::OnMaxrespChComboboxSelected)
    EVT_COMBOBOX(CMaxRespAutoMarkDlg::ID_START_MARK, CMaxRespAutoMarkDlg::OnMaxrespStartComboboxSelected)
    EVT_COMBOBOX(CMaxRespAutoMarkDlg::ID_STOP_MARK, CMaxRespAutoMarkDlg::OnMaxrespStopComboboxSelected)
    EVT_COMBOBOX(CMaxRespAutoMarkDlg::ID_SELECTION_START, CMaxRespAutoMarkDlg::OnSelStartComboboxSelected)
    EVT_COMBOBOX(CMaxRespAutoMarkDlg::ID_SELECTION_STOP, CMaxRespAutoMarkDlg::OnSelStopComboboxSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // The parameters the report can hold, in the list's order, each with its own bit.
    struct AutoMarkParameterEntry
    {
        const char* name;
        uint32_t bit;
    };
    // The names stay untranslated here and are translated when the list is filled. Each row
    // carries its own bit, so the order decides only how the list looks, not what the record
    // means.
    const AutoMarkParameterEntry AUTOMARK_PARAMETERS[] = {
        {"Max Amplitude", CAutoMarkData::MAX_AMPLITUDE},
        {"Min Amplitude", CAutoMarkData::MIN_AMPLITUDE},
        {"Max-Min Amplitude", CAutoMarkData::MAX_MIN_AMPLITUDE},
        {"Mid Amplitude", CAutoMarkData::MID_AMPLITUDE},
        {"Low Width", CAutoMarkData::LOW_WIDTH},
        {"Mid Width", CAutoMarkData::MID_WIDTH},
        {"Top Width", CAutoMarkData::TOP_WIDTH},
        {"Latency", CAutoMarkData::LATENCY},
        {"Rise Time", CAutoMarkData::RISE_TIME},
        {"Fall Time", CAutoMarkData::FALL_TIME},
        {"Leading Slope", CAutoMarkData::LEADING_SLOPE},
        {"Trailing Slope", CAutoMarkData::TRAILING_SLOPE},
        {"Max Slope", CAutoMarkData::MAX_SLOPE},
        {"Min Slope", CAutoMarkData::MIN_SLOPE},
        {"Time at Max Slope", CAutoMarkData::TIME_AT_MAX_SLOPE},
        {"Time at Min Slope", CAutoMarkData::TIME_AT_MIN_SLOPE},
    };

    // Stores the number itself in the pointer. Nothing is allocated, so clearing a list leaves
    // nothing to free, and the pointer must never be dereferenced.
    void* AutoMarkClientValue(int64_t value)
    {
        return reinterpret_cast<void*>(static_cast<intptr_t>(value));
    }

    // The reverse of AutoMarkClientValue; passing through the signed intptr_t brings -1 back as
    // -1. The item must be a valid position, so callers test the selection first.
    int64_t AutoMarkClientNumber(const wxComboBox* list, int item)
    {
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(list->GetClientData(static_cast<unsigned>(item))));
    }

    wxComboBox* AutoMarkList(wxWindow * parent, int id, const wxArrayString& choices, long style = wxCB_READONLY)
    {
        return new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, choices, style);
    }

    // The text's number when the whole text is one; 0 otherwise.
    double AutoMarkLevel(const wxString& text)
    {
        double level = 0;
        return text.ToDouble(&level) ? level : 0.0;
    }

} // namespace

CMaxRespAutoMarkDlg::CMaxRespAutoMarkDlg() = default;

CMaxRespAutoMarkDlg::CMaxRespAutoMarkDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CMaxRespAutoMarkDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CreateGeneralGroups(top);
    CreateSelectionGroup(top);
    CreatePeakGroup(top);
    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

// Lays three groups side by side. The channel, mark and parameter lists stay empty here, because
// their entries depend on the document and come with UpdateDialogWithData.
void CMaxRespAutoMarkDlg::CreateGeneralGroups(wxSizer* top)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General Setup"));
    row->Add(general, 0, wxEXPAND | wxALL, 5);
    CFormGrid grid(general->GetStaticBox(), general, 0, 2, 0);
    m_channel_combo = grid.AddRow(_("Channel"), grid.ChoiceList(ID_CHANNEL));
    m_start_mark_combo = grid.AddRow(_("Start From"), grid.ChoiceList(ID_START_MARK));
    m_stop_mark_combo = grid.AddRow(_("Stop At"), grid.ChoiceList(ID_STOP_MARK));
    m_starting_index_spin = grid.AddRow(_("Starting Mark Index"), grid.Spin(ID_STARTING_INDEX, 0, 100000, 0));

    auto* marks = new wxStaticBoxSizer(wxVERTICAL, this, _("Place Marks At"));
    row->Add(marks, 0, wxEXPAND | wxALL, 5);
    m_mark_maximum_check = new wxCheckBox(marks->GetStaticBox(), ID_MARK_MAXIMUM, _("Maximum Amplitude"));
    m_mark_minimum_check = new wxCheckBox(marks->GetStaticBox(), ID_MARK_MINIMUM, _("Minimum Amplitude"));
    marks->Add(m_mark_maximum_check, 0, wxALL, 5);
    marks->Add(m_mark_minimum_check, 0, wxALL, 5);

    auto* journal = new wxStaticBoxSizer(wxVERTICAL, this, _("Export to Journal"));
    // Only this group has a stretch factor, so it takes up the spare width of the row.
    row->Add(journal, 1, wxEXPAND | wxALL, 5);
    m_parameter_list = new wxListBox(journal->GetStaticBox(), ID_PARAMETER_LIST, wxDefaultPosition, wxSize(-1, 100),
                                     wxArrayString(), wxLB_EXTENDED);
    journal->Add(m_parameter_list, 1, wxEXPAND | wxALL, 5);
}

void CMaxRespAutoMarkDlg::CreateSelectionGroup(wxSizer* top)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Selection Setup"));
    top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    CFormGrid grid(group->GetStaticBox(), group, 0, 6, 0);
    wxWindow* box = grid.Window();
    wxArrayString kinds;
    for (const wxString& kind :
         {_("Mark beginning with"), _("Block Start"), _("Positive crossing at"), _("Negative crossing at")})
        kinds.Add(kind);
    // The start list is made while the array holds four kinds, and the fifth is added after it, so
    // only the stop list offers "Selection Start". The positions go into the record and are
    // compared with BLOCK_START and SELECTION_START, so entries cannot be reordered without
    // changing those constants.
    m_selection_start_combo = grid.ChoiceList(ID_SELECTION_START, wxDefaultSize, kinds);
    kinds.Add(_("Selection Start"));
    m_selection_stop_combo = grid.ChoiceList(ID_SELECTION_STOP, wxDefaultSize, kinds);
    m_selection_start_combo->SetSelection(0);
    m_selection_stop_combo->SetSelection(0);
    m_start_text = new wxTextCtrl(box, ID_START_TEXT, wxEmptyString);
    m_stop_text = new wxTextCtrl(box, ID_STOP_TEXT, wxEmptyString);
    m_start_offset_spin = AnalysisSetupPages::WholeStepSpin(box, ID_START_OFFSET, -100, 100, 0);
    m_stop_offset_spin = AnalysisSetupPages::WholeStepSpin(box, ID_STOP_OFFSET, -100, 100, 0);
    // Adds six cells, one for each column of the grid: label, choice, text, plus sign, offset and
    // unit. A cell more or less would shift all that follows into the wrong columns.
    const auto add_row = [&grid](const wxString& label, wxComboBox* choice, wxTextCtrl* text,
                                 wxSpinCtrlDouble* offset) {
        grid.AddLabel(label, wxID_STATIC, CFormGrid::FIELD_FLAGS);
        grid.AddField(choice);
        grid.AddField(text);
        grid.AddLabel(wxT("+"), wxID_STATIC, wxALIGN_CENTER | wxALL);
        grid.AddField(offset, wxALIGN_CENTER | wxALL);
        grid.AddLabel(_("sec"), wxID_STATIC, CFormGrid::FIELD_FLAGS);
    };
    add_row(_("Start From"), m_selection_start_combo, m_start_text, m_start_offset_spin);
    add_row(_("Stop At"), m_selection_stop_combo, m_stop_text, m_stop_offset_spin);
}

void CMaxRespAutoMarkDlg::CreatePeakGroup(wxSizer* top)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, _("Peak Analysis Setup"));
    top->Add(group, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = group->GetStaticBox();

    CFormRow type_row(box, group, 0, 0);
    wxArrayString types;
    types.Add(_("Positive"));
    types.Add(_("Negative"));
    m_peak_type_combo = AutoMarkList(box, ID_PEAK_TYPE, types, wxCB_DROPDOWN);
    m_peak_type_combo->SetSelection(0);
    type_row.AddLabel(_("Peak Type"));
    type_row.Add(m_peak_type_combo);

    CFormRow zero_row(box, group, 0, 0);
    m_use_first_spin = AnalysisSetupPages::WholeSpin(box, ID_USE_FIRST, 0, 100, 0);
    zero_row.AddLabel(_("Use first"));
    zero_row.Add(m_use_first_spin);
    zero_row.AddLabel(_("seconds as zero"));

    CFormGrid levels(box, group, 0, 3, 0);
    const wxSize narrow(50, -1);
    m_pulse_width_spin = levels.Spin(ID_PULSE_WIDTH_LEVEL, 0, 100, 50, narrow);
    m_upper_level_spin = levels.Spin(ID_UPPER_LEVEL, 0, 100, 75, narrow);
    m_lower_level_spin = levels.Spin(ID_LOWER_LEVEL, 0, 100, 25, narrow);
    // Each pass of the loop fills the three columns of the grid with a label, a spin control and
    // the unit, so all levels share the same layout.
    const std::pair<const wxString, wxSpinCtrl*> rows[] = {{_("Measure Pulse width at"), m_pulse_width_spin},
                                                           {_("Upper Threshold"), m_upper_level_spin},
                                                           {_("Lower Threshold"), m_lower_level_spin}};
    for (const auto& [label, spin] : rows) {
        levels.AddLabel(label, wxID_STATIC, CFormGrid::FIELD_FLAGS);
        levels.AddField(spin);
        levels.AddLabel(_("% of max amplitude"), wxID_STATIC, CFormGrid::FIELD_FLAGS);
    }
}

// The document must not be null, and the controls must exist. The lists are cleared before they
// are filled, so the method can be called again, but the earlier choices in them are lost.
void CMaxRespAutoMarkDlg::UpdateDialogWithData(CPlxDocument* document)
{
    const std::vector<MarkValueTime>& marks = document->GetMarkTimeVector(false);
    const std::map<int, wxString> titles = ChannelTitlesOf(document);
    m_channel_combo->Clear();
    m_start_mark_combo->Clear();
    m_stop_mark_combo->Clear();
    // The map runs in ascending order of its key, so the channels are listed by number and not by
    // title. The number travels as client data for GetDataFromDialog.
    for (const auto& [mapped, title] : titles)
        m_channel_combo->Append(title, AutoMarkClientValue(mapped));
    // Each mark list begins with a fixed entry for the edge of the document, so the marks start at
    // position 1. GetDataFromDialog relies on this when it treats position 0 as no mark.
    m_start_mark_combo->Append(_("Document Start"), AutoMarkClientValue(-1));
    m_stop_mark_combo->Append(_("Document End"), AutoMarkClientValue(-1));
    for (const MarkValueTime& mark : marks) {
        m_start_mark_combo->Append(mark.m_text, AutoMarkClientValue(mark.m_mark_id));
        m_stop_mark_combo->Append(mark.m_text, AutoMarkClientValue(mark.m_mark_id));
    }
    m_parameter_list->Clear();
    for (const AutoMarkParameterEntry& entry : AUTOMARK_PARAMETERS)
        m_parameter_list->Append(wxGetTranslation(entry.name), AutoMarkClientValue(entry.bit));
    m_start_mark_combo->SetSelection(0);
    // Selects the last mark: three marks make four entries, and position 3 is chosen. Without
    // marks the only entry is "Document End" at position 0.
    m_stop_mark_combo->SetSelection(static_cast<int>(m_stop_mark_combo->GetCount()) - 1);
    if (!m_channel_combo->IsListEmpty())
        m_channel_combo->SetSelection(0);
    // Without a channel the record could name none that exists.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(!m_channel_combo->IsListEmpty());
}

// Reads the controls without changing them, so repeated calls give the same record as long as the
// user changes nothing. It needs the lists as UpdateDialogWithData filled them, since it reads
// their client data.
CAutoMarkData CMaxRespAutoMarkDlg::GetDataFromDialog() const
{
    CAutoMarkData data;
    const int channel = m_channel_combo->GetSelection();
    // An empty or unselected list reports a negative position, which has no client data to read;
    // the record then gets -1.
    data.m_channel = channel >= 0 ? static_cast<int32_t>(AutoMarkClientNumber(m_channel_combo, channel)) : -1;
    const int start = m_start_mark_combo->GetSelection();
    const int stop = m_stop_mark_combo->GetSelection();
    // The test is for more than 0, so both the fixed entry at position 0 and a list without a
    // selection give -1. With the second mark chosen, the position is 2 and its mark id is stored.
    data.m_start_mark = start > 0 ? AutoMarkClientNumber(m_start_mark_combo, start) : -1;
    data.m_stop_mark = stop > 0 ? AutoMarkClientNumber(m_stop_mark_combo, stop) : -1;
    data.m_peak_number = m_starting_index_spin->GetValue();
    const wxString start_text = m_start_text->GetValue();
    const wxString stop_text = m_stop_text->GetValue();
    // Each text is kept both as a number and as typed, whatever kind is selected. "2.5" gives the
    // level 2.5 where the locale uses a decimal point, while "Stim" gives the level 0 and survives
    // only in the joined texts.
    data.m_start_level = AutoMarkLevel(start_text);
    data.m_stop_level = AutoMarkLevel(stop_text);
    // Both texts share one string with "^^" between them: "A" and "B" become "A^^B", and two empty
    // fields still leave "^^".
    data.m_selection_texts = start_text + wxT("^^") + stop_text;
    // The meaning of each value lies only in its place, so the order must stay as it is. The
    // levels go in as upper, pulse width, lower, unlike their order on the screen: untouched
    // controls end the list with 75, 50, 25.
    data.m_selection_settings = {static_cast<double>(m_selection_start_combo->GetSelection()),
                                 m_start_offset_spin->GetValue(),
                                 static_cast<double>(m_selection_stop_combo->GetSelection()),
                                 m_stop_offset_spin->GetValue(),
                                 static_cast<double>(m_peak_type_combo->GetSelection()),
                                 static_cast<double>(m_use_first_spin->GetValue()),
                                 static_cast<double>(m_upper_level_spin->GetValue()),
                                 static_cast<double>(m_pulse_width_spin->GetValue()),
                                 static_cast<double>(m_lower_level_spin->GetValue())};
    // READY is set in every record made here; the two check boxes add their bits to it, and
    // neither, one or both may be set.
    data.m_mark_flags = CAutoMarkData::READY;
    if (m_mark_maximum_check->GetValue())
        data.m_mark_flags |= CAutoMarkData::MARK_MAXIMUM;
    if (m_mark_minimum_check->GetValue())
        data.m_mark_flags |= CAutoMarkData::MARK_MINIMUM;
    data.m_parameter_mask = 0;
    // Combines the bits of all selected entries, so the order of selection does not matter and an
    // empty selection leaves 0. The bit is read from the entry's client data, not worked out from
    // k.
    for (unsigned k = 0; k < m_parameter_list->GetCount(); ++k)
        if (m_parameter_list->IsSelected(static_cast<int>(k)))
            data.m_parameter_mask |=
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_parameter_list->GetClientData(k)));
    return data;
}

// The channel and mark choices change nothing else in the dialog, so these three handlers do
// nothing; GetDataFromDialog reads the selections later.
void CMaxRespAutoMarkDlg::OnMaxrespChComboboxSelected(wxCommandEvent&) {}

void CMaxRespAutoMarkDlg::OnMaxrespStartComboboxSelected(wxCommandEvent&) {}

void CMaxRespAutoMarkDlg::OnMaxrespStopComboboxSelected(wxCommandEvent&) {}

// A block start needs no text, so its field is hidden; the other kinds show it again. Hiding keeps
// the content, and GetDataFromDialog reads the field whether it is visible or not.
void CMaxRespAutoMarkDlg::OnSelStartComboboxSelected(wxCommandEvent&)
{
    ShowText(m_start_text, m_selection_start_combo->GetSelection() != BLOCK_START);
}

void CMaxRespAutoMarkDlg::OnSelStopComboboxSelected(wxCommandEvent&)
{
    // The stop list has one more kind without a text, the start of the selection, so two positions
    // hide the field here.
    const int kind = m_selection_stop_combo->GetSelection();
    ShowText(m_stop_text, kind != BLOCK_START && kind != SELECTION_START);
}

void CMaxRespAutoMarkDlg::ShowText(wxTextCtrl* text, bool needs_text)
{
    text->Show(needs_text);
    // Showing or hiding a control does not move its neighbours by itself; the sizers have to run
    // again to close or reopen the gap.
    Layout();
    Refresh();
}
