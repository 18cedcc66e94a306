#include "CMetabolicBarPanel.h"

#include "CSubjectDialog.h"
#include "CZvoOnlineCalcData.h"
#include "ConlineMBsetupdlg.h"
#include "ZvoDataModuleEvents.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMetabolicBarPanel, wxPanel);

namespace {

constexpr int MIXING_CHAMBER = 11;

const std::vector<wxString>& BreathShortLabels()
{
    return CZvoOnlineCalcData::Online_MB_Short_Labels;
}

const std::vector<wxString>& MixingShortLabels()
{
    return CZvoOnlineCalcData::Online_MC_Short_Labels;
}

} // namespace

const COnlineValueBar::Kind CMetabolicBarPanel::BREATH_KIND = {wxT("CMetabolicBarPanel"),
                                                               10,
                                                               wxTRANSLATE("Metabolic:"),
                                                               10051,
                                                               10052,
                                                               10053,
                                                               10055,
                                                               false,
                                                               wxSize(-1, 40),
                                                               13,
                                                               5,
                                                               &BreathShortLabels,
                                                               false,
                                                               true,
                                                               &wxEVT_ZVO_ON_MBDATA_CHANGED,
                                                               false,
                                                               false};
const COnlineValueBar::Kind CMetabolicBarPanel::MIXING_KIND = {wxT("CMetabolicBarPanel"),
                                                               11,
                                                               wxTRANSLATE("Metabolic:"),
                                                               10051,
                                                               10052,
                                                               10053,
                                                               10055,
                                                               false,
                                                               wxSize(-1, 40),
                                                               19,
                                                               5,
                                                               &MixingShortLabels,
                                                               false,
                                                               true,
                                                               &wxEVT_ZVO_ON_MCDATA_CHANGED,
                                                               false,
                                                               false};

CMetabolicBarPanel::CMetabolicBarPanel() : COnlineValueBar(BREATH_KIND)
{
    m_online_index = BREATH_KIND.online_index;
}

CMetabolicBarPanel::CMetabolicBarPanel(CPlxDocument* document, wxWindow* parent, int online_index, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : COnlineValueBar(online_index == MIXING_CHAMBER ? MIXING_KIND : BREATH_KIND, document,
                      online_index == MIXING_CHAMBER ? MIXING_CHAMBER : BREATH_KIND.online_index, parent, id, pos, size,
                      style)
{
}

bool CMetabolicBarPanel::SetupMetabolicBar(bool rebuild_only)
{
    const bool done = SetupBar(rebuild_only);
    BuildValueFormat();
    return done;
}

bool CMetabolicBarPanel::EditRecord(CZvoOnlineCalcData& copy)
{
    const long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
    if (m_online_index == MIXING_CHAMBER) {
        CSubjectDialog dialog(this, 10000, _("Online Metabolic Setup Dialog"), wxDefaultPosition, wxSize(500, 300),
                              style | wxTAB_TRAVERSAL);
        dialog.SetupDialogParameters(m_document, m_online_index);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        dialog.GetDataFromDialog(&copy, nullptr);
        return true;
    }
    ConlineMBsetupdlg dialog(this, ConlineMBsetupdlg::ID_DIALOG, _("Online Metabolic Calculations Setup"),
                             wxDefaultPosition, wxSize(500, 300), style);
    dialog.SetupDialogParameters(m_document, m_online_index);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDataFromDialog(&copy, nullptr);
    return true;
}
