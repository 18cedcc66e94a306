// The online XY panel in the main frame's "XY" pane: one channel of the current view
// against another, live while recording and from the display otherwise.
#pragma once

#include <wx/panel.h>

class CAxisPanel;
class CDisplayChannel;
class CMainWinChView;
class CPlxDocument;
class CzvoOnlineXYChart;
class wxCheckBox;
class wxComboBox;
class wxStaticText;

// The pair of channels belongs to the current view (its XY pair): the panel shows the pair
// of whichever view is current and writes a channel chosen here back into that view. The
// chart draws; the panel chooses the channels, titles and scales the axes and tells the
// chart when to redraw. GUI thread only.
class COnlineXYpanel : public wxPanel
{
public:
    enum
    {
        ID_PLOT_PANEL = 16711,
        ID_Y_AXIS = 16713,
        ID_XY_CHART = 16714,
        ID_X_AXIS = 16715,
        ID_Y_CHOICE = 13957,
        ID_X_CHOICE = 13958,
        ID_SHOW_VECTOR = 13959,
    };

    COnlineXYpanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    static bool ShowToolTips() { return true; }

    // Refills both channel choices from the channels in use and rebuilds the panel.
    void RedrawWindow();
    // Takes the current view's XY pair and binds the chart to its channels.
    void ChangeView();
    // Relabels both axes and redraws the chart; nothing until both channels are bound.
    void UpdateDataDisplayed();
    void SetNumCursors(int count, bool flag);

    void OnXChChanged(wxCommandEvent& event);
    void OnYChChanged(wxCommandEvent& event);
    void OnShowVectorCheckBoxClick(wxCommandEvent& event);

    wxPanel* m_plot_panel = nullptr;
    CAxisPanel* m_y_axis = nullptr;
    CzvoOnlineXYChart* m_xy_chart = nullptr;
    CAxisPanel* m_x_axis = nullptr;
    wxStaticText* m_graph_of_text = nullptr;
    wxComboBox* m_y_combo = nullptr;
    wxComboBox* m_x_combo = nullptr;
    wxCheckBox* m_show_vector_check = nullptr;
    CMainWinChView* m_view = nullptr;
    // Mapped channel indices of the X and Y channels; -1 at creation.
    int m_x_ch_index = -1;
    int m_y_ch_index = -1;
    // Their display channels (the data module's), null when none carries the index.
    CDisplayChannel* m_x_channel = nullptr;
    CDisplayChannel* m_y_channel = nullptr;

private:
    void CreateControls();
    void UpdateAxisLabels();
    // The channel the choice shows as `index`, kept in the view's `stored` axis channel, and
    // the chart and its axes shown for it.
    void TakeChosenChannel(const wxComboBox* choice, int& index, int CMainWinChView::*stored);
    // The mapped index an item of the choice carries; -1 for no item.
    static int ItemIndex(const wxComboBox* choice, int item);
    static void SelectIndex(wxComboBox* choice, int mapped_index);

    CPlxDocument* m_document = nullptr;

    wxDECLARE_CLASS(COnlineXYpanel);
};
