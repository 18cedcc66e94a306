// The mailbox that carries an output change and a mark to the recording worker.
#pragma once

#include <wx/string.h>

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>

// Two independent slots filled on the GUI thread and taken by the recording worker once
// per pass: the output slot (digital output lines to switch on and to keep, one change word
// per stimulator output) and the mark slot (text, channel and position of one mark). Each
// slot's indicator, m_output_changed and m_mark_channel, is written last by the writer and
// cleared last by the reader, as an atomic value, so the reader never acts on a payload
// older than its indicator.
class CSequenceMessage
{
public:
    // No mark pending.
    static constexpr int NO_MARK = -2;

    CSequenceMessage();
    CSequenceMessage(const CSequenceMessage& other);
    CSequenceMessage& operator=(const CSequenceMessage& other);
    virtual ~CSequenceMessage() = default;

    // Both slots empty; every digital line kept.
    void Reset();
    // Takes a later output change into this pending one, so that the devices apply the
    // pair at once as they would apply this one and then the later: a line the later one
    // switches on is on, one it does not keep is off, the rest as this one left it; the
    // change words of the stimulator outputs add up. The payload only, not the indicator.
    void MergeOutputChange(const CSequenceMessage& later);

    // Bit n: digital output line n counted over all devices.
    std::bitset<32> m_dout_on;
    std::bitset<32> m_dout_keep;
    // One change word per stimulator output over all devices; the bits of the output's
    // ChangeDacSettings (bit 0 fire, bit 1 stop, the others step one value up or down).
    std::array<std::bitset<32>, 32> m_dac_changes;
    wxString m_mark_text;
    // Mapped channel index of the pending mark; NO_MARK when none is pending.
    std::atomic<int> m_mark_channel{NO_MARK};
    // Sample index of the pending mark; negative for the current position.
    int64_t m_mark_position = -1;
    std::atomic<bool> m_output_changed{false};
};
