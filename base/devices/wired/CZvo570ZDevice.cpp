#include "CZvo570ZDevice.h"
#include "Zvo560Requests.h"
#include "Zvo570ZRequests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CWiredOutputChanges.h"
#include "CWiredSync.h"

#include <wx/intl.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

void ImpedanceSleep(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo570ZDevice::CZvo570ZDevice(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvo570ZDevice::CZvo570ZDevice(int device_index, int model) : CDevice(device_index)
{
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

int CZvo570ZDevice::CommonInitialization(int model)
{
    m_sync_family = 0;
    m_option_flag = true;
    m_inter_sample_delay = 1;
    m_bytes_per_sec = 100;
    m_channel_setup_index = 10;
    m_channel_setup_value = 0;
    m_reply_length = 0;
    if (model != MODEL)
        return 0;

    m_din_channels.clear();
    m_dac_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = zvo560::STREAM_WORD_BYTES;
    SetDeviceName("ZV-560F");
    m_analog_channels.resize(1);
    CAnalogInChannel& input = m_analog_channels[0];
    input.SetNumChModes(3, 0);
    // Signed counts: the signal's polarity is inverted; the impedance values are single
    // precision numbers of the unit's calibration.
    const Channel_Mode zebrafish = {200.0f, -200.0f, -5000.0f, 65535.0f, 0.0f, 0.0f, 0, wxString(), wxString(), 0};
    const Channel_Mode impedance = {
        200.0f,     -200.0f,    10449551.0f / 16777216.0f, 1.0f, 10398484.0f / 16777216.0f, 0.0f, 0,
        wxString(), wxString(), zvo570z::IMPEDANCE_CODE};
    const Channel_Mode grounded = {200.0f, -200.0f, -5000.0f, 65535.0f, 0.0f, 0.0f, 0, wxString(), wxString(), 4};
    input.PushChannelModeSetting(zebrafish, _("uV"), _("ZebraFish"), 500, 2000, 0, 0);
    input.PushChannelModeSetting(impedance, _("kOhm"), _("Impedance"), 0, 2000, 0, 0);
    input.PushChannelModeSetting(grounded, _("uV"), _("Grounded"), 500, 2000, 0, 0);
    m_max_speed = 100000.0f;
    m_single_device_rate = 10000.0f;
    m_chain_rate = 100.0f;
    m_speed_shared = true;
    return 0;
}

// ---- Requests and identification ------------------------------------------------------------------

bool CZvo570ZDevice::Request(uint8_t request, uint16_t value, uint16_t index)
{
    // An emulated unit has no USB: the transport would search the bus for it.
    if (m_device_index < 0)
        return false;
    uint8_t reply[zvo560::REQUEST_REPLY_SPACE] = {};
    return m_usb.UsbVendorCmdRead(request, value, index, m_reply_length, reply);
}

int CZvo570ZDevice::InitializeDevice()
{
    CTraceLog::Append("CZvo570ZDevice::InitializeDevice() entered\n");
    m_reply_length = 0;
    if (!CWiredIdentification::OpenKnownUnit(*this, [](int model) { return model == MODEL; }))
        return CODE_NO_DEVICE;
    CommonInitialization(MODEL);
    ImpedanceSleep(10);
    return Identify();
}

int CZvo570ZDevice::Identify()
{
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestBlock(*this, CWiredIdentification::REQUEST, reply.data(),
                                            CWiredIdentification::REPLY_LENGTH))
        return CODE_RESTART_HARDWARE;
    m_serial_number = CWiredIdentification::TextFromReply(reply.data(), reply.size(), zvo570z::FIRST_CHARACTER,
                                                          zvo570z::MAX_CHARACTERS);
    m_hw_variant = CWiredIdentification::BoardNumber(m_serial_number);
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    if (m_firmware_level >= zvo560::FIRMWARE_LONG_REPLIES)
        m_reply_length = zvo560::LONG_REPLY_LENGTH;
    m_analog_used = 0xFF;
    m_dac_used.reset();
    Request(zvo570z::REQ_STOP, zvo560::HALT_WORD, 0);
    SetInputMode();
    m_usb.CloseUsbDev();
    return 0;
}

int CZvo570ZDevice::SetInputMode()
{
    CTraceLog::Append("CZvo570ZDevice::SetInputMode() entered\n");
    if (m_analog_channels.empty())
        return 0;
    unsigned code = 0;
    m_analog_channels[0].GetCurrentUSBValueToSend(code);
    // Without a delay word there is no excitation clock to divide.
    uint16_t excitation = 0;
    if (code == zvo570z::IMPEDANCE_CODE && m_inter_sample_delay != 0)
        excitation = static_cast<uint16_t>(zvo570z::EXCITATION_CLOCK / (5u * m_inter_sample_delay));
    Request(zvo570z::REQ_INPUT_MODE, excitation, static_cast<uint16_t>(code));
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo570ZDevice::PreStartSetup(CProgressSink*)
{
    CTraceLog::Append("CZvo570ZDevice::PreStartSetup() entered\n");
    m_dout_value = 0;
    // The hardware rate per channel, in single precision as the unit's clock takes it; a
    // rate below one sample per second cannot be set up, and nothing is sent for it.
    const float product = std::trunc(static_cast<float>(m_oversampling) * static_cast<float>(m_speed));
    if (!(product >= 1.0f && static_cast<double>(product) <= static_cast<double>(INT32_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(product);

    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    if (!Request(zvo570z::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD)) {
        CTraceLog::Append("CZvo570ZDevice::PreStartSetup: Failed to Stop Recording\n");
        return CODE_COMMAND_FAILED;
    }
    ImpedanceSleep(25);
    m_channel_setup_index = m_analog_used[0] ? 1 : 0;
    m_channel_setup_value = m_din_used[0] ? 2 : 0;
    const int inputs = static_cast<int>(m_analog_used.count());
    m_inter_sample_delay = static_cast<uint16_t>(zvo570z::UNIT_CLOCK / hardware_rate - inputs + 1);
    m_bytes_per_sec = hardware_rate * inputs * m_bytes_per_sample;
    SetInputMode();
    ImpedanceSleep(25);
    if (!Request(zvo570z::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index)) {
        CTraceLog::Append("CZvo570ZDevice::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    ImpedanceSleep(25);
    if (!Request(zvo570z::REQ_INTER_SAMPLE_DELAY, m_inter_sample_delay, 0)) {
        CTraceLog::Append("CZvo570ZDevice::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    // Whatever the pipe holds from before this set-up is read and dropped.
    std::array<uint8_t, zvo570z::DRAIN_BYTES> drained{};
    m_usb.UsbDataRead(zvo570z::DRAIN_BYTES, drained.data());
    const uint16_t role = CWiredSync::RoleCode(*this);
    ImpedanceSleep(100);
    Request(zvo570z::REQ_SYNC_ROLE, role, 0);
    ImpedanceSleep(25);
    return 0;
}

int CZvo570ZDevice::StartAcquisition(int)
{
    CTraceLog::Append("CZvo570ZDevice::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, 0);
}

int CZvo570ZDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>& run, wxString&)
{
    return CWiredFrameReader::Read16Signed(*this, values, capacity, frames, run);
}

// ---- Stopping, pausing and digital outputs ---------------------------------------------------------

int CZvo570ZDevice::Stop()
{
    CTraceLog::Append("CZvo570ZDevice::Stop() entered\n");
    m_usb.StopRecording();
    ImpedanceSleep(100);
    if (IsOpen() && !Request(zvo570z::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD))
        return CODE_COMMAND_FAILED;
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
    return 0;
}

int CZvo570ZDevice::StopADConly()
{
    if (!IsOpen())
        return 0;
    return Request(zvo570z::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD) ? 1 : 0;
}

int CZvo570ZDevice::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        ImpedanceSleep(1);
        Request(zvo570z::REQ_STOP, zvo560::HALT_WORD, 0);
    }
    return 0;
}

int CZvo570ZDevice::Restart(unsigned)
{
    if (IsOpen()) {
        Request(zvo570z::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index);
        m_usb.ReStart();
    }
    return 0;
}

bool CZvo570ZDevice::SyncStatus(bool, bool, bool)
{
    return false;
}

int CZvo570ZDevice::SetDOutput(unsigned output)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return Request(zvo570z::REQ_DIGITAL_OUTPUTS, m_dout_value, 0) ? 0 : CODE_COMMAND_FAILED;
}

// ---- No stimulator, no factory test ---------------------------------------------------------------

int CZvo570ZDevice::StartDacs(unsigned, bool, bool)
{
    return 0;
}

int CZvo570ZDevice::StopDacs(unsigned)
{
    return 0;
}

int CZvo570ZDevice::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}

int CZvo570ZDevice::TestDevice()
{
    return 0;
}
