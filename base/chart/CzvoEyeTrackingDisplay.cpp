/*
 * Paints what a subject looked at: a picture or plain colour scaled by a percentage, overlaid with
 * a heat map, numbered gaze circles, the screen's frame and marked areas. An idle event with
 * m_needs_update raised leads to UpdateDataIfNeeded, which takes the gaze record at the document's
 * cursor, picks one current sample and derives the stimulus, circles and heat image from it. These
 * results are kept in members and a refresh is requested; painting then only draws them, so it
 * loads no file and walks no samples. Scale and screen rectangle have to be set before the
 * stimulus and heat steps, which both read them.
 */
#include "CzvoEyeTrackingDisplay.h"

#include "CChartDocument.h"
#include "CDataModule.h"
#include "CGazePointData.h"
#include "EyeTrackingReplay.h"
#include "ZvoHeatmap.h"
#include "ZvoSaturatingCast.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <cstring>
#include <limits>

namespace {

// The tracker's samples of a moment's stimulus, screen and circles, at the scale percent.
float EyeScaled(float value, int32_t scale)
{
    // The scale is a percentage: a width of 1920 at scale 50 gives 960.
    return value * static_cast<float>(scale) / 100.0f;
}

} // namespace

CzvoEyeTrackingDisplay::CzvoEyeTrackingDisplay(CChartDocument* document, wxWindow* parent, wxWindowID id,
                                               const wxBitmap& bitmap, const wxPoint& pos, const wxSize& size,
                                               long style)
    : m_document(document), m_stimulus(bitmap)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style; with it the toolkit erases nothing
    // itself, so Render has to cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxWindow::Create(parent, id, pos, size, style, wxPanelNameStr);
    m_background_colour = GetBackgroundColour();
    // Kept so that TakeStimulus can return to it when a sample names no stimulus after another had
    // set a colour.
    m_default_colour = GetBackgroundColour();
    Bind(wxEVT_PAINT, &CzvoEyeTrackingDisplay::OnPaint, this);
    Bind(wxEVT_IDLE, &CzvoEyeTrackingDisplay::OnIdle, this);
    // One stamp is made for the window's lifetime and reused for every heat point of every
    // rebuild; the destructor frees it.
    m_stamp = heatmap_stamp_gen(STAMP_RADIUS);
}

CzvoEyeTrackingDisplay::~CzvoEyeTrackingDisplay()
{
    heatmap_stamp_free(m_stamp);
}

// Guards everything UpdateDataIfNeeded does with a record; the check for samples is what lets it
// take size() - 1 without wrapping below zero.
bool CzvoEyeTrackingDisplay::IsUsableRecord(const CGazePointData* record)
{
    // A screen without height has no picture to make, whatever its width.
    return record && record->m_screen_width > 1.0f && record->m_screen_height > 0.0f && !record->m_gaze_data.empty();
}

// Outside a recording, an unchanged display time and start end the call early unless force is set.
// While recording, that comparison is skipped and each call rebuilds, since new samples can arrive
// without either value changing.
void CzvoEyeTrackingDisplay::UpdateDataIfNeeded(bool force)
{
    // Lowered before any return, so a call that finds nothing new also settles the request and
    // idle events do not repeat it.
    m_needs_update = false;
    CDataModule* module = m_document ? m_document->GetDataModule() : nullptr;
    const double display_time = module ? module->GetDisplayTime() : 0.0;
    const double display_start = m_document ? m_document->GetDisplayStart() : 0.0;
    const bool recording = module && (module->GetRecordFlags() & CDataModule::RECORD_LIVE) != 0;
    if (!recording) {
        if (display_time == m_last_display_time && display_start == m_last_display_start && !force)
            return;
        m_last_display_time = display_time;
        m_last_display_start = display_start;
    }
    m_fixations.clear();
    m_stimulus = wxNullBitmap;
    // Cleared before the record is looked up: Render tests this pointer before drawing heat,
    // circles or areas, so without a usable record none of them appears, even though the previous
    // heat image is still held.
    m_eye_settings = nullptr;

    double time_in_block = 0.0;
    wxDateTime block_start;
    m_gaze_record = m_document ? m_document->GetEyeTrackingDataVectorAtCursor(time_in_block, block_start,
                                                                              static_cast<float>(display_time / 2))
                               : nullptr;
    if (!IsUsableRecord(m_gaze_record)) {
        Refresh(true);
        return;
    }
    const CGazePointData& record = *m_gaze_record;
    const std::vector<CEyeTrackingData>& samples = record.m_gaze_data;
    // A pointer, not a copy: painting reads the settings through it until the next update, so they
    // must stay alive that long.
    m_eye_settings = &record.UserSettings();
    const UserEyeTrackingSettings& settings = *m_eye_settings;
    m_scale = settings.m_display_scaling;
    m_screen_rect = {EyeScaled(record.m_screen_left, m_scale), EyeScaled(record.m_screen_top, m_scale),
                     EyeScaled(record.m_screen_width, m_scale), EyeScaled(record.m_screen_height, m_scale)};

    const float period = EyeTrackingSamplePeriod(samples);
    // The newest sample is current while recording; otherwise the one matching the cursor's time
    // replaces it.
    size_t current = samples.size() - 1;
    if (!recording) {
        current =
            EyeTrackingCurrentSample(samples, EyeTrackingTargetTime(samples, settings.m_time_offset,
                                                                    record.m_start_time, block_start, time_in_block));
    }
    const CEyeTrackingData& sample = samples[current];
    TakeStimulus(sample.m_user_data);

    const Cfixationcircle circle =
        EyeTrackingCircle(sample, record.m_screen_width, record.m_screen_height, m_scale, settings.m_circle_size);
    // The current sample's circle goes in first and only when its duration exceeds the filter; a
    // duration equal to the filter is left out. The circles of the surrounding window follow, and
    // while recording that window stays empty.
    if (sample.m_fpog_duration > settings.m_outlier_filter)
        m_fixations.push_back(circle);
    CEyeGazeWindow window;
    if (!recording)
        window =
            EyeTrackingWalkWindow(samples, current, settings, record.m_screen_width, record.m_screen_height, m_scale);
    m_fixations.insert(m_fixations.end(), window.m_circles.begin(), window.m_circles.end());
    BuildHeatImage(window.m_heat_points, period);
    Refresh(true);
}

// Relies on m_stimulus having been reset by the caller: a colour, no stimulus, or a picture that
// fails to load then leaves no bitmap from the previous sample.
void CzvoEyeTrackingDisplay::TakeStimulus(const wxString& user_data)
{
    const CEyeStimulusText stimulus = ParseEyeStimulusText(user_data);
    switch (stimulus.m_kind) {
    case CEyeStimulusText::IMAGE:
        m_picture_pos = wxPoint(EyeTrackingPicturePosition(stimulus.m_x, m_scale, m_screen_rect.x),
                                EyeTrackingPicturePosition(stimulus.m_y, m_scale, m_screen_rect.y));
        LoadPicture(stimulus.m_file);
        break;
    case CEyeStimulusText::COLOUR:
        m_background_colour = wxColour(stimulus.m_colour);
        SetBackgroundColour(m_background_colour);
        break;
    case CEyeStimulusText::NONE:
        SetBackgroundColour(m_default_colour);
        break;
    }
}

void CzvoEyeTrackingDisplay::LoadPicture(const wxString& file)
{
    const CDataModule* module = m_document ? m_document->GetDataModule() : nullptr;
    if (!module)
        return;
    const wxString path = EyeTrackingResolvePicture(module->GetMediaSearchPaths(), file);
    if (path.empty())
        return;
    wxImage picture;
    {
        // A file that is no picture leaves the display without one; no box for the user.
        wxLogNull quiet;
        if (!picture.LoadFile(path, wxBITMAP_TYPE_ANY))
            return;
    }
    // Computed in 64 bits so that the product cannot overflow before the division. The division
    // truncates: 801 pixels at scale 50 become 400, and a single pixel becomes 0, which is refused
    // below because Rescale needs positive sizes.
    const int64_t width = static_cast<int64_t>(picture.GetWidth()) * m_scale / 100;
    const int64_t height = static_cast<int64_t>(picture.GetHeight()) * m_scale / 100;
    if (width < 1 || height < 1 || width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
        return;
    picture.Rescale(static_cast<int>(width), static_cast<int>(height), wxIMAGE_QUALITY_NORMAL);
    m_stimulus = wxBitmap(picture);
}

void CzvoEyeTrackingDisplay::BuildHeatImage(const std::vector<std::pair<int64_t, int64_t>>& points, float sample_period)
{
    const int width = SaturatingCast<int>(m_screen_rect.width);
    const int height = SaturatingCast<int>(m_screen_rect.height);
    // Dropped first, so that each early return leaves no heat image instead of one made for other
    // data.
    m_heat_image = wxImage();
    if (width < 1 || height < 1)
        return;
    heatmap_t* map = heatmap_new(static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!map)
        return;
    wxImage image;
    if (!image.Create(width, height, true)) {
        heatmap_free(map);
        return;
    }
    image.InitAlpha();
    // InitAlpha makes the image opaque; zeroing it makes every pixel transparent, so the stimulus
    // shows through wherever no heat is coloured in.
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(width) * static_cast<size_t>(height));
    // The range is tested on the signed values, before the casts, because a negative coordinate
    // would turn into a huge unsigned one.
    for (const auto& [x, y] : points) {
        // Points off the map add no heat.
        if (x >= 0 && y >= 0 && x < width && y < height)
            heatmap_add_point_with_stamp(map, static_cast<unsigned>(x), static_cast<unsigned>(y), m_stamp);
    }
    if (m_eye_settings && m_eye_settings->m_show_heatmap && map->h != 0) {
        EyeTrackingColourHeat(*map, EyeTrackingHeatSaturation(m_eye_settings->m_heatmap_max, sample_period),
                              *heatmap_cs_default, image.GetData(), image.GetAlpha());
    }
    heatmap_free(map);
    m_heat_image = image;
}

// Draws back to front: background, stimulus, heat, circles, screen frame, areas. Moving the
// bitmaps later would hide the outlines.
void CzvoEyeTrackingDisplay::Render(wxDC& dc)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_stimulus.IsOk())
        dc.DrawBitmap(m_stimulus, m_picture_pos, false);
    // Shapes from here on are outlines only; a filled brush would cover the picture beneath them.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (m_heat_image.IsOk() && m_eye_settings && m_eye_settings->m_show_heatmap)
        dc.DrawBitmap(wxBitmap(m_heat_image), 0, 0, false);
    if (!m_fixations.empty() && m_eye_settings && m_eye_settings->m_show_fixations) {
        dc.SetPen(*wxRED_PEN);
        dc.SetFont(*wxSMALL_FONT);
        for (const Cfixationcircle& circle : m_fixations) {
            // DrawEllipse takes the bounding box: a circle at x 100 with radius 20 starts at 80
            // and is 40 wide.
            dc.DrawEllipse(circle.x - circle.radius, circle.y - circle.radius, 2 * circle.radius, 2 * circle.radius);
            dc.DrawText(wxString::Format(wxT("%i"), circle.number), circle.x - circle.radius, circle.y - 5);
        }
    }
    if (m_screen_rect.width > 1.0f) {
        dc.SetPen(*wxGREEN_PEN);
        dc.DrawRectangle(0, 0, SaturatingCast<int>(m_screen_rect.width), SaturatingCast<int>(m_screen_rect.height));
    }
    if (m_stimulus.IsOk() && m_eye_settings && m_eye_settings->m_show_aoi)
        RenderAreasOfInterest(dc);
}

// Dereferences m_eye_settings unchecked, so the caller must have tested it. Area coordinates are
// relative to the picture's top left corner, hence the offset added after scaling.
void CzvoEyeTrackingDisplay::RenderAreasOfInterest(wxDC& dc) const
{
    dc.SetPen(*wxBLUE_PEN);
    const float left = static_cast<float>(m_picture_pos.x);
    const float top = static_cast<float>(m_picture_pos.y);
    for (const EyeTrackingAOI& aoi : m_eye_settings->m_aoi) {
        const float x1 = left + EyeScaled(aoi.m_x1, m_scale);
        const float y1 = top + EyeScaled(aoi.m_y1, m_scale);
        // Kind 1 is a circle: the first point is its centre and m_x2 its radius, so 80 at scale 50
        // gives 40 pixels. Kind 2 is a rectangle between two corners; other kinds draw nothing.
        if (aoi.m_kind == 1) {
            const int cx = SaturatingCast<int>(x1);
            const int cy = SaturatingCast<int>(y1);
            const int r = SaturatingCast<int>(static_cast<float>(m_scale) * aoi.m_x2 / 100.0f);
            dc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
        } else if (aoi.m_kind == 2) {
            const float x2 = left + EyeScaled(aoi.m_x2, m_scale);
            const float y2 = top + EyeScaled(aoi.m_y2, m_scale);
            dc.DrawRectangle(SaturatingCast<int>(x1), SaturatingCast<int>(y1), SaturatingCast<int>(x2 - x1),
                             SaturatingCast<int>(y2 - y1));
        }
    }
}

// Deferring the work to idle time lets several requests raised in between cost a single rebuild.
void CzvoEyeTrackingDisplay::OnIdle(wxIdleEvent& event)
{
    if (m_needs_update)
        UpdateDataIfNeeded(false);
    // Lets the toolkit's other idle handling run as well.
    event.Skip();
}

void CzvoEyeTrackingDisplay::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
