// The replay of an eye-tracker recording at the centre of the displayed window.
#pragma once

#include "Cfixationcircle.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdint>
#include <utility>
#include <vector>

class CChartDocument;
class CGazePointData;
class wxDC;
class wxIdleEvent;
class wxPaintEvent;
struct heatmap_stamp_t;
struct heatmap_t;
struct UserEyeTrackingSettings;

// The subject's screen rectangle in display pixels: origin and size.
struct CGazeScreenRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = -1.0f;
    float height = -1.0f;
};

// Shows the subject's screen, shrunk by the display scaling, at the moment under the
// centre of the displayed window: the stimulus picture or background colour on show, a
// heat map of where the gaze fell in the seconds before, numbered circles for the
// fixations of that time and the outlines of the areas of interest. The gaze records
// belong to the blocks; the display keeps pointers only until its next update. GUI thread
// only.
class CzvoEyeTrackingDisplay : public wxWindow
{
public:
    static constexpr unsigned STAMP_RADIUS = 16;

    CzvoEyeTrackingDisplay(CChartDocument* document, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~CzvoEyeTrackingDisplay() override;

    // Rebuilds picture, circles and heat map for the displayed window and repaints; with
    // force false and no recording running, nothing while the window has not moved.
    void UpdateDataIfNeeded(bool force);

    // Paints the layers into the DC.
    void Render(wxDC& dc);

    void OnIdle(wxIdleEvent& event);
    void OnPaint(wxPaintEvent& event);

    UserEyeTrackingSettings* m_eye_settings = nullptr;
    CChartDocument* m_document;
    wxBitmap m_stimulus;
    wxImage m_heat_image;
    heatmap_stamp_t* m_stamp = nullptr;
    wxColour m_background_colour;
    wxColour m_default_colour;
    double m_last_display_time = -1.0;
    double m_last_display_start = -1.0;
    CGazePointData* m_gaze_record = nullptr;
    wxPoint m_picture_pos{5, 5};
    std::vector<Cfixationcircle> m_fixations;
    bool m_needs_update = true;
    int32_t m_scale = 25;
    CGazeScreenRect m_screen_rect;

private:
    // A record the display can show: a screen of positive width above 1 and height, and
    // samples.
    static bool IsUsableRecord(const CGazePointData* record);
    void TakeStimulus(const wxString& user_data);
    void LoadPicture(const wxString& file);
    // The heat image of the scaled screen from the window's gaze points; no image when the
    // scaled screen has no pixel or cannot be held.
    void BuildHeatImage(const std::vector<std::pair<int64_t, int64_t>>& points, float sample_period);
    void RenderAreasOfInterest(wxDC& dc) const;
};
