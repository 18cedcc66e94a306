// The biofeedback score set-up: the fields a record opens with, clamping, the two colours
// as stored and chosen, and what OK and Cancel write through the dispatcher.
#include "../../frame/ColourDialogAnswer.h"
#include "FnSetupHarness.h"

#include "CBioFeedbackSetupDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/spinctrl.h>

#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;
// A colour is stored as one number, red + 256 * green + 65536 * blue, so full green is 255 * 256 =
// 65280. The constants are doubles because the extra parameters are.
constexpr double RED = 255.0;
constexpr double GREEN = 65280.0;

// Parameter slots 1 to 4 hold tolerance, range, period and zone. The extra parameters hold the
// high colour, then the low one; left empty, as by default, they stand for a channel whose colours
// were never stored.
CAcquisitionSettings ScoreChannel(std::vector<double> parameters = {0, 0, 0, 0, 0}, std::vector<double> extra = {})
{
    CAcquisitionSettings settings = SettingsBuilder().Input(0).Computed(24, 0, "Score", 0, parameters).Build();
    settings.m_comp_settings[0].m_extra_parameters = std::move(extra);
    return settings;
}

void Click(wxButton* button)
{
    // The handler runs inside this call, so a colour chooser it opens is answered before Click
    // returns. That lets wxTEST_DIALOG wrap the click.
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// A new score channel opens with zeros and "High"; OK stores them and the buttons' colours,
// green and red, never the platform's text colour.
TEST(BioFeedbackSetupDialog, NewChannelStoresGreenAndRed)
{
    CAcquisitionSettings settings = ScoreChannel();
    const auto outcome = RunFnSetup<CBioFeedbackSetupDialog>(settings, 0, nullptr, [](CBioFeedbackSetupDialog& d) {
        EXPECT_EQ(d.GetTitle(), "BioFeedbackSetupDialog");
        EXPECT_EQ(d.GetId(), 10000);
        EXPECT_EQ(d.m_tolerance_spin->GetValue(), 0);
        EXPECT_EQ(d.m_range_spin->GetValue(), 0);
        EXPECT_EQ(d.m_period_spin->GetValue(), 0);
        EXPECT_EQ(d.m_score_if_choice->GetStringSelection(), "High");
        return wxID_OK;
    });
    EXPECT_TRUE(outcome.dialog_shown);
    // The four zeros are written back unchanged, so the two colours are the whole difference.
    EXPECT_EQ(outcome.changed, (Fields{"extra"}));
    EXPECT_EQ(settings.m_comp_settings[0].m_extra_parameters, (std::vector<double>{GREEN, RED}));
}

TEST(BioFeedbackSetupDialog, StoredValuesOpenAndComeBack)
{
    const struct
    {
        const char* what;
        std::vector<double> parameters;
        std::vector<double> extra;
        // These values are expected twice, in the controls and then in parameter slots 1 to 4
        // after OK, so clamping reaches the record too: 1500 is stored as 1000, -3 as 0 and 20000
        // as 10000. Zone 7 has no entry in the choice and becomes 0, "High".
        std::vector<double> shown; // tolerance, range, period, zone
        // The colours are read only as a pair. A lone RED is dropped and both defaults are stored,
        // green then red; of five values the first two are kept and the rest removed.
        std::vector<double> stored_extra;
    } cases[] = {
        {"red high, green low", {0, 2.5, 10, 30, 2}, {RED, GREEN}, {2.5, 10, 30, 2}, {RED, GREEN}},
        {"one extra parameter", {0, 1, 1, 1, 1}, {RED}, {1, 1, 1, 1}, {GREEN, RED}},
        {"five extra parameters", {0, 1, 1, 1, 0}, {RED, GREEN, 7, 8, 9}, {1, 1, 1, 0}, {RED, GREEN}},
        {"clamped", {0, 1500, -3, 20000, 0}, {}, {1000, 0, 10000, 0}, {GREEN, RED}},
        {"zone out of range", {0, 1, 1, 1, 7}, {}, {1, 1, 1, 0}, {GREEN, RED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAcquisitionSettings settings = ScoreChannel(c.parameters, c.extra);
        RunFnSetup<CBioFeedbackSetupDialog>(settings, 0, nullptr, [&](CBioFeedbackSetupDialog& d) {
            EXPECT_DOUBLE_EQ(d.m_tolerance_spin->GetValue(), c.shown[0]);
            EXPECT_DOUBLE_EQ(d.m_range_spin->GetValue(), c.shown[1]);
            EXPECT_DOUBLE_EQ(d.m_period_spin->GetValue(), c.shown[2]);
            EXPECT_EQ(d.m_score_if_choice->GetSelection(), static_cast<int>(c.shown[3]));
            return wxID_OK;
        });
        const CCompChannelSettings& entry = settings.m_comp_settings[0];
        EXPECT_EQ((std::vector<double>{entry.m_parameters[1], entry.m_parameters[2], entry.m_parameters[3],
                                       entry.m_parameters[4]}),
                  c.shown);
        EXPECT_EQ(entry.m_extra_parameters, c.stored_extra);
    }
}

TEST(BioFeedbackSetupDialog, ColourChosenCancelledAndDialogCancelled)
{
    CAcquisitionSettings settings = ScoreChannel({0, 1, 2, 3, 1}, {RED, GREEN});
    const CCompChannelSettings before = settings.m_comp_settings[0];
    // A colour chosen, then the dialog cancelled: nothing changes.
    const auto cancelled = RunFnSetup<CBioFeedbackSetupDialog>(settings, 0, nullptr, [](CBioFeedbackSetupDialog& d) {
        // The chooser's answer goes to the button's background at once, while the record waits for
        // OK. Cancelling the dialog below therefore has to lose the blue.
        wxTEST_DIALOG(Click(d.m_high_colour_button), ExpectDriven<wxColourDialog>([](wxColourDialog& chooser) {
                          zvotest::ChooseColourInDialog(chooser, wxColour(0, 0, 255));
                          return wxID_OK;
                      }));
        EXPECT_EQ(d.m_high_colour_button->GetBackgroundColour(), wxColour(0, 0, 255));
        return wxID_CANCEL;
    });
    EXPECT_TRUE(cancelled.changed.empty());
    EXPECT_EQ(settings.m_comp_settings[0].m_extra_parameters, before.m_extra_parameters);

    // The chooser cancelled keeps the colour; a chosen one is stored.
    RunFnSetup<CBioFeedbackSetupDialog>(settings, 0, nullptr, [](CBioFeedbackSetupDialog& d) {
        // This second dialog opens from the untouched record, so the high button is red again, and
        // a cancelled chooser must leave it so.
        wxTEST_DIALOG(Click(d.m_high_colour_button),
                      ExpectDriven<wxColourDialog>([](wxColourDialog&) { return wxID_CANCEL; }));
        EXPECT_EQ(d.m_high_colour_button->GetBackgroundColour(), wxColour(255, 0, 0));
        wxTEST_DIALOG(Click(d.m_low_colour_button), ExpectDriven<wxColourDialog>([](wxColourDialog& chooser) {
                          zvotest::ChooseColourInDialog(chooser, wxColour(10, 20, 30));
                          return wxID_OK;
                      }));
        return wxID_OK;
    });
    // The high colour comes first and keeps its stored value. The low one is built from its parts:
    // 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(settings.m_comp_settings[0].m_extra_parameters,
              (std::vector<double>{RED, 10 + 256.0 * 20 + 65536.0 * 30}));
}

TEST(BioFeedbackSetupDialog, ColourCodes)
{
    EXPECT_EQ(CBioFeedbackSetupDialog::DecodeColour(RED), wxColour(255, 0, 0));
    EXPECT_EQ(CBioFeedbackSetupDialog::DecodeColour(GREEN), wxColour(0, 255, 0));
    // The fraction is cut off before the colour is split: 16711680.9 gives pure blue, where
    // rounding up would add 1 to the red part.
    EXPECT_EQ(CBioFeedbackSetupDialog::DecodeColour(65536.0 * 255 + 0.9), wxColour(0, 0, 255));
    // Three different parts show that none are swapped: 1 for red, 2 * 256 = 512 for green and 3 *
    // 65536 = 196608 for blue, 197121 in all.
    EXPECT_EQ(CBioFeedbackSetupDialog::EncodeColour(wxColour(1, 2, 3)), 1 + 512.0 + 3 * 65536.0);
}

} // namespace
