#include "CZvo704Device.h"
#include "Zvo704Requests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CPlurimondConstants.h"
#include "CTraceLog.h"
#include "CWiredFrameDecoder.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CWiredOutputChanges.h"
#include "CProgressSink.h"
#include "CZvoUiHook.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int WORD704_BYTES = 4;
constexpr int DIGITAL_OUTPUTS_704 = 8;
// Entry of the start modes that names a hardware trigger.
constexpr int TRIGGER_START_MODE = 2;
// The unit's sample period counts in 10 µs.
constexpr int PERIOD_CLOCK_704 = 100000;

// 0 V at 2^29 counts, ±10 V at 2^28 and 3 × 2^28.
constexpr float RAW704_PLUS_10V = 805306368.0f;
constexpr float RAW704_MINUS_10V = 268435456.0f;

struct Model704
{
    int model;
    const char* name;
};
constexpr Model704 MODELS_704[] = {
    {7, "ZVO704"},       {8, "ZVO708"},        {9, "ZVO716"},        {202, "Corvan4_K9"},
    {203, "Corvan8_K9"}, {204, "Corvan16_K9"}, {206, "VORAND 6300"},
};

const char* NameOf704(int model)
{
    for (const Model704& row : MODELS_704) {
        if (row.model == model)
            return row.name;
    }
    return nullptr;
}

// The modes of an input of model 206: one calibration, a label and code word each.
struct GainMode704
{
    const char* label;
    unsigned code;
};
constexpr GainMode704 GAIN_MODES_206[] = {
    {"Gain x1", 0x60},   {"Gain x10", 0xA0},  {"Gain x100", 0xE0}, {"Gain x1000", 0xC0},
    {"Bit2 x100", 0xE2}, {"Bit3 x100", 0xE4}, {"Bit4 x100", 0xE8},
};

// Rate code and oversampling factor of the hardware rates that have their own.
struct RateRow704
{
    int rate;
    int factor;
    uint16_t code;
};
constexpr RateRow704 RATES_704[] = {
    {10, 20, 40}, {20, 10, 40},  {50, 4, 40},   {100, 1, 40}, {200, 1, 40},
    {500, 1, 32}, {1000, 1, 24}, {2000, 1, 16}, {5000, 1, 8},
};

void Pause704(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo704Device::CZvo704Device(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvo704Device::CZvo704Device(int device_index, int model) : CDevice(device_index)
{
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

void CZvo704Device::CommonInitialization(int model)
{
    m_sync_family = zvo704::SYNC_FAMILY;
    m_option_flag = true;
    m_sample_period = 1;
    m_timer_reload = 2;
    m_rate_code = 8;
    m_channel_off_mask = 10;
    m_bytes_per_sec = 100;
    const int inputs = zvo704::InputsOfModel(model);
    const char* name = NameOf704(model);
    if (inputs == 0 || !name)
        return;

    m_din_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = DIGITAL_OUTPUTS_704;
    m_bytes_per_sample = WORD704_BYTES;
    SetDeviceName(name);
    m_analog_channels.resize(static_cast<size_t>(inputs));
    for (CAnalogInChannel& input : m_analog_channels)
        AddRecordingModes(input, model);
    m_dac_channels.resize(static_cast<size_t>(inputs));
    const Channel_Mode record = {10.0f, -10.0f, 10.0f, 65535.0f, 0.0f, 32767.0f, 1, wxString(), wxString(), 0};
    for (CDacChannel& output : m_dac_channels) {
        output.SetNumChModes(1, 0);
        output.PushChannelModeSetting(record, _("Volts"), _("Record"), -1, -1, 0, 0);
        output.SetParameters(dac_704_common_limits);
    }
    m_max_speed = 5000.0f;
    m_single_device_rate = 1000.0f;
    m_chain_rate = 200.0f;
    m_speed_shared = false; // every input may record at the highest speed
}

void CZvo704Device::AddRecordingModes(CAnalogInChannel& input, int model)
{
    auto mode = [](unsigned code) {
        return Channel_Mode{10.0f,      -10.0f,     10.0f, RAW704_PLUS_10V, -10.0f, RAW704_MINUS_10V, 1,
                            wxString(), wxString(), code};
    };
    if (model != 206) {
        input.SetNumChModes(1, 0);
        input.PushChannelModeSetting(mode(0), _("Volts"), _("Record"), -1, -1, 0, 0);
        return;
    }
    // The gain modes share one calibration: choosing one changes only the label and code
    // word the channel keeps, not the unit.
    input.SetNumChModes(static_cast<int>(std::size(GAIN_MODES_206)), 0);
    for (const GainMode704& row : GAIN_MODES_206)
        input.PushChannelModeSetting(mode(row.code), _("Volts"), wxGetTranslation(row.label), -1, -1, 0, 0);
}

// ---- Requests -----------------------------------------------------------------------------------

bool CZvo704Device::Request(uint8_t request, uint16_t value, uint16_t index)
{
    uint8_t reply[zvo704::REPLY_LENGTH] = {};
    return Request(request, value, index, zvo704::REPLY_LENGTH, reply);
}

bool CZvo704Device::Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply)
{
    // An emulated unit has no USB: the transport would search the bus for it.
    if (m_device_index < 0)
        return false;
    return m_usb.UsbVendorCmdRead(request, value, index, length, reply);
}

// ---- Identification -----------------------------------------------------------------------------

void CZvo704Device::ClearBlockCache()
{
    for (CDacBlockCache& slot : m_dac_block_cache)
        slot.Clear();
}

int CZvo704Device::OutputsToSetUp(uint16_t available) const
{
    const bool complete = (m_model == 7 && available == 0x000F) || (m_model == 8 && available == 0x00FF) ||
                          (m_model == 9 && available == 0xFFFF);
    if (complete)
        return zvo704::InputsOfModel(m_model);
    // The editions always say what they have; a standard unit only when channels are missing.
    wxLogMessage(_("Channels available %x"), static_cast<unsigned>(available));
    if (m_model == 8 || m_model == 203)
        return 8;
    if (m_model == 9 || m_model == 204)
        return 16;
    return 4;
}

int CZvo704Device::InitializeDevice()
{
    ClearBlockCache();
    if (!CWiredIdentification::OpenKnownUnit(*this, [](int model) { return NameOf704(model) != nullptr; }))
        return CODE_NO_DEVICE;
    CommonInitialization(m_model);
    Stop();
    Pause704(10);
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestIdentity(*this, reply))
        return CODE_RESTART_HARDWARE;
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);

    // A 0 bit of the first two reply bytes is a channel that is present.
    uint8_t availability[zvo704::REPLY_LENGTH] = {0xFF, 0xFF};
    const bool answered = Request(zvo704::REQ_AVAILABILITY, zvo704::QUERY_VALUE, 0, zvo704::REPLY_LENGTH, availability);
    const uint16_t available =
        answered ? static_cast<uint16_t>((~availability[0] & 0xFF) | ((~availability[1] & 0xFF) << 8)) : 0;
    const int outputs = OutputsToSetUp(available);
    // The masks hold what is present until a recording's set-up puts the channels in use.
    m_analog_used = available;
    m_dac_used = available;
    for (int output = 0; output < outputs; ++output) {
        Pause704(5);
        SendDacParameters(output, true, false);
    }
    Pause704(5);
    uint8_t status[zvo704::REPLY_LENGTH] = {};
    Request(zvo704::REQ_STATUS, zvo704::QUERY_VALUE, 0, zvo704::REPLY_LENGTH, status);
    if (status[0] != 0)
        m_option_flag = false;
    m_usb.CloseUsbDev();
    return 0;
}

int CZvo704Device::SetInputMode()
{
    CTraceLog::Append("CZvo704Device::SetInputMode() entered\n");
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

void CZvo704Device::SetSampleTimer(int hardware_rate)
{
    const int period = PERIOD_CLOCK_704 / hardware_rate;
    m_sample_period = static_cast<uint16_t>(period);
    const int reload = 2 * period - 1;
    m_rate_code = hardware_rate < 10 ? 120 : 8;
    int factor = 1;
    for (const RateRow704& row : RATES_704) {
        if (row.rate == hardware_rate) {
            factor = row.factor;
            m_rate_code = row.code;
        }
    }
    // The slowest rates run the timer faster and take more sub-samples per frame.
    m_timer_reload = static_cast<uint16_t>(static_cast<uint16_t>(reload) / factor);
    m_oversampling *= factor;
}

int CZvo704Device::PreStartSetup(CProgressSink* progress)
{
    CTraceLog::Append("CZvo704Device::PreStartSetup() entered\n");
    // The hardware rate per channel; a rate below one sample per second cannot be set up,
    // and nothing is sent for it.
    const float product = static_cast<float>(m_oversampling) * m_speed;
    if (!(product >= 1.0f && product < static_cast<float>(INT_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(product);
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;

    m_channel_off_mask = static_cast<uint16_t>(~(m_analog_used.to_ullong() | m_dac_used.to_ullong()) & 0xFFFF);
    SetSampleTimer(hardware_rate);
    for (size_t output = 0; output < m_dac_channels.size(); ++output) {
        const CZvoUiHook::BusyCursor busy;
        CProgressSink::Or(progress).Message(
            wxString::Format(_("Setting up hardware channel %d"), static_cast<int>(output) + 1));
        // The recording does not start with an output whose neutral block the unit did not take.
        const int sent = SendDacParameters(static_cast<int>(output), true, true);
        if (sent != 0)
            return sent;
    }
    const int words = static_cast<int>(m_analog_used.count() + m_dac_used.count());
    m_bytes_per_sec = static_cast<int>(
        std::min<long long>(static_cast<long long>(hardware_rate) * m_bytes_per_sample * words, INT_MAX));
    if (!Request(zvo704::REQ_CHANNEL_SETUP, m_option_flag ? 0 : 1, static_cast<uint16_t>(words)))
        return CODE_COMMAND_FAILED;
    SetInputMode();
    Request(zvo704::REQ_SAMPLE_TIMER, m_timer_reload, m_channel_off_mask);
    CProgressSink::Or(progress).Message(_("Hardware setup completed."));
    return 0;
}

int CZvo704Device::StartAcquisition(int start_all)
{
    CTraceLog::Append("CZvo704Device::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    // The recording does not start when the outputs asked for did not.
    const int started = StartDacs(start_all != 0 ? 0xFFFFu : 0u, true, true);
    if (started != 0)
        return started;
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, 0);
}

// ---- Reading ------------------------------------------------------------------------------------

int CZvo704Device::ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                            wxString& event_text)
{
    const int code = CWiredFrameReader::Take(*this, WORD704_BYTES, values, capacity, frames, run);
    if (code != 0 || frames == 0)
        return code;
    if (CWiredFrameDecoder::Decode32(m_raw_buffer.get(), frames, std::max(m_oversampling, 1), m_used_analog_channels,
                                     m_used_dac_channels, m_used_din_channels, values, event_frame))
        event_text = wxGetTranslation(CPlurimondConstants::m_start_comboStrings[TRIGGER_START_MODE]);
    return 0;
}

// ---- Stopping, pausing, synchronisation and digital outputs --------------------------------------

int CZvo704Device::Stop()
{
    CTraceLog::Append("CZvo704Device::Stop() entered\n");
    m_usb.StopRecording();
    Pause704(100);
    if (IsOpen()) {
        SetDOutput(0);
        // The stop of sampling, then of every output.
        if (!Request(zvo704::REQ_STOP_SAMPLING, 0, 0) || !Request(zvo704::REQ_STOP_OUTPUTS, 0, 0))
            return CODE_COMMAND_FAILED;
        SyncStatus(false, false, false);
    }
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
    return 0;
}

int CZvo704Device::StopADConly()
{
    if (!IsOpen())
        return 0;
    return Request(zvo704::REQ_STOP_SAMPLING, 0, 0) ? 1 : 0;
}

int CZvo704Device::Pause()
{
    if (!IsOpen())
        return 0;
    m_usb.Pause();
    Pause704(1);
    Request(zvo704::REQ_STOP_SAMPLING, 0, 0);
    return Request(zvo704::REQ_STOP_OUTPUTS, 0, 0) ? 0 : CODE_COMMAND_FAILED;
}

int CZvo704Device::Restart(unsigned)
{
    if (IsOpen()) {
        Request(zvo704::REQ_SAMPLE_TIMER, m_timer_reload, m_channel_off_mask);
        m_usb.ReStart();
    }
    return 0;
}

bool CZvo704Device::SyncStatus(bool drive, bool enable, bool query_only)
{
    CheckDevice();
    if (!IsOpen())
        return false;
    uint16_t word = 0;
    uint8_t reply[zvo704::REPLY_LENGTH] = {};
    if (!query_only) {
        word = static_cast<uint16_t>((drive ? 1 : 0) + (enable ? 2 : 0));
        Request(zvo704::REQ_SYNC_SETUP, word, 0, zvo704::REPLY_LENGTH, reply);
    }
    reply[0] = 0;
    Request(zvo704::REQ_STATUS, word, 0, zvo704::REPLY_LENGTH, reply);
    return reply[0] != 0;
}

int CZvo704Device::SetDOutput(unsigned output)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return Request(zvo704::REQ_DIGITAL_OUTPUTS, m_dout_value, 0) ? 0 : CODE_COMMAND_FAILED;
}

int CZvo704Device::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}
