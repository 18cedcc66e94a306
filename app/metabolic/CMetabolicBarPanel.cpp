/*
 * Sets up one kind of value bar for either online record 10 or online record 11 and supplies the
 * parts in which the two differ. The constructor picks the kind from the record index;
 * SetupMetabolicBar runs the base class's SetupBar and then renews the value format, and
 * EditRecord opens the set-up dialog that belongs to the record.
 */
#include "CMetabolicBarPanel.h"

#include "CSubjectDialog.h"
#include "CZvoOnlineCalcData.h"
#include "ConlineMBsetupdlg.h"
#include "ZvoDataModuleEvents.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMetabolicBarPanel, wxPanel);

namespace {

constexpr int BREATH_BY_BREATH = 10;
constexpr int MIXING_CHAMBER = 11;

// Handing out the list through a function delays reading it: the static kinds below are built at
// start-up, when a static vector of another source file may not be constructed yet.
const std::vector<wxString>& BreathShortLabels()
{
    return CZvoOnlineCalcData::Online_MB_Short_Labels;
}

const std::vector<wxString>& MixingShortLabels()
{
    return CZvoOnlineCalcData::Online_MC_Short_Labels;
}

// The two bars differ only in their record, their column limit, their outputs' labels
// and the event that takes their rows to the journal.
COnlineValueBar::Kind MetabolicKind(int online_index, int column_limit, const std::vector<wxString>& (*short_labels)(),
                                    const wxEventTypeTag<wxThreadEvent>* journal_event)
{
    // wxTRANSLATE only marks the title for the message catalogue; the kind stores it untranslated.
    return {wxT("CMetabolicBarPanel"),
            online_index,
            wxTRANSLATE("Metabolic:"),
            10051,
            10052,
            10053,
            10055,
            false,
            wxSize(-1, 40),
            column_limit,
            5,
            short_labels,
            false,
            true,
            journal_event,
            false,
            false};
}

} // namespace

const COnlineValueBar::Kind CMetabolicBarPanel::BREATH_KIND =
    MetabolicKind(BREATH_BY_BREATH, 13, &BreathShortLabels, &wxEVT_ZVO_ON_MBDATA_CHANGED);
const COnlineValueBar::Kind CMetabolicBarPanel::MIXING_KIND =
    MetabolicKind(MIXING_CHAMBER, 19, &MixingShortLabels, &wxEVT_ZVO_ON_MCDATA_CHANGED);

CMetabolicBarPanel::CMetabolicBarPanel() : COnlineValueBar(BREATH_KIND)
{
    m_online_index = BREATH_KIND.online_index;
}

// An index other than 11 falls back to the breath kind with index 10, so kind and record cannot
// disagree.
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
    // The format is renewed whatever SetupBar returned.
    BuildValueFormat();
    return done;
}

bool CMetabolicBarPanel::EditRecord(CZvoOnlineCalcData& copy)
{
    const long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
    if (m_online_index == MIXING_CHAMBER) {
        CSubjectDialog dialog(this, 10000, _("Online Metabolic Setup Dialog"), wxDefaultPosition, wxSize(500, 300),
                              style | wxTAB_TRAVERSAL);
        // The dialog is filled from the document and the record index, not from copy. Copy is
        // written only after OK; on cancel it stays as the caller passed it.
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
