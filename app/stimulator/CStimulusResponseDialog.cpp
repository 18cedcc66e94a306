/*
 * Lets the user edit stimuli and response measurements on two notebook pages, and load or save the
 * whole set as a template file. The caller's settings go into a working copy, m_copy, which also
 * tracks the current stimulus and response; the controls show just those two entries. Choosing
 * another list entry or pressing Add first stores the fields of the entry on show, then loads the
 * next one. List positions and indices into the copy's vectors must therefore stay equal. The
 * caller creates the dialog, sends the data in, and fetches the result with GetDataFromDialog.
 */
#include "CStimulusResponseDialog.h"

#include "CFormGrid.h"

#include "CFileChooser.h"
#include "CFixedChoice.h"
#include "StimChoiceData.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <vector>

namespace {

using Copy = CStimRespWorkingCopy;

// The ranges of the spin fields.
constexpr double THRESHOLD_MAX = 100;
constexpr double OFFSET_MAX = 10000;
// The window fields use this limit with both signs, in seconds, so a measurement can begin before
// the stimulus.
constexpr double WINDOW_LIMIT = 100000;

// The field starts at 0, so the range given must include 0. Steps are 1 and no decimals are shown.
wxSpinCtrlDouble* WholeSpin(wxWindow* parent, int id, double min, double max)
{
    auto* spin =
        new wxSpinCtrlDouble(parent, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min, max, 0, 1);
    spin->SetDigits(0);
    return spin;
}

// What a whole-number spin field holds: its range, rounded.
double WholeValue(const wxSpinCtrlDouble* spin)
{
    return Copy::WholeNumber(spin->GetValue(), spin->GetMin(), spin->GetMax());
}

void SetWhole(wxSpinCtrlDouble* spin, double value)
{
    // Values are rounded on the way in as well as on the way out, so a fraction in the settings
    // does not survive being shown and then stored.
    spin->SetValue(Copy::WholeNumber(value, spin->GetMin(), spin->GetMax()));
}

// The value the selected entry stands for; -1 with none selected.
int32_t SelectedValue(const wxItemContainer* box, int selection)
{
    // The upper test guards against a selection that no longer fits the list. The caller passes
    // the selection in, which lets SaveOtherParameters look at it first.
    if (selection == wxNOT_FOUND || selection >= static_cast<int>(box->GetCount()))
        return -1;
    return StimChoiceValue(box, static_cast<unsigned>(selection));
}

// The first entry standing for value, or wxNOT_FOUND.
int EntryOf(const wxItemContainer* box, int32_t value)
{
    // Entries are matched by the number attached to them, not by position or title, so two
    // channels with the same title are still told apart.
    for (unsigned k = 0; k < box->GetCount(); ++k)
        if (StimChoiceValue(box, k) == value)
            return static_cast<int>(k);
    return wxNOT_FOUND;
}

// A row of the page's grid whose field grows with it.
void AddLabelled(CFormGrid& grid, const wxString& label, wxWindow* field, wxStaticText** label_out = nullptr,
                 int label_id = wxID_STATIC)
{
    // Label and field must be added in this order, as they fill the two columns of one row.
    // `label_out` is for callers that need to reach the label later, for instance to hide it
    // together with its field.
    wxStaticText* text = grid.AddLabel(label, label_id);
    grid.AddField(field, wxEXPAND | wxALL, 1);
    if (label_out)
        *label_out = text;
}

// The list at the left, the three buttons above the fields at the right.
CFormGrid ListAndButtons(wxWindow* page, wxListBox* list, int add, int remove, int save, wxBoxSizer*& right)
{
    // The list keeps its own width while the right-hand column takes the remaining space.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->SetSizer(row);
    row->Add(list, 0, wxEXPAND | wxALL, 5);
    // The column is handed back through the reference so that a page can place more below the
    // grid, as the marker box and the note on times are.
    right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(page, add, _("Add")), 0, wxALL, 5);
    buttons->Add(new wxButton(page, remove, _("Remove")), 0, wxALL, 5);
    buttons->Add(new wxButton(page, save, _("Save")), 0, wxALL, 5);
    right->Add(buttons, 0);
    CFormGrid grid(page, right, wxEXPAND, 2, 0);
    // Column 1 holds the fields, so extra width goes to them and not to the labels.
    grid.Sizer()->AddGrowableCol(1);
    return grid;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CStimulusResponseDialog, CZvoDialog)
    EVT_LISTBOX(ID_STIM_LIST, CStimulusResponseDialog::OnStimListboxSelected)
    EVT_BUTTON(ID_STIM_ADD, CStimulusResponseDialog::OnAddStimButtonClick)
    EVT_BUTTON(ID_STIM_REMOVE, CStimulusResponseDialog::OnStimDeleteButtonClick)
    EVT_BUTTON(ID_STIM_SAVE, CStimulusResponseDialog::OnSaveStimButtonClick)
    EVT_LISTBOX(ID_RESP_LIST, CStimulusResponseDialog::OnResponseListboxSelected)
    EVT_BUTTON(ID_RESP_ADD, CStimulusResponseDialog::OnAddRespButtonClick)
    EVT_BUTTON(ID_RESP_REMOVE, CStimulusResponseDialog::OnDeleteRespButtonClick)
    EVT_BUTTON(ID_RESP_SAVE, CStimulusResponseDialog::OnSaveRespButtonClick)
    EVT_BUTTON(ID_LOAD_TEMPLATE, CStimulusResponseDialog::OnLoadTemplateButtonClick)
    EVT_BUTTON(ID_SAVE_TEMPLATE, CStimulusResponseDialog::OnSaveTemplateButtonClick)
    EVT_CHOICE(ID_RESP_MEASUREMENT, CStimulusResponseDialog::OnRespParamChoiceSelected)
wxEND_EVENT_TABLE()
wxIMPLEMENT_DYNAMIC_CLASS(CStimulusResponseDialog, CZvoDialog);
// clang-format on

CStimulusResponseDialog::CStimulusResponseDialog()
{
    // A dialog made this way has no controls until Create is called. Until then the control
    // pointers are null and no data may be sent to it.
    Init();
}

CStimulusResponseDialog::CStimulusResponseDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    // Init has to come before Create; run afterwards, it would null the pointers that the pages
    // have just stored.
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CStimulusResponseDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // The pages scroll: the dialog keeps the size asked for instead of shrinking round the
    // pages' smallest size.
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    SetSize(size);
    // The layout gives the pages their real size first. FitInside then sets each page's scrollable
    // area from what its sizer needs. The pages are not kept as members, so they are reached as
    // the parents of their lists.
    Layout();
    // Pages narrower than their fields scroll.
    for (wxWindow* page : {m_stim_list->GetParent(), m_resp_list->GetParent()})
        page->FitInside();
    Centre(wxBOTH);
    return true;
}

void CStimulusResponseDialog::Init()
{
    m_stim_list = m_resp_list = nullptr;
    m_stim_name = m_stim_mask = m_resp_name = nullptr;
    m_stim_channel = m_resp_channel = m_resp_measurement = nullptr;
    m_marker_channel = nullptr;
    m_marker_threshold_label = m_resp_threshold_label = nullptr;
    m_marker_threshold = m_max_offset = m_resp_threshold = m_resp_from = m_resp_to = nullptr;
}

wxString CStimulusResponseDialog::TemplateWildcard()
{
    // The part before the bar is what the user reads, the part after it the pattern. Loading and
    // saving share the string, so both offer the same file type.
    return _("Zarvo Stimulus Response Template file (*.zvosrt)|*.zvosrt");
}

void CStimulusResponseDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* book = new wxNotebook(this, ID_NOTEBOOK);
    // Building the pages also stores the control pointers, which Create relies on when it goes on
    // to look up the pages through the lists.
    book->AddPage(CreateStimulusPage(book), _("Stimulus"));
    book->AddPage(CreateResponsePage(book), _("Response"));
    column->Add(book, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(new wxButton(this, ID_LOAD_TEMPLATE, _("Load Template")), 0, wxALL, 5);
    row->Add(new wxButton(this, ID_SAVE_TEMPLATE, _("Save Template")), 0, wxALL, 5);
    row->AddStretchSpacer(1);
    // The standard OK id has no entry in the event table, so the toolkit's own handling closes the
    // dialog. Nothing is calculated here; that is left to the caller. Being the default button, it
    // also answers the Enter key.
    auto* calculate = new wxButton(this, wxID_OK, _("Calculate"));
    calculate->SetDefault();
    row->Add(calculate, 0, wxALL, 5);
    row->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
}

wxWindow* CStimulusResponseDialog::CreateStimulusPage(wxNotebook* book)
{
    auto* page = new wxScrolledWindow(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
    // A scrolled window does not scroll until it has a rate, so without this line the scroll
    // styles above would have no effect.
    page->SetScrollRate(10, 10);
    m_stim_list = new wxListBox(page, ID_STIM_LIST, wxDefaultPosition, wxSize(120, -1), 0, nullptr, wxLB_SINGLE);
    wxBoxSizer* right = nullptr;
    CFormGrid grid = ListAndButtons(page, m_stim_list, ID_STIM_ADD, ID_STIM_REMOVE, ID_STIM_SAVE, right);
    m_stim_name = new wxTextCtrl(page, ID_STIM_NAME);
    AddLabelled(grid, _("Stimulus Name"), m_stim_name);
    m_stim_mask = new wxTextCtrl(page, ID_STIM_MASK);
    AddLabelled(grid, _("Mark Value Matching \n(matches '*' and '?' mask)"), m_stim_mask);
    // The channel controls are created empty; FillChannels gives them their entries once the
    // titles are known.
    m_stim_channel = new wxChoice(page, ID_STIM_CHANNEL);
    AddLabelled(grid, _("Correct Response Channel"), m_stim_channel);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Reposition stimulus start based on channel"));
    right->Add(box, 0, wxEXPAND | wxALL, 5);
    CFormGrid marker_grid(page, box, wxEXPAND, 2, 0);
    marker_grid.Sizer()->AddGrowableCol(1);
    // Without the read-only style the user can type any text here, including text that names no
    // channel. SaveOtherParameters deals with that case.
    m_marker_channel = new wxComboBox(page, ID_MARKER_CHANNEL, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, wxCB_DROPDOWN);
    AddLabelled(marker_grid, _("Stim Marker Channel "), m_marker_channel);
    m_marker_threshold = WholeSpin(page, ID_MARKER_THRESHOLD, 0, THRESHOLD_MAX);
    AddLabelled(marker_grid, _("Threshold"), m_marker_threshold, &m_marker_threshold_label, ID_MARKER_THRESHOLD_LABEL);
    m_max_offset = WholeSpin(page, ID_MAX_OFFSET, 0, OFFSET_MAX);
    AddLabelled(marker_grid, _("Maximum Allowed Offset (ms)"), m_max_offset);
    return page;
}

wxWindow* CStimulusResponseDialog::CreateResponsePage(wxNotebook* book)
{
    auto* page = new wxScrolledWindow(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL);
    page->SetScrollRate(10, 10);
    m_resp_list = new wxListBox(page, ID_RESP_LIST, wxDefaultPosition, wxSize(120, -1), 0, nullptr, wxLB_SINGLE);
    wxBoxSizer* right = nullptr;
    CFormGrid grid = ListAndButtons(page, m_resp_list, ID_RESP_ADD, ID_RESP_REMOVE, ID_RESP_SAVE, right);
    m_resp_name = new wxTextCtrl(page, ID_RESP_NAME);
    AddLabelled(grid, _("Name"), m_resp_name);
    // The order of these entries is part of the data: LoadResponse uses the measurement number as
    // the entry's position, and SaveResponse stores the position as the number. "Mean" is 0 and
    // "Correct Response" is 6, so a new entry in the middle would change the meaning of stored
    // settings.
    m_resp_measurement = CFixedChoice::Make(page, ID_RESP_MEASUREMENT,
                                            {_("Mean"), _("Maximum"), _("Minimum"), _("Time to Max"), _("Time to Min"),
                                             _("Response Time"), _("Correct Response")});
    AddLabelled(grid, _("Measurement"), m_resp_measurement);
    m_resp_channel = new wxChoice(page, ID_RESP_CHANNEL);
    AddLabelled(grid, _("Channel"), m_resp_channel);
    // The threshold matters for two of the measurements only; ShowMeasurementFields hides it, with
    // its label, for the others.
    m_resp_threshold = WholeSpin(page, ID_RESP_THRESHOLD, 0, THRESHOLD_MAX);
    AddLabelled(grid, _("Threshold"), m_resp_threshold, &m_resp_threshold_label, ID_RESP_THRESHOLD_LABEL);
    m_resp_from = WholeSpin(page, ID_RESP_FROM, -WINDOW_LIMIT, WINDOW_LIMIT);
    AddLabelled(grid, _("From (s)"), m_resp_from);
    m_resp_to = WholeSpin(page, ID_RESP_TO, -WINDOW_LIMIT, WINDOW_LIMIT);
    AddLabelled(grid, _("To (s)"), m_resp_to);
    right->Add(
        new wxStaticText(page, wxID_STATIC, _("Measurement period is wrt to the stimulus\nReported Times are in msec")),
        0, wxALL, 5);
    return page;
}

// ---- With the caller.

void CStimulusResponseDialog::SendDataToDialog(const std::map<int, wxString>& titles,
                                               const CStimRespMeasurementSettings& settings)
{
    // The titles are keyed by channel index and must be in place before the refresh, which builds
    // the channel lists from them. The controls must exist by now.
    m_titles = titles;
    m_copy.Reset(settings);
    UpdateDialogwithData();
}

CStimRespMeasurementSettings CStimulusResponseDialog::GetDataFromDialog()
{
    // Only the marker fields are collected here. Edits to a stimulus or response reach the copy
    // through Save, Add or the choice of another list entry.
    SaveOtherParameters();
    return m_copy.Settings();
}

// ---- The controls and the working copy.

void CStimulusResponseDialog::UpdateDialogwithData()
{
    // The order matters. The loads ask the copy which entry to show, look up channels among the
    // entries made by FillChannels, and highlight rows made by RefillLists.
    m_copy.Rewind();
    FillChannels();
    RefillLists();
    SetWhole(m_max_offset, m_copy.Settings().m_max_offset);
    SetWhole(m_marker_threshold, m_copy.Settings().m_marker_threshold);
    LoadStimulus();
    LoadResponse();
}

void CStimulusResponseDialog::FillChannels()
{
    // All entries in one append per control: one by one, 256 titles cost a GTK model
    // update each.
    wxArrayString names;
    // The values run parallel to the names, entry for entry, and carry the channel index as client
    // data. Anything added to one must be added to the other.
    std::vector<void*> values;
    names.Add(_("None"));
    values.push_back(StimChoiceData(Copy::NONE_ENTRY));
    // Entry 0 is "None", so a marker channel that is not among the titles shows as none.
    int marker_entry = 0;
    for (const auto& [index, title] : m_titles) {
        // The size before the title is added is the position the title will get. With titles for
        // channels 2 and 5 and marker channel 5, the names then hold "None" and one title, so the
        // entry is 2.
        if (index == m_copy.Settings().m_marker_channel)
            marker_entry = static_cast<int>(names.size());
        names.Add(title);
        values.push_back(StimChoiceData(index));
    }
    m_stim_channel->Clear();
    m_resp_channel->Clear();
    m_marker_channel->Clear();
    m_marker_channel->Append(names, values.data());
    m_stim_channel->Append(names, values.data());
    m_marker_channel->SetSelection(marker_entry);
    // A response has no "None" choice, so the first name is dropped and the values start one
    // further on, which keeps both in step. Without titles nothing would be left to append, and
    // the control stays empty.
    if (!m_titles.empty()) {
        names.RemoveAt(0);
        m_resp_channel->Append(names, values.data() + 1);
    }
}

void CStimulusResponseDialog::RefillLists()
{
    wxArrayString stimuli;
    for (const CStimParameters& stimulus : m_copy.Settings().m_stimuli)
        stimuli.Add(stimulus.m_name);
    // Set replaces all entries and drops the highlight; LoadStimulus and LoadResponse select the
    // current entry again in their own lists.
    m_stim_list->Set(stimuli);
    wxArrayString responses;
    for (const CStimRespMeasurement& response : m_copy.Settings().m_responses)
        responses.Add(response.m_name);
    m_resp_list->Set(responses);
}

void CStimulusResponseDialog::LoadStimulus()
{
    // A negative index means there is no stimulus to show. The fields then keep their contents.
    const int index = m_copy.StimulusToLoad();
    if (index < 0)
        return;
    const CStimParameters& stimulus = m_copy.Settings().m_stimuli[size_t(index)];
    // Setting the selection from code sends no event, so this does not run the list handler again.
    // ChangeValue is used below for the same reason.
    m_stim_list->SetSelection(index);
    m_stim_name->ChangeValue(stimulus.m_name);
    m_stim_mask->ChangeValue(stimulus.m_mark_mask);
    const int entry = EntryOf(m_stim_channel, stimulus.m_correct_response_channel);
    // A channel without an entry falls back to "None", and the next SaveStimulus passes that on in
    // place of the old channel. LoadResponse treats a missing channel differently.
    m_stim_channel->SetSelection(entry == wxNOT_FOUND ? 0 : entry);
}

void CStimulusResponseDialog::SaveStimulus()
{
    // When the copy does not take the values, the list and the marker settings are left untouched
    // as well.
    if (!m_copy.StoreStimulus(m_stim_name->GetValue(), m_stim_mask->GetValue(),
                              SelectedValue(m_stim_channel, m_stim_channel->GetSelection())))
        return;
    const int index = m_copy.CurrentStimulus();
    // The name is read back from the copy and not from the text field, so the list shows what was
    // really stored.
    m_stim_list->SetString(static_cast<unsigned>(index), m_copy.Settings().m_stimuli[size_t(index)].m_name);
    // The marker fields sit on the same page, so saving a stimulus collects them too.
    SaveOtherParameters();
}

void CStimulusResponseDialog::AddNewStimulus()
{
    // The entry on show is stored first; otherwise loading the new stimulus would overwrite edits
    // not yet saved.
    SaveStimulus();
    const int index = m_copy.AddStimulus();
    // Only the new name is appended, which keeps the list aligned with the vector without
    // rebuilding it.
    m_stim_list->Append(m_copy.Settings().m_stimuli[size_t(index)].m_name);
    LoadStimulus();
}

void CStimulusResponseDialog::LoadResponse()
{
    // As with stimuli, a negative index leaves the fields as they are.
    const int index = m_copy.ResponseToLoad();
    if (index < 0)
        return;
    const CStimRespMeasurement& response = m_copy.Settings().m_responses[size_t(index)];
    m_resp_list->SetSelection(index);
    m_resp_name->ChangeValue(response.m_name);
    // A channel not among the titles shows no entry, and the response keeps it until the
    // user picks one; so does a measurement number of no entry.
    m_resp_channel->SetSelection(EntryOf(m_resp_channel, response.m_channel));
    // The number is tested before it is used as a position, because a template may contain one
    // that the list lacks.
    const bool known = response.m_measurement >= 0 && response.m_measurement < Copy::NUM_MEASUREMENTS;
    m_resp_measurement->SetSelection(known ? response.m_measurement : wxNOT_FOUND);
    SetWhole(m_resp_threshold, response.m_threshold);
    SetWhole(m_resp_from, response.m_start_time);
    SetWhole(m_resp_to, response.m_stop_time);
}

void CStimulusResponseDialog::SaveResponse()
{
    // The measurement and the channel are both passed as -1 when nothing is selected, so
    // StoreResponse can tell "none chosen" from a real number.
    if (!m_copy.StoreResponse(m_resp_name->GetValue(), m_resp_measurement->GetSelection(),
                              SelectedValue(m_resp_channel, m_resp_channel->GetSelection()),
                              WholeValue(m_resp_threshold), WholeValue(m_resp_from), WholeValue(m_resp_to)))
        return;
    const int index = m_copy.CurrentResponse();
    m_resp_list->SetString(static_cast<unsigned>(index), m_copy.Settings().m_responses[size_t(index)].m_name);
}

void CStimulusResponseDialog::AddNewResponse()
{
    // Edits to the response on show are stored before the fields are taken over by the new one.
    SaveResponse();
    const int index = m_copy.AddResponse();
    m_resp_list->Append(m_copy.Settings().m_responses[size_t(index)].m_name);
    LoadResponse();
}

void CStimulusResponseDialog::SaveOtherParameters()
{
    // Text typed into the marker box that names no entry selects none: no marker channel.
    const int selection = m_marker_channel->GetSelection();
    // The box can still report its last chosen entry after the text was edited, so the two are
    // compared. If "A1" was chosen and "A12" typed over it, the texts differ and -1 is stored.
    const bool typed_other =
        selection != wxNOT_FOUND && m_marker_channel->GetValue() != m_marker_channel->GetString(selection);
    // With no selection at all SelectedValue gives -1 too, so both cases end the same way.
    m_copy.StoreMarkers(typed_other ? -1 : SelectedValue(m_marker_channel, selection), WholeValue(m_marker_threshold),
                        WholeValue(m_max_offset));
}

void CStimulusResponseDialog::ShowMeasurementFields(int measurement)
{
    // The channel is shown again first, because an earlier choice of "Correct Response" may have
    // hidden it.
    m_resp_channel->Show();
    // With no measurement selected, -1 matches neither constant, so the threshold is hidden.
    const bool threshold = measurement == Copy::RESPONSE_TIME || measurement == Copy::CORRECT_RESPONSE;
    m_resp_threshold_label->Show(threshold);
    m_resp_threshold->Show(threshold);
    if (measurement == Copy::CORRECT_RESPONSE)
        m_resp_channel->Hide();
    // Hiding a control does not move its neighbours, so the layout has to be run again.
    Layout();
}

// ---- Handlers.

void CStimulusResponseDialog::OnStimListboxSelected(wxCommandEvent&)
{
    // The list already highlights the new entry when this runs, but the copy still has the old one
    // as current. Saving must therefore come before SelectStimulus, or the old fields would be
    // written into the newly chosen stimulus.
    SaveStimulus();
    m_copy.SelectStimulus(m_stim_list->GetSelection());
    LoadStimulus();
}

void CStimulusResponseDialog::OnAddStimButtonClick(wxCommandEvent&)
{
    AddNewStimulus();
}

void CStimulusResponseDialog::OnStimDeleteButtonClick(wxCommandEvent&)
{
    const int index = m_stim_list->GetSelection();
    const auto& stimuli = m_copy.Settings().m_stimuli;
    // Nothing is selected in an empty list, and the index is then negative.
    if (index < 0 || index >= static_cast<int>(stimuli.size()))
        return;
    // The highlighted entry becomes current before the question is asked, and stays current when
    // the user answers no.
    m_copy.SelectStimulus(index);
    if (!AskYesNo(_("Delete Stimulus"), _("Are you sure you want to delete ") + stimuli[size_t(index)].m_name + _("?")))
        return;
    m_copy.RemoveStimulus(index);
    // Removal shifts later entries down by one, so with three stimuli the removal of entry 1 makes
    // entry 2 the new 1. The lists are rebuilt to match before the next stimulus is loaded.
    RefillLists();
    LoadStimulus();
}

void CStimulusResponseDialog::OnSaveStimButtonClick(wxCommandEvent&)
{
    SaveStimulus();
}

void CStimulusResponseDialog::OnResponseListboxSelected(wxCommandEvent&)
{
    // Save, select, load, in the same order and for the same reason as in the stimulus list.
    SaveResponse();
    m_copy.SelectResponse(m_resp_list->GetSelection());
    LoadResponse();
}

void CStimulusResponseDialog::OnAddRespButtonClick(wxCommandEvent&)
{
    AddNewResponse();
}

void CStimulusResponseDialog::OnDeleteRespButtonClick(wxCommandEvent&)
{
    const int index = m_resp_list->GetSelection();
    // This refers to the copy's own vector, so the name for the question must be read before
    // RemoveResponse changes it.
    const auto& responses = m_copy.Settings().m_responses;
    if (index < 0 || index >= static_cast<int>(responses.size()))
        return;
    m_copy.SelectResponse(index);
    if (!AskYesNo(_("Delete Response"),
                  _("Are you sure you want to delete ") + responses[size_t(index)].m_name + _("?")))
        return;
    m_copy.RemoveResponse(index);
    // Both lists are rebuilt from the copy, after which the response now current is shown.
    RefillLists();
    LoadResponse();
}

void CStimulusResponseDialog::OnSaveRespButtonClick(wxCommandEvent&)
{
    SaveResponse();
}

void CStimulusResponseDialog::OnRespParamChoiceSelected(wxCommandEvent&)
{
    ShowMeasurementFields(m_resp_measurement->GetSelection());
}

void CStimulusResponseDialog::OnLoadTemplateButtonClick(wxCommandEvent&)
{
    const wxString path =
        CFileChooser::ChoosePath(this, CFileChooser::FileRequest(_("Choose a file"), wxString(), TemplateWildcard(),
                                                                 wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    // An empty path means that the user cancelled, so nothing changes.
    if (path.empty())
        return;
    // The reader runs only on a file that opened, into a copy kept only when it read.
    CStimRespMeasurementSettings read = m_copy.Settings();
    wxFFileInputStream stream(path, wxT("rb"));
    // LoadFile returns 0 on success. After a failure the half-read settings are simply dropped,
    // and both the working copy and the controls stay as they were.
    if (!stream.IsOk() || read.LoadFile(stream) != 0) {
        wxMessageBox(wxString::Format(_("The stimulus-response template could not be read from %s."), path),
                     _("Load Template"), wxOK | wxICON_ERROR, this);
        return;
    }
    // The template replaces all settings, including edits still in the fields, which are not
    // stored first. The channel titles stay, so the template's channels are looked up among the
    // present ones.
    m_copy.Reset(read);
    UpdateDialogwithData();
}

void CStimulusResponseDialog::OnSaveTemplateButtonClick(wxCommandEvent&)
{
    // The marker fields are collected before the file is chosen, so they are in the copy even if
    // the user then cancels.
    SaveOtherParameters();
    const wxString path =
        CFileChooser::ChoosePath(this, CFileChooser::FileRequest(_("Choose a file"), wxString(), TemplateWildcard(),
                                                                 wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    if (path.empty())
        return;
    bool written = false;
    {
        // The inner block ends the stream's life before any message appears, so the file is not
        // held open while the user reads it.
        wxFFileOutputStream stream(path, wxT("wb"));
        // Each step runs only if the one before succeeded. Close is part of the test because
        // buffered data may fail to reach the disk only then, for instance when it is full.
        written = stream.IsOk() && m_copy.Settings().WriteFile(stream) == 0 && stream.Close();
    }
    if (!written)
        wxMessageBox(wxString::Format(_("The stimulus-response template could not be written to %s."), path),
                     _("Save Template"), wxOK | wxICON_ERROR, this);
}
