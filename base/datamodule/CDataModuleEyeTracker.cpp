// Stimulus reports to the eye tracker running on this machine.
#include "CDataModule.h"

#include <wx/socket.h>

namespace {

constexpr unsigned short GAZEPOINT_PORT = 4242;
constexpr long GAZEPOINT_CONNECT_MS = 500;

// Picture names come from macros inside data files: nothing in them may end the attribute
// or add markup of its own.
wxString GazepointEscaped(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&':
            escaped += wxT("&amp;");
            break;
        case '<':
            escaped += wxT("&lt;");
            break;
        case '>':
            escaped += wxT("&gt;");
            break;
        case '"':
            escaped += wxT("&quot;");
            break;
        case '\'':
            escaped += wxT("&apos;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void SendGazepointBytes(wxSocketClient& client, const std::string& bytes)
{
    client.Write(bytes.data(), static_cast<wxUint32>(bytes.size()));
}

} // namespace

std::string CDataModule::GazepointRecord(const wxString& id, const wxString& name, const wxString& value)
{
    const wxString record = wxT("<SET ID=\"") + GazepointEscaped(id) + wxT("\" ") + name + wxT("=\"") +
                            GazepointEscaped(value) + wxT("\"/>\r\n");
    const wxScopedCharBuffer utf8 = record.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

int CDataModule::SendGazepointMessage(wxString text)
{
    if (m_eye_tracker_client && !m_eye_tracker_client->IsConnected())
        CloseEyeTrackerConnection();
    if (!m_eye_tracker_client) {
        m_eye_tracker_client = std::make_unique<wxSocketClient>(wxSOCKET_BLOCK | wxSOCKET_WAITALL);
        wxIPV4address address;
        address.Hostname(wxT("127.0.0.1"));
        address.Service(GAZEPOINT_PORT);
        // A refused connection fails at once; only one still being made is waited for.
        if (!m_eye_tracker_client->Connect(address, false) && m_eye_tracker_client->LastError() == wxSOCKET_WOULDBLOCK)
            m_eye_tracker_client->WaitOnConnect(0, GAZEPOINT_CONNECT_MS);
        if (!m_eye_tracker_client->IsConnected())
            return 0;
        SendGazepointBytes(*m_eye_tracker_client,
                           GazepointRecord(wxT("ENABLE_SEND_USER_DATA"), wxT("STATE"), wxT("1")));
    }
    SendGazepointBytes(*m_eye_tracker_client, GazepointRecord(wxT("USER_DATA"), wxT("VALUE"), text));
    return 0;
}
