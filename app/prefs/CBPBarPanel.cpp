/*
 * Supplies what sets the blood-pressure bars apart from other online value bars: a fixed
 * description of the kind, a label with the pressure channel's title and the dialog that edits the
 * record. The shared work on the grid and values is left to COnlineValueBar, which gets the
 * description on construction and comes back through the overridden methods.
 */
#include "CBPBarPanel.h"

#include "CChannelUnitsSettings.h"
#include "COnlinePVLoopSetupDlg.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoDataModuleEvents.h"

#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBPBarPanel, wxPanel);

namespace {

// The description stores this function instead of the labels, so the list is fetched when asked
// for and need not be initialised before KIND.
const std::vector<wxString>& BPShortLabels()
{
    return CZvoOnlineCalcData::Online_BP_Short_Labels;
}

} // namespace

// The values are matched to the fields of Kind by position, so their order must follow its
// declaration. The event type is given by address, which is valid before the event type itself is
// initialised.
const COnlineValueBar::Kind CBPBarPanel::KIND = {wxT("CBPBarPanel"),
                                                 2,
                                                 wxTRANSLATE("BP. Calc:"),
                                                 10000,
                                                 10001,
                                                 10002,
                                                 10003,
                                                 true,
                                                 wxSize(-1, 40),
                                                 17,
                                                 5,
                                                 &BPShortLabels,
                                                 false,
                                                 false,
                                                 &wxEVT_ZVO_ON_BPDATA_CHANGED,
                                                 true,
                                                 true};

CBPBarPanel::CBPBarPanel() : COnlineValueBar(KIND) {}

CBPBarPanel::CBPBarPanel(int bar, CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style)
    : COnlineValueBar(KIND, document, KIND.online_index + bar, parent, id, pos, size, style), m_bar_index(bar)
{
}

bool CBPBarPanel::SetupBPBar(bool rebuild_only)
{
    // Runs before the label is set, since a set-up may have changed the pressure channel.
    SetupBar(rebuild_only);
    // Until the record names its pressure channel the bar keeps its first label.
    if (m_online_data && m_online_data->m_units1)
        m_label->SetLabel(_("BP: ") + m_online_data->m_units1->GetTitle());
    return true;
}

bool CBPBarPanel::EditRecord(CZvoOnlineCalcData& copy)
{
    COnlinePVLoopSetupDlg dialog(this, COnlinePVLoopSetupDlg::ID_DIALOG, _("Online Calculation Setup"),
                                 wxDefaultPosition, wxSize(600, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetupDialogParameters(m_document, m_online_index);
    // On Cancel the copy stays untouched, and false tells the caller that there is nothing to take
    // over.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDataFromDialog(&copy, nullptr);
    return true;
}
