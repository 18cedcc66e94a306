// The window that shows the subject a picture, a plain colour or a formatted text.
#pragma once

#include "TextDisplayInfo.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include <cstdint>

class wxDC;
class wxPaintEvent;
class wxSizeEvent;

// Picture mode paints the picture at its own size 5 pixels from the top-left corner on
// the window's background colour (no picture: the colour alone, which is how a plain
// colour is shown); text mode paints one text centred, optionally rotated, in its own
// font and colours. GUI thread only.
class zvoImageDisplay : public wxWindow
{
public:
    static constexpr int PICTURE_MARGIN = 5;

    zvoImageDisplay(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    ~zvoImageDisplay() override;

    // Shows the picture (shared, not copied) on the background colour of construction and
    // ends text mode; returns the size that shows it whole with its margins (for an empty
    // picture the margins alone). Does not repaint.
    wxSize SetImage(const wxBitmap& bitmap);
    // The toolkit's font that the record describes.
    static wxFont TextFont(const TextDisplayInfo& info);
    // Shows the text instead of any picture and repaints.
    void SetText(TextDisplayInfo info);

    // Paints the window into the DC for its client size. Text mode first makes the text's
    // colours the window's own.
    void Render(wxDC& dc);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
    wxColour m_image_background;
    int32_t m_text_mode = 0;
    TextDisplayInfo m_text_info;

private:
    void RenderText(wxDC& dc);
};
