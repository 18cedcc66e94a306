/*
 * Ties the shared value bar to online record 1: KIND carries the constants, and the base class
 * does the grid, values and set-up work. SetupPVLoop passes through SetupBar, and EditRecord
 * supplies the dialog step. One static flag, shared by the instances, marks the time the dialog is
 * open.
 */
#include "CPVLoopBarPanel.h"

#include "COnlinePVLoopSetupDlg.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoDataModuleEvents.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPVLoopBarPanel, wxPanel);

bool CPVLoopBarPanel::m_setup_dialog_open = false;

namespace {

// A function rather than a reference in KIND, so the catalog is looked up at use and not while
// statics are still being initialized.
const std::vector<wxString>& PVLoopShortLabels()
{
    return CZvoOnlineCalcData::Online_PVLOOP_Short_Labels;
}

} // namespace

// Positional: the values must follow the member order of Kind. 16924 to 16927, for example, are
// the button, label, scroll bar and grid ids.
const COnlineValueBar::Kind CPVLoopBarPanel::KIND = {wxT("CPVLoopBarPanel"),
                                                     1,
                                                     wxTRANSLATE("PVLoop:"),
                                                     16924,
                                                     16925,
                                                     16926,
                                                     16927,
                                                     true,
                                                     wxSize(10, 40),
                                                     -1,
                                                     25,
                                                     &PVLoopShortLabels,
                                                     true,
                                                     false,
                                                     &wxEVT_ZVO_ON_PVLOOP_CHANGED,
                                                     true,
                                                     true};

CPVLoopBarPanel::CPVLoopBarPanel() : COnlineValueBar(KIND) {}

CPVLoopBarPanel::CPVLoopBarPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : COnlineValueBar(KIND, document, KIND.online_index, parent, id, pos, size, style)
{
}

bool CPVLoopBarPanel::SetupPVLoop(bool rebuild_only)
{
    // ShowModal keeps dispatching events, so a second request can arrive meanwhile; it must not
    // open another dialog.
    return SetupBar(rebuild_only || m_setup_dialog_open);
}

bool CPVLoopBarPanel::EditRecord(CZvoOnlineCalcData& copy)
{
    COnlinePVLoopSetupDlg dialog(this, COnlinePVLoopSetupDlg::ID_DIALOG, _("Online Calculation Setup"),
                                 wxDefaultPosition, wxSize(600, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetupDialogParameters(m_document, m_online_index);
    m_setup_dialog_open = true;
    const int result = dialog.ShowModal();
    m_setup_dialog_open = false;
    // Cancelling leaves the copy as it came.
    if (result != wxID_OK)
        return false;
    dialog.GetDataFromDialog(&copy, nullptr);
    return true;
}
