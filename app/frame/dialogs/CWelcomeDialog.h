// The quick-start page "quickstart.html" from the working folder, with a check box the
// opener reads afterwards. Nothing in the program opens it yet.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"
#include <wx/translation.h>

class wxCheckBox;
class wxHtmlWindow;

class CWelcomeDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CWelcomeDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CWELCOMEDIALOG = 10051,
        ID_HTMLWINDOW = 10052,
        ID_CHECKBOX = 10053,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;

    CWelcomeDialog();
    // Creates the dialog and loads "quickstart.html" when the working folder holds it.
    CWelcomeDialog(wxWindow* parent, wxWindowID id = ID_CWELCOMEDIALOG, const wxString& caption = _("Quick Start"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = SYMBOL_STYLE);

    // Never smaller than its contents; centred.
    bool Create(wxWindow* parent, wxWindowID id = ID_CWELCOMEDIALOG, const wxString& caption = _("Quick Start"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);

    void Init();
    void CreateControls() override;

    void OnCheckboxClick(wxCommandEvent& event);

    wxHtmlWindow* m_html_window;
    wxCheckBox* m_check_box;
    // The check box after the user's last click.
    bool m_dont_show_again;

private:
    void LoadQuickStartPage();
};
