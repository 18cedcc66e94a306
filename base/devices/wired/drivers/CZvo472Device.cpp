#include "CZvo472Device.h"
#include "CSequenceMessage.h"
#include "Zvo472Requests.h"
#include "ZvoErrorCodes.h"

#include "CWiredIdentification.h"
#include "CWiredScanList.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int MODEL_ZVO472 = 3;
constexpr int MODEL_ZVO372 = 5;
constexpr int WORD472_BYTES = 2;
// The older command set takes none of the base's steps: the driver has its own.
const CWiredDevice::Traits TRAITS_472 = {"CZvo472Device", CWiredDevice::FrameFormat::MarkedWords16,
                                         zvo472::REPLY_LENGTH};
constexpr int FRONT_MODES_472 = 4;
// The start waits for twice one sub-sample's bytes, up to 99 times 10 ms apart.
constexpr int DATA_TRIES_472 = 99;
constexpr int DATA_CHECK_SPACE_472 = 1024;

bool IsModel472(int model)
{
    return model == MODEL_ZVO472 || model == MODEL_ZVO372;
}

// A plain mode: slope and offset only, no filters, mode number 1.
struct Mode472
{
    const char* label;
    const char* units;
    float full_scale;
    float raw_top;
    unsigned code;
};
// The front inputs' modes in their order; the amplifier modes read ±0.005 at the ends of
// the range, although their units say "mV".
constexpr Mode472 FRONT_MODES[FRONT_MODES_472] = {
    {"BNC", "Volts", 5.0f, 65535.0f, 3},
    {"0.3-35Hz", "mV", 0.005f, 65535.0f, 2},
    {"0.03-150Hz", "mV", 0.005f, 65535.0f, 1},
    {"3-10KHz", "mV", 0.005f, 65535.0f, 0},
};
constexpr Mode472 DIN8_MODE = {"DIN8", "Volts", 5.0f, 65535.0f, 0};
// The output's 12-bit read-back.
constexpr Mode472 RECORD_MODE_472 = {"Record", "Volts", 5.0f, 4096.0f, 0};

void Push472(CHardwareChannel& channel, const Mode472& row)
{
    const Channel_Mode mode = {row.full_scale, -row.full_scale, row.full_scale, row.raw_top, -row.full_scale, 0.0f, 1,
                               wxString(),     wxString(),      row.code};
    channel.PushChannelModeSetting(mode, wxGetTranslation(row.units), wxGetTranslation(row.label), -1, -1, 0, 0);
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo472Device::CZvo472Device(int device_index, int model) : CWiredDevice(device_index, TRAITS_472)
{
    BuildUnit(model);
}

int CZvo472Device::CommonInitialization(int model)
{
    m_sync_family = 0;
    m_scan_count_word = 1;
    m_scan_interval_word = 21;
    if (!IsModel472(model))
        return 0;

    m_analog_channels.resize(4);
    SetDeviceName(model == MODEL_ZVO472 ? "ZVO472" : "ZVO372");
    m_max_speed = model == MODEL_ZVO472 ? 100000.0f : 10000.0f;
    m_single_device_rate = 1000.0f;
    m_chain_rate = 1000.0f;
    m_speed_shared = true; // the highest speed is shared among the inputs in use
    AddInputModes(model);
    for (size_t input = 2; input < 4; ++input) {
        m_analog_channels[input].SetNumChModes(1, 0);
        Push472(m_analog_channels[input], DIN8_MODE);
    }
    m_din_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = WORD472_BYTES;
    m_dac_channels.resize(1);
    CDacChannel& output = m_dac_channels[0];
    output.SetNumChModes(1, 0);
    Push472(output, RECORD_MODE_472);
    output.SetParameters(dac_472_common_limits);
    return 0;
}

void CZvo472Device::AddInputModes(int model)
{
    CAnalogInChannel& first = m_analog_channels[0];
    CAnalogInChannel& second = m_analog_channels[1];
    first.SetNumChModes(FRONT_MODES_472, 0);
    if (model == MODEL_ZVO472) {
        second.SetNumChModes(FRONT_MODES_472, 0);
        for (const Mode472& row : FRONT_MODES) {
            Push472(first, row);
            Push472(second, row);
        }
        return;
    }
    // The second front input of model 5 has the plain input only.
    second.SetNumChModes(1, 0);
    Push472(first, FRONT_MODES[0]);
    Push472(second, FRONT_MODES[0]);
    for (int k = 1; k < FRONT_MODES_472; ++k)
        Push472(first, FRONT_MODES[k]);
}

// ---- Identification -----------------------------------------------------------------------------

int CZvo472Device::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    m_firmware_level = 0;
    // The transport is opened where it stands and stays open from here on.
    if (!CWiredIdentification::OpenKnownUnit(*this, IsModel472, false))
        return CODE_NO_DEVICE;
    CommonInitialization(m_model);
    Stop(); // parked, the stimulator at 0 V
    if (!CWiredIdentification::RequestDateIdentity(*this, zvo472::REQ_IDENTIFY))
        return CODE_RESTART_HARDWARE;
    return 0;
}

int CZvo472Device::CheckDevice()
{
    return 0;
}

int CZvo472Device::TestDevice()
{
    return 0;
}

// ---- Input modes, scan set-up and start ---------------------------------------------------------

int CZvo472Device::SetInputMode()
{
    Trace("::SetInputMode() entered\n");
    CheckDevice();
    if (m_analog_channels.size() < 2)
        return ERROR_CHANNEL_INFORMATION;
    unsigned first = 0;
    unsigned second = 0;
    int code = m_analog_channels[0].GetCurrentUSBValueToSend(first);
    if (code == 0)
        code = m_analog_channels[1].GetCurrentUSBValueToSend(second);
    if (code != 0)
        return code;
    const uint16_t modes = static_cast<uint16_t>((second * 4) | first);
    return RequestOut(zvo472::REQ_INPUT_MODES, 0, modes) ? 0 : CODE_COMMAND_FAILED;
}

int CZvo472Device::ConfigureChannels(unsigned fire)
{
    int rate = 0;
    if (!CWiredScanList::ScanRate(*this, rate))
        return CODE_COMMAND_FAILED;
    uint8_t list[zvo472::INPUTS_472] = {};
    const int inputs = CWiredScanList::Fill(zvo472::SCAN_CODES_472, zvo472::INPUTS_472, m_analog_used, list);
    m_scan_count_word = static_cast<uint16_t>(inputs);
    if (!Request(zvo472::REQ_SCAN_LIST, CWiredScanList::Word(list, 0), CWiredScanList::Word(list, 2)))
        return CODE_COMMAND_FAILED;
    m_scan_interval_word = CWiredScanList::Interval(rate, inputs);
    // The unit appends the stimulator's read-back to every sub-sample.
    if (m_dac_used[0])
        m_scan_count_word = static_cast<uint16_t>(m_scan_count_word + zvo472::EXTRA_WORDS);
    if (!Request(zvo472::REQ_SCAN_INTERVAL, m_scan_interval_word, m_scan_count_word))
        return CODE_COMMAND_FAILED;
    if (fire != 0) {
        // Scanning does not start without the protocol the recording asks for.
        const int started = StartDacs(1, true, true);
        if (started != 0)
            return started;
    }
    RequestOut(zvo472::REQ_START_SCAN, zvo472::START_SCAN_VALUE, zvo472::START_SCAN_INDEX);
    return 0;
}

int CZvo472Device::StartAcquisition(int fire)
{
    Trace("::StartAcquisition() entered\n");
    int rate = 0;
    if (!CWiredScanList::ScanRate(*this, rate))
        return CODE_COMMAND_FAILED;
    int code = SetInputMode();
    if (code != 0)
        return code;
    code = ConfigureChannels(static_cast<unsigned>(fire));
    if (code != 0)
        return code == CODE_DAC_SETTINGS ? code : CODE_COMMAND_FAILED;

    // Twice one sub-sample must arrive before the start counts as done; those bytes are
    // dropped. The hint is twice the stream's byte rate.
    const int check = std::min(2 * m_num_channels_used * m_bytes_per_sample, DATA_CHECK_SPACE_472);
    const long long hint = static_cast<long long>(rate) * check;
    const int started = m_usb.StartRecordingDataFromDevice(static_cast<int>(std::min<long long>(hint, INT_MAX)), 0);
    Sleep(1);
    if (started != 0) {
        Stop();
        return started;
    }
    uint8_t dropped[DATA_CHECK_SPACE_472];
    int got = CODE_INSUFFICIENT_DATA;
    for (int tries = 0; tries < DATA_TRIES_472; ++tries) {
        got = m_usb.ReadData(dropped, check);
        if (got == 0)
            break;
        Sleep(10);
    }
    Trace("::StartAcquisition: Bytes Read\n");
    if (got == 0)
        return 0;
    Stop();
    return got;
}

// ---- Stopping, pausing, output changes ----------------------------------------------------------

int CZvo472Device::Stop()
{
    Trace("::Stop() entered\n");
    StopStream(100);
    if (IsOpen()) {
        Request(zvo472::REQ_SCAN_INTERVAL, zvo472::PARK_INTERVAL, zvo472::PARK_COUNT);
        Sleep(5);
        RequestOut(zvo472::REQ_LEVEL, zvo472::MID_SCALE, 0);
    }
    ReleaseRawBuffer();
    return 0;
}

int CZvo472Device::StopADConly()
{
    // The stimulator keeps running and the read buffer is kept.
    Trace("::Stop() entered\n");
    StopStream(10);
    if (IsOpen())
        Request(zvo472::REQ_SCAN_INTERVAL, zvo472::PARK_INTERVAL, zvo472::PARK_COUNT);
    return 0;
}

int CZvo472Device::Pause()
{
    if (!IsOpen())
        return 0;
    m_usb.Pause();
    Sleep(100);
    // The stored interval and count without the scan start halt the scanning.
    if (!Request(zvo472::REQ_SCAN_INTERVAL, m_scan_interval_word, m_scan_count_word))
        return CODE_COMMAND_FAILED;
    Sleep(50);
    return 0;
}

int CZvo472Device::Restart(unsigned outputs)
{
    if (!IsOpen())
        return CODE_NO_DEVICE;
    Sleep(10);
    StartDacs(outputs, true, true);
    Sleep(10);
    if (ConfigureChannels(outputs) != 0)
        return CODE_NO_DEVICE;
    m_usb.ReStart();
    return 0;
}

int CZvo472Device::SetDOutput(unsigned)
{
    return CODE_NOT_SUPPORTED;
}

int CZvo472Device::ChangeOutputSetting(const CSequenceMessage& message)
{
    Trace("::ChangeOutputSetting\n");
    // The unit has no digital outputs: only the output's change is applied.
    CSequenceMessage output_only(message);
    output_only.m_dout_on.reset();
    output_only.m_dout_keep.set();
    return CWiredDevice::ChangeOutputSetting(output_only);
}
