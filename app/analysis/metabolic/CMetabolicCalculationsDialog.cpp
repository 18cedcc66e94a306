// Construction, the event table, the binding to a document and the small handlers of the
// metabolic analysis dialog.
#include "CMetabolicCalculationsDialog.h"

#include "CAxisPanel.h"
#include "CZvoBaseChart.h"
#include "CDisplaySettings.h"
#include "CMetabolicReport.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "CZvoOnlineCalcData.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/utils.h>

// Sets up the metabolic analysis dialog for breath-by-breath or mixing-chamber data and ties it to
// a document. The mode given at construction decides the parameter catalog, the window title and
// the column numbers, and is not consulted again in the binding. UpdateDialogWithData then points
// the dialog at a document, rebuilds the custom graph tables and the results folders, and loads
// parameters and report template, in an order where later steps read members set by earlier ones.
// After that, changes are mostly recorded as flags, which OnIdle turns into recalculation and
// redrawing.
wxIMPLEMENT_DYNAMIC_CLASS(CMetabolicCalculationsDialog, CCalculationsDialogBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CMetabolicCalculationsDialog, CCalculationsDialogBase)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_LOAD_REPORT_TEMPLATE, CMetabolicCalculationsDialog::OnLoadReportTemplate)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_SAVE_REPORT_TEMPLATE, CMetabolicCalculationsDialog::OnSaveReportTemplate)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_LOGO, CMetabolicCalculationsDialog::OnUpdateLogo)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_CREATE_AND_SAVE_REPORT, CMetabolicCalculationsDialog::OnCreateAndSaveReport)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_TEMPLATE_H1, CMetabolicCalculationsDialog::OnTemplateH1)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_TEMPLATE_H2, CMetabolicCalculationsDialog::OnTemplateH2)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_TEMPLATE_H3, CMetabolicCalculationsDialog::OnTemplateH3)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_TEMPLATE_BOLD, CMetabolicCalculationsDialog::OnTemplateBold)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_TEMPLATE_UNDERLINE, CMetabolicCalculationsDialog::OnTemplateUnderline)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_TEMPLATE_ITALIC, CMetabolicCalculationsDialog::OnTemplateItalic)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_CREATE_REPORT, CMetabolicCalculationsDialog::OnButtonCreateReportClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_PRINT_RESULTS, CMetabolicCalculationsDialog::OnButtonPrintResultsClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_SAVE_HTML, CMetabolicCalculationsDialog::OnButtonSaveHtmlClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_TEMPLATE_INSERT, CMetabolicCalculationsDialog::OnTemplateInsertButtonClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_PLOT_GRAPH1, CMetabolicCalculationsDialog::OnPlotCustomGraph)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_PLOT_GRAPH2, CMetabolicCalculationsDialog::OnPlotCustomGraph2)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(CMetabolicCalculationsDialog::ID_CUSTOM_Y1, CMetabolicCalculationsDialog::OnCustomYAxisDoubleClick)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(CMetabolicCalculationsDialog::ID_CUSTOM_Y2, CMetabolicCalculationsDialog::OnCustomYAxisDoubleClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_LOAD_SUBJECT, CMetabolicCalculationsDialog::OnLoadSubject)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_SAVE_SUBJECT, CMetabolicCalculationsDialog::OnSaveSubject)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_CALCULATE_AT, CMetabolicCalculationsDialog::OnCalculateAT)
    EVT_LISTBOX(CMetabolicCalculationsDialog::ID_SECTION_LIST, CMetabolicCalculationsDialog::OnSectionChecklistboxSelected)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_MAX_HR, CMetabolicCalculationsDialog::OnMaxhrSpinctrlUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MIN, CMetabolicCalculationsDialog::OnZoneMinHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MIN + 1, CMetabolicCalculationsDialog::OnZoneMinHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MIN + 2, CMetabolicCalculationsDialog::OnZoneMinHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MIN + 3, CMetabolicCalculationsDialog::OnZoneMinHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MIN + 4, CMetabolicCalculationsDialog::OnZoneMinHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MAX, CMetabolicCalculationsDialog::OnZoneMaxHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MAX + 1, CMetabolicCalculationsDialog::OnZoneMaxHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MAX + 2, CMetabolicCalculationsDialog::OnZoneMaxHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MAX + 3, CMetabolicCalculationsDialog::OnZoneMaxHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MAX + 4, CMetabolicCalculationsDialog::OnZoneMaxHrPctUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MIN_SUB, CMetabolicCalculationsDialog::OnZoneMinHrSubUpdated)
    EVT_SPINCTRL(CMetabolicCalculationsDialog::ID_FIRST_ZONE_MAX_SUB, CMetabolicCalculationsDialog::OnZoneMaxHrSubUpdated)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_FIRST_ZONE_COLOUR, CMetabolicCalculationsDialog::OnZoneColorButtonClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_FIRST_ZONE_COLOUR + 1, CMetabolicCalculationsDialog::OnZoneColorButtonClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_FIRST_ZONE_COLOUR + 2, CMetabolicCalculationsDialog::OnZoneColorButtonClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_FIRST_ZONE_COLOUR + 3, CMetabolicCalculationsDialog::OnZoneColorButtonClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_FIRST_ZONE_COLOUR + 4, CMetabolicCalculationsDialog::OnZoneColorButtonClick)
    EVT_BUTTON(CMetabolicCalculationsDialog::ID_CALCULATE, CMetabolicCalculationsDialog::OnMBChComboboxSelected)
    EVT_MENU_RANGE(CMetabolicCalculationsDialog::ID_FIRST_GRAPH, CMetabolicCalculationsDialog::ID_LAST_GRAPH, CMetabolicCalculationsDialog::OnViewGraph)
    EVT_NOTEBOOK_PAGE_CHANGED(CMetabolicCalculationsDialog::ID_NOTEBOOK, CMetabolicCalculationsDialog::OnPageChanged)
wxEND_EVENT_TABLE()
    // clang-format on

    CMetabolicCalculationsDialog::CMetabolicCalculationsDialog()
{
    Init();
}

CMetabolicCalculationsDialog::CMetabolicCalculationsDialog(wxWindow* parent, CPlxDocument* doc, int mode, int id,
                                                           const wxString& caption, const wxPoint& pos,
                                                           const wxSize& size, long style)
{
    // Init reads the mode to choose the catalog, the analysis type and the columns, so it has to
    // be set first; a mode assigned later would leave the dialog with the other set.
    m_Mode = mode;
    Init();
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CMetabolicCalculationsDialog::~CMetabolicCalculationsDialog() = default;

void CMetabolicCalculationsDialog::Init()
{
    // The metabolic window has no raw-data chart: it analyses the block under the middle of
    // the main window.
    m_show_data_chart = false;
    // Breath-by-breath is the only mode tested for; any other value takes the mixing-chamber
    // branch.
    const bool breaths = m_Mode == CMetabolicColumns::BREATH_BY_BREATH;
    SetAnalysisType(breaths ? METABOLIC_TYPE : MIXING_CHAMBER_TYPE);
    if (breaths) {
        UseCatalog(CZvoOnlineCalcData::NUM_MB_PARAMETERS, CZvoOnlineCalcData::Online_MB_Long_Labels,
                   CZvoOnlineCalcData::Online_MB_Short_Labels, CZvoOnlineCalcData::MB_Decimal_Resolution,
                   CZvoOnlineCalcData::MB_Algorithms, CZvoOnlineCalcData::Online_MB_Units);
        m_title_prefix = _("Metabolic Calculations : ");
    } else {
        UseCatalog(CZvoOnlineCalcData::NUM_MC_PARAMETERS, CZvoOnlineCalcData::Online_MC_Long_Labels,
                   CZvoOnlineCalcData::Online_MC_Short_Labels, CZvoOnlineCalcData::MC_Decimal_Resolution,
                   CZvoOnlineCalcData::MC_Algorithms, CZvoOnlineCalcData::Online_MC_Units);
        // Set in this branch only, so the breath-by-breath parameter with the same number is not
        // affected.
        m_no_value_mask.set(CMetabolicColumns::MIXING_LACTATE);
        m_title_prefix = _("Mixing Chamber Calculations : ");
    }
    // wxGetTranslation returns its argument when there is no translation, so such a unit keeps its
    // text.
    for (wxString& unit : m_units)
        unit = wxGetTranslation(unit);
    m_units_row = 1;
    SetColumnRoles(CMetabolicColumns::ForMode(m_Mode));
    // Replaces whatever zones there were, leaving exactly NUM_ZONES default ones.
    m_Zones.assign(NUM_ZONES, CZoneData());
    m_data_name = _("Metabolic Data");
    // Elapsed minutes and seconds, with hours from one hour on.
    m_time_display_mode = 2;
}

// Keeps the column numbers in members so that code using a quantity need not ask for the mode. The
// numbers differ with the catalog, so this has to be given the columns of the same mode as
// UseCatalog.
void CMetabolicCalculationsDialog::SetColumnRoles(const CMetabolicColumns& c)
{
    m_ColSel = c.sel;
    m_ColTime = c.time;
    m_ColAbsVO2 = c.abs_vo2;
    m_ColAbsVCO2 = c.abs_vco2;
    m_ColRelVO2 = c.rel_vo2;
    m_ColRelVCO2 = c.rel_vco2;
    m_ColRER = c.rer;
    m_ColREE = c.ree;
    m_ColMETS = c.mets;
    m_ColFeO2 = c.fe_o2;
    m_ColFeCO2 = c.fe_co2;
    m_ColVE = c.ve;
    m_ColFat = c.fat;
    m_ColCarbs = c.carbs;
    m_ColCalories = c.calories;
    m_ColWatts = c.watts;
    m_ColHR = c.hr;
    m_ColMark = c.mark;
}

bool CMetabolicCalculationsDialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                          const wxSize& size, long style)
{
    // The axis panels used below belong to the created window, so a failed creation must return
    // before they are touched.
    if (!CreateModuleWindow(parent, id, caption, pos, size, style))
        return false;
    // The module's graphs scale themselves: the axes offer no menu.
    m_x_axis_panel->m_enable_menu = false;
    m_y_axis_panel->m_enable_menu = false;
    return true;
}

// ---- Binding.

bool CMetabolicCalculationsDialog::UpdateDialogWithData(CPlxDocument* doc)
{
    // A null document leaves the current binding untouched.
    if (!doc)
        return false;
    ShowATRow(false);
    // RecreateResultsFolders and CopyPreviousTests below read the document from this member, not
    // from the parameter, so it has to be set before them.
    m_document = doc;
    CDataModule& module = doc->DataModule();
    // Points into the document's data module and is not owned here, so the dialog has to be bound
    // anew before that document goes away.
    m_pReport = &module.GetMetabolicReport();
    // CopyPreviousTests compares against this time to leave the current test out, so it must be
    // read before that call.
    m_TestTime = module.GetFileStartTime();
    UpdateBaseDialogWithData(doc, SettingsRecordType());
    SetUpCustomGraphTables();
    RecreateResultsFolders();
    CopyPreviousTests();
    LoadParameterData();
    m_CurrentSection = 0;
    LoadReportTemplate();
    return true;
}

// Runs at every binding and puts both graphs back to their defaults: time on the X axis and, for
// each of the four curves, no variable, dots and automatic limits. Choices made for an earlier
// document are lost.
void CMetabolicCalculationsDialog::SetUpCustomGraphTables()
{
    wxArrayString variables;
    variables.Add(_("None"));
    // Parameters 0 and 1 are left out and one fixed entry stands in front, so list index 1 is
    // parameter 2 and index 5 is parameter 6. The X choice below follows the same rule with Time
    // in the place of None.
    for (int i = 2; i < m_num_parameters; ++i)
        variables.Add(m_short_labels[i]);
    // One colour for each of the four grid rows, by row number; the loop below indexes this list
    // with the row.
    m_CustomColours = {*wxBLUE, *wxRED, *wxCYAN, *wxGREEN};
    const wxString headers[5] = {_("Variable"), _("Color"), _("Type"), _("Ymax"), _("Ymin")};
    const int widths[5] = {150, 50, 75, 75, 75};
    wxArrayString types;
    types.Add(_("Line"));
    types.Add(_("Dot"));
    types.Add(_("Bar"));
    for (size_t g = 0; g < 2; ++g) {
        wxChoice* choice = m_CustomXChoice[g];
        choice->Clear();
        choice->Append(_("Time"));
        for (int i = 2; i < m_num_parameters; ++i)
            choice->Append(m_short_labels[i]);
        choice->SetSelection(0);
        wxGrid* sheet = m_CustomYSheet[g];
        // wxGrid allows CreateGrid only once, so a second binding keeps the grid and just rewrites
        // its cells.
        if (sheet->GetNumberRows() == 0)
            sheet->CreateGrid(4, 5);
        sheet->SetRowLabelSize(30);
        for (int c = 0; c < 5; ++c) {
            sheet->SetColLabelValue(c, headers[c]);
            sheet->SetColSize(c, widths[c]);
        }
        for (int r = 0; r < 4; ++r) {
            // The grid takes over the reference to each editor and releases it when it is
            // replaced, so every cell gets a new object. One shared editor would need its
            // reference count raised for each further cell.
            sheet->SetCellEditor(r, 0, new wxGridCellChoiceEditor(variables));
            sheet->SetCellEditor(r, 2, new wxGridCellChoiceEditor(types));
            // The colour is shown by the cell background alone; the cell's text is left empty.
            sheet->SetCellBackgroundColour(r, 1, m_CustomColours[size_t(r)]);
            sheet->SetCellValue(r, 0, _("None"));
            sheet->SetCellValue(r, 1, wxString());
            sheet->SetCellValue(r, 2, _("Dot"));
            sheet->SetCellValue(r, 3, _("Auto"));
            sheet->SetCellValue(r, 4, _("Auto"));
        }
    }
}

void CMetabolicCalculationsDialog::RecreateResultsFolders()
{
    const wxString user = m_document->DataModule().GetUserFolder();
    // With an empty user folder this path starts at the file system root, which is why the return
    // below has to come before the deletion.
    m_ResultsFolder = user + wxFILE_SEP_PATH + wxT("metabolic_results");
    m_ImagesFolder = m_ResultsFolder + wxFILE_SEP_PATH + wxT("images");
    // Without a user folder nothing is written anywhere.
    if (user.empty())
        return;
    // Files from an earlier binding go with the folder, so results to be kept must be stored
    // elsewhere before the dialog is bound again.
    m_document->DataModule().DeleteDirectory(m_ResultsFolder);
    // The parent comes first because Mkdir without the full-path flag creates only the last level
    // of a path.
    wxFileName::Mkdir(m_ResultsFolder, wxS_DIR_DEFAULT);
    wxFileName::Mkdir(m_ImagesFolder, wxS_DIR_DEFAULT);
}

void CMetabolicCalculationsDialog::CopyPreviousTests()
{
    m_PreviousTests.clear();
    wxDateTime current = m_TestTime;
    // Works on a copy, so m_TestTime keeps its milliseconds. A start at 10:15:30.250 becomes
    // 10:15:30.000 and then equals a stored time in whole seconds; wxDateTime must be valid before
    // it is changed.
    if (current.IsValid())
        current.SetMillisecond(0);
    for (const CSubjectTimedData& test : m_document->SubjectTests()) {
        // The validity tests come first because wxDateTime must not be compared while invalid. A
        // test is left out only when both times are known and equal; with either one unknown it is
        // kept.
        if (!current.IsValid() || !test.m_start_time.IsValid() || test.m_start_time != current)
            m_PreviousTests.push_back(test);
    }
}

// ---- Idle, graphs and the small handlers.

void CMetabolicCalculationsDialog::OnIdle(wxIdleEvent& event)
{
    // Several changes made before the next idle event cost one recalculation. The flag is cleared
    // first, so a change raised during the work is handled on a later pass, and the zones are
    // recalculated before the graph that follows.
    if (m_ZonesChanged) {
        m_ZonesChanged = false;
        CalculateZoneParameters();
        UpdateGraph();
    }
    if (m_raw_data_changed)
        OnRawDataChanged();
    // Tested last, so a redraw requested by the raw data step happens in this same pass. The
    // redraw for changed zones clears this flag, which keeps the graph from being drawn twice.
    if (m_update_graph)
        UpdateGraph();
    // Lets the event go on to other idle handlers, which it would not reach otherwise.
    event.Skip();
}

// Draws at once, without the status texts, and leaves a pending m_update_graph set, so OnIdle may
// still draw again.
void CMetabolicCalculationsDialog::ShowCyclesInCurrentGroup()
{
    ViewGraph();
}

void CMetabolicCalculationsDialog::UpdateGraph()
{
    m_status_text->SetLabel(_("Updating Graph"));
    // Cleared before drawing so that a request raised by ViewGraph itself is not lost.
    m_update_graph = false;
    {
        // The inner block ends the busy cursor before the status text reports that drawing is
        // done.
        wxBusyCursor busy;
        ViewGraph();
    }
    m_status_text->SetLabel(_("Done Updating Graph."));
}

// Bound to the Calculate button in the event table, so pressing it runs the same path as a change
// of channel.
void CMetabolicCalculationsDialog::OnMBChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

void CMetabolicCalculationsDialog::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // Pages count from 0, so this is the third page; its information is refreshed only when it is
    // opened.
    if (event.GetSelection() == 2)
        UpdateInfoString(VolumeDisplayChannel());
}

// The maximum heart rate and the ten percentage controls, a minimum and a maximum for each of five
// zones, lead to the same call, so one edit recalculates the subject's zones as a whole.
void CMetabolicCalculationsDialog::OnMaxhrSpinctrlUpdated(wxSpinEvent&)
{
    CalculateSubjectHrZones(false);
}

void CMetabolicCalculationsDialog::OnZoneMinHrPctUpdated(wxSpinEvent&)
{
    CalculateSubjectHrZones(false);
}

void CMetabolicCalculationsDialog::OnZoneMaxHrPctUpdated(wxSpinEvent&)
{
    CalculateSubjectHrZones(false);
}

void CMetabolicCalculationsDialog::OnZoneMinHrSubUpdated(wxSpinEvent&) {}

void CMetabolicCalculationsDialog::OnZoneMaxHrSubUpdated(wxSpinEvent&) {}

void CMetabolicCalculationsDialog::OnZoneColorButtonClick(wxCommandEvent&) {}

void CMetabolicCalculationsDialog::ShowATRow(bool show)
{
    // Without the sizer there is no row to show or hide, and the call does nothing.
    if (!m_ATSizer)
        return;
    m_ATSizer->ShowItems(show);
    // ShowItems changes visibility only; the panel needs a new layout to close or open the gap.
    if (m_setup_panel)
        m_setup_panel->Layout();
}
