#include "MyRichTextCtrl.h"

#include "wxRichTextEnhancedDrawingHandler.h"

namespace {

const wxChar* const LOCK_PROPERTY = wxRichTextEnhancedDrawingHandler::LOCK_PROPERTY;

// The lock id of an object, -1 for no object or no lock.
long LockValue(const wxRichTextObject* object)
{
    if (!object || !object->GetProperties().HasProperty(LOCK_PROPERTY))
        return -1;
    return object->GetProperties().GetPropertyLong(LOCK_PROPERTY);
}

// Whether a position of the object's range lies in first..last; an empty range holds none.
bool Overlaps(const wxRichTextRange& a, long first, long last)
{
    return a.GetStart() <= a.GetEnd() && a.GetStart() <= last && a.GetEnd() >= first;
}

// The object at the position as the container's own leaf lookup finds it (the first
// paragraph that holds the position, its first object that holds it, its last object for
// the paragraph's break), without a type test for every paragraph passed on the way.
wxRichTextObject* LeafAt(const wxRichTextParagraphLayoutBox& container, long position)
{
    for (wxRichTextObject* child : container.GetChildren()) {
        if (!child->GetRange().Contains(position))
            continue;
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        const wxRichTextObjectList& objects = paragraph->GetChildren();
        for (wxRichTextObject* object : objects)
            if (object->GetRange().Contains(position))
                return object;
        if (position == paragraph->GetRange().GetEnd() && !objects.IsEmpty())
            return objects.GetLast()->GetData();
        return nullptr;
    }
    return nullptr;
}

} // namespace

MyRichTextCtrl::MyRichTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                               const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxRichTextCtrl(parent, id, value, pos, size, style, validator, name)
{
    // The control asks the drawing handlers for the grey of locked content only when
    // virtual attributes are on; the toolkit leaves them off.
    EnableVirtualAttributes(true);
}

MyRichTextCtrl::~MyRichTextCtrl() = default;

void MyRichTextCtrl::PrepareContent(wxRichTextParagraphLayoutBox& container)
{
    if (!m_locking)
        return;
    for (wxRichTextObject* child : container.GetChildren()) {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        for (wxRichTextObject* object : paragraph->GetChildren())
            object->GetProperties().SetProperty(LOCK_PROPERTY, m_lock_id);
    }
}

// One walk over the paragraphs and their objects that meet the range. A paragraph's own
// end (its line break) belongs to its last object, as the container's leaf lookup says.
bool MyRichTextCtrl::CanDeleteRange(wxRichTextParagraphLayoutBox& container, const wxRichTextRange& range) const
{
    const long first = range.GetStart();
    const long last = range.GetEnd() - 1;
    if (last < first)
        return true;
    for (wxRichTextObject* child : container.GetChildren()) {
        const wxRichTextRange& paragraph_range = child->GetRange();
        if (paragraph_range.GetStart() > last)
            break;
        if (!Overlaps(paragraph_range, first, last))
            continue;
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        const wxRichTextObjectList& objects = paragraph->GetChildren();
        for (wxRichTextObject* object : objects)
            if (Overlaps(object->GetRange(), first, last) && wxRichTextEnhancedDrawingHandler::IsLocked(object))
                return false;
        const long end = paragraph_range.GetEnd();
        if (end >= first && end <= last && !objects.IsEmpty() &&
            wxRichTextEnhancedDrawingHandler::IsLocked(objects.GetLast()->GetData()))
            return false;
    }
    return true;
}

bool MyRichTextCtrl::CanInsertContent(wxRichTextParagraphLayoutBox& container, long pos) const
{
    const long here = LockValue(LeafAt(container, pos));
    const long before = LockValue(LeafAt(container, pos - 1));
    if (here != -1 && here == before)
        return false;
    return !(pos == 0 && here != -1);
}

void MyRichTextCtrl::SetEnhancedDrawingHandler()
{
    wxRichTextBuffer::AddDrawingHandler(new wxRichTextEnhancedDrawingHandler);
}

wxRichTextObject* MyRichTextCtrl::FindCurrentPosition() const
{
    long position = GetAdjustedCaretPosition(GetCaretPosition());
    const wxRichTextRange selection = GetSelectionRange();
    if (HasSelection() && selection.GetStart() >= 0 && selection.GetLength() == 1)
        position = selection.GetStart();
    wxRichTextParagraphLayoutBox* focus = GetFocusObject();
    return focus ? focus->GetLeafObjectAtPosition(position) : nullptr;
}

wxRichTextTable* MyRichTextCtrl::FindTable() const
{
    for (wxRichTextObject* object = FindCurrentPosition(); object; object = object->GetParent())
        if (auto* table = dynamic_cast<wxRichTextTable*>(object))
            return table;
    return nullptr;
}
