// The offline digital-input, event-marker, correct-response and sensor channels of
// CComputedDataChannel.
#include "CComputedDataChannel.h"

#include "CDigitalLineLevel.h"
#include "CPulseOximeterData.h"
#include "CZvoOnlineBioFeedbackScoreFn.h"
#include "CZvoOnlineCorrectResponse.h"
#include "CZvoOnlineDinCountData.h"
#include "CZvoOnlineEventMarketData.h"
#include "CZvoOnlineSonoMicrometryData.h"
#include "CZvoOnlineSonoMicrometryOutliersData.h"

#include <algorithm>
#include <cmath>

namespace {

enum DigitalFunction
{
    DIN_FREQUENCY = 1,
    DIN_PERIOD = 2,
    DIN_TIME_ON = 3,
    DIN_TIME_OFF = 4,
    DIN_DUTY_CYCLE = 5,
    DIN_COUNT = 6,
};

} // namespace

// Sample i is the chosen lines of ch1's sample i.
int CComputedDataChannel::GetDigitalInputData(const SourceTable& sources, size_t n)
{
    const CDigitalLineLevel lines(m_comp_settings);
    const std::deque<float>& x = *sources[static_cast<size_t>(m_comp_settings.m_source_channels[0])];
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = static_cast<float>(lines.Combined(x[i]));
    return 0;
}

// Every value is produced at the rising edge that ends a whole cycle (a rising edge, then a
// falling one); the samples before the first such edge show its value, and a series without
// a whole cycle leaves the channel empty.
int CComputedDataChannel::GetDigitalFunctionData(const SourceTable& sources, size_t n)
{
    if (n == 0) {
        EmptyStore();
        return 0;
    }
    const CDigitalLineLevel lines(m_comp_settings);
    const std::deque<float>& x = *sources[static_cast<size_t>(m_comp_settings.m_source_channels[0])];
    const int subtype = m_comp_settings.m_subtype;
    const float fs = static_cast<float>(m_comp_settings.m_parameters[0]);
    const int64_t reload = CZvoOnlineDinCountData::ResetFrames(m_comp_settings);
    int previous = -1; // no level yet; then 0 inactive, 1 active
    int64_t t = 0;
    int64_t m = 0;
    float u = 0;
    int64_t f = -1;
    int64_t countdown = reload;
    for (size_t k = 0; k < n; ++k) {
        const int64_t i = static_cast<int64_t>(k);
        const int level = lines.IsActive(x[k]) ? 1 : 0;
        int64_t next = countdown - 1;
        if (previous == 0 && level == 1) {
            if (t > 0 && m > t) {
                if (f < 0)
                    f = i;
                switch (subtype) {
                case DIN_FREQUENCY:
                    u = fs / static_cast<float>(i - t);
                    break;
                case DIN_PERIOD:
                    u = static_cast<float>(i - t) / fs;
                    break;
                case DIN_TIME_ON:
                    u = static_cast<float>(m - t) / fs;
                    break;
                case DIN_TIME_OFF:
                    u = static_cast<float>(i - m) / fs;
                    break;
                case DIN_DUTY_CYCLE:
                    u = static_cast<float>(m - t) * 100.0f / static_cast<float>(i - t);
                    break;
                case DIN_COUNT:
                    if (countdown < 1) {
                        u = 0;
                        next = reload;
                    } else {
                        u = u + 1;
                    }
                    break;
                default:
                    break;
                }
            }
            t = i;
        }
        m_samples[k] = u;
        if (previous == 1 && level == 0)
            m = i;
        previous = level;
        countdown = next;
    }
    if (f < 0) {
        EmptyStore();
        return 0;
    }
    std::fill(m_samples.begin(), m_samples.begin() + f, m_samples[static_cast<size_t>(f)]);
    return 0;
}

// A run of samples with the subtype's event line on becomes 1 over its whole length when it
// lasts the debounce length; a shorter run, and one still going at the end, stay 0.
int CComputedDataChannel::GetEventMarkerData(const SourceTable& sources, size_t n)
{
    const std::deque<float>& x = *sources[static_cast<size_t>(m_comp_settings.m_source_channels[0])];
    const int bit = CZvoOnlineEventMarketData::EventBit(m_comp_settings.m_subtype);
    const int64_t debounce = CZvoOnlineEventMarketData::DebounceLength(m_comp_settings.m_parameters[0]);
    int64_t start = -1;
    for (size_t k = 0; k < n; ++k) {
        const int64_t i = static_cast<int64_t>(k);
        m_samples[k] = 0;
        if ((CZvoOnlineEventMarketData::GetDigitalNumber(x[k]) & bit) != 0) {
            if (start < 0)
                start = i;
            continue;
        }
        if (start >= 0 && i - start >= debounce && i > start)
            std::fill(m_samples.begin() + start, m_samples.begin() + i, 1.0f);
        start = -1;
    }
    return 0;
}

int CComputedDataChannel::GetCorrectResponseData(const SourceTable& sources, size_t n, const std::vector<CMark>* marks)
{
    CZvoOnlineCorrectResponse response(&m_comp_settings);
    response.SetMarkPointer(marks);
    return response.CalculateCorrectResponse(*sources[static_cast<size_t>(m_comp_settings.m_source_channels[0])],
                                             m_samples, static_cast<int64_t>(n));
}

// Volume (subtype 0) over the samples all three axes hold; any other subtype removes the
// outliers of ch1.
int CComputedDataChannel::GetSonomicrometryData(const SourceTable& sources, size_t n)
{
    const int* ch = m_comp_settings.m_source_channels;
    if (m_comp_settings.m_subtype == 0) {
        if (SmallestSourceCount(sources, 1, {ch[0], ch[1], ch[2]}) == 0) {
            EmptyStore();
            return 0;
        }
        n = SmallestSourceCount(sources, n, {ch[0], ch[1], ch[2]});
        m_samples.resize(n);
        const std::deque<float>& a = *sources[static_cast<size_t>(ch[0])];
        const std::deque<float>& b = *sources[static_cast<size_t>(ch[1])];
        const std::deque<float>& c = *sources[static_cast<size_t>(ch[2])];
        for (size_t i = 0; i < n; ++i)
            m_samples[i] = static_cast<float>(CZvoOnlineSonoMicrometryData::Volume(a[i], b[i], c[i]));
        return 0;
    }
    if (n < 3) {
        EmptyStore();
        return 0;
    }
    // An outlier is replaced by the mean of the previous accepted value and the next
    // sample when that sample is within the limit, else by the previous accepted value.
    const std::deque<float>& x = *sources[static_cast<size_t>(ch[0])];
    const double range = CZvoOnlineSonoMicrometryOutliersData::RangeTerm(m_comp_settings);
    m_samples[0] = x[0];
    double f = x[0];
    double g = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        double h = x[i];
        double d = h - f;
        const double limit = 2 * std::fabs(g) + range;
        if (std::fabs(d) > limit) {
            const double o = x[i + 1];
            h = std::fabs(o - f) < limit ? (f + o) * 0.5 : f;
            d = h - f;
        }
        m_samples[i] = static_cast<float>(h);
        f = h;
        g = d;
    }
    m_samples[n - 1] = x[n - 1];
    return 0;
}

int CComputedDataChannel::GetPulseOximetryData(const SourceTable& sources, size_t n)
{
    const std::deque<float>& x = *sources[static_cast<size_t>(m_comp_settings.m_source_channels[0])];
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = CPulseOximeterData::PaO2(x[i]);
    return 0;
}

int CComputedDataChannel::GetBioFeedbackScoreData(const SourceTable& sources, size_t n)
{
    const std::deque<float>& x = *sources[static_cast<size_t>(m_comp_settings.m_source_channels[0])];
    CZvoOnlineBioFeedbackScoreFn score(&m_comp_settings);
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = static_cast<float>(score.Calc(x[i]));
    return 0;
}
