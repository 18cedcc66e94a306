// The artifact-limit dialog: its layout, the symmetric range its limits give both controls,
// and the values read back.
#include "CArtifactMarkingDialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <memory>

namespace {

struct ArtifactDialogRanges
{
    float upper, lower;
    double range;
};

TEST(ArtifactMarkingDialog, LimitsGiveBothControlsOneSymmetricRange)
{
    const ArtifactDialogRanges cases[] = {
        // The lower control's starting range dominates small limits.
        {5, -3, 100000},
        {200000, -50, 400000},
        {-10, -300000, 600000},
        // Fractions of a channel's range come back as they were given.
        {2.5f, -1.25f, 100000},
    };
    for (const ArtifactDialogRanges& c : cases) {
        SCOPED_TRACE(c.upper);
        auto dialog = std::make_unique<CArtifactMarkingDialog>(nullptr);
        EXPECT_EQ(dialog->SetArtifactLimits(c.upper, c.lower), 0);
        for (const wxSpinCtrlDouble* control : {dialog->m_lower_limit, dialog->m_upper_limit}) {
            EXPECT_EQ(control->GetMin(), -c.range);
            EXPECT_EQ(control->GetMax(), c.range);
        }
        EXPECT_EQ(dialog->m_lower_limit->GetValue(), c.lower);
        EXPECT_EQ(dialog->m_upper_limit->GetValue(), c.upper);
        float upper = 0, lower = 0;
        EXPECT_EQ(dialog->GetArtifactLimits(upper, lower), 0);
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(lower, c.lower);
    }
}

TEST(ArtifactMarkingDialog, ShowsLowerLimitTextUpperLimitWithTheirStartingRanges)
{
    CArtifactMarkingDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Artifact Marking Dialog");
    EXPECT_EQ(dialog.GetId(), 10663);
    ASSERT_NE(dialog.m_lower_limit, nullptr);
    EXPECT_EQ(dialog.m_lower_limit->GetId(), 10453);
    EXPECT_EQ(dialog.m_upper_limit->GetId(), 10452);
    EXPECT_EQ(dialog.m_lower_limit->GetMax(), 10000);
    EXPECT_EQ(dialog.m_upper_limit->GetMax(), 100000);
    EXPECT_EQ(dialog.m_lower_limit->GetMin(), -100000);
    const wxWindow* text = dialog.FindWindow(10449);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), "< Valid  Amplitude <");
    // Read left to right: lower limit, text, upper limit.
    EXPECT_LT(dialog.m_lower_limit->GetPosition().x, text->GetPosition().x);
    EXPECT_LT(text->GetPosition().x, dialog.m_upper_limit->GetPosition().x);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    // A typed value beyond the range is clamped before it is read.
    dialog.SetArtifactLimits(5, -3);
    dialog.m_upper_limit->SetValue(250000);
    float upper = 0, lower = 0;
    dialog.GetArtifactLimits(upper, lower);
    EXPECT_EQ(upper, 100000);
}

// Shown for a while, so that a screenshot of the display can be taken meanwhile.
TEST(ArtifactMarkingDialog, ScreenshotOfTheDialog)
{
    if (!std::getenv("ZVO_ARTIFACT_DIALOG_SCREENSHOT"))
        GTEST_SKIP() << "no screenshot asked for";
    CArtifactMarkingDialog dialog(nullptr);
    dialog.SetArtifactLimits(2.5f, -1.25f);
    dialog.Move(0, 0);
    dialog.Show();
    const wxLongLong end = wxGetLocalTimeMillis() + 5000;
    while (wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(50);
    }
}

} // namespace
