/*
 * Answers for a position from the cached text run if that holds it, else from the cached
 * paragraph, and searches the buffer's paragraphs only when both miss. A successful search refills
 * the caches, so a forward walk mostly moves to the next run or paragraph. Positions that are not
 * in plain text go to the buffer's own GetTextForRange. The caches hold ranges and a raw text
 * pointer, so an object must not be used across a change of the buffer.
 */
#include "RichTextPositionText.h"

namespace {

// Both ends belong to the range, so a range (5, 5) holds position 5.
bool Holds(const wxRichTextRange& range, long pos)
{
    return pos >= range.GetStart() && pos <= range.GetEnd();
}

} // namespace

RichTextPositionText::Text RichTextPositionText::At(long pos)
{
    if (m_child && Holds(m_childRange, pos)) {
        const size_t offset = static_cast<size_t>(pos - m_childRange.GetStart());
        if (offset < m_childLength)
            return {m_childText + offset, 1};
        return {L"", 0};
    }
    if (!(m_paragraph && Holds(m_paragraphRange, pos)) && !LocateParagraph(pos))
        return {L"", 0};
    return InParagraph(pos);
}

RichTextPositionText::Text RichTextPositionText::InParagraph(long pos)
{
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(m_paragraph->GetData());
    if (!paragraph)
        return Slow(pos);
    // The paragraph's last position is its line end: the buffer gives a line feed there
    // unless the paragraph is the last one.
    if (pos == m_paragraphRange.GetEnd())
        return m_paragraph->GetNext() ? Text{L"\n", 1} : Text{L"", 0};
    if (!LocateChild(pos))
        return Slow(pos);
    // LocateChild has just cached a run that holds pos, so this call ends in the first branch of
    // At and goes no deeper.
    return At(pos);
}

bool RichTextPositionText::LocateParagraph(long pos)
{
    // The cached child belongs to the old paragraph; if it stayed, LocateChild could go on from it
    // in the wrong list.
    m_child = Node();
    Node next = m_paragraph ? Node(m_paragraph->GetNext()) : Node();
    m_paragraph = (next && Holds(next->GetData()->GetRange(), pos)) ? next : FindParagraph(pos);
    if (m_paragraph)
        m_paragraphRange = m_paragraph->GetData()->GetRange();
    return bool(m_paragraph);
}

bool RichTextPositionText::LocateChild(long pos)
{
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(m_paragraph->GetData());
    // For a position behind the cached run the search goes on from its successor; otherwise it
    // starts at the first child.
    Node start =
        m_child && m_childRange.GetEnd() < pos ? Node(m_child->GetNext()) : Node(paragraph->GetChildren().GetFirst());
    m_child = Node();
    for (Node node = start; node; node = node->GetNext()) {
        const wxRichTextRange range = node->GetData()->GetRange();
        if (!Holds(range, pos))
            continue;
        auto* plain = dynamic_cast<wxRichTextPlainText*>(node->GetData());
        if (!plain)
            return false;
        m_child = node;
        m_childRange = range;
        m_childText = plain->GetText().wc_str();
        m_childLength = plain->GetText().length();
        return true;
    }
    return false;
}

RichTextPositionText::Node RichTextPositionText::FindParagraph(long pos) const
{
    const wxRichTextObjectList& children = m_buffer.GetChildren();
    Node first = children.GetFirst();
    Node last = children.GetLast();
    if (!first)
        return first;
    // The search starts at the nearer end of the buffer.
    if (pos - first->GetData()->GetRange().GetStart() <= last->GetData()->GetRange().GetEnd() - pos) {
        for (Node node = first; node; node = node->GetNext()) {
            if (Holds(node->GetData()->GetRange(), pos))
                return node;
        }
    } else {
        for (Node node = last; node; node = node->GetPrevious()) {
            if (Holds(node->GetData()->GetRange(), pos))
                return node;
        }
    }
    return Node();
}

RichTextPositionText::Text RichTextPositionText::Slow(long pos)
{
    // The view returned points into m_slow, which therefore has to be a member; the next slow
    // answer overwrites it.
    m_slow = m_buffer.GetTextForRange(wxRichTextRange(pos, pos)).ToStdWstring();
    return {m_slow.c_str(), m_slow.size()};
}
