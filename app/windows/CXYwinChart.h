// The time-trace strip of the FFT window: the analysed channel's stored trace with the two
// time cursors, its channel bar and its value axis.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <map>

class CAxisPanel;
class CDisplayChannel;
class CPlxDocument;
class CSweepGrid;
class CzvoChGraph;
class wxComboBox;
class wxContextMenuEvent;
class wxMouseEvent;
class wxStaticText;

// The bar holds the menu button, the title, the channel choice and a value strip whose
// column labels carry the analysis-window values of the channel between the cursors. The
// panel handles the channel's scale, colour and copy commands; the channel choice, the
// cursor moves and the end of a cursor drag travel on to the FFT window. A channel handed
// in while the panel is hidden is dropped: without a channel nothing opens or changes.
//
// The end of a cursor drag is a button event with the trace's id (13440), queued on the
// trace when the left button comes up over it with a cursor held, after the trace's own
// cursor events. "Invert" only shows the channel's inversion: inverting belongs to the
// channel strips of the main window, whose units menu the user sees the result in. GUI
// thread only.
class CXYwinChart : public wxPanel
{
public:
    enum
    {
        ID_CH_BAR = 16723,
        ID_TITLE_TEXT = 16724,
        ID_CH_COMBO = 16725,
        ID_Y_AXIS = 16726,
        ID_MENU_BUTTON = 13427,
        ID_FN_GRID = 13293,
        ID_GRAPH = 13440
    };

    CXYwinChart();
    CXYwinChart(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& title = wxEmptyString);
    bool Create(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    static bool ShowToolTips() { return true; }

    // ---- What the FFT window drives.
    // The channel choice from the titles by mapped index; `selected` is chosen (the first
    // item when negative) and kept in m_selected_ch either way.
    void SetChTitles(std::map<int, wxString>& titles, int selected);
    // Binds the channel while the panel is shown, else drops it; always 0.
    int SetDsplChannel(CDisplayChannel* channel);
    void UpdateYAxisLabels();
    // The value strip's columns from the analysis-window list, those before start hidden.
    void UpdateFnGrid(int start);
    void OnCursorsChange();
    void UpdateOfflineGraphData();
    wxBitmap CopyToBitmap();
    // Places the shared cursors, which the trace shows, at two display points.
    void SetCursorPosition(long first, long second);
    void UpdateCh();

    CDisplayChannel* GetDsplChannel() const { return m_dspl_channel; }

    // ---- Controls and state, in the order the window knows them.
    wxComboBox* m_ch_combo = nullptr;
    CSweepGrid* m_fn_grid = nullptr;
    CAxisPanel* m_y_axis = nullptr;
    wxStaticText* m_title_text = nullptr;
    CzvoChGraph* m_graph = nullptr;
    wxPanel* m_ch_bar = nullptr;
    int m_selected_ch = 0;
    CDisplayChannel* m_dspl_channel = nullptr;
    int m_grid_label_height = 16;

    // The first analysis-window function whose value the strips show.
    static int m_grid_fn_start_pos;

private:
    void CreateControls();
    void ShowChannelMenu();
    // Scale commands end here: the axis and the trace follow the channel's new range.
    void Rescaled();
    // A scale command: change(channel) on the chart's channel, then Rescaled; nothing
    // without a channel.
    template <class Change> void ChangeScale(Change change);

    void OnChButtonMainMenuClick(wxCommandEvent& event);
    void OnOffsetChange(wxCommandEvent& event);
    void OnXychartChComboboxSelected(wxCommandEvent& event);
    void OnCopyGraph(wxCommandEvent& event);
    void OnAddChDataToJournal(wxCommandEvent& event);
    void OnChButtonZoominClick(wxCommandEvent& event);
    void OnChButtonAutoscaleClick(wxCommandEvent& event);
    void OnChButtonZoomoutClick(wxCommandEvent& event);
    void OnChSetScale(wxCommandEvent& event);
    void OnChPreferedScale(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnChangeColor(wxCommandEvent& event);
    void OnAxisScaleChanged(wxCommandEvent& event);
    void OnGraphLeftUp(wxMouseEvent& event);

    CPlxDocument* m_document = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CXYwinChart);
    wxDECLARE_EVENT_TABLE();
};
