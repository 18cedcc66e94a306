/*
 * Fills a rich-text style sheet with styles built from one font face. The shorter AddTo finds the
 * face's name and passes it to the other, which starts each style from a fresh attribute set.
 * SetFlags then decides which of the values a style really carries. The definitions are made with
 * new and belong to the sheet once added.
 */
#include "CJournalStyles.h"

#include <wx/font.h>
#include <wx/richtext/richtextstyles.h>

void CJournalStyles::AddTo(wxRichTextStyleSheet& sheet)
{
    // The font is made only to learn the name of its face.
    const wxFont base(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxString());
    AddTo(sheet, base.GetFaceName());
}

void CJournalStyles::AddTo(wxRichTextStyleSheet& sheet, const wxString& face)
{
    auto attributes = [&face]() {
        wxRichTextAttr attr;
        attr.SetFontFaceName(face);
        attr.SetFontSize(12);
        return attr;
    };

    wxRichTextAttr normal = attributes();
    wxArrayInt tabs;
    // Tab positions are in tenths of a millimetre, so the stops lie 25.4 mm apart, from 0 to
    // 25146.
    for (int i = 0; i < 100; ++i)
        tabs.Add(i * 254);
    normal.SetTabs(tabs);
    // SetFlags replaces the flags the setters left, so the tabs must be named again to count.
    normal.SetFlags(wxTEXT_ATTR_FONT | wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_BACKGROUND_COLOUR | wxTEXT_ATTR_ALIGNMENT |
                    wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_RIGHT_INDENT | wxTEXT_ATTR_TABS |
                    wxTEXT_ATTR_PARA_SPACING_BEFORE | wxTEXT_ATTR_PARA_SPACING_AFTER | wxTEXT_ATTR_LINE_SPACING |
                    wxTEXT_ATTR_BULLET_STYLE | wxTEXT_ATTR_BULLET_NUMBER);
    auto* normal_style = new wxRichTextParagraphStyleDefinition(wxT("Normal"));
    normal_style->SetStyle(normal);
    sheet.AddParagraphStyle(normal_style);

    auto add_indented = [&](const wxString& name, int sub_indent) {
        wxRichTextAttr attr = attributes();
        // The second number is added for the lines after the first: 0 keeps them all at 100, -100
        // brings them back to the margin.
        attr.SetLeftIndent(100, sub_indent);
        attr.SetFlags(wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_RIGHT_INDENT);
        auto* style = new wxRichTextParagraphStyleDefinition(name);
        style->SetStyle(attr);
        sheet.AddParagraphStyle(style);
    };
    add_indented(wxT("Indented"), 0);
    add_indented(wxT("First Line Indented"), -100);

    // The flags limit a style to what it names, so "Bold" changes the weight and leaves the text's
    // face and size.
    auto add_character = [&](const wxString& name, wxRichTextAttr attr, long flags) {
        attr.SetFlags(flags);
        auto* style = new wxRichTextCharacterStyleDefinition(name);
        style->SetStyle(attr);
        sheet.AddCharacterStyle(style);
    };
    wxRichTextAttr bold = attributes();
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    add_character(wxT("Bold"), bold, wxTEXT_ATTR_FONT_WEIGHT);
    wxRichTextAttr italic = attributes();
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    add_character(wxT("Italic"), italic, wxTEXT_ATTR_FONT_ITALIC);
    wxRichTextAttr red_bold = attributes();
    red_bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    red_bold.SetTextColour(*wxRED);
    add_character(wxT("Red Bold"), red_bold, wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_WEIGHT);
}
