// The offline routines of CComputedDataChannel for the FIR, smoothing, EEG band and notch
// filters and for the expression channels (channel math and multi-point calibration).
#include "CComputedDataChannel.h"

#include "CIIRBesselFilter.h"
#include "CSampleIndex.h"
#include "CZvoFilter.h"
#include "CZvoOnlineArithmeticData.h"
#include "FunctionParser.h"
#include "ZvoErrorCodes.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int EEG_FUNCTION_TYPE = 12;
constexpr int CHANNEL_MATH_TYPE = 6;
// The EEG band filters have 51 taps, however many their design settles on.
constexpr int EEG_BAND_TAPS = 51;
constexpr int NUM_EXPRESSION_SOURCES = 8; // A to H; T is the ninth variable

void StoreRoutineEdge(int* edges, int channel, int64_t edge)
{
    if (edges && channel >= 0 && channel < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[channel] = SaturatingCast<int>(static_cast<double>(edge));
}

} // namespace

// ---- Filters.

// ch1 through the designed filter, aligned so that sample i belongs to input sample i; the
// first and last half taps plus ch1's edge count repeat their nearest computed neighbour. The
// edge margin follows half of the stored order, not an order the design raises. A channel of
// no more than twice the margin is left empty.
int CComputedDataChannel::GetFilterData(const SourceTable& sources, size_t n, int* edges)
{
    CCompChannelSettings& s = m_comp_settings;
    const int first = s.m_source_channels[0];
    n = std::min({SmallestSourceCount(sources, n, {first}), m_samples.size(), static_cast<size_t>(INT_MAX)});
    int64_t half = 0;
    if (s.m_function_type == EEG_FUNCTION_TYPE) {
        s.m_parameters[3] = EEG_BAND_TAPS;
        TakeEEGBand(s);
        half = EEG_BAND_TAPS / 2;
    } else {
        half = std::max(CSampleIndex::Truncated32(s.m_parameters[3]) / 2, 0);
    }
    const int64_t edge = half + (edges ? std::max(edges[first], 0) : 0);
    if (2 * edge >= static_cast<int64_t>(n)) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    CZvoFilter filter(&s);
    filter.FilterData(*sources[static_cast<size_t>(first)], m_samples, static_cast<int>(n));
    const size_t e = static_cast<size_t>(edge);
    for (size_t k = 0; k < e; ++k) {
        m_samples[k] = m_samples[e];
        m_samples[n - 1 - k] = m_samples[n - 1 - e];
    }
    StoreRoutineEdge(edges, m_channel_index, edge);
    return 0;
}

// ch1 through the IIR notch at the mains frequency param1 (and its third harmonic when
// param2 > 0), then, when param3 > 0, once more through a notch at the second harmonic from a
// cleared history. The edge count stays that of ch1.
int CComputedDataChannel::GetNotchFilterData(const SourceTable& sources, size_t n)
{
    const double* p = m_comp_settings.m_parameters;
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const double mains = p[1] / p[0];
    CIIRBesselFilter notch;
    notch.SetNotchFilter(mains, p[2] > 0 ? 3 * mains : 0.0);
    const std::deque<float>& source = *sources[static_cast<size_t>(first)];
    for (size_t i = 0; i < n; ++i)
        m_samples[i] = static_cast<float>(notch.ClockIn(source[i]));
    if (p[3] > 0) {
        notch.SetNotchFilter(2 * mains, 0.0);
        for (size_t i = 0; i < n; ++i)
            m_samples[i] = static_cast<float>(notch.ClockIn(m_samples[i]));
    }
    return 0;
}

// ---- Expressions.

// The expression over A to H and T for every sample; the exact text "A" copies ch1's whole
// series. A to D read ch1 to ch4; for channel math with four extra parameters E to H read the
// channels these name. A variable whose channel is none or has no data reads 0, and the
// channel ends where the shortest of the sources that are read ends. T is the sample's time
// in single precision. An evaluation error gives 0 for that sample; an expression that does
// not compile leaves the channel empty with 36. The edge count becomes the largest of ch1 to
// ch4.
int CComputedDataChannel::GetArithmeticData(const SourceTable& sources, size_t n, int* edges)
{
    const CCompChannelSettings& s = m_comp_settings;
    const int* channels = s.m_source_channels;
    if (s.m_expression == "A") {
        const std::deque<float>* source = sources[static_cast<size_t>(channels[0])];
        if (source != &m_samples)
            m_samples = *source;
        return 0;
    }
    FunctionParser parser;
    if (!CZvoOnlineArithmeticData::CompileOverChannels(parser, s.m_expression.wc_str())) {
        EmptyStore();
        return CODE_PARSING_FUNCTION;
    }
    if (edges) {
        int edge = edges[channels[0]];
        for (int k = 1; k < CCompChannelSettings::NUM_SOURCES; ++k) {
            if (channels[k] >= 0)
                edge = std::max(edge, edges[channels[k]]);
        }
        StoreRoutineEdge(edges, m_channel_index, edge);
    }
    int bound[NUM_EXPRESSION_SOURCES];
    for (int k = 0; k < NUM_EXPRESSION_SOURCES; ++k)
        bound[k] = -1;
    for (int k = 0; k < CCompChannelSettings::NUM_SOURCES; ++k)
        bound[k] = channels[k];
    const std::vector<double>& extra = s.m_extra_parameters;
    if (s.m_function_type == CHANNEL_MATH_TYPE && extra.size() >= 4) {
        for (int k = 0; k < 4; ++k)
            bound[4 + k] = CZvoOnlineArithmeticData::ExtraChannel(extra[static_cast<size_t>(k)]);
    }
    std::deque<float>::const_iterator reading[NUM_EXPRESSION_SOURCES];
    bool reads[NUM_EXPRESSION_SOURCES];
    n = std::min(n, m_samples.size());
    for (int k = 0; k < NUM_EXPRESSION_SOURCES; ++k) {
        reads[k] = SmallestSourceCount(sources, 1, {bound[k]}) > 0;
        if (reads[k]) {
            n = SmallestSourceCount(sources, n, {bound[k]});
            reading[k] = sources[static_cast<size_t>(bound[k])]->begin();
        }
    }
    m_samples.resize(n);
    const double fs = s.m_parameters[0];
    double values[NUM_EXPRESSION_SOURCES + 1] = {};
    for (size_t i = 0; i < n; ++i) {
        for (int k = 0; k < NUM_EXPRESSION_SOURCES; ++k) {
            if (reads[k])
                values[k] = *reading[k]++;
        }
        values[NUM_EXPRESSION_SOURCES] = static_cast<float>(static_cast<double>(i) / fs);
        const double value = parser.Eval(values);
        m_samples[i] = parser.GetEvalError() == FunctionParser::EVAL_OK ? static_cast<float>(value) : 0.0f;
    }
    return 0;
}
