/*
 * Runs a dialog's creation in a fixed order: the extra style, the toolkit window, the derived
 * class's controls, the spin control widths and then, depending on the entry point, fitting and
 * centring. Create and CreateDialog do all of it, CreateCentred keeps the caller's size, and
 * CreateUnfitted stops after the controls. A refused window ends the chain with false before
 * CreateControls runs.
 */
#include "CZvoDialog.h"
#include "CSpinControlWidth.h"

#include "CPlurimondConstants.h"
#include "CQuestionBoxAnswer.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CZvoDialog, wxDialog);

namespace {

// The program's labels of the standard buttons; the toolkit's own for any other id.
wxString StandardButtonLabel(wxWindowID id)
{
    switch (id) {
    case wxID_OK:
        return _("&OK");
    case wxID_CANCEL:
        return _("&Cancel");
    case wxID_HELP:
        return _("&Help");
    default:
        // With an empty label, wxButton shows the stock text of a stock id.
        return wxEmptyString;
    }
}

} // namespace

wxBitmap CZvoDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon CZvoDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

bool CZvoDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

bool CZvoDialog::CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    FitToSizer();
    Centre(wxBOTH);
    return true;
}

bool CZvoDialog::CreateUnfitted(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from climbing on to the parent window's
    // handlers. The OR preserves extra styles set earlier.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // The controls need an existing window as parent, so this follows wxDialog::Create.
    CreateControls();
    // Comes after the controls exist and before CreateDialog fits the window, so that the sizer
    // measures the final widths.
    CSpinControlWidth::Widen(this);
    return true;
}

bool CZvoDialog::CreateCentred(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    if (!CreateUnfitted(parent, id, caption, pos, size, style))
        return false;
    Centre(wxBOTH);
    return true;
}

void CZvoDialog::FitToSizer()
{
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

wxStdDialogButtonSizer* CZvoDialog::AddButtonRow(wxWindow* window, wxSizer* parent, int flags,
                                                 std::initializer_list<wxWindowID> ids)
{
    auto* buttons = new wxStdDialogButtonSizer;
    for (const wxWindowID id : ids)
        buttons->AddButton(new wxButton(window, id, StandardButtonLabel(id)));
    // Realize lays out the buttons that AddButton sorted by id, so it must follow the last one.
    buttons->Realize();
    parent->Add(buttons, 0, flags, 5);
    return buttons;
}

wxStdDialogButtonSizer* CZvoDialog::AddOkCancelRow(wxSizer* parent, int flags)
{
    return AddButtonRow(this, parent, flags, {wxID_OK, wxID_CANCEL});
}

bool CZvoDialog::AskYesNo(const wxString& caption, const wxString& text)
{
    return CQuestionBoxAnswer::ShowBox(caption, text, false, this) == CZvoQuestionHook::Reply::Yes;
}

void CZvoDialog::ShowError(int code)
{
    wxMessageBox(CPlurimondConstants::GetError(code), _("Error Dialog"), wxOK | wxICON_ERROR, this);
}
