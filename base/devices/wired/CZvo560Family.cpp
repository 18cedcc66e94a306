/*
 * Carries out the requests that prepare, start, pause and stop a recorder, on behalf of the driver
 * that owns the device. PreStartSetup stops the unit, sends stimulator protocols, gain, channel
 * set-up and delay, and leaves the byte rate in the device for StartAcquisition. It also stores
 * the channel set-up words in the driver, where Restart finds them after a Pause. Stop ends the
 * transfer and drops the stimulator state, so that the next preparation sends the protocols again.
 */
#include "CZvo560Family.h"
#include "Zvo560Filters.h"
#include "Zvo560Requests.h"
#include "ZvoErrorCodes.h"

#include "CDevice.h"
#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredSync.h"

#include <cmath>
#include <cstdint>

// Members and profile are copied, but the members are references and a pointer, so what the
// operations write lands in the driver.
CZvo560Family::CZvo560Family(CDevice& device, const Members& members, const Profile& profile)
    : m_device(device), m_members(members), m_profile(profile)
{
}

void CZvo560Family::Trace(const wxString& text) const
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString(m_profile.class_name) + text);
}

bool CZvo560Family::Request(uint8_t request, uint16_t value, uint16_t index)
{
    // The reply is read into this buffer and dropped; the caller learns only whether the unit
    // accepted. The length is not compared with the buffer, so a driver's reply length must stay
    // within REQUEST_REPLY_SPACE.
    uint8_t reply[zvo560::REQUEST_REPLY_SPACE] = {};
    const uint16_t length = m_members.reply_length ? *m_members.reply_length : m_profile.fixed_reply_length;
    return Request(request, value, index, length, reply);
}

// The false returned for a negative index looks like a refusal to the callers: SetInputMode, for
// one, then reports CODE_COMMAND_FAILED and leaves the calibration alone.
bool CZvo560Family::Request(uint8_t request, uint16_t value, uint16_t index, uint16_t length, uint8_t* reply)
{
    // An emulated unit has no USB: the transport would search the bus for it.
    if (m_device.m_device_index < 0)
        return false;
    return m_device.m_usb.UsbVendorCmdRead(request, value, index, length, reply);
}

bool CZvo560Family::IsOpen() const
{
    return m_device.m_usb.IsDeviceOpened();
}

// ---- Gain and filters ---------------------------------------------------------------------------

int CZvo560Family::SetInputMode(bool lp_index_workaround)
{
    Trace("::SetInputMode() entered\n");
    if (m_device.m_analog_channels.empty())
        return ERROR_CHANNEL_INFORMATION;
    CAnalogInChannel& input = m_device.m_analog_channels[0];
    int high_pass = 0;
    int low_pass = 0;
    int gain = 0;
    unsigned options = 0;
    if (input.GetCurrentValues(high_pass, low_pass, gain, options) != 0)
        return ERROR_CHANNEL_INFORMATION;
    const uint16_t lp_index = zvo560::LowPassIndex(low_pass, lp_index_workaround);
    // The gain is sent as gain + 1, shifted up by two bits: gain 4 gives 5 * 4 = 20. The high-pass
    // bits are then merged into the same word.
    const uint16_t bits =
        static_cast<uint16_t>(zvo560::HighPassBits(high_pass, m_device.m_hw_variant) | (4 * gain + 4));
    CDeviceSleep::Milliseconds(15);
    if (!Request(zvo560::REQ_GAIN_FILTER, lp_index, bits)) {
        Trace("::SetInputMode : Failed to Set Filter Values. \n");
        return CODE_COMMAND_FAILED;
    }
    CDeviceSleep::Milliseconds(15);
    const float full_scale = m_profile.full_scale(gain);
    const float at_top = m_profile.reversed ? -full_scale : full_scale;
    // Calibration follows the accepted command, so a refused gain does not change how raw counts
    // are converted. With a full scale of 12.5, count 65535 is +12.5 and count 0 is -12.5; a
    // reversed input swaps the two signs.
    input.SetCurrentSlopeOffset(-1, at_top, 65535.0f, -at_top, 0.0f);
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo560Family::PreStartSetup(bool lp_index_workaround)
{
    Trace("::PreStartSetup() entered\n");
    m_device.m_dout_value = 0;
    // The hardware rate per channel; a rate below one sample per second cannot be set up,
    // and nothing is sent for it.
    const double rate =
        std::floor(static_cast<double>(m_device.m_oversampling) * static_cast<double>(m_device.m_speed));
    // Written as a negated range test so that a NaN rate is rejected too. It also keeps the cast
    // to int defined and the later division by hardware_rate away from zero.
    if (!(rate >= 1.0 && rate <= static_cast<double>(INT32_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(rate);

    const int checked = m_device.CheckDevice();
    if (checked != 0)
        return checked;
    if (!Request(zvo560::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD)) {
        Trace("::PreStartSetup: Failed to Stop Recording\n");
        return CODE_COMMAND_FAILED;
    }
    CDeviceSleep::Milliseconds(25);
    // Index 1 means the analog input is used. In the value, 1 stands for the stimulator output and
    // 2 for the digital input, so both together give 3.
    m_members.channel_setup_index = m_device.m_analog_used[0] ? 1 : 0;
    m_members.channel_setup_value =
        static_cast<uint16_t>((m_device.m_dac_used[0] ? 1 : 0) + (m_device.m_din_used[0] ? 2 : 0));
    const int inputs = static_cast<int>(m_device.m_analog_used.count());
    // Negative (two's complement) whenever the unit must wait longer than one step per input.
    m_device.m_inter_sample_delay = static_cast<uint16_t>(inputs - zvo560::UNIT_CLOCK / hardware_rate);

    if (!m_members.dac_params_sent) {
        for (size_t output = 0; output < m_device.m_dac_channels.size(); ++output) {
            const int sent = SendDacParameters(static_cast<int>(output), true, true);
            CDeviceSleep::Milliseconds(25);
            // The recording does not start without the protocol the user set.
            if (sent != 0)
                return sent;
        }
    }
    // One input at 10000 samples per second and 2 bytes per sample gives 20000.
    m_device.m_bytes_per_sec = hardware_rate * inputs * m_device.m_bytes_per_sample;
    SetInputMode(lp_index_workaround);
    CDeviceSleep::Milliseconds(25);
    if (!Request(zvo560::REQ_CHANNEL_SETUP, m_members.channel_setup_value, m_members.channel_setup_index)) {
        Trace("::PreStartSetup: Failed to Setup Hardware Channels\n");
        return CODE_COMMAND_FAILED;
    }
    CDeviceSleep::Milliseconds(25);
    if (!Request(zvo560::REQ_INTER_SAMPLE_DELAY, 0, m_device.m_inter_sample_delay)) {
        Trace("::PreStartSetup: Failed to Set InterSample Delay\n");
        return CODE_COMMAND_FAILED;
    }
    const uint16_t role = CWiredSync::RoleCode(m_device);
    CDeviceSleep::Milliseconds(100);
    Request(zvo560::REQ_SYNC_ROLE, role, 0);
    CDeviceSleep::Milliseconds(25);
    return 0;
}

int CZvo560Family::StartAcquisition()
{
    Trace("::StartAcquisition() entered\n");
    const int checked = m_device.CheckDevice();
    if (checked != 0)
        return checked;
    return m_device.m_usb.StartRecordingDataFromDevice(m_device.m_bytes_per_sec, 0);
}

// ---- Stopping, pausing, synchronisation and digital outputs --------------------------------------

int CZvo560Family::Stop()
{
    Trace("::Stop() entered\n");
    // The transport stops before the unit is told to. A closed unit skips the request but still
    // gets the clean-up below; a refused request returns before it.
    m_device.m_usb.StopRecording();
    CDeviceSleep::Milliseconds(100);
    if (IsOpen()) {
        if (!Request(zvo560::REQ_STOP, m_profile.words.stop_value, m_profile.words.stop_index))
            return CODE_COMMAND_FAILED;
        if (m_profile.synchronises)
            SyncStatus(false, false, false);
    }
    m_members.dac_block_cache.Clear();
    m_device.m_raw_buffer.reset();
    m_device.m_raw_buffer_size = 0;
    m_members.dac_params_sent = false;
    return 0;
}

int CZvo560Family::StopADConly()
{
    // The cache is emptied even when the unit is closed. Unlike Stop, this leaves the raw buffer
    // and dac_params_sent as they are.
    m_members.dac_block_cache.Clear();
    if (!IsOpen())
        return 0;
    return Request(zvo560::REQ_STOP, m_profile.words.stop_value, m_profile.words.stop_index) ? 1 : 0;
}

int CZvo560Family::Pause()
{
    if (IsOpen()) {
        m_device.m_usb.Pause();
        CDeviceSleep::Milliseconds(1);
        Request(zvo560::REQ_STOP, m_profile.words.pause_value, 0);
    }
    return 0;
}

int CZvo560Family::Restart()
{
    if (IsOpen()) {
        // The reverse of Pause: the unit gets its channel set-up back first, and only then does
        // the transport resume. The result is 0 even if the unit refuses.
        Request(zvo560::REQ_CHANNEL_SETUP, m_members.channel_setup_value, m_members.channel_setup_index);
        m_device.m_usb.ReStart();
    }
    return 0;
}

bool CZvo560Family::SyncStatus(bool drive, bool enable, bool query_only)
{
    return CWiredSync::Status(m_device, zvo560::REQ_SYNC_SETUP, zvo560::REQ_SYNC_STATUS, drive, enable, query_only);
}

int CZvo560Family::SetDOutput(unsigned output)
{
    if (!IsOpen())
        return CODE_NOT_OPENED;
    // Only the low eight bits are kept, so 0x1FF becomes 0xFF. The value is stored before the
    // request and stays stored if the unit refuses it.
    m_device.m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return Request(zvo560::REQ_DIGITAL_OUTPUTS, m_device.m_dout_value, 0) ? 0 : CODE_COMMAND_FAILED;
}
