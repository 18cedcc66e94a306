#include "CZvo8xxDevice.h"
#include "Zvo8xxRequests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CWiredOutputChanges.h"
#include "CProgressSink.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr uint16_t STOP_8XX_WORD = 0x7FFF;
constexpr uint16_t REPLY_8XX_LONG = 8;
constexpr int FIRMWARE_8XX_LONG_REPLIES = 2;
constexpr int WORD_8XX_BYTES = 2;
constexpr int DIGITAL_LINES_8XX = 4;
constexpr uint16_t REPLY_8XX_SPACE = 64;

struct Model8xx
{
    int model;
    const char* name;
};
constexpr Model8xx MODELS_8XX[] = {
    {12, "ZVO808"}, {13, "ZVO816"}, {14, "ZVO832"}, {15, "ZVO864"}, {48, "ZVO908"}, {49, "ZVO916"},
};

const char* NameOf8xx(int model)
{
    for (const Model8xx& row : MODELS_8XX) {
        if (row.model == model)
            return row.name;
    }
    return nullptr;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo8xxDevice::CZvo8xxDevice(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvo8xxDevice::CZvo8xxDevice(int device_index, int model) : CDevice(device_index)
{
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

int CZvo8xxDevice::CommonInitialization(int model)
{
    m_sync_family = 0;
    m_dac_params_sent = false;
    m_option_flag = true;
    m_inter_sample_delay = 1;
    m_bytes_per_sec = 100;
    m_channel_setup_index = 10;
    m_channel_setup_value = 0;
    m_dac_block_cache.Clear();
    const char* name = NameOf8xx(model);
    if (!name)
        return 0;

    m_din_channels.clear();
    // Four lines each way are declared, so that a unit after this one numbers its digital
    // outputs from four bits further on.
    m_num_din_lines = DIGITAL_LINES_8XX;
    m_num_dout_lines = DIGITAL_LINES_8XX;
    m_bytes_per_sample = WORD_8XX_BYTES;
    m_max_speed = 100000.0f;
    m_single_device_rate = 1000.0f;
    SetDeviceName(name);
    m_analog_channels.resize(static_cast<size_t>(zvo8xx::InputsOfModel(model)));
    const Channel_Mode input_mode = {10.0f, -10.0f, 10.0f, 65535.0f, -10.0f, 0.0f, 1, wxString(), wxString(), 0};
    for (CAnalogInChannel& input : m_analog_channels) {
        input.SetNumChModes(1, 0);
        input.PushChannelModeSetting(input_mode, _("Volts"), _("Record"), -1, -1, 0, 0);
    }
    m_dac_channels.resize(1);
    CDacChannel& output = m_dac_channels[0];
    output.SetNumChModes(1, 0);
    const Channel_Mode record = {10.0f, -10.0f, 10.0f, 65535.0f, 0.0f, 32767.0f, 1, wxString(), wxString(), 0};
    output.PushChannelModeSetting(record, _("Volts"), _("Record"), -1, -1, 0, 0);
    output.SetParameters(dac_8xx_common_limits);
    m_din_channels.resize(1);
    m_chain_rate = 1000.0f;
    m_speed_shared = true; // the highest speed is shared among the inputs in use
    return 0;
}

// ---- Requests -----------------------------------------------------------------------------------

bool CZvo8xxDevice::Request(uint8_t request, uint16_t value, uint16_t index)
{
    // An emulated unit has no USB: the transport would search the bus for it.
    if (m_device_index < 0)
        return false;
    uint8_t reply[REPLY_8XX_SPACE] = {};
    return m_usb.UsbVendorCmdRead(request, value, index, m_reply_length, reply);
}

// ---- Identification -----------------------------------------------------------------------------

int CZvo8xxDevice::InitializeDevice()
{
    CTraceLog::Append("CZvo8xxDevice::InitializeDevice() entered\n");
    m_reply_length = 0;
    if (!CWiredIdentification::OpenKnownUnit(*this, [](int model) { return NameOf8xx(model) != nullptr; }))
        return CODE_NO_DEVICE;
    CommonInitialization(m_model);
    CDeviceSleep::Milliseconds(10);
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestIdentity(*this, reply))
        return CODE_RESTART_HARDWARE;
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    if (m_firmware_level >= FIRMWARE_8XX_LONG_REPLIES)
        m_reply_length = REPLY_8XX_LONG;
    m_analog_used = 0xFF;
    m_dac_used.reset();
    Request(zvo8xx::REQ_STIMULATOR_OFF, STOP_8XX_WORD, 0);
    m_usb.CloseUsbDev();
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo8xxDevice::PreStartSetup(CProgressSink* progress)
{
    CTraceLog::Append("CZvo8xxDevice::PreStartSetup() entered\n");
    m_dout_value = 0;
    CProgressSink::Or(progress).Message(_("Setting up hardware channels."));
    // The hardware rate per channel; a rate below one sample per second cannot be set up,
    // and nothing is sent for it.
    const double rate = std::floor(static_cast<double>(m_oversampling) * static_cast<double>(m_speed));
    if (!(rate >= 1.0 && rate <= static_cast<double>(INT32_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(rate);
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;

    // The request carries inputs 1 to 16; the delay, the data rate and the stream count them all.
    m_channel_setup_index = static_cast<uint16_t>(m_analog_used.to_ullong() & 0xFFFF);
    m_channel_setup_value = static_cast<uint16_t>((m_dac_used[0] ? 1 : 0) + (m_din_used[0] ? 2 : 0));
    const int inputs = static_cast<int>(m_analog_used.count());
    m_inter_sample_delay = static_cast<uint16_t>(inputs - zvo8xx::UNIT_CLOCK / hardware_rate);
    if (!m_dac_params_sent) {
        // The recording does not start without the protocol the user set.
        const int sent = SendDacParameters(0, true, true);
        if (sent != 0)
            return sent;
    }
    m_bytes_per_sec = static_cast<int>(
        std::min<long long>(static_cast<long long>(hardware_rate) * inputs * m_bytes_per_sample, INT_MAX));
    if (!Request(zvo8xx::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index)) {
        CTraceLog::Append("CZvo8xxDevice::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    if (!Request(zvo8xx::REQ_INTER_SAMPLE_DELAY, 0, m_inter_sample_delay)) {
        CTraceLog::Append("CZvo8xxDevice::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    if (!Request(zvo8xx::REQ_START, 0, 0)) {
        CTraceLog::Append("CZvo8xxDevice::PreStartSetup: Failed to Start Hardware\n");
        return CODE_COMMAND_FAILED;
    }
    return 0;
}

int CZvo8xxDevice::StartAcquisition(int)
{
    CTraceLog::Append("CZvo8xxDevice::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, 0);
}

// ---- Reading ------------------------------------------------------------------------------------

int CZvo8xxDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>& run, wxString&)
{
    // Every recorded output's word follows the inputs, whatever the output mask says.
    return CWiredFrameReader::Read16(*this, values, capacity, frames, run);
}

// ---- Stopping, pausing, synchronisation and digital outputs --------------------------------------

int CZvo8xxDevice::Stop()
{
    CTraceLog::Append("CZvo8xxDevice::Stop() entered\n");
    m_usb.StopRecording();
    CDeviceSleep::Milliseconds(100);
    if (IsOpen()) {
        if (!Request(zvo8xx::REQ_STOP, STOP_8XX_WORD, 0))
            return CODE_COMMAND_FAILED;
        SyncStatus(false, false, false);
    }
    m_dac_block_cache.Clear();
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
    m_dac_params_sent = false;
    return 0;
}

int CZvo8xxDevice::StopADConly()
{
    m_dac_block_cache.Clear();
    if (!IsOpen())
        return 0;
    return Request(zvo8xx::REQ_STOP, STOP_8XX_WORD, 0) ? 1 : 0;
}

int CZvo8xxDevice::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        CDeviceSleep::Milliseconds(1);
        Request(zvo8xx::REQ_STOP, STOP_8XX_WORD, 0);
    }
    return 0;
}

int CZvo8xxDevice::Restart(unsigned)
{
    if (IsOpen()) {
        Request(zvo8xx::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index);
        m_usb.ReStart();
    }
    return 0;
}

bool CZvo8xxDevice::SyncStatus(bool, bool, bool)
{
    CheckDevice();
    return false;
}

int CZvo8xxDevice::SetDOutput(unsigned output)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return Request(zvo8xx::REQ_DIGITAL_OUTPUTS, m_dout_value, 0) ? 0 : CODE_COMMAND_FAILED;
}

int CZvo8xxDevice::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}
