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
    // No captured video is shown yet, so there is nothing to refresh.
    void UpdateDataIfNeeded(bool force) { (void)force; }
    // The offset between the two cursors would become the video's time offset; until the
    // player exists this reports that it is not built yet and changes nothing.
    void SetVideoOffsetForBlock();

private:
    CPlxDocument* m_document = nullptr;
    wxDECLARE_CLASS(CVideoPlaybackPanel);
};
