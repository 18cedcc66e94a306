/*
 * Records oxygen saturation and pulse rate from a serial oximeter that speaks either a command or
 * a stream protocol. PreStartSetup must run first: it opens the line, finds out the protocol and
 * sets m_reading. ReadData then fetches new packets in that protocol, updates the two held values
 * and repeats them for every frame asked for. Stop closes the line, and the next recording probes
 * again.
 */
#include "CzvoCMS50DPlusPulseOxDevice.h"

#include "CDeviceSleep.h"
#include "CSerialSetupHook.h"
#include "CTraceLog.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace {

void TracePulseOx(const char* operation)
{
    CTraceLog::Append(wxString::Format(wxT("CzvoCMS50DPlusPulseOxDevice::%s() entered\n"), operation));
}

} // namespace

CzvoCMS50DPlusPulseOxDevice::CzvoCMS50DPlusPulseOxDevice() : CSerialSampledDevice(10005)
{
    CommonInitialization();
}

CzvoCMS50DPlusPulseOxDevice::CzvoCMS50DPlusPulseOxDevice(int device_index) : CSerialSampledDevice(device_index)
{
    InitializeDevice();
}

CzvoCMS50DPlusPulseOxDevice::CzvoCMS50DPlusPulseOxDevice(int device_index, int) : CSerialSampledDevice(device_index)
{
    // Both branches leave the device in the same state; InitializeDevice only adds a trace entry.
    if (device_index < 0)
        CommonInitialization();
    else
        InitializeDevice();
}

int CzvoCMS50DPlusPulseOxDevice::CommonInitialization()
{
    m_protocol = COMMAND_PROTOCOL;
    m_port = NO_PORT;
    m_spo2 = -1;
    m_pulse_rate = -1;
    SetDeviceName(wxT("CMS50D+ PulseOx"));
    // SpO2 is channel 0 and HR channel 1; the array in ReadData must keep this order.
    SetUpChannels({{"SpO2", "%"}, {"HR", "bpm"}});
    return 0;
}

int CzvoCMS50DPlusPulseOxDevice::InitializeDevice()
{
    TracePulseOx("InitializeDevice");
    return CommonInitialization();
}

// Nothing is left to start here, because PreStartSetup has already opened the line and probed it.
int CzvoCMS50DPlusPulseOxDevice::StartAcquisition(int)
{
    TracePulseOx("StartAcquisition");
    return 0;
}

int CzvoCMS50DPlusPulseOxDevice::Stop()
{
    TracePulseOx("Stop");
    m_serial.StopRecording();
    m_serial.Close();
    return 0;
}

int CzvoCMS50DPlusPulseOxDevice::SetupExtDevice(bool& enabled)
{
    int port = m_port;
    // The speed follows from the protocol, so -1 keeps it out of the dialog and the returned speed
    // is ignored.
    long speed = -1;
    if (CSerialSetupHook::AskUserForDevice(_("CMS50D+ PulseOx Sensor"), port, enabled, speed))
        m_port = port;
    return 0;
}

// ---- Commands.

bool CzvoCMS50DPlusPulseOxDevice::SendCommand(uint8_t operation)
{
    // A streaming oximeter sends without being asked, so nothing is written and the call counts as
    // a success. Callers need not tell the protocols apart.
    if (m_protocol == STREAM_PROTOCOL)
        return true;
    uint8_t frame[CPulseOxPackets::COMMAND_LENGTH];
    CPulseOxPackets::BuildCommand(operation, frame);
    return m_serial.SendCharData(frame, static_cast<int>(sizeof frame)) != 0;
}

bool CzvoCMS50DPlusPulseOxDevice::SendStartCmd()
{
    return SendCommand(CPulseOxPackets::START);
}

bool CzvoCMS50DPlusPulseOxDevice::SendResetCmd()
{
    return SendCommand(CPulseOxPackets::RESET);
}

bool CzvoCMS50DPlusPulseOxDevice::GetDeviceInfo()
{
    return SendCommand(CPulseOxPackets::DEVICE_INFO);
}

// ---- Start of recording: the probe.

int CzvoCMS50DPlusPulseOxDevice::WaitForPacket(int sleep_ms)
{
    const int packet = static_cast<int>(CPulseOxPackets::PACKET_LENGTH);
    int waiting = m_serial.GetSpaceUsedInRxBuffer();
    // Sleeps at most WAIT_QUERIES times, so the longest wait is about WAIT_QUERIES times sleep_ms.
    // The count returned can still be below a packet, and callers have to compare it themselves.
    for (int query = 0; waiting < packet && query < WAIT_QUERIES; ++query) {
        CDeviceSleep::Milliseconds(sleep_ms);
        waiting = m_serial.GetSpaceUsedInRxBuffer();
    }
    return waiting;
}

void CzvoCMS50DPlusPulseOxDevice::ReportNoConnection()
{
    const wxString message = wxString::Format(_("Unable to connect to Serial Port %d"), m_port);
    wxLogMessage("%s", message);
    CTraceLog::Append(wxT("CzvoCMS50DPlusPulseOxDevice::PreStartSetup() ") + message + wxT("\n"));
}

bool CzvoCMS50DPlusPulseOxDevice::OpenAndWait(int baud)
{
    if (!m_serial.Open(m_port, baud, wxString())) {
        ReportNoConnection();
        return false;
    }
    // Only the command protocol needs a request before data comes. The result of sending is not
    // checked here, since a command that got lost shows up as a wait without a packet.
    if (baud == COMMAND_BAUD && m_protocol == COMMAND_PROTOCOL)
        SendStartCmd();
    if (WaitForPacket(PROBE_SLEEP_MS) < static_cast<int>(CPulseOxPackets::PACKET_LENGTH)) {
        ReportNoConnection();
        return false;
    }
    return true;
}

// Returns 0 on every path; a failed probe shows in the logged message, not in the result.
int CzvoCMS50DPlusPulseOxDevice::PreStartSetup(CProgressSink*)
{
    // While this is 0, ReadData leaves the line alone. If no port is chosen or no packet arrives
    // at the first speed, the recording goes on and both channels show -1.
    m_reading = 0;
    // A silent oximeter must not repeat the values of an earlier recording.
    m_spo2 = -1;
    m_pulse_rate = -1;
    if (m_port < 0) {
        ReportNoConnection();
        return 0;
    }
    const int packet = static_cast<int>(CPulseOxPackets::PACKET_LENGTH);
    if (!OpenAndWait(COMMAND_BAUD))
        return 0;
    m_reading = 1;
    m_serial.ReadData(m_rx_buffer, packet);
    // The first byte alone decides: a value packet confirms the command protocol, and the line
    // stays open at this speed for the recording. Anything else leads to a second attempt at the
    // stream speed.
    if (m_rx_buffer[0] == CPulseOxPackets::VALUE_PACKET)
        return 0;
    m_serial.Close();
    if (!OpenAndWait(STREAM_BAUD))
        return 0;
    const int got = m_serial.ReadData(m_rx_buffer, packet);
    // A negative count would become a huge size_t, so it is turned into 0 first. When the bytes do
    // not look like a stream, m_protocol keeps its value.
    if (CPulseOxPackets::LooksLikeStream(m_rx_buffer, static_cast<size_t>(std::max(got, 0))))
        m_protocol = STREAM_PROTOCOL;
    return 0;
}

// ---- Recording.

void CzvoCMS50DPlusPulseOxDevice::ReadCommandPacket()
{
    const int packet = static_cast<int>(CPulseOxPackets::PACKET_LENGTH);
    SendStartCmd();
    if (WaitForPacket(READ_SLEEP_MS) <= packet)
        return;
    // A short read is not decoded, so the values of the last full packet stay in place.
    if (m_serial.ReadData(m_rx_buffer, packet) == packet)
        CPulseOxPackets::DecodeCommandPacket(m_rx_buffer, m_pulse_rate, m_spo2);
    SendResetCmd();
}

void CzvoCMS50DPlusPulseOxDevice::ReadStreamBytes()
{
    const int waiting = WaitForPacket(READ_SLEEP_MS);
    if (waiting <= static_cast<int>(CPulseOxPackets::PACKET_LENGTH))
        return;
    // Never more than the buffer holds; the rest waits for the next pass.
    const int got = m_serial.ReadData(m_rx_buffer, std::min(waiting, RX_BUFFER_SIZE));
    CPulseOxPackets::DecodeStreamBytes(m_rx_buffer, static_cast<size_t>(std::max(got, 0)), m_pulse_rate, m_spo2);
}

int CzvoCMS50DPlusPulseOxDevice::ReadData(float* values, int capacity, int& frames, long&, std::atomic<int>&, wxString&)
{
    // The line is read at most once per call, however many frames are wanted. If nothing new can
    // be decoded, the frames repeat the previous values.
    if (m_reading != 0) {
        if (m_protocol == STREAM_PROTOCOL)
            ReadStreamBytes();
        else
            ReadCommandPacket();
    }
    const float held[2] = {static_cast<float>(m_spo2), static_cast<float>(m_pulse_rate)};
    WriteFrames(values, capacity, frames, [&held](int channel) { return held[channel]; });
    return 0;
}
