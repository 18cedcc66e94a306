/*
 * Walks a container's child list through four list positions: the current paragraph and object,
 * and the successor of each. MoveOntoParagraph sets all four together, and the successors are
 * looked up ahead so that deleting the current node does not lose the way. A container has to be
 * given through Reset before there is anything to walk.
 */
#include "wxRichTextIterator.h"

void wxRichTextIterator::Init()
{
    m_container = nullptr;
    ClearNodes();
}

bool wxRichTextIterator::Reset()
{
    if (!m_container)
        return false;
    ClearNodes();
    MoveOntoParagraph(ParagraphFrom(m_container->GetChildren().GetFirst()));
    return HasObject();
}

bool wxRichTextIterator::Reset(wxRichTextParagraphLayoutBox* container)
{
    ClearNodes();
    m_container = container;
    return Reset();
}

bool wxRichTextIterator::NextObject()
{
    if (m_nextObject) {
        m_object = m_nextObject;
        m_nextObject = m_object->GetNext();
        return true;
    }
    // The objects of this paragraph are used up. An empty next paragraph gives false here although
    // the walk is not over; HasParagraph tells the two apart.
    if (m_nextParagraph) {
        MoveOntoParagraph(m_nextParagraph);
        return HasObject();
    }
    ClearNodes();
    return false;
}

bool wxRichTextIterator::NextParagraph()
{
    if (m_nextParagraph) {
        MoveOntoParagraph(m_nextParagraph);
        return true;
    }
    ClearNodes();
    return false;
}

bool wxRichTextIterator::SetParagraphPosition(Node node)
{
    if (node)
        MoveOntoParagraph(ParagraphFrom(node));
    else
        ClearNodes();
    return true;
}

bool wxRichTextIterator::SetObjectPosition(Node node)
{
    m_object = node;
    if (node)
        m_nextObject = node->GetNext();
    return true;
}

wxRichTextParagraph* wxRichTextIterator::GetCurrentParagraph() const
{
    return m_paragraph ? dynamic_cast<wxRichTextParagraph*>(m_paragraph->GetData()) : nullptr;
}

wxRichTextObject* wxRichTextIterator::GetCurrentObject() const
{
    return m_object ? dynamic_cast<wxRichTextObject*>(m_object->GetData()) : nullptr;
}

bool wxRichTextIterator::IsParagraphStart() const
{
    return m_paragraph && !m_paragraph->GetPrevious();
}

bool wxRichTextIterator::IsParagraphEnd() const
{
    return m_paragraph && !m_paragraph->GetNext();
}

bool wxRichTextIterator::DeleteCurrentObject()
{
    if (!m_object)
        return false;
    wxRichTextParagraph* paragraph = GetCurrentParagraph();
    delete m_object->GetData();
    if (paragraph)
        paragraph->GetChildren().DeleteNode(m_object);
    // m_nextObject stays, so the next NextObject call lands on the object that followed.
    m_object = Node();
    return true;
}

bool wxRichTextIterator::DeleteCurrentParagraph()
{
    if (!m_paragraph)
        return false;
    delete m_paragraph->GetData();
    m_container->GetChildren().DeleteNode(m_paragraph);
    m_paragraph = Node();
    m_object = Node();
    // The objects went with their paragraph, so the looked-ahead one must be dropped too.
    // m_nextParagraph stays and is where the walk resumes.
    m_nextObject = Node();
    return true;
}

void wxRichTextIterator::MoveOntoParagraph(Node node)
{
    m_paragraph = node;
    m_nextParagraph = node ? ParagraphFrom(node->GetNext()) : Node();
    // Reads m_paragraph, so that has to be set first. A null node leaves all four positions empty.
    wxRichTextParagraph* paragraph = GetCurrentParagraph();
    m_object = paragraph ? Node(paragraph->GetChildren().GetFirst()) : Node();
    m_nextObject = m_object ? Node(m_object->GetNext()) : Node();
}

void wxRichTextIterator::ClearNodes()
{
    m_paragraph = Node();
    m_nextParagraph = Node();
    m_object = Node();
    m_nextObject = Node();
}

wxRichTextIterator::Node wxRichTextIterator::ParagraphFrom(Node node)
{
    while (node && !dynamic_cast<wxRichTextParagraph*>(node->GetData()))
        node = node->GetNext();
    return node;
}
