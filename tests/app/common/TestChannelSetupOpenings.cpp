// The computed-channel set-up dialogs open their filling and their read-back through one
// step of their base: each keeps the channel it was given and edits that one, and a channel
// the settings do not hold is refused with std::out_of_range before anything is written.
#include "../prefs/fnsetup/FnSetupHarness.h"

#include "CArithmeticSetupDlg.h"
#include "CBaselineSetupDialog.h"
#include "CDigInputSetupDlg.h"
#include "CEyeTrackingAOISetupDlg.h"
#include "CEyeTrackingPupilDiaSetupDlg.h"
#include "CGainTelegraphDialog.h"
#include "CRERDialog.h"
#include "CRightResponseDialog.h"
#include "CVO2CalculationDialog.h"
#include "CWallStressDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using zvotest::fnsetup::SettingsBuilder;

// Fills a dialog for channel `index`; the VO2 dialog takes a document too (here none).
template <class SetupDialog>
void FillSetup(SetupDialog& dialog, CAcquisitionSettings& settings, int index)
{
    dialog.SetDialogParameters(&settings, index);
}

void FillSetup(CVO2CalculationDialog& dialog, CAcquisitionSettings& settings, int index)
{
    dialog.SetDialogParameters(nullptr, &settings, index);
}

// A dialog of the family with its own filling and read-back calls.
class DrivenSetup
{
public:
    virtual ~DrivenSetup() = default;
    virtual CChannelSetupDialog& Dialog() = 0;
    virtual void Fill(CAcquisitionSettings& settings, int index) = 0;
    virtual void ReadBack(CAcquisitionSettings& settings) = 0;
};

template <class SetupDialog>
class DrivenDialog : public DrivenSetup
{
public:
    template <class... Args>
    explicit DrivenDialog(Args&&... args) : m_dialog(std::forward<Args>(args)...)
    {
    }
    CChannelSetupDialog& Dialog() override { return m_dialog; }
    void Fill(CAcquisitionSettings& settings, int index) override { FillSetup(m_dialog, settings, index); }
    void ReadBack(CAcquisitionSettings& settings) override { m_dialog.GetSettings(&settings); }

private:
    SetupDialog m_dialog;
};

struct SetupCase
{
    const char* name;
    std::function<std::unique_ptr<DrivenSetup>()> make;
};

template <class SetupDialog, class... Args>
SetupCase Case(const char* name, Args... args)
{
    return {name, [=] { return std::make_unique<DrivenDialog<SetupDialog>>(args...); }};
}

std::vector<SetupCase> SetupCases()
{
    return {
        Case<CRightResponseDialog>("right response", nullptr),
        Case<CRERDialog>("RER", nullptr),
        Case<CBaselineSetupDialog>("baseline", nullptr),
        Case<CArithmeticSetupDlg>("arithmetic", nullptr),
        Case<CEyeTrackingPupilDiaSetupDlg>("pupil diameter", nullptr),
        Case<CEyeTrackingAOISetupDlg>("area of interest", nullptr),
        Case<CDigInputSetupDlg>("digital input", nullptr),
        Case<CGainTelegraphDialog>("gain telegraph", nullptr),
        Case<CWallStressDlg>("wall stress", nullptr, wxID_ANY, wxString(wxT("Wall Stress"))),
        Case<CVO2CalculationDialog>("VO2", nullptr),
    };
}

// Two inputs and a digital input; three computed channels, the middle one set up.
CAcquisitionSettings ThreeComputed()
{
    return SettingsBuilder()
        .Input(0)
        .Input(1)
        .DigitalInput(0)
        .Computed(1, 0, "First")
        .Computed(1, 0, "Set up", 1, {0, 1, 1, 1, 1})
        .Computed(1, 0, "Last")
        .Build();
}

TEST(ChannelSetupOpenings, EachDialogEditsTheChannelItWasGiven)
{
    for (const SetupCase& setup : SetupCases()) {
        SCOPED_TRACE(setup.name);
        const std::unique_ptr<DrivenSetup> driven = setup.make();
        CAcquisitionSettings settings = ThreeComputed();
        driven->Fill(settings, 1);
        EXPECT_EQ(driven->Dialog().m_cur_ch_index, 1);
        // Filled again for another channel, it reads back into that one.
        driven->Fill(settings, 2);
        EXPECT_EQ(driven->Dialog().m_cur_ch_index, 2);
        CAcquisitionSettings two_only = ThreeComputed();
        two_only.m_comp_settings.resize(2);
        two_only.m_comp_calibration.resize(2);
        const CAcquisitionSettings before = two_only;
        EXPECT_THROW(driven->ReadBack(two_only), std::out_of_range);
        for (size_t k = 0; k < 2; ++k) {
            const CCompChannelSettings& kept = two_only.m_comp_settings[k];
            const CCompChannelSettings& was = before.m_comp_settings[k];
            EXPECT_TRUE(std::equal(std::begin(kept.m_source_channels), std::end(kept.m_source_channels),
                                   std::begin(was.m_source_channels)))
                << k;
            EXPECT_TRUE(std::equal(std::begin(kept.m_parameters), std::end(kept.m_parameters),
                                   std::begin(was.m_parameters)))
                << k;
            EXPECT_EQ(kept.m_expression, was.m_expression) << k;
        }
    }
}

TEST(ChannelSetupOpenings, AChannelTheSettingsDoNotHoldIsRefused)
{
    for (const SetupCase& setup : SetupCases()) {
        SCOPED_TRACE(setup.name);
        const std::unique_ptr<DrivenSetup> driven = setup.make();
        CAcquisitionSettings settings = ThreeComputed();
        EXPECT_THROW(driven->Fill(settings, 3), std::out_of_range);
        EXPECT_THROW(driven->Fill(settings, -1), std::out_of_range);
    }
}

} // namespace
