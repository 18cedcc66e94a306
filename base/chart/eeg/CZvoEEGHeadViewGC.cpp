/*
 * Paints four head pictures in a two by two grid, one per frequency band, with a dot at each
 * electrode coloured by its power and a colour scale below. UpdateData and OnSize only store their
 * input and ask for a repaint; OnPaint then calls Draw once a usable size is known. Draw runs
 * LayOut before anything else that is placed, because DrawHead and DotCentre read the head centres
 * and radii it leaves in the members.
 */
#include "CZvoEEGHeadViewGC.h"

#include "EEGChartGeometry.h"
#include "ZvoColourConversion.h"

#include "pictures/brain_140.xpm"
#include "pictures/gradient.xpm"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace {

// In pixels, so the dots keep their size when the heads grow or shrink with the window.
constexpr double DOT_RADIUS = 5;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CZvoEEGHeadViewGC, wxControl)
    EVT_PAINT(CZvoEEGHeadViewGC::OnPaint)
    EVT_SIZE(CZvoEEGHeadViewGC::OnSize)
    EVT_MOUSE_EVENTS(CZvoEEGHeadViewGC::OnMouse)
wxEND_EVENT_TABLE()
    // clang-format on

    CZvoEEGHeadViewGC::CZvoEEGHeadViewGC(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString&)
    : m_labels{wxT("Alpha"), wxT("Beta"), wxT("Theta"), wxT("Delta"), wxT("0"), wxT("0")},
      m_gradient_bitmap(gradient_xpm), m_head_bitmap(brain_140_xpm)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, wxControlNameStr);
    SetBackgroundColour(*wxWHITE);
}

void CZvoEEGHeadViewGC::UpdateData(const std::vector<CEEGPower>* powers,
                                   const std::vector<CMontageChannelData>* channels, float max_value)
{
    // Copies: the EEG window replaces its lists without telling the map.
    m_has_data = powers && channels;
    // A null list is stored as an empty one, and the map stays blank because m_has_data is false.
    // Lists that are present but empty still show the heads and the scale, only without dots.
    m_band_powers = powers ? *powers : std::vector<CEEGPower>();
    m_montage_channels = channels ? *channels : std::vector<CMontageChannelData>();
    m_max_value = max_value;
    Refresh(true);
}

wxColour CZvoEEGHeadViewGC::DotColour(float v, float max)
{
    return zvoeeg::PowerColour(v, max);
}

void CZvoEEGHeadViewGC::LayOut()
{
    m_head_radius_x = 0.2 * m_head_scale * m_width;
    m_head_radius_y = 0.2 * m_height;
    // Heads 0 and 1 fill the top row, 2 and 3 the bottom one. In a 400 by 400 window head 1 is
    // centred at (300, 100) and head 2 at (100, 300).
    for (int k = 0; k < NUM_HEADS; ++k)
        m_head_centers[k] = wxPoint2DDouble((k % 2 == 0 ? 0.25 : 0.75) * m_width, (k < 2 ? 0.25 : 0.75) * m_height);
}

wxPoint2DDouble CZvoEEGHeadViewGC::DotCentre(int k, const CMontageChannelData& channel) const
{
    const wxPoint2DDouble& centre = m_head_centers[k];
    const double p0 = channel.m_active_position[0];
    const double p1 = channel.m_active_position[1];
    // The first coordinate points up the head and the second to the right; it is subtracted
    // because y grows downwards. With a centre at (100, 100) and a vertical radius of 80, position
    // (1, 0) lands at (100, 20).
    return wxPoint2DDouble(centre.m_x + m_head_scale * (m_head_radius_x * p1), centre.m_y - m_head_radius_y * p0);
}

void CZvoEEGHeadViewGC::Draw(wxGraphicsContext* gc)
{
    gc->SetFont(GetFont(), *wxBLACK);
    if (!m_has_data)
        return;
    // Powers and channels are paired by index, so the shorter list decides how many dots a head
    // gets.
    const size_t n = std::min(m_band_powers.size(), m_montage_channels.size());
    m_labels[5] = wxString::Format(wxT("%g "), m_max_value);
    LayOut();
    for (int k = 0; k < NUM_HEADS; ++k)
        DrawHead(gc, k);
    gc->SetPen(*wxTRANSPARENT_PEN);
    for (int k = 0; k < NUM_HEADS; ++k) {
        for (size_t i = 0; i < n; ++i) {
            const wxPoint2DDouble at = DotCentre(k, m_montage_channels[i]);
            // A value that is no number is a channel without a value (an electrode that was
            // not recorded): it has no dot.
            const float value = zvoeeg::BandPower(m_band_powers[i], k);
            if (!std::isfinite(at.m_x) || !std::isfinite(at.m_y) || std::isnan(value))
                continue;
            gc->SetBrush(*wxTheBrushList->FindOrCreateBrush(DotColour(value, m_max_value)));
            wxGraphicsPath path = gc->CreatePath();
            path.AddCircle(at.m_x, at.m_y, DOT_RADIUS);
            gc->FillPath(path, wxODDEVEN_RULE);
        }
    }
    const double bar_width = m_gradient_bitmap.GetWidth();
    const int bar_height = m_gradient_bitmap.GetHeight();
    double text_width = 0;
    double text_height = 0;
    gc->GetTextExtent(m_labels[4], &text_width, &text_height);
    const double left = (m_width - bar_width) / 2;
    // Bar and numbers share one middle line: with a height of 400 and text 16 high, both are
    // centred at about 387.
    gc->DrawBitmap(m_gradient_bitmap, left, m_height - text_height / 2 - bar_height / 2 - 5, bar_width, bar_height);
    const double text_top = m_height - text_height - 5;
    gc->DrawText(m_labels[4], left - text_width - 2, text_top);
    gc->DrawText(m_labels[5], (m_width + bar_width) / 2 + 2, text_top);
}

void CZvoEEGHeadViewGC::DrawHead(wxGraphicsContext* gc, int k)
{
    const wxPoint2DDouble& centre = m_head_centers[k];
    // The picture is scaled once per size, not at every paint.
    const wxSize size(std::max(1, static_cast<int>(std::lround(2 * m_head_radius_x))),
                      std::max(1, static_cast<int>(std::lround(2.4 * m_head_radius_y))));
    // Scaling starts from the original picture each time, so repeated resizing does not add up
    // blur. Radii of 80 give 160 by 192, and the lower bound of 1 keeps a tiny window from asking
    // for an empty image.
    if (!m_scaled_head.IsOk() || m_scaled_head.GetSize() != size)
        m_scaled_head = wxBitmap(m_head_bitmap.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    gc->DrawBitmap(m_scaled_head, centre.m_x - m_head_radius_x, centre.m_y - 1.2 * m_head_radius_y, size.x, size.y);
    gc->DrawText(m_labels[static_cast<size_t>(k)], centre.m_x - 0.25 * m_width, centre.m_y - 0.25 * m_height);
}

void CZvoEEGHeadViewGC::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxGraphicsContext* gc = wxGraphicsContext::Create(dc);
    if (gc && m_width > 0 && m_height > 0)
        Draw(gc);
    // The context draws on dc and has to be gone before dc is destroyed at the end of the handler.
    delete gc;
}

void CZvoEEGHeadViewGC::OnSize(wxSizeEvent& event)
{
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    // An empty client area is ignored and the last usable size kept, so the layout never works
    // with zero.
    if (width > 0 && height > 0 && (width != m_width || height != m_height)) {
        m_width = width;
        m_height = height;
        SetBackgroundColour(*wxWHITE);
        Refresh(true);
    }
    event.Skip();
}

wxBitmap CZvoEEGHeadViewGC::CopyImage()
{
    Refresh(true);
    wxClientDC screen(this);
    const wxSize size = screen.GetSize();
    // At least one pixel each way, since a bitmap without any extent is not valid.
    wxBitmap picture(std::max(size.x, 1), std::max(size.y, 1), 24);
    wxMemoryDC memory(picture);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    // The bitmap is released from the DC before it is returned, so that the caller can select it
    // into another one.
    memory.SelectObject(wxNullBitmap);
    return picture;
}

void CZvoEEGHeadViewGC::MouseEvent(wxMouseEvent& event)
{
    event.Skip();
}
