// The stimulator outputs of CZvo704Device: one block per output, cached per output, and the
// starts and stops by active-low masks.
#include "CZvo704Device.h"
#include "Zvo704Requests.h"
#include "ZvoErrorCodes.h"

#include "CTraceLog.h"
#include "CZvo704StimulatorBlock.h"

#include <algorithm>

// The block is built from the output's current protocol together with the stream layout: sample
// period, rate code and the masks of inputs and outputs in use. A change in any of these can
// therefore call for a new block even when the protocol itself is the same.
int CZvo704Device::SendDacParameters(int output, bool fire, bool neutral)
{
    if (output < 0 || static_cast<size_t>(output) >= m_dac_channels.size() || output >= MAX_OUTPUTS)
        return CODE_INVALID_CHANNEL;
    CDacChannelSettings* protocol = m_dac_channels[static_cast<size_t>(output)].GetDacParameters();
    CZvo704StimulatorBlock::Stream stream;
    stream.sample_period = m_sample_period;
    stream.rate_code = m_rate_code;
    stream.analog = m_analog_used;
    stream.outputs = m_dac_used;
    CZvo704StimulatorBlock::Block block = CZvo704StimulatorBlock::Make(*protocol, output, fire, neutral, stream);
    CDacBlockCache& slot = m_dac_block_cache[static_cast<size_t>(output)];
    // Only the first PROTOCOL_BYTES of the block decide; a difference in later bytes alone causes
    // no new transfer.
    if (slot.HoldsPrefix(block.data(), CZvo704StimulatorBlock::PROTOCOL_BYTES))
        return 0; // the unit holds this block already
    if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()))
        return CODE_DAC_SETTINGS;
    // Stored only once the pipe has taken the block, so the next call does not mistake a refused
    // block for one the unit holds.
    slot.Store(block.data(), CZvo704StimulatorBlock::PROTOCOL_BYTES);
    return 0;
}

int CZvo704Device::StartDacs(unsigned outputs, bool, bool)
{
    if (CTraceLog::IsEnabled())
        Trace(wxString::Format("::StartDacs: dac_fire = %d \n", static_cast<int>(outputs)));
    if (!IsOpen())
        return 0;
    const size_t count = std::min<size_t>(m_dac_channels.size(), MAX_OUTPUTS);
    // Bits beyond the unit's outputs are dropped: with 4 outputs the limit is 0xF, so 0x35 becomes
    // 0x5, bits 0 and 2.
    unsigned mask = outputs & static_cast<unsigned>((1ull << count) - 1ull);
    int code = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!(mask & (1u << i)))
            continue;
        const int sent = SendDacParameters(static_cast<int>(i), true, false);
        if (sent != 0) {
            // An output whose protocol the unit did not take does not start.
            mask &= ~(1u << i);
            if (code == 0)
                code = sent;
        }
    }
    // A 0 bit starts its output: a mask of 0x5 goes out as 0xFFFA. An earlier block error stays
    // the result even when this request fails too.
    if (!Request(zvo704::REQ_START_OUTPUTS, 1, static_cast<uint16_t>(~mask & 0xFFFF)) && code == 0)
        code = CODE_COMMAND_FAILED;
    return code;
}

int CZvo704Device::StopDacs(unsigned outputs)
{
    if (!IsOpen())
        return 0;
    // Here a 0 bit stops its output: outputs 0x3 gives 0xFFFC.
    const uint16_t keep = static_cast<uint16_t>(~outputs & 0xFFFF);
    return Request(zvo704::REQ_STOP_OUTPUTS, keep, keep) ? 0 : CODE_COMMAND_FAILED;
}
