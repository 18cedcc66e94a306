// What the acquisition module does with its devices: set-up and publication, start, stop,
// reading, the stimulator outputs and the operations on the master unit.
#include "CAcquisitionModule.h"
#include "CMacroStimUpdateData.h"
#include "ZvoErrorCodes.h"

#include "CAcquisitionSettings.h"
#include "CTraceLog.h"
#include "CzvoIndependentDevice.h"
#include "CPlurimondConstants.h"
#include "ISelfTest.h"
#include "CProgressSink.h"

#include <wx/intl.h>

#include <cstddef>

namespace {

// "Warning: Waiting for Data from Device": less than one whole frame has arrived.

enum class Order
{
    FirstToLast,
    LastToFirst,
};

// All also reaches a current device whose m_in_use is false, while InUse leaves it out. Null
// entries are skipped either way, because Takes tests the pointer first.
enum class Devices
{
    All,
    InUse,
};

bool Takes(const CDevice* device, Devices which)
{
    return device && (which == Devices::All || device->m_in_use);
}

// Calls op on the devices in the given order until one answers non-zero; that code, or 0.
// Runs on the recording worker too: no allocation, no copy.
template <class Op> int UntilFailure(const std::vector<CDevice*>& devices, Order order, Devices which, Op op)
{
    // An empty list gives n = 0, so the loop body never runs and the unsigned n - 1 - k below is
    // never evaluated. The result is then 0, the same as a full pass without failures.
    const size_t n = devices.size();
    for (size_t k = 0; k < n; ++k) {
        // With three devices, LastToFirst visits indexes 2, 1, 0 as k runs 0, 1, 2. Since k stays
        // below n, the index is in range in both directions.
        CDevice* device = devices[order == Order::FirstToLast ? k : n - 1 - k];
        if (!Takes(device, which))
            continue;
        const int code = op(*device);
        // The devices after the failing one are not called, and nothing is undone on those before
        // it. An op that has to reach the whole list must therefore return 0 itself, as the one in
        // Stop does.
        if (code != 0)
            return code;
    }
    return 0;
}

// The overload for independent devices has no order or in-use choice: it walks the list front to
// back and skips only null entries.
template <class Op> int UntilFailure(const std::vector<CzvoIndependentDevice*>& devices, Op op)
{
    for (CzvoIndependentDevice* device : devices) {
        if (!device)
            continue;
        const int code = op(*device);
        if (code != 0)
            return code;
    }
    return 0;
}

} // namespace

// ---- Set-up and publication ----------------------------------------------------------------

int CAcquisitionModule::DeviceSetup(CAcquisitionSettings& settings, int buffer_frames)
{
    CTraceLog::Append(wxT("CAcquisitionModule::DeviceSetup() entered\n"));
    // Emulated units hold channel tables only; recording without hardware goes through a
    // simulated bus instead.
    if (!m_master_device || m_master_device->GetDeviceIndex() < 0)
        return CODE_NO_DEVICE;
    CTraceLog::Append(wxT("CAcquisitionModule::DeviceSetup() setting device\n"));
    // The count handed to the devices is the length of the whole list, so null entries and devices
    // not in use are included.
    const unsigned n = static_cast<unsigned>(m_current_devices.size());
    // The file's rate has to be in the settings before PreDeviceSetup and the devices work with
    // them; set later, the devices would be set up with the speed the caller brought along.
    HoldPlaybackSpeed(settings);
    settings.PreDeviceSetup();
    return UntilFailure(m_current_devices, Order::FirstToLast, Devices::All,
                        [&](CDevice& device) { return device.DeviceSetup(settings, buffer_frames, n); });
}

int CAcquisitionModule::GetDeviceAcquisitionSettings(CAcquisitionSettings& settings)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    CDevice* first = nullptr;
    CDevice* last = nullptr;
    for (CDevice* device : m_current_devices) {
        if (!device)
            continue;
        // Both marks are cleared on every device before the new ends are marked, so a device that
        // was first or last in an earlier list does not keep its mark. A lone device ends up with
        // both.
        device->SetFirstDevice(false);
        device->SetLastDevice(false);
        first = first ? first : device;
        last = device;
    }
    CTraceLog::Append(wxT("CAcquisitionModule::GetDeviceAcquisitionSettings \n"));
    // The marks are set before the publication pass below, so a device can already rely on its
    // place in the list when it publishes.
    if (first)
        first->SetFirstDevice(true);
    if (last)
        last->SetLastDevice(true);
    const int code = UntilFailure(m_current_devices, Order::FirstToLast, Devices::All, [&](CDevice& device) {
        CTraceLog::Append(wxT("CAcquisitionModule::GetDeviceAcquisitionSettings GetDeviceAcquisitionSettings begin\n"));
        const int published = device.GetDeviceAcquisitionSettings(settings);
        CTraceLog::Append(wxT("CAcquisitionModule::GetDeviceAcquisitionSettings GetDeviceAcquisitionSettings end\n"));
        return published;
    });
    CTraceLog::Append(wxT("CAcquisitionModule::GetDeviceAcquisitionSettings exit OK\n"));
    // This runs even when the pass above ended with a failure; the code kept from that pass is
    // returned at the end.
    SetDacSettingsVector(settings.m_dac_settings);
    // Applied again after publication, so the file's rate is what the caller gets back, whatever
    // the devices left in m_speed.
    HoldPlaybackSpeed(settings);
    return code;
}

double CAcquisitionModule::GetPlaybackSpeed()
{
    CDevice* master = m_master_device;
    // The model number alone is not enough: a playback unit that has no file name yet counts as
    // replaying nothing.
    if (!master || master->m_model != PLAYBACK_MODEL || master->GetFilename().empty())
        return 0.0;
    return static_cast<double>(master->m_single_device_rate);
}

void CAcquisitionModule::HoldPlaybackSpeed(CAcquisitionSettings& settings)
{
    const double speed = GetPlaybackSpeed();
    // A speed of 0 means there is no replay, and the settings then keep the speed they came with.
    if (speed > 0.0)
        settings.m_speed = speed;
}

void CAcquisitionModule::SetDacSettingsVector(std::vector<CDacChannelSettings>& dacs)
{
    if (!m_master_device)
        return;
    // Devices not in use get the protocols too, and no codes are collected, so one device cannot
    // keep the list from the next.
    for (CDevice* device : m_current_devices) {
        if (device)
            device->SetDacSettingsVector(dacs);
    }
}

void CAcquisitionModule::GetDacSettingsVector(std::vector<CDacChannelSettings>& dacs)
{
    if (!m_master_device)
        return;
    // All devices are handed the same vector in list order, so what one leaves in it is what the
    // next one finds.
    for (CDevice* device : m_current_devices) {
        if (device)
            device->GetDacSettingsVector(dacs);
    }
}

// ---- Recording -------------------------------------------------------------------------------

int CAcquisitionModule::Start(int start_arg, CProgressSink* sink, int& pressure)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    // The head of a chain stands first and is prepared and started last.
    int code = UntilFailure(m_current_devices, Order::LastToFirst, Devices::InUse,
                            [sink](CDevice& device) { return device.PreStartSetup(sink); });
    // The independent devices are prepared only when every current device in use has answered 0.
    if (code == 0)
        code = UntilFailure(m_independent_devices,
                            [sink](CzvoIndependentDevice& device) { return device.PreStartSetup(sink); });
    bool measured = false;
    // The pressure is read between preparation and start, and also after a failed preparation, so
    // the caller's variable is always set once there is a master. Whether the value was really
    // measured is not passed on.
    pressure = m_master_device->GetDeviceBarometricPressure(measured);
    CProgressSink::Or(sink).Message(_("Acquisition Module: PreStart Setup Completed."));
    // No device starts until all have been prepared. As the start runs last to first, the head of
    // the chain starts when the units behind it have already been started.
    if (code == 0)
        code = UntilFailure(m_current_devices, Order::LastToFirst, Devices::InUse,
                            [start_arg](CDevice& device) { return device.Start(start_arg); });
    if (code == 0)
        code = UntilFailure(m_independent_devices,
                            [](CzvoIndependentDevice& device) { return device.StartRecordingDataFromDevice(); });
    CProgressSink::Or(sink).Message(_("Acquisition Module: Recording Started."));
    // After a failed start, the devices started earlier in the pass are not stopped here. Stop
    // reaches them, since it walks the whole list and not just the devices in use.
    return code;
}

int CAcquisitionModule::Stop()
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    // Every device is told to stop, whatever the others answer.
    UntilFailure(m_current_devices, Order::LastToFirst, Devices::All, [](CDevice& device) {
        device.Stop();
        // The constant 0 keeps UntilFailure going; handing on the device's own code would end the
        // pass at the first failure and leave the remaining devices running.
        return 0;
    });
    UntilFailure(m_independent_devices, [](CzvoIndependentDevice& device) {
        device.Stop();
        return 0;
    });
    return 0;
}

int CAcquisitionModule::Pause()
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    // Unlike Stop, this runs first to last, ends at the first non-zero code and returns it, and
    // leaves the independent devices alone.
    return UntilFailure(m_current_devices, Order::FirstToLast, Devices::All,
                        [](CDevice& device) { return device.Pause(); });
}

int CAcquisitionModule::Restart(unsigned restart_arg)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    return UntilFailure(m_current_devices, Order::FirstToLast, Devices::All,
                        [restart_arg](CDevice& device) { return device.Restart(restart_arg); });
}

int CAcquisitionModule::ReadData(float* frames, int capacity, int& num_frames, long& trigger_position,
                                 std::atomic<int>& keep_waiting, wxString& trigger_text)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    // Only the master is read, whether or not it is marked as in use, and it fills the buffer from
    // its start.
    return m_master_device->ReadData(frames, capacity, num_frames, trigger_position, keep_waiting, trigger_text);
}

int CAcquisitionModule::ReadMultipleDeviceData(float* frames, int capacity, int& num_frames, long& trigger_position,
                                               std::atomic<int>& keep_waiting, wxString& trigger_text)
{
    int result = 0;
    // Counts the devices in use, not list positions. With capacity 100 and the middle one of three
    // devices out of use, the first writes at offset 0 and the third at 100. The caller's buffer
    // must hold capacity floats for each device in use. The wide type keeps the product from being
    // computed as int.
    std::ptrdiff_t slice = 0;
    for (CDevice* device : m_current_devices) {
        if (!Takes(device, Devices::InUse))
            continue;
        // The devices share num_frames, trigger_position and trigger_text, so what a later device
        // writes there replaces what an earlier one wrote.
        const int code = device->ReadData(frames + slice * capacity, capacity, num_frames, trigger_position,
                                          keep_waiting, trigger_text);
        // A unit that has not one whole frame yet ends the pass before the next unit reads:
        // asked for "as many as buffered", that unit would deliver frames the empty slices
        // of this pass would then be saved against.
        if (code == CODE_WAITING_FOR_DATA && num_frames <= 0)
            return code;
        // Codes 0, 5, 0 from three devices give 5, and 5, 9, 0 give 9: a later success does not
        // hide a failure.
        if (code != 0)
            result = code;
        // Advances after a failed read as well, so each later device keeps its own slice.
        ++slice;
    }
    return result;
}

// ---- Stimulator outputs ----------------------------------------------------------------------

int CAcquisitionModule::StartDacs(unsigned outputs, bool first_flag, bool second_flag)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    // The same mask goes unshifted to each device. Only devices in use are started, whereas
    // StopDacs addresses all current devices.
    return UntilFailure(m_current_devices, Order::FirstToLast, Devices::InUse,
                        [&](CDevice& device) { return device.StartDacProtocol(outputs, first_flag, second_flag); });
}

int CAcquisitionModule::StopDacs(unsigned outputs)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    return UntilFailure(m_current_devices, Order::FirstToLast, Devices::All,
                        [outputs](CDevice& device) { return device.StopDacProtocol(outputs); });
}

int CAcquisitionModule::SetConstDac(unsigned outputs, float value, bool flag)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    return UntilFailure(m_current_devices, Order::LastToFirst, Devices::All,
                        [&](CDevice& device) { return device.SetConstDac(outputs, value, flag); });
}

int CAcquisitionModule::ChangeStimSettings(CMacroStimUpdateData& update)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    const int code = UntilFailure(m_current_devices, Order::FirstToLast, Devices::All,
                                  [&update](CDevice& device) { return device.ChangeStimSettings(update); });
    // Emptied only after the pass, because each device is handed this same update by reference.
    update.m_values.clear();
    return code;
}

int CAcquisitionModule::ChangeOutputSetting(const CSequenceMessage& message)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    return UntilFailure(m_current_devices, Order::FirstToLast, Devices::All,
                        [&message](CDevice& device) { return device.ChangeOutputSetting(message); });
}

// ---- The master unit -------------------------------------------------------------------------

int CAcquisitionModule::TestDevice()
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    // Null means that the master offers no self-test.
    ISelfTest* test = m_master_device->Capability<ISelfTest>();
    if (test)
        return test->TestDevice();
    // The factory test's report is where the user looks for its outcome.
    m_master_device->AppendTestReport(CPlurimondConstants::GetError(CODE_NOT_SUPPORTED));
    m_master_device->PostTestReportUpdate();
    return CODE_NOT_SUPPORTED;
}

int CAcquisitionModule::GetTestReportString(wxString& report)
{
    if (!m_master_device)
        return CODE_NO_DEVICE;
    report = m_master_device->TakeTestReport();
    return 0;
}

int CAcquisitionModule::GetGeneralProperties(wxString& text)
{
    if (m_master_device)
        m_master_device->GetGeneralProperties(text);
    // Without a master the answer is still 0 and the text stays as the caller passed it.
    return 0;
}

bool CAcquisitionModule::IsGasAnalyser() const
{
    return m_master_device && m_master_device->m_is_gas_analyser;
}

int CAcquisitionModule::GetDeviceBarometricPressure(bool& measured) const
{
    if (m_master_device)
        return m_master_device->GetDeviceBarometricPressure(measured);
    // False tells the caller that the value returned is the standard constant and not a reading.
    measured = false;
    return CDevice::STANDARD_PRESSURE;
}

IGasAnalyser* CAcquisitionModule::MasterGasAnalyser() const
{
    // Null covers two cases, so callers that answer differently without a master test
    // m_master_device first.
    return m_master_device ? m_master_device->Capability<IGasAnalyser>() : nullptr;
}

// Without a master the gas operations answer as they always have; a master that samples no
// gas answers 11, "Error: Device does not support this function".
int CAcquisitionModule::CalibrateGasAnalyzer(float first_value, float second_value)
{
    if (!m_master_device)
        return 0;
    IGasAnalyser* gas = MasterGasAnalyser();
    return gas ? gas->CalibrateGasAnalyzer(first_value, second_value) : CODE_NOT_SUPPORTED;
}

int CAcquisitionModule::WaitForWarmup()
{
    if (!m_master_device)
        return 0;
    IGasAnalyser* gas = MasterGasAnalyser();
    return gas ? gas->WaitForWarmup() : CODE_NOT_SUPPORTED;
}

int CAcquisitionModule::SetSamplingPort(GAS_PORT port)
{
    if (!m_master_device)
        return 0;
    IGasAnalyser* gas = MasterGasAnalyser();
    return gas ? gas->SetSamplingPort(port) : CODE_NOT_SUPPORTED;
}

// A speed: -1 (none taken) without a master or from a master without a pump.
int CAcquisitionModule::SetPumpSpeed(int speed, bool flag)
{
    // No separate master test is needed, as both null cases lead to the same -1.
    IGasAnalyser* gas = MasterGasAnalyser();
    return gas ? gas->SetPumpSpeed(speed, flag) : -1;
}

int CAcquisitionModule::GetPumpSpeed()
{
    // Asked of the device itself and not through the gas interface, so a missing master gives 0
    // here, not the -1 of SetPumpSpeed.
    return m_master_device ? m_master_device->GetPumpSpeed() : 0;
}

int CAcquisitionModule::GetDigitalInputValue()
{
    return m_master_device ? m_master_device->GetDigitalInputValue() : 0;
}

int CAcquisitionModule::GetDoutValue() const
{
    return m_master_device ? static_cast<int>(m_master_device->m_dout_value) : 0;
}

// ---- Record timer and operations without effect ----------------------------------------------

int CAcquisitionModule::InformDeviceOfRecordTimerPeriod(int period_ms)
{
    int result = 0;
    for (CDevice* device : m_record_timer_devices) {
        // Each call overwrites the result, so the code of the last device in the list is returned;
        // an empty list gives 0.
        if (device)
            result = device->InformDeviceOfRecordTimerPeriod(period_ms);
    }
    return result;
}

int CAcquisitionModule::RecordTimer()
{
    int result = 0;
    for (CDevice* device : m_record_timer_devices) {
        if (device)
            result = device->SampleData();
    }
    return result;
}

int CAcquisitionModule::SetIndependentDeviceDataAndBufferFile(CBlock*)
{
    return 0;
}
