// Journals for the styling commands: paragraphs and runs with given attributes, in a
// control (for undo, the caret and the selection) with a sheet of user, automatic and
// list styles, and a short text of what each paragraph and run names.
#pragma once

#include "RichTextDefaultStyles.h"
#include "RichTextXMLStrings.h"
#include "ZvoTestSupport.h"
#include "wxAutomaticStylesHelper.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace zvotest {

inline wxRichTextAttr Attr(const std::function<void(wxRichTextAttr&)>& set)
{
    wxRichTextAttr attr;
    set(attr);
    return attr;
}

inline wxRichTextAttr Bold(wxFontWeight weight = wxFONTWEIGHT_BOLD)
{
    return Attr([weight](wxRichTextAttr& a) { a.SetFontWeight(weight); });
}

// A run or paragraph without attributes.
inline const wxRichTextAttr PLAIN;

struct StyledRun
{
    const char* text;
    wxRichTextAttr attr;
};

class StyledJournal
{
public:
    StyledJournal()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Styling");
        ctrl = new wxRichTextCtrl(frame, 5150);
        AddUserStyles();
        ctrl->SetStyleSheet(&sheet);
        ctrl->Bind(wxEVT_RICHTEXT_STYLESHEET_CHANGED, [this](wxRichTextEvent&) { ++sheetEvents; });
        Buffer().DeleteChildren();
    }
    ~StyledJournal()
    {
        ctrl->SetStyleSheet(nullptr);
        frame->Destroy();
    }
    StyledJournal(const StyledJournal&) = delete;
    StyledJournal& operator=(const StyledJournal&) = delete;

    wxRichTextBuffer& Buffer() { return ctrl->GetBuffer(); }

    // A paragraph of runs; its attributes as given.
    wxRichTextParagraph* Add(const wxRichTextAttr& paragraphAttr, std::initializer_list<StyledRun> runs)
    {
        auto* paragraph = new wxRichTextParagraph(&Buffer());
        paragraph->SetAttributes(paragraphAttr);
        for (const StyledRun& run : runs) {
            auto* text = new wxRichTextPlainText(wxString::FromUTF8(run.text), paragraph);
            text->SetAttributes(run.attr);
            paragraph->AppendChild(text);
        }
        Buffer().AppendChild(paragraph);
        Buffer().UpdateRanges();
        Buffer().Invalidate(wxRICHTEXT_ALL);
        return paragraph;
    }
    wxRichTextParagraph* Add(std::initializer_list<StyledRun> runs) { return Add(wxRichTextAttr(), runs); }
    // The paragraph with that style's attributes as applying it in the editor gives them.
    wxRichTextParagraph* AddStyled(const wxString& style, std::initializer_list<StyledRun> runs)
    {
        wxRichTextParagraphStyleDefinition* def = sheet.FindParagraphStyle(style);
        EXPECT_NE(def, nullptr) << style;
        wxRichTextAttr attr = def ? def->GetStyleMergedWithBase(&sheet) : wxRichTextAttr();
        attr.SetParagraphStyleName(style);
        return Add(attr, runs);
    }
    // A list item of a list style at a level, with its level's attributes.
    wxRichTextParagraph* AddItem(const wxString& list, int level, const char* text, int number = -1)
    {
        wxRichTextAttr attr = sheet.FindListStyle(list)->GetCombinedStyleForLevel(level, &sheet);
        attr.SetListStyleName(list);
        attr.SetOutlineLevel(level);
        if (number >= 0)
            attr.SetBulletNumber(number);
        return Add(attr, {{text, wxRichTextAttr()}});
    }
    // Lays the content out again after the test changed it by hand.
    void Layout()
    {
        Buffer().UpdateRanges();
        Buffer().Invalidate(wxRICHTEXT_ALL);
        ctrl->LayoutContent();
    }

    wxRichTextParagraph* Paragraph(size_t index)
    {
        return wxDynamicCast(Buffer().GetChildren().Item(index)->GetData(), wxRichTextParagraph);
    }
    wxRichTextAttr& Run(size_t paragraph, size_t run)
    {
        return Paragraph(paragraph)->GetChildren().Item(run)->GetData()->GetAttributes();
    }

    // "P(<paragraph style>)" then one "<text>[<character style>]" per run, and the link
    // in braces when a run has one; paragraphs separated by " / ".
    std::string Names()
    {
        std::string names;
        for (auto node = Buffer().GetChildren().GetFirst(); node; node = node->GetNext()) {
            auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
            if (!paragraph)
                continue;
            if (!names.empty())
                names += " / ";
            names += "P(" + Utf8(paragraph->GetAttributes().GetParagraphStyleName()) + ")";
            for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
                const wxRichTextAttr& attr = child->GetData()->GetAttributes();
                names += " " + Utf8(child->GetData()->GetTextForRange(child->GetData()->GetRange()));
                names += "[" + Utf8(attr.GetCharacterStyleName()) + "]";
                if (attr.HasURL())
                    names += "{" + Utf8(attr.GetURL()) + "}";
            }
        }
        return names;
    }
    std::string Xml()
    {
        wxString xml;
        EXPECT_TRUE(wxRichTextSaveBufferToXMLString(Buffer(), xml));
        return Utf8(xml);
    }
    size_t Commands() const { return ctrl->GetCommandProcessor()->GetCommands().GetCount(); }
    wxString LastCommand() const
    {
        const wxCommand* command = ctrl->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }
    std::vector<std::string> StyleNames()
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < sheet.GetParagraphStyleCount(); ++i)
            names.push_back("P:" + Utf8(sheet.GetParagraphStyle(i)->GetName()));
        for (size_t i = 0; i < sheet.GetCharacterStyleCount(); ++i)
            names.push_back("C:" + Utf8(sheet.GetCharacterStyle(i)->GetName()));
        return names;
    }

    wxRichTextStyleSheet sheet;
    wxFrame* frame = nullptr;
    wxRichTextCtrl* ctrl = nullptr;
    int sheetEvents = 0;

private:
    // The journal's default styles, a character style "Emphasis" (italic) and a paragraph
    // style "Indented" (left indent 100) based on "Normal".
    void AddUserStyles()
    {
        stAddDefaultParagraphStyles(&sheet, 11);
        auto* emphasis = new wxRichTextCharacterStyleDefinition("Emphasis");
        emphasis->GetStyle().SetFontStyle(wxFONTSTYLE_ITALIC);
        sheet.AddCharacterStyle(emphasis);
        auto* indented = new wxRichTextParagraphStyleDefinition("Indented");
        indented->SetBaseStyle("Normal");
        indented->GetStyle().SetLeftIndent(100, 0);
        sheet.AddParagraphStyle(indented);
    }
};

} // namespace zvotest
