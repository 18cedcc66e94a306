// One HTML page, opened maximized, with Print at the left and OK at the right: the
// analysis windows' description of their algorithms. Print prints the text given to
// SetHtmlString through the main frame's one HTML printer, so the printer settings chosen
// there hold for the program's other HTML printouts.
#pragma once

#include "CHtmlPageDialog.h"

#include <wx/translation.h>

#include <functional>

class CHtmlDialog : public CHtmlPageDialog
{
    wxDECLARE_DYNAMIC_CLASS(CHtmlDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // Prints an HTML text (the stored page).
    using PrintFunction = std::function<void(const wxString& html)>;

    enum
    {
        ID_CHTMLDIALOG = 10504,
        ID_HTMLWINDOW = 10505,
    };

    CHtmlDialog();
    CHtmlDialog(wxWindow* parent, wxWindowID id = ID_CHTMLDIALOG, const wxString& caption = _("Html Dialog"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                long style = SYMBOL_STYLE);

    // Opens maximized whatever size is passed.
    bool Create(wxWindow* parent, wxWindowID id = ID_CHTMLDIALOG, const wxString& caption = _("Html Dialog"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(800, 600),
                long style = SYMBOL_STYLE);
    ~CHtmlDialog() override;

    void Init();
    void CreateControls() override;

    // Prints the text last given to SetHtmlString.
    void OnPrint(wxCommandEvent& event);

    // Replaces the printer (the main frame installs its own, tests theirs); returns the one
    // before. An empty function leaves nothing to print with: Print writes a trace line.
    static PrintFunction SetPrintFunction(PrintFunction print);

    wxHtmlWindow* m_html_window;

private:
    static PrintFunction& Printer();
};
