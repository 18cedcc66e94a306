#include "CAxisPanel.h"

#include "CAxisValueLabels.h"
#include "CSideDisplayMenu.h"

#include "CTraceLog.h"
#include "CUtilityFunctions.h"
#include "ZvoScaleMenuIds.h"

#include <wx/brush.h>
#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

wxDEFINE_EVENT(wxEVT_ZVO_AXIS_AUTOSCALE, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_ZVO_AXIS_CHANGESCALE, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CAxisPanel, wxPanel);

namespace {

constexpr int HORIZONTAL_LABEL_SPACING = 70;
constexpr int MINOR_TICK_LENGTH = 3;
constexpr int LABEL_TICK_LENGTH = 5;
constexpr int VERTICAL_LABEL_TICK_LENGTH = 7;
constexpr double INT64_LIMIT = 9223372036854775808.0; // 2^63

// Truncations toward zero that saturate at the ends of the type; NaN gives 0.
int SaturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int64_t SaturatedInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= INT64_LIMIT)
        return INT64_MAX;
    if (value < -INT64_LIMIT)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

// How many labels fit along the axis.
int LabelSlots(const CAxisTickRequest& request)
{
    if (request.axis_type == AXIS_HORIZONTAL)
        return request.width / HORIZONTAL_LABEL_SPACING;
    const int pitch = request.text_height + 2;
    return pitch > 0 ? request.height / pitch : 0;
}

// The refined step: finer when there are many more slots than steps.
double RefinedStep(double step, int slots, int steps)
{
    const int q = slots / steps;
    if (q >= 5)
        return step / 5;
    if (q == 4)
        return step * 0.25;
    if (q >= 2)
        return step * 0.5;
    return step;
}

// The minor ticks run from a cursor that advances by a fixed step. The run stops when the
// budget is spent or the step no longer moves the cursor (values far from zero), so
// that every computation ends with a bounded list.
class CMinorRun
{
public:
    CMinorRun(CAxisTicks& ticks, double min, double range, double step, size_t budget)
        : m_ticks(ticks), m_min(min), m_range(range), m_step(step), m_budget(budget)
    {
    }

    // Moves the cursor to the first position above the minimum, adding nothing.
    void SkipTo(double& p, double limit)
    {
        while (!(p > limit) && Advance(p)) {
        }
    }
    // Adds a tick at every position below the limit.
    void AddBelow(double& p, double limit)
    {
        while (limit > p && m_budget > 0) {
            m_ticks.m_minor_ticks.push_back((p - m_min) / m_range);
            if (!Advance(p))
                return;
        }
    }

private:
    bool Advance(double& p)
    {
        if (m_budget == 0)
            return false;
        --m_budget;
        const double next = p + m_step;
        if (next == p) {
            m_budget = 0;
            return false;
        }
        p = next;
        return true;
    }

    CAxisTicks& m_ticks;
    double m_min;
    double m_range;
    double m_step;
    size_t m_budget;
};

// A tick line from the first point to the second, drawn later with the others.
void AddLine(std::vector<wxPoint>& lines, int x1, int y1, int x2, int y2)
{
    lines.emplace_back(x1, y1);
    lines.emplace_back(x2, y2);
}

// All tick lines with the DC's pen. On a DC over a graphics context they form one path,
// which costs what a single line costs; each line stays what DrawLine would draw.
void StrokeLines(wxDC& dc, const std::vector<wxPoint>& lines)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc) {
        for (size_t i = 0; i + 1 < lines.size(); i += 2)
            dc.DrawLine(lines[i], lines[i + 1]);
        return;
    }
    wxGraphicsPath path = gc->CreatePath();
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        path.MoveToPoint(lines[i].x, lines[i].y);
        path.AddLineToPoint(lines[i + 1].x, lines[i + 1].y);
    }
    gc->SetPen(dc.GetPen());
    gc->StrokePath(path);
}

} // namespace

// ---- Construction.

CAxisPanel::CAxisPanel()
{
    Init();
}

CAxisPanel::CAxisPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, wxT("panel"));
    m_width = size.x;
    m_height = size.y;
}

void CAxisPanel::Init()
{
    m_colour = *wxBLACK;
    m_bg_colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_font = *wxSWISS_FONT;
}

CAxisPanel::SetScaleHook CAxisPanel::InstallSetScaleHook(SetScaleHook hook)
{
    std::swap(CChartModalHooks::Current().set_scale, hook);
    return hook;
}

// ---- Range and labels.

void CAxisPanel::SetTitleAndScaling(wxString title, double max, double min, int axis_type, int num_minor_divisions,
                                    bool is_time, wxString format, wxColour colour)
{
    m_is_time = is_time;
    if (!m_lock_minor_divisions)
        m_num_minor_divisions = num_minor_divisions;
    m_axis_type = axis_type;
    m_title = title;
    m_max = m_preferred_max = max;
    m_min = m_preferred_min = min;
    m_colour = colour;
    m_format = format;
    m_step = StartStep(m_max - m_min, m_is_time);
    UpdateChangedLabels();
}

void CAxisPanel::UpdateYmaxMin(double max, double min)
{
    m_max = max;
    m_min = min;
    UpdateChangedLabels();
}

bool CAxisPanel::DrawnFrom::operator==(const DrawnFrom& other) const
{
    // Ranges compared bit for bit, so that a NaN range is drawn each time as before.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return title == other.title && same(max, other.max) && same(min, other.min) && same(step, other.step) &&
           axis_type == other.axis_type && num_minor_divisions == other.num_minor_divisions &&
           text_height == other.text_height && is_time == other.is_time && size == other.size &&
           colour == other.colour && bg_colour == other.bg_colour && font == other.font;
}

CAxisPanel::DrawnFrom CAxisPanel::Inputs() const
{
    DrawnFrom inputs;
    inputs.title = m_title;
    inputs.max = m_max;
    inputs.min = m_min;
    inputs.step = m_step;
    inputs.axis_type = m_axis_type;
    inputs.num_minor_divisions = m_num_minor_divisions;
    inputs.text_height = m_text_height;
    inputs.is_time = m_is_time;
    inputs.size = GetClientSize();
    inputs.colour = m_colour;
    inputs.bg_colour = m_bg_colour;
    inputs.font = m_font;
    return inputs;
}

void CAxisPanel::UpdateChangedLabels()
{
    // A dialog hands its axes the same scaling at every redraw of its graph (a new
    // selection, a resize): the texts are drawn again only where something changed.
    if (m_axis_type != AXIS_HORIZONTAL_EXPLICIT && m_bitmap.IsOk() && m_bitmap.GetSize() == GetClientSize()) {
        const DrawnFrom inputs = Inputs();
        if (inputs == m_drawn_from)
            return;
        // The drawing measures its texts and keeps their height for the ticks to come: where
        // only that height moved and the ticks come out the same with it, the drawing would
        // be the same (it measures its texts anew whatever height it starts from).
        DrawnFrom measured = m_drawn_from;
        measured.text_height = inputs.text_height;
        if (measured == inputs && m_width == inputs.size.x && m_height == inputs.size.y) {
            const CAxisTicks ticks = ComputeTicks(TickRequest());
            if (ticks.m_minor_ticks == m_minor_ticks && ticks.m_label_positions == m_label_positions &&
                ticks.m_label_values == m_label_values && ticks.m_labels == m_labels) {
                m_drawn_from = inputs;
                return;
            }
        }
    }
    UpdateLabels();
}

CAxisTickRequest CAxisPanel::TickRequest() const
{
    CAxisTickRequest request;
    request.axis_type = m_axis_type;
    request.width = m_width;
    request.height = m_height;
    request.max = m_max;
    request.min = m_min;
    request.step = m_step;
    request.text_height = m_text_height;
    request.num_minor_divisions = m_num_minor_divisions;
    request.is_time = m_is_time;
    return request;
}

void CAxisPanel::SetGridLabelsAndLocation(std::vector<wxString>& labels, std::vector<double>& positions)
{
    m_labels = labels;
    m_label_positions = positions;
}

void CAxisPanel::SetLegends(std::vector<CLegend>& legends)
{
    m_legends = legends;
}

double CAxisPanel::StartStep(double range, bool is_time)
{
    if (is_time) {
        if (range < 1)
            return 0.001;
        if (range > 3600)
            return 3600;
        if (range > 60)
            return 60;
        return 1;
    }
    if (!(range > 0) || !std::isfinite(range))
        return 0.1;
    const int c = static_cast<int>(std::trunc(std::log10(range)));
    return c >= 1 ? std::pow(10.0, c) : std::pow(10.0, c - 1);
}

wxString CAxisPanel::LabelText(double value, bool is_time)
{
    if (is_time)
        return CUtilityFunctions::MyFormatTime(value, false, nullptr, 0, -1);
    return CUtilityFunctions::GetFormattedValue(value);
}

double CAxisPanel::GetModifiedValue(double value, wxString& text)
{
    text = LabelText(value, m_is_time);
    return value;
}

CAxisTicks CAxisPanel::ComputeTicks(const CAxisTickRequest& request)
{
    CAxisTicks ticks;
    const int slots = LabelSlots(request);
    if (slots <= 0)
        return ticks;
    const double max = request.max;
    const double min = request.min;
    const double range = max - min;
    // A range that is empty, not a number, or so long for the step that the step count
    // leaves the integers gets no labels.
    if (!std::isfinite(max) || !std::isfinite(min) || !(range > 0) || !std::isfinite(range) || !(request.step > 0) ||
        !std::isfinite(request.step))
        return ticks;
    const double steps = range / request.step;
    if (!(steps < static_cast<double>(INT_MAX)))
        return ticks;
    const int k = static_cast<int>(steps);
    if (k <= 0)
        return ticks;

    const double step = RefinedStep(request.step, slots, k);
    const int stride = SaturatedInt(range / step) / slots + 1;
    int64_t hi = SaturatedInt64(max / step);
    int64_t lo = SaturatedInt64(std::ceil(min / step));
    double unit = step;
    if (max > 0 && !(max / step < INT64_LIMIT)) {
        hi = SaturatedInt64(max);
        lo = SaturatedInt64(min);
        unit = 1;
    }
    // A damaged count of minor divisions: below 1 counts as 1, and more than one per
    // pixel of the axis shows nothing more.
    const int length = request.axis_type == AXIS_HORIZONTAL ? request.width : request.height;
    const int divisions = std::clamp(request.num_minor_divisions, 1, std::max(1, length));
    const size_t budget = static_cast<size_t>(slots + 3) * static_cast<size_t>(divisions + 1) + 8;
    CMinorRun minor(ticks, min, range, stride * unit / divisions, budget);

    double p = (static_cast<double>(lo) - stride) * unit;
    minor.SkipTo(p, min);
    int count = 0;
    while (lo <= hi && count <= slots) {
        const double v = static_cast<double>(lo) * unit;
        ticks.m_label_values.push_back(v);
        ticks.m_label_positions.push_back((v - min) / range);
        if (request.is_time)
            ticks.m_labels.push_back(LabelText(v, true));
        ++count;
        minor.AddBelow(p, v);
        // The run towards the next label starts on this one.
        p = v;
        if (static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) < static_cast<uint64_t>(stride))
            break;
        lo += stride;
    }
    minor.AddBelow(p, max);
    if (!request.is_time)
        ticks.m_labels = CAxisValueLabels::Texts(ticks.m_label_values);
    return ticks;
}

void CAxisPanel::UpdateLabels()
{
    const wxSize size = GetClientSize();
    m_width = size.x;
    m_height = size.y;
    if (m_width <= 0 || m_height <= 0)
        return;
    if (!m_bitmap.IsOk() || m_bitmap.GetWidth() != m_width || m_bitmap.GetHeight() != m_height)
        m_bitmap = wxBitmap(m_width, m_height);
    m_drawn_from = Inputs();
    if (m_axis_type != AXIS_HORIZONTAL_EXPLICIT) {
        CAxisTicks ticks = ComputeTicks(TickRequest());
        m_minor_ticks = std::move(ticks.m_minor_ticks);
        m_label_positions = std::move(ticks.m_label_positions);
        m_label_values = std::move(ticks.m_label_values);
        m_labels = std::move(ticks.m_labels);
        m_num_labels = static_cast<int>(m_labels.size());
    }
    {
        wxMemoryDC dc(m_bitmap);
        CreateBitmap(dc);
    }
    Refresh(true);
}

// ---- Drawing.

wxSize CAxisPanel::Measure(wxDC& dc, const wxString& text)
{
    const wxSize size = dc.GetTextExtent(text);
    m_text_height = size.y;
    return size;
}

void CAxisPanel::CreateBitmap(wxDC& dc)
{
    m_text_height = 10;
    dc.SetBackground(wxBrush(m_bg_colour));
    dc.Clear();
    if (m_axis_type == AXIS_HORIZONTAL_EXPLICIT)
        m_num_labels = static_cast<int>(m_labels.size());
    if (m_num_labels <= 0)
        return;
    dc.SetFont(m_font);
    dc.SetTextForeground(m_colour);
    dc.SetPen(*wxBLACK_PEN);
    std::vector<wxPoint> lines;
    if (m_axis_type == AXIS_HORIZONTAL)
        DrawHorizontal(dc, lines);
    else if (m_axis_type == AXIS_HORIZONTAL_EXPLICIT)
        DrawExplicit(dc, lines);
    else
        DrawVertical(dc, lines);
    StrokeLines(dc, lines);
}

void CAxisPanel::DrawHorizontalLabels(wxDC& dc, std::vector<wxPoint>& lines)
{
    const size_t count = std::min({static_cast<size_t>(m_num_labels), m_labels.size(), m_label_positions.size()});
    for (size_t i = 0; i < count; ++i) {
        const int x = static_cast<int>(m_width * m_label_positions[i]);
        AddLine(lines, x, 0, x, LABEL_TICK_LENGTH);
        const wxSize text = Measure(dc, m_labels[i]);
        dc.DrawText(m_labels[i], std::max(x - text.x / 2, 0), LABEL_TICK_LENGTH);
    }
}

int CAxisPanel::DrawHorizontalTitle(wxDC& dc, int& title_height)
{
    const int y = m_text_height + 5;
    title_height = 0;
    if (m_title.empty())
        return y;
    const wxSize title = Measure(dc, m_title);
    title_height = title.y;
    if (y + title.y < m_height)
        dc.DrawText(m_title, (m_width - title.x) / 2, y);
    return y;
}

void CAxisPanel::DrawHorizontal(wxDC& dc, std::vector<wxPoint>& lines)
{
    for (double position : m_minor_ticks) {
        const int x = static_cast<int>(m_width * position);
        AddLine(lines, x, 0, x, MINOR_TICK_LENGTH);
    }
    DrawHorizontalLabels(dc, lines);
    int title_height = 0;
    DrawHorizontalTitle(dc, title_height);
}

void CAxisPanel::DrawVertical(wxDC& dc, std::vector<wxPoint>& lines)
{
    for (double position : m_minor_ticks) {
        const int y = static_cast<int>((1 - position) * m_height);
        AddLine(lines, m_width, y, m_width - MINOR_TICK_LENGTH, y);
    }
    int column = 0;
    int title_height = 10;
    if (!m_title.empty()) {
        const wxSize title = Measure(dc, m_title);
        dc.DrawRotatedText(m_title, 0, (title.x + m_height) / 2, 90);
        title_height = title.y;
        column = title.y;
    }
    const double margin = (m_height - m_num_labels * title_height) * 0.5;
    const size_t count = std::min({static_cast<size_t>(m_num_labels), m_labels.size(), m_label_positions.size()});
    for (size_t i = 0; i < count; ++i) {
        const int y = static_cast<int>((1 - m_label_positions[i]) * m_height);
        AddLine(lines, m_width, y, m_width - VERTICAL_LABEL_TICK_LENGTH, y);
        const wxSize text = Measure(dc, m_labels[i]);
        if (m_axis_type == AXIS_VERTICAL_ROTATED) {
            dc.DrawRotatedText(m_labels[i], column, std::max(y - text.x / 2, 0), 90);
            continue;
        }
        int top = y - text.y / 2;
        if (margin > title_height) {
            // Room to spare: the end labels stay inside the panel.
            top = std::max(top, 0);
            if (y - text.y / 2 + text.y > m_height)
                top = m_height - text.y;
        }
        dc.DrawText(m_labels[i], m_width - VERTICAL_LABEL_TICK_LENGTH - text.x, top);
    }
}

void CAxisPanel::DrawExplicit(wxDC& dc, std::vector<wxPoint>& lines)
{
    DrawHorizontalLabels(dc, lines);
    int title_height = 0;
    const int y = DrawHorizontalTitle(dc, title_height);
    const int row = y + title_height;
    int x = static_cast<int>(m_width * 0.01);
    for (const CLegend& legend : m_legends) {
        const wxSize text = Measure(dc, legend.m_text);
        const bool stock = legend.m_brush >= wxStockGDI::BRUSH_BLACK && legend.m_brush <= wxStockGDI::BRUSH_WHITE;
        dc.SetBrush(stock ? *wxStockGDI::GetBrush(static_cast<wxStockGDI::Item>(legend.m_brush))
                          : *wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(x, row, text.y, text.y);
        dc.DrawText(legend.m_text, x + text.y, row);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        x += text.y + text.x + text.y;
    }
}

void CAxisPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PrepareDC(dc);
    dc.SetBackground(wxBrush(m_bg_colour));
    dc.Clear();
    const wxSize size = GetClientSize();
    if (size.x != m_width || size.y != m_height)
        UpdateLabels();
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, true);
}

void CAxisPanel::OnSize(wxSizeEvent& event)
{
    UpdateLabels();
    event.Skip();
}

// ---- Mouse and menu.

void CAxisPanel::QueueAxisEvent(wxEventType type)
{
    wxCommandEvent event(type, GetId());
    AddPendingEvent(event);
}

void CAxisPanel::PostScaleChangedEvent()
{
    QueueAxisEvent(wxEVT_ZVO_AXIS_CHANGESCALE);
}

void CAxisPanel::EndDrag()
{
    m_last_x = -1;
    m_last_y = -1;
    m_drag_mode = 0;
}

std::unique_ptr<wxMenu> CAxisPanel::BuildScaleMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_SET_SCALE, _("Set Scale..."));
    menu->Append(ID_ZOOM_IN, _("Zoom In"));
    menu->Append(ID_AUTOSCALE, _("AutoScale"));
    menu->Append(ID_ZOOM_OUT, _("Zoom Out"));
    return menu;
}

void CAxisPanel::ShowScaleMenu()
{
    // The chart controls' one pop-up seam, where tests answer the menu.
    const std::unique_ptr<wxMenu> menu = BuildScaleMenu();
    CSideDisplayMenu::Show(this, *menu, wxDefaultPosition);
}

void CAxisPanel::Drag(long x, long y)
{
    const double range = m_max - m_min;
    if (m_axis_type != AXIS_HORIZONTAL) {
        if (y == m_last_y)
            return;
        if (m_drag_mode == 2)
            m_min -= range * static_cast<double>(m_last_y - y) / m_height;
        else if (m_drag_mode == 1)
            m_max = m_min + range * (1 + static_cast<double>(y - m_last_y) / m_height);
        PostScaleChangedEvent();
        m_last_y = y;
        return;
    }
    if (x == m_last_x)
        return;
    if (m_drag_mode == 2)
        m_min -= range * static_cast<double>(x - m_last_x) / m_width;
    else if (m_drag_mode == 1)
        m_max = m_min + range * (1 + static_cast<double>(m_last_x - x) / m_width);
    PostScaleChangedEvent();
    m_last_x = x;
}

void CAxisPanel::OnMouseEvent(wxMouseEvent& event)
{
    const long x = event.GetX();
    const long y = event.GetY();
    if (event.LeftDClick()) {
        QueueAxisEvent(wxEVT_ZVO_AXIS_AUTOSCALE);
        EndDrag();
        return;
    }
    if (event.RightDown()) {
        EndDrag();
        if (m_enable_menu)
            ShowScaleMenu();
        return;
    }
    if (event.LeftDown()) {
        if (m_axis_type == AXIS_HORIZONTAL) {
            SetCursor(wxCursor(wxCURSOR_SIZEWE));
            m_drag_mode = x > m_width / 2 ? 1 : 2;
        } else {
            SetCursor(wxCursor(wxCURSOR_SIZENS));
            m_drag_mode = y < m_height / 2 ? 1 : 2;
        }
        m_last_x = x;
        m_last_y = y;
    }
    if (!event.LeftIsDown()) {
        SetCursor(wxNullCursor);
        EndDrag();
        return;
    }
    Drag(x, y);
}

void CAxisPanel::OnSetScale(wxCommandEvent&)
{
    const SetScaleHook& set_scale = CChartModalHooks::Current().set_scale;
    if (!set_scale) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append("CAxisPanel::OnSetScale: no set-scale dialog is connected\n");
        return;
    }
    // The range changes only when the user confirmed, whatever the dialog left behind.
    double max = m_max;
    double min = m_min;
    if (!set_scale(this, max, min))
        return;
    m_max = max;
    m_min = min;
    PostScaleChangedEvent();
}

void CAxisPanel::OnSetPreferedScale(wxCommandEvent&)
{
    m_max = m_preferred_max;
    m_min = m_preferred_min;
    PostScaleChangedEvent();
}

void CAxisPanel::OnZoomIn(wxCommandEvent&)
{
    const double d = (m_max - m_min) * 0.25;
    m_min += d;
    m_max -= d;
    PostScaleChangedEvent();
}

void CAxisPanel::OnZoomOut(wxCommandEvent&)
{
    const double d = (m_max - m_min) * 0.25;
    m_min -= d;
    m_max += d;
    PostScaleChangedEvent();
}

void CAxisPanel::OnAutoScale(wxCommandEvent&)
{
    QueueAxisEvent(wxEVT_ZVO_AXIS_AUTOSCALE);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CAxisPanel, wxPanel)
    EVT_PAINT(CAxisPanel::OnPaint)
    EVT_SIZE(CAxisPanel::OnSize)
    EVT_MOUSE_EVENTS(CAxisPanel::OnMouseEvent)
    EVT_MENU(ID_SET_SCALE, CAxisPanel::OnSetScale)
    EVT_MENU(ID_PREFERRED_SCALE, CAxisPanel::OnSetPreferedScale)
    EVT_MENU(ID_ZOOM_IN, CAxisPanel::OnZoomIn)
    EVT_MENU(ID_AUTOSCALE, CAxisPanel::OnAutoScale)
    EVT_MENU(ID_ZOOM_OUT, CAxisPanel::OnZoomOut)
wxEND_EVENT_TABLE()
