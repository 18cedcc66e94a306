// Walks a rich-text container paragraph by paragraph and, inside each paragraph, object by
// object, and can delete the current object or paragraph on the way.
#pragma once

#include <wx/richtext/richtextbuffer.h>

class wxRichTextIterator
{
public:
    wxRichTextIterator() { Init(); }

    void Init();

    // Moves onto the first paragraph; true when it holds an object. Children of the
    // container that are not paragraphs are passed over.
    bool Reset();
    bool Reset(wxRichTextParagraphLayoutBox* container);

    // The next object, moving on to the next paragraph at the end of one; false on an empty
    // paragraph (the next call goes on from there) and at the end.
    bool NextObject();
    // The next paragraph, even an empty one; false at the end.
    bool NextParagraph();

    bool HasParagraph() const { return bool(m_paragraph); }
    bool HasObject() const { return bool(m_object); }
    bool AtEnd() const { return !m_paragraph && !m_object; }

    bool SetParagraphPosition(wxRichTextObjectList::compatibility_iterator node);
    bool SetObjectPosition(wxRichTextObjectList::compatibility_iterator node);

    wxRichTextParagraph* GetCurrentParagraph() const;
    wxRichTextObject* GetCurrentObject() const;

    bool IsParagraphStart() const;
    bool IsParagraphEnd() const;

    // The walk goes on with what followed the deleted object or paragraph.
    bool DeleteCurrentObject();
    bool DeleteCurrentParagraph();

private:
    using Node = wxRichTextObjectList::compatibility_iterator;

    void MoveOntoParagraph(Node node);
    void ClearNodes();
    static Node ParagraphFrom(Node node);

    wxRichTextParagraphLayoutBox* m_container;
    Node m_paragraph;
    Node m_nextParagraph;
    Node m_object;
    Node m_nextObject;
};
