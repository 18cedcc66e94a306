// The stimulator output of the model-17 family: protocols sent as a parameter block or a
// custom waveform, cached, fired again and stopped.
#include "CZvo560Family.h"
#include "CDacChannelSettings.h"
#include "Zvo560Requests.h"
#include "ZvoErrorCodes.h"

#include "CWiredStimulatorBlock.h"

#include <algorithm>
#include <array>

void CZvo560Family::ForgetProtocols()
{
    // With the cache empty the next protocol goes out in full, as a parameter block or a waveform,
    // instead of as a bare fire request.
    m_dac_block_cache.Clear();
}

void CZvo560Family::StimulatorOff()
{
    Request(m_commands.stimulator_off, m_commands.off_value, 0);
}

int CZvo560Family::SendDacParameters(int output, bool fire, bool custom)
{
    Trace("::SendDacParameters \n");
    // A model without stimulator outputs has an empty table, so even output 0 is refused here. The
    // sign is tested before the cast, which would turn a negative number into a huge one.
    if (output < 0 || static_cast<size_t>(output) >= m_dac_channels.size())
        return CODE_INVALID_CHANNEL;
    CDacChannelSettings* protocol = m_dac_channels[static_cast<size_t>(output)].GetDacParameters();
    m_dac_params_sent = true;
    if (protocol->m_protocol == CDacChannelSettings::PROTOCOL_OFF) {
        Request(zvo560::REQ_STIMULATOR_OFF, zvo560::OFF_WORD, 0);
        return 0;
    }
    if (protocol->m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE ||
        protocol->m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE) {
        // The custom flag decides whether the waveform itself is sent or only the fire request,
        // which relies on a waveform sent before.
        if (custom)
            return SendCustomDacParameters(protocol);
        Request(zvo560::REQ_FIRE, fire ? 1 : 0, 0); // the waveform the unit holds
        return 0;
    }

    CWiredStimulatorBlock::ParameterBlock block = CWiredStimulatorBlock::MakeParameterBlock(*protocol, fire);
    if (m_dac_block_cache.HoldsParameters(block.data())) {
        // The unit holds this protocol already: it only fires it again.
        if (!Request(zvo560::REQ_FIRE, fire ? 1 : 0, 0))
            Trace("::SendDacParameters: Error Refiring DAC\n");
        Sleep(20);
        return 0;
    }
    if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data())) {
        Trace("::SendDacParameters: Error Sending Dac Parameters\n");
        return CODE_DAC_SETTINGS;
    }
    // Stored only once the write went through: a block the pipe refused is not taken for one the
    // unit holds, and the next call writes it again.
    m_dac_block_cache.Store(block.data(), block.size());
    Sleep(100);
    return 0;
}

int CZvo560Family::SendCustomDacParameters(CDacChannelSettings* protocol)
{
    if (!protocol)
        return CODE_DAC_SETTINGS;
    const CWiredStimulatorBlock::Waveform waveform = CWiredStimulatorBlock::MakeWaveform(*protocol);
    if (waveform.entries == 0) {
        // Fewer than two values make no waveform: the output goes off.
        Request(zvo560::REQ_STIMULATOR_OFF, zvo560::OFF_WORD, 0);
        m_dac_block_cache.Clear();
        return 0;
    }
    // The comparison uses the waveform's own bytes, without the zero padding of the block below,
    // so Store must be given the same unpadded bytes.
    if (m_dac_block_cache.Holds(waveform.bytes.data(), waveform.bytes.size())) {
        Request(zvo560::REQ_FIRE, 1, 1);
        return 0;
    }
    Request(zvo560::REQ_WAVEFORM_HEADER, waveform.header_value, waveform.clock_periods);
    // What is written has a fixed size, so a shorter waveform is padded with zeros. The copy
    // checks no bound: the waveform may not be longer than WAVEFORM_BLOCK_SIZE.
    std::array<uint8_t, CWiredStimulatorBlock::WAVEFORM_BLOCK_SIZE> block{};
    std::copy(waveform.bytes.begin(), waveform.bytes.end(), block.begin());
    if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()))
        return CODE_DAC_SETTINGS;
    m_dac_block_cache.Store(waveform.bytes.data(), waveform.bytes.size());
    Request(zvo560::REQ_WAVEFORM_START, 1, waveform.last_level_code);
    return 0;
}
