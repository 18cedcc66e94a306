// The special-object templates known by name, in order; the list owns them.
#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxRichTextCtrl;
class wxRichTextSpecialObjectTemplate;

class wxRichTextSpecialObjectTemplates : public wxObject
{
public:
    wxRichTextSpecialObjectTemplates() = default;
    ~wxRichTextSpecialObjectTemplates() override;
    wxRichTextSpecialObjectTemplates(const wxRichTextSpecialObjectTemplates&) = delete;
    wxRichTextSpecialObjectTemplates& operator=(const wxRichTextSpecialObjectTemplates&) = delete;

    // Takes the template into the list, at the end.
    void Add(wxRichTextSpecialObjectTemplate* objectTemplate);
    size_t GetCount() const { return m_templates.size(); }
    wxRichTextSpecialObjectTemplate* Item(size_t n) const { return n < m_templates.size() ? m_templates[n] : nullptr; }

    // The first template of that name (case counts), or null.
    wxRichTextSpecialObjectTemplate* FindObjectTemplate(const wxString& name) const;
    // Lets the template of that name make an object at the control's selection or caret,
    // or edit the object of that kind that stands there.
    bool InsertObject(wxRichTextCtrl* control, const wxString& name);
    // Replaces the list's templates with clones of the other's.
    void Copy(const wxRichTextSpecialObjectTemplates& other);
    void Clear();

private:
    std::vector<wxRichTextSpecialObjectTemplate*> m_templates;

    wxDECLARE_CLASS(wxRichTextSpecialObjectTemplates);
};
