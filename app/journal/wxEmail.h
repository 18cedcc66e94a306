// Hands a mail message to the system's mail transfer program.
#pragma once

#include "wxMailMessage.h"

#include <wx/string.h>

// The message is written to a private temporary file (mode 0600) that becomes the mail
// program's standard input; the program is started without a shell, and the file is
// removed on every path. Synchronous, GUI thread.
class wxEmail
{
public:
    wxEmail() = delete;

    // True only when the mail program ran and ended with status 0; false when the message
    // file cannot be made, the program cannot be started or it reports a failure. The
    // profile name has no effect. Recipients, sender, subject and body are sent; carbon
    // copies, blind copies and attachments are not.
    static bool Send(const wxMailMessage& message, const wxString& profile, const wxString& mail_command);
    // The message text: "To: ", "From: " and "Subject: " lines, an empty line, the body.
    static wxString MessageText(const wxMailMessage& message);
};
