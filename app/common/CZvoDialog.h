// The base of the program's dialogs.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <initializer_list>

class wxSizer;
class wxStdDialogButtonSizer;

// What every dialog does alike: the toolkit's two-step creation followed by the dialog's
// own controls, the window fitted round its sizer and centred, the OK and Cancel row, and
// the boxes it opens over itself. A dialog's modal run goes through the toolkit's modal
// hooks, so that the GUI tests answer it. A derived dialog whose creation is CreateDialog
// alone uses the base's Create; one with its own defaults of id and caption keeps a Create
// of its own that calls CreateDialog, CreateUnfitted or CreateCentred.
class CZvoDialog : public wxDialog
{
    wxDECLARE_ABSTRACT_CLASS(CZvoDialog);

public:
    // The dialogs show their controls' tool tips and have no pictures of their own.
    static bool ShowToolTips() { return true; }
    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);

    // The second step of the two-step creation, for a dialog whose creation is no more than
    // CreateDialog: a derived dialog without a Create of its own is created by this one,
    // and its constructor with a parent calls it.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // A Yes/No question over the dialog with the question icon; true for Yes.
    bool AskYesNo(const wxString& caption, const wxString& text);
    // The program's text of an error code over the dialog, under "Error Dialog".
    void ShowError(int code);

    // A row of the standard buttons `ids` (wxID_OK "&OK", wxID_CANCEL "&Cancel", wxID_HELP
    // "&Help"), created in `window` in the order given and placed in the platform's order,
    // added to `parent` with `flags` and a border of 5: for any dialog of the program, a
    // CZvoDialog or not.
    static wxStdDialogButtonSizer* AddButtonRow(wxWindow* window, wxSizer* parent, int flags,
                                                std::initializer_list<wxWindowID> ids);

protected:
    CZvoDialog() = default;

    // The window, then CreateControls, then FitToSizer, centred on its parent; false when
    // the toolkit refuses the window.
    bool CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                      long style);
    // The window and CreateControls only, for a dialog that sizes and places itself.
    bool CreateUnfitted(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style);
    // The window and CreateControls at the size the caller gave, centred on its parent.
    bool CreateCentred(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                       long style);
    virtual void CreateControls() = 0;
    // The window as large as its sizer needs and no smaller.
    void FitToSizer();
    // The OK and Cancel buttons in the platform's order, added to `parent` with `flags`
    // and a border of 5: AddButtonRow with OK, then Cancel.
    wxStdDialogButtonSizer* AddOkCancelRow(wxSizer* parent, int flags);
};
