#include "CZvoOnlineGenericCalcFn.h"

#include "CZvoOnlineCalcData.h"

#include <cmath>
#include <limits>

namespace {

// Frames per row in time mode: the seconds per row times the sampling rate, truncated;
// a product beyond the 32-bit range (or not a number) gives no time rows at all.
int32_t FramesPerRow(int32_t average, double rate)
{
    const double frames = std::trunc(-static_cast<double>(average) * rate);
    if (!(frames >= 0) || frames > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(frames);
}

} // namespace

// An averaging setting of 1 or more counts cycles per row; 0 or less is minus the
// seconds per row.
CZvoOnlineGenericCalcFn::CZvoOnlineGenericCalcFn(CZvoOnlineCalcData* record)
    : m_data(record), m_cycles_in_sum(0), m_by_cycles(true), m_cycles_per_row(1), m_samples_per_row(-1),
      m_samples_since_row(0)
{
    if (!record)
        return;
    if (record->m_average >= 1) {
        m_cycles_per_row = record->m_average;
    } else {
        m_by_cycles = false;
        m_cycles_per_row = -1;
        m_samples_per_row = FramesPerRow(record->m_average, record->m_sampling_rate);
    }
}

CZvoOnlineGenericCalcFn::~CZvoOnlineGenericCalcFn() = default;

bool CZvoOnlineGenericCalcFn::Eval(const float*)
{
    return false;
}
