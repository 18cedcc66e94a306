// The base of every acquisition device.
#pragma once

#include "CAnalogInChannel.h"
#include "CDacChannel.h"
#include "CDigInputChannel.h"
#include "CUSB.h"
#include "IGasAnalyser.h"

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CAcquisitionSettings;
class CDacChannelSettings;
class CMacroStimUpdateData;
class CSequenceMessage;
class CProgressSink;
class wxZipInputStream;

// Queued on a device (id -1, no payload) when its self-test has added to its report; the
// report stays in the device. A thread event: the self-test runs on the recording worker.
wxDECLARE_EVENT(wxEVT_ZVO_ON_TESTREPORT_UPDATE, wxThreadEvent);

// What every device has: its USB connection, its analog inputs, stimulator
// outputs and digital inputs with the lists of those the settings use, the raw read buffer,
// the unit's identity and its place in a chain of synchronised units. The acquisition module
// holds devices as CDevice* and drives them through the source contract below; what a unit
// offers beyond it (stimulator outputs, a gas analyser, a replayed file, ...) its driver
// implements as a capability interface, which callers look up with Capability<T>().
//
// A plain CDevice also serves as a probe: FindDevice tells which model stands at a position
// of the list of the maker's units.
class CDevice : public wxEvtHandler
{
public:
    // The barometric pressure in mmHg assumed where no unit measures it.
    static constexpr int STANDARD_PRESSURE = 760;

    CDevice();
    explicit CDevice(int device_index);
    // A copy has its own closed connections, no channels, no report and no raw buffer, and
    // takes only the unit's identity, rates and place from its source.
    CDevice(const CDevice& other);
    CDevice& operator=(const CDevice& other);
    void assign(const CDevice& other);
    // Closes the USB connection.
    ~CDevice() override;

    // ---- The source contract: every device opens, is prepared, starts, delivers frames and
    // stops through these. What a device offers beyond them it offers as a capability. A
    // plain CDevice (the probe) has no unit: it answers 6 where a driver would talk to one,
    // and 7 to the open and the check.
    // 0 when the unit at the hardware index answers with the device's model (the unit is
    // then open); 7 otherwise, and for an emulated unit, which has no USB.
    virtual int CheckDevice();
    virtual int Stop();
    virtual int StopADConly();
    virtual int Restart(unsigned outputs);
    virtual int Pause();
    virtual int PreStartSetup(CProgressSink* progress);
    // Fills frames with whole frames of m_num_channels_used values; keep_waiting is the run
    // state of the recording, which a driver watches while it waits for data. A unit's event
    // goes to trigger_position as the frame it came with, counted from 0 (frame 0 is a real
    // frame), and its text to trigger_text; trigger_position stays below 0 without one.
    virtual int ReadData(float* frames, int capacity, int& num_frames, long& trigger_position,
                         std::atomic<int>& keep_waiting, wxString& trigger_text);
    virtual int StartAcquisition(int start_arg);
    virtual int InitializeDevice();

    // ---- Capabilities: what the device offers beyond the contract (IGasAnalyser,
    // IStimulatorOutputs, IDigitalOutputs, IChainSync, IFileSource, IRecordTimerClient,
    // ISelfTest, IUnitProperties), null when it offers none of that kind. Callers ask for the
    // capability and tell the user when it is missing.
    template <class T> T* Capability() { return dynamic_cast<T*>(this); }
    template <class T> const T* Capability() const { return dynamic_cast<const T*>(this); }

    // ---- The operations by their names on any device (CDeviceCapabilities.cpp): each hands
    // on to the device's capability. A device without it has nothing to do and answers 0,
    // the pump speed member from GetPumpSpeed (-1: no pump), false from SyncStatus (no sync
    // lines), an empty file name; SetDOutput, which cannot be done without lines, answers 11
    // ("Error: Device does not support this function").
    int GetPumpSpeed();
    int CalibrateGasAnalyzer(float first_value, float second_value);
    int WaitForWarmup();
    int SetSamplingPort(GAS_PORT port);
    int SetPumpSpeed(int speed, bool flag);
    int ChangeOutputSetting(const CSequenceMessage& message);
    int ChangeStimSettings(CMacroStimUpdateData& changes);
    int SetDOutput(unsigned value);
    int StartDacs(unsigned outputs, bool first_flag, bool second_flag);
    int StopDacs(unsigned outputs);
    bool SyncStatus(bool level, bool drive, bool query_only);
    wxString GetFilename();
    int LoadFilePiece(wxZipInputStream& zip, wxString& name);
    int TestDevice();
    int SampleData();
    int InformDeviceOfRecordTimerPeriod(int period_ms);
    int GetGeneralProperties(wxString& properties);

    // ---- Identity and chain.
    // The model at position or the first recognised one after it (-1 none, or a USB error
    // code); the connection is closed again.
    int FindDevice(int position, bool probe_flag);
    int GetDeviceIndex() const { return m_device_index; }
    wxString GetDeviceName() const { return m_device_name; }
    void SetDeviceName(wxString name) { m_device_name = name; }
    // The serial text; in a chain followed by "_" and the hardware index.
    wxString GetDeviceSerialNumber() const;
    void SetFirstDevice(bool first);
    void SetLastDevice(bool last);
    // The measured pressure in mmHg, or 760 with measured false while the unit has none.
    int GetDeviceBarometricPressure(bool& measured) const;
    int GetDigitalInputValue();
    CAnalogInChannel* GetAnalogInputChannelPointer(unsigned i);

    // ---- Recording and stimulator outputs.
    int Start(int start_arg);
    // Masks over the outputs of all current devices; each device takes its own bits.
    int StartDacProtocol(unsigned outputs, bool first_flag, bool second_flag);
    int StopDacProtocol(unsigned outputs);
    // Holds the device's masked outputs (at most its first 16) at a constant value and starts
    // them; StartDacs's code.
    int SetConstDac(unsigned outputs, float value, bool flag);
    void SetDacSettingsVector(std::vector<CDacChannelSettings>& dacs);
    void GetDacSettingsVector(std::vector<CDacChannelSettings>& dacs);

    // ---- Channel set-up between the device and the acquisition settings (CDeviceSetup.cpp).
    // Both run on the GUI thread while no recording runs.
    // Publishes the device's channels after those of the devices before it: counts, first
    // indices, boundary marks, names, links to the hardware channels, output limits, speed.
    // The caller has set the first and last flags of every current device. Returns 0.
    int GetDeviceAcquisitionSettings(CAcquisitionSettings& settings);
    // Applies the settings before a recording: used channels and their modes, oversampling,
    // the speed limit (the settings' speed may be lowered) and a raw buffer for
    // buffer_frames frames. 0; 14 when this is the only device and nothing of it is used;
    // 23 when the raw buffer cannot be had. A used entry missing from its list throws
    // std::out_of_range (settings not published for these devices).
    int DeviceSetup(CAcquisitionSettings& settings, int buffer_frames, unsigned num_devices);
    // Bytes of m_raw_buffer; 0 without one.
    size_t m_raw_buffer_size = 0;

    // ---- Self-test report: written on the recording worker, taken on the GUI thread,
    // both under the device's lock.
    void AppendTestReport(const wxString& text);
    // Starts a new page of the report. What has not been taken yet is kept before it.
    void SetTestReport(const wxString& text);
    // The report so far; the device's report is empty afterwards.
    wxString TakeTestReport();
    // Tells the application that the report has grown.
    void PostTestReportUpdate();

    int m_chain_index;
    bool m_in_use;
    int m_sync_family;
    bool m_sync_enabled;
    int m_chain_position; // 0 alone, 1 first of a chain, 2 middle, 3 last
    CUSB m_usb;
    int m_pump_speed;
    int m_unit_number;
    std::unique_ptr<uint8_t[]> m_raw_buffer;
    uint16_t m_start_option;
    int m_num_analog_used;
    int m_num_dac_used;
    int m_num_din_used;
    int m_oversampling;
    int m_frames_per_packet;
    float m_speed;
    int m_stop_value;
    std::bitset<64> m_analog_used;
    std::bitset<32> m_dac_used;
    std::bitset<4> m_din_used;
    uint8_t m_dout_value;
    int m_model;
    int m_hw_variant;
    int m_firmware_level;
    float m_max_speed;
    float m_single_device_rate;
    float m_chain_rate;
    bool m_speed_shared;
    int m_num_din_lines;
    int m_num_dout_lines;
    int m_bytes_per_sample;
    int m_first_analog;
    int m_first_dac;
    int m_first_din;
    int m_first_dout;
    bool m_last_device;
    bool m_first_device;
    bool m_is_gas_analyser;
    bool m_is_wireless;
    std::vector<CAnalogInChannel> m_analog_channels;
    std::vector<CAnalogInChannel*> m_used_analog_channels;
    std::vector<CDacChannel> m_dac_channels;
    std::vector<CDacChannel*> m_used_dac_channels;
    std::vector<CDigInputChannel> m_din_channels;
    std::vector<CDigInputChannel*> m_used_din_channels;
    wxString m_serial_number;
    int m_barometric_pressure;
    int m_device_index;
    wxString m_device_name;
    int m_num_channels_used;

protected:
    // What a driver's ChangeStimSettings does with a macro's changes: applies those of its own
    // outputs to their protocols; starts the outputs whose change asks for it, then stops those
    // whose change asks for that; the first non-zero code of the two.
    int ApplyStimChanges(CMacroStimUpdateData& changes);
    // Starts the outputs of start (fired, built-in protocols), then stops those of stop; the
    // first non-zero code of the two. Each mask is sent once, when it is not empty.
    int StartThenStopDacs(unsigned start, unsigned stop);

private:
    void Initialise(int device_index);
    void CopyIdentity(const CDevice& other);
    // This device's bits of a mask over the outputs of all devices.
    unsigned OwnOutputs(unsigned outputs) const;

    mutable std::mutex m_test_report_lock;
    wxString m_test_report;
};
