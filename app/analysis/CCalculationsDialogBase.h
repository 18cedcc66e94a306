// The dialog every offline analysis module derives from.
#pragma once

#include "CZvoDialog.h"
#include "CGridTextForm.h"
#include "COfflineCalcData.h"
#include "CResultsTableBody.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/geometry.h>
#include <wx/string.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <vector>

class CAxisPanel;
class CMultiYAxisPanel;
class CPlxDocument;
class CXYDataChart;
class CZvoBaseChart;
struct CycleGraphPoint;
class wxBitmap;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckListBox;
class wxCloseEvent;
class wxComboBox;
class wxContextMenuEvent;
class wxDC;
class wxGrid;
class wxGridEvent;
class wxIdleEvent;
class wxItemContainer;
class wxMenu;
class wxNotebook;
class wxPanel;
class wxSpinDoubleEvent;
class wxSpinEvent;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

// How a labelled list column of a set-up panel lies: the border around the column, the
// label's and the list's sizer flags and borders, and the list's width, in pixels.
struct CheckListColumnLayout
{
    int column_border = 3;
    int label_flags = wxALL;
    int label_border = 3;
    int list_flags = wxEXPAND | wxALL;
    int list_border = 3;
    int list_width = 100;
};

// Lays out the module's set-up panel, the raw-data chart with two cursors, the XY chart with
// its axes and graph-menu button, the results grid and the button row; binds the dialog to
// a document and the stored settings record of its analysis type; defers the module's
// redraws and recalculations to idle time; stores the record back when the dialog is
// confirmed or closed. A module runs the default constructor, its own Init, then Create,
// so that CreateSetupPanelControls reaches the module. GUI thread only.
class CCalculationsDialogBase : public CZvoDialog
{
public:
    // The dialog of analysis type t has the window id FIRST_DIALOG_ID + t.
    static constexpr int FIRST_DIALOG_ID = 11028;
    static constexpr int NUM_ANALYSIS_TYPES = 15;
    // The style a module's window opens with: resizable, with the maximise box and the system
    // menu under its caption; the sweep-averaging windows (ERG, ERP) have no system menu.
    static constexpr long MODULE_WINDOW_STYLE =
        wxCAPTION | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    static constexpr long SWEEP_WINDOW_STYLE = wxCAPTION | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

    enum
    {
        ID_DATA_SPLITTER = 10001,
        ID_DATA_PANE = 10002,
        ID_MAIN_PANEL = 10003,
        ID_DATA_CHART = 10004,
        ID_COPY = 10005,
        ID_EXPORT = 10006,
        ID_ALGORITHMS = 10007,
        ID_TABLE_OPTIONS = 10008,
        ID_CYCLE_LIST = 10009,
        ID_UPPER_PANEL = 10010,
        ID_SETUP_PANEL = 10011,
        ID_GRAPH_PANEL = 10012,
        ID_Y_AXIS = 10013,
        ID_MULTI_Y_AXIS = 10014,
        ID_GRAPH_MENU = 10015,
        ID_XY_CHART = 10016,
        ID_X_AXIS = 10017,
        ID_RESULTS_TABLE = 10021,
        ID_SET_X_SCALE = 10022,
        ID_SET_Y_SCALE = 10023,
        ID_AUTOSCALE_X = 10024,
        ID_AUTOSCALE_Y = 10025,
        ID_EXPORT_AVG_DATA = 10026,
        ID_LOAD_TEMPLATE = 10027,
        ID_SAVE_TEMPLATE = 10028,
        ID_COPY_GRAPH = 10029,
        ID_DISPLAY_TABLE = 10031,
        ID_OPTIONS_DIALOG = 10443,
        ID_SYNC = 11158,
        ID_TABLE_AUTOSIZE = 13086,
        ID_TABLE_SELECT_ALL = 13088,
        ID_TABLE_COPY_SELECTION = 13089,
        ID_TABLE_SPLITTER = 13310,
        ID_SETUP_SPLITTER = 16696,
    };

    CCalculationsDialogBase();
    // For a dialog without a module: the defaults, then Create.
    CCalculationsDialogBase(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                            long style);
    ~CCalculationsDialogBase() override;

    // ---- The operations the modules replace, in this order.
    // Runs the requested operations once each, then lets the event go on.
    virtual void OnIdle(wxIdleEvent& event);
    virtual void CalculateMeanSd();
    virtual void OnGraphMenu(wxCommandEvent& event);
    virtual void OnGroupChecked(wxCommandEvent& event);
    // Asks for a graph redraw on the next idle pass.
    virtual void ShowCyclesInCurrentGroup();
    virtual void CreateSetupPanelControls();
    virtual void OnChChanged();
    // The raw-data pass the next idle pass runs on request; by default it only clears the
    // request, for a module that detects on its own command ("Calculate").
    virtual void OnRawDataChanged();
    virtual void UpdateGraph();
    virtual void LoadParameterData();
    virtual void SaveParameterData();
    virtual void OnAlgorithms(wxCommandEvent& event);
    virtual void OnSetXScale(wxCommandEvent& event);
    virtual void OnSetYScale(wxCommandEvent& event);
    virtual void OnAutoScaleXAxis(wxCommandEvent& event);
    virtual void OnAutoScaleYAxis(wxCommandEvent& event);
    virtual void OnLoadTemplate(wxCommandEvent& event);
    virtual void OnSaveTemplate(wxCommandEvent& event);
    virtual void OnSyncMainWindow(wxCommandEvent& event);
    virtual void OnYAxisScaleChanged(wxCommandEvent& event);
    virtual void OnXAxisScaleChanged(wxCommandEvent& event);
    // Highlights the cycle of the clicked row and asks for a redraw.
    virtual void OnTableCellSelected(wxGridEvent& event);
    // A double click on the results graph, and a cursor or marker dragged on it: a module
    // that picks from its graph or reads its markers takes them; by default the event goes
    // on.
    virtual void OnGraphDoubleClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnXYCursorChanged(wxCommandEvent& event) { event.Skip(); }
    // The module's "Calculate" command (its pass over the data); by default the event goes
    // on.
    virtual void OnCalculateButtonClick(wxCommandEvent& event) { event.Skip(); }
    // The average data into the file at path; by default nothing is written.
    virtual void ExportAvgData(wxString& path);
    // The stored record the dialog writes back when it closes: the type of its window id. A
    // window that shares its id with another kind answers the record it was bound to.
    virtual int SettingsRecordType() const { return GetId() - FIRST_DIALOG_ID; }

    // OK: stores the record and tells the frame, as the close box does; true.
    bool Validate() override;

    // ---- Construction.
    void Init();
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls() override;

    // ---- Binding and the table.
    // Takes the document, its file name, the value format and the stored record of the
    // type, rebuilds the columns and takes the document's display window as sync range.
    bool UpdateBaseDialogWithData(CPlxDocument* doc, int type);
    // Rebuilds the results grid's columns from the catalog and the column mask.
    void OnUpdateTableColumns();
    // Rewrites the cycle rows without statistics rows.
    void RefreshTable();
    // The header line of the shown parameters and every cell in the grid text form with
    // tabs; leaves the whole grid selected.
    wxString GetTableString();
    // The title line, the information text, "Sel" and the table text, two line feeds, the
    // results text box and the footer: what "Copy" and the text export hand out.
    wxString GetResultsText();
    // The same with every tab turned into a comma and a blank, as the comma-separated export
    // writes it.
    wxString GetResultsCsvText();
    // The results table as HTML; with n of 1 or less under a "Results Table" heading.
    wxString GetTableHTMLString(int n);
    // The graph panel as the screen shows it: axes, graph-menu button and XY chart.
    wxBitmap CopyGraph();
    // A module's window once created: fitted to its sizer, maximised, both axis menus on and
    // the results graph given half of the width.
    void FinishModuleWindow();
    // A module's window in one step: the base's creation, then FinishModuleWindow; false,
    // and nothing finished, when the toolkit refuses the window.
    bool CreateModuleWindow(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                            long style);
    // Takes the document, the value format of its display settings and the stored record of
    // the type with the columns, as UpdateBaseDialogWithData does.
    void BindModuleDocument(CPlxDocument* doc, int type);
    // The same, then the module's controls from the record (LoadParameterData); false, with
    // nothing bound, without a document.
    bool BindAndLoadDocument(CPlxDocument* doc, int type);
    // Both axis panels of the results graph keep the display settings' minor divisions.
    void FixResultAxisDivisions();
    // The results graph's series, their colours and markers emptied, for a view to fill.
    void ClearGraphSeries();
    // Graph points as the results chart takes them.
    static std::vector<wxPoint2DDouble> ChartPoints(const std::vector<CycleGraphPoint>& points);
    // A handler a module binds to its own controls: asks for a graph redraw.
    void OnUpdateGraph(wxCommandEvent& event);
    // Handlers a module binds to its whole-number and decimal spin controls: ask for the
    // raw-data pass.
    void OnSpinctrlUpdated(wxSpinEvent& event);
    void OnDoubleSpinctrlUpdated(wxSpinDoubleEvent& event);
    // The toolkit's save dialog on this window with the tab- and comma-separated text
    // filters and `name` as the default file: the chosen path as chosen (no extension is
    // added); false when cancelled.
    bool ChooseTextExportFile(const wxString& name, wxString& path);
    // The same with the chosen filter's index: 1 for the comma-separated one.
    bool ChooseTextExportFile(const wxString& name, wxString& path, int& filter_index);

    // The range one axis of the results graph shows in the current view: its limits and the
    // flag that keeps it automatic, with a second flag where two views share the range. No
    // limits where the view's axis is not set by hand.
    struct AxisRange
    {
        double* max = nullptr;
        double* min = nullptr;
        bool* automatic = nullptr;
        bool* second_automatic = nullptr;
    };
    // How the user changed an axis of the results graph: the scale dialog, a drag or zoom on
    // the axis panel, or "AutoScale".
    enum class AxisChange
    {
        Dialog,
        Panel,
        Automatic,
    };
    // The range of one axis of the results graph in the current view; none by default. The
    // six axis handlers of the base act on it, so a module without ranges ignores them.
    virtual AxisRange GraphAxisRange(bool vertical);
    // "AutoScale" of one axis: the range's automatic flags on; a module takes its limits as
    // well. True when the axis went automatic.
    virtual bool AutoScaleGraphAxis(bool vertical);
    // What follows each change of an axis, `taken` when the range took the change: by
    // default a graph redraw on the next idle pass when it did.
    virtual void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken);
    // The range of the axis changed as `how` says, then the follow-up.
    void ChangeGraphAxis(bool vertical, AxisChange how);
    // The graph menu's scale items of both axes, which the six axis handlers answer: "Set X
    // axis Scale", "Set Y axis Scale", then the two "AutoScale" check items (never shown
    // checked).
    static void AppendAxisScaleItems(wxMenu& menu);
    // The same for the Y axis alone: "Set Y axis Scale" and "AutoScale the Y axis".
    static void AppendYAxisScaleItems(wxMenu& menu);

    // The scale dialog over this window sets the range, which is then no longer automatic;
    // false without limits or when the user cancels.
    bool SetRangeByDialog(const AxisRange& range);
    // The axis panel's limits into the range, which is then no longer automatic; false
    // without limits.
    static bool SetRangeFromPanel(const CAxisPanel& panel, const AxisRange& range);

    // ---- Handlers of the base.
    void OnClose(wxCloseEvent& event);
    void OnSplitterChange(wxSplitterEvent& event);
    void OnCursorsChange(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnGroupSelected(wxCommandEvent& event);
    void OnTableOptions(wxCommandEvent& event);
    void OnTableSelectAll(wxCommandEvent& event);
    void OnMenuAutoSizeClick(wxCommandEvent& event);
    void OnTableRightClickMenu(wxGridEvent& event);
    void OnMenuCopySelection(wxCommandEvent& event);
    void OnTableMenu(wxGridEvent& event);
    void OnDataCopy(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnDisplayTableCellSelected(wxGridEvent& event);
    void OnCopyGraph(wxCommandEvent& event);
    void OnExportAvgData(wxCommandEvent& event);

    // The graph-menu button's down arrow, 16 x 16 pixels.
    static wxBitmap DownArrowBitmap();

    // ---- Channel choices.
    // The channel choices list every channel of the document by ascending mapped index, its
    // title as text and the index as client data; this item stands for no channel.
    static constexpr int NO_CHANNEL = 1000;
    // Empties the choice and lists the titles, after a "None" item when optional; selects
    // the item of `wanted`, else the last item whose title holds one of `preferred`, else
    // the first item.
    static void FillChannelChoice(wxItemContainer& choice, const std::map<int, wxString>& titles, bool optional,
                                  int wanted, const std::vector<wxString>& preferred = {});
    // The mapped index of the selected item; NO_CHANNEL without a selection.
    static int SelectedChannel(const wxItemContainer& choice);
    // A stretching column at the start of the set-up row `columns` holding a notebook, with
    // `border` pixels around the column and `notebook_border` around the notebook; `column`
    // receives the column for what goes under the notebook. The notebook.
    static wxNotebook* AddNotebookColumn(wxWindow* panel, wxBoxSizer* columns, int notebook_id, wxBoxSizer*& column,
                                         int border = 3, int notebook_border = 3);
    // The set-up panel's row of columns, made the panel's sizer, which `columns` receives,
    // starting with the notebook column of AddNotebookColumn. The notebook.
    wxNotebook* AddSetupNotebookRow(wxBoxSizer*& columns, int notebook_id, wxBoxSizer*& column, int border = 3,
                                    int notebook_border = 3);
    // A column at the end of the set-up row `columns`: `label` above a check list holding
    // `items`, laid out as `layout` says; `label_text` receives the label when asked for. The
    // list.
    static wxCheckListBox* AddCheckListColumn(wxWindow* panel, wxBoxSizer* columns, const wxString& label, int list_id,
                                              long style, const wxArrayString& items = wxArrayString(),
                                              wxStaticText** label_text = nullptr,
                                              const CheckListColumnLayout& layout = CheckListColumnLayout());
    // Under the set-up notebook: the action button and the "Status:" label beside it, which
    // `status` receives, each `border` pixels apart. The button.
    static wxButton* AddActionRow(wxWindow* panel, wxSizer* column, int action_id, const wxString& action,
                                  int status_id, wxStaticText*& status, int border = 3);

    // ---- Members, in the order the modules know them. Child windows belong to the
    // toolkit's window tree.
    wxBitmapButton* m_graph_menu_button = nullptr;
    CAxisPanel* m_x_axis_panel = nullptr;
    wxPanel* m_graph_panel = nullptr;
    wxPanel* m_upper_panel = nullptr;
    wxPanel* m_setup_panel = nullptr;
    CZvoBaseChart* m_data_chart = nullptr;
    wxTextCtrl* m_results_text = nullptr;
    wxCheckListBox* m_cycle_list = nullptr;
    CXYDataChart* m_xy_chart = nullptr;
    wxSplitterWindow* m_data_splitter = nullptr;
    wxGrid* m_results_table = nullptr;
    CAxisPanel* m_y_axis_panel = nullptr;
    CMultiYAxisPanel* m_multi_y_axis_panel = nullptr;
    wxSplitterWindow* m_table_splitter = nullptr;
    wxSplitterWindow* m_setup_splitter = nullptr;
    wxGrid* m_display_table = nullptr;
    wxButton* m_table_options_button = nullptr;
    // The set-up panel's controls that most modules have: its notebook, the analysed
    // channel's choice and the status line. Null in a module without one.
    wxNotebook* m_notebook = nullptr;
    wxComboBox* m_channel_combo = nullptr;
    wxStaticText* m_status_text = nullptr;
    bool m_show_template_buttons = true;
    bool m_show_sync_button = false;
    bool m_show_table_options = true;
    // Rows above the first result row: 1 with a units row.
    int m_units_row = 0;
    wxString m_file_name;
    wxString m_title_prefix;
    std::vector<wxColour> m_display_colours;
    std::vector<wxString> m_marker_texts;
    std::vector<float> m_marker_x;
    std::vector<float> m_marker_y;
    const wxString* m_algorithms_page = nullptr;
    int m_autosize_count = 2;
    std::bitset<COfflineCalcData::NUM_COLUMN_BITS> m_no_value_mask;
    double m_selection_length = 0.0;
    // Milliseconds since the epoch at time 0 of the analysed data; the smallest value while
    // unknown.
    int64_t m_start_date_time = std::numeric_limits<int64_t>::min();
    // 0 seconds from the start, 1 time of day, 2 elapsed minutes and seconds.
    int m_time_display_mode = 0;
    double m_sync_start = -1.0;
    double m_sync_end = -1.0;
    int m_axis_width = 60;
    int m_analysis_type = 0;
    std::vector<int> m_cycle_starts;
    wxString m_info_text;
    wxString m_footer_text;
    bool m_show_data_chart = true;
    bool m_hide_results_table = false;
    int m_num_parameters = 0;
    const wxString* m_short_labels = nullptr;
    const wxString* m_long_labels = nullptr;
    const int32_t* m_decimals = nullptr;
    CPlxDocument* m_document = nullptr;
    wxString m_value_format;
    bool m_update_graph = false;
    bool m_raw_data_changed = false;
    bool m_update_statistics = false;
    std::vector<std::vector<double>> m_cycle_values;
    std::vector<wxString> m_cycle_texts;
    std::vector<wxString> m_units;
    std::vector<std::vector<wxPoint2DDouble>*> m_graph_series;
    std::vector<wxColour> m_graph_colours;
    std::vector<int> m_graph_markers;
    int m_graph_view = 0;
    int m_num_cycles = 0;
    double m_x_max = 1.0;
    double m_x_min = 0.0;
    double m_y_max = 1.0;
    double m_y_min = 0.0;
    // Three floats per data point of the analysed channel, filled by the module.
    std::vector<float> m_trace_buffer;
    int64_t m_trace_points = 0;
    wxString m_data_name;
    COfflineCalcData m_calc_data;
    std::bitset<COfflineCalcData::NUM_COLUMN_BITS> m_display_mask;

protected:
    // The module's catalog: its parameter count, labels, decimals and algorithms page; the
    // catalogs outlive the dialog.
    void UseCatalog(int num_parameters, const std::vector<wxString>& long_labels,
                    const std::vector<wxString>& short_labels, const std::vector<int32_t>& decimals,
                    const wxString& algorithms_page);
    // The same with the units of the parameters, cut or padded to the parameter count.
    void UseCatalog(int num_parameters, const std::vector<wxString>& long_labels,
                    const std::vector<wxString>& short_labels, const std::vector<int32_t>& decimals,
                    const wxString& algorithms_page, const std::vector<wxString>& units);
    // The graph menu at the mouse: "Copy Graph", then the module's items that `append` adds.
    void ShowGraphMenu(const std::function<void(wxMenu&)>& append);
    // A page of the set-up notebook holding the results text, which becomes m_results_text:
    // "Results", multi-line, unless the module names the page and the text's style.
    void AddResultsPage(wxNotebook* notebook, int id);
    void AddResultsPage(wxNotebook* notebook, int id, const wxString& label, long style);

    // The module's analysis type, of the dialog and of its settings record.
    void SetAnalysisType(int type);
    // Parameters first to last may have no value in a row: their cells then show none.
    void SetNoValueColumns(size_t first, size_t last);
    // The choice lists the document's channels with the record's first channel selected,
    // else as FillChannelChoice picks with `preferred`; a record without channels gets
    // channel 0.
    void LoadFirstChannel(wxItemContainer& choice, const std::vector<wxString>& preferred = {});

    // The chooser titled "Choose a file" over this window for the files of `wildcard`: an
    // existing file to open, or a file to save, offered under the data name and given the
    // chosen format's extension. The chosen path; empty when the user cancels.
    wxString ChooseFileToOpen(const wxString& wildcard);
    wxString ChooseFileToSave(const wxString& wildcard);

    // Writes the text as UTF-8 bytes, whole or not at all; an existing file stays as it was
    // when the new one cannot be completed. The toolkit reports the failure.
    static bool WriteResultsTextFile(const wxString& path, const wxString& text);

private:
    // The close box and OK: the module's controls into the record, the record into the data
    // module under the type of the window id, the frame told.
    void StoreSettings();
    // Hides a closed dialog; a modeless one is destroyed afterwards, as the frame forgot it.
    void FinishClosing(int result);
    void CreateDataPane(wxSizer* top);
    void CreateGraphPanel();
    void CreateButtonRow(wxSizer* top);
    // What the fill reads of the dialog, the check marks of the cycle list among it.
    CResultsTableBody::Source ResultsSource() const;
    void FillResultsTable(bool with_statistics);
    // The short label of every shown parameter, parameter 0 first.
    std::vector<wxString> ShownShortLabels() const;
    // Appends the table text with the separator, and tabs inside the cells (and the header)
    // replaced unless the replacement is empty.
    void AppendTableText(wxString& out, const wxString& separator, const wxString& tab_replacement);
    // The cells of a block of the results grid in order; the texts of a table other than the
    // results table are copied into copies, which must outlive the references.
    std::vector<CGridTextCellRef> GridCellRefs(int top, int left, int bottom, int right,
                                               std::deque<wxString>& copies) const;
    // Selects every cell without telling the handlers.
    void SelectWholeTable();
    void DrawGraphPanelParts(wxDC& dc);
    void ShowTableMenu();

    wxDECLARE_DYNAMIC_CLASS(CCalculationsDialogBase);
    wxDECLARE_EVENT_TABLE();
};
