// The one way from the data module to the acquisition hardware.
#pragma once

#include "CDevice.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>
#include <atomic>
#include <bitset>
#include <memory>
#include <vector>

class CAcquisitionSettings;
class CBlock;
class CDacChannelSettings;
class CMacroStimUpdateData;
class CProgressSink;
class CSequenceMessage;
class CzvoAntPlusBikePowerDevice;
class CzvoAntPlusHRDevice;
class CzvoAntPlusMuscleOxygenDevice;
class CzvoCMS50DPlusPulseOxDevice;
class CzvoIndependentDevice;
class CzvoSerialMonitorDevice;
class CzvoSerialParserDevice;

// An external device owned by the acquisition module. Its driver stands above the module,
// which never sees the driver's class whole: what built the device gives the function that
// deletes it.
template <class Device> struct CExternalDeviceDeleter
{
    void (*destroy)(Device*) = nullptr;
    void operator()(Device* device) const
    {
        if (destroy)
            destroy(device);
    }
};
template <class Device> using CExternalDevice = std::unique_ptr<Device, CExternalDeviceDeleter<Device>>;

// The numbers of the external devices: their set-up and their bit in the enabled set.
// 2, 3, 4 and 10 to 13 have no device object in the acquisition module. Of a fixed type, so
// that any number (one read from a file, say) is a value the range checks can turn away.
enum EXT_DEV_INDEX : int
{
    EXT_DEV_ANT_HEART_RATE = 0,
    EXT_DEV_ANT_BIKE_POWER = 1,
    EXT_DEV_EYE_TRACKER = 4,
    EXT_DEV_PULSE_OXIMETER = 5,
    EXT_DEV_SERIAL_PARSER_1 = 6,
    EXT_DEV_SERIAL_PARSER_2 = 7,
    EXT_DEV_SERIAL_PARSER_3 = 8,
    EXT_DEV_SERIAL_PARSER_4 = 9,
    EXT_DEV_ANT_MUSCLE_OXYGEN = 14,
    EXT_DEV_SERIAL_MONITOR = 15,
};

// Finds the maker's units on USB and builds their drivers through the device factory, or
// builds emulated units; chooses the master, orders chained units by their sync wiring,
// keeps the external devices, and fans every recording command out over the devices in
// use (the current devices).
//
// Discovery, emulation, the choice of units and the external devices change the lists on
// the GUI thread while no recording runs; the recording worker thread then only walks
// them. No lock is taken. Results are codes of the shared error table: 7 without a master.
class CAcquisitionModule
{
public:
    static constexpr int NUM_SERIAL_PARSERS = 4;
    // The playback-file device, "File" in the hardware search.
    static constexpr int PLAYBACK_MODEL = 47;

    // The external devices built, no unit, no master, nothing enabled, model number 0.
    CAcquisitionModule();
    // A module as the default constructor makes it: units are never copied.
    CAcquisitionModule(const CAcquisitionModule& other);
    // Forgets the master and the current devices; keeps its units and its enabled set.
    CAcquisitionModule& operator=(const CAcquisitionModule& other);
    void assign(const CAcquisitionModule& other);
    virtual ~CAcquisitionModule();

    // ---- Discovery and choice of units (CAcquisitionModule.cpp).
    // Builds a driver for every unit on USB up to the first whose model has none, chooses
    // the master and the current devices (in chain order when several units are found) and
    // adds the enabled external devices. 0, or 23 when memory runs out. probe_flag is
    // handed to the probe; choose is always taken as true.
    int FindDevices(bool probe_flag, std::bitset<32> enabled, bool choose);
    // Orders two or more found units by their sync wiring and marks their chain places;
    // with warn, two or more chain heads are reported in the log. Returns 0.
    int ReorderDevices(bool warn);
    // Replaces all units by emulated units of the models that have a driver, in the order
    // given; file_name gets the playback unit's file. 0, or 23 when memory runs out.
    int CreateDummyDevice(std::vector<int>& models, wxString& file_name);
    // Chooses the current units from entries "name:serial", each naming exactly one unit,
    // in the entries' order; a unit is chosen once. 0, or 7 with no master when no entry
    // names a found unit.
    int SetCurrentDevices(const wxArrayString& wanted);
    // Searches the units again when a current device no longer answers as its model.
    // Returns 0.
    int CheckCurrentDevices();

    // ---- External devices.
    // Appends the enabled external devices to the current devices and rebuilds the
    // independent devices. Returns 0.
    int AddExtDevices();
    // Takes the external devices off the end of the current devices and appends the newly
    // enabled ones. Returns 0.
    int UpdateExtDevices(std::bitset<32> enabled);
    // The set-up of one external device; enabled goes in as its state and comes back as
    // the user's choice. The device's code; 0 for a number without a device.
    int SetupExtDevice(EXT_DEV_INDEX index, bool& enabled);

    // ---- Queries.
    // Units only, external devices not counted.
    int GetDevicesCount() const;
    // Of the current device at index; 7 with the outputs untouched when there is none.
    int GetDeviceNameAndSerialNumber(unsigned index, wxString& name, wxString& serial, int& unit_number) const;
    int GetDeviceFileName(unsigned index, wxString& file_name) const;
    // No master, or an emulated one.
    bool IsDummyDevice() const;
    // The master's name, or "None".
    wxString GetDeviceName() const;
    int GetDeviceModelNumber() const { return m_model_number; }
    // Names (each followed by a blank), serial texts and firmware levels of the current
    // devices; "None" each and 7 without a master.
    int GetCurrentHardwareInfo(wxString& names, wxString& serials, wxString& firmware) const;

    // ---- Set-up and publication (CAcquisitionModuleControl.cpp).
    // Clears the hardware texts and sets up every current device, first to last. 7 without
    // a master or with an emulated one (emulated units cannot record); else the first
    // non-zero code. A used entry missing from its list throws std::out_of_range. A master
    // that replays a playback file sets the speed to the file's first.
    int DeviceSetup(CAcquisitionSettings& settings, int buffer_frames);
    // Marks the first and the last current device, lets every device publish its channels
    // (first to last, up to the first failure) and then hands every device the settings'
    // stimulator protocols. 7 without a master, else the first non-zero code. A master that
    // replays a playback file gives the settings the file's speed.
    int GetDeviceAcquisitionSettings(CAcquisitionSettings& settings);
    // The rate of the playback file that the master replays; 0 when it replays none.
    double GetPlaybackSpeed();
    void SetDacSettingsVector(std::vector<CDacChannelSettings>& dacs);
    void GetDacSettingsVector(std::vector<CDacChannelSettings>& dacs);

    // ---- Recording.
    // Prepares the devices in use from the last to the first, then the independent
    // devices; reads the master's barometric pressure into pressure; starts the devices in
    // use from the last to the first, then the independent devices. The first non-zero
    // code ends the preparation or the start; both status texts are shown all the same.
    // 7, and nothing shown, without a master.
    int Start(int start_arg, CProgressSink* sink, int& pressure);
    // Every current device from the last to the first, then the independent devices; the
    // codes are ignored. 0, or 7 without a master.
    int Stop();
    int Pause();
    int Restart(unsigned restart_arg);
    // The master's read; 7 without a master.
    int ReadData(float* frames, int capacity, int& num_frames, long& trigger_position, std::atomic<int>& keep_waiting,
                 wxString& trigger_text);
    // Every device in use reads into its own slice of capacity floats, in list order, also
    // after a failure; the last non-zero code. Needs no master.
    int ReadMultipleDeviceData(float* frames, int capacity, int& num_frames, long& trigger_position,
                               std::atomic<int>& keep_waiting, wxString& trigger_text);

    // ---- Stimulator outputs. Masks count the outputs of all current devices.
    int StartDacs(unsigned outputs, bool first_flag, bool second_flag);
    int StopDacs(unsigned outputs);
    // Last to first.
    int SetConstDac(unsigned outputs, float value, bool flag);
    // The update's changes are emptied afterwards, whatever the code; without a master the
    // update stays as it was.
    int ChangeStimSettings(CMacroStimUpdateData& update);
    int ChangeOutputSetting(const CSequenceMessage& message);

    // ---- The master unit.
    int TestDevice();
    // Takes the unit's test report; 7 without a master.
    int GetTestReportString(wxString& report);
    int GetGeneralProperties(wxString& text);
    bool IsGasAnalyser() const;
    int GetDeviceBarometricPressure(bool& measured) const;
    int CalibrateGasAnalyzer(float first_value, float second_value);
    int WaitForWarmup();
    int SetSamplingPort(GAS_PORT port);
    int SetPumpSpeed(int speed, bool flag);
    int GetPumpSpeed();
    int GetDigitalInputValue();
    int GetDoutValue() const;

    // ---- Devices polled by the main frame's record timer: none ever are.
    bool IsRecordTimerNeeded() const { return !m_record_timer_devices.empty(); }
    int InformDeviceOfRecordTimerPeriod(int period_ms);
    int RecordTimer();

    // ---- The external devices' drivers, which stand above the acquisition module: their
    // table (base/devices/startup) installs at start-up what builds the external devices of a
    // module (its m_*_device members, m_external_in_order and m_serial_monitor) and what sets
    // one of them up. Without an installation a module has no external devices.
    struct ExternalDeviceDrivers
    {
        void (*build)(CAcquisitionModule& module) = nullptr;
        int (*setup)(CAcquisitionModule& module, EXT_DEV_INDEX index, bool& enabled) = nullptr;
    };
    static void InstallExternalDeviceDrivers(const ExternalDeviceDrivers& drivers);

    // ---- Without effect.
    int SetIndependentDeviceDataAndBufferFile(CBlock* block);
    bool IsGazepointEyetrackerEnabled() const { return false; }
    bool IsVideoCaptureEnabled() const { return false; }
    // The engine captures no video, so there is no live picture to draw: any window (or
    // none) is taken and nothing is done.
    void SetPreviewWindow(const void* /*window*/, bool /*show*/) {}
    bool StopVideoPreview() { return true; }

    int m_model_number;
    std::vector<CDevice*> m_devices; // owned
    int m_num_devices;
    CDevice* m_master_device; // the first of m_devices, or null
    std::vector<CDevice*> m_current_devices;
    std::vector<CDevice*> m_record_timer_devices;
    // The external devices, owned, built with the module and living as long as it does; held
    // through pointers so that this header names no driver.
    CExternalDevice<CzvoAntPlusHRDevice> m_ant_hr_device;
    CExternalDevice<CzvoAntPlusBikePowerDevice> m_ant_bike_power_device;
    CExternalDevice<CzvoAntPlusMuscleOxygenDevice> m_ant_muscle_oxygen_device;
    CExternalDevice<CzvoCMS50DPlusPulseOxDevice> m_pulse_ox_device;
    std::array<CExternalDevice<CzvoSerialParserDevice>, NUM_SERIAL_PARSERS> m_serial_parser_devices;
    std::bitset<32> m_ext_devices_enabled;
    std::vector<CzvoIndependentDevice*> m_independent_devices;
    CExternalDevice<CzvoSerialMonitorDevice> m_serial_monitor_device;
    // The external CDevice objects in the order they are appended (heart rate, bike power,
    // muscle oxygen, pulse oximeter, serial parsers 1 to 4), and the serial monitor as the
    // independent device it is; set by the builder with the members above.
    std::vector<CDevice*> m_external_in_order;
    CzvoIndependentDevice* m_serial_monitor = nullptr;

private:
    // A replay delivers the file's rows at the file's rate and at no other: a frame at
    // another speed would not be one row, and the block's time axis would not be the file's.
    void HoldPlaybackSpeed(CAcquisitionSettings& settings);
    // The master's gas analyser; null without a master or when the master samples no gas.
    IGasAnalyser* MasterGasAnalyser() const;
    // Deletes the units and forgets master and current devices.
    void DeleteDevices();
    static ExternalDeviceDrivers& TheExternalDeviceDrivers();
};
