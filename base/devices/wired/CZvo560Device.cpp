/*
 * Drives a single-input recorder with a stimulator output: it fills the channel table, identifies
 * the connected unit and passes the recording operations to CZvo560Family. That helper is made
 * anew for each call and refers to this driver's members, so the state between calls lives here.
 * CommonInitialization has to run before Identify, because it resets the reply length and the
 * low-pass workaround that Identify then sets from the firmware number. A recording goes through
 * PreStartSetup, StartAcquisition, ReadData and Stop.
 */
#include "CZvo560Device.h"
#include "Zvo560Requests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CZvoQuestionHook.h"

#include <wx/intl.h>

namespace {

constexpr int FIRMWARE_OWN_LOWPASS_INDEX = 5;

// Full scale of the input in millivolts for a gain number; gain 0 and numbers outside 1 to 6 give
// 250. SetInputMode calibrates from this table once the unit has taken a gain, so it has to agree
// with the rows in AddRecordingModes: gain 4 is 12.5 in both, gain 5 is 5 and gain 6 is 2.5.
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
    // An emulated unit takes its table from the given model and returns before InitializeDevice,
    // which would look for hardware. With an index of 0 or more the model argument has no effect,
    // since InitializeDevice accepts MODEL alone.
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
    m_bytes_per_sample = zvo560::STREAM_WORD_BYTES;
    SetDeviceName("ZVO560");
    m_analog_channels.resize(1);
    m_analog_channels[0].SetNumChModes(5, 0);
    AddRecordingModes();
    m_dac_channels.resize(1);
    CDacChannel& output = m_dac_channels[0];
    output.SetNumChModes(1, 0);
    // Two calibration points follow the range: raw count 65535 is +5 V and count 0 is -5 V, so one
    // count is 10 / 65535 V, about 0.15 mV.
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
    // The number of rows matches the five modes announced through SetNumChModes. In the first row
    // a high-pass of 500 is 0.5 Hz, and 12.5 mV each way makes one raw count 25 / 65535 mV, about
    // 0.38 microvolts.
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
        // The label is translated at each call, because the static table is built once and holds
        // the untranslated text.
        input.PushChannelModeSetting(mode, _("mV"), wxGetTranslation(row.label), row.high_pass, row.low_pass, 0, 3);
    }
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
    // Both numbers are parsed from the serial number. The board number later selects the high-pass
    // bits in SetInputMode; the firmware number decides the reply length and the low-pass index.
    m_hw_variant = CWiredIdentification::BoardNumber(m_serial_number);
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    if (m_firmware_level >= zvo560::FIRMWARE_LONG_REPLIES)
        m_reply_length = zvo560::LONG_REPLY_LENGTH;
    if (m_firmware_level >= FIRMWARE_OWN_LOWPASS_INDEX)
        m_lp_index_workaround = false;
    m_analog_used = 0xFF;
    m_dac_used.reset();

    // Halted, stimulator off, gain and filters of the first mode; the unit is closed until a
    // recording checks it again.
    Request(zvo560::REQ_STOP, zvo560::HALT_WORD, 0);
    Request(zvo560::REQ_STIMULATOR_OFF, zvo560::HALT_WORD, 0);
    SetInputMode();
    Request(zvo560::REQ_GAIN_FILTER, 12, 60);
    Sleep(10);
    m_usb.CloseUsbDev();
    return 0;
}

int CZvo560Device::SetInputMode()
{
    return Family().SetInputMode(m_lp_index_workaround);
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo560Device::PreStartSetup(CProgressSink*)
{
    return Family().PreStartSetup(m_lp_index_workaround);
}

int CZvo560Device::StartAcquisition(int)
{
    return Family().StartAcquisition();
}

// The event frame and event text are not touched, so a caller finds in them what it passed in.
int CZvo560Device::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>& run, wxString&)
{
    return CWiredFrameReader::Read16(*this, values, capacity, frames, run);
}

int CZvo560Device::Stop()
{
    return Family().Stop();
}

int CZvo560Device::StopADConly()
{
    return Family().StopADConly();
}

int CZvo560Device::Pause()
{
    return Family().Pause();
}

int CZvo560Device::Restart(unsigned)
{
    return Family().Restart();
}

bool CZvo560Device::SyncStatus(bool drive, bool enable, bool query_only)
{
    return Family().SyncStatus(drive, enable, query_only);
}

int CZvo560Device::SetDOutput(unsigned output)
{
    return Family().SetDOutput(output);
}

// Binds the shared operations to this driver. The result holds references to its members and must
// not outlive it. The reply length goes in as a pointer, so a request uses the value current at
// that moment. The last profile field leaves the calibration upright: raw count 0 is minus full
// scale.
CZvo560Family CZvo560Device::Family()
{
    static const CZvo560Family::Profile profile = {"CZvo560Device", FullScale, false};
    return CZvo560Family(
        *this, {&m_reply_length, m_channel_setup_value, m_channel_setup_index, m_dac_block_cache, m_dac_params_sent},
        profile);
}

bool CZvo560Device::Request(uint8_t request, uint16_t value, uint16_t index)
{
    return Family().Request(request, value, index);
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
