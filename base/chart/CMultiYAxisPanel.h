// The value axes of several traces beside an overlay chart.
#pragma once

#include "COnlineMCGraphSetupData.h"

#include <wx/panel.h>
#include <wx/string.h>

#include <vector>

class CDisplayChannel;
class CMainWinChView;
class wxDC;
class wxPaintEvent;

// Shows, by the setter called last: one 10-pixel column per chart entry of a view in its
// channel's colour (channel mode), one column or one band per axis description (side by
// side or stacked), or one title with a maximum and a minimum (single axis). Draws on
// every paint; no bitmap, no mouse, no events. The display channels are borrowed. GUI
// thread only.
class CMultiYAxisPanel : public wxPanel
{
public:
    static constexpr int CHANNEL_COLUMN_WIDTH = 10;
    static constexpr int BASE_WIDTH = 5;
    static constexpr int TICK_LENGTH = 5;

    // For creation by class name; the caller then calls Create.
    CMultiYAxisPanel() = default;
    CMultiYAxisPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Channel mode with the display channels of the view's chart entries, when it has
    // any; sets the minimum width and lays the containing sizer out again. Returns the
    // last display channel, or null.
    CDisplayChannel* SetDsplChannels(CMainWinChView* view);
    // Single-axis mode; forgets channels and descriptions. Repaints.
    void SetTitleAndScaling(wxString& title, double max, double min, wxString format);
    // One axis per description, side by side or stacked; forgets the channels. Repaints.
    void SetYAxisData(std::vector<CYaxisData> axes, bool side_by_side);

    // The panel's picture for a client area of the given size.
    void Render(wxDC& dc, wxSize size);

    // ---- Members, in the order hosts know them.
    int m_num_ticks = 4;
    // Fractions of the height from the top.
    std::vector<double> m_tick_positions;
    std::vector<CDisplayChannel*> m_channels;
    std::vector<CYaxisData> m_axis_data;
    // The last display channel of m_channels; set in channel mode only.
    CDisplayChannel* m_last_channel = nullptr;
    int m_min_width = 50;
    wxString m_title = wxT("title");
    double m_max = 5.0;
    double m_min = -5.0;
    wxString m_format = wxT("%g");
    bool m_side_by_side = true;

private:
    void OnPaint(wxPaintEvent& event);
    void RenderChannels(wxDC& dc, int height);
    void RenderSideBySide(wxDC& dc, wxSize size);
    void RenderStacked(wxDC& dc, wxSize size);
    void RenderSingleAxis(wxDC& dc, int height);

    wxDECLARE_DYNAMIC_CLASS(CMultiYAxisPanel);
    wxDECLARE_EVENT_TABLE();
};
