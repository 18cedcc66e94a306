// The stimulator output of CZvo8xxDevice: its protocol sent as the ±10 V parameter block,
// cached, fired again and stopped.
#include "CZvo8xxDevice.h"
#include "Zvo8xxRequests.h"
#include "ZvoErrorCodes.h"

#include "CDacChannelSettings.h"
#include "CWiredStimulatorBlock.h"

namespace {

constexpr uint16_t OFF_8XX_WORD = 0x7FFF;

} // namespace

void CZvo8xxDevice::ForgetProtocols()
{
    // The output stops stimulating: the next start sends its block again.
    m_dac_block_cache.Clear();
}

int CZvo8xxDevice::SendDacParameters(int dac, bool fire, bool custom)
{
    Trace("::SendDacParameters \n");
    if (dac < 0 || static_cast<size_t>(dac) >= m_dac_channels.size())
        return CODE_INVALID_CHANNEL;
    CDacChannelSettings* protocol = m_dac_channels[static_cast<size_t>(dac)].GetDacParameters();
    m_dac_params_sent = true;
    if (protocol->m_protocol == CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE) {
        // The unit holds no waveform of its own: only what it has is fired again.
        if (!custom)
            Request(zvo8xx::REQ_FIRE, fire ? 1 : 0, 0);
        return 0;
    }
    if (protocol->m_protocol == CDacChannelSettings::PROTOCOL_OFF)
        Request(zvo8xx::REQ_STIMULATOR_OFF, OFF_8XX_WORD, 0);

    CWiredStimulatorBlock::ParameterBlock block = CWiredStimulatorBlock::MakeParameterBlock10V(*protocol, fire);
    if (m_dac_block_cache.HoldsPrefix(block.data(), zvo8xx::BLOCK_PROTOCOL_BYTES)) {
        Request(zvo8xx::REQ_FIRE, fire ? 1 : 0, 0);
        return 0;
    }
    if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()))
        return CODE_DAC_SETTINGS;
    m_dac_block_cache.Store(block.data(), block.size());
    return 0;
}
