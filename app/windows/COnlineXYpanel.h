// The online XY panel in the main frame's "XY" pane.
#pragma once

#include <wx/panel.h>

class CDisplayChannel;
class CPlxDocument;
class CMainWinChView;

// Created hidden with the frame; its XY plot comes with its own work. GUI thread only.
class COnlineXYpanel : public wxPanel
{
public:
    // The XY plot of the document's current view.
    COnlineXYpanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // Repaints the panel; its XY plot is drawn once it exists.
    void RedrawWindow() { Refresh(); }
    // Takes the X and Y channels of the plot from the document's current view.
    void ChangeView();

    CMainWinChView* m_view = nullptr;
    // Mapped channel indices of the X and Y channels; -1 at creation.
    int m_x_ch_index = -1;
    int m_y_ch_index = -1;
    // Their display channels (the data module's), null when none carries the index.
    CDisplayChannel* m_x_channel = nullptr;
    CDisplayChannel* m_y_channel = nullptr;

private:
    CPlxDocument* m_document = nullptr;

    wxDECLARE_CLASS(COnlineXYpanel);
};
