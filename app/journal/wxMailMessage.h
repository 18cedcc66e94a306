// One mail message: addresses, subject, body and attachments.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct wxMailMessage
{
    wxArrayString m_to;
    wxString m_from;
    wxArrayString m_cc;
    wxArrayString m_bcc;
    wxString m_subject;
    wxString m_body;
    wxArrayString m_attachments;
    wxArrayString m_attachment_titles;
};
