#include "CHtmlDialog.h"

#include "CReplaceableFunction.h"
#include "CTraceLog.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlDialog, CHtmlPageDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CHtmlDialog, CHtmlPageDialog)
    EVT_BUTTON(wxID_PRINT, CHtmlDialog::OnPrint)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // Until the main frame installs its printer (which keeps the settings the user chose in its
    // print dialog) nothing can be printed.
    void PrintWithoutPrinter(const wxString&)
    {
        CTraceLog::Append(wxT("CHtmlDialog::OnPrint: no HTML printer, nothing printed\n"));
    }

} // namespace

CHtmlDialog::CHtmlDialog()
{
    Init();
}

CHtmlDialog::CHtmlDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

CHtmlDialog::~CHtmlDialog() = default;

bool CHtmlDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    Maximize(true);
    return true;
}

void CHtmlDialog::Init()
{
    m_html_window = nullptr;
}

void CHtmlDialog::CreateControls()
{
    m_html_window =
        new wxHtmlWindow(this, ID_HTMLWINDOW, wxDefaultPosition, wxDefaultSize, PAGE_STYLE, wxT("htmlWindow"));
    wxBoxSizer* buttons = LayOutPage(m_html_window);
    buttons->Add(new wxButton(this, wxID_PRINT, _("&Print")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Takes the free width, so that Print stays at the left and OK at the right.
    buttons->Add(new wxStaticText(this, wxID_STATIC, wxEmptyString), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CHtmlDialog::OnPrint(wxCommandEvent&)
{
    Printer()(m_html_string);
}

CHtmlDialog::PrintFunction& CHtmlDialog::Printer()
{
    static PrintFunction print = PrintWithoutPrinter;
    return print;
}

CHtmlDialog::PrintFunction CHtmlDialog::SetPrintFunction(PrintFunction print)
{
    return ReplaceFunction(Printer(), std::move(print), PrintFunction(PrintWithoutPrinter));
}
