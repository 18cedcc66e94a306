#include "CZvo648Device.h"
#include "CZvo648SelfTest.h"
#include "Zvo648Requests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameDecoder.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CWiredOutputChanges.h"
#include "CWiredStimulatorBlock.h"
#include "CWiredSync.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr uint16_t REPLY_648_LONG = 8;
constexpr int FIRMWARE_648_LONG_REPLIES = 4;
constexpr int FIRMWARE_648_TRIM_PAIR = 1;
constexpr int FIRMWARE_648_MID_SCALE_ZERO = 2;
constexpr int WORD_648_BYTES = 2;
constexpr uint16_t REPLY_648_SPACE = 64;
constexpr int BIO_INPUTS_648 = 2;
constexpr int PLAIN_INPUTS_648 = 8;
constexpr int DIGITAL_LINES_648 = 8;
// The trim reply of the preparation, and the factory trims of a firmware-1 unit that has not
// been adjusted yet.
constexpr uint16_t TRIM_REPLY_648_SHORT = 8;
constexpr uint8_t FACTORY_TRIM1_648 = 46;
constexpr uint8_t FACTORY_TRIM2_648 = 47;

// 100 × the low-pass frequency at which each clock range of the filter begins.
constexpr long long CLOCK_RANGE_648_STARTS[] = {2077,    4153,     8305,     16611,   33221,   66431,
                                                132901,  265701,   531401,   1063001, 2126001, 4252001,
                                                8503001, 17010001, 34010001, 68030001};

// The filter clock of a low-pass setting (hertz): its range (the range starts not above
// 100 × the frequency; from the last start on, 0) and its count, the integer part of
// 2^(range + 10) × -2078 / (100 × frequency) + 2048, kept in 16 bits.
void FilterClock648(int low_pass, uint16_t& count, uint16_t& range)
{
    const long long v = 100LL * low_pass;
    const long long* end = std::end(CLOCK_RANGE_648_STARTS);
    long long r = std::upper_bound(std::begin(CLOCK_RANGE_648_STARTS), end, v) - std::begin(CLOCK_RANGE_648_STARTS);
    if (v >= *(end - 1))
        r = 0;
    const double clock = std::ldexp(1.0, static_cast<int>(r) + 10) * -2078.0 / static_cast<double>(v) + 2048.0;
    count = static_cast<uint16_t>(CWiredStimulatorBlock::Truncate(clock) & 0xFFFF);
    range = static_cast<uint16_t>(r);
}

// Coupling bits, base range (mV) and gain number of a bio-amplifier mode.
struct Coupling648
{
    uint16_t bits;
    float base_range;
    int gain;
};

Coupling648 CouplingOf648(int high_pass, int mode_number)
{
    // With a gain the coupled settings pass a ×4 stage: a quarter of the range, one gain less.
    const bool gained = mode_number >= 1;
    const int after_stage = gained ? mode_number - 1 : 0;
    switch (high_pass) {
    case 0:
        return {0x80, 1000.0f, gained ? mode_number : 0};
    case 30:
        return gained ? Coupling648{0x20, 250.0f, after_stage} : Coupling648{0x00, 1000.0f, 0};
    case 300:
        return gained ? Coupling648{0x60, 250.0f, after_stage} : Coupling648{0x40, 1000.0f, 0};
    case 3000:
        return gained ? Coupling648{0xA0, 250.0f, after_stage} : Coupling648{0xC0, 1000.0f, 0};
    default:
        return {0x00, 1000.0f, gained ? mode_number : 0};
    }
}

float GainFactor648(int gain)
{
    switch (gain) {
    case 1:
        return 0.5f;
    case 2:
        return 1.0f / 5.0f;
    case 3:
        return 1.0f / 10.0f;
    case 4:
        return 1.0f / 20.0f;
    case 5:
        return 1.0f / 50.0f;
    case 6:
        return 1.0f / 100.0f;
    default:
        return 1.0f;
    }
}

void Sleep648(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo648Device::CZvo648Device(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvo648Device::CZvo648Device(int device_index, int model) : CDevice(device_index)
{
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

int CZvo648Device::CommonInitialization(int model)
{
    m_sync_family = 2; // chains with the model-17 units
    m_option_flag = true;
    m_inter_sample_delay = 1;
    m_bytes_per_sec = 100;
    m_channel_setup_index = 10;
    m_channel_setup_value = 0;
    m_hv_amplitude = 0;
    m_dac_block_cache.Clear();
    m_hv_block_cache.Clear();
    if (model != MODEL)
        return 0;

    m_din_channels.resize(1);
    m_num_din_lines = DIGITAL_LINES_648;
    m_num_dout_lines = DIGITAL_LINES_648;
    m_bytes_per_sample = WORD_648_BYTES;
    SetDeviceName("ZVO648");
    m_analog_channels.resize(BIO_INPUTS_648 + PLAIN_INPUTS_648);
    AddBioAmplifierModes();
    const Channel_Mode volts = {10.0f, -10.0f, 10.0f, 65535.0f, -10.0f, 0.0f, 1, wxString(), wxString(), 0};
    for (size_t k = BIO_INPUTS_648; k < m_analog_channels.size(); ++k) {
        m_analog_channels[k].SetNumChModes(1, 0);
        m_analog_channels[k].PushChannelModeSetting(volts, _("Volts"), _("Record"), -1, -1, 0, 0);
    }
    m_dac_channels.resize(2);
    m_dac_channels[0].SetNumChModes(1, 0);
    m_dac_channels[0].PushChannelModeSetting(volts, _("Volts"), _("Record"), -1, -1, 0, 0);
    m_dac_channels[0].SetParameters(dac_648_common_limits);
    // The current output's words count 2048 at 0 mA and 4096 at 10 mA.
    const Channel_Mode milliamperes = {20.0f, 0.0f, 10.0f, 4096.0f, 0.0f, 2048.0f, 1, wxString(), wxString(), 0};
    m_dac_channels[1].SetNumChModes(1, 0);
    m_dac_channels[1].PushChannelModeSetting(milliamperes, _("mA"), _("Record"), -1, -1, 0, 0);
    m_dac_channels[1].SetParameters(dac_648HV_common_limits);
    m_max_speed = 200000.0f;        // all analog inputs together
    m_single_device_rate = 1000.0f; // a unit alone oversamples to this rate
    m_chain_rate = 1000.0f;
    m_speed_shared = true;
    return 0;
}

void CZvo648Device::AddBioAmplifierModes()
{
    struct BioModeRow
    {
        const char* label;
        float range;
        float full_scale;
        int gain;
        unsigned code;
        int high_pass; // thousandths of a hertz
        int low_pass;  // hertz
    };
    static const BioModeRow rows[] = {
        {"DC", 1000.0f, 1000.0f, 0, 37, 0, 10000},          {"0.3-30Hz 5mV", 20.0f, 20.0f, 6, 155, 300, 30},
        {"0.03-150Hz  5mV", 20.0f, 20.0f, 6, 153, 30, 150}, {"3-10KHz  5mV", 20.0f, 20.0f, 6, 155, 3000, 10000},
        {"0.3-30Hz  2.5mV", 10.0f, 10.0f, 7, 163, 300, 30},
    };
    for (int input = 0; input < BIO_INPUTS_648; ++input)
        m_analog_channels[static_cast<size_t>(input)].SetNumChModes(4, 0);
    for (const BioModeRow& row : rows) {
        const Channel_Mode mode = {row.range, -row.range, row.full_scale, 65535.0f,   -row.full_scale,
                                   0.0f,      row.gain,   wxString(),     wxString(), row.code};
        for (int input = 0; input < BIO_INPUTS_648; ++input)
            m_analog_channels[static_cast<size_t>(input)].PushChannelModeSetting(
                mode, _("mV"), wxGetTranslation(row.label), row.high_pass, row.low_pass, 0, 2);
    }
}

// ---- Requests -----------------------------------------------------------------------------------

bool CZvo648Device::Request(uint8_t request, uint16_t value, uint16_t index)
{
    uint8_t reply[REPLY_648_SPACE] = {};
    return Request(request, value, index, m_reply_length, reply);
}

bool CZvo648Device::Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply)
{
    // An emulated unit has no USB: the transport would search the bus for it.
    if (m_device_index < 0)
        return false;
    return m_usb.UsbVendorCmdRead(request, value, index, length, reply);
}

// ---- Identification -----------------------------------------------------------------------------

int CZvo648Device::InitializeDevice()
{
    CTraceLog::Append("CZvo648Device::InitializeDevice() entered\n");
    m_reply_length = 0;
    if (!CWiredIdentification::OpenKnownUnit(*this, [](int model) { return model == MODEL; }))
        return CODE_NO_DEVICE;
    CommonInitialization(MODEL);
    Sleep648(10);
    return Identify();
}

int CZvo648Device::Identify()
{
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestIdentity(*this, reply))
        return CODE_RESTART_HARDWARE;
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    if (m_firmware_level >= FIRMWARE_648_LONG_REPLIES)
        m_reply_length = REPLY_648_LONG;
    m_analog_used = 0xFF;
    m_dac_used.reset();

    // Output 1 at 0 V, output 2 off; the trim pair of a firmware-1 unit adjusted; filters and
    // gains of the first modes. The unit is closed until a recording checks it again.
    Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, 0);
    Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT2_OFF, 1);
    if (m_firmware_level == FIRMWARE_648_TRIM_PAIR) {
        FindOffset();
        FindOffset();
    }
    SetInputMode();
    m_usb.CloseUsbDev();
    return 0;
}

int CZvo648Device::SetInputMode()
{
    CTraceLog::Append("CZvo648Device::SetInputMode() entered\n");
    for (int input = 0; input < BIO_INPUTS_648; ++input) {
        const int code = SetBioAmplifierInput(input);
        if (code != 0)
            return code;
    }
    return 0;
}

int CZvo648Device::SetBioAmplifierInput(int input)
{
    if (m_analog_channels.size() <= static_cast<size_t>(input))
        return ERROR_CHANNEL_INFORMATION;
    CAnalogInChannel& channel = m_analog_channels[static_cast<size_t>(input)];
    int high_pass = 0;
    int low_pass = 0;
    int mode_number = 0;
    unsigned options = 0;
    if (channel.GetCurrentValues(high_pass, low_pass, mode_number, options) != 0)
        return ERROR_CHANNEL_INFORMATION;
    const uint16_t input_index = static_cast<uint16_t>(256 * input);
    uint16_t clock_count = 0;
    uint16_t clock_range = 0;
    FilterClock648(low_pass, clock_count, clock_range);
    if (!Request(zvo648::REQ_FILTER_CLOCK, clock_count, static_cast<uint16_t>(clock_range + input_index)))
        return CODE_COMMAND_FAILED;

    const Coupling648 coupling = CouplingOf648(high_pass, mode_number);
    const float full_scale = coupling.base_range * GainFactor648(coupling.gain);
    // The low bit stays clear only for an input in use whose mode asks for it.
    const bool low_bit = !(m_analog_used.test(static_cast<size_t>(input)) && options != 0);
    const uint16_t word = static_cast<uint16_t>(((4 * coupling.gain + 4) & 0xFF) | coupling.bits | (low_bit ? 1 : 0));
    if (!Request(zvo648::REQ_COUPLING_GAIN, word, input_index))
        return CODE_COMMAND_FAILED;

    // From firmware 2 on the unit's zero stands at mid-scale and its range reaches a ninth
    // beyond full scale.
    if (m_firmware_level < FIRMWARE_648_MID_SCALE_ZERO)
        channel.SetCurrentSlopeOffset(-1, full_scale, 65535.0f, -full_scale, 0.0f);
    else
        channel.SetCurrentSlopeOffset(-1, full_scale * 10.0f / 9.0f, 65535.0f, 0.0f, 32768.0f);
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo648Device::PreStartSetup(CProgressSink*)
{
    CTraceLog::Append("CZvo648Device::PreStartSetup() entered\n");
    // The hardware rate per channel; a rate below one sample per second cannot be set up,
    // and nothing is sent for it.
    const double rate = std::floor(static_cast<double>(m_oversampling) * static_cast<double>(m_speed));
    if (!(rate >= 1.0 && rate <= static_cast<double>(INT32_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(rate);
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;

    if (m_firmware_level == FIRMWARE_648_TRIM_PAIR) {
        uint8_t trims[TRIM_REPLY_648_SHORT] = {};
        Request(zvo648::REQ_READ_TRIMS, 0, 0, TRIM_REPLY_648_SHORT, trims);
        if (trims[0] == FACTORY_TRIM1_648 && trims[1] == FACTORY_TRIM2_648)
            FindOffset();
    }
    m_channel_setup_index = static_cast<uint16_t>(m_analog_used.to_ullong() & 0xFFFF);
    m_channel_setup_value =
        static_cast<uint16_t>((m_dac_used[0] ? 1 : 0) | (m_dac_used[1] ? 2 : 0) | (m_din_used[0] ? 2 : 0));
    const int inputs = static_cast<int>(m_analog_used.count());
    m_inter_sample_delay = static_cast<uint16_t>(inputs - zvo648::UNIT_CLOCK / hardware_rate);
    for (int output = 0; output < 2; ++output) {
        // The recording does not start without the protocols the user set.
        const int sent = SendDacParameters(output, ((m_start_option >> output) & 1) != 0, true);
        if (sent != 0)
            return sent;
    }
    m_bytes_per_sec = static_cast<int>(
        std::min<long long>(static_cast<long long>(hardware_rate) * inputs * m_bytes_per_sample, INT32_MAX));
    SetInputMode();
    // The unit streams after the role request: a set-up it did not take would be read with
    // the wrong layout or rate.
    if (!Request(zvo648::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index)) {
        CTraceLog::Append("CZvo648Device::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    if (!Request(zvo648::REQ_INTER_SAMPLE_DELAY, 0, m_inter_sample_delay)) {
        CTraceLog::Append("CZvo648Device::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    if (!Request(zvo648::REQ_SYNC_ROLE, CWiredSync::RoleCode(*this), 0)) {
        CTraceLog::Append("CZvo648Device::PreStartSetup: Failed to Start Hardware\n");
        return CODE_COMMAND_FAILED;
    }
    return 0;
}

int CZvo648Device::StreamWords() const
{
    const bool status = m_dac_used[1];
    return static_cast<int>(m_used_analog_channels.size() + m_used_dac_channels.size() +
                            (status ? 0 : m_used_din_channels.size()));
}

int CZvo648Device::StartAcquisition(int)
{
    CTraceLog::Append("CZvo648Device::StartAcquisition() entered\n");
    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    // The unit's first sub-sample after the start is not a measurement: the transport drops it.
    const int words =
        static_cast<int>(m_analog_used.count()) + (m_dac_used[0] ? 1 : 0) + (m_dac_used[1] || m_din_used[0] ? 1 : 0);
    return m_usb.StartRecordingDataFromDevice(m_bytes_per_sec, WORD_648_BYTES * words);
}

// ---- Reading ------------------------------------------------------------------------------------

int CZvo648Device::ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                            wxString& event_text)
{
    const int code = CWiredFrameReader::Take(*this, WORD_648_BYTES, StreamWords(), values, capacity, frames, run);
    if (code != 0 || frames == 0)
        return code;
    CWiredFrameDecoder::StatusLayout layout;
    for (CDacChannel* output : m_used_dac_channels) {
        if (!m_dac_channels.empty() && output == &m_dac_channels[0])
            layout.voltage_output = output;
        else if (m_dac_channels.size() > 1 && output == &m_dac_channels[1])
            layout.current_output = output;
    }
    layout.pulse_value = m_hv_amplitude;
    if (CWiredFrameDecoder::Decode16WithStatus(m_raw_buffer.get(), frames, std::max(m_oversampling, 1),
                                               m_used_analog_channels, layout, m_used_din_channels, values,
                                               event_frame))
        event_text = _("Out of Compliance");
    return 0;
}

// ---- Stopping, pausing, synchronisation and digital outputs --------------------------------------

int CZvo648Device::Stop()
{
    CTraceLog::Append("CZvo648Device::Stop() entered\n");
    m_usb.StopRecording();
    Sleep648(100);
    if (IsOpen()) {
        StopDacs(3);
        if (!Request(zvo648::REQ_STOP, zvo648::HALT_WORD, 0))
            return CODE_COMMAND_FAILED;
        Sleep648(10);
        CWiredIdentification::Reply reply{};
        Request(CWiredIdentification::REQUEST, CWiredIdentification::REQUEST_VALUE, 0,
                CWiredIdentification::REPLY_LENGTH, reply.data());
    }
    m_usb.CloseUsbDev();
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
    return 0;
}

int CZvo648Device::StopADConly()
{
    m_dac_block_cache.Clear();
    m_hv_block_cache.Clear();
    if (!IsOpen())
        return 0;
    return Request(zvo648::REQ_STOP, zvo648::HALT_WORD, 0) ? 1 : 0;
}

int CZvo648Device::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        Sleep648(1);
        Request(zvo648::REQ_STOP, zvo648::HALT_WORD, 0);
    }
    return 0;
}

int CZvo648Device::Restart(unsigned)
{
    if (IsOpen()) {
        Request(zvo648::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index);
        m_usb.ReStart();
    }
    return 0;
}

bool CZvo648Device::SyncStatus(bool drive, bool enable, bool query_only)
{
    return CWiredSync::Status(*this, zvo648::REQ_SYNC_SETUP, zvo648::REQ_SYNC_STATUS, drive, enable, query_only);
}

int CZvo648Device::SetDOutput(unsigned output)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    // The unit takes the two halves of the byte the other way round.
    const uint16_t exchanged = static_cast<uint16_t>(((output & 0x0F) << 4) | ((output >> 4) & 0x0F));
    return Request(zvo648::REQ_DIGITAL_OUTPUTS, exchanged, 0) ? 0 : CODE_COMMAND_FAILED;
}

int CZvo648Device::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}

// ---- Factory test -------------------------------------------------------------------------------

int CZvo648Device::TestDevice()
{
    return CZvo648SelfTest(*this).Run();
}
