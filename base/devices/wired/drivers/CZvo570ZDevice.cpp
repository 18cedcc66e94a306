/*
 * Drives the impedance recorder through the family's methods, with the family's stop words sent
 * under its own request numbers. Identification reads the unit's text, halts the unit, sets its
 * input mode and closes it again. Before a start PreStartSetup checks the rate, stops the unit and
 * sends input mode, channels, delay and synchronisation role in that order. SetInputMode serves
 * both paths and uses the inter-sample delay, so a new delay has to be computed before it is
 * called.
 */
#include "CZvo570ZDevice.h"
#include "Zvo560Requests.h"
#include "Zvo570ZRequests.h"
#include "ZvoErrorCodes.h"

#include "CWiredIdentification.h"
#include "CWiredSync.h"

#include <wx/intl.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

CZvo560Family::Profile ImpedanceProfile()
{
    // The model-17 words under the unit's own request numbers; no stimulator output.
    CWiredDevice::CommandSet commands;
    commands.channel_setup = zvo570z::REQ_CHANNEL_SETUP;
    commands.stop = zvo570z::REQ_STOP;
    commands.stop_value = zvo560::STOP_WORD;
    commands.stop_index = zvo560::STOP_WORD;
    commands.pause_value = zvo560::HALT_WORD;
    commands.digital_outputs = zvo570z::REQ_DIGITAL_OUTPUTS;
    // The full_scale member stays null, as the unit takes no gain-and-filter command; SetInputMode
    // sends the unit's own request instead. Reply length 0 leaves the length to the firmware check
    // in Identify.
    CZvo560Family::Profile profile = {CZvo570ZDevice::MODEL,
                                      {"CZvo570ZDevice", CWiredDevice::FrameFormat::SignedWords16, 0, commands}};
    profile.sync_family = 0;
    return profile;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo570ZDevice::CZvo570ZDevice(int device_index, int model) : CZvo560Family(device_index, ImpedanceProfile())
{
    BuildUnit(model);
}

void CZvo570ZDevice::AddChannels()
{
    m_din_channels.clear();
    // With no stimulator output in the table SendDacParameters answers CODE_INVALID_CHANNEL for
    // any output number.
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
    // A straight line through 0.6198 kOhm at count 0 and 0.6228 kOhm at count 1: about 0.00304
    // kOhm a count, so count 1000 reads about 3.66 kOhm.
    const Channel_Mode impedance = {
        200.0f,     -200.0f,    10449551.0f / 16777216.0f, 1.0f, 10398484.0f / 16777216.0f, 0.0f, 0,
        wxString(), wxString(), zvo570z::IMPEDANCE_CODE};
    // The same scale as the ZebraFish mode, 0 µV at count 0 and -5000 µV at 65535, so count 1000
    // reads about -76 µV; the unit is told them apart by code 4 in place of 0.
    const Channel_Mode grounded = {200.0f, -200.0f, -5000.0f, 65535.0f, 0.0f, 0.0f, 0, wxString(), wxString(), 4};
    input.PushChannelModeSetting(zebrafish, _("uV"), _("ZebraFish"), 500, 2000, 0, 0);
    input.PushChannelModeSetting(impedance, _("kOhm"), _("Impedance"), 0, 2000, 0, 0);
    input.PushChannelModeSetting(grounded, _("uV"), _("Grounded"), 500, 2000, 0, 0);
    m_max_speed = 100000.0f;
    m_single_device_rate = 10000.0f;
    m_chain_rate = 100.0f;
    m_speed_shared = true;
}

// ---- Identification -------------------------------------------------------------------------------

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
    Trace("::SetInputMode() entered\n");
    if (m_analog_channels.empty())
        return 0;
    unsigned code = 0;
    m_analog_channels[0].GetCurrentUSBValueToSend(code);
    // Without a delay word there is no excitation clock to divide.
    uint16_t excitation = 0;
    // The other modes send 0. Twice the delay, as at about half the sample rate, halves the
    // excitation word.
    if (code == zvo570z::IMPEDANCE_CODE && m_inter_sample_delay != 0)
        excitation = static_cast<uint16_t>(zvo570z::EXCITATION_CLOCK / (5u * m_inter_sample_delay));
    Request(zvo570z::REQ_INPUT_MODE, excitation, static_cast<uint16_t>(code));
    return 0;
}

// ---- Preparing ------------------------------------------------------------------------------------

int CZvo570ZDevice::PreStartSetup(CProgressSink*)
{
    Trace("::PreStartSetup() entered\n");
    m_dout_value = 0;
    // The hardware rate per channel, in single precision as the unit's clock takes it; a
    // rate below one sample per second cannot be set up, and nothing is sent for it.
    const float product = std::trunc(static_cast<float>(m_oversampling) * static_cast<float>(m_speed));
    // The condition is negated so that a NaN product is refused as well. The upper limit is
    // compared in double because INT32_MAX as a float rounds up to 2147483648, which does not fit
    // an int. A product truncated to 0 stops here, before UNIT_CLOCK is divided by it.
    if (!(product >= 1.0f && static_cast<double>(product) <= static_cast<double>(INT32_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(product);

    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    if (!Request(zvo570z::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD)) {
        Trace("::PreStartSetup: Failed to Stop Recording\n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(25);
    m_channel_setup_index = m_analog_used[0] ? 1 : 0;
    m_channel_setup_value = m_din_used[0] ? 2 : 0;
    const int inputs = static_cast<int>(m_analog_used.count());
    // With one input the last two terms cancel and the delay is UNIT_CLOCK divided by the rate;
    // each further input shortens it by one.
    m_inter_sample_delay = static_cast<uint16_t>(zvo570z::UNIT_CLOCK / hardware_rate - inputs + 1);
    m_bytes_per_sec = hardware_rate * inputs * m_bytes_per_sample;
    // Must follow the new delay: called earlier, it would derive the excitation from the delay of
    // the previous set-up.
    SetInputMode();
    Sleep(25);
    if (!Request(zvo570z::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index)) {
        Trace("::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    Sleep(25);
    if (!Request(zvo570z::REQ_INTER_SAMPLE_DELAY, m_inter_sample_delay, 0)) {
        Trace("::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    // Whatever the pipe holds from before this set-up is read and dropped.
    std::array<uint8_t, zvo570z::DRAIN_BYTES> drained{};
    m_usb.UsbDataRead(zvo570z::DRAIN_BYTES, drained.data());
    const uint16_t role = CWiredSync::RoleCode(*this);
    Sleep(100);
    // The role is sent after the drain, so that samples the unit delivers from here on are not
    // thrown away with the old ones.
    Request(zvo570z::REQ_SYNC_ROLE, role, 0);
    Sleep(25);
    return 0;
}

int CZvo570ZDevice::TestDevice()
{
    return 0;
}
