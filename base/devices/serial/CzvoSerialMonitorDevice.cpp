#include "CzvoSerialMonitorDevice.h"

#include "CDeviceSleep.h"
#include "CSerialSetupHook.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"
#include "ZvoIndependentDeviceEvents.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace {

void TraceMonitor(const char* text)
{
    CTraceLog::Append(wxString::FromUTF8(text));
}

} // namespace

CzvoSerialMonitorDevice::CzvoSerialMonitorDevice() : CzvoIndependentDevice(DEVICE_INDEX)
{
    CommonInitialization();
}

CzvoSerialMonitorDevice::CzvoSerialMonitorDevice(int device_index) : CzvoIndependentDevice(device_index)
{
    InitializeDevice();
}

CzvoSerialMonitorDevice::CzvoSerialMonitorDevice(int device_index, int) : CzvoIndependentDevice(device_index)
{
    if (device_index < 0)
        CommonInitialization();
    else
        InitializeDevice();
}

CzvoSerialMonitorDevice::CzvoSerialMonitorDevice(const CzvoSerialMonitorDevice& other) : CzvoIndependentDevice(other) {}

CzvoSerialMonitorDevice& CzvoSerialMonitorDevice::operator=(const CzvoSerialMonitorDevice& other)
{
    if (this != &other)
        CzvoIndependentDevice::operator=(other);
    return *this;
}

CzvoSerialMonitorDevice::~CzvoSerialMonitorDevice()
{
    // The thread calls this object's passes: it must be over before the members go.
    JoinThread();
    m_serial.Close();
}

int CzvoSerialMonitorDevice::CommonInitialization()
{
    m_port = NO_PORT;
    m_baud_rate = DEFAULT_BAUD_RATE;
    m_poll_interval_ms = FIRST_POLL_INTERVAL_MS;
    return 0;
}

int CzvoSerialMonitorDevice::InitializeDevice()
{
    TraceMonitor("CzvoSerialMonitorDevice::InitializeDevice() entered\n");
    return CommonInitialization();
}

int CzvoSerialMonitorDevice::PreStartSetup(CProgressSink*)
{
    TraceMonitor("CzvoSerialMonitorDevice::PreStartSetup() entered\n");
    ConnectToDevice(true);
    return 0;
}

int CzvoSerialMonitorDevice::ConnectToDevice(bool report)
{
    TraceMonitor("CzvoSerialMonitorDevice::ConnectToDevice entered\n");
    if (m_port < 0)
        return 0;
    if (!m_serial.IsOpen())
        m_serial.Open(m_port, static_cast<int>(m_baud_rate), 0);
    if (!m_serial.IsOpen()) {
        if (report)
            wxLogMessage("%s", wxString::Format(_("Unable to connect to Serial Port %d"), m_port));
        return CODE_COMMUNICATING;
    }
    // About two characters (20 bit times) at the line's speed.
    if (m_baud_rate > 0)
        m_poll_interval_ms = static_cast<int>(std::max(1L, 20000L / m_baud_rate));
    return 0;
}

int CzvoSerialMonitorDevice::StartAcquisition(int)
{
    TraceMonitor("CzvoSerialMonitorDevice::StartAcquisition() entered\n");
    return StartRecordingDataFromDevice();
}

wxString CzvoSerialMonitorDevice::MarkText(uint8_t* bytes, int n)
{
    if (n <= 0)
        return wxString();
    if (n == 1) {
        const uint8_t byte = bytes[0];
        if (byte == '\n' || byte == '\r')
            return wxString();
        if (byte >= 0x15 && byte <= 0x7D)
            return wxT("SP: ") + wxString(static_cast<wxChar>(byte));
        return wxString::Format(wxT("SP: Byte: 0x%x"), static_cast<unsigned>(byte));
    }
    bytes[n] = 0;
    if (bytes[n - 1] == '\n' || bytes[n - 1] == '\r')
        bytes[n - 1] = 0;
    // The line's text in the program's own multibyte encoding; nothing of it when it is not.
    return wxT("SP: ") + wxString(reinterpret_cast<const char*>(bytes), wxConvLibc);
}

int CzvoSerialMonitorDevice::RecordDataFromDevice()
{
    int waiting = m_serial.GetSpaceUsedInRxBuffer();
    if (waiting <= 0) {
        // Nothing on the line: the thread must not spin through its passes.
        CDeviceSleep::Milliseconds(std::max(1, m_poll_interval_ms));
        return 0;
    }
    // The burst ends once the line stays quiet for an interval.
    for (;;) {
        CDeviceSleep::Milliseconds(m_poll_interval_ms);
        const int now = m_serial.GetSpaceUsedInRxBuffer();
        if (now <= waiting)
            break;
        waiting = now;
    }
    // At most what the buffer holds with its terminating zero; the rest is the next mark.
    const int n = m_serial.ReadData(m_line_buffer, std::min(waiting, LINE_BUFFER_SIZE - 1));
    const wxString text = MarkText(m_line_buffer, n);
    if (text.empty())
        return 0;
    auto* event = new wxThreadEvent(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK, -1);
    event->SetString(text);
    wxQueueEvent(this, event);
    return 0;
}

int CzvoSerialMonitorDevice::OnExitingThread()
{
    m_serial.Close();
    return 0;
}

int CzvoSerialMonitorDevice::Stop()
{
    TraceMonitor("CzvoSerialMonitorDevice::Stop() entered");
    m_recording.store(false);
    TraceMonitor("\t CleanUpAfterStopRecording");
    CleanUpAfterStopRecording();
    TraceMonitor("\t exit\n");
    return 0;
}

int CzvoSerialMonitorDevice::SetupExtDevice(bool& enabled)
{
    int port = m_port;
    long speed = m_baud_rate;
    if (CSerialSetupHook::AskUserForDevice(_("Serial Port Monitor"), port, enabled, speed)) {
        m_port = port;
        if (speed > 0)
            m_baud_rate = speed;
    }
    return 0;
}
