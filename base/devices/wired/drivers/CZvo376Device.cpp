#include "CZvo376Device.h"
#include "CZvo376StimulatorBlock.h"
#include "Zvo472Requests.h"
#include "ZvoErrorCodes.h"

#include "CPlurimondConstants.h"
#include "CWiredIdentification.h"
#include "CWiredScanList.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int MODEL_ZVO376 = 4;
constexpr int MODEL_ZVO376_ALIAS = 200;
constexpr int WORD376_BYTES = 2;
// The older command set takes none of the base's steps: the driver has its own.
const CWiredDevice::Traits TRAITS_376 = {"CZvo376Device", CWiredDevice::FrameFormat::MarkedWords16,
                                         zvo472::REPLY_LENGTH};
constexpr int DIGITAL_INPUT_LINES_376 = 4;
constexpr int DIGITAL_OUTPUT_LINES_376 = 8;
// Entry of the start modes that names a hardware trigger.
constexpr int TRIGGER_START_MODE_376 = 2;

bool IsModel376(int model)
{
    return model == MODEL_ZVO376 || model == MODEL_ZVO376_ALIAS;
}

void PushRecord376(CHardwareChannel& channel, float raw_top)
{
    const Channel_Mode mode = {10.0f, -10.0f, 10.0f, raw_top, -10.0f, 0.0f, 1, wxString(), wxString(), 0};
    channel.SetNumChModes(1, 0);
    channel.PushChannelModeSetting(mode, _("Volts"), _("Record"), -1, -1, 0, 0);
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvo376Device::CZvo376Device(int device_index, int model) : CWiredDevice(device_index, TRAITS_376)
{
    BuildUnit(model);
}

int CZvo376Device::CommonInitialization(int model)
{
    m_sync_family = 0;
    if (!IsModel376(model))
        return 0;
    SetDeviceName("ZVO376");
    m_max_speed = 100000.0f;
    m_single_device_rate = 10000.0f;
    m_chain_rate = 1000.0f;
    m_speed_shared = true; // the highest speed is shared among the inputs in use
    m_num_din_lines = DIGITAL_INPUT_LINES_376;
    m_num_dout_lines = DIGITAL_OUTPUT_LINES_376;
    m_bytes_per_sample = WORD376_BYTES;
    // Unsigned counts: 0 reads -10 V, 65535 +10 V; the read-backs are 12-bit counts.
    m_analog_channels.resize(zvo472::INPUTS_376);
    for (CAnalogInChannel& input : m_analog_channels)
        PushRecord376(input, 65535.0f);
    m_dac_channels.resize(2);
    for (CDacChannel& output : m_dac_channels) {
        PushRecord376(output, 4096.0f);
        output.SetParameters(dac_376_common_limits);
    }
    m_din_channels.resize(1);
    return 0;
}

// ---- Requests -----------------------------------------------------------------------------------

void CZvo376Device::SendScanWords()
{
    Request(zvo472::REQ_SCAN_INTERVAL, static_cast<uint16_t>(m_scan_interval_word), m_scan_count_word);
}

uint16_t CZvo376Device::RecordFlags() const
{
    uint16_t flags = 0;
    if (m_dac_used[0])
        flags |= zvo472::RECORD_READBACK_1;
    if (m_dac_used[1])
        flags |= zvo472::RECORD_READBACK_2;
    if (m_din_used[0])
        flags |= zvo472::RECORD_DIGITAL;
    return flags;
}

// ---- Identification -----------------------------------------------------------------------------

int CZvo376Device::InitializeDevice()
{
    m_scan_count_word = 1;
    m_scan_interval_word = 1;
    m_firmware_level = 0;
    if (!CWiredIdentification::OpenKnownUnit(*this, IsModel376, false))
        return CODE_NO_DEVICE;
    Stop(); // parked, both outputs at 0 V, the digital outputs at 0
    CommonInitialization(m_model);
    if (!CWiredIdentification::RequestDateIdentity(*this, zvo472::REQ_IDENTIFY))
        return CODE_RESTART_HARDWARE;
    // Closed until a start or a stimulator start opens it again.
    m_usb.CloseUsbDev();
    return 0;
}

int CZvo376Device::CheckDevice()
{
    return 0;
}

// ---- Start ----------------------------------------------------------------------------------------

int CZvo376Device::StartAcquisition(int fire)
{
    CheckDevice();
    int rate = 0;
    if (!CWiredScanList::ScanRate(*this, rate))
        return CODE_COMMAND_FAILED;
    uint8_t list[zvo472::INPUTS_376] = {};
    const int inputs = CWiredScanList::Fill(zvo472::SCAN_CODES_376, zvo472::INPUTS_376, m_analog_used, list);
    m_scan_count_word = static_cast<uint16_t>(inputs);
    if (!Request(zvo472::REQ_SCAN_LIST, CWiredScanList::Word(list, 0), CWiredScanList::Word(list, 2)) ||
        !Request(zvo472::REQ_SCAN_LIST_HIGH, CWiredScanList::Word(list, 4), CWiredScanList::Word(list, 6)))
        return CODE_COMMAND_FAILED;
    const uint16_t flags = RecordFlags();
    if (!Request(zvo472::REQ_RECORD_FLAGS, flags, 0))
        return CODE_COMMAND_FAILED;
    m_scan_interval_word = static_cast<int16_t>(CWiredScanList::Interval(rate, inputs));
    if (flags != 0)
        m_scan_count_word = static_cast<uint16_t>(m_scan_count_word + zvo472::EXTRA_WORDS);
    SendScanWords();
    SetDOutput(0);
    // Scanning does not start without the protocols the recording asks for.
    const int stimulator = StartDacs(static_cast<unsigned>(fire), true, true);
    if (stimulator != 0)
        return stimulator;
    if (!RequestOut(zvo472::REQ_START_SCAN, zvo472::START_SCAN_VALUE, zvo472::START_SCAN_INDEX))
        return CODE_COMMAND_FAILED;
    const long long hint = static_cast<long long>(rate) * WORD376_BYTES * inputs;
    return m_usb.StartRecordingDataFromDevice(static_cast<int>(std::min<long long>(hint, INT_MAX)), 0);
}

// ---- Reading ------------------------------------------------------------------------------------

wxString CZvo376Device::EventText() const
{
    return wxGetTranslation(CPlurimondConstants::m_start_comboStrings[TRIGGER_START_MODE_376]);
}

// ---- Stopping, pausing, digital outputs and output changes --------------------------------------

int CZvo376Device::Stop()
{
    Trace("::Stop() entered\n");
    StopStream(100);
    if (IsOpen()) {
        SendScanWords();
        Sleep(5);
        RequestOut(zvo472::REQ_LEVEL, zvo472::MID_SCALE, 0);
        RequestOut(zvo472::REQ_LEVEL_2, zvo472::MID_SCALE, 0);
        SetDOutput(0);
    }
    ReleaseRawBuffer();
    return 0;
}

int CZvo376Device::StopADConly()
{
    // The outputs, the digital outputs and the read buffer are left as they are.
    Trace("::Stop() entered\n");
    StopStream(100);
    if (IsOpen())
        SendScanWords();
    return 0;
}

int CZvo376Device::Pause()
{
    if (IsOpen()) {
        m_usb.Pause();
        Sleep(1);
        SendScanWords();
    }
    return 0;
}

int CZvo376Device::Restart(unsigned fire)
{
    if (IsOpen()) {
        StartDacs(fire, true, true);
        SendScanWords();
        // The interval request alone halts the scanning, as in a pause: the scan start
        // makes the unit sample again.
        RequestOut(zvo472::REQ_START_SCAN, zvo472::START_SCAN_VALUE, zvo472::START_SCAN_INDEX);
        m_usb.ReStart();
    }
    return 0;
}

int CZvo376Device::SetDOutput(unsigned output)
{
    if (!IsOpen() || !IsModel376(m_model))
        return CODE_NOT_OPENED;
    m_dout_value = static_cast<uint8_t>(output & 0xFF);
    return RequestOut(zvo472::REQ_DIGITAL_OUTPUTS, static_cast<uint16_t>(output & 0xFFFF), 0) ? 0 : CODE_COMMAND_FAILED;
}

// ---- Stimulator outputs -------------------------------------------------------------------------

int CZvo376Device::StartDacs(unsigned mask, bool, bool)
{
    // A start before the first recording opens the unit, as a request would.
    if (!IsOpen() && (m_device_index < 0 || CDevice::CheckDevice() != 0))
        return CODE_NOT_OPENED;
    CDacChannelSettings unset_first;
    CDacChannelSettings unset_second;
    const CDacChannelSettings& first = m_dac_channels.size() > 0 ? *m_dac_channels[0].GetDacParameters() : unset_first;
    const CDacChannelSettings& second =
        m_dac_channels.size() > 1 ? *m_dac_channels[1].GetDacParameters() : unset_second;
    CZvo376StimulatorBlock::Block block = CZvo376StimulatorBlock::Make(first, second, mask);
    return m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()) ? 0 : CODE_DAC_SETTINGS;
}

int CZvo376Device::StopDacs(unsigned mask)
{
    if (mask & 1u)
        RequestOut(zvo472::REQ_LEVEL, zvo472::MID_SCALE, 0);
    if (mask & 2u)
        RequestOut(zvo472::REQ_LEVEL_2, zvo472::MID_SCALE, 0);
    return 0;
}
