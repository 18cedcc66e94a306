// CEEGDisplay: the controls, the montage round trips and the deferred drawing.
#include "CEEGDisplay.h"

#include "CDisplayChannel.h"
#include "CEEGHeadDisplayDialog.h"
#include "CEEGHeadValues.h"
#include "CEEGyAxisPanel.h"
#include "CFixedChoice.h"
#include "CMark.h"
#include "CMontageSetupDialog.h"
#include "CPlxDocument.h"
#include "CSheetGrid.h"
#include "CStepSpin.h"
#include "CZvoEEGChart.h"
#include "CZvoEEGHeadViewGC.h"
#include "EEGButtonPictures.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <cstdint>

// Gives run-time type information without creation by name, since an instance needs its parent,
// document and host.
wxIMPLEMENT_CLASS(CEEGDisplay, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CEEGDisplay, wxPanel)
    EVT_BUTTON(ID_HEAD_SETTINGS, CEEGDisplay::OnEegHeadSettingsButtonClick)
    EVT_MENU(ID_COPY_MONTAGE_GRAPH, CEEGDisplay::OnCopyMontageGraph)
    EVT_MENU(ID_EXPORT_MONTAGE, CEEGDisplay::OnExportMontageData)
    EVT_MENU(ID_COPY_HEAD_GRAPH, CEEGDisplay::OnCopyEEGViewGraph)
    EVT_MENU(ID_COPY_TABLE, CEEGDisplay::OnCopyTable)
    EVT_MENU(ID_EXPORT_TABLE, CEEGDisplay::OnExportTable)
    EVT_BUTTON(ID_ANALYSIS_OPTIONS, CEEGDisplay::OnEegAnalysisOptionsBitmapbuttonClick)
    EVT_BUTTON(ID_MONTAGE_OPTIONS, CEEGDisplay::OnEegOptionsBitmapbuttonClick)
    EVT_BUTTON(ID_ANALYSIS_UPDATE, CEEGDisplay::OnEegAnalysisUpdateButtonClick)
    EVT_IDLE(CEEGDisplay::OnIdle)
    EVT_CHOICE(ID_MONTAGE_CHOICE, CEEGDisplay::OnMontageChanged)
    EVT_CHOICE(ID_GRAPH_CHOICE, CEEGDisplay::OnGraphChoice)
    EVT_BUTTON(ID_REFRESH, CEEGDisplay::OnRefreshGraph)
    EVT_BUTTON(ID_MONTAGE_SETUP, CEEGDisplay::OnEEGMontageSetup)
    EVT_COMMAND_SCROLL(ID_SCROLLBAR, CEEGDisplay::OnScroll)
    EVT_MENU(ID_AUTOFIND, CEEGDisplay::OnAutoFind)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// Both dialogs share this id; they are modal and run one at a time.
constexpr int DIALOG_ID = 10000;

long DialogStyle()
{
    return wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
}

// The Y range and the power scale show 3 decimals and step by 0.1, so 0.5 stays 0.5.
wxSpinCtrlDouble* NumberBox(wxWindow* parent, int id, double value)
{
    auto* spin = new wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1), wxSP_ARROW_KEYS);
    // The range comes before the value: a spin control starts with a range of 0 to 100, which a
    // larger value would not fit.
    CStepSpin::SetRange(spin, 0, 10000, 0.1);
    spin->SetDigits(3);
    CStepSpin::SetValue(spin, value);
    CStepSpin::FitWidth(spin, 70);
    return spin;
}

} // namespace

CEEGDisplay::CEEGDisplay(wxWindow* parent, CPlxDocument* document, CEEGDisplayHost* host, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_document(document), m_host(host)
{
    // Only the controls exist after this. The montages arrive with UpdateEEGDialog or
    // UpdateEEGMontages, and the document may still be null.
    CreateControls();
}

// The wxPanel base destroys the child windows after this class's members are gone, so the chart
// outlives m_montages for a moment and its pointer has to be cleared here.
CEEGDisplay::~CEEGDisplay()
{
    // The chart must not draw a montage of the list that goes with this window.
    if (m_chart)
        m_chart->SetEEGMontage(nullptr, 0.0f);
}

void CEEGDisplay::CreateControls()
{
    auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    m_montage_panel = new wxPanel(splitter, wxID_ANY);
    m_analysis_panel = new wxPanel(splitter, wxID_ANY);
    CreateMontagePane(m_montage_panel);
    CreateAnalysisPane(m_analysis_panel);
    // The montage traces take the first 400 pixels and every pixel the window grows by.
    splitter->SplitVertically(m_montage_panel, m_analysis_panel, 400);
    splitter->SetSashGravity(1.0);
    // A minimum above zero also keeps the user from closing a pane by dragging or double-clicking
    // the sash.
    splitter->SetMinimumPaneSize(50);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND, 0);
    SetSizer(sizer);
    // Bound handlers run before the axis panel's own event table, and this one does not call Skip,
    // so a left press on the axis goes no further.
    m_yaxis_panel->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
    // The chart's cursor moves travel on to the frame, which calls OnCursorsChange.
    Bind(wxEVT_ZVO_CHART_CURSORS_MOVE, [](wxCommandEvent& event) { event.Skip(); }, ID_CHART);
}

void CEEGDisplay::CreateMontagePane(wxWindow* pane)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    column->Add(top, 0, wxEXPAND, 0);
    const int centre = wxALIGN_CENTER_VERTICAL | wxALL;
    m_montage_options_button = new wxBitmapButton(pane, ID_MONTAGE_OPTIONS, zvoeegpictures::OptionsArrow());
    top->Add(m_montage_options_button, 0, centre, 2);
    top->Add(new wxStaticText(pane, wxID_STATIC, _("Montage")), 0, centre, 2);
    m_montage_choice = new wxChoice(pane, ID_MONTAGE_CHOICE);
    top->Add(m_montage_choice, 0, centre, 2);
    top->Add(new wxButton(pane, ID_MONTAGE_SETUP, _("Edit"), wxDefaultPosition, wxSize(50, -1)), 0, centre, 2);
    top->Add(new wxStaticText(pane, wxID_STATIC, _("Yaxis range: ")), 0, centre, 2);
    m_yaxis_spinctrl = NumberBox(pane, ID_YAXIS_SPIN, 0);
    top->Add(m_yaxis_spinctrl, 0, centre, 2);
    // The position in this list is the graph type handed to the chart, and OnRefreshGraph treats
    // each position above 0 as a power graph, so the order matters.
    m_graph_choice = CFixedChoice::Make(
        pane, ID_GRAPH_CHOICE,
        {_("EEG Data"), _("EEG Power"), _("Alpha Power"), _("Beta Power"), _("Theta Power"), _("Delta Power")});
    top->Add(m_graph_choice, 0, centre, 2);
    top->Add(new wxBitmapButton(pane, ID_REFRESH, zvoeegpictures::Update()), 0, centre, 2);

    auto* chart_row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(chart_row, 1, wxEXPAND | wxLEFT | wxTOP, 1);
    // DisplayMarks adds the same 70 pixels to place its labels over the chart; the two numbers
    // must change together.
    m_yaxis_panel = new CEEGyAxisPanel(pane, ID_YAXIS_PANEL, wxDefaultPosition, wxSize(70, -1));
    chart_row->Add(m_yaxis_panel, 0, wxEXPAND, 0);
    m_chart = new CZvoEEGChart(pane, ID_CHART);
    chart_row->Add(m_chart, 1, wxEXPAND, 0);

    m_marks_panel = new wxPanel(pane, ID_MARKS_PANEL, wxDefaultPosition, wxSize(-1, 15));
    m_marks_panel->SetMinSize(wxSize(-1, 15));
    column->Add(m_marks_panel, 0, wxEXPAND, 0);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    column->Add(bottom, 0, wxEXPAND, 0);
    m_scrollbar = new wxScrollBar(pane, ID_SCROLLBAR, wxDefaultPosition, wxSize(70, -1), wxSB_HORIZONTAL);
    // A stand-by range until DrawGraph lets the document set the bar.
    m_scrollbar->SetScrollbar(0, 1, 10000, 1);
    bottom->Add(m_scrollbar, 0, wxALIGN_CENTER_VERTICAL, 0);
    struct Label
    {
        int width;
        long align;
        int weight;
    };
    // The two labels of weight 1 share the spare width equally, which keeps the middle one centred
    // among the labels. Beside the 70 pixel scroll bar they need 540 pixels; in a row of 810 the
    // two weighted labels grow from 90 to 190 each.
    const Label labels[NUM_TIME_LABELS] = {
        {90, wxALIGN_LEFT, 0}, {90, wxALIGN_CENTRE_HORIZONTAL, 1}, {180, wxALIGN_CENTRE_HORIZONTAL, 0},
        {90, wxALIGN_CENTRE_HORIZONTAL, 1}, {90, wxALIGN_RIGHT, 0}};
    for (int k = 0; k < NUM_TIME_LABELS; ++k) {
        // Without wxST_NO_AUTORESIZE each SetLabel would shrink the control to its text, and the
        // alignment would have no effect.
        m_time_labels[k] = new wxStaticText(pane, ID_TIME_LABEL + k, wxEmptyString, wxDefaultPosition,
                                            wxSize(labels[k].width, -1), labels[k].align | wxST_NO_AUTORESIZE);
        bottom->Add(m_time_labels[k], labels[k].weight, wxALIGN_CENTER_VERTICAL, 0);
    }
    pane->SetSizer(column);
}

void CEEGDisplay::CreateAnalysisPane(wxWindow* pane)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    column->Add(top, 0, wxEXPAND, 0);
    const int centre = wxALIGN_CENTER_VERTICAL | wxALL;
    m_analysis_options_button = new wxBitmapButton(pane, ID_ANALYSIS_OPTIONS, zvoeegpictures::OptionsArrow());
    top->Add(m_analysis_options_button, 0, centre, 2);
    m_power_label = new wxStaticText(pane, ID_POWER_LABEL, _("Power: "));
    top->Add(m_power_label, 0, centre, 2);
    m_power_spinctrl = NumberBox(pane, ID_POWER_SPIN, 20);
    top->Add(m_power_spinctrl, 0, centre, 2);
    m_analysis_update_button = new wxBitmapButton(pane, ID_ANALYSIS_UPDATE, zvoeegpictures::Update());
    top->Add(m_analysis_update_button, 0, centre, 2);
    m_head_settings_button = new wxBitmapButton(pane, ID_HEAD_SETTINGS, zvoeegpictures::Settings());
    top->Add(m_head_settings_button, 0, centre, 2);
    m_head_view = new CZvoEEGHeadViewGC(pane, ID_HEAD_VIEW, wxDefaultPosition, wxSize(400, 400));
    column->Add(m_head_view, 0, wxALL, 5);
    m_table = new CSheetGrid(pane, ID_TABLE, wxDefaultPosition, wxSize(200, 150), wxWANTS_CHARS);
    column->Add(m_table, 1, wxEXPAND | wxALL, 5);
    pane->SetSizer(column);
}

// The result points into m_montages and is valid only until that list is replaced. An index of -1,
// which a wxChoice gives when nothing is selected, or one past the end gives null, and so does any
// index into an empty list.
CMontageData* CEEGDisplay::CurrentMontage()
{
    if (m_current_montage < 0 || m_current_montage >= static_cast<int>(m_montages.size()))
        return nullptr;
    return &m_montages[static_cast<size_t>(m_current_montage)];
}

const CMontageData* CEEGDisplay::CurrentMontage() const
{
    // The other overload only reads members, and its result becomes const again on return.
    return const_cast<CEEGDisplay*>(this)->CurrentMontage();
}

void CEEGDisplay::AttachDisplayChannel()
{
    m_chart->SetDsplChannel(m_document ? m_document->FindDsplChannelByMappedIndex(-1) : nullptr, nullptr);
}

void CEEGDisplay::UpdateEEGDialog(CPlxDocument* document)
{
    m_document = document;
    if (!m_document)
        return;
    AttachDisplayChannel();
    // The mapping must be read before UpdateEEGMontages, because LoadMontage labels the table
    // columns from it. The module likewise updates its montage channels before they are copied, or
    // the copy would hold the earlier ones.
    m_mapping = m_document->DataModule().GetERPTopographicMapping();
    m_document->DataModule().UpdateEEGMontageChannels();
    UpdateEEGMontages();
}

void CEEGDisplay::ReplaceMontages(const std::vector<CMontageData>& montages)
{
    // Handed its own list, the panel has nothing to copy, and the chart may keep its montage.
    if (&montages == &m_montages)
        return;
    // The chart still points into the old list.
    m_chart->SetEEGMontage(nullptr, static_cast<float>(CStepSpin::Value(m_power_spinctrl)));
    // The chart has no montage from here until LoadMontage gives it one from the new list.
    m_montages = montages;
}

void CEEGDisplay::UpdateEEGMontages()
{
    if (!m_document)
        return;
    CDataModule& module = m_document->DataModule();
    ReplaceMontages(module.GetEEGMontageData());
    m_montages_loaded = true;
    m_current_montage = module.GetCurrentMontageIndex();
    m_montage_choice->Clear();
    for (const CMontageData& montage : m_montages)
        m_montage_choice->Append(montage.m_title);
    // An index outside the list falls back to the first montage: 5 with three montages becomes 0.
    // With an empty list 0 is out of range too, so nothing is selected and LoadMontage only asks
    // for a redraw.
    if (!CurrentMontage())
        m_current_montage = 0;
    if (CurrentMontage())
        m_montage_choice->SetSelection(m_current_montage);
    // SetSelection sends no event, so OnMontageChanged does not run and the montage is loaded
    // directly.
    LoadMontage();
}

void CEEGDisplay::GetDataFromDialog()
{
    // Before the first reload the copy is empty and would wipe the document's montages.
    if (!m_document || !m_montages_loaded)
        return;
    m_document->DataModule().SetEEGMontageData(m_montages);
    m_document->DataModule().SetCurrentMontageIndex(m_current_montage);
}

void CEEGDisplay::LoadMontage()
{
    // Set ahead of the test, so that the window is redrawn even when there is no montage.
    m_update_graph = true;
    const CMontageData* montage = CurrentMontage();
    if (!montage)
        return;
    m_chart->SetEEGMontage(montage, static_cast<float>(CStepSpin::Value(m_power_spinctrl)));
    CStepSpin::SetValue(m_yaxis_spinctrl, montage->m_y_range);
    m_yaxis_panel->SetEEGMontageChannelData(montage->m_channels);
    const int rows = static_cast<int>(montage->m_channels.size());
    m_table->CreateSheet(rows, CERPTopographicMapping::NUM_WINDOWS);
    m_table->ClearGrid();
    for (int r = 0; r < rows; ++r) {
        const CMontageChannelData& channel = montage->m_channels[static_cast<size_t>(r)];
        // Each row is named active-reference: C3 measured against A1 reads C3-A1.
        m_table->SetRowLabel(r, channel.m_active_label + wxT("-") + channel.GetReferenceChannelLabel());
    }
    LabelTableColumns();
}

void CEEGDisplay::LabelTableColumns()
{
    // Until the band-power update names them by its own rules, every type but the fixed
    // bands shows its start and stop values alone.
    CERPTopographicMapping shown = m_mapping;
    // Only the copy changes its type; m_mapping keeps the one it was given.
    if (shown.m_display_type != CERPTopographicMapping::POWER)
        shown.m_display_type = CERPTopographicMapping::MEAN_AMPLITUDE;
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k)
        m_table->SetColLabelValue(k, CEEGHeadValues::ColumnLabel(shown, k));
}

void CEEGDisplay::DrawGraph()
{
    // Returning here leaves m_update_graph set, so OnIdle tries again later; the flag is cleared
    // only after a completed draw.
    if (!IsShown() || !m_document)
        return;
    wxArrayString labels;
    m_document->DataModule().GetTimeLabelArray(labels);
    // When the document supplies fewer labels than there are controls, the rest are blanked so
    // that no old time stays visible.
    for (int k = 0; k < NUM_TIME_LABELS; ++k)
        m_time_labels[k]->SetLabel(k < static_cast<int>(labels.size()) ? labels[k] : wxString());
    DisplayMarks();
    m_chart->UpdateGraphData();
    m_document->SetScrollbarPosition(m_scrollbar);
    m_update_graph = false;
    ++m_draw_count;
}

void CEEGDisplay::DisplayMarks()
{
    int shown = 0;
    // The length of the display window as a whole number of samples: a time of 2.5 at a speed of
    // 1000 gives 2500.
    const float samples =
        static_cast<float>(static_cast<int64_t>(m_document->DisplayTime() * m_document->GetSamplingSpeed()));
    // An empty display window has no place for a label.
    if (samples > 0) {
        const int width = m_chart->GetSize().GetWidth();
        const wxPoint at = m_marks_panel->GetPosition();
        for (const CMark& mark : m_document->GetMarkContainer()) {
            if (shown >= MAX_MARK_LABELS)
                break;
            // Scales the mark's sample index to the chart's width: index 1000 of 4000 samples on
            // 800 pixels gives 200. The product is formed in 64 bits so that it does not overflow.
            // Truncation goes towards zero, so a position between -1 and 0 becomes 0 and passes
            // the next test.
            const float x = std::trunc(static_cast<float>(static_cast<int64_t>(width) * mark.m_display_index) / samples);
            if (x < 0 || mark.m_y_position >= 0)
                continue;
            wxString text;
            if (mark.GetMarkDisplayText(text) <= 0)
                continue;
            // Labels are created on first need and then reused. The count shown never passes the
            // number created, so equality means that the next slot is still empty.
            if (shown == m_num_mark_labels) {
                m_mark_labels[shown] = new wxStaticText(this, ID_MARK_LABEL + shown, text);
                ++m_num_mark_labels;
            }
            wxStaticText* label = m_mark_labels[shown];
            label->SetLabel(text);
            label->Show();
            // The 70 steps over the axis panel to the left of the chart; an x of 200 lands 270
            // pixels right of the marks panel's edge.
            label->Move(static_cast<int>(x) + at.x + 70, at.y);
            ++shown;
        }
    }
    // Labels left from an earlier draw are hidden and kept: with five created and three shown,
    // those at 3 and 4 disappear. An empty display window hides them all.
    for (int k = shown; k < m_num_mark_labels; ++k)
        m_mark_labels[k]->Hide();
}

void CEEGDisplay::OnDataAcquired()
{
    // Only a flag is set, so several blocks arriving between two idle events cost one redraw.
    // Unlike IsShown, IsShownOnScreen also takes hidden parents into account.
    if (IsShownOnScreen())
        m_update_graph = true;
}

void CEEGDisplay::OnCursorsChange()
{
    // The head view waits for the next idle event, so a fast cursor drag does not update it for
    // every move.
    m_update_head_view = true;
    m_chart->Refresh(true);
}

void CEEGDisplay::OnIdle(wxIdleEvent& event)
{
    // A redraw asked for while the window is hidden waits until it is shown: the pane
    // opened by the frame is filled before the frame shows it.
    if (m_update_graph)
        DrawGraph();
    if (m_update_head_view) {
        // Cleared before the update, so that a request made while it runs is kept for the next
        // idle event.
        m_update_head_view = false;
        UpdateEEGHeadView();
    }
    event.Skip();
}

void CEEGDisplay::OnMontageChanged(wxCommandEvent&)
{
    m_current_montage = m_montage_choice->GetSelection();
    LoadMontage();
}

void CEEGDisplay::OnGraphChoice(wxCommandEvent&)
{
    m_chart->SetGraphType(m_graph_choice->GetSelection());
}

void CEEGDisplay::OnRefreshGraph(wxCommandEvent&)
{
    if (CMontageData* montage = CurrentMontage()) {
        // This changes the panel's copy, the one the chart draws from; the document receives it
        // only through GetDataFromDialog.
        montage->m_y_range = CStepSpin::Value(m_yaxis_spinctrl);
        if (m_graph_choice->GetSelection() > 0) {
            montage->CalculatePower();
            m_chart->SetPowerScale(CStepSpin::Value(m_power_spinctrl));
        }
    }
    DrawGraph();
}

void CEEGDisplay::OnEEGMontageSetup(wxCommandEvent&)
{
    if (!m_document)
        return;
    CMontageSetupDialog dialog(this, m_document, DIALOG_ID, _("Montage Setup Dialog"), wxDefaultPosition,
                               wxSize(400, 300), DialogStyle());
    // The editor starts from the panel's own list, and leaving it without OK returns before
    // anything here has changed.
    dialog.SetupDialogParameters(m_montages, m_current_montage, m_document);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The editor's result replaces the list the chart draws from.
    m_chart->SetEEGMontage(nullptr, static_cast<float>(CStepSpin::Value(m_power_spinctrl)));
    dialog.GetDataFromDialog(m_montages, m_current_montage);
    // Needed even if no reload has happened yet: GetDataFromDialog would otherwise return early
    // and the edit would be lost.
    m_montages_loaded = true;
    // The edit must reach the document before UpdateEEGMontages, which copies the document's list
    // back over the panel's.
    GetDataFromDialog();
    AttachDisplayChannel();
    m_mapping = m_document->DataModule().GetERPTopographicMapping();
    m_document->DataModule().UpdateEEGMontageChannels();
    UpdateEEGMontages();
}

void CEEGDisplay::OnEegHeadSettingsButtonClick(wxCommandEvent&)
{
    if (!m_document)
        return;
    CEEGHeadDisplayDialog dialog(this, m_document, DIALOG_ID, _("EEGHeadDisplayDialog"), wxDefaultPosition,
                                 wxSize(400, 300), DialogStyle());
    dialog.SetupDialogParameters(m_document);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The panel's mapping and the document's are set together. Nothing here asks for a redraw, so
    // the head view follows at the next cursor move or update click.
    dialog.GetDataFromDialog(m_mapping);
    m_document->DataModule().SetERPTopographicMapping(m_mapping);
}

void CEEGDisplay::OnEegAnalysisUpdateButtonClick(wxCommandEvent&)
{
    UpdateEEGHeadView();
}

void CEEGDisplay::PopupItems(const std::vector<std::pair<int, wxString>>& items)
{
    wxMenu menu;
    for (const auto& item : items)
        menu.Append(item.first, item.second);
    // PopupMenu returns only after the menu has closed, so the menu can live on the stack.
    PopupMenu(&menu);
}

void CEEGDisplay::OnEegOptionsBitmapbuttonClick(wxCommandEvent&)
{
    PopupItems({{ID_COPY_MONTAGE_GRAPH, _("Copy Graph")},
                {ID_EXPORT_MONTAGE, _("Export Montage")},
                {ID_AUTOFIND, _("AutoFind")}});
}

void CEEGDisplay::OnEegAnalysisOptionsBitmapbuttonClick(wxCommandEvent&)
{
    // ID_TABLE_TO_JOURNAL has no entry in the event table above, so that command passes up to the
    // parent windows.
    PopupItems({{ID_COPY_HEAD_GRAPH, _("Copy Graph")},
                {ID_COPY_TABLE, _("Copy Table")},
                {ID_TABLE_TO_JOURNAL, _("Copy Selection to Journal")},
                {ID_EXPORT_TABLE, _("Export Table...")}});
}

void CEEGDisplay::OnScroll(wxScrollEvent& event)
{
    if (!m_document)
        return;
    // The document takes the new position first, because DrawGraph reads the time labels, the
    // marks and the bar's position back from it.
    m_document->SetScrollPosition(event);
    DrawGraph();
}
