#include "CModuleHostDevice.h"
#include "ModuleHostRequests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CGasCalibration.h"
#include "CGasCommandSender.h"
#include "CGasPumpSpeed.h"
#include "CTevraDev.h"
#include "CTevraHelper.h"
#include "CTevraModeRow.h"
#include "CWiredIdentification.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A gas analyser takes the gas module's commands as vendor requests on its own link.
class OwnLinkSender : public CGasCommandSender
{
public:
    explicit OwnLinkSender(CUSB& usb) : m_usb(usb) {}

    int Send(uint8_t command, uint16_t param1, uint16_t param2, uint16_t reply_length, uint8_t* reply) override
    {
        uint8_t ignored[zvohost::REPLY_LENGTH] = {};
        uint8_t* answer = reply && reply_length > 0 ? reply : ignored;
        const uint16_t length = reply && reply_length > 0 ? reply_length : zvohost::REPLY_LENGTH;
        std::fill(answer, answer + length, 0);
        if (!m_usb.UsbVendorCmdRead(command, param1, param2, length, answer)) {
            std::fill(answer, answer + length, 0);
            return CODE_COMMAND_FAILED;
        }
        return 0;
    }

private:
    CUSB& m_usb;
};

// The base's command set: the stream's start request is sent again by Restart with the scans
// and words of the last preparation, the stop request ends the stream and halts the unit.
constexpr CWiredDevice::CommandSet HostCommands()
{
    CWiredDevice::CommandSet commands;
    commands.channel_setup = zvohost::REQ_STREAM_START;
    commands.stop = zvohost::REQ_STREAM_STOP;
    return commands;
}

CWiredDevice::Traits HostTraits(const CModuleHostDevice::Profile& profile)
{
    return {profile.class_name,
            profile.signed_words ? CWiredDevice::FrameFormat::SignedWords16 : CWiredDevice::FrameFormat::Words16,
            zvohost::REPLY_LENGTH, HostCommands()};
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CModuleHostDevice::CModuleHostDevice(const Profile& profile, int device_index, int model)
    : CWiredDevice(device_index, HostTraits(profile)), m_profile(&profile)
{
    // Until a preparation the start request carries no scans and no words.
    m_channel_setup_index = 0;
    if (device_index < 0)
        m_model = model;
    BuildUnit(model);
}

CModuleHostDevice::CModuleHostDevice(const CModuleHostDevice& other)
    : CWiredDevice(other), m_scan_rate(other.m_scan_rate), m_scan_words(other.m_scan_words), m_profile(other.m_profile)
{
}

CModuleHostDevice& CModuleHostDevice::operator=(const CModuleHostDevice& other)
{
    if (&other == this)
        return *this;
    CTevraHelper::DeleteModules(m_tevra_devices);
    CWiredDevice::operator=(other);
    m_scan_rate = other.m_scan_rate;
    m_scan_words = other.m_scan_words;
    m_profile = other.m_profile;
    return *this;
}

CModuleHostDevice::~CModuleHostDevice()
{
    // The modules hold a pointer to this host's transport: they go first.
    CTevraHelper::DeleteModules(m_tevra_devices);
}

bool CModuleHostDevice::IsOwnModel(int model) const
{
    return model >= 0 && (model == m_profile->models[0] || model == m_profile->models[1]);
}

int CModuleHostDevice::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    if (!m_profile->serves_gas_itself)
        m_is_gas_analyser = false;
    if (!CWiredIdentification::OpenKnownUnit(*this, [this](int model) { return IsOwnModel(model); })) {
        CTevraHelper::DeleteModules(m_tevra_devices);
        return CODE_NO_DEVICE;
    }
    if (!RequestIdentity())
        return CODE_RESTART_HARDWARE;
    m_hw_variant = CWiredIdentification::BoardNumber(m_serial_number);
    Request(m_commands.stop, 0, 0);
    // The unit is open while the modules are found and configured: a module may ask its
    // hardware for its version here.
    CTevraHelper::FindTevraDevices(m_tevra_devices, &m_usb, m_profile->ports, m_is_gas_analyser);
    CommonInitialization(m_model);
    if (m_profile->serves_gas_itself)
        OwnPumpSpeed(m_pump_speed);
    m_usb.CloseUsbDev();
    return 0;
}

int CModuleHostDevice::CommonInitialization(int)
{
    if (m_device_index < 0)
        CTevraHelper::CreateDummyDevice(m_tevra_devices, m_profile->ports, m_profile->default_modules);
    m_analog_channels.clear();
    m_dac_channels.clear();
    m_din_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = 2;
    // The modules set their own rates; the host never oversamples them.
    m_max_speed = 10000.0f;
    m_single_device_rate = 0.0f;
    m_chain_rate = 0.0f;
    m_speed_shared = false;
    if (m_profile->serves_gas_itself) {
        m_is_gas_analyser = true;
        m_pump_speed = CGasPumpSpeed::DEFAULT_SPEED;
    }
    if (m_profile->flow_head_input) {
        // The spirometer's differential-pressure signal, which its volume channel turns into
        // flow through the ZV-TA curve (CSpirometerVolumeRules).
        m_analog_channels.resize(1);
        const Channel_Mode volts = CTevraModeRow::Linear(FLOW_HEAD_FULL_SCALE_VOLTS, -FLOW_HEAD_FULL_SCALE_VOLTS, 0,
                                                         FLOW_HEAD_ZERO_WORD, FLOW_HEAD_FULL_SCALE_VOLTS, 65536);
        CTevraModeRow::Fill(m_analog_channels[0], wxT("A1"), 1,
                            {{volts, wxTRANSLATE("Volts"), wxTRANSLATE("Flow Head"), -1, -1, 0, 0}});
    }
    wxString name = wxString::FromUTF8(m_profile->unit_name);
    for (CTevraDev* module : m_tevra_devices) {
        module->ConfigureChannels(&m_analog_channels, &m_dac_channels);
        name += wxT(" & ") + module->m_name;
    }
    SetDeviceName(name);
    return 0;
}

// ---- Preparing, starting, reading and stopping ---------------------------------------------------

int CModuleHostDevice::PreStartSetup(CProgressSink*)
{
    Trace("::PreStartSetup() entered\n");
    // The words of one scan are counted in 16 bits of the start request, as are its scans.
    const double scans = std::trunc(static_cast<double>(m_speed) * std::max(m_oversampling, 1));
    if (!(scans >= 1.0 && scans <= UINT16_MAX))
        return CODE_COMMAND_FAILED;
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    if (!Request(m_commands.stop, 0, 0))
        return CODE_COMMAND_FAILED;
    m_scan_rate = static_cast<int>(scans);
    m_scan_words = static_cast<int>(m_used_analog_channels.size());
    m_bytes_per_sec = m_scan_rate * m_scan_words * m_bytes_per_sample;
    m_channel_setup_value = static_cast<uint16_t>(m_scan_rate);
    m_channel_setup_index = static_cast<uint16_t>(m_scan_words);
    PrepareModules();
    if (m_profile->serves_gas_itself)
        OwnPumpSpeed(m_pump_speed);
    return 0;
}

void CModuleHostDevice::PrepareModules()
{
    const int sampling_speed = static_cast<int>(std::trunc(m_speed));
    const uint64_t recorded_analog = m_analog_used.to_ullong();
    const uint64_t recorded_dac = m_dac_used.to_ullong();
    bool drevo = false;
    for (CTevraDev* module : m_tevra_devices) {
        if (m_profile->adopts_module_pressure && m_barometric_pressure <= OWN_PRESSURE_CEILING &&
            module->m_is_gas_module && module->m_barometric_pressure >= MODULE_PRESSURE_FLOOR)
            m_barometric_pressure = module->m_barometric_pressure;
        module->m_acquisition_speed = m_speed;
        module->PreStartSetup(m_scan_rate, sampling_speed, &m_analog_channels, &m_dac_channels, recorded_analog,
                              recorded_dac);
        drevo = drevo || module->m_is_DREVO_wireless_device;
    }
    if (m_profile->waits_for_drevo && drevo)
        CDeviceSleep::Milliseconds(DREVO_WAIT_MS);
}

int CModuleHostDevice::StartAcquisition(int)
{
    Trace("::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    if (!Request(m_commands.channel_setup, m_channel_setup_value, m_channel_setup_index))
        return CODE_COMMAND_FAILED;
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, 0);
}

int CModuleHostDevice::Stop()
{
    Trace("::Stop() entered\n");
    m_usb.StopRecording();
    int code = 0;
    if (IsOpen()) {
        for (CTevraDev* module : m_tevra_devices)
            module->StopDevice();
        if (!Request(m_commands.stop, 0, 0))
            code = CODE_COMMAND_FAILED;
    }
    ReleaseRawBuffer();
    return code;
}

int CModuleHostDevice::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        Request(m_commands.stop, 0, 0);
    }
    return 0;
}

int CModuleHostDevice::SetDOutput(unsigned)
{
    return CODE_NOT_SUPPORTED;
}

int CModuleHostDevice::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}

// ---- Gas requests -------------------------------------------------------------------------------

int CModuleHostDevice::SetPumpSpeed(int speed, bool flag)
{
    if (m_profile->serves_gas_itself)
        return m_device_index < 0 ? -1 : OwnPumpSpeed(speed);
    return ModulesPumpSpeed(speed, flag);
}

int CModuleHostDevice::OwnPumpSpeed(int speed)
{
    m_pump_speed = CGasPumpSpeed::Next(m_pump_speed, speed);
    Request(zvohost::REQ_GAS_PUMP, static_cast<uint16_t>(m_pump_speed & 0xFFFF), 0);
    CDeviceSleep::Milliseconds(PUMP_SETTLE_MS);
    return m_pump_speed;
}

int CModuleHostDevice::ModulesPumpSpeed(int speed, bool flag)
{
    if (!m_is_gas_analyser)
        return -1;
    // Only a gas module has a pump; the others answer that they have none.
    int answer = -1;
    bool answered = false;
    for (CTevraDev* module : m_tevra_devices) {
        const int result = module->SetPumpSpeed(speed, flag);
        if (module->m_is_gas_module && !answered) {
            answer = result;
            answered = true;
        }
    }
    return answer;
}

int CModuleHostDevice::GetPumpSpeed()
{
    if (m_profile->serves_gas_itself)
        return m_pump_speed;
    return m_is_gas_analyser ? CTevraHelper::GetPumpSpeed(m_tevra_devices) : -1;
}

int CModuleHostDevice::SetSamplingPort(GAS_PORT port)
{
    if (m_profile->serves_gas_itself) {
        if (m_device_index < 0)
            return CODE_NO_DEVICE;
        Request(zvohost::REQ_GAS_PORT, port == GAS_PORT_ROOM_AIR ? 1 : 0, 0);
        return 0;
    }
    if (m_is_gas_analyser) {
        for (CTevraDev* module : m_tevra_devices)
            module->SetSamplingPort(port);
    }
    return 0;
}

int CModuleHostDevice::CalibrateGasAnalyzer(float o2, float co2)
{
    if (m_profile->serves_gas_itself) {
        if (m_device_index < 0)
            return CODE_NO_DEVICE;
        OwnLinkSender sender(m_usb);
        return CGasCalibration(sender, true, m_barometric_pressure).Calibrate(o2, co2, [this] {
            return WaitForWarmup() == 0;
        });
    }
    if (m_is_gas_analyser) {
        for (CTevraDev* module : m_tevra_devices)
            module->CalibrateGasAnalyzer(o2, co2);
    }
    return 0;
}

int CModuleHostDevice::WaitForWarmup()
{
    // The base units have no warm-up of their own and never pass it on to their modules.
    if (!m_profile->serves_gas_itself || m_device_index < 0)
        return 0;
    OwnLinkSender sender(m_usb);
    return CGasCalibration(sender, true, m_barometric_pressure).WaitForWarmup() ? 0 : CGasCalibration::CODE_CANCELLED;
}
