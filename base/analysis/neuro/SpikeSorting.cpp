// Sorting detected spikes into spike types and averaging each type's waveforms.
#include "SpikeSorting.h"

#include "CSpikeClassifierData.h"
#include "ZvoDequeRuns.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// On x86-64 the sums are also built for AVX, which they take where the processor has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZVO_SUMS_WIDE 1
#include <immintrin.h>
#else
#define ZVO_SUMS_WIDE 0
#endif

namespace spikesorting {

size_t SpikeCount(const std::vector<CSpikeClassifierData>& records)
{
    return records.size() > 2 ? records.size() - 2 : 0;
}

bool SpikeExtremesWindow(const std::vector<CSpikeClassifierData>& records, SpikeTypeWindow& window)
{
    if (records.size() < 2)
        return false;
    const CSpikeClassifierData& minimum = records[records.size() - 2];
    const CSpikeClassifierData& maximum = records.back();
    window.height_max = maximum.m_height;
    window.height_min = minimum.m_height;
    window.width_max = maximum.m_width;
    window.width_min = minimum.m_width;
    return true;
}

void SortSpikesIntoTypes(std::vector<CSpikeClassifierData>& records, const std::vector<SpikeTypeWindow>& windows)
{
    const size_t n = SpikeCount(records);
    for (size_t i = 0; i < n; ++i) {
        CSpikeClassifierData& spike = records[i];
        spike.m_type_code = SpikeTypeCode(windows, spike.m_height, spike.m_width);
    }
}

int32_t SpikeTypeCode(const std::vector<SpikeTypeWindow>& windows, double height, double width)
{
    for (size_t k = 1; k < windows.size(); ++k)
        if (windows[k].Holds(height, width))
            return static_cast<int32_t>(k);
    return 0;
}

namespace {

// sum[r] += values[r] for r below count, each float made a double (exactly) and added on
// its own: the same sums whether two at a time or one.
void AddRunToSums(const float* values, size_t count, double* sum)
{
    size_t r = 0;
#if defined(__SSE2__)
    for (; r + 4 <= count; r += 4) {
        const __m128 four = _mm_loadu_ps(values + r);
        const __m128d low = _mm_cvtps_pd(four);
        const __m128d high = _mm_cvtps_pd(_mm_movehl_ps(four, four));
        _mm_storeu_pd(sum + r, _mm_add_pd(_mm_loadu_pd(sum + r), low));
        _mm_storeu_pd(sum + r + 2, _mm_add_pd(_mm_loadu_pd(sum + r + 2), high));
    }
#endif
    for (; r < count; ++r)
        sum[r] += static_cast<double>(values[r]);
}

#if ZVO_SUMS_WIDE
// The same, four at a time.
__attribute__((target("avx"))) void AddRunToSumsWide(const float* values, size_t count, double* sum)
{
    size_t r = 0;
    for (; r + 4 <= count; r += 4) {
        const __m256d four = _mm256_cvtps_pd(_mm_loadu_ps(values + r));
        _mm256_storeu_pd(sum + r, _mm256_add_pd(_mm256_loadu_pd(sum + r), four));
    }
    for (; r < count; ++r)
        sum[r] += static_cast<double>(values[r]);
}
#endif

bool SumsWide()
{
#if ZVO_SUMS_WIDE
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

} // namespace

void AddWindowToSums(const std::deque<float>& window, size_t from, size_t to, double* sum)
{
    const size_t end = std::min(to, window.size());
    [[maybe_unused]] const bool wide = SumsWide();
    for (size_t j = from; j < end;) {
        const size_t run = ContiguousDequeRun(window, j, end - j);
#if ZVO_SUMS_WIDE
        if (wide) {
            AddRunToSumsWide(&window[j], run, sum + j);
            j += run;
            continue;
        }
#endif
        AddRunToSums(&window[j], run, sum + j);
        j += run;
    }
}

std::vector<std::deque<float>> AveragesOfSums(const std::vector<std::vector<double>>& sums,
                                              const std::vector<size_t>& counts)
{
    std::vector<std::deque<float>> averages(sums.size());
    for (size_t k = 0; k < sums.size(); ++k) {
        const double count = k < counts.size() && counts[k] > 0 ? static_cast<double>(counts[k]) : 1.0;
        std::deque<float>& average = averages[k];
        for (double s : sums[k])
            average.push_back(static_cast<float>(s / count));
    }
    return averages;
}

namespace {

// Adds the samples from … to − 1 of every window of a type into that type's sums, in the
// spikes' order.
void AddWindowBand(const std::vector<CSpikeClassifierData>& records, const std::vector<std::deque<float>>& waveforms,
                   size_t n, size_t from, size_t to, std::vector<std::vector<double>>& sums)
{
    for (size_t i = 0; i < n; ++i) {
        const int code = records[i].m_type_code;
        if (code >= 0 && static_cast<size_t>(code) < sums.size())
            AddWindowToSums(waveforms[i], from, to, sums[static_cast<size_t>(code)].data());
    }
}

// Fewer samples than this a band are not worth a thread of their own.
constexpr size_t MIN_BAND_SAMPLES = 1 << 20;

} // namespace

std::vector<std::deque<float>> SpikeTypeAverages(const std::vector<CSpikeClassifierData>& records,
                                                 const std::vector<std::deque<float>>& waveforms, size_t num_types,
                                                 unsigned workers)
{
    const size_t n = std::min(SpikeCount(records), waveforms.size());
    const size_t length = waveforms.empty() ? 0 : waveforms.front().size();
    // Summed in double so that thousands of spikes do not lose the small ones' share.
    std::vector<std::vector<double>> sums(num_types, std::vector<double>(length, 0.0));
    std::vector<size_t> counts(num_types, 0);
    for (size_t i = 0; i < n; ++i) {
        const int code = records[i].m_type_code;
        if (code >= 0 && static_cast<size_t>(code) < num_types)
            ++counts[static_cast<size_t>(code)];
    }
    // Each thread sums a band of the windows' positions over every spike, so that every
    // window is read once and each sum adds the same values in the same order whatever the
    // threads; bands start on whole cache lines of the sums.
    const size_t most = std::max<size_t>(1, std::min<size_t>(workers, n * length / MIN_BAND_SAMPLES));
    const size_t band = ((length + most - 1) / most + 7) & ~size_t(7);
    const auto add = [&](size_t b) {
        AddWindowBand(records, waveforms, n, b * band, std::min(length, (b + 1) * band), sums);
    };
    std::vector<std::thread> helpers;
    for (size_t b = 1; b * band < length; ++b)
        helpers.emplace_back(add, b);
    add(0);
    for (std::thread& helper : helpers)
        helper.join();
    return AveragesOfSums(sums, counts);
}

int CheckedTypeCode(int code, bool checked)
{
    const int magnitude = std::abs(code);
    return checked ? magnitude : -magnitude;
}

wxString SpikeTypeLabel(int k)
{
    return wxGetTranslation("Type ") + wxString(static_cast<wxUniChar>(64 + k));
}

} // namespace spikesorting
