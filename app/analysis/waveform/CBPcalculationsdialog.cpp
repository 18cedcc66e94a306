// Construction and the event table of the blood pressure analysis dialog.
#include "CBPcalculationsdialog.h"

#include "CZvoOnlineCalcData.h"

#include <wx/checklst.h>

// wxWidgets can create this class by name through the default constructor, which sets no document
// and creates no window. The event table below sends four consecutive ids from ID_TYPE_1 to one
// handler, and four from ID_PRESSURE_1 together with ID_ECG to another, so each group of four must
// stay consecutive and clear of the other ids.
wxIMPLEMENT_DYNAMIC_CLASS(CBPcalculationsdialog, CCalculationsDialogBase);

// The set-up controls; the graph menu, axes, raw-data chart, cycle list and close are the
// base's.
// clang-format off
wxBEGIN_EVENT_TABLE(CBPcalculationsdialog, CCycleAnalysisDialog)
    EVT_CHOICE(CBPcalculationsdialog::ID_TYPE_1, CBPcalculationsdialog::OnBPPChTypeComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_TYPE_1 + 1, CBPcalculationsdialog::OnBPPChTypeComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_TYPE_1 + 2, CBPcalculationsdialog::OnBPPChTypeComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_TYPE_1 + 3, CBPcalculationsdialog::OnBPPChTypeComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_PRESSURE_1, CBPcalculationsdialog::OnBPPChComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_PRESSURE_1 + 1, CBPcalculationsdialog::OnBPPChComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_PRESSURE_1 + 2, CBPcalculationsdialog::OnBPPChComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_PRESSURE_1 + 3, CBPcalculationsdialog::OnBPPChComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_ECG, CBPcalculationsdialog::OnBPPChComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_DATA_RANGE, CBPcalculationsdialog::OnBpSelectionComboboxSelected)
    EVT_CHOICE(CBPcalculationsdialog::ID_REPEAT, CBPcalculationsdialog::OnBpRepeatComboboxSelected)
wxEND_EVENT_TABLE()

CBPcalculationsdialog::CBPcalculationsdialog()
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    Init();
}
// clang-format on

CBPcalculationsdialog::CBPcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CBPcalculationsdialog()
{
    // The document is set before Create, so code that runs while the window is being built can
    // already reach it. Create is called from this body because virtual calls reach this class's
    // overrides only once the base constructors have finished.
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CBPcalculationsdialog::~CBPcalculationsdialog() = default;

// Runs from the default constructor, and so for the other constructor too, before a document or a
// window exists; it must therefore use neither.
void CBPcalculationsdialog::Init()
{
    UseCatalog(CZvoOnlineCalcData::NUM_BP_PARAMETERS, CZvoOnlineCalcData::Online_BP_Long_Labels,
               CZvoOnlineCalcData::Online_BP_Short_Labels, CZvoOnlineCalcData::BP_Decimal_Resolution,
               CZvoOnlineCalcData::BP_Algorithms, CZvoOnlineCalcData::Online_BP_Units);
    // Both texts are translated at construction, so a later change of language does not alter them
    // in an existing dialog.
    m_data_name = _("BP Data");
    m_title_prefix = _("BP Calculations : ");
}
