// Journals as the journal saves them: built over the journal's own styles, as its editor
// leaves paragraphs and runs, and written by the XML handler the journal writes its file and
// its copy in the document with.
#include "FuzzSeeds.h"

#include "CJournalStyles.h"
#include "wxRichTextEnhancedDrawingHandler.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>

#include <initializer_list>
#include <utility>

namespace zvoseeds {

namespace {

// Builds one document in memory and saves it as one seed. It cannot be copied, because the buffer
// points to the sheet beside it.
class Journal
{
public:
    Journal()
    {
        CJournalStyles::AddTo(m_sheet, wxT("Sans"));
        m_buffer.SetStyleSheet(&m_sheet);
    }
    // The buffer only borrows the sheet, so it lets go of it before either is destroyed.
    ~Journal() { m_buffer.SetStyleSheet(nullptr); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // A paragraph of a style of the sheet with the style's attributes, as the editor gives
    // them when the style is applied; a name the sheet lacks is only named.
    wxRichTextParagraph* Paragraph(const wxString& style = wxT("Normal"))
    {
        // The buffer owns the paragraph once it is appended; callers use the returned pointer
        // while the journal lives and never delete it.
        auto* paragraph = new wxRichTextParagraph(&m_buffer);
        if (wxRichTextParagraphStyleDefinition* def = m_sheet.FindParagraphStyle(style))
            paragraph->SetAttributes(def->GetStyleMergedWithBase(&m_sheet));
        // The name is set after the attributes, since SetAttributes replaces them all and would
        // wipe a name set earlier.
        paragraph->GetAttributes().SetParagraphStyleName(style);
        m_buffer.AppendChild(paragraph);
        return paragraph;
    }
    // The paragraph owns the run. The attributes are copied into it, so passing the address of the
    // parameter is enough. The result lets a caller add properties to the run.
    static wxRichTextPlainText* Run(wxRichTextParagraph* paragraph, const wxString& text,
                                    wxRichTextAttr attributes = wxRichTextAttr())
    {
        auto* run = new wxRichTextPlainText(text, paragraph, &attributes);
        paragraph->AppendChild(run);
        return run;
    }
    // The attributes of a run in a character style of the sheet.
    wxRichTextAttr Character(const wxString& style) const
    {
        wxRichTextAttr attributes;
        if (wxRichTextCharacterStyleDefinition* def = m_sheet.FindCharacterStyle(style))
            attributes = def->GetStyleMergedWithBase(&m_sheet);
        // Set last for the same reason as in Paragraph: the assignment above replaces everything.
        // For a style the sheet lacks, the name is all the run carries.
        attributes.SetCharacterStyleName(style);
        return attributes;
    }
    static wxRichTextAttr Link(const wxString& url)
    {
        wxRichTextAttr attributes;
        attributes.SetURL(url);
        return attributes;
    }

    void Write(const wxString& name)
    {
        // Paragraphs and runs were appended directly, which leaves their text positions unset, so
        // they are worked out before the buffer is saved.
        m_buffer.UpdateRanges();
        Seed("RichTextJournal", name, [this](wxOutputStream& out) {
            wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
            handler.SaveFile(&m_buffer, out);
        });
    }

private:
    // Declared before the buffer, so it is destroyed after it.
    wxRichTextStyleSheet m_sheet;
    wxRichTextBuffer m_buffer;
};

void WriteStyledJournal()
{
    Journal journal;
    wxRichTextParagraph* opened = journal.Paragraph();
    // Runs here begin or end with spaces, which must survive in the XML for the words to stay
    // apart.
    Journal::Run(opened, wxT("Session opened: "));
    Journal::Run(opened, wxT("bold"), journal.Character(wxT("Bold")));
    Journal::Run(opened, wxT(", slanted"), journal.Character(wxT("Italic")));
    Journal::Run(opened, wxT(" and an alarm"), journal.Character(wxT("Red Bold")));
    // Ampersand, angle brackets and quotes have a meaning in XML, so the handler has to escape
    // them.
    Journal::Run(journal.Paragraph(wxT("Indented")), wxT("Indented & <marked> \"quoted\""));
    // A tab and a line break character inside one run: the text goes on to a new line without
    // starting a new paragraph.
    Journal::Run(journal.Paragraph(wxT("First Line Indented")),
                 wxT("first\tsecond") + wxString(wxUniChar(wxRichTextLineBreakChar)) + wxT("next line"));
    // Formatting set directly on the run, with no style name behind it.
    wxRichTextAttr direct;
    direct.SetFontSize(18);
    direct.SetTextColour(*wxBLUE);
    direct.SetFontUnderlined(true);
    direct.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
    // The flags say which effect bits are meant to count; without them the capitals set above
    // would not apply.
    direct.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
    wxRichTextParagraph* formatted = journal.Paragraph();
    formatted->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    Journal::Run(formatted, wxT("big and blue"), direct);
    // Characters of two, three and four bytes in UTF-8; the four-byte one lies outside the basic
    // plane and needs a surrogate pair where wide characters have 16 bits.
    Journal::Run(journal.Paragraph(), wxString::FromUTF8("J\xc3\xb6rg \xc3\xa9 \xf0\x9f\x98\x80 \xe2\x80\x9cquoted\xe2\x80\x9d"));
    journal.Write(wxT("styles.xml"));
}

void WriteListJournal()
{
    Journal journal;
    wxRichTextParagraph* heading = journal.Paragraph();
    heading->GetAttributes().SetOutlineLevel(1);
    Journal::Run(heading, wxT("Results"));
    const std::pair<int, const char*> numbered[] = {
        {0, "First point"}, {1, "Inner point"}, {2, "Deepest"}, {1, "Back out"}, {0, "Last point"}};
    // The number runs on through all levels and does not restart in an inner list: the five items
    // get 1 to 5, so "Back out" is 4 although its level is 1.
    int number = 1;
    for (const auto& [level, text] : numbered) {
        wxRichTextParagraph* item = journal.Paragraph();
        wxRichTextAttr& attributes = item->GetAttributes();
        // The list style is only named, not looked up in the sheet; bullet, number and indents are
        // set by hand below.
        attributes.SetListStyleName(wxT("Numbered List 1"));
        attributes.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
        attributes.SetBulletNumber(number++);
        attributes.SetOutlineLevel(level);
        // In tenths of a millimetre: levels 0, 1 and 2 start at 60, 120 and 180, and the text
        // stands another 60 further in, leaving room for the number.
        attributes.SetLeftIndent(60 * (level + 1), 60);
        Journal::Run(item, wxString::FromUTF8(text));
    }
    Journal::Run(journal.Paragraph(), wxT("Between the lists"));
    for (const char* text : {"A bullet", "Another bullet"}) {
        wxRichTextParagraph* item = journal.Paragraph();
        item->GetAttributes().SetListStyleName(wxT("Bullet List 1"));
        item->GetAttributes().SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
        // A standard bullet is drawn by name, so it needs this in place of a number.
        item->GetAttributes().SetBulletName(wxT("standard/circle"));
        item->GetAttributes().SetLeftIndent(60, 60);
        Journal::Run(item, wxString::FromUTF8(text));
    }
    // A bullet given by its own text, with no list style name and no indent.
    wxRichTextParagraph* plain = journal.Paragraph();
    plain->GetAttributes().SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
    plain->GetAttributes().SetBulletText(wxT("*"));
    Journal::Run(plain, wxT("A bullet of no list"));
    journal.Write(wxT("lists.xml"));
}

void WriteLinkJournal()
{
    Journal journal;
    wxRichTextParagraph* links = journal.Paragraph();
    // The ampersand in the target has to be escaped in the saved attribute, just as in text.
    Journal::Run(links, wxT("Run page"), Journal::Link(wxT("http://lab.example/run?a=1&b=2")));
    Journal::Run(links, wxT(" then "));
    Journal::Run(links, wxT("results"), Journal::Link(wxT("bookmark:Results")));
    // A neighbouring run with the same target, followed by one with another target: equal
    // neighbours and a change of link without plain text between them.
    Journal::Run(links, wxT(" again"), Journal::Link(wxT("bookmark:Results")));
    Journal::Run(links, wxT(" other"), Journal::Link(wxT("bookmark:Other")));
    // This target carries quotes, equals signs and a semicolon of its own inside the attribute
    // value.
    Journal::Run(links, wxT(" reference"), Journal::Link(wxT("object:type='ref';URL='http://lab.example/ref'")));
    wxRichTextParagraph* broken = journal.Paragraph(wxT("Indented"));
    // The page break is an attribute of the paragraph, not a character in its text.
    broken->GetAttributes().SetPageBreak();
    Journal::Run(broken, wxT("On a new page"));
    // The tags are plain text of the run and must come back as text, not as markup of the file.
    Journal::Run(journal.Paragraph(wxT("HTML")), wxT("<b>kept as written</b>"));
    wxRichTextParagraph* locked = journal.Paragraph();
    Journal::Run(locked, wxT("Recorded values: "));
    // The lock is a property of the run, stored beside its attributes. The L suffix picks the long
    // overload of SetProperty; a plain int would fit several equally well.
    Journal::Run(locked, wxT("12.5 mV"))->GetProperties().SetProperty(wxRichTextEnhancedDrawingHandler::LOCK_PROPERTY, 3L);
    journal.Write(wxT("links.xml"));
}

void WriteTableAndPictureJournal()
{
    Journal journal;
    wxRichTextParagraph* holder = journal.Paragraph();
    holder->GetAttributes().SetOutlineLevel(2);
    Journal::Run(holder, wxT("Table: "));
    auto* table = new wxRichTextTable(holder);
    // Creates the cells, so it has to come before GetCell.
    table->CreateTable(2, 3);
    const char* const cells[2][3] = {{"Rate", "Peak", "Area"}, {"72 & up", "1.5 <mV>", "\xc3\xbc"}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            table->GetCell(row, column)->AddParagraph(wxString::FromUTF8(cells[row][column]));
    // The filled table becomes one child of the paragraph, between the run before it and the run
    // after it.
    holder->AppendChild(table);
    Journal::Run(holder, wxT(" after the table"));
    // The image object packs the picture as PNG, which needs this handler. The check avoids
    // registering it twice; wxImage owns the handler from then on.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture(4, 3);
    // The rectangle covers the whole picture of 4 by 3 pixels, which keeps the embedded data
    // short.
    picture.SetRGB(wxRect(0, 0, 4, 3), 200, 40, 40);
    wxRichTextParagraph* pictured = journal.Paragraph();
    Journal::Run(pictured, wxT("Trace: "));
    pictured->AppendChild(new wxRichTextImage(picture, pictured));
    journal.Write(wxT("table-picture.xml"));
}

} // namespace

// Each call builds a journal of its own and writes one seed, so their order does not matter.
void WriteJournalSeeds()
{
    WriteStyledJournal();
    WriteListJournal();
    WriteLinkJournal();
    WriteTableAndPictureJournal();
}

} // namespace zvoseeds
