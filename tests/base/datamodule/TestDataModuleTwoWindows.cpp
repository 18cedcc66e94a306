// Two documents in one process: each data module's display window keeps its own point
// count, cursors and marks view, and its display channels and passes use that one.
#include "TimelineFixture.h"

#include "CMark.h"

#include <utility>

namespace {

using timeline::BlockSpec;
using timeline::TimelineTest;

class TwoWindows : public TimelineTest
{
public:
    // The fixture's module is the first document; the second is built the same way over
    // other blocks, so every helper of the fixture serves both.
    void SetUp() override
    {
        TimelineTest::SetUp();
        Build({{100, 1000, 0}});
        ShowWindow(0, 10);
        Swap();
        module = std::make_unique<CDataModule>();
        Build({{1000, 4000, 0}});
        ShowWindow(0, 2);
        Swap();
    }
    void TearDown() override
    {
        other.reset();
        TimelineTest::TearDown();
    }
    void Swap() { std::swap(module, other); }
    static wxString TimeLabel(CDataModule& document)
    {
        wxString label;
        wxString value;
        return document.GetTimeLabel(label, value);
    }

    std::unique_ptr<CDataModule> other;
};

TEST_F(TwoWindows, EachDocumentShowsItsOwnPointCount)
{
    // 10 s at 100/s and 2 s at 1000/s.
    EXPECT_EQ(module->GetDisplayWindow().m_num_data_points, 1000);
    EXPECT_EQ(other->GetDisplayWindow().m_num_data_points, 2000);
    for (CDataModule* document : {module.get(), other.get()}) {
        for (CDisplayChannel* channel : document->GetDisplayChPointerVector()) {
            EXPECT_EQ(&channel->Window(), &document->GetDisplayWindow());
            EXPECT_EQ(channel->GetNumPointsInDisplayBuffer(), document->GetDisplayWindow().m_num_data_points);
        }
    }
    // A new pass of one leaves the other's count.
    ShowWindow(0, 5);
    EXPECT_EQ(module->GetDisplayWindow().m_num_data_points, 500);
    EXPECT_EQ(other->GetDisplayWindow().m_num_data_points, 2000);
}

TEST_F(TwoWindows, EachDocumentKeepsItsOwnCursors)
{
    module->GetDisplayWindow().SetNumCursors(2, false);
    module->GetDisplayWindow().SetBothCursorsPointIndex(100, 300, false);
    const wxString first = TimeLabel(*module);
    other->GetDisplayWindow().SetNumCursors(1, false);
    other->GetDisplayWindow().SetCursorPositions(1500, 1800);

    long c1 = 0;
    long c2 = 0;
    module->GetDisplayWindow().GetCursorPosition(c1, c2);
    EXPECT_EQ(c1, 100);
    EXPECT_EQ(c2, 300);
    other->GetDisplayWindow().GetCursorPosition(c1, c2);
    EXPECT_EQ(c1, 1500);
    EXPECT_EQ(c2, -1);
    // What the first document reads at its cursors did not move with the second's.
    EXPECT_EQ(TimeLabel(*module), first);
    EXPECT_NE(TimeLabel(*other), first);
}

TEST_F(TwoWindows, EachDocumentViewsItsOwnMarks)
{
    EXPECT_EQ(module->GetDisplayWindow().p_mark_vector, &module->GetMarkContainer());
    EXPECT_EQ(other->GetDisplayWindow().p_mark_vector, &other->GetMarkContainer());
    module->GetMarkContainer().emplace_back();
    EXPECT_EQ(module->GetDisplayWindow().p_mark_vector->size(), 1u);
    EXPECT_TRUE(other->GetDisplayWindow().p_mark_vector->empty());
    // The first document going away leaves the second's view as it was.
    module.reset();
    EXPECT_EQ(other->GetDisplayWindow().p_mark_vector, &other->GetMarkContainer());
    EXPECT_EQ(other->GetDisplayWindow().m_num_data_points, 2000);
}

} // namespace
