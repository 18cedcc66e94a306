// One channel strip of a chart panel: the channel bar over the Y axis and the chart.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class CAxisPanel;
class CDisplayChannel;
class CPlxDocument;
class CZvoBaseChart;
class CZvoScopeMultiChart;
class CzvoChGraph;
class wxClickText;
class wxContextMenuEvent;
class wxDC;
class wxGrid;
class wxGridEvent;
class wxKeyEvent;
class wxMenu;
class wxSizer;
class zvoBitmapButton;

// Shows one display channel (and optionally a second one in the same chart) for one of the
// three host windows: 0 the main recording window (menu button, title, function label,
// zoom and autoscale buttons, new-function button and read-out label; trace graph),
// 1 the analysis window and 2 the scope window (menu button, title and the function grid
// of the analysis-window values; trace graph or sweep chart). The strip points at its
// channels, which the data module owns; the chart panel attaches and detaches them.
//
// Commands of its menus that act on the look of its channel are handled here; every other
// command travels on up the window tree to the chart panel, the host and the main frame.
// GUI thread only.
class CChannelChart : public wxPanel
{
public:
    // Window ids of the strip's children; every strip uses the same ones.
    enum
    {
        ID_CHANNEL_BAR = 13426,
        ID_MENU_BUTTON = 13427,
        ID_TITLE_TEXT = 13428,
        ID_MODE_TEXT = 13430,
        ID_ZOOM_IN_BUTTON = 13431,
        ID_AUTOSCALE_BUTTON = 13432,
        ID_ZOOM_OUT_BUTTON = 13433,
        ID_NEW_FN_BUTTON = 13434,
        ID_UNITS_TEXT = 13435,
        ID_Y_AXIS = 13436,
        ID_CHART = 13440,
        ID_FN_GRID = 13293
    };

    CChannelChart();
    // A strip of the document's channels (a strip without a document draws and edits no data
    // of a file).
    CChannelChart(int host_type, CPlxDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    static bool ShowToolTips() { return true; }

    // ---- Called by the chart panel.
    int SetDsplChannel(CDisplayChannel* channel, CDisplayChannel* second);
    void ShowChannelBar(bool show);
    void UpdateCh();
    void UpdateYAxisLabels();
    void UpdateFnGrid(int first);
    void OnCursorsChange();
    void SetDualCursors();
    void MoveCursor(int step);
    void ShowMediaCursor(bool show);
    void ShowAverageSweep(bool show);
    // With panel_paints the chart's repaint is kept for the panel, which puts the charts
    // of all its strips on the screen in one pass (PaintKeptChart); otherwise, and for a
    // chart that is no trace graph, it is asked of the toolkit at once.
    void UpdateOfflineGraphData(bool panel_paints = false);
    // The recording path: only the read-out text, the chart's data flag and the chart's
    // repaint; no layout.
    void UpdateOnlineGraphData(bool panel_paints = false);
    // The cursor read-outs, the chart's repaint kept for the panel as above.
    void UpdateCursorValues(bool panel_paints);
    // The chart put straight onto the screen when an update kept its repaint for the
    // panel; true when it was drawn so (not only asked of the toolkit).
    bool PaintKeptChart();
    void OnRecordingStarted();
    void OnRecordingStopped();
    void OnFileChanged();
    // The strip as shown, as a 24-bit bitmap of its client size.
    wxBitmap CopyToBitmap();

    // ---- Menus.
    void ShowContextMenu(bool from_keyboard);
    void OnKeyboardChMenu();

    // ---- Handlers of the event table.
    void OnNormalizeAddPoint(wxCommandEvent& event);
    void OnNormalizeSetup(wxCommandEvent& event);
    void OnNormalizeHelp(wxCommandEvent& event);
    void OnChButtonNewFnClick(wxCommandEvent& event);
    void OnChangeFnClick(wxCommandEvent& event);
    void OnCursorFnChanged(wxCommandEvent& event);
    void OnVoltmeterShow(wxCommandEvent& event);
    void OnUnitClick(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnChButtonMainMenuClick(wxCommandEvent& event);
    void OnOffsetChange(wxCommandEvent& event);
    void OnChangeColor(wxCommandEvent& event);
    void OnChangeTitle(wxCommandEvent& event);
    void OnChButtonAutoscaleClick(wxCommandEvent& event);
    void OnAutoscaleBetweenCursors(wxCommandEvent& event);
    void OnAxisScaleChanged(wxCommandEvent& event);
    void OnChButtonZoominClick(wxCommandEvent& event);
    void OnChButtonZoomoutClick(wxCommandEvent& event);
    void OnChSetScale(wxCommandEvent& event);
    void OnChPreferedScale(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCopyGraph(wxCommandEvent& event);
    void OnLeftDownFnGrid(wxGridEvent& event);

    // ---- Members, in the order the panel knows them.
    wxGrid* m_fn_grid = nullptr;
    wxPanel* m_channel_bar = nullptr;
    wxClickText* m_title_text = nullptr;
    CAxisPanel* m_y_axis = nullptr;
    CzvoChGraph* m_ch_graph = nullptr;
    CZvoBaseChart* m_chart = nullptr;
    CZvoScopeMultiChart* m_scope_chart = nullptr;
    CDisplayChannel* m_p_display_channel = nullptr;
    CDisplayChannel* m_p_second_channel = nullptr;
    int m_title_height = 16;
    int m_host_type = 0;
    CPlxDocument* m_document = nullptr;
    wxClickText* m_units_text = nullptr;
    zvoBitmapButton* m_new_fn_button = nullptr;
    wxClickText* m_mode_text = nullptr;
    bool m_recording = false;

    // ---- Class-wide, shared by the strips of all hosts.
    static int m_current_ch_id;
    static int m_ch_fn_add;
    static int m_grid_fn_start_pos;
    static bool m_show_channel_bar;

private:
    // The bar unit: 22 pixels at the display scaling 1.
    int BarUnit() const;
    void CreateHostZeroBar(wxSizer* bar_sizer, const wxBitmap* icons);
    void CreateAnalysisBar(wxSizer* bar_sizer);
    // Shows the grid with one column per analysis-window function, first ones hidden.
    void BuildFnGrid(int num_functions, int first);
    // The journal items of the analysis and scope strips' menus.
    static void AppendJournalItems(wxMenu& menu);
    // Draws the bar's controls, the axis and the chart into the DC at their places.
    void DrawParts(wxDC& dc);
    // The chart's repaint: kept for the panel (a trace graph only) or asked for at once.
    void RepaintChart(bool panel_paints);
    // The chart's whole repaint kept for the panel.
    void KeepWholeChart();
    // A menu of a bar label, taken and popped up for this strip, which becomes the one the
    // commands are for.
    void ShowBarMenu(wxMenu* menu);
    // A scale command: change(channel) on the strip's display channel, then the axis
    // labels; nothing without a channel.
    template <class Change> void ChangeScale(Change change);

    bool m_chart_kept = false;
    // More than the cursors changed since the kept repaint was asked for.
    bool m_chart_kept_whole = false;

    wxDECLARE_DYNAMIC_CLASS(CChannelChart);
    wxDECLARE_EVENT_TABLE();
};
