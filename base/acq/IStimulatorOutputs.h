// What a device with stimulator outputs offers. Masks count the device's own outputs: bit i
// is its output i.
#pragma once

class CMacroStimUpdateData;
class CSequenceMessage;

class IStimulatorOutputs
{
public:
    virtual ~IStimulatorOutputs() = default;

    // Sends the protocols of the masked outputs and starts them.
    virtual int StartDacs(unsigned outputs, bool first_flag, bool second_flag) = 0;
    virtual int StopDacs(unsigned outputs) = 0;
    // The output changes of a stimulus sequence during a recording.
    virtual int ChangeOutputSetting(const CSequenceMessage& message) = 0;
    // A macro's changes of the device's outputs: those of other devices are passed over.
    virtual int ChangeStimSettings(CMacroStimUpdateData& changes) = 0;
};
