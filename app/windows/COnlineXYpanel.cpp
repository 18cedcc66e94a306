/*
 * Shows one channel plotted against another and keeps the chosen pair in the document's current
 * view. ChangeView carries the pair from the view to the combos, looks up the two display channels
 * and hands them to the chart. A choice in a combo goes the other way: it is written into the view
 * first, then ChangeView reads it back. RedrawWindow refills the combos before it calls
 * ChangeView, and updates axes and chart data last, once the channels are bound.
 */
#include "COnlineXYpanel.h"

#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplayScaling.h"
#include "CDisplaySettings.h"
#include "CListEntryNumber.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CzvoOnlineXYChart.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <map>

wxIMPLEMENT_CLASS(COnlineXYpanel, wxPanel);

namespace {

constexpr int XY_X_AXIS_HEIGHT = 35;

wxString XYAxisTitle(const CDisplayChannel& channel)
{
    return wxString::Format(wxT("%s (%s)"), channel.GetTitle(), channel.m_units);
}

// Takes the count from the settings of the channel's window, or 2 when that window has no display
// settings.
int XYMinorDivisions(const CDisplayChannel& channel)
{
    const CDisplaySettings* settings = channel.Window().p_display_settings;
    return settings ? settings->m_num_minor_divisions : 2;
}

} // namespace

COnlineXYpanel::COnlineXYpanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_document(document)
{
    if (m_document)
        m_view = &m_document->GetCurrentView();
    CreateControls();
    // Fit and SetSizeHints measure the sizer that CreateControls installs, so they have to follow
    // it.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

void COnlineXYpanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_plot_panel =
        new wxPanel(this, ID_PLOT_PANEL, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    top->Add(m_plot_panel, 1, wxEXPAND, 0);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    m_plot_panel->SetSizer(rows);

    auto* plot_row = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(plot_row, 1, wxEXPAND, 0);
    m_y_axis =
        new CAxisPanel(m_plot_panel, ID_Y_AXIS, wxDefaultPosition, wxSize(CDisplayScaling::Scaled(this, 70), -1));
    plot_row->Add(m_y_axis, 0, wxEXPAND, 0);
    m_xy_chart = new CzvoOnlineXYChart(m_plot_panel, ID_XY_CHART, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Hidden until ChangeView runs with a document; a panel created without one keeps the chart
    // hidden.
    m_xy_chart->Hide();
    plot_row->Add(m_xy_chart, 1, wxEXPAND, 0);

    auto* axis_row = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(axis_row, 0, wxEXPAND, 0);
    // An empty corner piece as wide as the Y axis, so that the X axis beside it starts below the
    // chart's left edge. Its width and the Y axis width have to change together.
    axis_row->Add(new wxStaticText(m_plot_panel, wxID_STATIC, wxEmptyString, wxDefaultPosition,
                                   wxSize(CDisplayScaling::Scaled(this, 70), XY_X_AXIS_HEIGHT)),
                  0, wxALIGN_CENTER_VERTICAL, 0);
    m_x_axis = new CAxisPanel(m_plot_panel, ID_X_AXIS, wxDefaultPosition, wxSize(-1, XY_X_AXIS_HEIGHT));
    axis_row->Add(m_x_axis, 1, 0, 0);

    auto* choice_row = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(choice_row, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    m_graph_of_text = new wxStaticText(m_plot_panel, wxID_STATIC, _("Graph of "));
    choice_row->Add(m_graph_of_text, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_y_combo = new wxComboBox(m_plot_panel, ID_Y_CHOICE, _("YCh"), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
    choice_row->Add(m_y_combo, 0, wxALIGN_CENTER_VERTICAL, 0);
    choice_row->Add(new wxStaticText(m_plot_panel, wxID_STATIC, _(" Vs. ")), 0, wxALIGN_CENTER_VERTICAL, 0);
    m_x_combo = new wxComboBox(m_plot_panel, ID_X_CHOICE, _("XCh"), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxCB_READONLY);
    choice_row->Add(m_x_combo, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_show_vector_check = new wxCheckBox(m_plot_panel, ID_SHOW_VECTOR, _("Show Vector"));
    choice_row->Add(m_show_vector_check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_xy_chart->m_x_axis_panel = m_x_axis;
    m_xy_chart->m_y_axis_panel = m_y_axis;
    m_x_combo->Bind(wxEVT_COMBOBOX, &COnlineXYpanel::OnXChChanged, this);
    m_y_combo->Bind(wxEVT_COMBOBOX, &COnlineXYpanel::OnYChChanged, this);
    m_show_vector_check->Bind(wxEVT_CHECKBOX, &COnlineXYpanel::OnShowVectorCheckBoxClick, this);
    // Comes last because ChangeView uses the combos and the chart made above. The combos are still
    // empty here, so the channels are bound but no entry is selected until RedrawWindow fills the
    // lists.
    ChangeView();
}

// The range check also catches the -1 that GetSelection returns when nothing is selected, so the
// entry lookup runs for existing items alone.
int COnlineXYpanel::ItemIndex(const wxComboBox* choice, int item)
{
    if (item < 0 || item >= int(choice->GetCount()))
        return -1;
    return CListEntryNumber::At(choice, item);
}

// An index that no entry carries leaves the selection as it was.
void COnlineXYpanel::SelectIndex(wxComboBox* choice, int mapped_index)
{
    const int entry = CListEntryNumber::EntryOf(choice, mapped_index);
    if (entry != wxNOT_FOUND)
        choice->SetSelection(entry);
}

void COnlineXYpanel::ChangeView()
{
    if (!m_document)
        return;
    m_view = &m_document->GetCurrentView();
    m_plot_panel->Show();
    m_xy_chart->Show();
    // The view's pair overwrites the panel's copies, so a new choice has to be in the view before
    // this runs or it is lost.
    m_x_ch_index = m_view->m_xy_channel_x;
    m_y_ch_index = m_view->m_xy_channel_y;
    SelectIndex(m_x_combo, m_x_ch_index);
    SelectIndex(m_y_combo, m_y_ch_index);
    m_x_channel = m_document->FindDsplChannelByMappedIndex(m_x_ch_index);
    m_y_channel = m_document->FindDsplChannelByMappedIndex(m_y_ch_index);
    // The Y channel goes first, then X; either may be null when its index finds no channel.
    m_xy_chart->SetDsplChannel(m_y_channel, m_x_channel);
}

void COnlineXYpanel::RedrawWindow()
{
    if (!m_document)
        return;
    m_view = &m_document->GetCurrentView();
    m_y_combo->Clear();
    m_x_combo->Clear();
    // The map hands out the channels in ascending index order, the same for both combos. Each
    // entry carries its channel index because positions differ from it: channels 2 and 5 alone
    // become items 0 and 1.
    std::map<int, wxString> titles;
    m_document->GetChTitlesMap(titles);
    for (const auto& [index, title] : titles) {
        const int y_item = CListEntryNumber::Append(m_y_combo, title, index);
        if (index == m_y_ch_index)
            m_y_combo->SetSelection(y_item);
        const int x_item = CListEntryNumber::Append(m_x_combo, title, index);
        if (index == m_x_ch_index)
            m_x_combo->SetSelection(x_item);
    }
    // The loop above selected by the indices held from before; this call takes the current view's
    // pair, which may be another one, and binds the channels that UpdateDataDisplayed needs.
    ChangeView();
    Layout();
    Refresh();
    UpdateDataDisplayed();
}

void COnlineXYpanel::UpdateDataDisplayed()
{
    if (!m_view || !m_x_channel || !m_y_channel)
        return;
    UpdateAxisLabels();
    m_xy_chart->UpdateGraphData();
}

void COnlineXYpanel::UpdateAxisLabels()
{
    if (!m_x_channel || !m_y_channel)
        return;
    // The maximum is passed before the minimum, here and for the X axis below.
    m_y_axis->SetTitleAndScaling(XYAxisTitle(*m_y_channel), m_y_channel->GetYMax(), m_y_channel->GetYMin(),
                                 AXIS_VERTICAL, XYMinorDivisions(*m_y_channel), false, wxT("%g"), *wxBLACK);
    m_x_axis->SetTitleAndScaling(XYAxisTitle(*m_x_channel), m_x_channel->GetYMax(), m_x_channel->GetYMin(),
                                 AXIS_HORIZONTAL, XYMinorDivisions(*m_x_channel), false, wxT("%g"), *wxBLACK);
}

void COnlineXYpanel::SetNumCursors(int count, bool flag)
{
    m_xy_chart->SetNumCursors(count, flag, 1, false);
}

void COnlineXYpanel::OnXChChanged(wxCommandEvent&)
{
    TakeChosenChannel(m_x_combo, m_x_ch_index, &CMainWinChView::m_xy_channel_x);
}

void COnlineXYpanel::OnYChChanged(wxCommandEvent&)
{
    TakeChosenChannel(m_y_combo, m_y_ch_index, &CMainWinChView::m_xy_channel_y);
}

// Serves both axes: index is the panel's own field for the axis, and stored points to the matching
// member of the view. With nothing selected, -1 goes into both.
void COnlineXYpanel::TakeChosenChannel(const wxComboBox* choice, int& index, int CMainWinChView::*stored)
{
    index = ItemIndex(choice, choice->GetSelection());
    if (m_view)
        m_view->*stored = index;
    ChangeView();
    // ChangeView binds the channels but leaves the axes alone, so the new titles and ranges are
    // set here.
    UpdateAxisLabels();
}

void COnlineXYpanel::OnShowVectorCheckBoxClick(wxCommandEvent&)
{
    m_xy_chart->m_show_vector = m_show_vector_check->IsChecked();
}
