// Rich-text XML in strings: recognition, plain text, style names, appended paragraphs and
// a whole buffer saved as a string, checked by xmllint and by loading them again.
#include "RichTextTestSupport.h"
#include "RichTextUtilities.h"
#include "RichTextXMLStrings.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

namespace {

using zvotest::Utf8;

// Builds a buffer in memory, one paragraph per UTF-8 text, and returns the string the save leaves.
// A failed save is reported with EXPECT because gtest's ASSERT macros need a function returning
// void; the caller then still gets whatever xml holds.
wxString XMLOf(std::initializer_list<const char*> paragraphs)
{
    wxRichTextBuffer buffer;
    for (const char* text : paragraphs)
        buffer.AddParagraph(wxString::FromUTF8(text));
    wxString xml;
    EXPECT_TRUE(wxRichTextSaveBufferToXMLString(buffer, xml));
    return xml;
}

// The paragraphs of rich-text XML, loaded through the toolkit's handler.
std::vector<std::string> ParagraphsOf(const wxString& xml, std::vector<std::string>* styles = nullptr)
{
    wxRichTextBuffer buffer;
    EXPECT_TRUE(richtextxml::LoadFromString(buffer, xml));
    std::vector<std::string> texts;
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        texts.push_back(Utf8(paragraph->GetTextForRange(paragraph->GetRange())));
        // Entry i of styles belongs to text i, and is empty where the paragraph names no style.
        if (styles)
            styles->push_back(Utf8(paragraph->GetAttributes().GetParagraphStyleName()));
    }
    return texts;
}

TEST(RichTextXMLStrings, RecognisedByTheFirstFiveCharactersExactly)
{
    // The near misses break one condition at a time: "<?xm" is a character short, the capitals
    // differ in case, the leading space shifts the mark by one. The bare five characters are
    // enough.
    const struct
    {
        const char* text;
        bool xml;
    } rows[] = {
        {"<?xml version=\"1.0\"?>", true},
        {"<?xml", true},
        {"<?XML version=\"1.0\"?>", false},
        {"<?xm", false},
        {"", false},
        {" <?xml", false},
        {"plain text", false},
        {"<xml?", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(stIsXML(row.text), row.xml) << row.text;
        EXPECT_EQ(RichTextUtilities::IsRichTextXML(row.text), row.xml) << row.text;
    }
}

TEST(RichTextXMLStrings, PlainTextOfGoodNonXMLAndMalformedXML)
{
    // Paragraphs are joined by a newline, with none after the last.
    EXPECT_EQ(Utf8(RichTextUtilities::RichTextXMLToPlainText(XMLOf({"First line", "Grüße – 5 µl"}))),
              "First line\nGrüße – 5 µl");
    EXPECT_EQ(Utf8(RichTextUtilities::RichTextXMLToPlainText("just words <b>")), "just words <b>");
    EXPECT_EQ(Utf8(RichTextUtilities::RichTextXMLToPlainText("<?XML not ours")), "<?XML not ours");
    // The mark makes this XML, but it breaks off inside a tag: the result is empty, not the raw
    // markup.
    EXPECT_EQ(Utf8(RichTextUtilities::RichTextXMLToPlainText("<?xml version=\"1.0\"?><richtext><paragraphlayout")), "");
}

TEST(RichTextXMLStrings, ParagraphStyleNamesAreAppendedAndAllSorted)
{
    wxRichTextStyleSheet empty;
    empty.AddCharacterStyle(new wxRichTextCharacterStyleDefinition("Chars only"));
    wxArrayString names;
    // The result tells whether the array holds names after the call, not whether the sheet
    // supplied some: this sheet without paragraph styles gives false for an empty array and true
    // once "b" is in it.
    EXPECT_FALSE(RichTextUtilities::GetParagraphStyleNames(&empty, names));

    names.Add("b");
    EXPECT_TRUE(RichTextUtilities::GetParagraphStyleNames(&empty, names));

    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Title"));
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal"));
    names.Add("a");
    EXPECT_TRUE(RichTextUtilities::GetParagraphStyleNames(&sheet, names));
    // The array held "b" and "a" before the sheet's two names came; all four are sorted together,
    // capitals before small letters. A wrong count stops the test here, since the lines below
    // index the array.
    ASSERT_EQ(names.GetCount(), 4u);
    EXPECT_EQ(names[0], "Normal");
    EXPECT_EQ(names[1], "Title");
    EXPECT_EQ(names[2], "a");
    EXPECT_EQ(names[3], "b");
}

class RichTextXMLFiles : public ::testing::Test
{
protected:
    bool WellFormed(const wxString& xml)
    {
        // The counter is raised first, so the names run check1.xml, check2.xml and one test can
        // check several documents.
        const wxString path = dir.File(wxString::Format("check%d.xml", ++m_files));
        return zvotest::WriteUtf8File(path, xml) && zvotest::XmlLintAccepts(path);
    }
    zvotest::TempDir dir;

private:
    int m_files = 0;
};

TEST_F(RichTextXMLFiles, ParagraphsAppendedToNoXMLMakeABufferOfThemWithTheirStyle)
{
    wxArrayString paragraphs;
    paragraphs.Add("one & two");
    paragraphs.Add("drei <vier>");
    const wxString xml = stAppendParagraphsToRichTextXML(wxString(), paragraphs, "Comment", nullptr);
    EXPECT_TRUE(WellFormed(xml));
    std::vector<std::string> styles;
    EXPECT_EQ(ParagraphsOf(xml, &styles), (std::vector<std::string>{"one & two", "drei <vier>"}));
    // No sheet was passed, so the name must be stored with the paragraphs themselves.
    EXPECT_EQ(styles, (std::vector<std::string>{"Comment", "Comment"}));
}

TEST_F(RichTextXMLFiles, ParagraphsAppendedToLoadedXMLFollowItsOwnAndTakeTheSheet)
{
    wxRichTextStyleSheet sheet;
    auto* centred = new wxRichTextParagraphStyleDefinition("Centred");
    centred->GetStyle().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    sheet.AddParagraphStyle(centred);
    wxArrayString paragraphs;
    paragraphs.Add("added");
    const wxString xml = stAppendParagraphsToRichTextXML(XMLOf({"kept"}), paragraphs, "Centred", &sheet);
    EXPECT_TRUE(WellFormed(xml));
    EXPECT_EQ(ParagraphsOf(xml), (std::vector<std::string>{"kept", "added"}));

    wxRichTextBuffer buffer;
    // This buffer is given no sheet, so the centring has to come from the XML.
    ASSERT_TRUE(richtextxml::LoadFromString(buffer, xml));
    auto* added = wxDynamicCast(buffer.GetChildren().GetLast()->GetData(), wxRichTextParagraph);
    EXPECT_EQ(added->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
}

TEST_F(RichTextXMLFiles, AppendingToXMLThatDoesNotLoadReturnsItUnchanged)
{
    wxArrayString paragraphs;
    paragraphs.Add("lost?");
    // The first input has the XML mark but breaks off; the second lacks the mark. In both cases
    // the new paragraph is dropped and the input comes back as it was.
    for (const char* input : {"<?xml version=\"1.0\"?><richtext><broken", "not xml at all"})
        EXPECT_EQ(Utf8(stAppendParagraphsToRichTextXML(input, paragraphs, "Normal", nullptr)), input);
}

TEST_F(RichTextXMLFiles, ABufferSavedAsAStringLoadsBackWithItsText)
{
    wxRichTextBuffer buffer;
    buffer.AddParagraph(wxString::FromUTF8("Grüße – 5 µl & <more>"));
    buffer.AddParagraph("second");
    // The old value must be replaced, not added to: with this word still in front, stIsXML would
    // be false.
    wxString xml = "untouched";
    ASSERT_TRUE(wxRichTextSaveBufferToXMLString(buffer, xml));
    EXPECT_TRUE(stIsXML(xml));
    EXPECT_TRUE(WellFormed(xml));
    EXPECT_EQ(ParagraphsOf(xml), (std::vector<std::string>{"Grüße – 5 µl & <more>", "second"}));
}

} // namespace
