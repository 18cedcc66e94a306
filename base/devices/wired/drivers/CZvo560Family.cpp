/*
 * Carries a unit from identification to the point where a recording can start, steered by the
 * profile the derived driver passes in. InitializeDevice opens the unit and Identify reads its
 * firmware level and serial number, which settle the reply length, the low-pass workaround and the
 * board variant. SetInputMode uses the last two to build the gain-and-filter word. PreStartSetup
 * halts the unit, then sends stimulator, filters, channels, delay and synchronisation role in that
 * order.
 */
#include "CZvo560Family.h"
#include "Zvo560Filters.h"
#include "Zvo560Requests.h"
#include "ZvoErrorCodes.h"

#include "CWiredIdentification.h"
#include "CWiredSync.h"

#include <wx/intl.h>

#include <cstdint>

CZvo560Family::CZvo560Family(int device_index, const Profile& profile)
    : CWiredDevice(device_index, profile.traits), m_lp_index_workaround(profile.own_lowpass_firmware > 0),
      m_profile(profile)
{
}

// Puts the members back to their state before identification, so the profile's reply length and
// workaround apply until Identify has read the firmware level. A model other than the profile's
// gets no channels, and the result is still 0.
int CZvo560Family::CommonInitialization(int model)
{
    m_sync_family = m_profile.sync_family;
    m_lp_index_workaround = m_profile.own_lowpass_firmware > 0;
    m_dac_params_sent = false;
    ResetWiredMembers();
    m_reply_length = m_profile.traits.reply_length;
    m_dac_block_cache.Clear();
    if (model == m_profile.model)
        AddChannels();
    return 0;
}

void CZvo560Family::AddSingleInputLayout(const wxString& name)
{
    m_din_channels.resize(1);
    m_num_din_lines = 1;
    m_num_dout_lines = 0;
    m_bytes_per_sample = zvo560::STREAM_WORD_BYTES;
    SetDeviceName(name);
    m_analog_channels.resize(1);
    m_dac_channels.resize(1);
    CDacChannel& output = m_dac_channels[0];
    output.SetNumChModes(1, 0);
    // Raw 0 stands for -5 V and raw 65535 for +5 V, so one step is about 0.15 mV.
    const Channel_Mode record = {5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxString(), wxString(), 0};
    output.PushChannelModeSetting(record, _("Volts"), _("Record"), -1, -1, 0, 0);
    output.SetParameters(dac_560_common_limits);
    m_max_speed = 200000.0f;         // all analog inputs together
    m_single_device_rate = 10000.0f; // a unit alone oversamples to this rate
    m_chain_rate = 100.0f;           // chained units oversample to this rate
    m_speed_shared = true;
}

// ---- Identification -----------------------------------------------------------------------------

int CZvo560Family::InitializeDevice()
{
    Trace("::InitializeDevice() entered\n");
    // An earlier Identify may have switched to long replies; the new identity request starts from
    // the profile's length again.
    m_reply_length = m_profile.traits.reply_length;
    const int model = m_profile.model;
    if (!OpenKnownUnit([model](int found) { return found == model; }))
        return CODE_NO_DEVICE;
    Sleep(10);
    return Identify();
}

int CZvo560Family::Identify()
{
    if (!RequestIdentity())
        return CODE_RESTART_HARDWARE;
    // Needed before SetInputMode below, since HighPassBits takes the board variant.
    m_hw_variant = CWiredIdentification::BoardNumber(m_serial_number);
    if (m_firmware_level >= zvo560::FIRMWARE_LONG_REPLIES)
        m_reply_length = zvo560::LONG_REPLY_LENGTH;
    if (m_firmware_level >= m_profile.own_lowpass_firmware)
        m_lp_index_workaround = false;
    m_analog_used = 0xFF;
    m_dac_used.reset();

    // Halted, stimulator off, gain and filters of the first mode; the unit is closed until a
    // recording checks it again.
    Request(m_commands.stop, zvo560::HALT_WORD, 0);
    Request(zvo560::REQ_STIMULATOR_OFF, zvo560::HALT_WORD, 0);
    SetInputMode();
    // Sent after SetInputMode, so this word replaces the mode's; PreStartSetup sends the current
    // mode's word again before a recording.
    if (m_profile.rest_filters) {
        Request(zvo560::REQ_GAIN_FILTER, 12, 60);
        Sleep(10);
    }
    m_usb.CloseUsbDev();
    return 0;
}

// ---- Gain and filters ---------------------------------------------------------------------------

int CZvo560Family::SetInputMode()
{
    if (!m_profile.full_scale)
        return 0;
    Trace("::SetInputMode() entered\n");
    if (m_analog_channels.empty())
        return ERROR_CHANNEL_INFORMATION;
    CAnalogInChannel& input = m_analog_channels[0];
    int high_pass = 0;
    int low_pass = 0;
    int gain = 0;
    unsigned options = 0;
    if (input.GetCurrentValues(high_pass, low_pass, gain, options) != 0)
        return ERROR_CHANNEL_INFORMATION;
    const uint16_t lp_index = zvo560::LowPassIndex(low_pass, m_lp_index_workaround);
    // The gain term is a multiple of 4, so bits 0 and 1 come from HighPassBits alone: gain 4 adds
    // 4 * 4 + 4 = 20.
    const uint16_t bits = static_cast<uint16_t>(zvo560::HighPassBits(high_pass, m_hw_variant) | (4 * gain + 4));
    Sleep(15);
    if (!Request(zvo560::REQ_GAIN_FILTER, lp_index, bits)) {
        Trace("::SetInputMode : Failed to Set Filter Values. \n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(15);
    // The scale changes only after the unit has taken the word, so a refused request leaves the
    // old decoding in place. With a full scale of 5, raw 65535 reads 5 and raw 0 reads -5; a
    // reversed profile swaps the two.
    const float full_scale = m_profile.full_scale(gain);
    const float at_top = m_profile.reversed ? -full_scale : full_scale;
    input.SetCurrentSlopeOffset(-1, at_top, 65535.0f, -at_top, 0.0f);
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo560Family::PreStartSetup(CProgressSink*)
{
    int hardware_rate = 0;
    const int ready = BeginPreparation(hardware_rate);
    if (ready != 0)
        return ready;
    if (!Request(zvo560::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD)) {
        Trace("::PreStartSetup: Failed to Stop Recording\n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(25);
    m_channel_setup_index = m_analog_used[0] ? 1 : 0;
    // Bit 0 stands for the stimulator output and bit 1 for the digital input; both in use give 3.
    m_channel_setup_value = static_cast<uint16_t>((m_dac_used[0] ? 1 : 0) + (m_din_used[0] ? 2 : 0));
    const int inputs = static_cast<int>(m_analog_used.count());
    // Negative (two's complement) whenever the unit must wait longer than one step per input.
    m_inter_sample_delay = static_cast<uint16_t>(inputs - zvo560::UNIT_CLOCK / hardware_rate);

    // CommonInitialization clears this flag, so a newly built unit has its protocols sent here.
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
        Trace("::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(25);
    if (!Request(zvo560::REQ_INTER_SAMPLE_DELAY, 0, m_inter_sample_delay)) {
        Trace("::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    const uint16_t role = CWiredSync::RoleCode(*this);
    Sleep(100);
    Request(zvo560::REQ_SYNC_ROLE, role, 0);
    Sleep(25);
    return 0;
}

// ---- Synchronisation ------------------------------------------------------------------------------

bool CZvo560Family::SyncStatus(bool drive, bool enable, bool query_only)
{
    // With family 0 no request is sent, not even for a query.
    if (m_profile.sync_family == 0)
        return false;
    return CWiredSync::Status(*this, zvo560::REQ_SYNC_SETUP, zvo560::REQ_SYNC_STATUS, drive, enable, query_only);
}
