// The HTML view of the message dialog: web pages ("http://" links) open in the system's
// browser, so that an instruction page can point at set-up videos; every other link is
// followed inside the view.
#pragma once

#include <wx/html/htmlwin.h>

#include <functional>

class HtmlWindow : public wxHtmlWindow
{
public:
    // Opens a web address outside the program; true when it was handed on.
    using BrowserLauncher = std::function<bool(const wxString& url)>;

    HtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE,
               const wxString& name = wxT("htmlWindow"));
    ~HtmlWindow() override;

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

    // Replaces the browser launcher (tests); returns the one before. An empty function
    // restores the system's default browser.
    static BrowserLauncher SetBrowserLauncher(BrowserLauncher launcher);

private:
    static BrowserLauncher& Launcher();
};
