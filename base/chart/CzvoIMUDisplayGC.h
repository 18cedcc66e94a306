// The 3-D view of the acceleration vectors of the inertial measurement units.
#pragma once

#include "CChartModalHooks.h"
#include "CIMUSettings.h"

#include <wx/control.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <vector>

class CDisplayChannel;
class wxDC;
class wxGraphicsContext;
class wxPaintEvent;
class wxSizeEvent;

// The view's fixed oblique projection into a w by h area: the model is turned by 30
// degrees about Y, then by 30 degrees about X, scaled by a quarter of each side about the
// centre, and drawn with y up the screen.
constexpr double IMU_VIEW_ANGLE = 30.0;
// The model points as screen positions, in place.
void IMUViewToScreen(std::vector<pt3d>& points, double width, double height);
// The screen ends of the X, Y and Z axes of the view's axis model (origin first).
std::array<wxPoint2DDouble, 3> IMUViewAxisEnds(const std::vector<pt3d>& axes, double width, double height);
// The points of one unit: its acceleration at cursor 1, at cursor 2, then at each of the
// num_points displayed points, each component divided by max_acceleration. Empty when a
// channel is missing.
std::vector<pt3d> IMUViewUnitPoints(const CDisplayChannel* x, const CDisplayChannel* y, const CDisplayChannel* z,
                                    float max_acceleration, long cursor1, long cursor2, int num_points);

// Draws three labelled axes in a fixed oblique view and, per IMU whose three acceleration
// channels are displayed, the trail of the acceleration vector's tip over the displayed
// window (light grey) and the vectors at the two cursors (blue and red). The values come
// from the display buffers of the main chart; while a recording runs only the axes show.
// The display channels belong to the data module and are fetched afresh at every paint.
// GUI thread only.
class CzvoIMUDisplayGC : public wxControl
{
public:
    // Shows the IMU set-up dialog over the parent; true when the user confirmed, after
    // which the dialog has written the document's IMU settings.
    using SetupDialogHook = CChartModalHooks::IMUSetup;

    CzvoIMUDisplayGC(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                     const wxString& name = wxEmptyString);
    ~CzvoIMUDisplayGC() override;

    // Unless skip_dialog, lets the user edit the IMU settings first; then copies the
    // document's IMU settings and display channels and repaints. Returns true.
    bool Setup(bool skip_dialog, bool recording);
    // Takes the recording state and repaints.
    void UpdateDataIfNeeded(bool force, bool recording);
    void OnCursorChanged();

    // Clears the DC with the background colour and draws the view for the last size.
    void Render(wxDC& dc);
    void Draw(wxGraphicsContext* gc);

    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);

    // The application's set-up dialog; an empty hook leaves Setup without a dialog. Kept
    // in CChartModalHooks.
    static void InstallSetupDialogHook(SetupDialogHook hook);

    double m_width = -1.0;
    double m_height = -1.0;
    CIMUSettings m_imu_settings;
    std::vector<std::vector<CDisplayChannel*>> m_display_vectors;
    bool m_recording = false;
    std::vector<pt3d> m_points;
    std::vector<pt3d> m_axes;

private:
    void DrawUnit(wxGraphicsContext* gc, const std::vector<CDisplayChannel*>& channels);

    wxDECLARE_EVENT_TABLE();
};
