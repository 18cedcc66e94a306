// Whole saves of styled journals: user styles whose names hold markup characters or letters
// outside ASCII, direct formatting named on the way, and a styles document that cannot be
// written.
#include "OdtTestSupport.h"
#include "ZvoLogCapture.h"
#include "ZvoZipTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zvotest::OdtJournal;

// A missing entry comes back as an empty string. A search for text that must be present then
// fails, but a search for text that must be absent succeeds, so check the package with
// PackagePasses before relying on absence. The bytes are returned by value because the archive
// ends with this function.
std::string PackageEntry(const wxString& path, const char* name)
{
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    const zvotest::ArchiveEntry* entry = archive.Find(name);
    return entry ? entry->bytes : std::string();
}

// A journal with headings, a list, bold and coloured runs and two user styles whose names
// markup and ASCII cannot take as they stand.
void FillStyledJournal(OdtJournal& journal)
{
    // The sheet takes ownership of each definition added to it, so nothing here deletes them.
    auto* marked = new wxRichTextParagraphStyleDefinition("A&B \"x\"");
    marked->SetBaseStyle("Normal");
    marked->GetStyle().SetFontFaceName("A&B Sans");
    marked->GetStyle().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    journal.sheet.AddParagraphStyle(marked);
    // The two escaped bytes are one letter in UTF-8. FromUTF8 decodes them the same way under any
    // locale, and the run further down has to name the style with the same call to match it.
    auto* umlaut = new wxRichTextCharacterStyleDefinition(wxString::FromUTF8("Hervorhebung \xc3\xbc"));
    umlaut->GetStyle().SetFontStyle(wxFONTSTYLE_ITALIC);
    journal.sheet.AddCharacterStyle(umlaut);

    journal.Styled({"Session"}, "Heading 1");
    journal.Styled({"Marked paragraph"}, "A&B \"x\"");
    // Runs count from zero, so "bold " is run 1 and "plain " stays without formatting of its own.
    wxRichTextParagraph* runs = journal.Paragraph({"plain ", "bold ", "red ", "slanted"});
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    OdtJournal::Run(runs, 1)->SetAttributes(bold);
    wxRichTextAttr red;
    red.SetTextColour(*wxRED);
    OdtJournal::Run(runs, 2)->SetAttributes(red);
    // This run carries only the name of a user style and no direct formatting, so the export can
    // refer to that style instead of naming a new one.
    wxRichTextAttr slanted;
    slanted.SetCharacterStyleName(wxString::FromUTF8("Hervorhebung \xc3\xbc"));
    OdtJournal::Run(runs, 3)->SetAttributes(slanted);
    journal.ListItem("first item", "Numbered List 1", 0);
    journal.ListItem("second item", "Numbered List 1", 1);
    journal.Styled({"Closing"}, "Heading 2");
    // The positions of the paragraphs and runs added above are worked out here, before a save
    // walks the buffer.
    journal.buffer.UpdateRanges();
}

TEST(OdtStyledSaves, ExportedTwiceBothAreWellFormedAndTheSecondAddsNoStyle)
{
    zvotest::OdtTempFolder temp;
    OdtJournal journal;
    FillStyledJournal(journal);
    wxRichTextODTHandler handler;
    const wxString words = "Session Marked paragraph plain bold red slanted first item second item Closing";
    const wxString first = temp.dir.File("first.odt");
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, first));
    // The counts are taken after the first save because that save adds styles for the direct
    // formatting to the sheet. The second save has to find those again: equal counts show that it
    // reuses "Current + Bold" and the like instead of adding them once more.
    const size_t paragraphStyles = journal.sheet.GetParagraphStyleCount();
    const size_t characterStyles = journal.sheet.GetCharacterStyleCount();
    const wxString second = temp.dir.File("second.odt");
    ASSERT_TRUE(handler.SaveFile(&journal.buffer, second));
    EXPECT_EQ(journal.sheet.GetParagraphStyleCount(), paragraphStyles);
    EXPECT_EQ(journal.sheet.GetCharacterStyleCount(), characterStyles);
    EXPECT_TRUE(zvotest::PackagePasses(first, zvotest::PACKAGE_ENTRIES, words));
    EXPECT_TRUE(zvotest::PackagePasses(second, zvotest::PACKAGE_ENTRIES, words));

    const std::string styles = PackageEntry(second, "styles.xml");
    // In a style name each space becomes _20_ and markup characters become entities, while letters
    // outside ASCII and the plus sign stay. The display name keeps its spaces: "Current + Bold" is
    // named Current_20_+_20_Bold and displayed as Current + Bold.
    for (const char* markup :
         {"<style:style style:name=\"A&amp;B_20_&quot;x&quot;\" style:display-name=\"A&amp;B &quot;x&quot;\" "
          "style:family=\"paragraph\" style:parent-style-name=\"Normal\">",
          "style:name=\"A&amp;B Sans\" fo:font-family=\"&apos;A&amp;B Sans&apos;\"",
          "<style:style style:name=\"Hervorhebung_20_\xc3\xbc\" style:display-name=\"Hervorhebung \xc3\xbc\" "
          "style:family=\"text\">",
          "<style:style style:name=\"Current_20_+_20_Bold\" style:display-name=\"Current + Bold\" "
          "style:family=\"text\">"}) {
        EXPECT_NE(styles.find(markup), std::string::npos) << markup;
    }
    const std::string content = PackageEntry(second, "content.xml");
    EXPECT_NE(content.find("<text:p text:style-name=\"A&amp;B_20_&quot;x&quot;\">Marked paragraph</text:p>"),
              std::string::npos);
    EXPECT_NE(content.find("<text:span text:style-name=\"Hervorhebung_20_\xc3\xbc\">slanted</text:span>"),
              std::string::npos);
    // Named on the first save, the direct formatting is among the head's automatic styles
    // from the second save on.
    EXPECT_EQ(PackageEntry(first, "content.xml").find("style:display-name=\"Current + Red Text\""), std::string::npos);
    EXPECT_NE(content.find("style:display-name=\"Current + Red Text\""), std::string::npos);
    EXPECT_TRUE(temp.Leftovers().empty());
}

// A writer whose styles document goes to a folder that does not exist.
class MisplacedStylesHandler : public wxRichTextODTHandler
{
public:
    explicit MisplacedStylesHandler(const wxString& folder) : m_folder(folder) {}
    // SaveFile reaches this override through the virtual call. Only the path is swapped; the sheet
    // and the properties go on to the base class, so the failure comes from the real writer and
    // not from a made-up return value.
    bool WriteStyles(const wxString&, wxRichTextStyleSheet* sheet, const wxODTDocumentProperties& properties) override
    {
        return wxRichTextODTHandler::WriteStyles(m_folder + "/missing/styles.xml", sheet, properties);
    }

private:
    wxString m_folder;
};

TEST(OdtStyledSaves, AStylesDocumentThatCannotBeWrittenFailsTheSaveAndKeepsTheOldFile)
{
    zvotest::OdtTempFolder temp;
    OdtJournal journal;
    FillStyledJournal(journal);
    const wxString path = temp.dir.File("kept.odt");
    {
        // The block closes the file before the save starts, so the old bytes are on disk by then.
        // 16 is the length of "previous package" without its terminating null.
        wxFFile old(path, "wb");
        old.Write("previous package", 16);
    }
    MisplacedStylesHandler handler(temp.dir.Path());
    zvotest::LogCapture log;
    EXPECT_FALSE(handler.SaveFile(&journal.buffer, path));
    // Comparing the whole list also shows that the failure is reported once, with no second error
    // after it.
    EXPECT_EQ(log.Texts(wxLOG_Error), std::vector<wxString>{"Could not write to OpenDocument file."});
    EXPECT_EQ(zvotest::FileBytes(path), "previous package");
    EXPECT_TRUE(temp.Leftovers().empty());
}

} // namespace
