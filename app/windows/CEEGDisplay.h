// The EEG display in the main frame's "EEG" pane.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

class CPlxDocument;
class wxIdleEvent;

// Created hidden with the frame; its montage and band-power table come with its own work.
// It draws nothing during data events: it marks itself out of date and redraws on the
// next idle pass. GUI thread only.
class CEEGDisplay : public wxPanel
{
public:
    CEEGDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The display has no montage chart yet: a cursor move has nothing to follow.
    void OnCursorsChange() {}
    // Appends the band-power table from `first_row` on (-1 the column labels), each cell
    // followed by `separator`. The display has no table yet: nothing is appended.
    void GetTableString(wxString& text, wxString separator, int first_row);
    // Binds the display to the document and redraws it; the montage chart and list it
    // reloads come with the display's own work (a trace line says so).
    void UpdateEEGDialog(CPlxDocument* document);
    // Would reload the montage list from the data module; the display has no montage list
    // yet (a trace line says so).
    void UpdateEEGMontages();
    // Redraws the montage pane now and lowers the redraw flag.
    void DrawGraph();
    void OnIdle(wxIdleEvent& event);

    CPlxDocument* m_document = nullptr;
    // The montage pane must be redrawn at the next idle pass; true at first.
    bool m_update_graph = true;
    // Redraws done, for the frame's tests.
    unsigned long m_draw_count = 0;
    // Writes the edited montages back into the data module before a save. The display
    // holds no montage list of its own yet, so nothing has been edited here.
    void GetDataFromDialog() {}

private:
    wxDECLARE_CLASS(CEEGDisplay);
};
