#include "CzvoAfeDevice.h"
#include "ZvoErrorCodes.h"

#include "CAfeSelfTest.h"
#include "CElectrodePositions1020.h"
#include "CWiredIdentification.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr CWiredDevice::CommandSet CommandsAfe()
{
    CWiredDevice::CommandSet commands;
    commands.channel_setup = afe::REQ_START;
    commands.stop = afe::REQ_HALT;
    commands.stop_value = afe::HALT_VALUE;
    commands.pause_value = afe::HALT_VALUE;
    return commands;
}

// The pause after the halt that precedes identification.
constexpr int HALT_SETTLE_MS = 100;
// The inputs whose code words go into the image.
constexpr int IMAGE_CODED_INPUTS = static_cast<int>(afe::IMAGE_INPUTS);

CWiredDevice::FrameFormat FormatOf(const CzvoAfeDevice::Profile& profile)
{
    if (profile.sample_bytes == 2)
        return CWiredDevice::FrameFormat::Words16;
    return profile.eeg ? CWiredDevice::FrameFormat::SignedWords32 : CWiredDevice::FrameFormat::Words32;
}

// The data rate of a start: enabled inputs × converter rate × sample bytes, kept to an int.
int BytesPerSecond(const std::bitset<64>& inputs, int rate, int sample_bytes)
{
    const long long bytes = static_cast<long long>(inputs.count()) * rate * sample_bytes;
    return static_cast<int>(std::min<long long>(bytes, INT_MAX));
}

} // namespace

CzvoAfeDevice::CzvoAfeDevice(int device_index, const Profile& profile)
    : CWiredDevice(device_index, Traits{profile.trace_name, FormatOf(profile), afe::REQUEST_LENGTH, CommandsAfe()}),
      m_profile(&profile)
{
}

CzvoAfeDevice::Profile CzvoAfeDevice::FourInputProfile(int model, const char* trace_name, const char* display_name,
                                                       const AfeChannelTable& channels, uint8_t terminal_a,
                                                       uint8_t terminal_b, bool accessory_lead_off)
{
    return Profile{
        model,
        trace_name,
        display_name,
        4,  // identification text from byte 4 on,
        13, // 13 characters
        channels,
        {0xC3, 0x22, 0xCE, 0x03, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60},
        {0x0F, 0x00, 0xF2, 0x20, terminal_a, terminal_b, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
        0,       // synchronisation family
        1000.0f, // top speed
        4000.0f, // converter rate alone
        1000.0f, // converter rate in a chain
        100,     // settling after the stream ends (ms)
        false,
        accessory_lead_off,
    };
}

// ---- Tables ---------------------------------------------------------------------------------------

int CzvoAfeDevice::CommonInitialization(int)
{
    m_sync_family = m_profile->sync_family;
    m_start_value = 1;
    m_bytes_per_sec = 100;
    if (!m_profile->eeg)
        m_start_mask_word = 10;
    SetImageDefaults();
    m_din_channels.clear();
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = m_profile->sample_bytes;
    m_dac_channels.clear();
    m_chain_rate = m_profile->chain_rate;
    m_max_speed = m_profile->max_speed;
    m_single_device_rate = m_profile->single_device_rate;
    m_speed_shared = false;
    SetDeviceName(m_profile->display_name);
    BuildInputs();
    return 0;
}

void CzvoAfeDevice::SetImageDefaults()
{
    std::memset(m_register_image, 0, sizeof(m_register_image));
    std::copy(std::begin(m_profile->defaults_1_12), std::end(m_profile->defaults_1_12),
              m_register_image + afe::IMAGE_DATA_RATE);
    std::copy(std::begin(m_profile->defaults_20_33), std::end(m_profile->defaults_20_33),
              m_register_image + afe::IMAGE_GPIO);
    m_register_image[afe::IMAGE_BIAS_POSITIVE] = m_profile->bias_default;
    m_register_image[afe::IMAGE_BIAS_NEGATIVE] = m_profile->bias_default;
}

void CzvoAfeDevice::BuildInputs()
{
    const AfeChannelTable& table = m_profile->channels;
    CAfeModeTable::FillInputs(m_analog_channels, table);
    if (!table.labels)
        return;
    for (int input = 0; input < table.num_inputs; ++input) {
        CAnalogInChannel& channel = m_analog_channels[static_cast<size_t>(input)];
        channel.SetLabel(table.labels[input]);
        if (const CElectrodePositions1020::Entry* at = CElectrodePositions1020::At(static_cast<size_t>(input)))
            channel.SetPosition(at->x, at->y, at->z);
    }
}

// ---- Identification -------------------------------------------------------------------------------

int CzvoAfeDevice::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    if (!OpenKnownUnit([this](int model) { return IsOwnModel(model); }))
        return CODE_NO_DEVICE;
    Request(afe::REQ_HALT, 0, 0);
    Sleep(HALT_SETTLE_MS);
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestBlock(*this, afe::REQ_IDENTIFY, reply.data(), afe::BLOCK_LENGTH))
        return CODE_RESTART_HARDWARE;
    m_serial_number = CWiredIdentification::TextFromReply(reply.data(), reply.size(), m_profile->text_first,
                                                          m_profile->text_characters);
    m_firmware_level = CWiredIdentification::FirmwareLevelOf(m_serial_number);
    m_analog_used = std::bitset<64>(0xFF);
    m_dac_used.reset();
    uint8_t unused[afe::BLOCK_LENGTH] = {};
    Request(afe::REQ_AFTER_IDENTIFY, 0, 0, afe::BLOCK_LENGTH, unused);
    m_usb.CloseUsbDev();
    return 0;
}

// ---- The set-up before a start ------------------------------------------------------------------------

int CzvoAfeDevice::PreStartSetup(CProgressSink*)
{
    int rate = 0;
    const int code = BeginPreparation(rate);
    if (code != 0)
        return code;
    return m_profile->eeg ? PrepareEegUnit(rate) : PrepareEcgUnit(rate);
}

int CzvoAfeDevice::PrepareEcgUnit(int rate)
{
    m_start_value = static_cast<uint16_t>(afe::CLOCK_RATE / rate);
    m_register_image[afe::IMAGE_DATA_RATE] = afe::DataRateByte(rate);
    WriteInputBytes();
    if (m_profile->accessory_lead_off)
        WriteAccessoryLeadOff();
    if (m_profile->bias_from_options)
        WriteBiasInputs();
    if (!WriteImage())
        return CODE_COMMAND_FAILED;
    Sleep(1);
    m_start_mask_word = InputMask();
    m_bytes_per_sec = BytesPerSecond(m_analog_used, rate, m_bytes_per_sample);
    SendStart();
    FinishPreparation();
    return 0;
}

int CzvoAfeDevice::PrepareEegUnit(int rate)
{
    // The unit's clock cannot go beyond its top speed.
    const int clocked = static_cast<float>(rate) <= m_max_speed ? rate : static_cast<int>(m_max_speed);
    m_start_value = static_cast<uint16_t>(afe::CLOCK_RATE / std::max(clocked, 1));
    if (SetInputMode() != 0)
        return CODE_COMMAND_FAILED;
    const unsigned long long mask = m_analog_used.to_ullong();
    m_start_mask_low = static_cast<uint16_t>(mask & 0xFFFF);
    m_start_mask_word = static_cast<uint16_t>((mask >> 16) & 0xFFFF);
    m_bytes_per_sec = BytesPerSecond(m_analog_used, clocked, m_bytes_per_sample);
    SendStart();
    FinishPreparation();
    return 0;
}

void CzvoAfeDevice::WriteInputBytes()
{
    const int inputs = std::min(static_cast<int>(m_analog_channels.size()), IMAGE_CODED_INPUTS);
    for (int i = 0; i < inputs; ++i) {
        unsigned code = 0;
        if (m_analog_channels[static_cast<size_t>(i)].GetCurrentUSBValueToSend(code) != 0)
            continue;
        m_register_image[afe::IMAGE_INPUT_SETUP + i] = static_cast<uint8_t>(code & 0xFF);
        m_register_image[afe::IMAGE_INPUT_SECOND + i] = static_cast<uint8_t>((code >> 8) & 0xFF);
        if (i == 0)
            m_register_image[afe::IMAGE_INPUT1_EXTENSION] = code > 0xFFFF ? 1 : 0;
    }
}

void CzvoAfeDevice::WriteAccessoryLeadOff()
{
    // Rebuilt at every start, so that an input leaving the accessory mode loses its
    // lead-off current.
    uint8_t inputs = 0;
    const int coded = std::min(static_cast<int>(m_analog_channels.size()), IMAGE_CODED_INPUTS);
    for (int i = 0; i < coded; ++i) {
        if (m_analog_channels[static_cast<size_t>(i)].GetChModeType() == m_profile->lead_off_mode_type)
            inputs |= static_cast<uint8_t>(1u << i);
    }
    const uint8_t none = m_profile->defaults_1_12[afe::IMAGE_LEAD_OFF - afe::IMAGE_DATA_RATE];
    m_register_image[afe::IMAGE_LEAD_OFF] = inputs != 0 ? afe::LEAD_OFF_DC_PULL : none;
    m_register_image[afe::IMAGE_LEAD_OFF_POSITIVE] = inputs;
    m_register_image[afe::IMAGE_LEAD_OFF_NEGATIVE] = inputs;
}

void CzvoAfeDevice::WriteBiasInputs()
{
    uint8_t inputs = 0;
    const int coded = std::min(static_cast<int>(m_analog_channels.size()), IMAGE_CODED_INPUTS);
    for (int i = 0; i < coded; ++i) {
        int high_pass = 0, low_pass = 0, mode = 0;
        unsigned options = 0;
        m_analog_channels[static_cast<size_t>(i)].GetCurrentValues(high_pass, low_pass, mode, options);
        if (options == BIAS_OPTIONS)
            inputs |= static_cast<uint8_t>(1u << i);
    }
    m_register_image[afe::IMAGE_BIAS_POSITIVE] = inputs;
    m_register_image[afe::IMAGE_BIAS_NEGATIVE] = inputs;
}

int CzvoAfeDevice::SetInputMode()
{
    if (m_profile->eeg && !m_analog_channels.empty()) {
        CAnalogInChannel& first = m_analog_channels.front();
        unsigned code = 0;
        first.GetCurrentUSBValueToSend(code);
        const bool lead_off = code != 0;
        // Rebuilt every time: a zero code word switches the lead-off currents off again.
        m_register_image[afe::IMAGE_LEAD_OFF] = lead_off ? afe::LEAD_OFF_AC : afe::LEAD_OFF_NONE;
        m_register_image[afe::IMAGE_LEAD_OFF_POSITIVE] = lead_off ? 0xFF : 0x00;
        m_register_image[afe::IMAGE_LEAD_OFF_NEGATIVE] = 0x00;
        if (lead_off) {
            // Inputs without that mode refuse the index and keep theirs.
            const int mode = first.GetCurrentChannelMode();
            for (size_t i = 1; i < m_analog_channels.size(); ++i)
                m_analog_channels[i].SetCurrentChannelMode(mode);
        }
    }
    if (!WriteImage())
        return CODE_COMMAND_FAILED;
    Sleep(1);
    return 0;
}

bool CzvoAfeDevice::WriteImage()
{
    if (m_device_index < 0)
        return false;
    return m_usb.UsbDataWritePipe(static_cast<uint32_t>(afe::IMAGE_BYTES), m_register_image);
}

void CzvoAfeDevice::SendStart()
{
    if (!m_profile->eeg) {
        Request(afe::REQ_START, m_start_value, m_start_mask_word);
        return;
    }
    Request(afe::REQ_START, m_start_mask_word, m_start_mask_low);
    Request(afe::REQ_SAMPLE_CLOCK, m_start_value, 0);
}

void CzvoAfeDevice::FinishPreparation()
{
    uint8_t dropped[afe::START_BLOCK_LENGTH];
    m_usb.UsbDataRead(afe::START_BLOCK_LENGTH, dropped);
    Request(afe::REQ_SYNC_ROLE, m_sync_enabled ? static_cast<uint16_t>(m_chain_position) : 0, 0);
}

// ---- The run ---------------------------------------------------------------------------------------

int CzvoAfeDevice::Stop()
{
    Trace("::Stop() entered\n");
    StopStream(m_profile->stop_settle_ms);
    if (IsOpen() && !Request(afe::REQ_HALT, afe::HALT_VALUE, 0))
        return CODE_COMMAND_FAILED;
    ReleaseRawBuffer();
    return 0;
}

int CzvoAfeDevice::Restart(unsigned)
{
    if (IsOpen()) {
        SendStart();
        m_usb.ReStart();
    }
    return 0;
}

bool CzvoAfeDevice::SyncStatus(bool drive, bool enable, bool query)
{
    if (!m_profile->eeg && !m_profile->sync_line)
        return false;
    CheckDevice();
    if (!IsOpen())
        return false;
    const uint16_t value =
        query ? 0 : static_cast<uint16_t>((drive ? afe::SYNC_DRIVE : 0) | (enable ? afe::SYNC_ENABLE : 0));
    uint8_t reply[afe::REQUEST_LENGTH] = {};
    Request(afe::REQ_SYNC_LINE, value, 0, afe::REQUEST_LENGTH, reply);
    return reply[0] != 0;
}

int CzvoAfeDevice::SetDOutput(unsigned)
{
    return 0;
}

int CzvoAfeDevice::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}

// ---- Factory test ---------------------------------------------------------------------------------

int CzvoAfeDevice::TestDevice()
{
    return CAfeSelfTest(*this).Run();
}
