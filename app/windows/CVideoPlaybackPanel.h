// The video playback panel in the main frame's "Video Playback" pane.
#pragma once

#include <wx/panel.h>

class CPlxDocument;

// Bound to the document at construction; the captured video under the media cursor comes
// with its own work. GUI thread only.
class CVideoPlaybackPanel : public wxPanel
{
public:
    CVideoPlaybackPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);

    CPlxDocument* GetDocument() const { return m_document; }

private:
    CPlxDocument* m_document = nullptr;
    wxDECLARE_CLASS(CVideoPlaybackPanel);
};
