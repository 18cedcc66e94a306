// Construction and the event table of the pressure-volume loop analysis dialog.
#include "CPVLoopCalculationsDialog.h"

#include "CAutoMarkCalculation.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"

#include <wx/checklst.h>
#include <wx/spinctrl.h>

// Constructs the pressure-volume loop dialog in two stages and routes its control events. The
// default constructor picks the analysis type and runs Init, which fills members while no window
// exists yet; Create then builds the window and its display sheet. The event table sends some
// controls to handlers of this class and others straight to CCalculationsDialogBase, and events it
// doesn't match go on to the table of CCycleAnalysisDialog. The view menu is bound as one range of
// NUM_VIEWS ids from ID_VIEW_PV_LOOPS, so those ids must stay consecutive.
wxIMPLEMENT_DYNAMIC_CLASS(CPVLoopCalculationsDialog, CCalculationsDialogBase);

// The set-up controls; the graph menu, the axes, the preview cursors, the cycle list, the
// display sheet's colours and closing are the base's.
// clang-format off
wxBEGIN_EVENT_TABLE(CPVLoopCalculationsDialog, CCycleAnalysisDialog)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_PRESSURE_UNITS, CPVLoopCalculationsDialog::OnUnitsChanged)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_VOLUME_UNITS, CPVLoopCalculationsDialog::OnUnitsChanged)
    EVT_CHECKLISTBOX(CPVLoopCalculationsDialog::ID_SHOW_ON_GRAPH, CPVLoopCalculationsDialog::OnChecklistboxToggled)
    EVT_SPINCTRL(CPVLoopCalculationsDialog::ID_SENSITIVITY, CCalculationsDialogBase::OnSpinctrlUpdated)
    EVT_SPINCTRL(CPVLoopCalculationsDialog::ID_ED_OFFSET, CCalculationsDialogBase::OnSpinctrlUpdated)
    EVT_SPINCTRL(CPVLoopCalculationsDialog::ID_TAU_LIMIT, CCalculationsDialogBase::OnSpinctrlUpdated)
    EVT_SPINCTRL(CPVLoopCalculationsDialog::ID_ES_OFFSET, CCalculationsDialogBase::OnSpinctrlUpdated)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_PRESSURE_CHANNEL, CPVLoopCalculationsDialog::OnPvChComboboxSelected)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_VOLUME_CHANNEL, CPVLoopCalculationsDialog::OnPvChComboboxSelected)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_ECG_CHANNEL, CPVLoopCalculationsDialog::OnPvChComboboxSelected)
    EVT_CHECKBOX(CPVLoopCalculationsDialog::ID_USE_ECG, CPVLoopCalculationsDialog::OnPvChComboboxSelected)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_ES_ALGORITHM, CCalculationsDialogBase::OnCursorsChange)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_ESPVR_FIT, CCalculationsDialogBase::OnUpdateGraph)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_EDPVR_FIT, CCalculationsDialogBase::OnUpdateGraph)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_PRSW, CPVLoopCalculationsDialog::OnPRSWGraphChanged)
    EVT_MENU_RANGE(CPVLoopCalculationsDialog::ID_VIEW_PV_LOOPS,
                   CPVLoopCalculationsDialog::ID_VIEW_PV_LOOPS + CPVLoopCalculationsDialog::NUM_VIEWS - 1,
                   CPVLoopCalculationsDialog::OnViewGraph)
    EVT_MENU(CPVLoopCalculationsDialog::ID_EXPORT_EMAX, CPVLoopCalculationsDialog::OnExportEmaxData)
    EVT_MENU(CPVLoopCalculationsDialog::ID_EXPORT_AVG_LOOP, CPVLoopCalculationsDialog::OnExportAvgLoop)
    EVT_MENU(CPVLoopCalculationsDialog::ID_EXPORT_PV_LOOP, CPVLoopCalculationsDialog::OnExportPVLoop)
    EVT_COMBOBOX(CPVLoopCalculationsDialog::ID_P0V0_SOURCE, CPVLoopCalculationsDialog::OnOccIndexChanged)
    EVT_BUTTON(CPVLoopCalculationsDialog::ID_LOAD_OCCLUSION, CPVLoopCalculationsDialog::OnLoadOcclusionFile)
    EVT_BUTTON(CPVLoopCalculationsDialog::ID_SAVE_OCCLUSION, CPVLoopCalculationsDialog::OnSaveOcclusionFile)
wxEND_EVENT_TABLE()

CPVLoopCalculationsDialog::CPVLoopCalculationsDialog()
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    // The other constructor delegates to this one, so Init runs exactly once whichever is used.
    Init();
}
// clang-format on

CPVLoopCalculationsDialog::CPVLoopCalculationsDialog(wxWindow* parent, CPlxDocument* doc, int id,
                                                     const wxString& caption, const wxPoint& pos, const wxSize& size,
                                                     long style)
    : CPVLoopCalculationsDialog()
{
    // Set ahead of Create, so that the set-up steps run from there already find the document.
    // Create itself takes no document, so code that uses the default constructor and then Create
    // has to supply it separately.
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CPVLoopCalculationsDialog::~CPVLoopCalculationsDialog() = default;

// Runs during construction, before Create, so nothing added here may touch a control or the window
// itself.
void CPVLoopCalculationsDialog::Init()
{
    // Both relation texts are parsed as they stand at construction, with the character code of V
    // as the last argument; a formula that names its variable differently would need that argument
    // changed too.
    m_espvr_parser.Parse(m_relations.m_espvr_text.wc_str(), 1, int('V'));
    m_edpvr_parser.Parse(m_relations.m_edpvr_text.wc_str(), 1, int('V'));
    // The parameter count goes in together with its tables of labels, resolutions, algorithms and
    // units, so a change to the number of parameters has to be carried through all of them.
    UseCatalog(CZvoOnlineCalcData::NUM_PVLOOP_PARAMETERS, CZvoOnlineCalcData::Online_PVLOOP_Long_Labels,
               CZvoOnlineCalcData::Online_PVLOOP_Short_Labels, CZvoOnlineCalcData::PVLOOP_Decimal_Resolution,
               CZvoOnlineCalcData::PV_Algorithms, CZvoOnlineCalcData::Online_PVLOOP_Units);
    // The _() lookups happen when the dialog is constructed, so the program's language must be set
    // before then; a later change of locale leaves these two strings as they are.
    m_data_name = _("PVLoop Data");
    m_title_prefix = _("PVLoop Calculations : ");
    // Areas without relations of the current pass, a relaxation fit that fails, or a pressure
    // that never halves, have no value (-1).
    SetNoValueColumns(CAutoMarkCalculation::PV_ROW_PVA, CAutoMarkCalculation::PV_ROW_TAU_MIRSKY);
    // The colours are told apart by position only: the third and the sixth are both blue, so an
    // entry cannot be identified by its colour.
    m_display_colours = {wxColour(255, 0, 0), wxColour(0, 255, 0),     wxColour(0, 0, 255),
                         wxColour(0, 0, 0),   wxColour(192, 192, 192), wxColour(0, 0, 255)};
}

// Second stage of construction, called by the full constructor or by code that used the default
// one. Called from the constructor, virtual calls made here resolve to this class, not to one
// derived from it.
bool CPVLoopCalculationsDialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    // When the base cannot build the window, the sheet is not set up and no parameter data is
    // saved.
    if (!CCycleAnalysisDialog::Create(parent, id, caption, pos, size, style))
        return false;
    OnSetupDisplaySheet();
    SaveParameterData();
    return true;
}
