// Hands a mail message to the system's mail transfer program.
#pragma once

#include "wxMailMessage.h"

#include <string>

#include <wx/string.h>

// The message is written to a private temporary file (mode 0600) that becomes the mail
// program's standard input; the program is started without a shell, and the file is
// removed on every path. Synchronous, GUI thread.
class wxEmail
{
public:
    wxEmail() = delete;

    // True only when the mail program ran and ended with status 0 within the time limit;
    // false when the message file cannot be made, the program is missing (the log says
    // "The mail program %s was not found."), cannot be started, reports a failure or is
    // still running at the limit (it is then ended). The profile name has no effect.
    // Carbon and blind copies are not sent.
    static bool Send(const wxMailMessage& message, const wxString& profile, const wxString& mail_command);
    // The message in MIME form, UTF-8: "To: ", "From: " and "Subject: " lines (line breaks
    // taken out of each, words outside ASCII encoded), then the body as plain text, and
    // with attachments a multipart message whose further parts hold each file in base64.
    // Empty attachment paths are left out; a file that cannot be read is left out and
    // named at the end of the body.
    static std::string MessageText(const wxMailMessage& message);
    // How long the mail program may run; 120 s unless a test sets less.
    static void SetTimeLimit(int seconds);
};
