// The output changes that a recording hands to a wired recorder between two reads.
#pragma once

#include <functional>

class CDevice;
class CSequenceMessage;

// A pending change of the output sequencer or a macro: one command per stimulator output
// (counted over all units, so a device takes the entries from its first output on) and the
// digital output lines to set and to keep (counted over all units from the device's first
// line on). Every wired recorder applies it the same way.
class CWiredOutputChanges
{
public:
    // Starts the outputs of the first set (fired), then stops those of the second; the
    // device's own StartThenStopDacs.
    using StartThenStop = std::function<int(unsigned start, unsigned stop)>;

    CWiredOutputChanges() = delete;

    // Applies each command to its output's protocol; the outputs that must (re)start are
    // started once and those that must stop are stopped, after the loop over the outputs.
    // A change of the digital lines becomes the device's new output byte, sent with
    // SetDOutput (its result not used). The code of the starts and stops.
    static int Apply(CDevice& device, const CSequenceMessage& message, const StartThenStop& start_then_stop);
};
