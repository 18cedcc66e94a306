// The stimulator outputs of the six-output unit: the command image, the supply and the
// further output requests.
#include "CPavonStimDevice.h"
#include "ZvoErrorCodes.h"

#include "CDacChannelSettings.h"
#include "CTraceLog.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

using namespace pavonstim;

namespace {

// The whole part of a count handed over as a float, inside int.
int WholePart(float value)
{
    const double whole = std::trunc(static_cast<double>(value));
    if (!(whole > static_cast<double>(INT_MIN)))
        return whole != whole ? 0 : INT_MIN;
    return whole >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(whole);
}

constexpr int IMPEDANCE_WAIT_MS = 2000;
constexpr int CHANNEL_INFO_WAIT_MS = 5000;
constexpr int SELF_CHECK_WAIT_MS = 100;
constexpr int LOAD_WAIT_MS = 10;

} // namespace

void CPavonStimDevice::ImageBytes(size_t first, uint8_t* bytes) const
{
    // The records and then the pulse lists, as one run of words.
    const auto word_at = [this](size_t at) -> uint32_t {
        if (at < m_stim_params.size())
            return m_stim_params[at];
        at -= m_stim_params.size();
        return at < m_stim_pulses.size() ? m_stim_pulses[at] : 0;
    };
    for (size_t k = 0; k < BLOCK_LENGTH / 4; ++k) {
        const uint32_t word = word_at(first + k);
        CPavonStimEncoder::WriteWords(&word, 1, bytes + 4 * k);
    }
}

void CPavonStimDevice::PulseListBytes(int output, uint8_t* bytes) const
{
    CPavonStimEncoder::WriteWords(&m_stim_pulses[static_cast<size_t>(output) * PULSE_ENTRIES], PULSE_ENTRIES, bytes);
}

int CPavonStimDevice::SetStimHVPowerSupply(bool on)
{
    CTraceLog::Append(on ? "Start HV Power Supply\n" : "Stop HV Power Supply\n");
    const bool sent = on ? Send(REQ_SUPPLY_ON, 0, SUPPLY_ON_INDEX) : Send(REQ_SUPPLY_OFF, 0, 0);
    return sent ? 0 : CODE_COMMAND_FAILED;
}

int CPavonStimDevice::SendDacParameters(int output, bool fire, bool custom)
{
    return SendDacParameters(output, fire, custom, true);
}

int CPavonStimDevice::SendDacParameters(int output, bool, bool, bool start)
{
    Trace("::SendDacParameters \n");
    if (!ValidOutput(output) || output >= static_cast<int>(m_dac_channels.size()))
        return CODE_INVALID_CHANNEL;
    CDacChannelSettings& settings = *m_dac_channels[static_cast<size_t>(output)].GetDacParameters();
    const uint16_t own_bit = static_cast<uint16_t>(1u << output);
    CPavonStimEncoder::Gain gain{};
    if (settings.m_protocol == CDacChannelSettings::PROTOCOL_OFF ||
        !CPavonStimEncoder::GainOf(settings.m_protocol, gain)) {
        // Settings made for another unit may name a protocol this one has no output mode
        // for: such an output is stopped like one that is off.
        if (settings.m_protocol != CDacChannelSettings::PROTOCOL_OFF)
            CTraceLog::Append(wxString::Format("CPavonStimDevice::SendDacParameters: output %d protocol %d not "
                                               "supported, output stopped\n",
                                               output, settings.m_protocol));
        Send(REQ_STOP_OUTPUTS, 0, own_bit);
        return 0;
    }

    CPavonStimEncoder::Record record;
    CPavonStimEncoder::PulseList list;
    std::copy(RecordOf(output), RecordOf(output) + RECORD_WORDS, record.begin());
    std::copy(PulsesOf(output), PulsesOf(output) + PULSE_ENTRIES, list.begin());
    const uint32_t entries = CPavonStimEncoder::Encode(settings, gain, record, list);
    std::copy(record.begin(), record.end(), RecordOf(output));
    std::copy(list.begin(), list.end(), PulsesOf(output));

    uint8_t stage[BLOCK_LENGTH];
    ImageBytes(static_cast<size_t>(output) * RECORD_WORDS, stage);
    Send(REQ_LOAD_RECORD, RECORD_BYTES, static_cast<uint16_t>(output), BLOCK_LENGTH, stage);
    Sleep(LOAD_WAIT_MS);
    PulseListBytes(output, stage);
    Send(REQ_LOAD_PULSES, static_cast<uint16_t>(4 * entries), static_cast<uint16_t>(output), BLOCK_LENGTH, stage);
    Sleep(LOAD_WAIT_MS);
    if (start)
        Send(REQ_START_OUTPUTS, 0, own_bit);
    return 0;
}

int CPavonStimDevice::StartDacs(unsigned outputs, bool, bool)
{
    if (IsOpen())
        Send(REQ_START_OUTPUTS, 0, static_cast<uint16_t>(outputs & 0xFFFFu));
    return 0;
}

int CPavonStimDevice::StopDacs(unsigned outputs)
{
    if (IsOpen())
        Send(REQ_STOP_OUTPUTS, 0, static_cast<uint16_t>(outputs & 0xFFFFu));
    return 0;
}

int CPavonStimDevice::SetStimulationParameters(unsigned output, const CStimulationTrain& train)
{
    if (output >= static_cast<unsigned>(NUM_OUTPUTS) || output >= m_dac_channels.size())
        return CODE_INVALID_CHANNEL;
    CDacChannelSettings& settings = *m_dac_channels[output].GetDacParameters();
    settings.m_delay = train.delay;
    settings.m_amplitude = train.amplitude;
    settings.m_on_time = train.on_time;
    settings.m_off_time = train.off_time;
    settings.m_intertrain_duration = train.intertrain;
    settings.m_num_pulses = WholePart(train.num_pulses);
    settings.m_num_steps = settings.m_num_pulses;
    settings.m_num_trains = WholePart(train.num_trains);
    settings.m_bipolar = train.bipolar != 0;
    settings.m_start_with_recording = train.start_with_recording != 0;
    settings.m_amplitude2 = settings.m_holding_potential = settings.m_delay_amplitude = settings.m_off_amplitude = 0;
    // A train without a period has no frequency.
    const float period = train.on_time + train.off_time;
    settings.m_frequency = period > 0 ? 1000.0f / period : 0.0f;
    if (train.kind == 0 || train.kind == 1)
        settings.m_protocol = CDacChannelSettings::PROTOCOL_TRAIN;
    else if (train.kind >= 2 && train.kind <= 4)
        settings.m_protocol = CDacChannelSettings::PROTOCOL_HV_TRAIN;
    CTraceLog::Append(wxString("SetStimulationParameters: ") + settings.GetStimProtocolDisplayString() + "\n");
    return 0;
}

int CPavonStimDevice::SetStimulatorOff(int output)
{
    if (!ValidOutput(output) || output >= static_cast<int>(m_dac_channels.size()))
        return CODE_INVALID_CHANNEL;
    m_dac_channels[static_cast<size_t>(output)].GetDacParameters()->m_protocol = CDacChannelSettings::PROTOCOL_OFF;
    return 0;
}

int CPavonStimDevice::SetStimulatorAmplitude(int output, float amplitude)
{
    if (!IsOpen())
        return 0;
    if (!ValidOutput(output) || output >= static_cast<int>(m_dac_channels.size()))
        return CODE_INVALID_CHANNEL;
    CDacChannelSettings& settings = *m_dac_channels[static_cast<size_t>(output)].GetDacParameters();
    settings.m_amplitude = amplitude;
    CPavonStimEncoder::Gain gain{};
    if (!CPavonStimEncoder::GainOf(settings.m_protocol, gain))
        return 0; // an output without a train has no amplitude to change
    uint32_t* record = RecordOf(output);
    uint32_t positive = 0;
    uint32_t negative = 0;
    CPavonStimEncoder::AmplitudeCodes(gain.codes_per_unit, amplitude, positive, negative);
    record[CPavonStimEncoder::WORD_MODE] = gain.mode;
    record[CPavonStimEncoder::WORD_POSITIVE] = positive;
    record[CPavonStimEncoder::WORD_NEGATIVE] = negative;
    record[CPavonStimEncoder::WORD_MID] = (positive + negative) / 2;
    const uint8_t stage[COMMAND_LENGTH] = {static_cast<uint8_t>(positive),
                                           static_cast<uint8_t>(positive >> 8),
                                           static_cast<uint8_t>(negative),
                                           static_cast<uint8_t>(negative >> 8),
                                           0,
                                           0,
                                           0,
                                           0};
    Send(REQ_AMPLITUDE, 0, static_cast<uint16_t>(output), COMMAND_LENGTH, stage);
    return 0;
}

int CPavonStimDevice::ImpedanceOfReading(unsigned raw)
{
    const double x = 1000.0 / static_cast<double>(raw);
    const double ohms = 26.106 * x - 126.334 * x * x + 342.344 * x * x * x;
    return static_cast<int>(std::lround(ohms));
}

int CPavonStimDevice::GetStimChannelImpedance(int output, int& impedance)
{
    impedance = -1;
    if (!ValidOutput(output))
        return CODE_INVALID_CHANNEL;
    Send(REQ_MEASURE_IMPEDANCE, 0, static_cast<uint16_t>(output));
    Sleep(IMPEDANCE_WAIT_MS);
    uint8_t reply[COMMAND_LENGTH] = {};
    Read(REQ_IMPEDANCE, 0, static_cast<uint16_t>(output), COMMAND_LENGTH, reply);
    const unsigned raw = static_cast<unsigned>(reply[0] | (reply[1] << 8));
    // No current flowed: the reading names no impedance.
    if (raw == 0)
        return CODE_INSUFFICIENT_DATA;
    impedance = ImpedanceOfReading(raw);
    return 0;
}

int CPavonStimDevice::GetStimChannelInfo(uint8_t* block)
{
    Send(REQ_COLLECT_INFO, 0, 0);
    Sleep(CHANNEL_INFO_WAIT_MS);
    std::array<uint8_t, CHANNEL_INFO_BYTES> info{};
    // Each part overlaps the last 14 bytes of the one before.
    for (int part = 0; part < CHANNEL_INFO_PARTS; ++part)
        Read(REQ_CHANNEL_INFO, 0, static_cast<uint16_t>(2 * part), BLOCK_LENGTH,
             info.data() + static_cast<size_t>(part) * CHANNEL_INFO_STEP);
    std::memcpy(block, info.data(), info.size());
    return 0;
}

int CPavonStimDevice::ReportSelfCheck(uint8_t* result)
{
    Trace("::ReportSelfCheck\n");
    Send(REQ_RUN_SELF_CHECK, 0, 0);
    Sleep(SELF_CHECK_WAIT_MS);
    Read(REQ_SELF_CHECK_RESULT, 0, 0, SELF_CHECK_BYTES, result);
    return 0;
}
