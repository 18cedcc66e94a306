/*
 * Shows an HTML page above a row holding a gauge, Cancel and Next. Both constructors clear the
 * control pointers first, and CreateControls fills them in. The page text itself is handled by the
 * base class, which learns of the view through LayOutPage.
 */
#include "CHtmlMsgDialog.h"

#include "HtmlWindow.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlMsgDialog, CHtmlPageDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CHtmlMsgDialog, CHtmlPageDialog)
    EVT_BUTTON(wxID_OK, CHtmlMsgDialog::OnNextClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CHtmlMsgDialog::CHtmlMsgDialog()
{
    Init();
}

CHtmlMsgDialog::CHtmlMsgDialog(wxWindow* parent, const wxString& caption, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Init();
    // Create takes the identifier before the caption, the reverse of this constructor.
    Create(parent, id, caption, pos, size, style);
}

CHtmlMsgDialog::~CHtmlMsgDialog() = default;

bool CHtmlMsgDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return CreateCentred(parent, id, caption, pos, size, style);
}

void CHtmlMsgDialog::Init()
{
    m_html_window = nullptr;
    m_gauge = nullptr;
    m_next_button = nullptr;
    m_cancel_button = nullptr;
}

void CHtmlMsgDialog::CreateControls()
{
    m_html_window =
        new HtmlWindow(this, ID_HTMLWINDOW, wxDefaultPosition, wxDefaultSize, PAGE_STYLE, wxT("htmlWindow"));
    wxBoxSizer* buttons = LayOutPage(m_html_window);

    m_gauge = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator,
                          wxT("gauge"));
    m_gauge->SetValue(1);
    // Hidden until a caller shows it; a sizer gives a hidden window no room when it lays out.
    m_gauge->Show(false);
    buttons->Add(m_gauge, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Takes the free width while the gauge is hidden, which keeps the buttons at the right. Once
    // the gauge is shown, the two share that width through their equal proportions.
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_cancel_button = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->Add(m_cancel_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_next_button = new wxButton(this, wxID_OK, _("Next"));
    buttons->Add(m_next_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CHtmlMsgDialog::OnNextClick(wxCommandEvent& event)
{
    // A handled command event stops here unless skipped, and then Next would not close the dialog.
    event.Skip();
}
