// A progress sink that hands on every text but repaints at most every 50 ms.
#include "CPacedProgressSink.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PacedProgressSink, EveryTextInOrderRepaintsAtMostEveryFiftyMilliseconds)
{
    zvotest::UiRecorder ui;
    double now = 100.0;
    CPacedProgressSink paced(ui, [&] { return now; });
    struct Step
    {
        double at;
        int yields_after;
    };
    // The first text repaints; later ones once 50 ms have passed since the last repaint.
    const Step steps[] = {{100.0, 1}, {100.01, 1}, {100.049, 1}, {100.051, 2}, {100.06, 2}, {100.2, 3}};
    std::vector<wxString> shown;
    for (const Step& step : steps) {
        now = step.at;
        shown.push_back(wxString::Format("Found cycle# %zu", shown.size() + 1));
        paced.Message(shown.back());
        EXPECT_EQ(ui.yields, step.yields_after) << step.at;
    }
    EXPECT_EQ(ui.texts, shown);
    // The line shown is the wrapped sink's.
    EXPECT_EQ(paced.CurrentMessage(), shown.back());

    // Over the silent sink nothing is shown or repainted.
    CPacedProgressSink none(CProgressSink::Silent(), [&] { return now; });
    EXPECT_TRUE(none.IsSilent());
    none.Message("Found cycle# 1");
    EXPECT_EQ(ui.texts.size(), shown.size());
    EXPECT_EQ(ui.yields, 3);
}

// Texts made only when they would repaint: the steps in between set nothing.
TEST(PacedProgressSink, TextsThatWouldNotRepaintAreNotSet)
{
    zvotest::UiRecorder ui;
    double now = 10.0;
    CPacedProgressSink paced(ui, [&] { return now; });
    int made = 0;
    std::vector<wxString> expected;
    for (int step = 0; step < 12; ++step) {
        now = 10.0 + 0.02 * step; // a repaint is due at 0, 60, 120, 180 ms
        paced.MessageIfDue([&] {
            ++made;
            return wxString::Format("cycle# %d %d", made, step);
        });
        if (step % 3 == 0)
            expected.push_back(wxString::Format("cycle# %d %d", static_cast<int>(expected.size()) + 1, step));
    }
    EXPECT_EQ(ui.texts, expected);
    EXPECT_EQ(ui.yields, 4);
    // A text shown in any case after them repaints only when due.
    paced.Message("Done");
    EXPECT_EQ(ui.texts.back(), "Done");
    EXPECT_EQ(ui.yields, 4);

    CPacedProgressSink none(CProgressSink::Silent(), [&] { return now; });
    none.MessageIfDue([&] {
        ++made;
        return wxString("cycle# 1");
    });
    EXPECT_EQ(made, 4);
}

// A repaint that takes 200 ms: the next one waits four times as long after it ended.
TEST(PacedProgressSink, ASlowRepaintSpacesOutTheNextOnes)
{
    zvotest::UiRecorder ui;
    double work = 0.0;
    CPacedProgressSink paced(ui, [&] { return work + 0.2 * ui.yields; });
    struct Step
    {
        double work;
        int yields_after;
    };
    const Step steps[] = {{0.0, 1}, {0.5, 1}, {0.79, 1}, {0.81, 2}, {1.0, 2}, {1.6, 2}, {1.62, 3}};
    for (const Step& step : steps) {
        work = step.work;
        paced.Message("Found cycle# 1");
        EXPECT_EQ(ui.yields, step.yields_after) << step.work;
    }
}

// Starts, steps and Cancel reach the wrapped sink unpaced.
TEST(PacedProgressSink, StartsStepsAndCancelPassThrough)
{
    zvotest::UiRecorder ui;
    CPacedProgressSink paced(ui, [] { return 0.0; });
    paced.Start("Saving", 4);
    paced.Step(2);
    EXPECT_EQ(ui.start_titles, std::vector<wxString>{"Saving"});
    EXPECT_EQ(ui.start_maximums, std::vector<int>{4});
    EXPECT_EQ(ui.gauge, std::vector<int>{2});
    EXPECT_FALSE(paced.Cancelled());
    ui.cancelled = true;
    EXPECT_TRUE(paced.Cancelled());
    EXPECT_EQ(ui.yields, 0);
}
