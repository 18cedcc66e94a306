/*
 * Averages the values of measured cycles into rows of results for the calculators built on it. The
 * constructor chooses how a row ends, by a number of cycles or by elapsed frames, and the set-up
 * helpers take thresholds, channels and parameters from the record. During a run AddCycle gathers
 * finished cycles, and WriteRow turns the sums into means, stores them in the record and publishes
 * them.
 */
#include "CZvoOnlineGenericCalcFn.h"

#include "CZvoOnlineCalcData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Frames per row in time mode: the seconds per row times the sampling rate, truncated;
// a product beyond the 32-bit range (or not a number) gives no time rows at all.
int32_t FramesPerRow(int32_t average, double rate)
{
    const double frames = std::trunc(-static_cast<double>(average) * rate);
    // The negated comparison also catches NaN. A setting of -10 at 250 frames per second gives
    // 2500 frames; a setting of 0 gives 0, which CountFrame takes as no time rows.
    if (!(frames >= 0) || frames > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(frames);
}

constexpr int TIME_OUTPUT = 1;

} // namespace

// An averaging setting of 1 or more counts cycles per row; 0 or less is minus the
// seconds per row.
CZvoOnlineGenericCalcFn::CZvoOnlineGenericCalcFn(CZvoOnlineCalcData* record)
    : m_data(record), m_cycles_in_sum(0), m_by_cycles(true), m_cycles_per_row(1), m_samples_per_row(-1),
      m_samples_since_row(0), m_rate(record ? record->m_sampling_rate : 0.0),
      m_range_units(record ? record->m_units1 : nullptr), m_inert(record == nullptr), m_outputs(0)
{
    if (!record)
        return;
    if (record->m_average >= 1) {
        m_cycles_per_row = record->m_average;
    } else {
        m_by_cycles = false;
        // A negative count fails the test in AddCycle, so in time mode only CountFrame ends a row.
        m_cycles_per_row = -1;
        m_samples_per_row = FramesPerRow(record->m_average, record->m_sampling_rate);
    }
}

CZvoOnlineGenericCalcFn::~CZvoOnlineGenericCalcFn() = default;

bool CZvoOnlineGenericCalcFn::Eval(const float*)
{
    return false;
}

void CZvoOnlineGenericCalcFn::TakeThresholdParameters()
{
    if (!m_data)
        return;
    std::vector<double>& p = m_data->m_params;
    if (p.size() < 3)
        p = {1, 60, 50};
    else if (p[2] > p[1])
        std::swap(p[1], p[2]);
    m_percent = p[0] != 0;
    // In percent mode the parameters stay the percentages that FollowDisplayRange scales anew for
    // each frame, while the thresholds are overwritten.
    m_upper_parameter = m_upper_threshold = p[1];
    m_lower_parameter = m_lower_threshold = p[2];
}

void CZvoOnlineGenericCalcFn::PrepareOutputs(int outputs)
{
    m_outputs = std::max(outputs, 0);
    m_sums.assign(static_cast<size_t>(m_outputs), 0.0);
    if (m_data && m_data->m_values.size() < static_cast<size_t>(m_outputs))
        m_data->m_values.resize(static_cast<size_t>(m_outputs), 0.0);
}

int32_t CZvoOnlineGenericCalcFn::InputChannel(size_t k, size_t count)
{
    if (!m_data || m_data->m_channels.size() < count)
        return 0;
    const int32_t channel = m_data->m_channels[k];
    // The index is returned even so, and a caller must test m_inert before reading a frame with
    // it.
    if (channel < 0 || channel >= NUM_FRAME_CHANNELS)
        m_inert = true;
    return channel;
}

double CZvoOnlineGenericCalcFn::ParameterOrZero(size_t k) const
{
    return m_data && m_data->m_params.size() > k ? m_data->m_params[k] : 0.0;
}

void CZvoOnlineGenericCalcFn::AddCycle(const double* values, int64_t frame)
{
    for (int k = 0; k < m_outputs; ++k) {
        if (k != TIME_OUTPUT)
            m_sums[static_cast<size_t>(k)] += values[k];
    }
    ++m_cycles_in_sum;
    if (m_cycles_per_row > 0 && m_cycles_in_sum >= m_cycles_per_row)
        WriteRow(frame);
}

void CZvoOnlineGenericCalcFn::WriteRow(int64_t frame)
{
    std::vector<double>& results = m_data->m_values;
    const int count = static_cast<int>(std::min(results.size(), static_cast<size_t>(m_outputs)));
    // Both callers have at least one cycle in the sums, so this is never 0. A sum of 12 over 3
    // cycles gives 4.
    const double cycles = m_cycles_in_sum;
    for (int k = 0; k < count; ++k)
        results[static_cast<size_t>(k)] = m_sums[static_cast<size_t>(k)] / cycles;
    std::fill(m_sums.begin(), m_sums.end(), 0.0);
    m_cycles_in_sum = 0;
    if (count > TIME_OUTPUT)
        results[TIME_OUTPUT] = static_cast<double>(frame) / m_rate;
    m_data->PublishRow(results.data(), count);
}
