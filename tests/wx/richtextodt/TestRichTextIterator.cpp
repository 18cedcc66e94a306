// Walking a buffer paragraph by paragraph and object by object, deleting on the way.
#include "RichTextTestSupport.h"
#include "wxRichTextIterator.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

#include <string>

namespace {

// The paragraphs (a, b), (c), () and (d).
class RichTextIteratorWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvotest::AppendParagraph(buffer, {"a", "b"});
        zvotest::AppendParagraph(buffer, {"c"});
        zvotest::AppendParagraph(buffer, {});
        zvotest::AppendParagraph(buffer, {"d"});
        buffer.UpdateRanges();
    }

    std::string Current() const
    {
        auto* text = wxDynamicCast(it.GetCurrentObject(), wxRichTextPlainText);
        return text ? zvotest::Utf8(text->GetText()) : std::string("-");
    }

    wxRichTextParagraph* ParagraphAt(size_t index) const
    {
        return wxDynamicCast(buffer.GetChildren().Item(index)->GetData(), wxRichTextParagraph);
    }

    wxRichTextBuffer buffer;
    wxRichTextIterator it;
};

TEST_F(RichTextIteratorWalk, NextObjectWalksAllObjectsAndStopsOnTheEmptyParagraph)
{
    EXPECT_TRUE(it.AtEnd());
    EXPECT_TRUE(it.Reset(&buffer));
    EXPECT_EQ(Current(), "a");
    EXPECT_TRUE(it.IsParagraphStart());
    EXPECT_FALSE(it.IsParagraphEnd());
    EXPECT_TRUE(it.NextObject());
    EXPECT_EQ(Current(), "b");
    EXPECT_TRUE(it.NextObject());
    EXPECT_EQ(Current(), "c");
    EXPECT_EQ(it.GetCurrentParagraph(), ParagraphAt(1));
    EXPECT_FALSE(it.IsParagraphStart());
    EXPECT_FALSE(it.NextObject());
    EXPECT_TRUE(it.HasParagraph());
    EXPECT_FALSE(it.HasObject());
    EXPECT_FALSE(it.AtEnd());
    EXPECT_EQ(it.GetCurrentParagraph(), ParagraphAt(2));
    EXPECT_TRUE(it.NextObject());
    EXPECT_EQ(Current(), "d");
    EXPECT_TRUE(it.IsParagraphEnd());
    EXPECT_FALSE(it.NextObject());
    EXPECT_TRUE(it.AtEnd());
    EXPECT_EQ(it.GetCurrentParagraph(), nullptr);
    EXPECT_EQ(it.GetCurrentObject(), nullptr);
    EXPECT_FALSE(it.IsParagraphStart());
    EXPECT_FALSE(it.IsParagraphEnd());
}

TEST_F(RichTextIteratorWalk, NextParagraphStopsOnEveryParagraphEvenAnEmptyOne)
{
    it.Reset(&buffer);
    EXPECT_TRUE(it.NextParagraph());
    EXPECT_EQ(Current(), "c");
    EXPECT_TRUE(it.NextParagraph());
    EXPECT_FALSE(it.HasObject());
    EXPECT_EQ(it.GetCurrentParagraph(), ParagraphAt(2));
    EXPECT_TRUE(it.NextParagraph());
    EXPECT_EQ(Current(), "d");
    EXPECT_FALSE(it.NextParagraph());
    EXPECT_TRUE(it.AtEnd());
}

TEST_F(RichTextIteratorWalk, DeletingTheCurrentObjectGoesOnWithTheNext)
{
    it.Reset(&buffer);
    it.NextObject();
    ASSERT_EQ(Current(), "b");
    EXPECT_TRUE(it.DeleteCurrentObject());
    EXPECT_FALSE(it.HasObject());
    EXPECT_FALSE(it.DeleteCurrentObject());
    EXPECT_EQ(ParagraphAt(0)->GetChildCount(), 1u);
    EXPECT_TRUE(it.NextObject());
    EXPECT_EQ(Current(), "c");
}

TEST_F(RichTextIteratorWalk, DeletingTheCurrentParagraphGoesOnWithTheNext)
{
    it.Reset(&buffer);
    it.NextParagraph();
    wxRichTextParagraph* third = ParagraphAt(2);
    EXPECT_TRUE(it.DeleteCurrentParagraph());
    EXPECT_FALSE(it.HasParagraph());
    EXPECT_FALSE(it.HasObject());
    EXPECT_FALSE(it.DeleteCurrentParagraph());
    EXPECT_EQ(buffer.GetChildCount(), 3u);
    EXPECT_FALSE(it.NextObject());
    EXPECT_EQ(it.GetCurrentParagraph(), third);
    EXPECT_TRUE(it.NextObject());
    EXPECT_EQ(Current(), "d");

    it.Reset(&buffer);
    EXPECT_TRUE(it.DeleteCurrentParagraph());
    EXPECT_TRUE(it.NextParagraph());
    EXPECT_TRUE(it.IsParagraphStart());
}

TEST_F(RichTextIteratorWalk, PositionsCanBeSet)
{
    it.Reset(&buffer);
    wxRichTextObjectList::compatibility_iterator a = ParagraphAt(0)->GetChildren().GetFirst();
    it.NextParagraph();
    EXPECT_TRUE(it.SetObjectPosition(a));
    EXPECT_EQ(Current(), "a");
    EXPECT_TRUE(it.NextObject());
    EXPECT_EQ(Current(), "b");

    EXPECT_TRUE(it.SetParagraphPosition(buffer.GetChildren().GetLast()));
    EXPECT_EQ(Current(), "d");
    EXPECT_TRUE(it.SetObjectPosition(wxRichTextObjectList::compatibility_iterator()));
    EXPECT_FALSE(it.HasObject());
    EXPECT_TRUE(it.HasParagraph());
    EXPECT_TRUE(it.SetParagraphPosition(wxRichTextObjectList::compatibility_iterator()));
    EXPECT_TRUE(it.AtEnd());
    EXPECT_FALSE(it.NextObject());
}

TEST(RichTextIterator, ResetAnswersWhetherThereIsAFirstObject)
{
    wxRichTextIterator it;
    EXPECT_FALSE(it.Reset());
    EXPECT_FALSE(it.Reset(nullptr));

    wxRichTextBuffer empty;
    EXPECT_FALSE(it.Reset(&empty));
    EXPECT_TRUE(it.AtEnd());

    wxRichTextBuffer one;
    zvotest::AppendParagraph(one, {"only"});
    EXPECT_TRUE(it.Reset(&one));
    EXPECT_TRUE(it.HasObject());
    EXPECT_TRUE(it.Reset());

    wxRichTextBuffer firstEmpty;
    zvotest::AppendParagraph(firstEmpty, {});
    zvotest::AppendParagraph(firstEmpty, {"later"});
    EXPECT_FALSE(it.Reset(&firstEmpty));
    EXPECT_TRUE(it.HasParagraph());
    EXPECT_TRUE(it.NextObject());
}

TEST(RichTextIterator, ChildrenThatAreNotParagraphsArePassedOver)
{
    wxRichTextBuffer buffer;
    buffer.AppendChild(new wxRichTextPlainText("stray", &buffer));
    zvotest::AppendParagraph(buffer, {"a"});
    buffer.AppendChild(new wxRichTextPlainText("stray", &buffer));
    zvotest::AppendParagraph(buffer, {"b"});
    wxRichTextIterator it;
    EXPECT_TRUE(it.Reset(&buffer));
    auto text = [&it]() { return zvotest::Utf8(wxDynamicCast(it.GetCurrentObject(), wxRichTextPlainText)->GetText()); };
    EXPECT_EQ(text(), "a");
    EXPECT_TRUE(it.NextObject());
    EXPECT_EQ(text(), "b");
    EXPECT_FALSE(it.NextObject());
    EXPECT_TRUE(it.SetParagraphPosition(buffer.GetChildren().GetFirst()));
    EXPECT_EQ(text(), "a");
}

} // namespace
