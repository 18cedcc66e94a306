/*
 * Supplies what COnlineValueBar needs to act as this bar: a constant Kind, passed up by both
 * constructors, and EditRecord, which runs the set-up dialog. The dialog fills itself from the
 * document, and its choices go into the copy that the caller handed in.
 */
#include "COSBBarPanel.h"

#include "COnlineOSBSetupDlg.h"
#include "PlurimondDefines.h"
#include "ZvoDataModuleEvents.h"

#include <iterator>

wxIMPLEMENT_DYNAMIC_CLASS(COSBBarPanel, wxPanel);

namespace {

// The list is built on the first call. KIND holds just the address of this function, so it does
// not depend on the labels being initialised before it.
const std::vector<wxString>& OSBShortLabels()
{
    static const std::vector<wxString> labels(std::begin(Online_OSB_Short_Labels), std::end(Online_OSB_Short_Labels));
    return labels;
}

} // namespace

// wxTRANSLATE only marks the label for the message catalogue. This constant is set up during
// static initialisation, too early for a translated text.
const COnlineValueBar::Kind COSBBarPanel::KIND = {wxT("COSBBarPanel"),
                                                  12,
                                                  wxTRANSLATE("OSB:"),
                                                  16942,
                                                  16943,
                                                  16944,
                                                  16945,
                                                  true,
                                                  wxSize(10, 40),
                                                  -1,
                                                  25,
                                                  &OSBShortLabels,
                                                  true,
                                                  false,
                                                  &wxEVT_ZVO_ON_OSB_CHANGED,
                                                  true,
                                                  true};

COSBBarPanel::COSBBarPanel() : COnlineValueBar(KIND) {}

COSBBarPanel::COSBBarPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
    : COnlineValueBar(KIND, document, KIND.online_index, parent, id, pos, size, style)
{
}

bool COSBBarPanel::Setup(bool rebuild_only)
{
    return SetupBar(rebuild_only);
}

bool COSBBarPanel::EditRecord(CZvoOnlineCalcData& copy)
{
    COnlineOSBSetupDlg dialog(this, COnlineOSBSetupDlg::ID_DIALOG, _("Online Calculation Setup"), wxDefaultPosition,
                              wxSize(400, 300), COnlineOSBSetupDlg::SYMBOL_STYLE);
    dialog.SetupDialogParameters(m_document, m_online_index);
    // Cancel returns before the copy is touched, so a false result means an unchanged record.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDataFromDialog(&copy);
    return true;
}
