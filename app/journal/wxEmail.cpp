#include "wxEmail.h"

#include "CTraceLog.h"

bool wxEmail::Send(const wxMailMessage& message, const wxString& /*profile*/, const wxString& mail_command)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("wxEmail::Send: mail sending is not built yet: ") + mail_command + wxT(", ") +
                          message.m_subject + wxT("\n"));
    return false;
}
