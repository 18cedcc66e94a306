// The stimulator strip's commands and the panels of the main recording window that come and
// go: the value bars, the metabolic-cart panel in the splitter, their part of the view flags
// and of the document's toolbar-visibility word.
#include "CProMainWindow.h"

#include "CAddLactateDataDialog.h"
#include "CBPBarPanel.h"
#include "CKeyStateQuery.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlineMCPanel.h"
#include "CPVLoopBarPanel.h"
#include "CPlxDocument.h"
#include "CPrefDialog.h"
#include "CStimToolBarPanel.h"
#include "CTraceLog.h"
#include "MarkType.h"

#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/textdlg.h>

#include <cmath>
#include <map>

namespace {

// The first mapped channel index of the stimulator outputs.
constexpr int FIRST_STIMULATOR_CHANNEL = 65;
// The strip addresses outputs by a 32-bit mask.
constexpr int MAX_STIMULATOR_OUTPUTS = 32;
constexpr unsigned int ALL_STIMULATOR_OUTPUTS = ~0u;
// Sash of the metabolic-cart panel without its online graph; the graph adds its width.
constexpr int MC_PANEL_BASE_WIDTH = 300;
constexpr int MC_PANEL_GRAPH_SPLIT = 600;
// The preferences dialog, as the frame opens it, for "Edit..." of the stimulator strip.
constexpr int STIM_PREFERENCES_DIALOG_ID = 13344;

bool StimOutputIsAddressable(int output)
{
    return output >= 0 && output < MAX_STIMULATOR_OUTPUTS;
}

} // namespace

// ---- Stimulator strip.

int CProMainWindow::SelectedStimOutput() const
{
    return m_stim_toolbar_panel->GetCurrentOutput();
}

// Hands the strip's records to the document with the mask of the outputs to start; false
// when the selected output cannot be addressed, so nothing is sent.
bool CProMainWindow::ApplyStimSettings(bool all_outputs, bool immediate)
{
    const int output = SelectedStimOutput();
    const bool shift = CKeyStateQuery::IsKeyDown(WXK_SHIFT);
    unsigned int mask = ALL_STIMULATOR_OUTPUTS;
    if (!all_outputs) {
        if (!StimOutputIsAddressable(output))
            return false;
        if (!shift)
            mask = 1u << unsigned(output);
    }
    m_document->SetDacSettingsVector(m_stim_toolbar_panel->UpdateDACSettings(), mask, immediate);
    m_stim_toolbar_panel->LoadFromAcqSettings();
    return true;
}

void CProMainWindow::OnStimApply(wxCommandEvent&)
{
    if (!ApplyStimSettings(false, true) || m_recording_state != 2)
        return;
    const wxString text = m_stim_toolbar_panel->GetStimulatorName() + _(" Fired");
    m_document->AddOnlineMark(text, FIRST_STIMULATOR_CHANNEL + SelectedStimOutput(), -1, MARK_ORDINARY);
}

void CProMainWindow::OnStimApplyNow(wxCommandEvent&)
{
    ApplyStimSettings(false, true);
}

void CProMainWindow::OnStimApplyAll(wxCommandEvent&)
{
    ApplyStimSettings(true, false);
}

void CProMainWindow::OnStimApplyAllNow(wxCommandEvent&)
{
    ApplyStimSettings(true, true);
}

void CProMainWindow::OnStimStop(wxCommandEvent&)
{
    const int output = SelectedStimOutput();
    if (StimOutputIsAddressable(output))
        m_document->DataModule().StopDacs(1u << unsigned(output));
}

void CProMainWindow::OnStimStopAll(wxCommandEvent&)
{
    m_document->DataModule().StopDacs(ALL_STIMULATOR_OUTPUTS);
}

// Records the shown panels, then the preferences dialog on its stimulator page alone. The
// document takes the page's outputs only on OK; its settings change refills the strip.
void CProMainWindow::OnStimEdit(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CProMainWindow::OnStimEdit\n"));
    UpdateToolbarVisibility();
    CPrefDialog dialog(this, CPrefDialog::STIMULATOR_PAGE_BIT, m_document->GetAcquisitionSettings(),
                       STIM_PREFERENCES_DIALOG_ID, wxT("Preferences Dialog"), wxDefaultPosition, wxSize(900, 700),
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ReadSettingsFromDocument(m_document);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.SaveSettingsToDocument(m_document);
    Refresh();
}

bool CProMainWindow::OnShowStimulatorPanel(bool show)
{
    CAcquisitionSettings& settings = m_document->GetAcquisitionSettings();
    const bool loaded =
        m_stim_toolbar_panel->SetDacSettings(m_document->GetDacSettingsVector(), settings.m_dac_calibration);
    m_stim_toolbar_panel->Show(show && loaded);
    Layout();
    Refresh();
    return m_stim_toolbar_panel->IsShown();
}

void CProMainWindow::OnStimChangedByMacro(int, const CDacChannelSettings*)
{
    OnStimChangedBySeq();
}

void CProMainWindow::OnStimChangedBySeq()
{
    if (m_stim_toolbar_panel->IsShown())
        m_stim_toolbar_panel->StimChangedBySeq(m_document->GetDacSettingsVector());
}

// ---- Value bars.

void CProMainWindow::LayoutPanels()
{
    Layout();
    Refresh();
}

void CProMainWindow::OnShowPVLoopPanel(bool show, bool rebuild_only)
{
    const bool was_shown = m_pvloop_panel->IsShown();
    m_pvloop_panel->Show(show);
    if (!was_shown && show && !m_pvloop_panel->SetupPVLoop(rebuild_only))
        m_pvloop_panel->Hide();
    LayoutPanels();
}

void CProMainWindow::OnShowBPPanel(int n, bool show, bool rebuild_only)
{
    if (n < 0 || n >= NUM_BP_PANELS)
        return;
    CBPBarPanel* bar = m_bp_panels[size_t(n)];
    bar->Show(show);
    if (show && !bar->SetupBPBar(rebuild_only))
        bar->Hide();
    LayoutPanels();
}

void CProMainWindow::OnShowOSBPanel(bool show, bool rebuild_only)
{
    m_osb_panel->Show(show);
    if (show && !m_osb_panel->Setup(rebuild_only))
        m_osb_panel->Hide();
    LayoutPanels();
}

int CProMainWindow::MetabolicSashPosition() const
{
    if (!m_mc_panel->IsOnlineGraphShown())
        return MC_PANEL_BASE_WIDTH;
    return m_mc_panel->GetGraphWidth() + MC_PANEL_BASE_WIDTH;
}

void CProMainWindow::SplitInMCPanel(int sash)
{
    m_mc_panel->Show();
    if (m_splitter->IsSplit())
        m_splitter->SetSashPosition(sash, true);
    else
        m_splitter->SplitVertically(m_mc_panel, m_chart_host_panel, sash);
}

void CProMainWindow::UnsplitMCPanel()
{
    if (m_splitter->IsSplit())
        m_splitter->Unsplit(m_mc_panel);
    m_mc_panel->Hide();
}

void CProMainWindow::OnShowMetabolicPanel(bool show, bool rebuild_only)
{
    const int analysis_type = m_document->DataModule().GetDisplaySettings().m_metabolic_analysis_type;
    if (analysis_type != 0) {
        m_metabolic_panel->Show(show);
        if (show && !m_metabolic_panel->SetupMetabolicBar(rebuild_only))
            m_metabolic_panel->Hide();
    } else if (show) {
        SplitInMCPanel(MetabolicSashPosition());
        // The set-up may switch the online graph on or off, which moves the sash; a failed
        // set-up keeps the panel in, as its own Setup button can try again.
        m_mc_panel->SetupMetabolicBar(rebuild_only);
        m_splitter->SetSashPosition(MetabolicSashPosition(), true);
        LayoutPanels();
    } else {
        UnsplitMCPanel();
    }
    LayoutPanels();
}

void CProMainWindow::OnShowMetabolicMCPanel(bool show, bool rebuild_only)
{
    if (!show) {
        UnsplitMCPanel();
        LayoutPanels();
        return;
    }
    SplitInMCPanel(m_mc_panel->IsOnlineGraphShown() ? MC_PANEL_GRAPH_SPLIT : MC_PANEL_BASE_WIDTH);
    if (!m_mc_panel->SetupMetabolicBar(rebuild_only))
        UnsplitMCPanel();
    LayoutPanels();
}

void CProMainWindow::OnMCpanelButtonSetupClick(wxCommandEvent&)
{
    UpdateMetabolicPanelsize();
}

void CProMainWindow::UpdateMetabolicPanelsize()
{
    if (m_splitter->IsSplit())
        m_splitter->SetSashPosition(MetabolicSashPosition(), true);
    LayoutPanels();
}

// ---- Views and the toolbar-visibility word.

// The view's flags: 0x4 the metabolic display, 0x10 the stimulator strip, 0x8 the PV loop bar.
void CProMainWindow::ApplyViewPanelFlags()
{
    const uint32_t flags = m_document->GetCurrentView().m_show_flags;
    OnShowMetabolicPanel((flags & 0x4) != 0, true);
    OnShowStimulatorPanel((flags & 0x10) != 0);
    ShowPVLoopPanelQuietly((flags & 0x8) != 0);
}

// Shows or hides the PV loop bar, rebuilding its grid on a first show.
void CProMainWindow::ShowPVLoopPanelQuietly(bool show)
{
    const bool was_shown = m_pvloop_panel->IsShown();
    m_pvloop_panel->Show(show);
    if (!was_shown && show && !m_pvloop_panel->SetupPVLoop(true))
        m_pvloop_panel->Hide();
}

void CProMainWindow::SetToolbarVisibility()
{
    const uint64_t word = m_document->ToolbarVisibility();
    OnShowStimulatorPanel((word & 0x1) != 0);
    ShowPVLoopPanelQuietly((word & 0x8) != 0);
    LayoutPanels();
    m_chart_panel->OnShowChannelBar((word & 0x10) != 0 ? 0 : 1);
}

// ---- Marks from the metabolic-cart panel.

// The panel's box as it stands, without a channel suffix; the box keeps its text.
void CProMainWindow::OnAddMcPanelMark(wxCommandEvent&)
{
    wxString text = m_mc_panel->m_mark_combo->GetValue();
    CTraceLog::Append(wxT("CProMainWindow::OnAddMcPanelMark: ") + text + wxT("\n"));
    AddMark(text);
}

// A value in the panel's field is marked at once; without one a running recording asks for
// it, and an idle window takes a table of values for the recorded test.
void CProMainWindow::OnAddLactateMark(wxCommandEvent&)
{
    const double value = m_mc_panel->m_lactate_value->GetValue();
    if (value != 0 || std::isnan(value)) {
        wxString text = _("Lactate") + wxString::Format(wxT(" = %g"), value) + _(" mmol/L");
        CTraceLog::Append(wxT("CProMainWindow::OnAddLactateMark: ") + text + wxT("\n"));
        AddMark(text);
        return;
    }
    if (m_recording_state != 0) {
        wxTextEntryDialog entry(nullptr, _("Please enter the Lactate Value in mmol/L"), _("Set Lactate"), wxString(),
                                wxOK | wxCENTRE);
        if (entry.ShowModal() != wxID_OK)
            return;
        wxString text = _("Lactate") + wxT(" = ") + entry.GetValue() + _(" mmol/L");
        CTraceLog::Append(wxT("CProMainWindow::OnAddLactateMark: ") + text + wxT("\n"));
        AddMark(text);
        return;
    }
    CAddLactateDataDialog dialog(this, 10000, _("Add Lactate Data Dialog"), wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return;
    std::map<float, float> values = dialog.GetDialogParameters();
    if (values.empty())
        return;
    m_document->DataModule().AddLactateMarks(values);
    m_redraw = true;
}
