#include "CzvoSerialParserDevice.h"

#include "CDeviceSleep.h"
#include "CHeldValueFrames.h"
#include "CSerialSetupHook.h"
#include "CTraceLog.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {

void TraceParser(const char* operation)
{
    CTraceLog::Append(wxString::Format(wxT("CzvoSerialParserDevice::%s() entered\n"), operation));
}

} // namespace

CzvoSerialParserDevice::CzvoSerialParserDevice() : CDevice(10005)
{
    CommonInitialization();
}

CzvoSerialParserDevice::CzvoSerialParserDevice(int device_index) : CDevice(device_index)
{
    InitializeDevice();
}

CzvoSerialParserDevice::CzvoSerialParserDevice(int device_index, int) : CDevice(device_index)
{
    if (device_index < 0)
        CommonInitialization();
    else
        InitializeDevice();
}

CzvoSerialParserDevice::CzvoSerialParserDevice(const CzvoSerialParserDevice& other) : CDevice(other) {}

CzvoSerialParserDevice& CzvoSerialParserDevice::operator=(const CzvoSerialParserDevice& other)
{
    if (this != &other)
        CDevice::operator=(other);
    return *this;
}

int CzvoSerialParserDevice::CommonInitialization()
{
    m_din_channels.clear();
    m_used_din_channels.clear();
    SetDeviceName(wxT("SerialParser"));
    m_used_analog_channels.clear();
    m_analog_channels.resize(1);
    CAnalogInChannel& channel = m_analog_channels[0];
    channel.SetNumChModes(1, 0);
    const Channel_Mode mode = {5.0f, -5.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1, wxString(), wxString(), 0};
    channel.PushChannelModeSetting(mode, _("#"), wxT("SP"), -1, -1, 0, 0);
    channel.SetLabel(wxT("SP"));
    m_dac_channels.clear();
    m_used_dac_channels.clear();
    m_max_speed = 100000.0f;
    m_speed_shared = false;
    m_single_device_rate = 10000.0f;
    m_chain_rate = 0.1f;
    m_bytes_per_sample = 2;
    m_num_din_lines = 0;
    m_num_dout_lines = 0;
    m_value = 0.0;
    return 0;
}

int CzvoSerialParserDevice::InitializeDevice()
{
    TraceParser("InitializeDevice");
    return CommonInitialization();
}

int CzvoSerialParserDevice::ChangeOutputSetting(const CSequenceMessage&)
{
    return 0;
}

int CzvoSerialParserDevice::SetDOutput(unsigned)
{
    return 0;
}

int CzvoSerialParserDevice::StartDacs(unsigned, bool, bool)
{
    return 0;
}

int CzvoSerialParserDevice::StopDacs(unsigned)
{
    return 0;
}

int CzvoSerialParserDevice::Restart(unsigned)
{
    return 0;
}

int CzvoSerialParserDevice::Pause()
{
    return 0;
}

bool CzvoSerialParserDevice::SyncStatus(bool, bool, bool)
{
    return false;
}

int CzvoSerialParserDevice::StartAcquisition(int)
{
    TraceParser("StartAcquisition");
    return 0;
}

int CzvoSerialParserDevice::SetupExtDevice(bool& enabled)
{
    CSerialData chosen = m_serial_data;
    if (CSerialSetupHook::AskUserForParser(chosen, enabled)) {
        const int preset = m_serial_data.m_preset;
        m_serial_data = chosen;
        m_serial_data.m_preset = preset;
    }
    return 0;
}

double CzvoSerialParserDevice::ParseData() const
{
    const wxString& starts = m_serial_data.m_ignore_until;
    const size_t start = starts.empty() ? wxString::npos : m_line.find_first_of(starts);
    if (start == wxString::npos)
        return 0.0;
    const wxString& ends = m_serial_data.m_extract_until;
    const size_t end = ends.empty() ? wxString::npos : m_line.find_first_of(ends, start);
    double value = 0.0;
    CSerialData::ReadNumber(m_line.substr(start, end == wxString::npos ? wxString::npos : end - start), value);
    return value;
}

// ---- Recording.

void CzvoSerialParserDevice::ReportNoConnection()
{
    const wxString message = wxString::Format(_("Unable to connect to Serial Port %d"), m_serial_data.m_port);
    wxLogMessage("%s", message);
    CTraceLog::Append(wxT("CzvoSerialParserDevice::PreStartSetup() ") + message + wxT("\n"));
}

int CzvoSerialParserDevice::PreStartSetup(CProgressSink*)
{
    if (m_serial_data.m_port < 0) {
        // The device stays in this recording whatever the user does with the enable box.
        bool enabled = true;
        SetupExtDevice(enabled);
    }
    if (m_serial_data.m_port < 0 ||
        !m_serial.Open(m_serial_data.m_port, m_serial_data.m_baud_rate, m_serial_data.m_data_format)) {
        ReportNoConnection();
        return 0;
    }
    for (int poll = 0; poll < START_POLLS && m_serial.GetSpaceUsedInRxBuffer() <= 9; ++poll)
        CDeviceSleep::Milliseconds(POLL_SLEEP_MS);
    m_command_to_send = m_serial_data.WithTerminators(m_serial_data.m_command);
    m_serial.StartRecordingDataFromDevice();
    m_serial.SendData(m_command_to_send);
    m_stop_command_to_send = m_serial_data.WithTerminators(m_serial_data.m_stop_command);
    return 0;
}

void CzvoSerialParserDevice::RequestInSingleValueMode()
{
    if (!m_serial_data.m_continuous)
        m_serial.SendData(m_command_to_send);
}

bool CzvoSerialParserDevice::TakeReply()
{
    if (m_serial.GetLine(m_line) <= m_serial_data.m_min_reply_length)
        return false;
    wxString newer;
    while (m_serial.GetLine(newer) > 0)
        m_line = newer;
    return true;
}

int CzvoSerialParserDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>&, wxString&)
{
    if (TakeReply()) {
        m_serial_data.ParseData(m_line, m_value);
        RequestInSingleValueMode();
        m_polls_without_reply = 0;
    } else if (m_polls_without_reply++ >= REPEAT_AFTER_PASSES) {
        RequestInSingleValueMode();
        m_polls_without_reply = 0;
    }
    const float held = static_cast<float>(m_value);
    CHeldValueFrames::Write(m_analog_channels, m_used_analog_channels, m_oversampling, values, capacity, frames,
                            [held](int) { return held; });
    return 0;
}

int CzvoSerialParserDevice::Stop()
{
    TraceParser("Stop");
    if (m_serial_data.m_continuous && m_serial.IsOpen())
        m_serial.SendData(m_stop_command_to_send);
    m_serial.StopRecording();
    m_serial.Close();
    return 0;
}

int CzvoSerialParserDevice::StopADConly()
{
    Stop();
    return 0;
}
