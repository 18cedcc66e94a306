// The marking server of the main recording window: local programs place marks in the
// running recording over TCP. Clients only send; nothing is ever sent back.
#include "CProMainWindow.h"

#include "CBlock.h"
#include "CDisplaySettings.h"
#include "CMarkingMessage.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"

#include <wx/log.h>
#include <wx/socket.h>
#include <wx/statusbr.h>

#include <cmath>
#include <string>
#include <vector>

#ifdef __UNIX__
#include <sys/socket.h>
#endif

namespace {

// One read takes at most this much of what a client sent.
constexpr size_t MARKING_READ_BYTES = 4096;
// One notification reads no more of a client than this, so that a flooding client leaves
// the window time for the rest; what is left makes the next notification.
constexpr size_t MARKING_READ_PER_EVENT = 64 * 1024;
// Clients connected at once; more connections are closed as they come.
constexpr int MARKING_MAX_CLIENTS = 16;
// Connections taken by one notification; the next one takes the rest.
constexpr int MARKING_ACCEPTS_PER_EVENT = 4096;

bool IsLoopbackPeer(wxSocketBase& socket)
{
    wxIPV4address peer;
    if (!socket.GetPeer(peer))
        return false;
    return peer.IPAddress().StartsWith(wxT("127."));
}

// Connections that come at once wait for the window in the system's queue, not in a
// queue of 5 whose overflow the clients must send again a second or more later.
void WidenListenQueue(wxSocketServer& server)
{
#ifdef __UNIX__
    ::listen(server.GetSocket(), SOMAXCONN);
#else
    (void)server;
#endif
}

void ReportMarkingDrops(const CMarkingStream::News& news)
{
    if (news.line_dropped)
        wxLogWarning(_("A marking client sent a line of more than %u bytes; the line was dropped."),
                     static_cast<unsigned int>(CMarkingStream::LINE_LIMIT));
    if (news.messages_dropped)
        wxLogWarning(_("A marking client sent more than %d messages in a second; the others were dropped."),
                     CMarkingStream::MESSAGES_PER_SECOND);
}

} // namespace

void CProMainWindow::StartServer()
{
    m_tcp_start_sample = -1;
    if (m_server)
        return;
    const long setting = m_document->DataModule().GetDisplaySettings().m_socket_server_port;
    if (setting <= 0)
        return;
    const auto port = static_cast<unsigned short>(static_cast<unsigned long>(setting) & 0xFFFFu);
    wxIPV4address address;
    address.Hostname(wxT("127.0.0.1"));
    address.Service(port);
    m_server = new wxSocketServer(address, wxSOCKET_REUSEADDR);
    if (!m_server->IsOk()) {
        // The next start tries again, for example once another program frees the port.
        m_server->Destroy();
        m_server = nullptr;
        wxLogWarning(_("The marking server cannot listen on port %u."), static_cast<unsigned int>(port));
        return;
    }
    WidenListenQueue(*m_server);
    m_server->SetEventHandler(*this, ID_SERVER_SOCKET);
    m_server->SetNotify(wxSOCKET_CONNECTION_FLAG);
    m_server->Notify(true);
    m_num_clients = 0;
    // A timer without an owner of its own sends its events to itself.
    if (m_marking_timer.GetOwner() != this) {
        m_marking_timer.SetOwner(this);
        Bind(wxEVT_TIMER, &CProMainWindow::OnMarkingQuiet, this, m_marking_timer.GetId());
    }
}

void CProMainWindow::OnServerEvent(wxSocketEvent&)
{
    if (!m_server)
        return;
    // Every connection waiting is taken: a client turned away is closed at once, so that
    // it knows and its descriptor goes.
    int refused = 0;
    for (int n = 0; n < MARKING_ACCEPTS_PER_EVENT; ++n) {
        wxSocketBase* socket = m_server->Accept(false);
        if (!socket)
            break;
        const bool loopback = IsLoopbackPeer(*socket);
        if (!loopback || m_num_clients >= MARKING_MAX_CLIENTS) {
            refused += loopback ? 1 : 0;
            socket->Destroy();
            continue;
        }
        m_clients.insert(socket);
        m_client_streams[socket] = CMarkingStream();
        socket->SetEventHandler(*this, ID_CLIENT_SOCKET);
        socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
        socket->SetFlags(wxSOCKET_NOWAIT);
        socket->Notify(true);
        ++m_num_clients;
    }
    if (refused > 0)
        wxLogWarning(_("The marking server takes %d clients at a time; %d more connections were closed."),
                     MARKING_MAX_CLIENTS, refused);
}

void CProMainWindow::OnSocketEvent(wxSocketEvent& event)
{
    wxSocketBase* socket = event.GetSocket();
    if (!socket || m_clients.count(socket) == 0)
        return;
    if (event.GetSocketEvent() == wxSOCKET_LOST) {
        DropMarkingClient(socket);
        return;
    }
    if (event.GetSocketEvent() != wxSOCKET_INPUT)
        return;
    socket->SetNotify(wxSOCKET_LOST_FLAG);
    ReadMarkingClient(socket, false);
    // A mark's hand-over may let events through: the client may be gone by now.
    if (m_clients.count(socket) == 0)
        return;
    socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
    socket->Notify(true);
}

void CProMainWindow::ReadMarkingClient(wxSocketBase* socket, bool at_end)
{
    const auto found = m_client_streams.find(socket);
    if (found == m_client_streams.end())
        return;
    CMarkingStream& stream = found->second;
    std::vector<std::string> messages;
    char buffer[MARKING_READ_BYTES];
    for (size_t total = 0; total < MARKING_READ_PER_EVENT;) {
        socket->Read(buffer, sizeof buffer);
        const size_t count = static_cast<size_t>(socket->LastCount());
        if (count == 0)
            break;
        stream.Feed(buffer, count, MarkingClockMs(), messages);
        total += count;
    }
    stream.TakeRest(MarkingClockMs(), at_end, messages);
    ReportMarkingDrops(stream.TakeNews());
    HandleMarkingBytes(messages);
    ScheduleMarkingQuietCheck();
}

void CProMainWindow::HandleMarkingBytes(const std::vector<std::string>& messages)
{
    for (const std::string& bytes : messages) {
        CMarkingMessage message;
        if (message.Parse(bytes.data(), bytes.size()))
            HandleMarkingMessage(message);
    }
}

void CProMainWindow::DropMarkingClient(wxSocketBase* socket)
{
    ReadMarkingClient(socket, true);
    if (m_clients.erase(socket) == 0)
        return;
    m_client_streams.erase(socket);
    --m_num_clients;
    socket->Destroy();
}

void CProMainWindow::ScheduleMarkingQuietCheck()
{
    if (m_marking_timer.IsRunning() || m_marking_timer.GetOwner() != this)
        return;
    for (const auto& client : m_client_streams) {
        if (client.second.HasRest()) {
            m_marking_timer.StartOnce(static_cast<int>(CMarkingStream::QUIET_MS));
            return;
        }
    }
}

void CProMainWindow::OnMarkingQuiet(wxTimerEvent&)
{
    // What came meanwhile is read first: a client still sending has not paused.
    std::vector<wxSocketBase*> waiting;
    for (const auto& client : m_client_streams) {
        if (client.second.HasRest())
            waiting.push_back(client.first);
    }
    for (wxSocketBase* socket : waiting) {
        if (m_clients.count(socket) != 0)
            ReadMarkingClient(socket, false);
    }
    ScheduleMarkingQuietCheck();
}

int64_t CProMainWindow::MarkingClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CProMainWindow::HandleMarkingMessage(const CMarkingMessage& message)
{
    SetFrameStatusText(_("TCPIP Message Received:") + message.m_message, 1);
    if (m_recording_state != 2)
        return;
    long position = -1;
    MARK_TYPE type = MARK_TYPE(4);
    switch (message.m_command) {
    case CMarkingMessage::Command::START: {
        const int64_t block_start = m_document->DataModule().RecordingBlockStartMs();
        const int64_t at = static_cast<int64_t>(message.m_start_time.GetValue().GetValue());
        position = block_start < 0 ? -1 : MarkingPosition(static_cast<double>(at - block_start) / 1000.0, 0);
        // Past the samples recorded so far the start is the sample recorded now.
        m_tcp_start_sample =
            position >= 0 ? position : static_cast<long>(m_document->DataModule().GetRecordedPointCount());
        break;
    }
    case CMarkingMessage::Command::MARK_CHANNEL:
    case CMarkingMessage::Command::MARK:
    case CMarkingMessage::Command::STOP:
        if (m_tcp_start_sample >= 0)
            position = MarkingPosition(static_cast<double>(message.m_milliseconds) / 1000.0, m_tcp_start_sample);
        if (message.m_command == CMarkingMessage::Command::MARK_CHANNEL)
            type = MARK_TYPE(3);
        break;
    default:
        break;
    }
    m_document->AddOnlineMark(message.m_mark_text, -1, position, type);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(message.m_mark_text + wxT("\n"));
}

long CProMainWindow::MarkingPosition(double seconds, long start) const
{
    const double speed = static_cast<double>(m_document->GetSamplingSpeed());
    const double samples = std::trunc(speed * seconds) + static_cast<double>(start);
    if (!(samples > 0))
        return 0;
    const auto recorded = static_cast<double>(m_document->DataModule().GetRecordedPointCount());
    // A sample not yet recorded becomes the one recorded now.
    if (samples > recorded)
        return -1;
    return static_cast<long>(samples);
}
