// The offline routines of CComputedDataChannel for the derived ECG leads, the heart's axis
// beat by beat and the QRS detector.
#include "CComputedDataChannel.h"

#include "CZvoOnlineCardiacData.h"
#include "CZvoOnlineMOBD_ECGData.h"
#include "FunctionParser.h"
#include "ZvoErrorCodes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int CARDIAC_ANGLE = 4;

// The QRS detector's value above which a beat begins, and below which it has ended.
constexpr double BEAT_ONSET_LEVEL = 0.1;

// The heart's axis of one beat from the ranges of Lead I and Lead II over it, in degrees.
float AxisOfBeat(float lead1_range, float lead2_range)
{
    return static_cast<float>(std::atan((2.0 * lead2_range - lead1_range) / (lead1_range * 1.7320508)) * 57.29578);
}

} // namespace

// Lead III, aVR, aVL and aVF sample by sample, or the axis beat by beat, from Lead I (ch1)
// and Lead II (ch2). Without Lead II the channel is empty.
int CComputedDataChannel::GetCardiacData(const SourceTable& sources, size_t n, int* edges)
{
    const int lead1 = m_comp_settings.m_source_channels[0];
    const int lead2 = m_comp_settings.m_source_channels[1];
    if (SmallestSourceCount(sources, 1, {lead2}) == 0) {
        EmptyStore();
        return 0;
    }
    if (edges && m_channel_index >= 0 && m_channel_index < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[m_channel_index] = std::max(edges[lead1], edges[lead2]);
    const int subtype = m_comp_settings.m_subtype;
    const wchar_t* formula = CZvoOnlineCardiacData::LeadFormula(subtype);
    if (formula == nullptr)
        return CODE_NOT_SUPPORTED;
    n = std::min(SmallestSourceCount(sources, n, {lead1, lead2}), m_samples.size());
    m_samples.resize(n);
    const std::deque<float>& x = *sources[static_cast<size_t>(lead1)];
    const std::deque<float>& y = *sources[static_cast<size_t>(lead2)];
    if (subtype == CARDIAC_ANGLE) {
        // The ranges of both leads since the last beat onset; each onset gives the angle
        // that the channel holds until the next.
        CZvoOnlineMOBD_ECGData detector(&m_comp_settings);
        bool in_beat = false;
        float angle = 0;
        float min1 = 10000000.0f, max1 = -10000000.0f, min2 = 10000000.0f, max2 = -10000000.0f;
        for (size_t i = 0; i < n; ++i) {
            const float a = detector.Step(x[i]);
            if (!in_beat && a > BEAT_ONSET_LEVEL) {
                angle = AxisOfBeat(max1 - min1, max2 - min2);
                min1 = max1 = x[i];
                min2 = max2 = y[i];
                in_beat = true;
            } else {
                if (a < BEAT_ONSET_LEVEL)
                    in_beat = false;
                if (x[i] > max1)
                    max1 = x[i];
            }
            if (y[i] < min2)
                min2 = y[i];
            if (y[i] > max2)
                max2 = y[i];
            if (x[i] < min1)
                min1 = x[i];
            m_samples[i] = angle;
        }
        return 0;
    }
    FunctionParser parser;
    parser.Parse(formula, 2, 'x', 'y');
    for (size_t i = 0; i < n; ++i) {
        const double leads[2] = {x[i], y[i]};
        const double value = parser.Eval(leads);
        m_samples[i] = parser.GetEvalError() != FunctionParser::EVAL_OK ? 0.0f : static_cast<float>(value);
    }
    return parser.GetEvalError();
}

// The QRS detector over ch1; the edge count stays that of ch1.
int CComputedDataChannel::GetCardiacMOBDData(const SourceTable& sources, size_t n, int*)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const std::deque<float>& x = *sources[static_cast<size_t>(first)];
    CZvoOnlineMOBD_ECGData detector(&m_comp_settings);
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = detector.Step(x[i]);
    return 0;
}
