// The base of the dialogs that show one HTML page above a row of buttons.
#pragma once

#include "CZvoDialog.h"

#include <wx/html/htmlwin.h>
#include <wx/string.h>

class wxBoxSizer;

// Keeps the page's text and shows it in the dialog's view, which fills the dialog above the
// button row. The derived dialog makes the view and the buttons in its CreateControls.
class CHtmlPageDialog : public CZvoDialog
{
    wxDECLARE_ABSTRACT_CLASS(CHtmlPageDialog);

public:
    static constexpr long SYMBOL_STYLE =
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxTAB_TRAVERSAL;
    // The view's style: scroll bars when the page needs them, a sunken border.
    static constexpr long PAGE_STYLE = wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL;

    // Keeps a copy of the text and shows it.
    void SetHtmlString(const wxString& html);

    wxString m_html_string;

protected:
    CHtmlPageDialog() = default;

    // The dialog's column: the view, growing with the dialog, above the button row, which
    // it returns for the derived dialog's buttons.
    wxBoxSizer* LayOutPage(wxHtmlWindow* view);

private:
    // Not owned: a child of the dialog.
    wxHtmlWindow* m_page_view = nullptr;
};
