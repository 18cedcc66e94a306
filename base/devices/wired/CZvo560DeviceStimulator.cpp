// The stimulator output of CZvo560Device: protocols sent as a parameter block or a custom
// waveform, cached, fired again and stopped; output changes of a recording.
#include "CZvo560Device.h"

#include "CWiredOutputChanges.h"

int CZvo560Device::StartDacs(unsigned outputs, bool fire, bool custom)
{
    return Family().StartDacs(outputs, fire, custom);
}

int CZvo560Device::StopDacs(unsigned outputs)
{
    return Family().StopDacs(outputs);
}

int CZvo560Device::SendDacParameters(int output, bool fire, bool custom)
{
    return Family().SendDacParameters(output, fire, custom);
}

int CZvo560Device::SendCustomDacParameters(CDacChannelSettings* protocol)
{
    return Family().SendCustomDacParameters(protocol);
}

int CZvo560Device::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}
