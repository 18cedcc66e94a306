/*
 * Holds the state and default behaviour that acquisition devices share: reset and copying, probing
 * for a unit, chain position, stimulator masks and the self-test report. The source contract
 * methods are fallbacks for a driver's overrides, and Start reaches the driver through
 * StartAcquisition. Output requests arrive as masks or indices counted over all devices, are
 * rebased on m_first_dac and end in StartDacs and StopDacs, which look up the stimulator
 * capability. SetFirstDevice has to run before SetLastDevice, which reads the flag the first one
 * writes. The mutex guards the report text and no other member.
 */
#include "CDevice.h"
#include "CMacroStimUpdateData.h"
#include "ZvoErrorCodes.h"

#include "CTraceLog.h"
#include "CUsbModelTable.h"

#include <wx/intl.h>

wxDEFINE_EVENT(wxEVT_ZVO_ON_TESTREPORT_UPDATE, wxThreadEvent);

namespace {

// Stimulator outputs that SetConstDac changes at most.
constexpr int MAX_CONSTANT_OUTPUTS = 16;
// Pressures below this are no measurement; 760 mmHg stands in for them.
constexpr int MIN_MEASURED_PRESSURE = 400;

int ConfiguredVendor()
{
    return CUsbModelTable::GetCurrent().GetVendorId();
}

} // namespace

CDevice::CDevice()
{
    Initialise(-1);
}

CDevice::CDevice(int device_index)
{
    Initialise(device_index);
}

// The event handler base is built fresh, so handlers bound to the source are not bound to the
// copy. Initialise has to come before CopyIdentity, because it would reset the values just taken
// over.
CDevice::CDevice(const CDevice& other) : wxEvtHandler(), m_usb(other.m_usb)
{
    Initialise(-1);
    CopyIdentity(other);
}

CDevice& CDevice::operator=(const CDevice& other)
{
    assign(other);
    return *this;
}

void CDevice::assign(const CDevice& other)
{
    // Without this exit a self-assignment would let Initialise wipe the identity that CopyIdentity
    // reads afterwards.
    if (&other == this)
        return;
    m_usb.CloseUsbDev();
    m_usb.reset();
    Initialise(-1);
    CopyIdentity(other);
    // Initialise leaves the report alone, so it is emptied here, under the lock that the
    // self-test's thread takes as well.
    std::lock_guard<std::mutex> guard(m_test_report_lock);
    m_test_report.clear();
}

CDevice::~CDevice()
{
    m_usb.CloseUsbDev();
}

// Runs from the constructors and again from assign, so it also has to release what earlier use
// left behind. It touches neither m_usb nor the test report; its callers deal with those.
void CDevice::Initialise(int device_index)
{
    m_chain_index = -1;
    m_in_use = false;
    m_sync_family = 0;
    m_sync_enabled = true;
    m_chain_position = 0;
    m_pump_speed = -1;
    m_unit_number = -1;
    // Buffer and size go together: a size above 0 without a buffer would break the rule that
    // m_raw_buffer_size is 0 when there is none.
    m_raw_buffer.reset();
    m_raw_buffer_size = 0;
    m_start_option = 0;
    m_num_analog_used = 0;
    m_num_dac_used = 0;
    m_num_din_used = 0;
    m_oversampling = 1;
    m_frames_per_packet = 1;
    m_speed = 0;
    m_stop_value = 0;
    m_analog_used.reset();
    m_dac_used.reset();
    m_din_used.reset();
    m_dout_value = 0;
    m_model = -1;
    m_hw_variant = 0;
    m_firmware_level = 0;
    m_max_speed = 0;
    m_single_device_rate = 0;
    m_chain_rate = 0;
    m_speed_shared = false;
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_bytes_per_sample = 2;
    m_first_analog = 0;
    m_first_dac = 0;
    m_first_din = 0;
    m_first_dout = 0;
    m_last_device = true;
    m_first_device = true;
    m_is_gas_analyser = false;
    m_is_wireless = false;
    // The used lists hold plain pointers, so they are emptied together with the vectors that own
    // the channels; a pointer kept past this point could refer to a destroyed channel.
    m_analog_channels.clear();
    m_used_analog_channels.clear();
    m_dac_channels.clear();
    m_used_dac_channels.clear();
    m_din_channels.clear();
    m_used_din_channels.clear();
    m_serial_number = _("None");
    m_barometric_pressure = -1;
    m_device_index = device_index;
    m_device_name = _("None");
    m_num_channels_used = 0;
}

// Copies selected members and relies on Initialise for the rest. A new member that describes the
// unit needs a line here as well as in Initialise, or copies silently lose it.
void CDevice::CopyIdentity(const CDevice& other)
{
    m_single_device_rate = other.m_single_device_rate;
    m_max_speed = other.m_max_speed;
    m_speed_shared = other.m_speed_shared;
    m_device_name = other.m_device_name;
    m_serial_number = other.m_serial_number;
    m_model = other.m_model;
    m_device_index = other.m_device_index;
    m_chain_index = other.m_chain_index;
    m_first_analog = other.m_first_analog;
    m_first_dac = other.m_first_dac;
    m_first_din = other.m_first_din;
    m_first_dout = other.m_first_dout;
    m_last_device = other.m_last_device;
    m_first_device = other.m_first_device;
    m_sync_enabled = other.m_sync_enabled;
    m_chain_position = other.m_chain_position;
    m_barometric_pressure = other.m_barometric_pressure;
    m_is_gas_analyser = other.m_is_gas_analyser;
    m_is_wireless = other.m_is_wireless;
    m_unit_number = other.m_unit_number;
    m_pump_speed = other.m_pump_speed;
}

// ---- The plain device's answers to the source contract ----------------------------------

int CDevice::Stop()
{
    return CODE_BASE_CLASS;
}

int CDevice::StopADConly()
{
    return CODE_BASE_CLASS;
}

int CDevice::Restart(unsigned)
{
    return CODE_BASE_CLASS;
}

int CDevice::Pause()
{
    return CODE_BASE_CLASS;
}

int CDevice::PreStartSetup(CProgressSink*)
{
    // Success, unlike the neighbouring defaults: a driver with nothing to prepare need not
    // override this.
    return 0;
}

int CDevice::ReadData(float*, int, int&, long&, std::atomic<int>&, wxString&)
{
    return CODE_BASE_CLASS;
}

int CDevice::StartAcquisition(int)
{
    return CODE_BASE_CLASS;
}

int CDevice::InitializeDevice()
{
    return CODE_NO_DEVICE;
}

// ---- Identity and chain ---------------------------------------------------------------------

int CDevice::FindDevice(int position, bool)
{
    CTraceLog::Append("CDevice::FindDevice() entered\n");
    // The result overwrites m_model and m_device_index even when no unit is found. After a -1
    // CheckDevice cannot succeed, since it accepts no negative model.
    m_model = m_usb.FindUsbDev(ConfiguredVendor(), position, false);
    m_device_index = m_usb.GetDeviceIndex();
    m_usb.CloseUsbDev();
    return m_model;
}

int CDevice::CheckDevice()
{
    // An emulated unit has no USB connection to check.
    if (m_device_index < 0)
        return CODE_NO_DEVICE;
    const int model = m_usb.OpenUsbDev(ConfiguredVendor(), m_device_index);
    // No unit answering is never the device's model, even for a device without one.
    if (model >= 0 && model == m_model)
        return 0;
    CTraceLog::Append("CDevice::CheckDevice() if model != m_model\n");
    m_usb.CloseUsbDev();
    return CODE_NO_DEVICE;
}

// Position 0 means a unit on its own, which keeps the plain text. In a chain, serial "A12" at
// hardware index 3 becomes "A12_3"; an empty serial stays empty and gets no suffix.
wxString CDevice::GetDeviceSerialNumber() const
{
    if (m_serial_number.empty() || m_chain_position == 0)
        return m_serial_number;
    return m_serial_number + wxString::Format("_%d", m_device_index);
}

void CDevice::SetFirstDevice(bool first)
{
    m_first_device = first;
    if (first)
        m_chain_position = 1;
}

// Relies on the first flag being up to date. A single unit goes to 1 in SetFirstDevice and back to
// 0 here; the first of several stays at 1, because last is false. A unit already at 2 becomes 3
// when it is last, and other positions are left as they are.
void CDevice::SetLastDevice(bool last)
{
    m_last_device = last;
    if (!last)
        return;
    if (m_first_device)
        m_chain_position = 0;
    else if (m_chain_position == 2)
        m_chain_position = 3;
}

int CDevice::GetDeviceBarometricPressure(bool& measured) const
{
    // The initial -1 fails this test and yields 760 with measured false; a stored 400 is the
    // lowest value reported as measured.
    measured = m_barometric_pressure >= MIN_MEASURED_PRESSURE;
    return measured ? m_barometric_pressure : STANDARD_PRESSURE;
}

// Reads the first digital input channel only; a device without any answers 0.
int CDevice::GetDigitalInputValue()
{
    if (m_din_channels.empty())
        return 0;
    return static_cast<int>(m_din_channels.front().GetCurrentDigInValue());
}

// The pointer leads into m_analog_channels, so it is valid only until that vector is cleared or
// reallocated.
CAnalogInChannel* CDevice::GetAnalogInputChannelPointer(unsigned i)
{
    return i < m_analog_channels.size() ? &m_analog_channels[i] : nullptr;
}

// ---- Recording and stimulator outputs --------------------------------------------------------

int CDevice::Start(int start_arg)
{
    // These two are reset even for a device that is not in use and therefore answers 0 without
    // starting.
    m_dout_value = 0;
    m_frames_per_packet = 1;
    return m_in_use ? StartAcquisition(start_arg) : 0;
}

// Moves this device's first output to bit 0: with m_first_dac 4, mask 0x30 becomes 0x3. Bits of
// later devices stay in the result above this device's own. Shifting a 32-bit value by 32 or more
// is undefined, hence the range check.
unsigned CDevice::OwnOutputs(unsigned outputs) const
{
    // A first index beyond the mask's width leaves this device no bit.
    if (m_first_dac < 0 || m_first_dac >= 32)
        return 0;
    return outputs >> m_first_dac;
}

int CDevice::StartDacProtocol(unsigned outputs, bool first_flag, bool second_flag)
{
    return StartDacs(OwnOutputs(outputs), first_flag, second_flag);
}

int CDevice::StopDacProtocol(unsigned outputs)
{
    return StopDacs(OwnOutputs(outputs));
}

int CDevice::SetConstDac(unsigned outputs, float value, bool flag)
{
    const size_t n = m_dac_channels.size();
    // Four channels give 0xF, which drops the bits of later devices. The shift is avoided from 32
    // channels on, where it would be undefined.
    const unsigned own_bits = n >= 32 ? ~0u : ((1u << n) - 1u);
    const unsigned local = OwnOutputs(outputs) & own_bits;
    for (size_t i = 0; i < n && i < static_cast<size_t>(MAX_CONSTANT_OUTPUTS); ++i) {
        if (!(local & (1u << i)))
            continue;
        CDacChannelSettings* protocol = m_dac_channels[i].GetDacParameters();
        protocol->SetConstantVoltage(value);
        protocol->CheckParameters();
    }
    // Started after the loop, so that the protocols already hold the constant value.
    return StartDacs(local, true, flag);
}

void CDevice::SetDacSettingsVector(std::vector<CDacChannelSettings>& dacs)
{
    for (size_t i = 0; i < m_dac_channels.size(); ++i) {
        // Widened to 64 bits so that the sum cannot overflow. With m_first_dac 2, channel 1 uses
        // entry 3; once an entry lies past the vector the later ones do too, so the loop ends.
        const long long entry = static_cast<long long>(m_first_dac) + static_cast<long long>(i);
        if (entry < 0 || entry >= static_cast<long long>(dacs.size()))
            break;
        m_dac_channels[i].SetDacParameters(&dacs[static_cast<size_t>(entry)]);
    }
}

void CDevice::GetDacSettingsVector(std::vector<CDacChannelSettings>& dacs)
{
    for (size_t i = 0; i < m_dac_channels.size(); ++i) {
        const long long entry = static_cast<long long>(m_first_dac) + static_cast<long long>(i);
        if (entry < 0 || entry >= static_cast<long long>(dacs.size()))
            break;
        dacs[static_cast<size_t>(entry)] = *m_dac_channels[i].GetDacParameters();
    }
}

// Stimulus indices count over all devices. With m_first_dac 4 and four channels, index 6 is local
// output 2 and sets bit 0x4, while index 8 is skipped.
int CDevice::ApplyStimChanges(CMacroStimUpdateData& changes)
{
    unsigned start = 0;
    unsigned stop = 0;
    const long long first = m_first_dac;
    const long long count = static_cast<long long>(m_dac_channels.size());
    for (CMacroStimUpdateDataValues& change : changes.m_values) {
        const long long k = change.m_stim_index;
        if (k < first || k >= first + count)
            continue; // another device's output
        const size_t i = static_cast<size_t>(k - first);
        const int result = m_dac_channels[i].GetDacParameters()->ChangeStimSettings(change);
        // The change has already reached the protocol; an output beyond bit 31 merely has no place
        // in the start and stop masks.
        if (i >= 32)
            continue;
        if (result > 0)
            start |= 1u << i;
        else if (result < 0)
            stop |= 1u << i;
    }
    return StartThenStopDacs(start, stop);
}

// The stop is sent even when the start failed, so a start error does not leave outputs running
// that were to stop. An output in both masks is started and then stopped.
int CDevice::StartThenStopDacs(unsigned start, unsigned stop)
{
    int code = 0;
    if (start != 0)
        code = StartDacs(start, true, false);
    if (stop != 0) {
        const int stopped = StopDacs(stop);
        if (code == 0)
            code = stopped;
    }
    return code;
}

// ---- Self-test report ------------------------------------------------------------------------

void CDevice::AppendTestReport(const wxString& text)
{
    std::lock_guard<std::mutex> guard(m_test_report_lock);
    m_test_report += text;
}

void CDevice::SetTestReport(const wxString& text)
{
    // A new page: the pages the application has not taken yet stay before it, so that each
    // reaches the journal once and in order.
    std::lock_guard<std::mutex> guard(m_test_report_lock);
    m_test_report += text;
}

wxString CDevice::TakeTestReport()
{
    std::lock_guard<std::mutex> guard(m_test_report_lock);
    // Copying and clearing under one lock keeps text appended in between from being lost.
    wxString report = m_test_report;
    m_test_report.clear();
    return report;
}

void CDevice::PostTestReportUpdate()
{
    // The queue takes ownership of the event, so it is not deleted here. It carries no text; the
    // receiver fetches that with TakeTestReport.
    wxQueueEvent(this, new wxThreadEvent(wxEVT_ZVO_ON_TESTREPORT_UPDATE, -1));
}
