// The stimulator outputs of CZvo648Device: the ±10 V output's parameter block, waveforms and
// constant level, the current output's train block, their caches, starts and stops.
#include "CZvo648Device.h"
#include "CDacChannelSettings.h"
#include "Zvo648Requests.h"
#include "ZvoErrorCodes.h"

#include "CWiredStimulatorBlock.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <array>

namespace {

constexpr int VOLTAGE_OUTPUT_648 = 0;
constexpr int CURRENT_OUTPUT_648 = 1;
// The bytes of a block the caches compare: the ±10 V block up to its fire flag, the train
// block up to its last count.
constexpr size_t VOLTAGE_BLOCK_COMPARED_648 = 39;
constexpr size_t CURRENT_BLOCK_COMPARED_648 = 19;
// Firmware from which the unit plays time-and-level waveforms and sends "Train" changes.
constexpr int FIRMWARE_648_WAVEFORMS = 3;
// The current the recording shows for a pulse: the programmed one and the output's 0.5 %.
constexpr double CURRENT_REPORT_FACTOR_648 = 1.005;

bool IsWaveformProtocol648(int type)
{
    return type == CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE ||
           type == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE || type == CDacChannelSettings::PROTOCOL_S1S2S3;
}

} // namespace

void CZvo648Device::ForgetProtocols()
{
    m_dac_block_cache.Clear();
    m_hv_block_cache.Clear();
}

int CZvo648Device::StopDacs(unsigned outputs)
{
    if (!IsOpen())
        return 0;
    if (outputs & 1u) {
        Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, VOLTAGE_OUTPUT_648);
        m_dac_block_cache.Clear();
    }
    if (outputs & 2u) {
        Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT2_OFF, CURRENT_OUTPUT_648);
        m_hv_block_cache.Clear();
    }
    return 0;
}

int CZvo648Device::SendDacParameters(int output, bool fire, bool custom)
{
    Trace("::SendDacParameters \n");
    if (output != VOLTAGE_OUTPUT_648 && output != CURRENT_OUTPUT_648)
        return CODE_INVALID_CHANNEL;
    // A unit without the output (an emulated one of another model) programs it "Off".
    CDacChannelSettings off;
    CDacChannelSettings* protocol = static_cast<size_t>(output) < m_dac_channels.size()
                                        ? m_dac_channels[static_cast<size_t>(output)].GetDacParameters()
                                        : &off;
    if (output == CURRENT_OUTPUT_648)
        return SendHVDacParameters(protocol, fire, custom);

    Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, VOLTAGE_OUTPUT_648);
    // A protocol that does not start with the recording: the output rests at 0 V.
    if (custom && !fire)
        return 0;
    if (protocol->m_protocol == CDacChannelSettings::PROTOCOL_OFF)
        return 0;
    if (protocol->m_protocol == CDacChannelSettings::PROTOCOL_CONSTANT) {
        const uint16_t level =
            CWiredStimulatorBlock::LevelCode(protocol->m_amplitude, CWiredStimulatorBlock::RANGE_10V);
        Request(zvo648::REQ_OUTPUT_LEVEL, level, VOLTAGE_OUTPUT_648);
        return 0;
    }
    if (IsWaveformProtocol648(protocol->m_protocol)) {
        if (custom)
            return SendCustomDacParameters(protocol);
        Request(zvo648::REQ_FIRE, fire ? 1 : 0, 0); // the waveform the unit holds
        return 0;
    }

    CWiredStimulatorBlock::BlockRules rules;
    rules.range = CWiredStimulatorBlock::RANGE_10V;
    rules.train_changes = m_firmware_level >= FIRMWARE_648_WAVEFORMS;
    rules.stepped_delay = true;
    CWiredStimulatorBlock::ParameterBlock block = CWiredStimulatorBlock::MakeParameterBlock(*protocol, fire, rules);
    if (!m_dac_block_cache.HoldsPrefix(block.data(), VOLTAGE_BLOCK_COMPARED_648)) {
        if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()))
            return CODE_DAC_SETTINGS;
        m_dac_block_cache.Store(block.data(), block.size());
    }
    Request(zvo648::REQ_FIRE, fire ? 1 : 0, 0);
    return 0;
}

int CZvo648Device::SendCustomDacParameters(CDacChannelSettings* protocol)
{
    if (!protocol)
        return CODE_DAC_SETTINGS;
    const int type = protocol->m_protocol;
    const bool s1s2s3 = type == CDacChannelSettings::PROTOCOL_S1S2S3;
    const bool timed = s1s2s3 || type == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE;
    if (timed && m_firmware_level < FIRMWARE_648_WAVEFORMS)
        wxLogMessage(_("These protocols are supported by Firmware v3.0 and up."));
    const CWiredStimulatorBlock::Waveform waveform =
        s1s2s3 ? CWiredStimulatorBlock::MakeS1S2S3Waveform(*protocol, CWiredStimulatorBlock::RANGE_10V)
               : CWiredStimulatorBlock::MakeWaveform(*protocol, CWiredStimulatorBlock::RANGE_10V);
    // Older firmware cannot play time-and-level tables; "S1-S2-S3" is sent all the same.
    const bool unplayable =
        type == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE && m_firmware_level < FIRMWARE_648_WAVEFORMS;
    if (unplayable || waveform.entries == 0) {
        Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, VOLTAGE_OUTPUT_648);
        m_dac_block_cache.Clear();
        return 0;
    }
    // Only the same waveform is fired again: a shorter one that starts alike is a new one.
    if (m_dac_block_cache.Holds(waveform.bytes.data(), waveform.bytes.size())) {
        Request(zvo648::REQ_FIRE, 1, 1);
        return 0;
    }
    Request(zvo648::REQ_WAVEFORM_HEADER, waveform.header_value, waveform.clock_periods);
    std::array<uint8_t, CWiredStimulatorBlock::WAVEFORM_BLOCK_SIZE> block{};
    std::copy(waveform.bytes.begin(), waveform.bytes.end(), block.begin());
    if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()))
        return CODE_DAC_SETTINGS;
    m_dac_block_cache.Store(waveform.bytes.data(), waveform.bytes.size());
    Request(zvo648::REQ_WAVEFORM_START, 1, waveform.last_level_code);
    return 0;
}

int CZvo648Device::SendHVDacParameters(CDacChannelSettings* protocol, bool fire, bool custom)
{
    if (!protocol)
        return CODE_DAC_SETTINGS;
    if (protocol->m_protocol == CDacChannelSettings::PROTOCOL_OFF) {
        protocol->m_amplitude = 0;
        m_hv_amplitude = 0;
        Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT2_OFF, CURRENT_OUTPUT_648);
        m_hv_block_cache.Clear();
        return 0;
    }
    const bool reset = custom && !fire;
    m_hv_amplitude = static_cast<float>(static_cast<double>(protocol->m_amplitude) * CURRENT_REPORT_FACTOR_648);
    CWiredStimulatorBlock::ParameterBlock block = CWiredStimulatorBlock::MakeCurrentTrainBlock(*protocol, reset);
    if (!reset && m_hv_block_cache.HoldsPrefix(block.data(), CURRENT_BLOCK_COMPARED_648)) {
        Request(zvo648::REQ_FIRE, 0, CURRENT_OUTPUT_648); // the train the unit holds
        return 0;
    }
    if (reset) {
        Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT2_OFF, CURRENT_OUTPUT_648);
        m_hv_amplitude = 0;
    }
    // The unit starts the train when it takes the block.
    if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()))
        return CODE_DAC_SETTINGS;
    m_hv_block_cache.Store(block.data(), block.size());
    return 0;
}
