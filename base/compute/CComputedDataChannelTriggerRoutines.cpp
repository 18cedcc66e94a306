// The offline cross-time and autocorrelation channels of CComputedDataChannel.
#include "CComputedDataChannel.h"

#include "CMark.h"
#include "CSampleIndex.h"
#include "CZvoCrossTimeChData.h"
#include "CProgressSink.h"
#include "CZvoUiHook.h"
#include "FunctionParser.h"
#include "ZvoErrorCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// The measure of one cross-time window, clipped to samples 0 to n - 1 of its source; 0 for
// a window that holds no sample there.
double CrossTimeMeasure(const std::deque<float>& x, int kind, int64_t first, int64_t last, int64_t event, double fs)
{
    // The window is half-open, first included and last not. Callers may pass a start before the
    // record, so both ends are clipped before any read.
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, static_cast<int64_t>(x.size()));
    // This exit protects the cases below: the mean would divide by zero, and the extremes would
    // read at(first) outside the source.
    if (last <= first)
        return 0;
    const auto at = [&x](int64_t i) { return x[static_cast<size_t>(i)]; };
    switch (kind) {
    case CZvoCrossTimeChData::MEAN: {
        float sum = 0;
        for (int64_t i = first; i < last; ++i)
            sum += at(i);
        return sum / static_cast<float>(last - first);
    }
    case CZvoCrossTimeChData::MAXIMUM:
    case CZvoCrossTimeChData::TIME_TO_MAXIMUM:
    case CZvoCrossTimeChData::MINIMUM:
    case CZvoCrossTimeChData::TIME_TO_MINIMUM: {
        const bool maximum = kind == CZvoCrossTimeChData::MAXIMUM || kind == CZvoCrossTimeChData::TIME_TO_MAXIMUM;
        // Strict comparisons keep the earliest sample among equal extremes, so the time measures
        // refer to its first occurrence.
        int64_t best = first;
        for (int64_t i = first + 1; i < last; ++i) {
            if (maximum ? at(i) > at(best) : at(i) < at(best))
                best = i;
        }
        if (kind == CZvoCrossTimeChData::MAXIMUM || kind == CZvoCrossTimeChData::MINIMUM)
            return at(best);
        // The time counts from the event, not from the window's start, and is negative for an
        // extreme before it: best 1150, event 1000 and fs 100 give 1.5.
        return static_cast<double>(best - event) / fs;
    }
    default:
        return 0;
    }
}

// Autocorrelation progress: the gauge steps through 1 to 99, then again from 1.
struct AutocorrelationProgress
{
    // One gauge step per hundredth of the n samples, and at least one position per step: n = 1000
    // steps every 10 positions, n = 50 at every position.
    AutocorrelationProgress(int64_t n, CProgressSink* sink) : every(n < 100 ? 1 : n / 100), sink(sink) {}
    void Advance()
    {
        if (++positions < every)
            return;
        positions = 0;
        counter = counter >= 99 ? 1 : counter + 1;
        if (sink) {
            sink->Step(counter);
            CZvoUiHook::WakeUpIdle();
        }
    }
    int64_t every;
    CProgressSink* sink;
    int64_t positions = 0;
    int counter = 0;
};

// The window's match with the template and its spread, over four running partial sums
// each, so that the sums need not wait on one another.
void TemplateMatch(const double* t, const double* x, size_t length, double mean, double& p, double& q)
{
    double p4[4] = {0, 0, 0, 0};
    double q4[4] = {0, 0, 0, 0};
    size_t j = 0;
    for (; j + 4 <= length; j += 4) {
        for (size_t k = 0; k < 4; ++k) {
            // The deviations of a window sum to 0 but for rounding, so a constant added to the
            // whole template leaves p unchanged; the template needs no mean removal of its own.
            const double d = x[j + k] - mean;
            p4[k] += t[j + k] * d;
            q4[k] += d * d;
        }
    }
    // The samples left over after the blocks of four go to the first partial sum: with length 10,
    // samples 8 and 9.
    for (; j < length; ++j) {
        const double d = x[j] - mean;
        p4[0] += t[j] * d;
        q4[0] += d * d;
    }
    p = (p4[0] + p4[1]) + (p4[2] + p4[3]);
    q = (q4[0] + q4[1]) + (q4[2] + q4[3]);
}

} // namespace

// The events of the stored trigger channel, or the marks that hold the mark text; each
// selection's value over the measures' windows fills the samples from the end of the
// previous selection to the end of its own.
int CComputedDataChannel::GetCrossTimeChData(const SourceTable& sources, size_t n, int* edges,
                                             const std::vector<CMark>* marks)
{
    const CCompChannelSettings& s = m_comp_settings;
    const double fs = s.m_parameters[0];
    const std::vector<double>& extra = s.m_extra_parameters;
    // The exact count is checked once here, because the trigger level and the three values per
    // measure are read below without further checks.
    if (extra.size() != CZvoCrossTimeChData::NUM_EXTRA_VALUES) {
        EmptyStore();
        return 0;
    }
    FunctionParser parser;
    if (parser.Parse(s.m_expression.wc_str(), 4, 'A', 'B', 'C', 'D') != -1) {
        EmptyStore();
        return CODE_PARSING_FUNCTION;
    }
    int bound[CZvoCrossTimeChData::NUM_MEASURES];
    int edge = 0;
    for (int k = 0; k < CZvoCrossTimeChData::NUM_MEASURES; ++k) {
        const int channel = s.m_source_channels[k];
        // The edge is the widest among the configured source channels, including those whose
        // letter the expression does not use.
        if (channel >= 0 && edges)
            edge = std::max(edge, edges[channel]);
        const bool used = channel >= 0 && s.m_expression.find(static_cast<wchar_t>('A' + k)) != wxString::npos;
        // A measure whose letter is absent from the expression, or whose source holds no samples,
        // stays unbound: it enters the expression as 0 and does not shorten n.
        bound[k] = used && SmallestSourceCount(sources, 1, {channel}) > 0 ? channel : -1;
        if (bound[k] >= 0)
            n = SmallestSourceCount(sources, n, {channel});
    }
    if (edges && m_channel_index >= 0 && m_channel_index < 256)
        edges[m_channel_index] = edge;
    int trigger = CZvoCrossTimeChData::TriggerSource(s.m_parameters[3]);
    // A trigger channel without samples becomes -2, which matches neither the channel branch nor
    // the mark branch (-1), so no events arise and the fill value stays 0.
    if (trigger >= 0 && SmallestSourceCount(sources, 1, {trigger}) == 0)
        trigger = -2;
    if (trigger >= 0)
        n = SmallestSourceCount(sources, n, {trigger});
    m_samples.resize(n);
    const int64_t count = static_cast<int64_t>(n);
    const int64_t selection = CSampleIndex::Truncated32(s.m_parameters[1] * fs);
    const int64_t delay = std::max<int64_t>(CSampleIndex::Truncated32(s.m_parameters[2] * fs), 0);
    // A selection must be shorter than the record. A length of 0 passes, and each value then fills
    // up to its own event only.
    if (selection < 0 || selection >= count) {
        EmptyStore();
        return 0;
    }

    std::vector<int64_t> events;
    if (trigger >= 0) {
        const std::deque<float>& t = *sources[static_cast<size_t>(trigger)];
        const float start_level = static_cast<float>(s.m_parameters[4]);
        const float trigger_level = static_cast<float>(extra[12]);
        // The order of the two levels sets the direction, with equal levels counting as rising.
        // For start 1 and trigger 3, a sample below 1 ends the waiting, and the first later sample
        // above 3 is the event.
        const bool rising = !(start_level > trigger_level);
        bool waiting = true;
        for (int64_t j = delay; j < count; ++j) {
            const float v = t[static_cast<size_t>(j)];
            if (waiting) {
                waiting = !(rising ? v < start_level : v > start_level);
                continue;
            }
            if (!(rising ? v > trigger_level : v < trigger_level))
                continue;
            // Later crossings would fit even less, so the scan can stop at the first selection
            // that overruns the record.
            if (j + selection > count)
                break;
            events.push_back(j);
            // The loop's own increment adds one more: an event at 500 with a selection of 200
            // resumes at sample 701.
            j += selection; // the scan goes on after the selection, waiting again
            waiting = true;
        }
    } else if (trigger == -1 && !s.m_mark_string.empty() && marks) {
        for (const CMark& mark : *marks) {
            if (mark.m_text.find(s.m_mark_string) != wxString::npos && mark.m_sample_index >= 0 &&
                mark.m_sample_index + selection < count)
                events.push_back(mark.m_sample_index);
        }
    }

    int error = 0;
    float value = 0;
    // This position only moves forward through all events, so a selection that overlaps samples
    // already filled writes just the part beyond them.
    int64_t fill = std::min(delay, count);
    for (const int64_t e : events) {
        double measures[CZvoCrossTimeChData::NUM_MEASURES] = {};
        for (int k = 0; k < CZvoCrossTimeChData::NUM_MEASURES; ++k) {
            if (bound[k] < 0)
                continue;
            // Each measure owns three consecutive extra parameters, its kind and then the two
            // values that define its window; measure 2 reads 6, 7 and 8.
            const size_t base = static_cast<size_t>(3 * k);
            const CZvoCrossTimeChData::Window w = CZvoCrossTimeChData::WindowOf(extra[base + 1], extra[base + 2], fs);
            measures[k] =
                CrossTimeMeasure(*sources[static_cast<size_t>(bound[k])], CSampleIndex::Truncated32(extra[base]),
                                 e + w.start, std::min<int64_t>(e + w.end, count), e, fs);
        }
        const double result = parser.Eval(measures);
        value = static_cast<float>(result);
        // A failed evaluation gives this selection 0 and the remaining events still run; the last
        // error is what the method returns.
        if (parser.GetEvalError() != FunctionParser::EVAL_OK) {
            value = 0;
            error = parser.GetEvalError();
        }
        // With delay 0, a selection of 200 and events at 500 and 900, the first value fills
        // samples 0 to 699 and the second 700 to 1099.
        const int64_t end = std::min(e + selection, count);
        for (; fill < end; ++fill)
            m_samples[static_cast<size_t>(fill)] = value;
    }
    // The last event's value holds to the end of the record; without events this writes 0.
    for (; fill < count; ++fill)
        m_samples[static_cast<size_t>(fill)] = value;
    return error;
}

// The template slides along ch1; each window position gives the match of the template with
// the window's deviations from its mean, over the window's spread: the square root of the
// deviations' sum of squares over L - 1.
int CComputedDataChannel::GetAutoCorellationData(const SourceTable& sources, size_t n, int* edges)
{
    const std::vector<double>& templ = m_comp_settings.m_extra_parameters;
    const size_t length = templ.size();
    const size_t half = length / 2;
    const int first = m_comp_settings.m_source_channels[0];
    n = SmallestSourceCount(sources, n, {first});
    // This guarantees at least one full window for odd and even lengths, and a length of at least
    // 2 keeps the division by length - 1 valid.
    if (length < 2 || 2 * half >= n) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    const std::deque<float>& source = *sources[static_cast<size_t>(first)];
    // TemplateMatch walks plain pointers, which a deque's storage does not allow, so the samples
    // are copied into one contiguous block.
    const std::vector<double> x(source.begin(), source.begin() + static_cast<long>(n));
    const double scale = 1.0 / static_cast<double>(length - 1);
    AutocorrelationProgress progress(static_cast<int64_t>(n), m_recompute_progress);
    // The running window sum starts afresh now and then, so that its rounding never builds
    // up over a long record.
    constexpr size_t FRESH_SUM_EVERY = 4096;
    double sum = 0;
    for (size_t i = 0; i + length <= n; ++i) {
        // Position 0 always takes this branch, so the sliding update never reads before the first
        // sample.
        if (i % FRESH_SUM_EVERY == 0) {
            sum = 0;
            for (size_t j = 0; j < length; ++j)
                sum += x[i + j];
        } else {
            sum += x[i + length - 1] - x[i - 1];
        }
        double p = 0;
        double q = 0;
        TemplateMatch(templ.data(), x.data() + i, length, sum / static_cast<double>(length), p, q);
        const double r = std::sqrt(q * scale);
        // The result belongs to the window's centre. A flat window has no spread and gives 0
        // instead of a division by zero. Scaling the signal by a positive factor cancels out,
        // while scaling the template scales the result.
        m_samples[i + half] = r == 0 ? 0.0f : static_cast<float>(p / r);
        progress.Advance();
    }
    const int source_edge = edges && first >= 0 && first < 256 ? edges[first] : 0;
    // The edge grows by the source's own edge, whose samples are themselves only padding.
    const int64_t h = static_cast<int64_t>(half) + source_edge;
    const int64_t count = static_cast<int64_t>(n);
    if (h > 0) {
        // Both values are read before the loop overwrites the ends. For n = 10, length 5 and no
        // source edge, samples 0 and 1 repeat sample 2, and samples 8 and 9 repeat sample 7.
        const float low = m_samples[static_cast<size_t>(std::min(h, count - 1))];
        const float high = m_samples[static_cast<size_t>(std::max<int64_t>(count - 1 - h, 0))];
        for (int64_t k = 0; k < std::min(h, count); ++k) {
            m_samples[static_cast<size_t>(k)] = low;
            m_samples[static_cast<size_t>(count - 1 - k)] = high;
        }
    }
    // The widened edge is stored for channels computed from this one, which add it to their own or
    // take it into their maximum.
    if (edges && m_channel_index >= 0 && m_channel_index < 256)
        edges[m_channel_index] = static_cast<int>(std::min<int64_t>(h, INT32_MAX));
    return 0;
}
