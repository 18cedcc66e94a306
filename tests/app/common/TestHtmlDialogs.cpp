// The HTML message dialog and the HTML page dialog: their controls, how their runs end,
// where links go, and what Print prints.
#include "../../gui/RealModalRuns.h"
#include "../frame/FrameTestSupport.h"

#include "CHtmlDialog.h"
#include "CHtmlMsgDialog.h"
#include "HtmlWindow.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

using zvotest::ExpectDriven;

// Sends a button's click to the dialog as the button would.
void PressDialogButton(wxDialog& dialog, int id)
{
    // Builds the command event by hand and sends it through the button's own handler. Being a
    // command event, it climbs on to the dialog if the button does not handle it, and the handlers
    // have run when the call returns. The id must belong to a control of this dialog.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

// Records what reached the browser, and what the view was asked to load itself.
class HtmlLinkRecorder
{
public:
    HtmlLinkRecorder()
    {
        // The launcher is shared by the HtmlWindow class and does not belong to one view, so the
        // one in place is kept for putting back. The lambda holds this object's address, so the
        // recorder has to stay where it is until then.
        m_before = HtmlWindow::SetBrowserLauncher([this](const wxString& url) {
            launched.push_back(url);
            return true;
        });
    }
    // Done in the destructor so that a failed ASSERT, which returns from the test at once, still
    // restores the launcher.
    ~HtmlLinkRecorder() { HtmlWindow::SetBrowserLauncher(m_before); }
    std::vector<wxString> launched;

private:
    HtmlWindow::BrowserLauncher m_before;
};

// A view that tells which targets it was asked to open, and refuses them, so that nothing
// is read from the disk.
template <class View> class OpeningRecorder : public View
{
public:
    using View::View;
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType, const wxString& url, wxString*) const override
    {
        opened.push_back(url);
        return wxHTML_BLOCK;
    }
    mutable std::vector<wxString> opened;
};

void ClickLink(wxHtmlWindow& view, const wxString& href)
{
    // A refused target may make the view log an error; wxLogNull drops log messages until the
    // function returns.
    wxLogNull quiet;
    view.OnLinkClicked(wxHtmlLinkInfo(href));
}

std::unique_ptr<CHtmlMsgDialog> NewMessageDialog(const wxSize& size = wxSize(500, 400))
{
    // No parent owns the dialog, so the unique pointer may delete it directly at the end of its
    // scope.
    return std::make_unique<CHtmlMsgDialog>(nullptr, wxT("Message"), 11154, wxDefaultPosition, size);
}

struct LinkRow
{
    const char* href;
    bool to_browser;
};

TEST(HtmlWindowLinks, OnlyPlainWebLinksLeaveTheProgram)
{
    const LinkRow rows[] = {
        {"http://example.org/setup.html", true},
        {"http://", true},
        {"https://example.org/setup.html", false},
        {"HTTP://example.org/setup.html", false},
        {"Http://example.org/", false},
        {"steps/two.html", false},
        {"#calibration", false},
        {"file:///tmp/page.html", false},
    };
    auto frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, wxT("links"));
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.href);
        HtmlLinkRecorder browser;
        auto* view = new OpeningRecorder<HtmlWindow>(frame.get(), wxID_ANY);
        ClickLink(*view, wxString::FromUTF8(row.href));
        if (row.to_browser) {
            ASSERT_EQ(browser.launched.size(), 1u);
            EXPECT_EQ(browser.launched[0], wxString::FromUTF8(row.href));
            EXPECT_TRUE(view->opened.empty());
        } else {
            EXPECT_TRUE(browser.launched.empty());
            // Anchors stay on the page; everything else is opened by the view itself.
            if (row.href[0] != '#')
                EXPECT_FALSE(view->opened.empty());
        }
        view->Destroy();
    }
}

TEST(HtmlMsgDialogLayout, ControlsInTheirOrderWithTheGaugeHidden)
{
    auto dialog = NewMessageDialog();
    EXPECT_TRUE(dialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_NE(dialog->m_html_window, nullptr);
    EXPECT_EQ(dialog->m_html_window->GetId(), 10505);
    EXPECT_EQ(dialog->m_html_window->GetName(), "htmlWindow");
    EXPECT_EQ(dialog->m_gauge->GetId(), 10666);
    EXPECT_EQ(dialog->m_gauge->GetRange(), 100);
    EXPECT_EQ(dialog->m_gauge->GetValue(), 1);
    EXPECT_FALSE(dialog->m_gauge->IsShown());
    EXPECT_EQ(dialog->m_cancel_button->GetId(), wxID_CANCEL);
    EXPECT_EQ(dialog->m_cancel_button->GetLabel(), "&Cancel");
    EXPECT_EQ(dialog->m_next_button->GetId(), wxID_OK);
    EXPECT_EQ(dialog->m_next_button->GetLabel(), "Next");
    EXPECT_TRUE(dialog->m_html_string.empty());

    wxSizerItemList& column = dialog->GetSizer()->GetChildren();
    // The two size checks stop the test before an index could run past a list: first the column of
    // view and button row, then the row of gauge, spacer, Cancel and Next.
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0]->GetWindow(), dialog->m_html_window);
    EXPECT_EQ(column[0]->GetProportion(), 1);
    wxSizerItemList& row = column[1]->GetSizer()->GetChildren();
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0]->GetWindow(), dialog->m_gauge);
    EXPECT_TRUE(row[1]->IsSpacer());
    EXPECT_EQ(row[2]->GetWindow(), dialog->m_cancel_button);
    EXPECT_EQ(row[3]->GetWindow(), dialog->m_next_button);
}

TEST(HtmlMsgDialogLayout, MadeByClassNameAndKeepsTheCallersSize)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("CHtmlMsgDialog")));
    auto* two_step = wxDynamicCast(made.get(), CHtmlMsgDialog);
    ASSERT_NE(two_step, nullptr);
    // The class-name route runs only the default constructor, which makes no view, so the pointer
    // is still null.
    EXPECT_EQ(two_step->m_html_window, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxDialog)));

    auto dialog = NewMessageDialog(wxSize(420, 300));
    const wxSize before = dialog->GetSize();
    wxString page;
    // Four hundred paragraphs cannot fit into a dialog 300 high, so the later checks can tell
    // scrolling from growing: the dialog keeps its size and the view's virtual height exceeds its
    // visible one.
    for (int i = 0; i < 400; ++i)
        page += wxString::Format(wxT("<p>Step %d of the calibration.</p>"), i);
    dialog->SetHtmlString(page);
    EXPECT_EQ(dialog->m_html_string, page);
    EXPECT_EQ(dialog->GetSize(), before);
    EXPECT_LT(dialog->m_html_window->GetClientSize().y, dialog->m_html_window->GetVirtualSize().y);

    // The dialog's own copy given back shows the page again, unchanged.
    dialog->SetHtmlString(dialog->m_html_string);
    EXPECT_EQ(dialog->m_html_string, page);
    // Step 399 is the last one the loop wrote (0 to 399), so finding it shows that the page was
    // read to its end.
    EXPECT_TRUE(dialog->m_html_window->ToText().Contains(wxT("Step 399")));
}

struct ModalEndRow
{
    const char* how;
    int expected;
};

TEST(HtmlMsgDialogRuns, ModalRunEndsAsItsButtonsAndKeysSay)
{
    const ModalEndRow rows[] = {
        {"next", wxID_OK}, {"cancel", wxID_CANCEL}, {"escape", wxID_CANCEL}, {"close", wxID_CANCEL}};
    for (const ModalEndRow& row : rows) {
        SCOPED_TRACE(row.how);
        auto dialog = NewMessageDialog();
        dialog->SetHtmlString(wxT("<p>Connect the flow head.</p>"));
        const std::string how = row.how;
        // Queued before ShowModal because that call does not return until the run ends; the modal
        // loop picks the lambda up. The text is copied into it, while the dialog is passed by
        // address and outlives the run.
        dialog->CallAfter([d = dialog.get(), how] {
            if (how == "next")
                PressDialogButton(*d, wxID_OK);
            else if (how == "cancel")
                PressDialogButton(*d, wxID_CANCEL);
            else if (how == "escape") {
                // wxDialog looks for Escape in the char hook event, so the key is sent as that
                // event and needs no keyboard focus.
                wxKeyEvent key(wxEVT_CHAR_HOOK);
                key.m_keyCode = WXK_ESCAPE;
                key.SetEventObject(d);
                d->GetEventHandler()->ProcessEvent(key);
            } else
                d->Close();
        });
        zvotest::RealModalRuns real_run;
        EXPECT_EQ(dialog->ShowModal(), row.expected);
        EXPECT_FALSE(dialog->IsShown());
    }
}

TEST(HtmlMsgDialogRuns, ModelessButtonsOnlyHideTheDialog)
{
    for (int id : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(id);
        auto dialog = NewMessageDialog();
        // A label changed beforehand shows at the end that hiding left the button as it was.
        dialog->m_next_button->SetLabel(wxT("Done"));
        dialog->Show();
        zvotest::Settle();
        ASSERT_TRUE(dialog->IsShown());
        PressDialogButton(*dialog, id);
        zvotest::Settle();
        EXPECT_FALSE(dialog->IsShown());
        // Hiding must not schedule a deletion, because the unique pointer still owns the dialog.
        EXPECT_FALSE(dialog->IsBeingDeleted());
        EXPECT_EQ(dialog->m_next_button->GetLabel(), "Done");
    }
}

// Tells whether the dialog asked to be maximized: without a window manager (the test
// display has none) the toolkit cannot report the state itself.
class MaximizeRecorder : public CHtmlDialog
{
public:
    void Maximize(bool maximize) override
    {
        maximized = maximize;
        CHtmlDialog::Maximize(maximize);
    }
    bool maximized = false;
};

TEST(HtmlPageDialog, OpensMaximizedWithPrintAtTheLeftAndOkAtTheRight)
{
    for (wxSize size : {wxSize(800, 600), wxSize(200, 100)}) {
        // Made in two steps: during a base class constructor a virtual call does not reach the
        // derived class, so a Maximize call is recorded only if the object is complete by then, as
        // it is when Create runs.
        MaximizeRecorder dialog;
        dialog.Create(nullptr, 10504, wxT("Html Dialog"), wxDefaultPosition, size);
        EXPECT_TRUE(dialog.maximized);
        EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        EXPECT_EQ(dialog.GetName(), "dialog");
        ASSERT_NE(dialog.m_html_window, nullptr);
        EXPECT_EQ(dialog.m_html_window->GetId(), 10505);
        // Compares the exact type. A HtmlWindow would pass a cast to wxHtmlWindow, but it sends
        // web links to the browser, while links in this dialog are to stay in the view.
        EXPECT_EQ(typeid(*dialog.m_html_window), typeid(wxHtmlWindow));
        wxSizerItemList& row = dialog.GetSizer()->GetChildren()[1]->GetSizer()->GetChildren();
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[0]->GetWindow()->GetId(), wxID_PRINT);
        EXPECT_EQ(row[0]->GetWindow()->GetLabel(), "&Print");
        EXPECT_EQ(row[1]->GetWindow()->GetId(), wxID_STATIC);
        EXPECT_EQ(row[1]->GetProportion(), 1);
        EXPECT_EQ(row[2]->GetWindow()->GetId(), wxID_OK);
    }
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("CHtmlDialog")));
    EXPECT_NE(wxDynamicCast(made.get(), CHtmlDialog), nullptr);
}

TEST(HtmlPageDialog, PrintPrintsTheStoredTextAndLinksStayInTheView)
{
    std::vector<wxString> printed;
    const CHtmlDialog::PrintFunction before =
        CHtmlDialog::SetPrintFunction([&printed](const wxString& html) { printed.push_back(html); });
    HtmlLinkRecorder browser;
    {
        CHtmlDialog dialog(nullptr);
        // Pressed before a text is set: the print function is still called, with an empty string.
        PressDialogButton(dialog, wxID_PRINT);
        const wxString page = wxT("<h1>Algorithms</h1><a href=\"http://example.org\">web</a>");
        dialog.SetHtmlString(page);
        {
            wxLogNull quiet;
            dialog.m_html_window->OnLinkClicked(wxHtmlLinkInfo(wxT("http://example.org")));
            // Replaces what the view shows but not the text the dialog stored, so the second print
            // tells the two apart.
            dialog.m_html_window->SetPage(wxT("<p>another page</p>"));
        }
        PressDialogButton(dialog, wxID_PRINT);
        ASSERT_EQ(printed.size(), 2u);
        EXPECT_TRUE(printed[0].empty());
        EXPECT_EQ(printed[1], page);
        EXPECT_TRUE(browser.launched.empty());

        zvotest::RealModalRuns real_run;
        dialog.CallAfter([&dialog] { PressDialogButton(dialog, wxID_OK); });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    }
    CHtmlDialog::SetPrintFunction(before);
}

TEST(HtmlPageDialog, PrintWithoutAFramePrinterWritesATraceLineOnly)
{
    zvotest::TempDir folder;
    // Declared after the folder, so it is destroyed first, while the folder of its file is still
    // there.
    zvotest::TraceFile trace(folder.File(wxT("trace.log")));
    // A null function is the state without a printer; the press then has to leave a trace line.
    const CHtmlDialog::PrintFunction before = CHtmlDialog::SetPrintFunction(nullptr);
    {
        CHtmlDialog dialog(nullptr);
        dialog.SetHtmlString(wxT("<p>text</p>"));
        PressDialogButton(dialog, wxID_PRINT);
    }
    CHtmlDialog::SetPrintFunction(before);
    EXPECT_TRUE(trace.Holds("no HTML printer"));
}

} // namespace
