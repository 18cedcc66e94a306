// The base of the two HTML dialogs: the page's text is kept whether or not the window
// exists yet, and both dialogs are the program's dialogs, so that its boxes and modal
// hooks serve them.
#include "CHtmlDialog.h"
#include "CHtmlMsgDialog.h"
#include "CZvoDialog.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const char* const PAGE_KINDS[] = {"CHtmlDialog", "CHtmlMsgDialog"};

// A two-step dialog of the kind, made by its class name as the toolkit makes it: no window.
std::unique_ptr<CHtmlPageDialog> TwoStepPage(const char* kind)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxString::FromUTF8(kind)));
    auto* page = wxDynamicCast(made.get(), CHtmlPageDialog);
    if (page)
        made.release();
    return std::unique_ptr<CHtmlPageDialog>(page);
}

} // namespace

TEST(HtmlPageDialogBase, BothKindsAreTheProgramsDialogs)
{
    for (const char* kind : PAGE_KINDS) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<CHtmlPageDialog> page = TwoStepPage(kind);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(CZvoDialog)));
    }
}

TEST(HtmlPageDialogBase, TextGivenBeforeTheWindowIsKeptWithoutAView)
{
    const wxString html = wxT("<p>Pull the plunger</p>");
    for (const char* kind : PAGE_KINDS) {
        SCOPED_TRACE(kind);
        const std::unique_ptr<CHtmlPageDialog> page = TwoStepPage(kind);
        ASSERT_NE(page, nullptr);
        page->SetHtmlString(html);
        EXPECT_EQ(page->m_html_string, html);
        // Its own text handed back in does not empty it.
        page->SetHtmlString(page->m_html_string);
        EXPECT_EQ(page->m_html_string, html);
    }
}
