// The names the colour stimuli are marked and reported with.
#include "CDataModule.h"
#include "CStimulusPresenter.h"

#include <gtest/gtest.h>

namespace {

TEST(DataModuleColourStimulus, ColoursAreNamedByTheToolkitOrByTheirValues)
{
    const struct
    {
        int n;
        const char* name;
    } named[] = {{0, "black"}, {1, "blue"}, {2, "cyan"}, {3, "green"}, {4, "yellow"}, {6, "red"}, {7, "white"}};
    CDataModule module;
    for (const auto& c : named) {
        module.SetImageDisplayColor(c.n);
        EXPECT_EQ(CStimulusPresenter::ColourStimulusName(module.GetDisplayColour()), c.name) << c.n;
    }
    EXPECT_EQ(CStimulusPresenter::ColourStimulusName(CZvoColour(1, 2, 3)), "rgb(1, 2, 3)");
    module.SetImageDisplayColor(6);
    const CZvoColour shown = CStimulusPresenter::ColourToDisplay(module); // not recording: no mark, no report
    EXPECT_EQ(shown.Red(), 255);
    EXPECT_EQ(shown.Green(), 0);
}

} // namespace
