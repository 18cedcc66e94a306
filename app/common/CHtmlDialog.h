// One HTML page, opened maximized, with Print at the left and OK at the right: the
// analysis windows' description of their algorithms. Print prints the text given to
// SetHtmlString through the main frame's one HTML printer, so the printer settings chosen
// there hold for the program's other HTML printouts.
#pragma once

#include <wx/dialog.h>
#include <wx/translation.h>

#include <functional>

class wxHtmlWindow;

class CHtmlDialog : public wxDialog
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
    static constexpr long SYMBOL_STYLE =
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxTAB_TRAVERSAL;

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
    void CreateControls();

    // Keeps a copy of the text (what Print prints) and shows it.
    void SetHtmlString(const wxString& html);

    void OnPrint(wxCommandEvent& event);

    static bool ShowToolTips() { return true; }

    // Replaces the printer (the main frame installs its own, tests theirs); returns the one
    // before. An empty function leaves nothing to print with: Print writes a trace line.
    static PrintFunction SetPrintFunction(PrintFunction print);

    wxHtmlWindow* m_html_window;
    wxString m_html_string;

private:
    static PrintFunction& Printer();
};
