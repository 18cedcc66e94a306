/*
 * Turns one pending change message into output starts and stops and a new digital output byte. The
 * stimulator commands are applied first and only collect two bit sets; the callback then acts on
 * both at once, and the digital lines follow. A failing callback does not hold back the digital
 * lines, and its code is what the caller gets.
 */
#include "CWiredOutputChanges.h"

#include "CDevice.h"
#include "CSequenceMessage.h"

#include <cstdint>

namespace {

// Each output's change word sits at its index over all devices' outputs.
constexpr int MAX_CHANGED_OUTPUTS = 32;
constexpr uint32_t KEEP_EVERY_LINE = 0xFFFFFFFFu;

} // namespace

int CWiredOutputChanges::Apply(CDevice& device, const CSequenceMessage& message, const StartThenStop& start_then_stop)
{
    unsigned start = 0;
    unsigned stop = 0;
    for (size_t i = 0; i < device.m_dac_channels.size() && i < static_cast<size_t>(MAX_CHANGED_OUTPUTS); ++i) {
        // With m_first_dac 2, this device's output 1 takes entry 3 of the message.
        const long long global = static_cast<long long>(device.m_first_dac) + static_cast<long long>(i);
        if (global < 0 || global >= MAX_CHANGED_OUTPUTS)
            continue;
        const unsigned command = static_cast<unsigned>(message.m_dac_changes[static_cast<size_t>(global)].to_ulong());
        if (command == 0)
            continue;
        const int change = device.m_dac_channels[i].ChangeDacSettings(command);
        if (change > 0)
            start |= 1u << i;
        else if (change < 0)
            stop |= 1u << i;
    }
    const int code = start_then_stop ? start_then_stop(start, stop) : 0;

    const uint32_t on = static_cast<uint32_t>(message.m_dout_on.to_ulong());
    const uint32_t keep = static_cast<uint32_t>(message.m_dout_keep.to_ulong());
    if (on == 0 && keep == KEEP_EVERY_LINE)
        return code;
    const int shift = device.m_first_dout;
    // Shifting a 32-bit value by 32 or more is undefined, hence the range test.
    const uint32_t own_on = shift >= 0 && shift < 32 ? on >> shift : 0;
    const uint32_t own_keep = shift >= 0 && shift < 32 ? keep >> shift : 0;
    // Keep is applied last, so it wins over set: value 0x05, on 0x02 and keep 0xFE give 0x06.
    const unsigned output = ((own_on | device.m_dout_value) & own_keep) & 0xFFu;
    device.m_dout_value = static_cast<uint8_t>(output);
    device.SetDOutput(output);
    return code;
}
