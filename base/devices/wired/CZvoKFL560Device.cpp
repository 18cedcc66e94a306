#include "CZvoKFL560Device.h"
#include "ZvoErrorCodes.h"
#include "ZvoKFL560Requests.h"

#include "CDeviceSleep.h"
#include "CTraceLog.h"
#include "CWiredFrameReader.h"
#include "CWiredIdentification.h"
#include "CWiredOutputChanges.h"
#include "CProgressSink.h"

#include <wx/intl.h>

#include <climits>
#include <cmath>

namespace {

// The unit's rate table: hardware samples per second per input, wValue, wIndex.
struct FlowRateRow
{
    int rate;
    uint16_t value;
    uint16_t index;
};
constexpr FlowRateRow FLOW_RATE_TABLE[] = {
    {2000, 0x8864, 6},  {5000, 0x8828, 5},   {10000, 0x8814, 4},  {20000, 0x880A, 3},
    {50000, 0x8804, 2}, {100000, 0x8802, 1}, {200000, 0x8801, 1},
};
// Every other rate goes out as 1000 samples per second.
constexpr FlowRateRow FLOW_OTHER_RATE = {1000, 0x88C8, 6};

const FlowRateRow& FlowRateRowOf(int hardware_rate)
{
    for (const FlowRateRow& row : FLOW_RATE_TABLE) {
        if (row.rate == hardware_rate)
            return row;
    }
    return FLOW_OTHER_RATE;
}

} // namespace

// ---- Construction -----------------------------------------------------------------------------

CZvoKFL560Device::CZvoKFL560Device(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CZvoKFL560Device::CZvoKFL560Device(int device_index, int model) : CDevice(device_index)
{
    if (device_index < 0) {
        CommonInitialization(model);
        return;
    }
    InitializeDevice();
}

int CZvoKFL560Device::CommonInitialization(int model)
{
    m_sync_family = 0;
    m_dac_params_sent = false;
    m_option_flag = true;
    m_inter_sample_delay = 1;
    m_bytes_per_sec = 100;
    m_channel_setup_index = 10;
    m_channel_setup_value = 0;
    m_dac_block_cache.Clear();
    m_table_words = TableWords();
    if (model != MODEL)
        return 0;

    m_model = MODEL;
    m_din_channels.clear();
    m_num_din_lines = 4;
    m_num_dout_lines = 4;
    m_bytes_per_sample = 2;
    SetDeviceName("KF-560");
    m_analog_channels.resize(zvokfl560::ANALOG_INPUTS);
    const Channel_Mode record = {5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxString(), wxString(), 0};
    for (size_t k = 0; k < m_analog_channels.size(); ++k) {
        CAnalogInChannel& input = m_analog_channels[k];
        input.SetNumChModes(1, 0);
        // The flow input keeps the volts' count mapping in litres per second until the user
        // calibrates it.
        const wxString units = k + 1 == m_analog_channels.size() ? wxString("L/s") : _("Volts");
        input.PushChannelModeSetting(record, units, _("Record"), -1, -1, 0, 0);
    }
    m_dac_channels.clear();
    m_dac_channels.resize(1);
    CDacChannel& output = m_dac_channels[0];
    output.SetNumChModes(1, 0);
    const Channel_Mode read_back = {5.0f, -5.0f, 5.0f, 4095.0f, -5.0f, 0.0f, 1, wxString(), wxString(), 0};
    output.PushChannelModeSetting(read_back, _("Volts"), _("Record"), -1, -1, 0, 0);
    output.SetParameters(dac_KFL560_common_limits);
    m_din_channels.resize(1);
    m_chain_rate = 1000.0f;
    m_max_speed = 20000.0f;
    m_single_device_rate = 1000.0f;
    // Every input samples at the full rate.
    m_speed_shared = false;
    return 0;
}

// ---- Identification -----------------------------------------------------------------------------

int CZvoKFL560Device::InitializeDevice()
{
    CTraceLog::Append("CZvoKFL560Device::InitializeDevice() entered\n");
    if (!CWiredIdentification::OpenKnownUnit(*this, [](int model) { return model == MODEL; }))
        return CODE_NO_DEVICE;
    CommonInitialization(MODEL);
    CDeviceSleep::Milliseconds(10);
    return Identify();
}

int CZvoKFL560Device::Identify()
{
    CWiredIdentification::Reply reply{};
    if (!CWiredIdentification::RequestIdentity(*this, reply))
        return CODE_RESTART_HARDWARE;
    // The firmware number changes no request of this unit.
    m_firmware_level = CWiredIdentification::FirmwareNumber(m_serial_number);
    m_analog_used = 0xFF;
    m_dac_used.reset();
    StimulatorOff();
    m_usb.CloseUsbDev();
    return 0;
}

// ---- Preparing and starting ---------------------------------------------------------------------

uint16_t CZvoKFL560Device::RateValue(int hardware_rate)
{
    return FlowRateRowOf(hardware_rate).value;
}

uint16_t CZvoKFL560Device::RateIndex(int hardware_rate)
{
    return FlowRateRowOf(hardware_rate).index;
}

int CZvoKFL560Device::PreStartSetup(CProgressSink* progress)
{
    CTraceLog::Append("CZvoKFL560Device::PreStartSetup() entered\n");
    m_dout_value = 0;
    CProgressSink::Or(progress).Message(_("Setting up hardware channels."));
    // The hardware rate per input; a rate below one sample per second cannot be set up, and
    // nothing is sent for it.
    const double rate = std::floor(static_cast<double>(m_oversampling) * static_cast<double>(m_speed));
    if (!(rate >= 1.0 && rate <= static_cast<double>(INT_MAX)))
        return CODE_COMMAND_FAILED;
    const int hardware_rate = static_cast<int>(rate);

    const int checked = CheckDevice();
    if (checked != 0)
        return checked;
    m_channel_setup_index = static_cast<uint16_t>(m_analog_used.to_ullong() & 0xFFFF);
    if (m_dac_used[0])
        m_channel_setup_index |= zvokfl560::SETUP_OUTPUT_BIT;
    if (m_din_used[0])
        m_channel_setup_index |= zvokfl560::SETUP_DIGITAL_BIT;
    m_channel_setup_value = 0;
    const int inputs = static_cast<int>(m_analog_used.count());
    // Kept for what reads the device's delay; the unit takes its rate from the rate request.
    m_inter_sample_delay = static_cast<uint16_t>(inputs - zvokfl560::UNIT_CLOCK / hardware_rate);

    if (!m_dac_params_sent) {
        // The recording does not start without the table the user set.
        const int sent = SendDacParameters(0, true, false);
        if (sent != 0)
            return sent;
    }
    m_bytes_per_sec = hardware_rate * inputs * m_bytes_per_sample;
    if (!Request(zvokfl560::REQ_CHANNEL_SETUP, m_channel_setup_value, m_channel_setup_index) ||
        !Request(zvokfl560::REQ_RATE, RateValue(hardware_rate), RateIndex(hardware_rate)) ||
        !Request(zvokfl560::REQ_START, 0, 0))
        return CODE_COMMAND_FAILED;
    return 0;
}

int CZvoKFL560Device::StartAcquisition(int)
{
    return Family().StartAcquisition();
}

int CZvoKFL560Device::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>& run, wxString&)
{
    return CWiredFrameReader::Read16ReadBack12(*this, values, capacity, frames, run);
}

// ---- Stopping, pausing and digital outputs ---------------------------------------------------------

int CZvoKFL560Device::Stop()
{
    return Family().Stop();
}

int CZvoKFL560Device::StopADConly()
{
    return Family().StopADConly();
}

int CZvoKFL560Device::Pause()
{
    return Family().Pause();
}

int CZvoKFL560Device::Restart(unsigned)
{
    return Family().Restart();
}

bool CZvoKFL560Device::SyncStatus(bool, bool, bool)
{
    return false;
}

int CZvoKFL560Device::SetDOutput(unsigned output)
{
    return Family().SetDOutput(output);
}

int CZvoKFL560Device::ChangeOutputSetting(const CSequenceMessage& message)
{
    return CWiredOutputChanges::Apply(*this, message,
                                      [this](unsigned start, unsigned stop) { return StartThenStopDacs(start, stop); });
}

CZvo560Family CZvoKFL560Device::Family()
{
    static const CZvo560Family::Profile profile = {"CZvoKFL560Device",
                                                   nullptr,
                                                   false,
                                                   {zvokfl560::STOP_WORD, 0, zvokfl560::STOP_WORD, zvokfl560::OFF_WORD},
                                                   false,
                                                   zvokfl560::REPLY_LENGTH};
    return CZvo560Family(
        *this, {nullptr, m_channel_setup_value, m_channel_setup_index, m_dac_block_cache, m_dac_params_sent}, profile);
}

bool CZvoKFL560Device::Request(uint8_t request, uint16_t value, uint16_t index)
{
    return Family().Request(request, value, index);
}
