#include "CHtmlMsgDialog.h"

#include "HtmlWindow.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHtmlMsgDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CHtmlMsgDialog, wxDialog)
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
    Create(parent, id, caption, pos, size, style);
}

CHtmlMsgDialog::~CHtmlMsgDialog() = default;

bool CHtmlMsgDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void CHtmlMsgDialog::Init()
{
    m_html_window = nullptr;
    m_gauge = nullptr;
    m_next_button = nullptr;
    m_html_string.clear();
    m_cancel_button = nullptr;
}

void CHtmlMsgDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_html_window = new HtmlWindow(this, ID_HTMLWINDOW, wxDefaultPosition, wxDefaultSize,
                                   wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL, wxT("htmlWindow"));
    column->Add(m_html_window, 1, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxGROW | wxALL, 5);

    m_gauge = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL, wxDefaultValidator,
                          wxT("gauge"));
    m_gauge->SetValue(1);
    m_gauge->Show(false);
    buttons->Add(m_gauge, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_cancel_button = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->Add(m_cancel_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_next_button = new wxButton(this, wxID_OK, _("Next"));
    buttons->Add(m_next_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CHtmlMsgDialog::SetHtmlString(const wxString& html)
{
    if (&html != &m_html_string)
        m_html_string = html;
    m_html_window->SetPage(m_html_string);
}

void CHtmlMsgDialog::OnNextClick(wxCommandEvent& event)
{
    event.Skip();
}

wxBitmap CHtmlMsgDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CHtmlMsgDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
