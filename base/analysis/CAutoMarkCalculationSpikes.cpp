// The spike search of the cycle-detection engine.
#include "CAutoMarkCalculation.h"

#include "CPacedProgressSink.h"
#include "CSpikeClassifierData.h"
#include "CSpikeWindowSink.h"
#include "ClassifierSummaries.h"
#include "ZvoDequeRuns.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

namespace {

// The waveform window of a spike: size samples, the peak at half = size / 2. Both come
// from the stored window length, so the conversion saturates: a damaged length gives a
// window that no peak fits, never an allocation.
struct SpikeWindow
{
    SpikeWindow(double seconds, float rate)
    {
        int64_t w = SaturatingCast<int64_t>(seconds * rate);
        if (w < 1)
            w = SaturatingCast<int64_t>(rate / 10.0);
        size = std::max<int64_t>(w, 0);
        half = size / 2;
    }
    // Whether the window around peak index n lies inside a series of `samples`.
    bool Fits(int64_t n, int64_t samples) const { return n > half && n <= samples - half; }
    // Window sample half - k is block sample n - k for k = 0 .. half, and half + k is
    // n + k for k below half; the rest (the last sample of an odd window) stays 0.
    int64_t Covered() const { return std::min(size, std::max<int64_t>(2 * half, 1)); }

    int64_t size = 0;
    int64_t half = 0;
};

int SpikeIndexArgument(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX));
}

// The summaries the list ends with: those of an earlier call when it left them, so that
// they keep spanning every spike found since, else fresh ones.
void TakeSpikeSummaries(std::vector<CSpikeClassifierData>& records, CSpikeClassifierData& minimum,
                        CSpikeClassifierData& maximum)
{
    if (TakeClassifierSummaries(records, minimum, maximum))
        return;
    minimum = CSpikeClassifierData();
    maximum = CSpikeClassifierData();
    minimum.m_height = minimum.m_width = minimum.m_reserved = 1e9;
    maximum.m_height = maximum.m_width = maximum.m_reserved = -1e9;
}

// The samples above half the peak's height, counted from the peak forward over the
// window's samples after it and backward over its samples up to its first: the peak itself
// counts in both runs.
int64_t SpikeWidthSamples(const std::deque<float>& data, int64_t n, int64_t half)
{
    const float level = data[static_cast<size_t>(n)] * 0.5f;
    int64_t count = 0;
    for (int64_t k = 0; k < half && data[static_cast<size_t>(n + k)] > level; ++k)
        ++count;
    for (int64_t k = 0; k <= half && data[static_cast<size_t>(n - k)] > level; ++k)
        ++count;
    return count;
}

} // namespace

int CAutoMarkCalculation::FindSpike_Location(const std::deque<float>& data, std::vector<int>& peaks,
                                             std::vector<CSpikeClassifierData>& records,
                                             std::vector<std::deque<float>>& waveforms, float rate, int64_t start,
                                             int64_t stop, const std::vector<double>& settings, CProgressSink* progress,
                                             const double& time_offset, CSpikeWindowSink* sink)
{
    const int64_t size = static_cast<int64_t>(data.size());
    const SpikeWindow window(Setting(settings, SPIKE_WINDOW_LENGTH), rate);
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t end = stop < 0 ? size : stop;

    // Each text repaints the window through a safe yield, which greys and restores every
    // window of the program: a yield for every spike found made the pass many times slower
    // than the search. The stages are shown, the peaks' count once, and the spikes' texts
    // only as often as the window can repaint.
    CPacedProgressSink shown(CProgressSink::Or(progress));
    shown.Message(wxGetTranslation("Finding Spikes"));
    shown.Message(wxGetTranslation("Detecting Peaks"));
    // Without a rate there is no width (and no window of a tenth of a second): no spike.
    peaks.clear();
    if (rate > 0)
        FindMaxVctrIndices(data, data, peaks, SpikeIndexArgument(size),
                           static_cast<float>(Setting(settings, SPIKE_UPPER_THRESHOLD)),
                           static_cast<float>(Setting(settings, SPIKE_LOWER_THRESHOLD)),
                           SpikeIndexArgument(std::max(first, window.half + 1)), SpikeIndexArgument(end), 0, nullptr);
    if (!peaks.empty())
        shown.Message(wxString::Format(wxGetTranslation("Found cycle# %d"), static_cast<int>(peaks.size())));
    const int classified = std::max(static_cast<int>(peaks.size()) - 1, 0);
    shown.Message(wxString::Format(wxGetTranslation("Detected %d spikes"), classified));

    CSpikeClassifierData minimum;
    CSpikeClassifierData maximum;
    TakeSpikeSummaries(records, minimum, maximum);
    // The last peak's spike may still be rising into the next block: it is not classified.
    for (int i = 0; i < classified; ++i) {
        if (i % 10 == 0)
            shown.MessageIfDue([i] {
                return wxString::Format(wxGetTranslation("Calculating Classifier Parameters for cycle# %d"), i);
            });
        const int64_t n = peaks[static_cast<size_t>(i)];
        if (!window.Fits(n, size))
            continue;
        // The window of the spikes' k-th record goes into waveforms[k]: a deque held there
        // from an earlier pass is written over, which spares the allocator a block per 128
        // samples of every window.
        const size_t slot = records.size();
        if (slot >= waveforms.size())
            waveforms.emplace_back();
        std::deque<float>& samples = waveforms[slot];
        CopyDequeValues(data, static_cast<size_t>(n - window.half), static_cast<size_t>(window.Covered()), samples);
        samples.resize(static_cast<size_t>(window.size), 0.0f);

        CSpikeClassifierData spike;
        spike.m_height = data[static_cast<size_t>(n)];
        spike.m_width = static_cast<double>(SpikeWidthSamples(data, n, window.half)) * 1e6 / rate;
        spike.m_block_index = n;
        spike.m_position = SaturatingCast<int64_t>(time_offset * rate + static_cast<double>(n));
        minimum.m_height = std::min(minimum.m_height, spike.m_height);
        maximum.m_height = std::max(maximum.m_height, spike.m_height);
        minimum.m_width = std::min(minimum.m_width, spike.m_width);
        maximum.m_width = std::max(maximum.m_width, spike.m_width);
        records.push_back(spike);
        if (sink)
            sink->Take(spike, samples);
    }
    waveforms.resize(records.size());
    records.push_back(minimum);
    records.push_back(maximum);
    shown.Message(wxGetTranslation("Done: Detecting Spikes"));
    return 0;
}
