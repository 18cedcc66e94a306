#include "CHtmlPageDialog.h"

#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CHtmlPageDialog, CZvoDialog);

void CHtmlPageDialog::SetHtmlString(const wxString& html)
{
    // A caller may pass m_html_string itself to show it again; the copy onto itself is left out.
    if (&html != &m_html_string)
        m_html_string = html;
    // Until LayOutPage has named a view, the text is only stored.
    if (m_page_view)
        m_page_view->SetPage(m_html_string);
}

wxBoxSizer* CHtmlPageDialog::LayOutPage(wxHtmlWindow* view)
{
    m_page_view = view;
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(view, 1, wxGROW | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxGROW | wxALL, 5);
    return buttons;
}
