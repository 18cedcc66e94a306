/*
 * Routes a clicked link either to a replaceable launcher function or to the base class, which
 * follows it inside the view.
 */
#include "HtmlWindow.h"

#include "CReplaceableFunction.h"

#include <wx/utils.h>

#include <utility>

namespace {

bool LaunchInDefaultBrowser(const wxString& url)
{
    return wxLaunchDefaultBrowser(url, 0);
}

} // namespace

HtmlWindow::HtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxHtmlWindow(parent, id, pos, size, style, name)
{
}

HtmlWindow::~HtmlWindow() = default;

HtmlWindow::BrowserLauncher& HtmlWindow::Launcher()
{
    // One launcher serves all views; it is set to the default browser on the first call, and the
    // returned reference lets SetBrowserLauncher change it in place.
    static BrowserLauncher launcher = LaunchInDefaultBrowser;
    return launcher;
}

HtmlWindow::BrowserLauncher HtmlWindow::SetBrowserLauncher(BrowserLauncher launcher)
{
    return ReplaceFunction(Launcher(), std::move(launcher), BrowserLauncher(LaunchInDefaultBrowser));
}

void HtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    const wxString target = link.GetHref();
    // Only the plain web scheme, spelt as the pages write it, leaves the program.
    if (target.StartsWith(wxT("http://"))) {
        // The launcher's result is ignored: a failed launch does not fall back to the view.
        Launcher()(target);
        return;
    }
    wxHtmlWindow::OnLinkClicked(link);
}
