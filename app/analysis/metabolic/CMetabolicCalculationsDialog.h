// The offline analysis of cardio-pulmonary exercise tests.
#pragma once

#include "CCalculationsDialogBase.h"
#include "CMetabolicColumns.h"
#include "CMetabolicSetupRecord.h"
#include "CMetabolicZones.h"
#include "CSubjectTimedData.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/geometry.h>
#include <wx/intl.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <vector>

class CDisplayChannel;
class CMetabolicReport;
class wxBookCtrlEvent;
class wxChoice;
class wxHtmlWindow;
class wxImage;
class wxSizer;
class wxSpinCtrl;
class wxSpinCtrlDouble;
struct CLegend;
struct CYaxisData;

// One result row per breath (breath by breath, mode 1, settings record 3, 21 parameters) or
// per averaging period (mixing chamber, any other mode, record 4, 20 parameters) of the block
// under the middle of the main window, from the O2, CO2 and volume channels with an optional
// heart-rate, energy and respiratory-rate channel. The user picks the channels, enters the
// subject and the inspired air on a five-page set-up notebook and presses "Calculate". Both
// modes share one window id and so one slot of the main frame; each stores back the record it
// was bound to. Modeless; GUI thread only.
class CMetabolicCalculationsDialog : public CCalculationsDialogBase
{
public:
    static constexpr int METABOLIC_TYPE = 3;
    static constexpr int MIXING_CHAMBER_TYPE = 4;
    // The window id of both modes, and so the slot it closes.
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + MIXING_CHAMBER_TYPE;
    static constexpr int NUM_ZONES = CMetabolicZones::NUM_ZONES;
    // The optional channel lists' "None" item carries the base's NO_CHANNEL.
    // The barometric correction until the volume channel's settings give a pressure.
    static constexpr double DEFAULT_VOLUME_FACTOR = CMetabolicColumns::DEFAULT_VOLUME_FACTOR;

    enum
    {
        ID_O2_CHANNEL = 10039,
        ID_CO2_CHANNEL = 10040,
        ID_VOLUME_CHANNEL = 10041,
        ID_HR_CHANNEL = 10042,
        ID_ENERGY_CHANNEL = 10043,
        ID_RESP_RATE_CHANNEL = 10044,
        ID_LOAD_SUBJECT = 10045,
        ID_SAVE_SUBJECT = 10046,
        ID_NAME = 10047,
        ID_PROTOCOL = 10048,
        ID_AGE = 10049,
        ID_SEX = 10050,
        ID_AVERAGE = 10051,
        ID_HEIGHT = 10052,
        ID_WEIGHT = 10053,
        ID_INSP_O2 = 10054,
        ID_INSP_CO2 = 10055,
        ID_FLOW_RATE = 10056,
        ID_INFO_TEXT = 10057,
        ID_HEIGHT_UNIT = 10058,
        ID_WEIGHT_UNIT = 10059,
        ID_ZONE_BASIS = 10060,
        ID_CALCULATE = 10061,
        ID_CALCULATE_AT = 10062,
        ID_AT_HR_TEXT = 10063,
        ID_DIASTOLIC = 10064,
        ID_SYSTOLIC = 10065,
        ID_STATUS = 10066,
        ID_FIRST_GRAPH = 10067,
        ID_LAST_GRAPH = 10084,
        ID_RESULTS_PANEL = 10085,
        ID_NOTEBOOK = 10086,
        ID_CHANNELS_PAGE = 10087,
        ID_SETTINGS_PAGE = 10088,
        ID_CUSTOM_PAGE = 10090,
        ID_CUSTOM_TITLE1 = 10091,
        ID_CUSTOM_TITLE2 = 10092,
        ID_CUSTOM_X1 = 10093,
        ID_CUSTOM_Y1 = 10094,
        ID_CUSTOM_X2 = 10095,
        ID_CUSTOM_Y2 = 10096,
        ID_PLOT_GRAPH1 = 10097,
        ID_PLOT_GRAPH2 = 10098,
        ID_MAX_HR = 10099,
        ID_ZONES_PAGE = 10100,
        ID_FIRST_ZONE_COLOUR = 10101,
        ID_FIRST_ZONE_MIN = 10106,
        ID_FIRST_ZONE_MAX = 10111,
        ID_FIRST_ZONE_MIN_SUB = 10116,
        ID_FIRST_ZONE_MAX_SUB = 10121,
        ID_TEMPLATE_PANEL = 10126,
        ID_TEMPLATE_TAG = 10127,
        ID_TEMPLATE_INSERT = 10128,
        ID_TEMPLATE_TEXT = 10129,
        ID_RESULTS_HTML = 10130,
        ID_PRINT_RESULTS = 10131,
        ID_CREATE_REPORT = 10132,
        ID_SAVE_HTML = 10133,
        ID_TEMPLATE_H1 = 10134,
        ID_TEMPLATE_H2 = 10135,
        ID_TEMPLATE_H3 = 10136,
        ID_LOGO = 10137,
        ID_REPORT_PAGE = 10138,
        ID_CREATE_AND_SAVE_REPORT = 10139,
        ID_LOAD_REPORT_TEMPLATE = 10140,
        ID_SAVE_REPORT_TEMPLATE = 10141,
        ID_LOGO_INFO = 10143,
        ID_ADDRESS = 10144,
        ID_TITLE = 10145,
        ID_GRAPH_WIDTH = 10146,
        ID_SECTION_LIST = 10147,
        ID_PRE_TEXT = 10148,
        ID_SIDE_TEXT = 10149,
        ID_POST_TEXT = 10150,
        ID_TEMPLATE_BOLD = 16839,
        ID_TEMPLATE_UNDERLINE = 16840,
        ID_TEMPLATE_ITALIC = 16841,
    };

    CMetabolicCalculationsDialog();
    CMetabolicCalculationsDialog(wxWindow* parent, CPlxDocument* doc, int mode, int id = DIALOG_ID,
                                 const wxString& caption = _("Metabolic Calculations Dialog"),
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                                 long style = MODULE_WINDOW_STYLE);
    ~CMetabolicCalculationsDialog() override;

    // The member defaults and the mode's tables.
    void Init();
    // The base's window with the set-up notebook, maximised, the sash in the middle. True.
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    // Binds the dialog to the document: the stored record of the mode, the custom-graph
    // tables, the results folders made afresh in the user folder, the subject's other tests,
    // the controls from the record and the report page from the report template. Calculates
    // nothing. False without a document.
    bool UpdateDialogWithData(CPlxDocument* doc);

    // ---- The base's operations.
    void OnIdle(wxIdleEvent& event) override;
    void ShowCyclesInCurrentGroup() override;
    void CreateSetupPanelControls() override;
    // "Calculate": the controls into the record, the rows of the block under the middle of
    // the main window, the volume correction, then the refresh from the rows.
    void OnChChanged() override;
    // The table, the segment list and the ranges from the rows; then the zones and the
    // threshold and a graph request.
    void OnRawDataChanged() override;
    void UpdateGraph() override;
    void LoadParameterData() override;
    void SaveParameterData() override;
    // Both modes close through the mixing chamber's slot; each stores the record it was
    // bound to, so that closing one mode leaves the other's record as it was.
    int SettingsRecordType() const override { return m_Mode == 1 ? METABOLIC_TYPE : MIXING_CHAMBER_TYPE; }
    // The graph menu: "Copy Graph" and the graphs of the mode.
    void OnGraphMenu(wxCommandEvent& event) override;
    // A graph of the menu (ids 10067 to 10084).
    virtual void OnViewGraph(wxCommandEvent& event);

    // ---- The graphs. The graph on screen (m_graph_view): its channel checks, its drawing,
    // the pane laid out and the table's statistics.
    void ViewGraph();
    void DrawMETABOLICGraph();
    void DrawVCO2_VO2Graph();
    void DrawVE_VO2Graph();
    void DrawVE_VCO2_Graph();
    void DrawHRVCO2_VO2_Graph();
    void DrawTV_VE_Graph();
    void DrawPCT_FatGraph();
    void DrawFat_HR_Graph();
    // Against the work rate, over the exercise rows; "No Energy Channel Selected." without one.
    void DrawVE_WATTS_Graph();
    void DrawHRVO2HR_WATTS_Graph();
    void DrawVO2VCO2_WATTS_Graph();
    void DrawVEVO2VEVCO2_WATTS_Graph();
    void DrawREE_WATTS_Graph();
    // The subject's earlier tests and the analysed one, each as a plateau above its date.
    void DrawTrendHRGraph();
    void DrawTrendVO2Graph();
    void DrawTrendVCO2Graph();
    // The summary of the analysed test: its results table (m_CalculationsHtml, empty without a
    // heart-rate channel) and its dated record m_CurrentTest, computed afresh on every pass.
    void UpdateCalculations();
    // The results grid's Mean row in the column of a catalog parameter; empty where the grid
    // shows no such column or holds no statistics.
    wxString MeanRowText(int parameter) const;

    // ---- Custom graphs.
    // "Plot Graph1" and "Plot Graph2": the table's open edit kept, then the graph drawn.
    void OnPlotCustomGraph(wxCommandEvent& event);
    void OnPlotCustomGraph2(wxCommandEvent& event);
    // Custom graph m_CustomGraphIndex: the chosen X column against the table's variables.
    void Draw_Custom_Graph();
    // A double click in a table's "Color" column: that row's colour, shared by both graphs.
    void OnCustomYAxisDoubleClick(wxGridEvent& event);
    // A double click on any graph selects the first checked row within 1 % of the X span.
    void OnGraphDoubleClick(wxCommandEvent& event) override;

    // ---- Subject files.
    // "Load Subject": the subject fields and the earlier tests from a chosen file; Cancel
    // changes nothing.
    void OnLoadSubject(wxCommandEvent& event);
    // "Save Subject": the subject, the earlier tests and the analysed test into a chosen file.
    void OnSaveSubject(wxCommandEvent& event);
    // The subject file at path read into the fields and the earlier tests; false, with
    // nothing changed, for a file that holds no subject.
    bool LoadSubjectFrom(const wxString& path);
    // The subject file written under a temporary name and renamed over path, so that a
    // failed write keeps the old file; false, with a message, when it cannot be written.
    bool SaveSubjectTo(const wxString& path);
    // The graph menu's labels by graph number, 0 to 17.
    static const char* const GRAPH_LABELS[18];

    // ---- The zones and the anaerobic threshold.
    // The zone bounds from the spins and the zone basis, shown beside the spins; with
    // `recompute` the idle pass recomputes the zone statistics afterwards.
    void CalculateSubjectHrZones(bool recompute);
    // Each row's zone, its grid line in the zone's colour and its zone mark; the zones'
    // statistics over the exercise rows.
    void CalculateZoneParameters();
    // The automatic fit segments.
    void CalculateATIndices();
    // The two lines and their crossing; without a threshold the heart rate at it is -1, the
    // lines 0 and its label empty.
    void CalculateAT();
    // The heart rate of the first exercise row at the threshold, the zones again when they are
    // based on it, and its label.
    void CalculateHRatAT();
    // "Calculate AT": on the VCO2 vs VO2 graph the segments may come from the dragged markers.
    void OnCalculateAT(wxCommandEvent& event);
    // A marker of the chart moved: on the VCO2 vs VO2 graph the first one is the threshold.
    void OnXYCursorChanged(wxCommandEvent& event) override;

    // ---- The results summary.
    // The heading (into the base's information text), the patient panel and the test
    // conditions from the set-up controls; the subject's metric age, height and weight into
    // the current test; the volume factor from the channel's barometric pressure when the
    // channel has its three extra parameters. The channel may be null.
    void UpdateInfoString(CDisplayChannel* channel);
    // The display channel of the volume list's choice; null for "None" or no such channel.
    CDisplayChannel* VolumeDisplayChannel() const;

    // ---- The report page.
    // The report template's address, title, graph width and sections into the report page.
    void LoadReportTemplate();
    // The texts of the section being edited into the page; a template without sections
    // clears and hides the three texts.
    void LoadReportSection();
    void Updatev2ReportPanel();
    // The three texts of the section being edited into the template; nothing for an index
    // out of range.
    void SaveReportSection();
    // Address, title, graph width and the check marks into the template.
    void SaveReportTemplate();

    // ---- The zone and normative tables of the reports.
    wxString GetZonesHTMLString() const;
    wxString Getv2ZonesHTMLString() const;
    wxString GetNormativeDataString() const;

    // ---- The reports.
    // The tag layout from the template text box, shown in the preview.
    void CalculateResults();
    // The section layout from the report template.
    void Calculatev2Results();
    // The last report as a web page: the page at path and its pictures in the folder named
    // after it plus "_files". Pictures are copied before the page is written, so that no
    // page refers to a picture that is missing; false, with the reason shown, on any failure.
    bool SaveReportTo(const wxString& path);
    // The pictures and files a report could not write, in the order met; shown once the
    // report is built.
    wxArrayString m_ReportFailures;

    // ---- Handlers.
    void OnMBChComboboxSelected(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnMaxhrSpinctrlUpdated(wxSpinEvent& event);
    void OnZoneMinHrPctUpdated(wxSpinEvent& event);
    void OnZoneMaxHrPctUpdated(wxSpinEvent& event);
    void OnZoneMinHrSubUpdated(wxSpinEvent& event);
    void OnZoneMaxHrSubUpdated(wxSpinEvent& event);
    void OnZoneColorButtonClick(wxCommandEvent& event);
    void OnSectionChecklistboxSelected(wxCommandEvent& event);
    void OnTemplateH1(wxCommandEvent& event);
    void OnTemplateH2(wxCommandEvent& event);
    void OnTemplateH3(wxCommandEvent& event);
    void OnTemplateBold(wxCommandEvent& event);
    void OnTemplateUnderline(wxCommandEvent& event);
    void OnTemplateItalic(wxCommandEvent& event);
    void OnTemplateInsertButtonClick(wxCommandEvent& event);
    void OnButtonCreateReportClick(wxCommandEvent& event);
    void OnButtonPrintResultsClick(wxCommandEvent& event);
    void OnButtonSaveHtmlClick(wxCommandEvent& event);
    void OnCreateAndSaveReport(wxCommandEvent& event);
    void OnLoadReportTemplate(wxCommandEvent& event);
    void OnSaveReportTemplate(wxCommandEvent& event);
    void OnUpdateLogo(wxCommandEvent& event);
    // The template file at path into the document's template, with its logo; false, with
    // the template as it was and the reason shown, for a file that holds no template.
    bool LoadReportTemplateFrom(const wxString& path);
    // The template into a file, whole or not at all; false, with a message, on failure.
    bool SaveReportTemplateTo(const wxString& path);
    // A picture file as the laboratory's logo: copied to "logo.jpg" in the user folder and
    // kept as the template's logo. False, with the old logo kept and a message, for a file
    // that is no picture or cannot be copied.
    bool TakeLogo(const wxString& path);

    // The mapped index stored with the selected item of a channel list; NO_CHANNEL for the
    // "None" item, -1 without a selection.
    static int SelectedChannel(const wxComboBox* combo);

    // ---- Members, in the order the module's parts know them. Controls belong to the
    // window tree.
    wxSizer* m_ATSizer = nullptr;
    wxStaticText* m_ATHRText = nullptr;
    wxButton* m_CalcATButton = nullptr;
    // The base's set-up notebook and status line.
    wxNotebook*& m_Notebook = m_notebook;
    wxComboBox* m_O2ChCombo = nullptr;
    wxComboBox* m_CO2ChCombo = nullptr;
    wxComboBox* m_VolChCombo = nullptr;
    wxComboBox* m_HRChCombo = nullptr;
    wxComboBox* m_EnergyChCombo = nullptr;
    wxComboBox* m_RespRateChCombo = nullptr;
    wxStaticText*& m_StatusText = m_status_text;
    std::array<wxSpinCtrl*, NUM_ZONES> m_ZoneMinPctSpin{};
    std::array<wxSpinCtrl*, NUM_ZONES> m_ZoneMaxPctSpin{};
    std::array<wxStaticText*, NUM_ZONES> m_ZoneRangeText{};
    std::array<wxButton*, NUM_ZONES> m_ZoneColourButton{};
    wxSpinCtrl* m_MaxHRSpin = nullptr;
    wxSpinCtrlDouble* m_InspO2Spin = nullptr;
    wxSpinCtrlDouble* m_InspCO2Spin = nullptr;
    wxSpinCtrlDouble* m_FlowRateSpin = nullptr;
    wxSpinCtrl* m_AverageSpin = nullptr;
    wxSpinCtrl* m_WeightSpin = nullptr;
    wxTextCtrl* m_NameText = nullptr;
    wxTextCtrl* m_ProtocolText = nullptr;
    wxSpinCtrl* m_AgeSpin = nullptr;
    wxSpinCtrl* m_HeightSpin = nullptr;
    wxComboBox* m_SexCombo = nullptr;
    wxComboBox* m_WeightUnitCombo = nullptr;
    wxComboBox* m_HeightUnitCombo = nullptr;
    wxSpinCtrl* m_SystolicSpin = nullptr;
    wxSpinCtrl* m_DiastolicSpin = nullptr;
    wxComboBox* m_ZoneBasisCombo = nullptr;
    wxPanel* m_ResultsPanel = nullptr;
    wxPanel* m_TemplatePanel = nullptr;
    std::array<wxTextCtrl*, 2> m_CustomTitleText{};
    std::array<wxChoice*, 2> m_CustomXChoice{};
    std::array<wxGrid*, 2> m_CustomYSheet{};
    int m_CustomGraphIndex = 0;
    wxChoice* m_TemplateTagChoice = nullptr;
    wxHtmlWindow* m_ResultsHtmlWindow = nullptr;
    wxTextCtrl* m_TemplateText = nullptr;
    wxPanel* m_ReportPanel = nullptr;
    wxStaticText* m_LogoInfoText = nullptr;
    wxStaticText* m_AddressLabel = nullptr;
    wxTextCtrl* m_AddressText = nullptr;
    wxStaticText* m_TitleLabel = nullptr;
    wxTextCtrl* m_TitleText = nullptr;
    wxSpinCtrl* m_GraphWidthSpin = nullptr;
    wxCheckListBox* m_SectionList = nullptr;
    wxStaticText* m_PreTextLabel = nullptr;
    wxTextCtrl* m_PreText = nullptr;
    wxStaticText* m_SideTextLabel = nullptr;
    wxTextCtrl* m_SideText = nullptr;
    wxStaticText* m_PostTextLabel = nullptr;
    wxTextCtrl* m_PostText = nullptr;
    wxStaticText* m_ZoneHeaderText = nullptr;
    int m_CurrentSection = 0;
    bool m_ZonesChanged = false;
    wxDateTime m_TestTime;
    std::array<float, 4> m_ATRange{};
    int m_ATSeg1First = -1;
    int m_ATSeg1Last = -1;
    int m_ATSeg2First = -1;
    int m_ATSeg2Last = -1;
    CSubjectTimedData m_CurrentTest;
    std::vector<CSubjectTimedData> m_PreviousTests;
    int m_ColSel = 0;
    int m_ColTime = 1;
    int m_ColAbsVO2 = 2;
    int m_ColAbsVCO2 = 3;
    int m_ColRelVO2 = 4;
    int m_ColRelVCO2 = 5;
    int m_ColRER = 6;
    int m_ColREE = 7;
    int m_ColMETS = 8;
    int m_ColFeO2 = 9;
    int m_ColFeCO2 = 10;
    int m_ColVE = 14;
    int m_ColFat = 17;
    int m_ColCarbs = 18;
    int m_ColCalories = 19;
    int m_ColWatts = 15;
    int m_ColHR = 16;
    int m_ColMark = 20;
    wxString m_ReportHtml;
    wxString m_CalculationsHtml;
    wxString m_ResultsFolder;
    wxString m_ImagesFolder;
    wxString m_PatientInfoHtml;
    wxString m_TestInfoHtml;
    wxString m_SummaryHtml;
    std::vector<CZoneData> m_Zones;
    std::array<int, NUM_ZONES> m_ZoneMinPct{};
    std::array<int, NUM_ZONES> m_ZoneMaxPct{};
    std::array<int, NUM_ZONES> m_ZoneLowHR{};
    std::array<int, NUM_ZONES> m_ZoneHighHR{};
    std::array<wxColour, NUM_ZONES> m_ZoneColour;
    std::array<std::vector<wxPoint2DDouble>, NUM_ZONES> m_ZoneMarks;
    std::vector<int> m_RowZone;
    double m_ATSlope1 = 0;
    double m_ATIntercept1 = 0;
    double m_ATSlope2 = 0;
    double m_ATIntercept2 = 0;
    double m_ATVO2 = 0;
    int m_ATRow = -1;
    int m_PeakHRRow = 0;
    int m_PeakHR = 0;
    int m_ATHR = 0;
    int m_BaseHR = 0;
    double m_BaseVO2 = 0;
    double m_ATVCO2 = 0;
    double m_BaseVCO2 = 0;
    int m_ExerciseRows = 0;
    int m_GraphXCol = 0;
    std::vector<wxColour> m_CustomColours;
    double m_VolumeFactor = DEFAULT_VOLUME_FACTOR;
    int m_Mode = 1;
    std::vector<wxPoint2DDouble> m_Points1;
    std::vector<wxPoint2DDouble> m_Points2;
    std::vector<wxPoint2DDouble> m_Points3;
    std::vector<wxPoint2DDouble> m_Points4;
    std::vector<CLegend> m_Legends;
    double m_MaxVCO2 = 0;
    double m_MinVCO2 = 0;
    double m_MaxVO2 = 0;
    double m_MinVO2 = 0;
    double m_MaxRER = 1.5;
    double m_MinRER = 0;
    double m_MaxHRAxis = 200;
    int m_MinHR = 1000;
    double m_MaxVE = 0;
    double m_MinVE = 0;
    double m_MaxTV = 0;
    double m_MinTV = 0;
    double m_MaxWatts = 0;
    double m_MinWatts = 0;
    double m_MaxREE = 0;
    double m_MinREE = 0;
    int m_MaxFatPct = 100;
    int m_MaxCarbPct = 100;
    int m_HRCh = -1;
    int m_EnergyCh = -1;
    int m_RespRateCh = -1;
    bool m_HasWatts = false;
    // The data module's report template; not owned.
    CMetabolicReport* m_pReport = nullptr;

private:
    wxWindow* CreateChannelsPage(wxWindow* notebook);
    wxWindow* CreateSettingsPage(wxWindow* notebook);
    wxWindow* CreateZonesPage(wxWindow* notebook);
    wxWindow* CreateCustomGraphPage(wxWindow* notebook);
    void CreateResultsPanel(wxWindow* notebook);
    void CreateTemplatePanel(wxWindow* notebook);
    wxWindow* CreateReportPage(wxWindow* notebook);
    // The X choices and Y tables of both custom graphs from the mode's labels.
    void SetUpCustomGraphTables();
    // "metabolic_results" and its "images" folder, emptied, in the user folder.
    void RecreateResultsFolders();
    // The document's subject tests other than this one, by start time to the second.
    void CopyPreviousTests();
    // The channel lists from the document's titles, with the stored or guessed choice.
    void FillChannelLists(const CMetabolicSetup& setup, bool stored);
    CMetabolicSetup ReadSetup() const;
    void WriteSetup(const CMetabolicSetup& setup, bool numbers_read);
    void SetColumnRoles(const CMetabolicColumns& columns);
    // The segment list: "1" to "n", all but the first checked.
    void ListRows(int n);
    void TakeRanges();
    void ShowATRow(bool show);
    // ---- The steps of every graph.
    // Records the graph and its X column; false without rows.
    bool BeginGraph(int number, int x_column);
    // Row i checked in the segment list, written into the table's "Sel" column.
    bool RowShown(int i);
    // The series in drawing order to the chart; no styles for the chart's defaults.
    void ShowSeries(const std::vector<std::vector<wxPoint2DDouble>*>& series, const std::vector<wxColour>& colours,
                    const std::vector<int>& styles);
    void SetValueAxes(const wxString& x_title, bool time, const wxString& y_title);
    void SetMultiAxes(const wxString& x_title, bool time, const std::vector<CYaxisData>& axes);
    // The time axis of the time graphs: 0 to the last row's time (twice it with one row).
    void SetTimeBounds();
    // The values of a test (null: the analysed one) as plateau heights, red, blue, green.
    using TrendValues = std::function<std::array<double, 3>(const CSubjectTimedData* test)>;
    void DrawTrendGraph(const TrendValues& values, const wxString& title, const wxString (&legends)[3]);
    // A result row, and a quantity of it as a fraction of its axis.
    using RowValues = std::vector<double>;
    using RowPlace = std::function<double(const RowValues& row)>;
    // The checked rows before the exercise end into m_Points1 (black) and, when red is
    // given, m_Points2, each at its place on the X axis between m_x_min and m_x_max.
    void PlotExerciseRows(int x_column, const RowPlace& black, const RowPlace& red);
    // The marks of row i's heart-rate zone; null for a row in no zone.
    std::vector<wxPoint2DDouble>* RowZoneMarks(size_t i);
    // Row i of n in its zone's marks, at its share of the rows.
    void MarkRowZone(size_t i, size_t n);
    // The checked rows against time from 0 to m_x_max: each curve's series emptied and the
    // zones' marks as well, then each checked row in each curve's series at the curve's place
    // and in its zone's marks.
    using TimeCurve = std::pair<std::vector<wxPoint2DDouble>*, RowPlace>;
    void PlotTimeRows(const std::vector<TimeCurve>& curves);
    // The series followed by a strip of each zone's marks (only the zones with marks when
    // asked), to the chart.
    void ShowSeriesWithZones(std::vector<std::vector<wxPoint2DDouble>*> series, std::vector<wxColour> colours,
                             std::vector<int> styles, bool marked_zones_only);
    void DrawWorkRateGraph(int number, const RowPlace& black, const RowPlace& red, const std::vector<CYaxisData>& axes);
    void PlotCustomGraph(int index);
    // The result column 2 to N - 1 whose short label is the text exactly; -1 for none.
    int ColumnOfShortLabel(const wxString& label) const;
    // The expired volume against the column over the exercise rows: graphs 2 and 3.
    void DrawVentilationGraph(int number, int x_column, double x_max, double x_min, const wxString& x_title);
    // "No Heart Rate Channel Selected." and the like.
    void ShowGraphMessage(const wxString& text);
    // ---- Report steps.
    // The selected text of the template box between the tags, or the empty pair at the
    // insertion point.
    void WrapTemplateSelection(const wxString& open, const wxString& close);
    // Draws the graph, lets the chart repaint and saves it as a JPEG picture of the images
    // folder; the picture's path, or empty (and the failure kept) when it was not written.
    wxString CaptureGraph(void (CMetabolicCalculationsDialog::*draw)(), const wxString& file);
    // A picture of the program saved into the images folder; its path or empty.
    wxString SaveReportPicture(const wxImage& image, const wxString& file);
    // A file copied into the images folder under the name; its path or empty.
    wxString CopyReportPicture(const wxString& source, const wxString& file);
    // The tag layout's logo: the stored one of the user folder, asked for once.
    wxString TagLayoutLogo();
    // One section of the section layout; empty when the section is left out.
    wxString SectionRows(int index);
    // Tells the user which pictures or files a report could not write.
    void ShowReportFailures();

    wxDECLARE_DYNAMIC_CLASS(CMetabolicCalculationsDialog);
    wxDECLARE_EVENT_TABLE();
};
