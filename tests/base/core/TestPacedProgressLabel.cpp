// A progress label that sets every text but repaints at most every 50 ms.
#include "CPacedProgressLabel.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PacedProgressLabel, EveryTextInOrderRepaintsAtMostEveryFiftyMilliseconds)
{
    zvotest::UiRecorder ui;
    double now = 100.0;
    CPacedProgressLabel label(zvotest::UiRecorder::Label(), [&] { return now; });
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
        label.Show(shown.back());
        EXPECT_EQ(ui.yields, step.yields_after) << step.at;
    }
    EXPECT_EQ(ui.label_texts, shown);

    // A null label shows and repaints nothing.
    CPacedProgressLabel none(nullptr, [&] { return now; });
    none.Show("Found cycle# 1");
    EXPECT_EQ(ui.label_texts.size(), shown.size());
    EXPECT_EQ(ui.yields, 3);
}
