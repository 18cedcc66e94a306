// A journal formatted only through the automatic-style commands, saved as OpenDocument
// Text: the package is well formed and LibreOffice reads its words; every formatted
// paragraph and run names a style already, so the save names none of them.
#include "OdtTestSupport.h"
#include "StylingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zvotest::Attr;
using zvotest::Bold;
using zvotest::PLAIN;
using zvotest::StyledJournal;

TEST(StylingExport, AStyledJournalSavesAsAWellFormedPackage)
{
    zvotest::OdtTempFolder temp;
    StyledJournal journal;
    journal.AddStyled("Heading 1", {{"Session notes", PLAIN}});   // 0-13
    journal.Add({{"Heart rate rose after the stimulus", PLAIN}}); // 14-48
    journal.AddStyled("Indented", {{"see the marker", PLAIN}});   // 49-63
    journal.Add({{"first item", PLAIN}});                         // 64-74
    journal.Add({{"second item", PLAIN}});                        // 75-86
    journal.Add({{"third item", PLAIN}});                         // 87-97
    journal.Add({{"Closing remark", PLAIN}});                     // 98-112
    journal.Layout();

    wxAutomaticStylesHelper helper(journal.ctrl);
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(14, 19), Bold(), 0));
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(20, 24), Attr([](wxRichTextAttr& a) { a.SetTextColour(*wxRED); }), 0));
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(57, 63),
                                Attr([](wxRichTextAttr& a) { a.SetURL("http://example.org/marker"); }), 0));
    ASSERT_TRUE(helper.SetStyle(wxRichTextRange(14, 48),
                                Attr([](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); }), 0));
    ASSERT_TRUE(helper.SetListStyle(wxRichTextRange(64, 98), wxString("Outline List 1"), 0));
    ASSERT_TRUE(helper.PromoteList(-1, wxRichTextRange(75, 86), nullptr, 0));
    ASSERT_TRUE(helper.NumberList(wxRichTextRange(64, 97), nullptr, wxRICHTEXT_SETSTYLE_RENUMBER));
    EXPECT_EQ(journal.Paragraph(4)->GetAttributes().GetBulletText(), "1.1");
    ASSERT_TRUE(helper.ApplyStyleSheet(&journal.sheet));

    zvotest::RegisterOdtHandler();
    const std::vector<std::string> before = journal.StyleNames();
    const wxString path = temp.dir.File("styled.odt");
    wxRichTextODTHandler handler;
    ASSERT_TRUE(handler.SaveFile(&journal.Buffer(), path));
    // The writer adds only the list variants of paragraph styles; no formatting was left
    // for it to name.
    for (const std::string& name : journal.StyleNames()) {
        if (std::find(before.begin(), before.end(), name) == before.end())
            EXPECT_NE(name.find(" + List Style"), std::string::npos) << name;
    }
    EXPECT_TRUE(zvotest::PackagePasses(path, zvotest::PACKAGE_ENTRIES,
                                       "Session notes Heart rate rose after the stimulus see the marker first item "
                                       "second item third item Closing remark"));
}

} // namespace
