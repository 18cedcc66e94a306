/*
 * Drives a single-input recorder whose input is inverted and calibrated in microvolts, with one
 * ZebraFish recording mode and a ±5 V stimulator output. Its operations go through CZvo560Family,
 * which works on the members kept here and is told by the profile to reverse the calibration.
 * InitializeDevice opens the unit, fills the channel table and identifies it, then leaves it
 * closed; PreStartSetup checks it again before StartAcquisition and ReadData can follow.
 */
#include "CZvo560ZDevice.h"
#include "CZvo560Device.h"
#include "CZvo560ZSelfTest.h"
#include "Zvo560Requests.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameReader.h"
#include "CWiredOutputChanges.h"
#include "CWiredIdentification.h"

#include <wx/intl.h>

namespace {

// Full scale of the input by gain number, in microvolts.
float ZebrafishFullScale(int gain)
{
    // Each value is one fifth of the one CZvo560Device uses for the same gain: gain 6 is 500
    // microvolts here and 2.5 mV there. Gain 0 and numbers outside 1 to 6 take the default.
    switch (gain) {
    case 1:
        return 25000.0f;
    case 2:
        return 10000.0f;
    case 3:
        return 5000.0f;
    case 4:
        return 2500.0f;
    case 5:
        return 1000.0f;
    case 6:
        return 500.0f;
    default:
        return 50000.0f;
    }
}

void ZebrafishSleep(int ms)
{
    CDeviceSleep::Milliseconds(ms);
}
} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo560ZDevice::CZvo560ZDevice(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvo560ZDevice::CZvo560ZDevice(int device_index, int model) : CDevice(device_index)
{
    // The return keeps an emulated unit away from InitializeDevice and its search for hardware.
    // For a real index the model argument is not used.
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

int CZvo560ZDevice::CommonInitialization(int model)
{
    m_sync_family = zvo560::SYNC_FAMILY;
    m_dac_params_sent = false;
    m_option_flag = true;
    m_inter_sample_delay = 1;
    m_bytes_per_sec = 100;
    // Starting values that hold until PreStartSetup computes the real words, an index of 0 or 1
    // and a value of 0 to 3.
    m_channel_setup_index = 10;
    m_channel_setup_value = 0;
    m_reply_length = 0;
    m_dac_block_cache.Clear();
    // Another model gets the resets above but no channel table, name or speed limits from here.
    if (model != MODEL)
        return 0;

    m_din_channels.resize(1);
    m_num_din_lines = 1;
    m_num_dout_lines = 0;
    m_bytes_per_sample = zvo560::STREAM_WORD_BYTES;
    SetDeviceName("ZVO560Z");
    m_analog_channels.resize(1);
    CAnalogInChannel& input = m_analog_channels[0];
    input.SetNumChModes(5, 0);
    // The unit's gain command replaces this calibration with the reversed one of its input.
    const Channel_Mode zebrafish = {200.0f, -200.0f, 500.0f, 65535.0f, -500.0f, 0.0f, 6, wxString(), wxString(), 163};
    // The filters are 500 thousandths of a hertz, 0.5 Hz, and 2000 Hz. Gain 6 has the same 500
    // microvolts in ZebrafishFullScale. An emulated unit keeps this upright calibration, +500 at
    // count 65535, because its gain command is never accepted; a connected unit that takes the
    // command has -500 there.
    input.PushChannelModeSetting(zebrafish, _("uV"), _("ZebraFish"), 500, 2000, 0, 7);
    m_dac_channels.resize(1);
    CDacChannel& output = m_dac_channels[0];
    output.SetNumChModes(1, 0);
    const Channel_Mode record = {5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxString(), wxString(), 0};
    output.PushChannelModeSetting(record, _("Volts"), _("Record"), -1, -1, 0, 0);
    // These limits are shared with CZvo560Device and defined in its header, so a change there
    // alters this output as well.
    output.SetParameters(dac_560_common_limits);
    m_max_speed = 200000.0f;         // all analog inputs together
    m_single_device_rate = 10000.0f; // a unit alone oversamples to this rate
    m_chain_rate = 100.0f;           // chained units oversample to this rate
    m_speed_shared = true;
    return 0;
}

// ---- Identification -----------------------------------------------------------------------------

int CZvo560ZDevice::InitializeDevice()
{
    CTraceLog::Append("CZvo560ZDevice::InitializeDevice() entered\n");
    m_reply_length = 0;
    if (!CWiredIdentification::OpenKnownUnit(*this, [](int model) { return model == MODEL; }))
        return CODE_NO_DEVICE;
    // This has to come before Identify: it sets the reply length back to 0, and would otherwise
    // undo the length that Identify chooses from the firmware number.
    CommonInitialization(MODEL);
    ZebrafishSleep(10);
    return Identify();
}

int CZvo560ZDevice::Identify()
{
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestIdentity(*this, reply))
        return CODE_RESTART_HARDWARE;
    // The board number matters beyond identification, since SetInputMode uses it to choose the
    // high-pass bits.
    m_hw_variant = CWiredIdentification::BoardNumber(m_serial_number);
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    if (m_firmware_level >= zvo560::FIRMWARE_LONG_REPLIES)
        m_reply_length = zvo560::LONG_REPLY_LENGTH;
    m_analog_used = 0xFF;
    m_dac_used.reset();

    // Halted, stimulator off, gain and filters of the first mode; the unit is closed until a
    // recording checks it again.
    Request(zvo560::REQ_STOP, zvo560::HALT_WORD, 0);
    Request(zvo560::REQ_STIMULATOR_OFF, zvo560::HALT_WORD, 0);
    SetInputMode();
    m_usb.CloseUsbDev();
    return 0;
}

int CZvo560ZDevice::SetInputMode()
{
    // The low-pass index is used without the firmware workaround, whatever firmware number
    // Identify found; PreStartSetup passes the same false.
    return Family().SetInputMode(false);
}

// ---- Preparing and starting ---------------------------------------------------------------------

int CZvo560ZDevice::PreStartSetup(CProgressSink*)
{
    return Family().PreStartSetup(false);
}

// The argument is ignored. The transfer is started with the byte rate that PreStartSetup left in
// the device, so the preparation has to run first.
int CZvo560ZDevice::StartAcquisition(int)
{
    return Family().StartAcquisition();
}

int CZvo560ZDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>& run, wxString&)
{
    return CWiredFrameReader::Read16(*this, values, capacity, frames, run);
}

int CZvo560ZDevice::Stop()
{
    return Family().Stop();
}

int CZvo560ZDevice::StopADConly()
{
    return Family().StopADConly();
}

int CZvo560ZDevice::Pause()
{
    return Family().Pause();
}

// The outputs argument is ignored; the unit gets the stored channel set-up words again.
int CZvo560ZDevice::Restart(unsigned)
{
    return Family().Restart();
}

bool CZvo560ZDevice::SyncStatus(bool drive, bool enable, bool query_only)
{
    return Family().SyncStatus(drive, enable, query_only);
}

int CZvo560ZDevice::SetDOutput(unsigned output)
{
    return Family().SetDOutput(output);
}

// The profile is shared by all instances, while the members belong to this one, so the returned
// helper must not outlive the driver. The true marks the input as reversed: at gain 6 raw count 0
// is +500 microvolts and count 65535 is -500.
CZvo560Family CZvo560ZDevice::Family()
{
    static const CZvo560Family::Profile profile = {"CZvo560ZDevice", ZebrafishFullScale, true};
    return CZvo560Family(
        *this, {&m_reply_length, m_channel_setup_value, m_channel_setup_index, m_dac_block_cache, m_dac_params_sent},
        profile);
}

bool CZvo560ZDevice::Request(uint8_t request, uint16_t value, uint16_t index)
{
    return Family().Request(request, value, index);
}

// ---- Stimulator output -----------------------------------------------------------------------

int CZvo560ZDevice::StartDacs(unsigned outputs, bool fire, bool custom)
{
    return Family().StartDacs(outputs, fire, custom);
}

int CZvo560ZDevice::StopDacs(unsigned outputs)
{
    return Family().StopDacs(outputs);
}

int CZvo560ZDevice::SendDacParameters(int output, bool fire, bool custom)
{
    return Family().SendDacParameters(output, fire, custom);
}

int CZvo560ZDevice::SendCustomDacParameters(CDacChannelSettings* protocol)
{
    return Family().SendCustomDacParameters(protocol);
}

int CZvo560ZDevice::ChangeOutputSetting(const CSequenceMessage& message)
{
    // Apply receives the start-and-stop step as a callback bound to this driver.
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}

// ---- Factory test -------------------------------------------------------------------------------

int CZvo560ZDevice::TestDevice()
{
    // The self-test object lives for this one call, and its result is returned unchanged.
    return CZvo560ZSelfTest(*this).Run();
}
