// The text of single positions of a rich-text buffer, exactly as the buffer's
// GetTextForRange answers for a one-position range, read from the paragraph and text run
// that hold the position, so that a walk along the positions does not search the whole
// buffer at every step.
#pragma once

#include <wx/richtext/richtextbuffer.h>

#include <string>

class RichTextPositionText
{
public:
    // A view of the text of one position: usually one character, empty where the position
    // holds no text, longer for an object that is not plain text.
    struct Text
    {
        const wchar_t* data;
        size_t length;
    };

    explicit RichTextPositionText(wxRichTextBuffer& buffer) : m_buffer(buffer) {}

    // Valid until the next call and as long as the buffer is not changed.
    Text At(long pos);

private:
    using Node = wxRichTextObjectList::compatibility_iterator;

    Text InParagraph(long pos);
    bool LocateParagraph(long pos);
    bool LocateChild(long pos);
    Node FindParagraph(long pos) const;
    Text Slow(long pos);

    wxRichTextBuffer& m_buffer;
    // The paragraph that holds the last position asked for, and its child that held it.
    Node m_paragraph;
    wxRichTextRange m_paragraphRange;
    Node m_child;
    wxRichTextRange m_childRange;
    const wchar_t* m_childText = nullptr;
    size_t m_childLength = 0;
    std::wstring m_slow;
};
