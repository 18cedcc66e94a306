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
#include <cstring>

namespace {

// One read takes at most this much of what a client sent; the rest comes with the next.
constexpr size_t MARKING_READ_BYTES = 2000;
constexpr size_t MARKING_BUFFER_BYTES = 2048;

bool IsLoopbackPeer(wxSocketBase& socket)
{
    wxIPV4address peer;
    if (!socket.GetPeer(peer))
        return false;
    return peer.IPAddress().StartsWith(wxT("127."));
}

} // namespace

void CProMainWindow::StartServer()
{
    m_tcp_start_sample = -1;
    if (m_server)
        return;
    const long setting = m_document->m_data_module.GetDisplaySettings().m_socket_server_port;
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
    m_server->SetEventHandler(*this, ID_SERVER_SOCKET);
    m_server->SetNotify(wxSOCKET_CONNECTION_FLAG);
    m_server->Notify(true);
    m_num_clients = 0;
}

void CProMainWindow::OnServerEvent(wxSocketEvent&)
{
    if (!m_server)
        return;
    wxSocketBase* socket = m_server->Accept(false);
    if (!socket)
        return;
    if (!IsLoopbackPeer(*socket)) {
        socket->Destroy();
        return;
    }
    m_clients.insert(socket);
    socket->SetEventHandler(*this, ID_CLIENT_SOCKET);
    socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
    socket->SetFlags(wxSOCKET_NOWAIT);
    socket->Notify(true);
    ++m_num_clients;
}

void CProMainWindow::OnSocketEvent(wxSocketEvent& event)
{
    wxSocketBase* socket = event.GetSocket();
    if (!socket || m_clients.count(socket) == 0)
        return;
    if (event.GetSocketEvent() == wxSOCKET_LOST) {
        --m_num_clients;
        m_clients.erase(socket);
        socket->Destroy();
        return;
    }
    if (event.GetSocketEvent() != wxSOCKET_INPUT)
        return;
    socket->SetNotify(wxSOCKET_LOST_FLAG);
    char buffer[MARKING_BUFFER_BYTES];
    std::memset(buffer, 0, sizeof buffer);
    socket->Read(buffer, MARKING_READ_BYTES);
    const size_t count = socket->Error() ? 0 : static_cast<size_t>(socket->LastCount());
    CMarkingMessage message;
    if (count > 0 && message.Parse(buffer, count))
        HandleMarkingMessage(message);
    socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
    socket->Notify(true);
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
        const int64_t block_start = m_document->m_data_module.RecordingBlockStartMs();
        const int64_t at = static_cast<int64_t>(message.m_start_time.GetValue().GetValue());
        position = block_start < 0 ? -1 : MarkingPosition(static_cast<double>(at - block_start) / 1000.0, 0);
        // Past the samples recorded so far the start is the sample recorded now.
        m_tcp_start_sample =
            position >= 0 ? position : static_cast<long>(m_document->m_data_module.GetRecordedPointCount());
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
    const auto recorded = static_cast<double>(m_document->m_data_module.GetRecordedPointCount());
    // A sample not yet recorded becomes the one recorded now.
    if (samples > recorded)
        return -1;
    return static_cast<long>(samples);
}
