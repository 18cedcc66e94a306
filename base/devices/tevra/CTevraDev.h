// The base of the wireless sensor modules hosted by a base unit or a gas analyser.
#pragma once

#include "CAnalogInChannel.h"
#include "CDacChannel.h"
#include "CDevice.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CUSB;

// A wireless module sits in a module port of a host unit and is reached only through the
// host's USB link: it has no connection, no thread and no place in the device list of its
// own. The host owns its modules in port order and drives them through the virtual
// operations below, always in this order: ConfigureChannels at every initialisation of the
// host (the module appends its channels to the host's analog inputs and sets its name),
// PreStartSetup at every recording start (the module sends its settings for the recording
// through the host's link), StopDevice at every stop; the base units also pass pump,
// sampling-port and calibration requests on while they carry a gas module. What a module
// records arrives inside the host's own data stream; no module operation reads data.
//
// Every operation runs on the thread of the host operation that calls it (the GUI thread);
// modules take no locks. A module never owns m_usb: it is the host's transport, null for an
// emulated module.
class CTevraDev
{
public:
    // Bytes of the command block; the first BLOCK_SENT go out in one bulk write.
    static constexpr size_t CMD_BLOCK_SIZE = 65;
    static constexpr size_t BLOCK_SENT = 64;
    // Bits of the recorded-channel sets.
    static constexpr int RECORDED_SET_BITS = 64;

    CTevraDev();
    CTevraDev(int port, int type, CUSB* usb);
    // Memberwise: the copy addresses the same host transport.
    CTevraDev(const CTevraDev& other);
    CTevraDev& operator=(const CTevraDev& other);
    void assign(const CTevraDev& other);
    virtual ~CTevraDev();

    // ---- Virtual operations, in slot order.
    // The pump speed now in force, -1 without a link, or a code; 11 for a module without pump.
    virtual int SetPumpSpeed(int speed, bool flag);
    // 0 or a code; 11 for a module without a sampling port.
    virtual int SetSamplingPort(GAS_PORT port);
    // The calibration gas's O2 and CO2 concentrations in percent; 11 for a module without
    // gas sensors.
    virtual int CalibrateGasAnalyzer(float o2, float co2);
    // Appends the module's channels after those in analog_in; the base adds none. 0.
    virtual int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs);
    // scan_rate: the host's input scans per second; sampling_speed: the recording's samples
    // per second; recorded_analog: bit i set when the host's input i is recorded (module
    // channel k is bit m_first_channel + k); recorded_dac likewise for the outputs. 0.
    virtual int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                              std::vector<CDacChannel>* dacs, uint64_t recorded_analog, uint64_t recorded_dac);
    // The stop command to the module's port (request 100, value 2); nothing without a link.
    // Always 0: a module that does not answer cannot be stopped otherwise.
    virtual int StopDevice();

    // Whether input `channel` of the host is recorded in a 64-bit set. A channel outside
    // the set (negative, or 64 and above) counts as not recorded.
    static bool IsChannelRecorded(uint64_t recorded, int channel);

    // Samples per second of the recording being started; its base unit writes it before
    // it prepares the module.
    float m_acquisition_speed = 100.0f;
    // Set by a Drevo module's channel set-up: its base unit gives its modules 200 ms more
    // before they start.
    bool m_is_DREVO_wireless_device = false;

    int m_type;
    int m_port;
    CUSB* m_usb;
    unsigned char m_cmd_block[CMD_BLOCK_SIZE];
    int m_first_channel;
    int m_num_channels;
    bool m_is_gas_module;
    int m_barometric_pressure;
    int m_battery_level;
    int m_pump_speed;
    wxString m_name;
};
