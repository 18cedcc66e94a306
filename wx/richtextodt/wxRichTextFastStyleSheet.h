// A name index over a rich-text style sheet: styles are found by kind and name in constant
// time, and additions and removals made through the index reach the sheet as well.
#pragma once

#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

WX_DECLARE_STRING_HASH_MAP(wxRichTextStyleDefinition*, wxRichTextStyleHashMap);

class wxRichTextFastStyleSheet : public wxObject
{
public:
    // Attaches the sheet (which stays the owner of its definitions) and indexes it; with
    // no sheet the index is empty and nothing is attached.
    explicit wxRichTextFastStyleSheet(wxRichTextStyleSheet* sheet = nullptr);

    // Indexes every paragraph, character and list style of the sheet in that order; of
    // two definitions of one kind and name the later wins.
    void AddStyles(wxRichTextStyleSheet* sheet);
    void SetStyleSheet(wxRichTextStyleSheet* sheet);
    wxRichTextStyleSheet* GetStyleSheet() const { return m_sheet; }
    void Clear();

    // Without an attached sheet these answer false and change nothing.
    bool AddCharacterStyle(wxRichTextCharacterStyleDefinition* def);
    bool AddParagraphStyle(wxRichTextParagraphStyleDefinition* def);
    bool AddListStyle(wxRichTextListStyleDefinition* def);
    bool AddStyle(wxRichTextStyleDefinition* def);

    // With deleteStyle the definition is destroyed once it is out of the index and sheet.
    bool RemoveCharacterStyle(wxRichTextStyleDefinition* def, bool deleteStyle = false);
    bool RemoveParagraphStyle(wxRichTextStyleDefinition* def, bool deleteStyle = false);
    bool RemoveListStyle(wxRichTextStyleDefinition* def, bool deleteStyle = false);

    wxRichTextCharacterStyleDefinition* FindCharacterStyle(const wxString& name, bool recurse = true) const;
    wxRichTextParagraphStyleDefinition* FindParagraphStyle(const wxString& name, bool recurse = true) const;
    wxRichTextListStyleDefinition* FindListStyle(const wxString& name, bool recurse = true) const;
    // Paragraph, then character, then list style of that name.
    wxRichTextStyleDefinition* FindStyle(const wxString& name, bool recurse = true) const;

    // Counts and positions read the attached sheet; 0 and null without one or past the end.
    size_t GetCharacterStyleCount() const;
    size_t GetParagraphStyleCount() const;
    size_t GetListStyleCount() const;
    wxRichTextCharacterStyleDefinition* GetCharacterStyle(size_t n) const;
    wxRichTextParagraphStyleDefinition* GetParagraphStyle(size_t n) const;
    wxRichTextListStyleDefinition* GetListStyle(size_t n) const;

    // The definition's attributes over those of its chain of base styles; a base loop or a
    // missing base ends the chain.
    wxRichTextAttr GetStyleMergedWithBase(wxRichTextStyleDefinition* def) const;

private:
    void Index(const wxString& key, wxRichTextStyleDefinition* def);
    // Takes def out of the index when the key names it; another definition of the same
    // name stays found.
    void Unindex(const wxString& key, wxRichTextStyleDefinition* def);
    wxRichTextStyleDefinition* Lookup(const wxString& key) const;

    wxRichTextStyleHashMap m_styleMap;
    wxRichTextStyleSheet* m_sheet = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxRichTextFastStyleSheet);
};

// attr as a plain text attribute set: its font values are those of the font that the
// table resolves for attr, and its flags are exactly attr's.
wxTextAttr wxMakeTextAttrEx(const wxRichTextAttr& attr, wxRichTextFontTable& fontTable);
