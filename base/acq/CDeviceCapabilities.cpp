// The operations by their names on any device: each hands on to the device's capability,
// and a device without it answers as the plain device always has.
#include "CDevice.h"
#include "IChainSync.h"
#include "IDigitalOutputs.h"
#include "IFileSource.h"
#include "IRecordTimerClient.h"
#include "ISelfTest.h"
#include "IStimulatorOutputs.h"
#include "IUnitProperties.h"
#include "ZvoErrorCodes.h"

// None of these forwarders is virtual: a call through a CDevice pointer lands here and reaches the
// driver through the interface pointer. Without a gas analyser the answer is the stored
// m_pump_speed, -1 after Initialise.
int CDevice::GetPumpSpeed()
{
    IGasAnalyser* gas = Capability<IGasAnalyser>();
    return gas ? gas->GetPumpSpeed() : m_pump_speed;
}

// The 0 of a device without an analyser looks like any other 0; a caller that has to tell them
// apart asks for Capability<IGasAnalyser>() first.
int CDevice::CalibrateGasAnalyzer(float first_value, float second_value)
{
    IGasAnalyser* gas = Capability<IGasAnalyser>();
    return gas ? gas->CalibrateGasAnalyzer(first_value, second_value) : 0;
}

int CDevice::WaitForWarmup()
{
    IGasAnalyser* gas = Capability<IGasAnalyser>();
    return gas ? gas->WaitForWarmup() : 0;
}

int CDevice::SetSamplingPort(GAS_PORT port)
{
    IGasAnalyser* gas = Capability<IGasAnalyser>();
    return gas ? gas->SetSamplingPort(port) : 0;
}

int CDevice::SetPumpSpeed(int speed, bool flag)
{
    IGasAnalyser* gas = Capability<IGasAnalyser>();
    return gas ? gas->SetPumpSpeed(speed, flag) : 0;
}

int CDevice::ChangeOutputSetting(const CSequenceMessage& message)
{
    IStimulatorOutputs* outputs = Capability<IStimulatorOutputs>();
    return outputs ? outputs->ChangeOutputSetting(message) : 0;
}

int CDevice::ChangeStimSettings(CMacroStimUpdateData& changes)
{
    // Without a driver of its own the device's protocols still take the changes.
    IStimulatorOutputs* outputs = Capability<IStimulatorOutputs>();
    // On the fallback path ApplyStimChanges comes back to StartDacs and StopDacs, which answer 0
    // without the capability, so the protocols change but no output is driven.
    return outputs ? outputs->ChangeStimSettings(changes) : ApplyStimChanges(changes);
}

// Bit 0 is this device's own first output. Masks over all devices go through StartDacProtocol,
// which shifts them first.
int CDevice::StartDacs(unsigned outputs, bool first_flag, bool second_flag)
{
    IStimulatorOutputs* stimulator = Capability<IStimulatorOutputs>();
    return stimulator ? stimulator->StartDacs(outputs, first_flag, second_flag) : 0;
}

// Takes device-local bits as well; StopDacProtocol is the entry for masks over all devices.
int CDevice::StopDacs(unsigned outputs)
{
    IStimulatorOutputs* stimulator = Capability<IStimulatorOutputs>();
    return stimulator ? stimulator->StopDacs(outputs) : 0;
}

int CDevice::SetDOutput(unsigned value)
{
    IDigitalOutputs* lines = Capability<IDigitalOutputs>();
    // Lines that are not there cannot be set: the caller learns that the device has none.
    return lines ? lines->SetDOutput(value) : CODE_NOT_SUPPORTED;
}

bool CDevice::SyncStatus(bool level, bool drive, bool query_only)
{
    IChainSync* sync = Capability<IChainSync>();
    // The left operand guards the call, so a device without the interface gives false whatever the
    // arguments.
    return sync && sync->SyncStatus(level, drive, query_only);
}

wxString CDevice::GetFilename()
{
    IFileSource* file = Capability<IFileSource>();
    return file ? file->GetFilename() : wxString();
}

// Without a file source neither the stream nor name is touched, so a 0 alone does not prove that
// name was filled.
int CDevice::LoadFilePiece(wxZipInputStream& zip, wxString& name)
{
    IFileSource* file = Capability<IFileSource>();
    return file ? file->LoadFilePiece(zip, name) : 0;
}

int CDevice::TestDevice()
{
    ISelfTest* test = Capability<ISelfTest>();
    return test ? test->TestDevice() : 0;
}

int CDevice::SampleData()
{
    IRecordTimerClient* polled = Capability<IRecordTimerClient>();
    return polled ? polled->SampleData() : 0;
}

int CDevice::InformDeviceOfRecordTimerPeriod(int period_ms)
{
    IRecordTimerClient* polled = Capability<IRecordTimerClient>();
    return polled ? polled->InformDeviceOfRecordTimerPeriod(period_ms) : 0;
}

// Without the capability properties keeps the text the caller passed in.
int CDevice::GetGeneralProperties(wxString& properties)
{
    IUnitProperties* unit = Capability<IUnitProperties>();
    return unit ? unit->GetGeneralProperties(properties) : 0;
}
