// The eye-tracking routines of CComputedDataChannel: the samples of the block's eye-tracker
// record turned into a channel at the block's rate.
#include "CComputedDataChannel.h"

#include "CAcquisitionSettings.h"
#include "CGazePointData.h"
#include "CRecordLine.h"
#include "CTextFields.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

enum GazeSubtype
{
    GAZE_VELOCITY = 0,
    GAZE_AOI = 1,
    GAZE_PUPIL = 2,
};

enum AoiShape
{
    AOI_NONE = 0,
    AOI_CIRCLE = 1,
    AOI_RECTANGLE = 2,
};

// Where the record's samples land in the channel: the tracker time at the block's first
// sample, and the block's rate.
struct GazeAlignment
{
    float offset;
    double rate;
    int Position(float time) const { return SaturatingCast<int>(static_cast<double>(time - offset) * rate); }
};

// Writes at every position the value of the first sample (from sample 1 on) that lands
// after it, and 0 behind the last one. value(j, needed) is asked for every sample in order
// and its result used only when needed, so that a value may depend on what the samples
// before it carried.
template <class Value>
void FillGazePositions(std::deque<float>& store, int count, const std::vector<CEyeTrackingData>& gaze,
                       const GazeAlignment& at, Value&& value)
{
    int filled = 0;
    for (size_t j = 1; j < gaze.size(); ++j) {
        const int position = at.Position(gaze[j].m_time);
        const bool needed = filled < position && filled < count;
        const float v = value(j, needed);
        if (!needed)
            continue;
        const int end = std::min(position, count);
        std::fill(store.begin() + filled, store.begin() + end, v);
        filled = end;
    }
    std::fill(store.begin() + filled, store.begin() + count, 0.0f);
}

// What the area-of-interest channel reads of the user texts: whether a text passes the
// sample filter, and the image position it names ("IMAGE:x:y:file") relative to the
// screen's corner, which stays in force until a later text names another. A text is
// examined again only when it differs from the one before.
class GazeUserTexts
{
public:
    GazeUserTexts(const CGazePointData& record, int mode, const wxString& filter)
        : m_left(record.m_screen_left), m_top(record.m_screen_top), m_mode(mode), m_filter(filter)
    {
    }

    // False when the filter leaves the sample out: its text is then not read.
    bool Take(const wxString& user)
    {
        if (!m_examined || user != m_text)
            Examine(user);
        if (!m_taken)
            return false;
        if (m_names_image) {
            m_x = m_text_x;
            m_y = m_text_y;
        }
        return true;
    }

    // No image position known yet, or an image above and to the left of the screen.
    bool Unknown() const { return m_x < 0 && m_y < 0; }
    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }

private:
    void Examine(const wxString& user)
    {
        m_examined = true;
        m_text = user;
        // An empty filter text is contained in every text.
        m_taken = m_mode == 0 || (m_mode == 1 && (m_filter.empty() || user.Contains(m_filter)));
        m_names_image = m_taken && user.Contains(wxT("IMAGE:"));
        if (!m_names_image)
            return;
        const std::vector<wxString> fields = CRecordLine::SplitFields(user, ':');
        int32_t x = 0, y = 0;
        if (fields.size() > 1)
            CTextFields::ReadInteger(fields[1], x);
        if (fields.size() > 2)
            CTextFields::ReadInteger(fields[2], y);
        m_text_x = SaturatingCast<int32_t>(static_cast<double>(static_cast<float>(x) - m_left));
        m_text_y = SaturatingCast<int32_t>(static_cast<double>(static_cast<float>(y) - m_top));
    }

    const float m_left, m_top;
    const int m_mode;
    const wxString& m_filter;
    int32_t m_x = -1, m_y = -1;
    // The last text examined and what it gave.
    bool m_examined = false;
    wxString m_text;
    bool m_taken = false;
    bool m_names_image = false;
    int32_t m_text_x = -1, m_text_y = -1;
};

bool GazeInsideArea(const EyeTrackingAOI& area, float x, float y)
{
    if (area.m_kind == AOI_RECTANGLE)
        return area.m_x1 <= x && x <= area.m_x2 && area.m_y1 <= y && y <= area.m_y2;
    if (area.m_kind == AOI_CIRCLE) {
        const float dx = x - area.m_x1;
        const float dy = y - area.m_y1;
        const float squares = dx * dx + dy * dy;
        return squares <= area.m_x2 * area.m_x2;
    }
    return false;
}

} // namespace

int CComputedDataChannel::RunEyeTrackingRoutine(const CAcquisitionSettings* settings, const CGazePointData* gaze,
                                                size_t n)
{
    const wxDateTime block_start = settings ? settings->m_start_time : wxDateTime();
    const int count = SaturatingCast<int>(static_cast<double>(n));
    switch (m_comp_settings.m_subtype) {
    case GAZE_VELOCITY:
        return GetEyeTrackingVelocityData(block_start, gaze, count);
    case GAZE_AOI:
        return GetEyeTrackingAOIData(block_start, gaze, count);
    case GAZE_PUPIL:
        return GetEyeTrackingPupilDiameterData(block_start, gaze, count);
    default: // the zeros stay
        return 0;
    }
}

namespace {

// The alignment of record with the block, false when nothing can be placed: no samples, no
// positions to fill, or a start time unset.
bool AlignGaze(const wxDateTime& block_start, const CGazePointData* record, double rate, int& count, size_t stored,
               GazeAlignment& at)
{
    count = std::min<int64_t>(count, static_cast<int64_t>(stored));
    if (record == nullptr || record->m_gaze_data.empty() || count <= 0)
        return false;
    at.offset = record->GetTimeOffsetwrtBlock(block_start);
    at.rate = rate;
    return !std::isnan(at.offset);
}

} // namespace

// The speed of the best point of gaze between a sample and the one before it, in screen
// fractions per second.
int CComputedDataChannel::GetEyeTrackingVelocityData(wxDateTime block_start, const CGazePointData* record, int count)
{
    GazeAlignment at{};
    if (!AlignGaze(block_start, record, m_comp_settings.m_parameters[0], count, m_samples.size(), at))
        return 0;
    const std::vector<CEyeTrackingData>& gaze = record->m_gaze_data;
    FillGazePositions(m_samples, count, gaze, at, [&](size_t j, bool needed) {
        if (!needed)
            return 0.0f;
        const CEyeTrackingData& now = gaze[j];
        const CEyeTrackingData& before = gaze[j - 1];
        const float dx = now.m_bpog_x - before.m_bpog_x;
        const float dy = now.m_bpog_y - before.m_bpog_y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        return distance / (now.m_time - before.m_time);
    });
    return 0;
}

// The left pupil (param1 0), the right one (1) or their mean (2); any other choice 0.
int CComputedDataChannel::GetEyeTrackingPupilDiameterData(wxDateTime block_start, const CGazePointData* record,
                                                          int count)
{
    GazeAlignment at{};
    if (!AlignGaze(block_start, record, m_comp_settings.m_parameters[0], count, m_samples.size(), at))
        return 0;
    const std::vector<CEyeTrackingData>& gaze = record->m_gaze_data;
    const int choice = SaturatingCast<int>(m_comp_settings.m_parameters[1]);
    FillGazePositions(m_samples, count, gaze, at, [&](size_t j, bool) {
        const CEyeTrackingData& s = gaze[j];
        switch (choice) {
        case 0:
            return s.m_left_pupil;
        case 1:
            return s.m_right_pupil;
        case 2:
            return (s.m_left_pupil + s.m_right_pupil) * 0.5f;
        default:
            return 0.0f;
        }
    });
    return 0;
}

// 1 while the fixation point lies within area param1 (0 to 3) of the shared settings,
// measured from the corner of the image on show, else 0; 0 as well before any image
// position is known. Filter param2 1 takes only samples whose user text holds the
// channel's text; 0 takes every sample; any other value none.
int CComputedDataChannel::GetEyeTrackingAOIData(wxDateTime block_start, const CGazePointData* record, int count)
{
    const int area_number = SaturatingCast<int>(m_comp_settings.m_parameters[1]);
    if (area_number < 0 || area_number >= UserEyeTrackingSettings::NUM_AOI)
        return 0;
    if (!record)
        return 0;
    // The record's document's settings as they are now: an editor may change them later.
    const EyeTrackingAOI area = record->UserSettings().m_aoi[area_number];
    if (area.m_kind == AOI_NONE)
        return 0;
    GazeAlignment at{};
    if (!AlignGaze(block_start, record, m_comp_settings.m_parameters[0], count, m_samples.size(), at))
        return 0;
    const std::vector<CEyeTrackingData>& gaze = record->m_gaze_data;
    const int mode = SaturatingCast<int>(m_comp_settings.m_parameters[2]);
    GazeUserTexts texts(*record, mode, m_comp_settings.m_expression);
    FillGazePositions(m_samples, count, gaze, at, [&](size_t j, bool) {
        const CEyeTrackingData& s = gaze[j];
        if (!texts.Take(s.m_user_data) || texts.Unknown())
            return 0.0f;
        const float x = s.m_fpog_x * record->m_screen_width - static_cast<float>(texts.X());
        const float y = s.m_fpog_y * record->m_screen_height - static_cast<float>(texts.Y());
        return GazeInsideArea(area, x, y) ? 1.0f : 0.0f;
    });
    return 0;
}
