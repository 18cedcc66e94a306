/*
 * Paints either a bitmap or one line of formatted text, chosen by m_text_mode. SetImage and
 * SetText switch the mode and store what to show, and Render reads that state on the next paint.
 * Text mode changes the window's own colours while painting, so the colour found at construction
 * is kept and put back when a picture returns. SetText and a resize request a repaint themselves,
 * whereas after SetImage the caller has to do it.
 */
#include "zvoImageDisplay.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/gdicmn.h>

#include <cmath>
#include <utility>

namespace {

// A colour name from the colour database, else the toolkit's textual forms; invalid when
// neither knows it.
wxColour ImageDisplayColour(const wxString& name)
{
    const wxColour known = wxTheColourDatabase->Find(name);
    return known.IsOk() ? known : wxColour(name);
}

} // namespace

zvoImageDisplay::zvoImageDisplay(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                                 const wxSize& size, long style)
    : m_bitmap(bitmap)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style. The system then erases nothing, so Render
    // has to clear the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxWindow::Create(parent, id, pos, size, style, wxPanelNameStr);
    // Read only after Create, when the window exists and has its effective colour.
    m_image_background = GetBackgroundColour();
    Bind(wxEVT_PAINT, &zvoImageDisplay::OnPaint, this);
    Bind(wxEVT_SIZE, &zvoImageDisplay::OnSize, this);
}

zvoImageDisplay::~zvoImageDisplay() = default;

wxSize zvoImageDisplay::SetImage(const wxBitmap& bitmap)
{
    m_bitmap = bitmap;
    // Undoes the colour that RenderText may have left on the window.
    SetBackgroundColour(m_image_background);
    m_text_mode = 0;
    if (!m_bitmap.IsOk())
        return wxSize(2 * PICTURE_MARGIN, 2 * PICTURE_MARGIN);
    // A 640 by 480 picture asks for 650 by 490, an empty one for 10 by 10.
    return wxSize(m_bitmap.GetWidth() + 2 * PICTURE_MARGIN, m_bitmap.GetHeight() + 2 * PICTURE_MARGIN);
}

wxFont zvoImageDisplay::TextFont(const TextDisplayInfo& info)
{
    wxFontInfo font(info.m_point_size > 0 ? info.m_point_size : -1);
    // A pixel size in either dimension wins over the point size. It starts a new wxFontInfo, so
    // the other attributes may be chained on only after this choice.
    if (info.m_pixel_width > 0 || info.m_pixel_height > 0)
        font = wxFontInfo(wxSize(info.m_pixel_width, info.m_pixel_height));
    font.Family(static_cast<wxFontFamily>(info.m_family))
        .FaceName(info.m_face_name)
        .Italic((info.m_flags & TextDisplayInfo::FLAG_ITALIC) != 0)
        .Weight(info.m_weight)
        .Encoding(static_cast<wxFontEncoding>(info.m_encoding));
    return wxFont(font);
}

void zvoImageDisplay::SetText(TextDisplayInfo info)
{
    m_text_info = std::move(info);
    m_text_mode = 1;
    m_bitmap = wxNullBitmap;
    Refresh(true);
}

void zvoImageDisplay::Render(wxDC& dc)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_text_mode) {
        RenderText(dc);
        return;
    }
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, PICTURE_MARGIN, PICTURE_MARGIN, false);
}

void zvoImageDisplay::RenderText(wxDC& dc)
{
    // An unknown name is an invalid colour, which puts the toolkit's default back.
    SetBackgroundColour(ImageDisplayColour(m_text_info.m_background_colour));
    SetForegroundColour(ImageDisplayColour(m_text_info.m_text_colour));
    // Read back from the window rather than taken from the names, so that an invalid colour is
    // already replaced by the default.
    const wxColour background = GetBackgroundColour();
    const wxColour foreground = GetForegroundColour();
    // Render has cleared with the colour the window had before, so the area is cleared again in
    // the text's own.
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetTextForeground(foreground);
    dc.SetTextBackground(background);
    const wxSize client = GetClientSize();
    dc.SetFont(TextFont(m_text_info));
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(m_text_info.m_text, &tw, &th);
    if (m_text_info.m_angle == 0.0) {
        // Text larger than the client area gets a negative start and is cut equally at both ends.
        dc.DrawText(m_text_info.m_text, (client.GetWidth() - tw) / 2, (client.GetHeight() - th) / 2);
        return;
    }
    const int diagonal = static_cast<int>(std::sqrt(static_cast<double>(tw) * tw + static_cast<double>(th) * th));
    dc.DrawRotatedText(m_text_info.m_text, (client.GetWidth() - diagonal) / 2, (client.GetHeight() - diagonal) / 2,
                       m_text_info.m_angle);
}

void zvoImageDisplay::OnSize(wxSizeEvent& event)
{
    // The place of centred text depends on the client size, so the whole window has to be painted
    // again.
    Refresh(true);
    event.Skip();
}

void zvoImageDisplay::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
