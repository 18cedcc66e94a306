// Hands a mail message to the system's mail transfer program.
#pragma once

#include "wxMailMessage.h"

// Sending through the mail program comes with the journal's mail support; until then
// Send reports that it is not built yet and returns false, so callers show the user what
// to mail by hand.
class wxEmail
{
public:
    wxEmail() = delete;

    static bool Send(const wxMailMessage& message, const wxString& profile, const wxString& mail_command);
};
