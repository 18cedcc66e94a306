// The analysis window's overlay chart: every channel of the current view in one chart, with
// one value axis per channel on its left.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class CDisplayChannel;
class CMainWinChView;
class CMultiYAxisPanel;
class CPlxDocument;
class CZvoMultiChart;
class wxContextMenuEvent;

// Loaded with the current view on every view change of the analysis window and shown only
// in its overlay mode. Its pop-up menu carries the journal commands, which travel on to
// the main frame, and the channel menu of its main channel (the view's last): "Copy Graph",
// "Invert", "Color..." and the scale items act on the main channel here; the items that
// arrange or edit strips (hide, minimise, restore, delete, title, units) are shown greyed,
// as the overlay has no strips. GUI thread only.
class CAwinMultiChart : public wxPanel
{
public:
    enum
    {
        ID_AXIS_PANEL = 13436,
        ID_CHART = 13440,
    };

    CAwinMultiChart(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    static bool ShowToolTips() { return true; }

    void SetDsplChannels(CMainWinChView* view);
    void UpdateOfflineGraphData();
    // The chart, its axes and the layout again, after a change of scale.
    void UpdateYAxisLabels();
    // The chart draws the shared cursors whenever it redraws: nothing to do.
    void OnCursorsChange() {}
    void SetDualCursors() {}
    void UpdateCh() {}
    // The panel as shown: the axes and the traces.
    wxBitmap CopyToBitmap();

    void OnContextMenu(wxContextMenuEvent& event);
    void OnCopyGraph(wxCommandEvent& event);

    CMultiYAxisPanel* m_axis_panel = nullptr;
    CZvoMultiChart* m_chart = nullptr;
    // The display channel of the view's last entry that has one; null without.
    CDisplayChannel* m_main_channel = nullptr;

private:
    void CreateControls();
    void BindEvents();
    void OnInvert(wxCommandEvent& event);
    void OnColour(wxCommandEvent& event);
    void OnScale(wxCommandEvent& event);

    CPlxDocument* m_document = nullptr;

    wxDECLARE_CLASS(CAwinMultiChart);
};
