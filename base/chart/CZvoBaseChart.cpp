/*
 * Loads one of several data sources into the chart and paints it, either into the window or into a
 * bitmap handed to the caller. A loader stores pointers and colours, raises the redraw flags and
 * asks for a repaint; nothing is drawn until the paint event or GetBitmap calls PaintInto, which
 * makes a graphics context and runs Draw. The display settings and shared cursors live in whatever
 * display window Window() finds at that moment, so they may be shared with other charts. GetBitmap
 * can split one picture into two PaintInto calls, steered by m_paint_part and m_bitmap_clear_owed.
 */
#include "CZvoBaseChart.h"

#include "CChartDocument.h"
#include "CChartDocumentHost.h"
#include "CDisplayChannel.h"
#include "ZvoChartGeometry.h"
#include "ZvoColourConversion.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>
#include <optional>

using zvochart::PointFraction;

CZvoBaseChart::CZvoBaseChart(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString&, int)
    : m_redraw_data(1), m_redraw_background(1)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style. With it nothing erases the window
    // before a paint, so the paint itself has to fill every pixel.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, wxControlNameStr);
    SetBackgroundColour(*wxWHITE);
    TakeDocumentDisplaySettings();
}

// Defined here because the header only forward-declares CDisplayWindow, and destroying
// m_own_window needs the complete type.
CZvoBaseChart::~CZvoBaseChart() = default;

CDisplayWindow& CZvoBaseChart::Window() const
{
    if (const CDisplayChannel* channel = ShownChannel())
        return channel->Window();
    if (CChartDocument* document = CChartDocumentHost::Find(this))
        if (CDisplayWindow* window = document->GetDisplayWindow())
            return *window;
    // Made at the first call that finds neither a channel nor a document window, then kept, so
    // settings written to it are still there at the next call. Callers should not hold the
    // returned reference across a change of channel or document, since the answer may then be
    // another window.
    if (!m_own_window)
        m_own_window = std::make_unique<CDisplayWindow>();
    return *m_own_window;
}

void CZvoBaseChart::TakeDocumentDisplaySettings()
{
    CChartDocument* document = CChartDocumentHost::Find(this);
    // Writes into the window itself, so every chart showing the same window sees the new settings.
    Window().m_display_settings = document ? document->GetDisplaySettings() : CDisplaySettings();
}

void CZvoBaseChart::SetRedrawFlags(bool background)
{
    // Flags are only raised here: passing false leaves an already raised background flag standing.
    m_redraw_data = 1;
    if (background)
        m_redraw_background = 1;
}

// ---- Virtual operations (the cursor operations, the mouse and the drawing steps have
// sources of their own).

void CZvoBaseChart::UpdateGraphData()
{
    SetRedrawFlags(true);
    Refresh(true);
}

void CZvoBaseChart::SetDsplChannel(CDisplayChannel* channel, CDisplayChannel* second)
{
    m_dspl_channel = channel;
    m_dspl_channel2 = second;
    if (channel && channel->IsValid()) {
        m_line_colour = ToWxColour(channel->GetLineColor());
        // m_dspl_channel is already set, so Window() is asked with the new channel in place. A
        // window without cursors gets two in mode 1, its recording state passed on unchanged.
        if (Window().m_num_cursors < 1)
            SetNumCursors(2, true, 1, Window().m_is_recording);
        TakeSharedCursors(true);
    }
    SetRedrawFlags(true);
    Refresh();
}

void CZvoBaseChart::Draw(wxGraphicsContext* gc)
{
    gc->SetFont(GetFont(), *wxBLACK);
    // The under part paints the grid and stops; the over part skips the grid and paints the rest.
    // The font is set in both, as each part has a graphics context of its own.
    if (m_paint_part != PaintPart::kOver)
        DrawBackground(gc);
    if (m_paint_part == PaintPart::kUnder)
        return;
    DrawDataGraph(gc);
    DrawMarks(gc);
    DrawCursors(gc);
}

// ---- Loading.

void CZvoBaseChart::TakeSharedCursors(bool double_precision)
{
    m_num_points = Window().m_num_data_points;
    m_cursor_location[0] = static_cast<float>(Window().m_cursor1_point_index);
    m_cursor_location[1] = static_cast<float>(Window().m_cursor2_point_index);
    for (int i = 0; i < 2; ++i) {
        // The index is already a float when it is widened, so the double path changes the
        // precision of the division, not of the index.
        m_cursor_fraction[i] = double_precision
                                   ? static_cast<float>(PointFraction(static_cast<double>(m_cursor_location[i]),
                                                                      static_cast<double>(m_num_points)))
                                   : PointFraction(m_cursor_location[i], static_cast<float>(m_num_points));
    }
}

void CZvoBaseChart::SetDsplChannelAndMarker(CDisplayChannel* channel, std::vector<int>* markers)
{
    m_dspl_channel = channel;
    m_marker_indices = markers;
    m_data = nullptr;
    if (channel) {
        m_line_colour = ToWxColour(channel->GetLineColor());
        TakeSharedCursors(false);
    }
    SetRedrawFlags(true);
    Refresh();
}

void CZvoBaseChart::UpdateData(float* data, int num_points, int num_traces, float* markers)
{
    TakeDocumentDisplaySettings();
    m_data = data;
    m_num_points = num_points;
    m_num_traces = num_traces;
    m_marker_data = markers;
    // The channel comes first when DrawDataGraph picks a source, so it must be dropped for the
    // array to show.
    m_dspl_channel = nullptr;
    m_xy_series.clear();
    m_trace_list.clear();
    m_series_colours.clear();
    SetRedrawFlags(false);
    Refresh();
}

void CZvoBaseChart::UpdateData(std::vector<std::deque<float>*> traces, std::vector<wxColour> colours)
{
    TakeDocumentDisplaySettings();
    m_marker_data = nullptr;
    m_dspl_channel = nullptr;
    m_data = nullptr;
    m_num_traces = 0;
    m_num_points = 0;
    m_xy_series.clear();
    m_trace_list = std::move(traces);
    m_series_colours = std::move(colours);
    m_graph_style = 6;
    // Three traces with one colour get the second line colour twice. It is copied now, so a later
    // SetLineColor does not reach these traces.
    if (m_series_colours.size() < m_trace_list.size())
        m_series_colours.resize(m_trace_list.size(), m_second_line_colour);
    SetRedrawFlags(true);
    Refresh();
}

void CZvoBaseChart::UpdateCh()
{
    if (m_dspl_channel && m_dspl_channel->IsValid())
        m_line_colour = ToWxColour(m_dspl_channel->GetLineColor());
    SetRedrawFlags(true);
    Refresh();
}

void CZvoBaseChart::SetLineColor(wxColour first, wxColour further)
{
    m_line_colour = first;
    m_second_line_colour = further;
}

void CZvoBaseChart::SetChBarVisibility(bool show)
{
    Window().m_show_channel_bar = show;
    SetRedrawFlags(false);
    Refresh();
}

// ---- Painting and size.

wxBitmap CZvoBaseChart::GetBitmap()
{
    // Stays empty until the first part is painted, so PrepareData can start its work before the
    // bitmap exists. Both parts then draw through the same DC.
    std::optional<wxMemoryDC> dc;
    const auto paint = [&](PaintPart part) {
        if (!dc) {
            // The bitmap of the call before serves again where the size stayed and no one
            // holds it any more (a memory DC copies a bitmap it shares with others before
            // drawing into it): a new one's memory is faulted in page by page as it is first
            // drawn into.
            const int width = static_cast<int>(m_width);
            const int height = static_cast<int>(m_height);
            // A caller still holding the last result makes the count 2, so a new bitmap is made
            // and the caller's picture is not drawn over.
            if (!m_kept_bitmap.IsOk() || m_kept_bitmap.GetRefData()->GetRefCount() != 1 ||
                m_kept_bitmap.GetWidth() != width || m_kept_bitmap.GetHeight() != height)
                m_kept_bitmap = wxBitmap(width, height, 24);
            dc.emplace(m_kept_bitmap);
            dc->SetBackground(wxBrush(GetBackgroundColour()));
            // The clear is only noted here; PaintInto carries it out, or PaintCoveredAll cancels
            // it, which spares filling the pixels twice.
            m_bitmap_clear_owed = true;
        }
        m_paint_part = part;
        try {
            PaintInto(*dc);
        } catch (...) {
            // Without this reset, a window paint after an exception would still draw just one part
            // of the picture.
            m_paint_part = PaintPart::kWhole;
            throw;
        }
        m_paint_part = PaintPart::kWhole;
    };
    // The grid is painted while the data's work (which needs no pixel) runs, where the chart
    // has such work due; the data, marks and cursors over it then.
    if (PrepareData([&paint] { paint(PaintPart::kUnder); }))
        paint(PaintPart::kOver);
    else
        paint(PaintPart::kWhole);
    if (m_bitmap_clear_owed) {
        // Nothing was painted (no graphics context on the DC): the bitmap is still cleared.
        dc->Clear();
        m_bitmap_clear_owed = false;
    }
    // Releases the DC's hold on the bitmap, so that the reference count can be back at 1 by the
    // next call.
    dc->SelectObject(wxNullBitmap);
    return m_kept_bitmap;
}

bool CZvoBaseChart::PrepareData(const std::function<void()>&)
{
    return false;
}

void CZvoBaseChart::PaintInto(wxDC& dc)
{
    // Lowering the flag at the first part keeps the second from wiping the grid already painted.
    if (m_bitmap_clear_owed) {
        dc.Clear();
        m_bitmap_clear_owed = false;
    }
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    gc->SetInterpolationQuality(wxINTERPOLATION_FAST);
    if (m_width > 0 && m_height > 0)
        Draw(gc.get());
}

wxVisualAttributes CZvoBaseChart::GetDefaultAttributes() const
{
    if (!m_default_attributes_known) {
        m_default_attributes = wxControl::GetDefaultAttributes();
        m_default_attributes_known = true;
    }
    return m_default_attributes;
}

void CZvoBaseChart::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // A window paint owes no bitmap clear, so the background is filled here unless Draw covers it.
    if (!DrawCoversWindow()) {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    PaintInto(dc);
}

void CZvoBaseChart::OnSize(wxSizeEvent& event)
{
    const wxSize size = GetClientSize();
    // A collapsed window (a side of 0) keeps the last usable size, so the division below never
    // meets a zero width. At 800 by 400 the aspect ratio becomes 0.5.
    if (size.x > 0 && size.y > 0 && (size.x != m_width || size.y != m_height)) {
        m_width = size.x;
        m_height = size.y;
        m_aspect_ratio = static_cast<float>(static_cast<double>(size.y) / size.x);
        SetRedrawFlags(true);
        // The charts' copy never takes over the document's choice of the disabled
        // background, so this is its graph background.
        SetBackgroundColour(ToWxColour(Window().m_display_settings.GetCurrentBackGroundColor()));
        // Virtual, so a derived chart renews its own drawing; the new size must be stored before
        // this call.
        UpdateGraphData();
    }
    event.Skip();
}

// clang-format off
wxBEGIN_EVENT_TABLE(CZvoBaseChart, wxControl)
    EVT_PAINT(CZvoBaseChart::OnPaint)
    EVT_SIZE(CZvoBaseChart::OnSize)
    // Through the virtual slot, so that a derived chart's MouseEvent gets every event.
    EVT_MOUSE_EVENTS(CZvoBaseChart::MouseEvent)
wxEND_EVENT_TABLE()
