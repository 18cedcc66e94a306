/*
 * Edits a list of chart and meter views through one set of controls that shows a single view at a
 * time. SetSettings takes the views and channel titles, fills the channel lists and shows the
 * current view; GetSettings hands the edited views back. SetCurView loads a view into the controls
 * and SaveView writes the controls back into it, so the button handlers work on list rows and the
 * view changes only at the next save. Whatever replaces the shown view while keeping it must
 * therefore save first. View 0 is the default view, and its chart and meter lists are locked.
 */
#include "CViewEditPanel.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CDisplayScaling.h"
#include "CListEntryNumber.h"
#include "CPlurimondConstants.h"
#include "CTraceLog.h"
#include "ChannelTitles.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <cmath>

namespace {

// Zero and below are not durations. These two negative values are markers stored in the same field
// as a time in seconds, so a positive number is the only thing read as seconds.
constexpr double KEEP_DISPLAY_TIME = -1.0;
constexpr double WHOLE_FILE_DISPLAY_TIME = -3.0;
enum
{
    // These are positions in the display time box, so they have to follow the order of the texts
    // in the times array in CreateControls. Inserting a text there without renumbering would make
    // SaveView store the wrong kind of time.
    DSPL_KEEP = 0,
    DSPL_WHOLE_FILE = 1,
    DSPL_SECONDS = 2,
};

void TraceViewEdit(const wxString& text)
{
    // Callers have already built the text by the time this test runs, so it saves the append but
    // not the formatting.
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(text);
}

} // namespace

// The macro needs a default constructor: wxWidgets can then make the object by class name first
// and have Create called on it afterwards.
wxIMPLEMENT_DYNAMIC_CLASS(CViewEditPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CViewEditPanel, wxPanel)
    EVT_COMBOBOX(ID_VIEW_CURVIEW_COMBOBOX, CViewEditPanel::OnViewCurviewComboboxSelected)
    EVT_COMBOBOX(ID_DSPL_COMBO, CViewEditPanel::OnDsplComboSelected)
    EVT_BUTTON(ID_VIEW_RENAME_BUTTON, CViewEditPanel::OnViewRenameButtonClick)
    EVT_BUTTON(ID_VIEW_NEW_BUTTON, CViewEditPanel::OnViewNewButtonClick)
    EVT_BUTTON(ID_VIEW_DUPLICATE_BUTTON, CViewEditPanel::OnViewDuplicateButtonClick)
    EVT_BUTTON(ID_VIEW_DELETE_BUTTON, CViewEditPanel::OnViewDeleteButtonClick)
    EVT_BUTTON(ID_GRAPHLIST_ADD, CViewEditPanel::OnGraphlistAddButtonClick)
    EVT_BUTTON(ID_GRAPHLIST_2ND, CViewEditPanel::OnGraphlistAdd2ndChannelButtonClick)
    EVT_BUTTON(ID_GRAPHLIST_REMOVE, CViewEditPanel::OnGraphlistRemoveButtonClick)
    EVT_BUTTON(ID_GRAPHLIST_UP, CViewEditPanel::OnGraphlistUpButtonClick)
    EVT_BUTTON(ID_GRAPHLIST_DOWN, CViewEditPanel::OnGraphlistDownButtonClick)
    EVT_BUTTON(ID_VOLTLIST_ADD, CViewEditPanel::OnVoltlistAddButtonClick)
    EVT_BUTTON(ID_VOLTLIST_REMOVE, CViewEditPanel::OnVoltlistRemoveButtonClick)
    EVT_BUTTON(ID_VOLTLIST_UP, CViewEditPanel::OnVoltlistUpButtonClick)
    EVT_BUTTON(ID_VOLTLIST_DOWN, CViewEditPanel::OnVoltlistDownButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CViewEditPanel::CViewEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CViewEditPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

// ---- Controls.

wxButton* CViewEditPanel::ListButton(wxWindow* parent, int id, const wxString& label, const wxString& art)
{
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxSize(CDisplayScaling::Scaled(this, 60), -1));
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(32, 32)), wxTOP);
    return button;
}

// Builds the controls with empty channel and view lists; SetSettings fills them. The windows are
// children of the panel, which destroys them, so the member pointers do not own anything.
void CViewEditPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* views = new wxBoxSizer(wxHORIZONTAL);
    column->Add(views, 0, wxEXPAND);
    // An item's position in this box is the index of its view in m_views. The box is unsorted and
    // read-only to keep it that way, and every handler that adds or removes a view changes both.
    m_view_combo = new wxComboBox(this, ID_VIEW_CURVIEW_COMBOBOX, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_READONLY);
    views->Add(m_view_combo, 0, centred, 5);
    views->Add(new wxButton(this, ID_VIEW_RENAME_BUTTON, _("Rename")), 0, centred, 5);
    views->Add(new wxButton(this, ID_VIEW_NEW_BUTTON, _("New View...")), 0, centred, 5);
    views->Add(new wxButton(this, ID_VIEW_DUPLICATE_BUTTON, _("Duplicate")), 0, centred, 5);
    views->Add(new wxButton(this, ID_VIEW_DELETE_BUTTON, _("Delete")), 0, centred, 5);

    auto* time = new wxBoxSizer(wxHORIZONTAL);
    column->Add(time, 0, wxEXPAND);
    const wxString times[] = {_("Don't Modify Display Time"), _("Show All Data In File"),
                              _("Set Display Time in sec to:")};
    m_dspl_combo =
        new wxComboBox(this, ID_DSPL_COMBO, times[0], wxDefaultPosition, wxDefaultSize, 3, times, wxCB_READONLY);
    m_dspl_combo->SetSelection(DSPL_KEEP);
    time->Add(m_dspl_combo, 0, centred, 5);
    m_dspl_time_spin =
        new wxSpinCtrlDouble(this, ID_DSPL_TIME_SPIN, wxT("-1"), wxDefaultPosition,
                             wxSize(CDisplayScaling::Scaled(this, 75), -1), wxSP_ARROW_KEYS, -1, 1000000, 0, 1);
    m_dspl_time_spin->SetDigits(0);
    time->Add(m_dspl_time_spin, 0, centred, 5);
    // Hidden to match the initial selection, which is not the one for seconds. From here on
    // ShowDisplayTime and OnDsplComboSelected keep the two in step.
    m_dspl_time_spin->Hide();

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    column->Add(lists, 1, wxEXPAND);
    auto* available = new wxStaticBoxSizer(wxVERTICAL, this, _("Available Channels"));
    lists->Add(available, 1, wxEXPAND | wxALL, 5);
    // Several rows can be selected here, so handlers must use GetSelections; GetSelection is meant
    // for single-selection lists such as the chart and meter lists.
    m_available_list =
        new wxListBox(this, ID_AVAILABLE_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    available->Add(m_available_list, 1, wxEXPAND | wxALL, 2);

    auto* chart = new wxStaticBoxSizer(wxVERTICAL, this, _("Channels in Chart Panel"));
    lists->Add(chart, 1, wxEXPAND | wxALL, 5);
    auto* chart_buttons = new wxBoxSizer(wxHORIZONTAL);
    chart->Add(chart_buttons, 0, wxALL, 2);
    chart_buttons->Add(ListButton(this, ID_GRAPHLIST_ADD, _("Add"), wxART_PLUS), 0, wxALL, 2);
    chart_buttons->Add(ListButton(this, ID_GRAPHLIST_REMOVE, _("Remove"), wxART_MINUS), 0, wxALL, 2);
    chart_buttons->Add(ListButton(this, ID_GRAPHLIST_UP, _("Up"), wxART_GO_UP), 0, wxALL, 2);
    chart_buttons->Add(ListButton(this, ID_GRAPHLIST_DOWN, _("Down"), wxART_GO_DOWN), 0, wxALL, 2);
    chart_buttons->Add(ListButton(this, ID_GRAPHLIST_2ND, _("2nd Ch"), wxART_PLUS), 0, wxALL, 2);
    // Left unsorted because row order is data: ListEntries saves the entries from top to bottom,
    // and Up and Down change nothing else.
    m_chart_list = new wxListBox(this, ID_GRAPH_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    chart->Add(m_chart_list, 1, wxEXPAND | wxALL, 2);

    auto* right = new wxBoxSizer(wxVERTICAL);
    lists->Add(right, 1, wxEXPAND);
    auto* meter = new wxStaticBoxSizer(wxVERTICAL, this, _("Channels in Meter Panel"));
    right->Add(meter, 1, wxEXPAND | wxALL, 5);
    m_show_meter_check = new wxCheckBox(this, ID_SHOW_METER_CHECK, _("Show Meter"));
    meter->Add(m_show_meter_check, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* meter_buttons = new wxBoxSizer(wxHORIZONTAL);
    meter->Add(meter_buttons, 0, wxALL, 2);
    meter_buttons->Add(ListButton(this, ID_VOLTLIST_ADD, _("Add"), wxART_PLUS), 0, wxALL, 2);
    meter_buttons->Add(ListButton(this, ID_VOLTLIST_REMOVE, _("Remove"), wxART_MINUS), 0, wxALL, 2);
    meter_buttons->Add(ListButton(this, ID_VOLTLIST_UP, _("Up"), wxART_GO_UP), 0, wxALL, 2);
    meter_buttons->Add(ListButton(this, ID_VOLTLIST_DOWN, _("Down"), wxART_GO_DOWN), 0, wxALL, 2);
    m_meter_list = new wxListBox(this, ID_VOLT_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    meter->Add(m_meter_list, 1, wxEXPAND | wxALL, 2);

    auto* xy = new wxStaticBoxSizer(wxVERTICAL, this, _("Online XY"));
    right->Add(xy, 0, wxEXPAND | wxALL, 5);
    m_show_xy_check = new wxCheckBox(this, ID_SHOW_XY_CHECK, _("Show online XY graph"), wxDefaultPosition,
                                     wxSize(CDisplayScaling::Scaled(this, 100), -1));
    xy->Add(m_show_xy_check, 0, wxALL, 5);
    auto* axes = new wxFlexGridSizer(2, 0, 0);
    xy->Add(axes, 0, wxALL, 2);
    axes->Add(new wxStaticText(this, wxID_STATIC, _("X-axis")), 0, wxALIGN_CENTER | wxALL, 5);
    // Without the read-only style the user can type into the axis boxes, so they may hold text
    // while no item is selected. ReadAxis deals with that state.
    m_x_combo = new wxComboBox(this, ID_X_AXIS_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_DROPDOWN);
    axes->Add(m_x_combo, 0, wxALIGN_CENTER | wxALL, 5);
    axes->Add(new wxStaticText(this, wxID_STATIC, _("Y-axis")), 0, wxALIGN_CENTER | wxALL, 5);
    m_y_combo = new wxComboBox(this, ID_Y_AXIS_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_DROPDOWN);
    axes->Add(m_y_combo, 0, wxALIGN_CENTER | wxALL, 5);
}

// ---- Filling and saving.

void CViewEditPanel::SetSettings(CAcquisitionSettings* settings, std::vector<CMainWinChView> views, int current)
{
    TraceViewEdit(wxT("CViewEditPanel::SetSettings entered\n"));
    // From here on the panel edits its own vector. The caller sees no change until it asks for the
    // views with GetSettings.
    m_views = std::move(views);
    m_current_view = current;
    m_titles = ChannelTitlesOf(settings);
    m_available_list->Clear();
    for (wxComboBox* axis : {m_x_combo, m_y_combo}) {
        axis->Clear();
        // None goes in before the channels so that it is item 0 of both boxes; ReadAxis relies on
        // this when it falls back to the first item.
        CListEntryNumber::Append(axis, _("None"), NONE_CHANNEL);
    }
    // The channel lists must be complete before SetCurView runs below, since it finds each row's
    // title in the available list and each axis channel in the axis boxes.
    for (const auto& [channel, title] : m_titles) {
        CListEntryNumber::Append(m_available_list, title, channel);
        CListEntryNumber::Append(m_x_combo, title, channel);
        CListEntryNumber::Append(m_y_combo, title, channel);
    }
    FillViewCombo();
    // A negative or too large index falls back to the default view: with 3 views, both -1 and 3
    // become 0.
    if (m_current_view < 0 || m_current_view >= static_cast<int>(m_views.size()))
        m_current_view = 0;
    if (!m_views.empty())
        m_view_combo->SetSelection(m_current_view);
    SetCurView(m_current_view);
    Layout();
    Refresh();
}

// Saves the shown view first, because its latest edits are still only in the controls. The result
// is a copy, so the panel can go on being edited and asked again. The settings argument is not
// used.
std::vector<CMainWinChView> CViewEditPanel::GetSettings(CAcquisitionSettings*)
{
    TraceViewEdit(wxT("CViewEditPanel::GetSettings: \t"));
    SaveView();
    TraceViewEdit(wxT(": Saved View\n"));
    return m_views;
}

bool CViewEditPanel::HasCurrentView() const
{
    return m_current_view >= 0 && m_current_view < static_cast<int>(m_views.size());
}

// Makes the view at index current and loads it into the controls, replacing what they held without
// saving it. An index outside m_views is still stored, which turns later calls of SaveView into
// no-ops.
void CViewEditPanel::SetCurView(int index)
{
    TraceViewEdit(wxString::Format(wxT("CViewEditPanel::SetCurView %d entered\n"), index));
    m_current_view = index;
    if (!HasCurrentView())
        return;
    const CMainWinChView& view = m_views[static_cast<size_t>(index)];
    m_chart_list->Clear();
    m_meter_list->Clear();
    // Each row gets its own copy of the entry as client object, which the list box owns and
    // deletes with the row. Edits to a row thus leave m_views alone until SaveView.
    for (const Dspl_Channel_info& entry : view.m_chart_channels) {
        const int item = FindAvailable(entry.m_ch_index);
        if (item >= 0)
            m_chart_list->Append(m_available_list->GetString(static_cast<unsigned>(item)),
                                 new Dspl_Channel_info(entry));
    }
    for (const Dspl_Channel_info& entry : view.m_voltmeter_channels) {
        const int item = FindAvailable(entry.m_ch_index);
        if (item >= 0)
            m_meter_list->Append(MeterLabel(m_available_list->GetString(static_cast<unsigned>(item)), entry),
                                 new Dspl_Channel_info(entry));
    }
    ShowDisplayTime(view.m_view_dspl_time);
    m_show_meter_check->SetValue((view.m_show_flags & METER_PANEL_FLAG) != 0);
    m_show_xy_check->SetValue((view.m_show_flags & XY_GRAPH_FLAG) != 0);
    // A true flag means that the view's channel is not in the box. ReadAxis needs it to tell an
    // untouched blank box from one that the user has cleared.
    m_x_kept = !SelectAxis(m_x_combo, view.m_xy_channel_x);
    m_y_kept = !SelectAxis(m_y_combo, view.m_xy_channel_y);
}

void CViewEditPanel::ShowDisplayTime(double display_time)
{
    if (display_time > 0) {
        m_dspl_time_spin->Show();
        m_dspl_combo->SetSelection(DSPL_SECONDS);
        // Whole seconds, as the box shows them.
        m_dspl_time_spin->SetValue(std::round(display_time));
    } else {
        m_dspl_time_spin->Hide();
        // Comparing doubles for equality works here: -1 and -3 are exactly representable, and
        // SaveView stores these same constants.
        if (display_time == KEEP_DISPLAY_TIME)
            m_dspl_combo->SetSelection(DSPL_KEEP);
        else if (display_time == WHOLE_FILE_DISPLAY_TIME)
            m_dspl_combo->SetSelection(DSPL_WHOLE_FILE);
    }
    Layout();
}

// Selects the item standing for the channel and returns true, or leaves the box blank and returns
// false.
bool CViewEditPanel::SelectAxis(wxComboBox* box, int channel)
{
    // A view may hold -1 for no channel, while the list item carries NONE_CHANNEL. Mapping one to
    // the other lets both forms show as None.
    const int wanted = channel == -1 ? NONE_CHANNEL : channel;
    for (unsigned item = 0; item < box->GetCount(); ++item) {
        if (CListEntryNumber::At(box, static_cast<int>(item)) == wanted) {
            box->SetSelection(static_cast<int>(item));
            return true;
        }
    }
    // The view's channel is not listed: the box shows nothing and the view keeps it.
    box->SetSelection(wxNOT_FOUND);
    // Clearing the selection need not clear the text of an editable box. ChangeValue does so
    // without sending a text event, which SetValue would send.
    box->ChangeValue(wxEmptyString);
    return false;
}

// Writes the controls into the view at m_current_view, not the one selected in the view box.
// During a switch these differ, and the controls still belong to the former.
void CViewEditPanel::SaveView()
{
    if (!HasCurrentView())
        return;
    CMainWinChView& view = m_views[static_cast<size_t>(m_current_view)];
    view.m_chart_channels = ListEntries(m_chart_list);
    view.m_voltmeter_channels = ListEntries(m_meter_list);
    // With no item selected the default branch applies and the view keeps the time it had.
    switch (m_dspl_combo->GetSelection()) {
    case DSPL_KEEP:
        view.m_view_dspl_time = KEEP_DISPLAY_TIME;
        break;
    case DSPL_WHOLE_FILE:
        view.m_view_dspl_time = WHOLE_FILE_DISPLAY_TIME;
        break;
    case DSPL_SECONDS:
        view.m_view_dspl_time = m_dspl_time_spin->GetValue();
        break;
    default:
        break;
    }
    // Only the one bit is set or cleared here and in the next statement, so other bits in
    // m_show_flags survive an edit.
    view.m_show_flags =
        m_show_meter_check->GetValue() ? view.m_show_flags | METER_PANEL_FLAG : view.m_show_flags & ~METER_PANEL_FLAG;
    view.m_show_flags =
        m_show_xy_check->GetValue() ? view.m_show_flags | XY_GRAPH_FLAG : view.m_show_flags & ~XY_GRAPH_FLAG;
    ReadAxis(m_x_combo, m_x_kept, view.m_xy_channel_x);
    ReadAxis(m_y_combo, m_y_kept, view.m_xy_channel_y);
}

// Three outcomes: a selected item gives its number; no selection with kept set leaves channel as
// it is; no selection otherwise means None, so the box is put back on item 0 and channel becomes
// -1.
void CViewEditPanel::ReadAxis(wxComboBox* box, bool kept, int& channel)
{
    const int selected = box->GetSelection();
    if (selected != wxNOT_FOUND) {
        channel = CListEntryNumber::At(box, selected);
        return;
    }
    if (kept)
        return;
    box->SetSelection(0);
    channel = -1;
}

// Copies the entries by value in row order, since the objects themselves stay with the list box. A
// row without a client object is skipped.
std::vector<Dspl_Channel_info> CViewEditPanel::ListEntries(const wxListBox* list)
{
    std::vector<Dspl_Channel_info> entries;
    for (unsigned item = 0; item < list->GetCount(); ++item)
        if (const auto* entry = static_cast<const Dspl_Channel_info*>(list->GetClientObject(item)))
            entries.push_back(*entry);
    return entries;
}

// Returns the row of the available list that carries this channel, or -1 if there is none.
// Negative channels are rejected before the search, so a "no channel" value never matches a row.
int CViewEditPanel::FindAvailable(int channel) const
{
    if (channel < 0)
        return -1;
    for (unsigned item = 0; item < m_available_list->GetCount(); ++item)
        if (AvailableChannel(item) == channel)
            return static_cast<int>(item);
    return -1;
}

int CViewEditPanel::AvailableChannel(unsigned item) const
{
    return CListEntryNumber::At(m_available_list, static_cast<int>(item));
}

wxString CViewEditPanel::Title(int channel) const
{
    const auto found = m_titles.find(channel);
    return found == m_titles.end() ? wxString() : found->second;
}

// Puts the function's name after the title and a colon. MAX_METER_FUNCTION itself is a valid
// index, hence the <=; a number outside the range leaves nothing after the colon instead of
// reading past the table.
wxString CViewEditPanel::MeterLabel(const wxString& title, const Dspl_Channel_info& entry)
{
    const int function = entry.m_meter_function;
    const bool listed = function >= 0 && function <= CMainWinChView::MAX_METER_FUNCTION;
    return title + wxT(":") + (listed ? CPlurimondConstants::MainWindow_CV_Strings[function] : wxString());
}

// ---- Views.

void CViewEditPanel::FillViewCombo()
{
    m_view_combo->Clear();
    for (const CMainWinChView& view : m_views)
        m_view_combo->Append(view.m_view_name);
}

bool CViewEditPanel::AskViewName(const wxString& proposed, wxString& name)
{
    wxTextEntryDialog prompt(this, _("Please enter the View Name"), _("Edit View Name Dialog"), proposed,
                             wxOK | wxCANCEL | wxCENTRE);
    if (prompt.ShowModal() != wxID_OK)
        return false;
    name = prompt.GetValue();
    return true;
}

// Adds the view at the end of both m_views and the box, then loads it. The controls are
// overwritten, so callers save the previous view beforehand.
void CViewEditPanel::AppendView(const CMainWinChView& view)
{
    m_views.push_back(view);
    m_view_combo->Append(view.m_view_name);
    const int index = static_cast<int>(m_views.size()) - 1;
    m_view_combo->SetSelection(index);
    SetCurView(index);
}

void CViewEditPanel::OnViewCurviewComboboxSelected(wxCommandEvent&)
{
    // The box already shows the new choice, but m_current_view still names the old view. Reversing
    // these two calls would load the new view and lose the edits to the old one.
    SaveView();
    SetCurView(m_view_combo->GetSelection());
}

void CViewEditPanel::OnDsplComboSelected(wxCommandEvent&)
{
    m_dspl_time_spin->Show(m_dspl_combo->GetSelection() == DSPL_SECONDS);
    Layout();
    Refresh();
}

void CViewEditPanel::OnViewNewButtonClick(wxCommandEvent&)
{
    SaveView();
    wxString name;
    // The number is only a proposal. With views 1 to 3, deleting the second leaves two, and the
    // next proposal is "View 3" again. Equal names do no harm here because views are told apart by
    // position.
    if (!AskViewName(wxString::Format(_("View %d"), static_cast<int>(m_views.size()) + 1), name))
        return;
    CMainWinChView view;
    view.m_view_name = name;
    AppendView(view);
}

void CViewEditPanel::OnViewDuplicateButtonClick(wxCommandEvent&)
{
    if (!HasCurrentView())
        return;
    // Saving before the copy below brings the edits still in the controls into the duplicate as
    // well as the original.
    SaveView();
    wxString name;
    if (!AskViewName(wxString::Format(_("View %d"), static_cast<int>(m_views.size()) + 1), name))
        return;
    CMainWinChView view = m_views[static_cast<size_t>(m_current_view)];
    view.m_view_name = name;
    AppendView(view);
}

void CViewEditPanel::OnViewRenameButtonClick(wxCommandEvent&)
{
    if (!HasCurrentView())
        return;
    CMainWinChView& view = m_views[static_cast<size_t>(m_current_view)];
    wxString name;
    if (!AskViewName(view.m_view_name, name))
        return;
    view.m_view_name = name;
    FillViewCombo();
    // Refilling the box dropped its selection. The current view has not changed, so the controls
    // need neither saving nor reloading.
    m_view_combo->SetSelection(m_current_view);
}

void CViewEditPanel::OnViewDeleteButtonClick(wxCommandEvent&)
{
    if (!HasCurrentView())
        return;
    // The default view stays: without it no view would be current while others remain.
    if (RefuseDefaultView())
        return;
    wxMessageDialog question(this, _("Are you sure you want to delete this View?"), _("Delete View"),
                             wxYES_NO | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    // SaveView must not run between this erase and SetCurView: the following view has moved into
    // this index and would be overwritten with the deleted view's controls. Deleting view 2 of 0
    // to 3 puts the old view 3 at index 2, and view 1 is shown next.
    m_views.erase(m_views.begin() + m_current_view);
    m_view_combo->Delete(static_cast<unsigned>(m_current_view));
    // Never negative, because RefuseDefaultView has let through only an index of 1 or more.
    const int previous = m_current_view - 1;
    m_view_combo->SetSelection(previous);
    SetCurView(previous);
}

// Returns true, after telling the user, when the current index is 0 or negative; callers then
// stop. Renaming, duplicating, the display time, the check boxes and the axes do not go through
// this test.
bool CViewEditPanel::RefuseDefaultView()
{
    if (m_current_view >= 1)
        return false;
    wxMessageDialog message(this, _("The Default View cannot be edited"), wxEmptyString, wxOK);
    message.ShowModal();
    return true;
}

// ---- Chart list.

void CViewEditPanel::OnGraphlistAddButtonClick(wxCommandEvent&)
{
    if (RefuseDefaultView())
        return;
    wxArrayInt selected;
    m_available_list->GetSelections(selected);
    for (const int item : selected) {
        const int channel = AvailableChannel(static_cast<unsigned>(item));
        // The None marker is tested as well as negative numbers, so that only rows standing for a
        // real channel reach the chart.
        if (channel < 0 || channel == NONE_CHANNEL)
            continue;
        auto* entry = new Dspl_Channel_info(channel);
        entry->m_height_weight = 1.0f;
        m_chart_list->Append(m_available_list->GetString(static_cast<unsigned>(item)), entry);
    }
}

void CViewEditPanel::OnGraphlistAdd2ndChannelButtonClick(wxCommandEvent&)
{
    if (RefuseDefaultView())
        return;
    wxArrayInt selected;
    m_available_list->GetSelections(selected);
    const int chart_item = m_chart_list->GetSelection();
    if (selected.empty() || chart_item == wxNOT_FOUND)
        return;
    // Only the first selected channel is used, as a chart entry has room for one second channel.
    int channel = AvailableChannel(static_cast<unsigned>(selected[0]));
    if (channel == NONE_CHANNEL)
        channel = -1;
    if (channel < 0)
        return;
    auto* entry = static_cast<Dspl_Channel_info*>(m_chart_list->GetClientObject(static_cast<unsigned>(chart_item)));
    entry->m_second_ch_index = channel;
    entry->m_p_second_dspl_channel = nullptr;
    // The label is rebuilt from the two channel numbers rather than added to the old text, so
    // choosing another second channel replaces the former title instead of appending a third.
    m_chart_list->SetString(static_cast<unsigned>(chart_item), Title(entry->m_ch_index) + wxT(" & ") + Title(channel));
}

void CViewEditPanel::OnGraphlistRemoveButtonClick(wxCommandEvent&)
{
    if (!RefuseDefaultView())
        RemoveSelected(m_chart_list);
}

void CViewEditPanel::OnGraphlistUpButtonClick(wxCommandEvent&)
{
    if (!RefuseDefaultView())
        MoveSelectedUp(m_chart_list);
}

void CViewEditPanel::OnGraphlistDownButtonClick(wxCommandEvent&)
{
    if (!RefuseDefaultView())
        MoveSelectedDown(m_chart_list);
}

void CViewEditPanel::RemoveSelected(wxListBox* list)
{
    const int item = list->GetSelection();
    if (item != wxNOT_FOUND)
        list->Delete(static_cast<unsigned>(item));
}

void CViewEditPanel::MoveSelectedUp(wxListBox* list)
{
    const int item = list->GetSelection();
    // One test covers two cases: the top row, 0, and no selection, which is -1.
    if (item > 0)
        MoveItem(list, item, item - 1);
}

void CViewEditPanel::MoveSelectedDown(wxListBox* list)
{
    const int item = list->GetSelection();
    // The test for no selection is needed here: -1 + 1 is 0, which would pass the second test in
    // any list that has rows.
    if (item != wxNOT_FOUND && item + 1 < static_cast<int>(list->GetCount()))
        MoveItem(list, item, item + 1);
}

void CViewEditPanel::MoveItem(wxListBox* list, int from, int to)
{
    const wxString label = list->GetString(static_cast<unsigned>(from));
    const auto* entry = static_cast<const Dspl_Channel_info*>(list->GetClientObject(static_cast<unsigned>(from)));
    // The copy has to be made before Delete, which destroys the row's client object and would
    // leave entry dangling.
    auto* copy = entry ? new Dspl_Channel_info(*entry) : nullptr;
    list->Delete(static_cast<unsigned>(from));
    // The target index holds in both directions although the list is one row shorter now. Moving B
    // down in A, B, C deletes row 1, leaving A, C, and inserts at 2, giving A, C, B.
    list->Insert(label, static_cast<unsigned>(to), copy);
    list->SetSelection(to);
}

// ---- Meter list.

void CViewEditPanel::OnVoltlistAddButtonClick(wxCommandEvent&)
{
    if (RefuseDefaultView())
        return;
    // No channel to measure: nothing to add.
    if (m_available_list->GetCount() == 0)
        return;
    wxArrayInt selected;
    m_available_list->GetSelections(selected);
    Dspl_Channel_info entry(0);
    wxString title = m_available_list->GetString(0);
    if (!selected.empty()) {
        entry.m_ch_index = AvailableChannel(static_cast<unsigned>(selected[0]));
        title = m_available_list->GetString(static_cast<unsigned>(selected[0]));
    }
    // The entry is still a local object at this point, so a false result leaves the meter list
    // untouched.
    if (!AppResources::GetVoltmeterSettings(m_document, this, entry, title))
        return;
    entry.m_p_dspl_channel = nullptr;
    if (title.empty())
        title = Title(entry.m_ch_index);
    // The row gets a heap copy that the list box then owns, as the local entry ends with this
    // handler.
    m_meter_list->Append(MeterLabel(title, entry), new Dspl_Channel_info(entry));
}

void CViewEditPanel::OnVoltlistRemoveButtonClick(wxCommandEvent&)
{
    if (!RefuseDefaultView())
        RemoveSelected(m_meter_list);
}

void CViewEditPanel::OnVoltlistUpButtonClick(wxCommandEvent&)
{
    if (!RefuseDefaultView())
        MoveSelectedUp(m_meter_list);
}

void CViewEditPanel::OnVoltlistDownButtonClick(wxCommandEvent&)
{
    if (!RefuseDefaultView())
        MoveSelectedDown(m_meter_list);
}
