#include "CZvo560Device.h"
#include "Zvo560Requests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CWiredSync.h"
#include "CZvoQuestionHook.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr uint16_t STOP_WORD = 0x8000; // stop sampling: value and index
constexpr uint16_t HALT_WORD = 0x7FFF; // halt sampling, stimulator off
constexpr uint16_t LONG_REPLY_LENGTH = 8;
constexpr int FIRMWARE_LONG_REPLIES = 3;
constexpr int FIRMWARE_OWN_LOWPASS_INDEX = 5;
constexpr int BOARD_LAST_WITHOUT_2HZ = 49;

constexpr int STREAM_WORD_BYTES = 2;
constexpr uint16_t REQUEST_REPLY_SPACE = 64;

// Low-pass settings of the input, in hertz; the request sends the index of the first that
// is at least the mode's low-pass.
constexpr int input_lp_values[] = {5,    10,   20,   30,   40,   50,   60,   70,    80,   90,   100,
                                   150,  200,  300,  400,  500,  600,  700,  800,   900,  1000, 2000,
                                   3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000};

uint16_t LowPassIndex(int low_pass, bool workaround)
{
    const int* found = std::find_if(std::begin(input_lp_values), std::end(input_lp_values),
                                    [low_pass](int entry) { return entry >= low_pass; });
    if (found == std::end(input_lp_values))
        return 0xFFFF;
    int index = static_cast<int>(found - std::begin(input_lp_values));
    // Firmware before 5 takes indices 5 and 13 for the next setting.
    if (workaround && (index == 5 || index == 13))
        ++index;
    return static_cast<uint16_t>(index);
}

uint16_t HighPassBits(int high_pass, int board)
{
    if (board <= BOARD_LAST_WITHOUT_2HZ && high_pass == 2000)
        return 0x20; // these boards have no 2 Hz setting: 0.5 Hz
    switch (high_pass) {
    case 500:
        return 0x20;
    case 2000:
        return 0xE0;
    case 5000:
        return 0x60;
    case 30000:
        return 0xA0;
    case 100000:
        return 0xE0;
    default:
        return 0x00;
    }
}

float FullScale(int gain)
{
    switch (gain) {
    case 1:
        return 125.0f;
    case 2:
        return 50.0f;
    case 3:
        return 25.0f;
    case 4:
        return 12.5f;
    case 5:
        return 5.0f;
    case 6:
        return 2.5f;
    default:
        return 250.0f;
    }
}

void Sleep(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo560Device::CZvo560Device(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvo560Device::CZvo560Device(int device_index, int model) : CDevice(device_index)
{
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

int CZvo560Device::CommonInitialization(int model)
{
    m_lp_index_workaround = true;
    m_sync_family = zvo560::SYNC_FAMILY;
    m_dac_params_sent = false;
    m_option_flag = true;
    m_inter_sample_delay = 1;
    m_bytes_per_sec = 100;
    m_channel_setup_index = 10;
    m_channel_setup_value = 0;
    m_reply_length = 0;
    m_dac_block_cache.Clear();
    if (model != MODEL)
        return 0;

    m_din_channels.resize(1);
    m_num_din_lines = 1;
    m_num_dout_lines = 0;
    m_bytes_per_sample = STREAM_WORD_BYTES;
    SetDeviceName("ZVO560");
    m_analog_channels.resize(1);
    m_analog_channels[0].SetNumChModes(5, 0);
    AddRecordingModes();
    m_dac_channels.resize(1);
    CDacChannel& output = m_dac_channels[0];
    output.SetNumChModes(1, 0);
    const Channel_Mode record = {5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxString(), wxString(), 0};
    output.PushChannelModeSetting(record, _("Volts"), _("Record"), -1, -1, 0, 0);
    output.SetParameters(dac_560_common_limits);
    m_max_speed = 200000.0f;         // all analog inputs together
    m_single_device_rate = 10000.0f; // a unit alone oversamples to this rate
    m_chain_rate = 100.0f;           // chained units oversample to this rate
    m_speed_shared = true;
    return 0;
}

void CZvo560Device::AddRecordingModes()
{
    struct ModeRow
    {
        const char* label;
        float range;
        float full_scale;
        int gain;
        unsigned code;
        int high_pass; // thousandths of a hertz
        int low_pass;  // hertz
    };
    static const ModeRow rows[] = {
        {"ECG1 0.5-30Hz 10mV", 20.0f, 12.5f, 4, 155, 500, 30},
        {"ECG2 0.05-150Hz 10mV", 20.0f, 12.5f, 4, 153, 50, 150},
        {"EMG 5-10kHz 10mV", 20.0f, 12.5f, 4, 155, 5000, 10000},
        {"EEG 0.5-30Hz 5mV", 10.0f, 5.0f, 5, 163, 500, 30},
        {"ERG 0.5-2kHz 2.5mV", 10.0f, 2.5f, 6, 163, 500, 2000},
    };
    CAnalogInChannel& input = m_analog_channels[0];
    for (const ModeRow& row : rows) {
        const Channel_Mode mode = {row.range, -row.range, row.full_scale, 65535.0f,   -row.full_scale,
                                   0.0f,      row.gain,   wxString(),     wxString(), row.code};
        input.PushChannelModeSetting(mode, _("mV"), wxGetTranslation(row.label), row.high_pass, row.low_pass, 0, 3);
    }
}

// ---- Requests -----------------------------------------------------------------------------------

bool CZvo560Device::Request(uint8_t request, uint16_t value, uint16_t index)
{
    uint8_t reply[REQUEST_REPLY_SPACE] = {};
    return Request(request, value, index, m_reply_length, reply);
}

bool CZvo560Device::Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply)
{
    // An emulated unit has no USB: the transport would search the bus for it.
    if (m_device_index < 0)
        return false;
    return m_usb.UsbVendorCmdRead(request, value, index, length, reply);
}

// ---- Identification -----------------------------------------------------------------------------

int CZvo560Device::InitializeDevice()
{
    CTraceLog::Append("CZvo560Device::InitializeDevice() entered\n");
    m_reply_length = 0;
    if (!CWiredIdentification::OpenKnownUnit(*this, [](int model) { return model == MODEL; }))
        return CODE_NO_DEVICE;
    CommonInitialization(MODEL);
    Sleep(10);
    return Identify();
}

int CZvo560Device::Identify()
{
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestIdentity(*this, reply))
        return CODE_RESTART_HARDWARE;
    m_hw_variant = CWiredIdentification::BoardNumber(m_serial_number);
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    if (m_firmware_level >= FIRMWARE_LONG_REPLIES)
        m_reply_length = LONG_REPLY_LENGTH;
    if (m_firmware_level >= FIRMWARE_OWN_LOWPASS_INDEX)
        m_lp_index_workaround = false;
    m_analog_used = 0xFF;
    m_dac_used.reset();

    // Halted, stimulator off, gain and filters of the first mode; the unit is closed until a
    // recording checks it again.
    Request(zvo560::REQ_STOP, HALT_WORD, 0);
    Request(zvo560::REQ_STIMULATOR_OFF, HALT_WORD, 0);
    SetInputMode();
    Request(zvo560::REQ_GAIN_FILTER, 12, 60);
    Sleep(10);
    m_usb.CloseUsbDev();
    return 0;
}

int CZvo560Device::SetInputMode()
{
    CTraceLog::Append("CZvo560Device::SetInputMode() entered\n");
    if (m_analog_channels.empty())
        return ERROR_CHANNEL_INFORMATION;
    CAnalogInChannel& input = m_analog_channels[0];
    int high_pass = 0;
    int low_pass = 0;
    int gain = 0;
    unsigned options = 0;
    if (input.GetCurrentValues(high_pass, low_pass, gain, options) != 0)
        return ERROR_CHANNEL_INFORMATION;
    const uint16_t lp_index = LowPassIndex(low_pass, m_lp_index_workaround);
    const uint16_t bits = static_cast<uint16_t>(HighPassBits(high_pass, m_hw_variant) | (4 * gain + 4));
    Sleep(15);
    if (!Request(zvo560::REQ_GAIN_FILTER, lp_index, bits)) {
        CTraceLog::Append("CZvo560Device::SetInputMode : Failed to Set Filter Values. \n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(15);
    const float full_scale = FullScale(gain);
    input.SetCurrentSlopeOffset(-1, full_scale, 65535.0f, -full_scale, 0.0f);
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo560Device::PreStartSetup(wxStatusBar*)
{
    CTraceLog::Append("CZvo560Device::PreStartSetup() entered\n");
    m_dout_value = 0;
    // The hardware rate per channel; a rate below one sample per second cannot be set up,
    // and nothing is sent for it.
    const double rate = std::floor(static_cast<double>(m_oversampling) * static_cast<double>(m_speed));
    if (!(rate >= 1.0 && rate <= static_cast<double>(INT32_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(rate);

    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    if (!Request(zvo560::REQ_STOP, STOP_WORD, STOP_WORD)) {
        CTraceLog::Append("CZvo560Device::PreStartSetup: Failed to Stop Recording\n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(25);
    m_channel_setup_index = m_analog_used[0] ? 1 : 0;
    m_channel_setup_value = static_cast<uint16_t>((m_dac_used[0] ? 1 : 0) + (m_din_used[0] ? 2 : 0));
    const int inputs = static_cast<int>(m_analog_used.count());
    // Negative (two's complement) whenever the unit must wait longer than one step per input.
    m_inter_sample_delay = static_cast<uint16_t>(inputs - zvo560::UNIT_CLOCK / hardware_rate);

    if (!m_dac_params_sent) {
        for (size_t output = 0; output < m_dac_channels.size(); ++output) {
            const int sent = SendDacParameters(static_cast<int>(output), true, true);
            Sleep(25);
            // The recording does not start without the protocol the user set.
            if (sent != 0)
                return sent;
        }
    }
    m_bytes_per_sec = hardware_rate * inputs * m_bytes_per_sample;
    SetInputMode();
    Sleep(25);
    if (!Request(zvo560::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index)) {
        CTraceLog::Append("CZvo560Device::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(25);
    if (!Request(zvo560::REQ_INTER_SAMPLE_DELAY, 0, m_inter_sample_delay)) {
        CTraceLog::Append("CZvo560Device::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    const uint16_t role = CWiredSync::RoleCode(*this);
    Sleep(100);
    Request(zvo560::REQ_SYNC_ROLE, role, 0);
    Sleep(25);
    return 0;
}

int CZvo560Device::StartAcquisition(int)
{
    CTraceLog::Append("CZvo560Device::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, 0);
}

// ---- Reading ------------------------------------------------------------------------------------

int CZvo560Device::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>& run, wxString&)
{
    return CWiredFrameReader::Read16(*this, values, capacity, frames, run);
}

// ---- Stopping, pausing, synchronisation and digital outputs --------------------------------------

int CZvo560Device::Stop()
{
    CTraceLog::Append("CZvo560Device::Stop() entered\n");
    m_usb.StopRecording();
    Sleep(100);
    if (IsOpen()) {
        if (!Request(zvo560::REQ_STOP, STOP_WORD, STOP_WORD))
            return CODE_COMMAND_FAILED;
        SyncStatus(false, false, false);
    }
    m_dac_block_cache.Clear();
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
    m_dac_params_sent = false;
    return 0;
}

int CZvo560Device::StopADConly()
{
    m_dac_block_cache.Clear();
    if (!IsOpen())
        return 0;
    return Request(zvo560::REQ_STOP, STOP_WORD, STOP_WORD) ? 1 : 0;
}

int CZvo560Device::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        Sleep(1);
        Request(zvo560::REQ_STOP, HALT_WORD, 0);
    }
    return 0;
}

int CZvo560Device::Restart(unsigned)
{
    if (IsOpen()) {
        Request(zvo560::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index);
        m_usb.ReStart();
    }
    return 0;
}

bool CZvo560Device::SyncStatus(bool drive, bool enable, bool query_only)
{
    return CWiredSync::Status(*this, zvo560::REQ_SYNC_SETUP, zvo560::REQ_SYNC_STATUS, drive, enable, query_only);
}

int CZvo560Device::SetDOutput(unsigned output)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return Request(zvo560::REQ_DIGITAL_OUTPUTS, m_dout_value, 0) ? 0 : CODE_COMMAND_FAILED;
}

// ---- Factory test -------------------------------------------------------------------------------

int CZvo560Device::TestDevice()
{
    if (CheckDevice() != 0)
        return 0;
    // The question is shown on the GUI thread; this worker waits for the answer.
    if (!CZvoQuestionHook::AskYesNo(_("Testing ZV560B"),
                                    _("Connect the ZV560B Test cable \n and press YES to Test Hardware\n NO to quit "
                                      "the Testing.")))
        return 0;
    SetTestReport(_("Testing ZV560B \n "));
    PostTestReportUpdate();
    Sleep(100);
    AppendTestReport(_("Congratulations!!!! Device Passed Test\n"));
    PostTestReportUpdate();
    m_usb.CloseUsbDev();
    return 0;
}
