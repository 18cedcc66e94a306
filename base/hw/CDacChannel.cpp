/*
 * Keeps the peak of the samples clocked in and the stimulus protocol of one output. Each
 * ClockDataIn variant feeds KeepMaximum, and GetCurrentValue hands the peak over and starts a new
 * one. The limits are held twice, in the channel and inside the protocol, and the setters here
 * update both together.
 */
#include "CDacChannel.h"

#include <limits>

namespace {

// Every finite sample lies at or above this start value, negative ones included;
// numeric_limits::min() would be the smallest positive double.
constexpr double NO_MAXIMUM = std::numeric_limits<double>::lowest();

} // namespace

CDacChannel::CDacChannel() : m_common_limits(default_dac_common_limits), m_max_value(NO_MAXIMUM)
{
    m_dac_settings.m_limits = m_common_limits;
}

CDacChannel::CDacChannel(const CDacChannel& other)
    : CHardwareChannel(other), m_common_limits(other.m_common_limits), m_dac_settings(other.m_dac_settings),
      m_max_value(NO_MAXIMUM)
{
}

CDacChannel& CDacChannel::operator=(const CDacChannel& other)
{
    assign(other);
    return *this;
}

void CDacChannel::assign(const CDacChannel& other)
{
    if (&other == this)
        return;
    CHardwareChannel::assign(other);
    m_common_limits = other.m_common_limits;
    m_dac_settings = other.m_dac_settings;
}

CDacChannel::~CDacChannel() = default;

void CDacChannel::KeepMaximum(float raw)
{
    // Without a converter (no calibration computed yet) the linear value counts.
    const double value = ConvertedValue(raw);
    // A NaN compares false and so never replaces the maximum.
    if (value > m_max_value)
        m_max_value = value;
}

double CDacChannel::GetCurrentValue()
{
    const double value = m_max_value;
    m_max_value = NO_MAXIMUM;
    return value;
}

int CDacChannel::ClockDataIn_int16(unsigned short& raw)
{
    KeepMaximum(static_cast<float>(raw));
    return 0;
}

int CDacChannel::ClockDataIn_int32(unsigned& raw)
{
    KeepMaximum(static_cast<float>(raw));
    return 0;
}

int CDacChannel::ClockDataIn_Signed_int16(short& raw)
{
    KeepMaximum(static_cast<float>(raw));
    return 0;
}

int CDacChannel::ClockDataIn_Signed_int32(int& raw)
{
    KeepMaximum(static_cast<float>(raw));
    return 0;
}

void CDacChannel::SetParameters(DAC_Common_Limits limits)
{
    m_common_limits = limits;
    m_dac_settings.m_limits = limits;
}

void CDacChannel::SetNumTransitions(int transitions)
{
    m_common_limits.num_transitions = transitions;
    // The whole set is copied, so the protocol cannot keep limits that differ from the channel's.
    m_dac_settings.m_limits = m_common_limits;
}

int CDacChannel::SetDacParameters(CDacChannelSettings* settings)
{
    if (!settings)
        return 0;
    // The output's limits go in before the check, so the protocol is checked against them and not
    // against those the caller brought.
    settings->m_limits = m_common_limits;
    settings->CheckParameters();
    m_dac_settings = *settings;
    return 0;
}

CDacChannelSettings* CDacChannel::GetDacParameters()
{
    m_dac_settings.CheckProtocol();
    return &m_dac_settings;
}

int CDacChannel::ChangeDacSettings(unsigned flags)
{
    return m_dac_settings.ChangeDacSettings(flags);
}
