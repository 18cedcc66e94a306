#include "CzvoSerialParserDevice.h"

#include "CDeviceSleep.h"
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

CzvoSerialParserDevice::CzvoSerialParserDevice() : CSerialSampledDevice(10005)
{
    CommonInitialization();
}

CzvoSerialParserDevice::CzvoSerialParserDevice(int device_index) : CSerialSampledDevice(device_index)
{
    InitializeDevice();
}

CzvoSerialParserDevice::CzvoSerialParserDevice(int device_index, int) : CSerialSampledDevice(device_index)
{
    if (device_index < 0)
        CommonInitialization();
    else
        InitializeDevice();
}

CzvoSerialParserDevice::CzvoSerialParserDevice(const CzvoSerialParserDevice& other) : CSerialSampledDevice(other) {}

CzvoSerialParserDevice& CzvoSerialParserDevice::operator=(const CzvoSerialParserDevice& other)
{
    if (this != &other)
        CSerialSampledDevice::operator=(other);
    return *this;
}

int CzvoSerialParserDevice::CommonInitialization()
{
    SetDeviceName(wxT("SerialParser"));
    SetUpChannels({{"SP", "#"}});
    m_value = 0.0;
    return 0;
}

int CzvoSerialParserDevice::InitializeDevice()
{
    TraceParser("InitializeDevice");
    return CommonInitialization();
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
    WriteFrames(values, capacity, frames, [held](int) { return held; });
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
