/*
 * Works out what an eye-tracking replay shows at a given moment, as free functions that keep no
 * state between calls. A time in a block is converted to the tracker's clock, the sample for that
 * time is looked up, and a walk back from its index collects fixation circles and heat points. The
 * heat functions then turn accumulated heat into colours and opacity. Separate helpers parse a
 * stimulus text, place its picture and find the picture's file.
 */
#include "EyeTrackingReplay.h"

#include "ZvoHeatmap.h"
#include "ZvoSaturatingCast.h"

#include <wx/arrstr.h>
#include <wx/filename.h>

#include <algorithm>
#include <cmath>

namespace {

// Samples of a 60 Hz tracker, when the record holds too few to measure.
constexpr float EYE_DEFAULT_SAMPLE_PERIOD_MS = 16.6667f;

// The leading integer of a text, as the C library reads it, saturated to 32 bits; 0 when
// the text does not start with a number.
int32_t EyeStimulusInteger(const wxString& text)
{
    // The buffer must stay alive as long as p points into it.
    const wxScopedCharBuffer bytes = text.utf8_str();
    const char* p = bytes.data();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = false;
    // At most one sign is taken, so "+-5" has no digit next and yields 0.
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Stopping past 2^40 keeps the multiplication far from 64-bit overflow, and the value is
        // already beyond 32 bits, so the digits left unread cannot change the saturated result.
        if (value > INT64_C(1) << 40)
            break;
    }
    return SaturatingCast<int32_t>(static_cast<double>(negative ? -value : value));
}

// A screen fraction in display pixels, as the tracker's float arithmetic gives it.
float EyeScaledPosition(float fraction, float size, int32_t scale)
{
    // The scale is a percentage: 0.5 of a 1920-pixel width at scale 50 gives 480.
    return fraction * size * static_cast<float>(scale) / 100.0f;
}

} // namespace

float EyeTrackingSamplePeriod(const std::vector<CEyeTrackingData>& samples)
{
    if (samples.size() < 2)
        return EYE_DEFAULT_SAMPLE_PERIOD_MS;
    // Only the first two samples are measured, and seconds become milliseconds: 0.010 and 0.026
    // give 16. Equal times give 0.
    return (samples[1].m_time - samples[0].m_time) * 1000.0f;
}

double EyeTrackingTargetTime(const std::vector<CEyeTrackingData>& samples, float time_offset,
                             const wxDateTime& tracker_start, const wxDateTime& block_start, double time_in_block)
{
    if (samples.empty())
        return time_in_block;
    // Stays 0 when either start is unknown, which treats both clocks as started together.
    double start_difference_ms = 0.0;
    if (tracker_start.IsValid() && block_start.IsValid())
        start_difference_ms = (tracker_start - block_start).GetMilliseconds().ToDouble();
    // With a first sample at 100, a tracker started 2 s after the block, an offset of 0.5 and 10 s
    // into the block, the result is 100 - 2.5 + 10 = 107.5.
    return samples[0].m_time - (time_offset + start_difference_ms / 1000.0) + time_in_block;
}

size_t EyeTrackingCurrentSample(const std::vector<CEyeTrackingData>& samples, double target)
{
    // The 0 returned here is no valid index, so callers must check for an empty record themselves.
    if (samples.empty())
        return 0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        // Picks the first sample whose successor is not earlier than the target. With times 0, 1,
        // 2, 3 a target of 1.5 gives index 1, and so does exactly 2. A target before the record
        // gives 0, one past its end the last sample.
        if (!(target > samples[i + 1].m_time))
            return i;
    }
    return samples.size() - 1;
}

CEyeStimulusText ParseEyeStimulusText(const wxString& user_data)
{
    CEyeStimulusText stimulus;
    // Empty fields between two colons count; the first field is the keyword's own.
    const wxArrayString fields = wxSplit(user_data, ':', '\0');
    // A field that is not there reads as empty, so a text cut short gives position 0 or an empty
    // name instead of an access past the array.
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : wxString(); };
    // "IMAGE:10:20:a.png" gives position 10, 20 and file a.png. The keyword is found anywhere in
    // the text, but fields are counted from its start. A text holding both keywords is taken as an
    // image.
    if (user_data.Contains(wxT("IMAGE:"))) {
        stimulus.m_kind = CEyeStimulusText::IMAGE;
        stimulus.m_x = EyeStimulusInteger(field(1));
        stimulus.m_y = EyeStimulusInteger(field(2));
        stimulus.m_file = field(3);
    } else if (user_data.Contains(wxT("COLOR:"))) {
        stimulus.m_kind = CEyeStimulusText::COLOUR;
        stimulus.m_colour = field(1).Strip(wxString::leading);
    }
    return stimulus;
}

int32_t EyeTrackingPicturePosition(int32_t position, int32_t scale, float scaled_origin)
{
    // The product is formed in 64 bits because two 32-bit factors can overflow. The division drops
    // the fraction towards zero: 15 at scale 50 gives 7.
    const int64_t scaled = static_cast<int64_t>(position) * scale / 100;
    return SaturatingCast<int32_t>(static_cast<double>(scaled) - static_cast<double>(scaled_origin));
}

wxString EyeTrackingResolvePicture(const wxPathList& folders, const wxString& name)
{
    if (name.empty())
        return wxString();
    // An absolute name is checked only where it points and is not looked for in the folders.
    if (wxFileName(name).IsAbsolute())
        return wxFileName::FileExists(name) ? name : wxString();
    // The first folder that holds the file wins, so the order of the list matters.
    for (const wxString& folder : folders) {
        if (folder.empty())
            continue;
        // Going through wxFileName ends the folder with exactly the separator needed, whether or
        // not the list entry had one.
        const wxString path = wxFileName(folder, wxEmptyString).GetPath(wxPATH_GET_SEPARATOR) + name;
        if (wxFileName::FileExists(path))
            return path;
    }
    return wxString();
}

Cfixationcircle EyeTrackingCircle(const CEyeTrackingData& sample, float screen_width, float screen_height,
                                  int32_t scale, int32_t circle_size)
{
    Cfixationcircle circle;
    circle.x = SaturatingCast<int32_t>(EyeScaledPosition(sample.m_fpog_x, screen_width, scale));
    circle.y = SaturatingCast<int32_t>(EyeScaledPosition(sample.m_fpog_y, screen_height, scale));
    // The radius grows with how long the fixation has lasted: a circle size of 20 and a duration
    // of 0.4 give 8.
    circle.radius = SaturatingCast<int32_t>(static_cast<float>(circle_size) * sample.m_fpog_duration);
    circle.number = SaturatingCast<int32_t>(sample.m_fpog_id);
    return circle;
}

CEyeGazeWindow EyeTrackingWalkWindow(const std::vector<CEyeTrackingData>& samples, size_t current,
                                     const UserEyeTrackingSettings& settings, float screen_width, float screen_height,
                                     int32_t scale)
{
    CEyeGazeWindow window;
    // For current = 0, current - 1 would wrap to a huge index. The walk below ends at sample 1, so
    // there is nothing to visit for current = 1 either.
    if (current < 2 || current >= samples.size())
        return window;
    const float lower = samples[current].m_time - settings.m_gaze_duration;
    // Starting from the current fixation's number means that only earlier fixations get a circle
    // in this walk.
    int32_t last =
        EyeTrackingCircle(samples[current], screen_width, screen_height, scale, settings.m_circle_size).number;
    for (size_t i = current - 1; i >= 1 && samples[i].m_time > lower; --i) {
        const CEyeTrackingData& sample = samples[i];
        // Walking back, a lower number marks the latest sample of an earlier fixation, so each
        // fixation is taken once. With 7 current and 7, 6, 6, 5 met on the way back, the first 6
        // and the 5 are taken.
        if (static_cast<float>(last) > sample.m_fpog_id) {
            const Cfixationcircle circle =
                EyeTrackingCircle(sample, screen_width, screen_height, scale, settings.m_circle_size);
            // Updated before the duration filter, so a rejected fixation is not tried again with
            // its older samples.
            last = circle.number;
            if (sample.m_fpog_duration > settings.m_outlier_filter)
                window.m_circles.push_back(circle);
        }
        // Every visited sample adds heat, including those whose fixation gave no circle; the
        // current sample itself is not visited.
        window.m_heat_points.emplace_back(
            SaturatingCast<int64_t>(EyeScaledPosition(sample.m_bpog_x, screen_width, scale)),
            SaturatingCast<int64_t>(EyeScaledPosition(sample.m_bpog_y, screen_height, scale)));
    }
    return window;
}

float EyeTrackingHeatSaturation(int32_t heatmap_max, float sample_period)
{
    // Turns a maximum time into a number of samples: 500 at a period of 20 gives 25. A result of 0
    // is replaced by 1, because the heat is later divided by it.
    const float saturation = static_cast<float>(heatmap_max) / sample_period;
    return saturation == 0.0f ? 1.0f : saturation;
}

void EyeTrackingColourHeat(const heatmap_t& map, float saturation, const heatmap_colorscheme_t& scheme,
                           unsigned char* rgb, unsigned char* alpha)
{
    // Without entries, ncolors - 1 would not be a usable top index.
    if (scheme.ncolors == 0)
        return;
    const float top = static_cast<float>(scheme.ncolors - 1);
    // The caller must supply three bytes per map cell in rgb and one in alpha.
    const size_t count = static_cast<size_t>(map.w) * map.h;
    for (size_t i = 0; i < count; ++i) {
        float v = map.buf[i] / saturation;
        // A saturation below 0 or not a number (a damaged setting or sample clock) must not
        // pick an entry outside the scheme.
        v = v > 0.0f ? v : 0.0f;
        v = v < 1.0f ? v : 1.0f;
        // Rounds to the nearest entry of four bytes, of which three are read. With 256 colours, v
        // = 0.5 gives entry 128, at byte 512; v = 1 gives 255, the last one.
        const unsigned char* colour = scheme.colors + static_cast<size_t>(top * v + 0.5f) * 4;
        rgb[3 * i] = colour[0];
        rgb[3 * i + 1] = colour[1];
        rgb[3 * i + 2] = colour[2];
        // Opacity follows the heat, so cells without heat are fully transparent and v = 0.5 gives
        // 127.
        alpha[i] = static_cast<unsigned char>(static_cast<int>(255.0f * v));
    }
}
