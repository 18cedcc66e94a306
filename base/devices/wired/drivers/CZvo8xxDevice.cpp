/*
 * Builds the channel tables of the 800- and 900-series recorders, identifies a connected unit and
 * prepares it for a recording, on top of CWiredDevice, which gets its command words through
 * TRAITS_8XX. Identification opens the unit, reads its identity and closes it again. PreStartSetup
 * later turns the masks of channels in use and the hardware rate into request words, makes sure
 * the output's protocol has gone out, and then sends the channel set-up, the delay and the start
 * in that order, giving up at the first refusal.
 */
#include "CZvo8xxDevice.h"
#include "Zvo8xxRequests.h"
#include "ZvoErrorCodes.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

namespace {

constexpr uint16_t STOP_8XX_WORD = 0x7FFF;
constexpr uint16_t REPLY_8XX_LONG = 8;
constexpr int FIRMWARE_8XX_LONG_REPLIES = 2;
constexpr int WORD_8XX_BYTES = 2;
constexpr int DIGITAL_LINES_8XX = 4;
// The model-17 requests with the stop, halt and off words 0x7FFF, 0.
constexpr CWiredDevice::CommandSet Commands8xx()
{
    CWiredDevice::CommandSet commands;
    commands.channel_setup = zvo8xx::REQ_CHANNEL_SETUP;
    commands.stop = zvo8xx::REQ_STOP;
    commands.stop_value = STOP_8XX_WORD;
    commands.pause_value = STOP_8XX_WORD;
    commands.digital_outputs = zvo8xx::REQ_DIGITAL_OUTPUTS;
    commands.stimulator_off = zvo8xx::REQ_STIMULATOR_OFF;
    commands.off_value = STOP_8XX_WORD;
    commands.protocol_outputs = 1;
    return commands;
}
constexpr CWiredDevice::Traits TRAITS_8XX = {"CZvo8xxDevice", CWiredDevice::FrameFormat::Words16, 0, Commands8xx()};

struct Model8xx
{
    int model;
    const char* name;
};
constexpr Model8xx MODELS_8XX[] = {
    {12, "ZVO808"}, {13, "ZVO816"}, {14, "ZVO832"}, {15, "ZVO864"}, {48, "ZVO908"}, {49, "ZVO916"},
};

// The null result doubles as the family test: CommonInitialization builds no channels for such a
// model and InitializeDevice does not accept such a unit.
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

CZvo8xxDevice::CZvo8xxDevice(int device_index, int model) : CWiredDevice(device_index, TRAITS_8XX)
{
    BuildUnit(model);
}

int CZvo8xxDevice::CommonInitialization(int model)
{
    m_sync_family = 0;
    m_dac_params_sent = false;
    ResetWiredMembers();
    m_dac_block_cache.Clear();
    // The resets above run for an unknown model too, so no cached block of an earlier set-up
    // survives; the result is still 0.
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

// ---- Identification -----------------------------------------------------------------------------

int CZvo8xxDevice::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    // The identity is read with the length at 0; the longer replies are chosen only below, once
    // the firmware level is known.
    m_reply_length = 0;
    if (!OpenKnownUnit([](int model) { return NameOf8xx(model) != nullptr; }))
        return CODE_NO_DEVICE;
    Sleep(10);
    if (!RequestIdentity())
        return CODE_RESTART_HARDWARE;
    if (m_firmware_level >= FIRMWARE_8XX_LONG_REPLIES)
        m_reply_length = REPLY_8XX_LONG;
    m_analog_used = 0xFF;
    m_dac_used.reset();
    // The output is switched off while the unit is still open; the result of this request does not
    // affect the identification.
    Request(zvo8xx::REQ_STIMULATOR_OFF, STOP_8XX_WORD, 0);
    m_usb.CloseUsbDev();
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo8xxDevice::PreStartSetup(CProgressSink* progress)
{
    int hardware_rate = 0;
    const int ready = BeginPreparation(hardware_rate, progress);
    if (ready != 0)
        return ready;

    // The request carries inputs 1 to 16; the delay, the data rate and the stream count them all.
    m_channel_setup_index = InputMask();
    // Bit 0 stands for the recorded output and bit 1 for the digital input: both in use give 3,
    // the digital input alone gives 2.
    m_channel_setup_value = static_cast<uint16_t>((m_dac_used[0] ? 1 : 0) + (m_din_used[0] ? 2 : 0));
    const int inputs = static_cast<int>(m_analog_used.count());
    // The rate is a divisor and must not be 0 here. The division drops the remainder, and a
    // negative difference wraps to 16 bits: 8 inputs and a quotient of 1000 give -992, sent as
    // 64544 (0xFC20).
    m_inter_sample_delay = static_cast<uint16_t>(inputs - zvo8xx::UNIT_CLOCK / hardware_rate);
    // With the last argument true, a custom-voltage protocol passes through SendDacParameters
    // without a fire request.
    if (!m_dac_params_sent) {
        // The recording does not start without the protocol the user set.
        const int sent = SendDacParameters(0, true, true);
        if (sent != 0)
            return sent;
    }
    // Computed in 64 bits and cut to INT_MAX, so a high rate cannot overflow the int: 1000 samples
    // per second on 16 inputs of 2 bytes give 32000. Only the analog inputs are counted.
    m_bytes_per_sec = static_cast<int>(
        std::min<long long>(static_cast<long long>(hardware_rate) * inputs * m_bytes_per_sample, INT_MAX));
    // The channels and the delay must be in place before the start request, or the unit would
    // begin with the settings of an earlier run.
    if (!Request(zvo8xx::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index)) {
        Trace("::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    if (!Request(zvo8xx::REQ_INTER_SAMPLE_DELAY, 0, m_inter_sample_delay)) {
        Trace("::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    if (!Request(zvo8xx::REQ_START, 0, 0)) {
        Trace("::PreStartSetup: Failed to Start Hardware\n");
        return CODE_COMMAND_FAILED;
    }
    return 0;
}

// ---- Synchronisation ------------------------------------------------------------------------------

bool CZvo8xxDevice::SyncStatus(bool, bool, bool)
{
    CheckDevice();
    return false;
}
