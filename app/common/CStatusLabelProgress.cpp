/*
 * Writes each progress line into a label and reads the current line back from it, keeping no copy.
 */
#include "CStatusLabelProgress.h"

#include <wx/stattext.h>

void CStatusLabelProgress::Start(const wxString& title, int)
{
    Message(title);
}

void CStatusLabelProgress::Message(const wxString& text)
{
    if (m_label)
        m_label->SetLabel(text);
}

wxString CStatusLabelProgress::CurrentMessage() const
{
    return m_label ? m_label->GetLabel() : wxString();
}
