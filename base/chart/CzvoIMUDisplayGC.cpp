/*
 * Projects acceleration samples into a fixed oblique view and paints them over labelled axes. The
 * axis model is rotated once in the constructor and only scaled while painting, whereas sample
 * points are rotated and scaled together in IMUViewToScreen; the two mappings must stay equal for
 * data and axes to line up. Setup, UpdateDataIfNeeded and OnSize store settings, recording state
 * and size and request a repaint. The drawing itself runs from OnPaint through Render and Draw to
 * DrawUnit, which handles one unit at a time and reuses m_points for each.
 */
#include "CzvoIMUDisplayGC.h"

#include "CChartDocument.h"
#include "CChartDocumentHost.h"
#include "CDataModule.h"
#include "CDisplayChannel.h"
#include "CTraceLog.h"
#include "Graph3dfunctions.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The acceleration channels X, Y and Z stand first in a unit's list.
constexpr size_t IMU_ACCELERATION_CHANNELS = 3;

} // namespace

// The two rotations do not commute, so their order must match the constructor's. The unit Y vector
// keeps cos 30° = 0.866 of its height: in an area 400 high it scales to 200 + 86.6 = 286.6, and
// the final flip puts it at row 113.4, above the centre.
void IMUViewToScreen(std::vector<pt3d>& points, double width, double height)
{
    Graph3dfunctions::RotateY3D(IMU_VIEW_ANGLE, points);
    Graph3dfunctions::RotateX3D(IMU_VIEW_ANGLE, points);
    Graph3dfunctions::ScaleAndTranslate(points, wxPoint2DDouble(width / 2, height / 2), width / 4, height / 4);
    for (pt3d& point : points)
        point.y = static_cast<float>(height - point.y);
}

// Expects axes that are already rotated but not scaled. Entry 0 is the origin, hence the i + 1; an
// end whose model point is absent stays at (0, 0).
std::array<wxPoint2DDouble, 3> IMUViewAxisEnds(const std::vector<pt3d>& axes, double width, double height)
{
    // The axis ends are mapped as data points are, so that a pure Y acceleration points
    // along the "Y" axis.
    std::array<wxPoint2DDouble, 3> ends;
    for (size_t i = 0; i < ends.size() && i + 1 < axes.size(); ++i) {
        const pt3d& end = axes[i + 1];
        ends[i] = wxPoint2DDouble(width / 2 + width / 4 * end.x, height - (height / 2 + height / 4 * end.y));
    }
    return ends;
}

// DrawUnit relies on this order: entries 0 and 1 are the cursors and the trail starts at 2. A
// reading of 2 with a maximum of 4 becomes 0.5, half an axis length. The maximum must not be 0,
// which Draw rules out beforehand, and a negative num_points counts as no trail.
std::vector<pt3d> IMUViewUnitPoints(const CDisplayChannel* x, const CDisplayChannel* y, const CDisplayChannel* z,
                                    float max_acceleration, long cursor1, long cursor2, int num_points)
{
    std::vector<pt3d> points;
    if (!x || !y || !z)
        return points;
    const int count = std::max(0, num_points);
    points.reserve(static_cast<size_t>(count) + 2);
    const auto at = [&](long index) {
        points.push_back({static_cast<float>(x->GetOfflineValueAtCursor(index) / max_acceleration),
                          static_cast<float>(y->GetOfflineValueAtCursor(index) / max_acceleration),
                          static_cast<float>(z->GetOfflineValueAtCursor(index) / max_acceleration)});
    };
    at(cursor1);
    at(cursor2);
    for (int i = 0; i < count; ++i)
        at(i);
    return points;
}

CzvoIMUDisplayGC::CzvoIMUDisplayGC(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                   const wxString&)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style. The system then does not erase the
    // background, so Render has to clear the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, wxControlNameStr);
    SetBackgroundColour(*wxWHITE);
    // Origin first, then the unit ends of X, Y and Z, the order that IMUViewAxisEnds and the
    // labels in Draw depend on.
    m_axes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Graph3dfunctions::RotateY3D(IMU_VIEW_ANGLE, m_axes);
    Graph3dfunctions::RotateX3D(IMU_VIEW_ANGLE, m_axes);
}

CzvoIMUDisplayGC::~CzvoIMUDisplayGC() = default;

void CzvoIMUDisplayGC::InstallSetupDialogHook(SetupDialogHook hook)
{
    CChartModalHooks::Current().imu_setup = std::move(hook);
}

bool CzvoIMUDisplayGC::Setup(bool skip_dialog, bool recording)
{
    if (!skip_dialog) {
        // The hook's result is not used: the settings are read from the document again either way,
        // so a cancelled dialog simply brings back the current ones.
        if (const SetupDialogHook& setup = CChartModalHooks::Current().imu_setup)
            setup(this);
        else if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CzvoIMUDisplayGC::Setup: no set-up dialog is installed\n"));
    }
    CChartDocument* document = CChartDocumentHost::Find(this);
    CDataModule* module = document ? document->GetDataModule() : nullptr;
    // Without a data module the earlier settings stay, while the channel lists below become empty
    // when there is no document.
    if (module)
        m_imu_settings = module->GetIMUSettings();
    m_display_vectors = document ? document->GetIMUDisplayVectors() : std::vector<std::vector<CDisplayChannel*>>();
    m_recording = recording;
    Refresh(true);
    return true;
}

void CzvoIMUDisplayGC::UpdateDataIfNeeded(bool, bool recording)
{
    m_recording = recording;
    Refresh(true);
}

void CzvoIMUDisplayGC::OnCursorChanged()
{
    Refresh(true);
}

void CzvoIMUDisplayGC::Render(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Owned here so that the context is destroyed, and its pending output flushed, before the
    // caller's DC goes away.
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    // Crisp one-pixel lines, as the charts draw them.
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    // Both sides start at -1, so only the background shows until OnSize has stored a real size.
    if (m_width > 0 && m_height > 0)
        Draw(gc.get());
}

void CzvoIMUDisplayGC::Draw(wxGraphicsContext* gc)
{
    const double w = m_width;
    const double h = m_height;
    const wxPoint2DDouble centre(w / 2, h / 2);
    gc->SetFont(GetFont(), *wxBLACK);
    gc->SetPen(*wxBLACK_PEN);
    wxGraphicsPath axes = gc->CreatePath();
    const std::array<wxPoint2DDouble, 3> ends = IMUViewAxisEnds(m_axes, w, h);
    const wxString labels[] = {wxT("X"), wxT("Y"), wxT("Z")};
    for (size_t i = 0; i < ends.size(); ++i) {
        axes.MoveToPoint(centre);
        axes.AddLineToPoint(ends[i]);
        gc->DrawText(labels[i], ends[i].m_x, ends[i].m_y);
    }
    gc->StrokePath(axes);
    // The axes are already stroked at this point; the channels are not touched during a recording.
    if (m_recording)
        return;
    // The data module may have rebuilt its display channels since the last paint.
    CChartDocument* document = CChartDocumentHost::Find(this);
    m_display_vectors = document ? document->GetIMUDisplayVectors() : std::vector<std::vector<CDisplayChannel*>>();
    // A maximum acceleration of 0 or below gives no scale for the vectors.
    if (!(m_imu_settings.m_max_acceleration > 0))
        return;
    // The shorter list sets the limit, so a unit present in only one of the two is not drawn.
    const size_t units = std::min(m_imu_settings.m_imu_vector.size(), m_display_vectors.size());
    for (size_t unit = 0; unit < units; ++unit)
        DrawUnit(gc, m_display_vectors[unit]);
}

void CzvoIMUDisplayGC::DrawUnit(wxGraphicsContext* gc, const std::vector<CDisplayChannel*>& channels)
{
    // Cleared before the early returns, so that a unit without usable channels does not leave the
    // previous unit's points behind.
    m_points.clear();
    gc->SetPen(*wxLIGHT_GREY_PEN);
    if (channels.size() < IMU_ACCELERATION_CHANNELS)
        return;
    if (!channels[0])
        return; // no points without the X channel
    // The X channel's window supplies the cursor positions and the point count for all three
    // channels.
    const CDisplayWindow& window = channels[0]->Window();
    m_points =
        IMUViewUnitPoints(channels[0], channels[1], channels[2], static_cast<float>(m_imu_settings.m_max_acceleration),
                          window.m_cursor1_point_index, window.m_cursor2_point_index, window.m_num_data_points);
    if (m_points.empty())
        return;
    // Converts in place: from here on m_points holds pixels and no longer scaled accelerations.
    IMUViewToScreen(m_points, m_width, m_height);
    const wxPoint2DDouble centre(m_width / 2, m_height / 2);
    if (m_points.size() > 2) {
        wxGraphicsPath trail = gc->CreatePath();
        trail.MoveToPoint(m_points[2].x, m_points[2].y);
        for (size_t i = 3; i < m_points.size(); ++i)
            trail.AddLineToPoint(m_points[i].x, m_points[i].y);
        gc->StrokePath(trail);
    }
    const auto vector = [&](const pt3d& tip, const wxPen& pen) {
        wxGraphicsPath path = gc->CreatePath();
        path.MoveToPoint(centre);
        path.AddLineToPoint(tip.x, tip.y);
        gc->SetPen(pen);
        gc->StrokePath(path);
    };
    // Stroked after the trail to lie on top of it; where the two vectors coincide, the red one of
    // cursor 2 covers the blue one.
    vector(m_points[0], *wxBLUE_PEN);
    vector(m_points[1], *wxRED_PEN);
}

void CzvoIMUDisplayGC::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    // A collapsed window keeps the last usable size, and an unchanged size causes no repaint.
    if (client.x > 0 && client.y > 0 && (client.x != m_width || client.y != m_height)) {
        m_width = client.x;
        m_height = client.y;
        SetBackgroundColour(*wxWHITE);
        Refresh(true);
    }
    event.Skip();
}

void CzvoIMUDisplayGC::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CzvoIMUDisplayGC, wxControl)
    EVT_PAINT(CzvoIMUDisplayGC::OnPaint)
    EVT_SIZE(CzvoIMUDisplayGC::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on
