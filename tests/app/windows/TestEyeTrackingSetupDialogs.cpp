// The eye-tracking set-up dialogs: their controls, the values a record opens with, what OK
// and Cancel write through the dispatcher, the filter text's visibility and the trace line
// of each confirmation.
#include "../prefs/fnsetup/FnSetupHarness.h"

#include "CEyeTrackingAOISetupDlg.h"
#include "CEyeTrackingPupilDiaSetupDlg.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <limits>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

// Two computed channels: a rate channel, then the eye-tracking channel of the subtype with
// the given param1 to param3 and expression, and a third after it.
CAcquisitionSettings EyeTrackingChannels(int subtype, double param1, double param2, double param3,
                                         const wxString& expression = wxEmptyString)
{
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Speed(500)
                                        .Input(0)
                                        .Computed(1, 0, "Rate")
                                        .Computed(23, subtype, "Eyes", 0, {0, param1, param2, param3, 42})
                                        .Computed(1, 0, "Later")
                                        .Build();
    settings.m_comp_settings[1].m_expression = expression;
    return settings;
}

std::vector<wxString> Items(const wxChoice& choice)
{
    std::vector<wxString> items;
    for (unsigned k = 0; k < choice.GetCount(); ++k)
        items.push_back(choice.GetString(k));
    return items;
}

// The user's choice of item k, with the event the toolkit sends for it.
void Choose(wxChoice* choice, int k)
{
    choice->SetSelection(k);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(k);
    choice->ProcessWindowEvent(event);
}

std::vector<wxString> StaticTexts(const wxWindow& dialog)
{
    std::vector<wxString> texts;
    for (const wxWindow* child : dialog.GetChildren()) {
        if (const auto* text = dynamic_cast<const wxStaticText*>(child)) {
            EXPECT_EQ(text->GetId(), wxID_STATIC);
            texts.push_back(text->GetLabel());
        }
    }
    return texts;
}

} // namespace

// ---- Pupil diameter.

TEST(EyeTrackingPupilDiaSetupDlg, ControlsAndTheirDefaults)
{
    CEyeTrackingPupilDiaSetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), 10550);
    EXPECT_EQ(dialog.GetTitle(), "Eye Tracking Pupil Diameter Setup Dialog");
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    ASSERT_TRUE(dialog.m_eye_choice);
    EXPECT_EQ(dialog.m_eye_choice->GetId(), 10551);
    EXPECT_EQ(Items(*dialog.m_eye_choice), (std::vector<wxString>{"Left Eye", "Right Eye", "Mean of Both Eyes"}));
    EXPECT_EQ(dialog.m_eye_choice->GetSelection(), 2);
    EXPECT_EQ(StaticTexts(dialog), (std::vector<wxString>{"Pupil Diameter of :"}));
    EXPECT_TRUE(dialog.FindWindow(wxID_OK));
    EXPECT_TRUE(dialog.FindWindow(wxID_CANCEL));
    EXPECT_FALSE(dialog.FindWindow(wxID_HELP));
    // A dialog made in two steps has no controls until it is created.
    CEyeTrackingPupilDiaSetupDlg later;
    EXPECT_EQ(later.m_eye_choice, nullptr);
    EXPECT_EQ(later.m_cur_ch_index, 0);
}

TEST(EyeTrackingPupilDiaSetupDlg, TheStoredEyeIsSelected)
{
    const struct
    {
        double stored;
        int selected;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {1.9, 1},
        {-0.5, 0},
        {3, wxNOT_FOUND},
        {-1, wxNOT_FOUND},
        {1e12, wxNOT_FOUND},
        {-std::numeric_limits<double>::infinity(), wxNOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CAcquisitionSettings settings = EyeTrackingChannels(2, c.stored, 7, 0);
        CEyeTrackingPupilDiaSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, 1);
        EXPECT_EQ(dialog.m_cur_ch_index, 1);
        EXPECT_EQ(dialog.m_eye_choice->GetSelection(), c.selected);
    }
}

TEST(EyeTrackingPupilDiaSetupDlg, OkStoresTheEyeAndFlipsTheConfirmation)
{
    const struct
    {
        double param3_before, param3_after;
    } flips[] = {{0, 1}, {1, 0}, {2.5, 0}, {-3, 1}};
    for (const auto& flip : flips) {
        SCOPED_TRACE(flip.param3_before);
        // Confirmed unchanged: the eye stays, param3 flips all the same.
        CAcquisitionSettings settings = EyeTrackingChannels(2, 1, 7, flip.param3_before, "kept");
        const auto outcome =
            RunFnSetup<CEyeTrackingPupilDiaSetupDlg>(settings, 1, nullptr, [](CEyeTrackingPupilDiaSetupDlg& d) {
                EXPECT_EQ(d.GetId(), 10550);
                EXPECT_EQ(d.GetTitle(), "Eye Tracking Pupil Diameter Setup Dialog");
                EXPECT_EQ(d.m_eye_choice->GetSelection(), 1);
                return wxID_OK;
            });
        EXPECT_TRUE(outcome.dialog_shown);
        EXPECT_EQ(outcome.changed, Fields{"param3"});
        EXPECT_FALSE(outcome.others_changed);
        const CCompChannelSettings& entry = settings.m_comp_settings[1];
        EXPECT_EQ(entry.m_parameters[1], 1);
        EXPECT_EQ(entry.m_parameters[2], 7);
        EXPECT_EQ(entry.m_parameters[3], flip.param3_after);
        EXPECT_EQ(entry.m_expression, "kept");
    }
    // Another eye chosen.
    CAcquisitionSettings settings = EyeTrackingChannels(2, 1, 7, 0);
    const auto outcome =
        RunFnSetup<CEyeTrackingPupilDiaSetupDlg>(settings, 1, nullptr, [](CEyeTrackingPupilDiaSetupDlg& d) {
            Choose(d.m_eye_choice, 0);
            return wxID_OK;
        });
    EXPECT_EQ(outcome.changed, (Fields{"param1", "param3"}));
    EXPECT_EQ(settings.m_comp_settings[1].m_parameters[1], 0);
}

TEST(EyeTrackingPupilDiaSetupDlg, AnEyeLeftUnselectedStoresMinusOne)
{
    CAcquisitionSettings settings = EyeTrackingChannels(2, 9, 7, 0);
    RunFnSetup<CEyeTrackingPupilDiaSetupDlg>(settings, 1, nullptr, [](CEyeTrackingPupilDiaSetupDlg& d) {
        EXPECT_EQ(d.m_eye_choice->GetSelection(), wxNOT_FOUND);
        return wxID_OK;
    });
    EXPECT_EQ(settings.m_comp_settings[1].m_parameters[1], -1);
}

TEST(EyeTrackingPupilDiaSetupDlg, CancelChangesNothing)
{
    CAcquisitionSettings settings = EyeTrackingChannels(2, 1, 7, 0, "kept");
    const auto outcome =
        RunFnSetup<CEyeTrackingPupilDiaSetupDlg>(settings, 1, nullptr, [](CEyeTrackingPupilDiaSetupDlg& d) {
            Choose(d.m_eye_choice, 0);
            return wxID_CANCEL;
        });
    EXPECT_TRUE(outcome.dialog_shown);
    EXPECT_EQ(outcome.changed, Fields{});
    EXPECT_FALSE(outcome.others_changed);
}

// ---- Area of interest.

TEST(EyeTrackingAOISetupDlg, ControlsAndTheirDefaults)
{
    CEyeTrackingAOISetupDlg dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_EQ(dialog.GetTitle(), "Eye Tracking Area of Interest Setup Dialog");
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    ASSERT_TRUE(dialog.m_aoi_choice && dialog.m_image_choice && dialog.m_image_text);
    EXPECT_EQ(dialog.m_aoi_choice->GetId(), 10001);
    EXPECT_EQ(dialog.m_image_choice->GetId(), 10002);
    EXPECT_EQ(dialog.m_image_text->GetId(), 10003);
    EXPECT_EQ(Items(*dialog.m_aoi_choice), (std::vector<wxString>{"AOI#1", "AOI#2", "AOI#3", "AOI#4"}));
    EXPECT_EQ(Items(*dialog.m_image_choice),
              (std::vector<wxString>{"Enable for all images", "Enable if image name contains"}));
    EXPECT_EQ(dialog.m_aoi_choice->GetSelection(), 0);
    EXPECT_EQ(dialog.m_image_choice->GetSelection(), 0);
    EXPECT_EQ(dialog.m_image_text->GetValue(), "");
    EXPECT_EQ(StaticTexts(dialog), (std::vector<wxString>{"The Areas of Interest are defined under the Setup for Eye "
                                                          "Tracking.\nExternal Devices->Eye Tracking->Setup ",
                                                          "Eye Tracking Area of Interest #"}));
    EXPECT_TRUE(dialog.FindWindow(wxID_OK));
    EXPECT_TRUE(dialog.FindWindow(wxID_CANCEL));
    EXPECT_TRUE(dialog.FindWindow(wxID_HELP));
    CEyeTrackingAOISetupDlg later;
    EXPECT_EQ(later.m_aoi_choice, nullptr);
    EXPECT_EQ(later.m_image_choice, nullptr);
    EXPECT_EQ(later.m_image_text, nullptr);
}

TEST(EyeTrackingAOISetupDlg, TheStoredAreaFilterAndTextAreShown)
{
    const struct
    {
        double area, filter;
        int area_selected, filter_selected;
        bool text_shown;
    } cases[] = {
        {0, 0, 0, 0, false},           {3, 1, 3, 1, true},           {2.7, 1.2, 2, 1, true},
        {4, 0, wxNOT_FOUND, 0, false}, {1, 2, 1, wxNOT_FOUND, true}, {1, -1, 1, wxNOT_FOUND, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << "/" << c.filter);
        CAcquisitionSettings settings = EyeTrackingChannels(1, c.area, c.filter, 0, "face");
        CEyeTrackingAOISetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, 1);
        EXPECT_EQ(dialog.m_cur_ch_index, 1);
        EXPECT_EQ(dialog.m_aoi_choice->GetSelection(), c.area_selected);
        EXPECT_EQ(dialog.m_image_choice->GetSelection(), c.filter_selected);
        EXPECT_EQ(dialog.m_image_text->GetValue(), "face");
        EXPECT_EQ(dialog.m_image_text->IsShown(), c.text_shown);
    }
}

TEST(EyeTrackingAOISetupDlg, TheFilterTextFollowsTheFilterChoice)
{
    CAcquisitionSettings settings = EyeTrackingChannels(1, 0, 0, 0);
    CEyeTrackingAOISetupDlg dialog(nullptr);
    dialog.SetDialogParameters(&settings, 1);
    EXPECT_FALSE(dialog.m_image_text->IsShown());
    Choose(dialog.m_image_choice, 1);
    EXPECT_TRUE(dialog.m_image_text->IsShown());
    Choose(dialog.m_image_choice, 0);
    EXPECT_FALSE(dialog.m_image_text->IsShown());
    // A record with the filter on opens with the text shown, and the choice hides it.
    settings = EyeTrackingChannels(1, 0, 1, 0, "x");
    dialog.SetDialogParameters(&settings, 1);
    EXPECT_TRUE(dialog.m_image_text->IsShown());
    Choose(dialog.m_image_choice, 0);
    EXPECT_FALSE(dialog.m_image_text->IsShown());
}

TEST(EyeTrackingAOISetupDlg, OkStoresAreaFilterAndText)
{
    CAcquisitionSettings settings = EyeTrackingChannels(1, 0, 0, 1, "old");
    const auto outcome = RunFnSetup<CEyeTrackingAOISetupDlg>(settings, 1, nullptr, [](CEyeTrackingAOISetupDlg& d) {
        EXPECT_EQ(d.GetId(), 10000);
        EXPECT_EQ(d.GetTitle(), "Eye Tracking Area of Interest Setup Dialog");
        EXPECT_EQ(d.m_image_text->GetValue(), "old");
        Choose(d.m_aoi_choice, 2);
        Choose(d.m_image_choice, 1);
        d.m_image_text->SetValue("face^1");
        return wxID_OK;
    });
    EXPECT_EQ(outcome.changed, (Fields{"param1", "param2", "param3", "expression"}));
    EXPECT_FALSE(outcome.others_changed);
    const CCompChannelSettings& entry = settings.m_comp_settings[1];
    EXPECT_EQ(entry.m_parameters[1], 2);
    EXPECT_EQ(entry.m_parameters[2], 1);
    EXPECT_EQ(entry.m_parameters[3], 0);
    EXPECT_EQ(entry.m_parameters[4], 42);
    EXPECT_EQ(entry.m_expression, "face^1");
}

TEST(EyeTrackingAOISetupDlg, AnEmptyFilterTextIsStoredAsEmpty)
{
    CAcquisitionSettings settings = EyeTrackingChannels(1, 1, 0, 0, "was here");
    RunFnSetup<CEyeTrackingAOISetupDlg>(settings, 1, nullptr, [](CEyeTrackingAOISetupDlg& d) {
        Choose(d.m_image_choice, 1);
        d.m_image_text->Clear();
        return wxID_OK;
    });
    const CCompChannelSettings& entry = settings.m_comp_settings[1];
    EXPECT_EQ(entry.m_expression, "");
    EXPECT_EQ(entry.m_parameters[1], 1);
    EXPECT_EQ(entry.m_parameters[2], 1);
    EXPECT_EQ(entry.m_parameters[3], 1);
}

TEST(EyeTrackingAOISetupDlg, ChoicesLeftUnselectedStoreMinusOne)
{
    CAcquisitionSettings settings = EyeTrackingChannels(1, 7, 5, 0, "t");
    RunFnSetup<CEyeTrackingAOISetupDlg>(settings, 1, nullptr, [](CEyeTrackingAOISetupDlg&) { return wxID_OK; });
    const CCompChannelSettings& entry = settings.m_comp_settings[1];
    EXPECT_EQ(entry.m_parameters[1], -1);
    EXPECT_EQ(entry.m_parameters[2], -1);
    EXPECT_EQ(entry.m_expression, "t");
}

TEST(EyeTrackingAOISetupDlg, CancelAndHelpChangeNothing)
{
    CAcquisitionSettings settings = EyeTrackingChannels(1, 3, 1, 1, "kept");
    const auto outcome = RunFnSetup<CEyeTrackingAOISetupDlg>(settings, 1, nullptr, [](CEyeTrackingAOISetupDlg& d) {
        Choose(d.m_aoi_choice, 0);
        Choose(d.m_image_choice, 0);
        d.m_image_text->SetValue("changed");
        ClickButton(d, wxID_HELP);
        return wxID_CANCEL;
    });
    EXPECT_TRUE(outcome.dialog_shown);
    EXPECT_EQ(outcome.changed, Fields{});
    EXPECT_FALSE(outcome.others_changed);
}

TEST(EyeTrackingAOISetupDlg, HelpIsPassedOnUntouched)
{
    CEyeTrackingAOISetupDlg dialog(nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
    dialog.OnHelpClick(click);
    EXPECT_TRUE(click.GetSkipped());
    // A click leaves the dialog as it was: not ended, values kept.
    CAcquisitionSettings settings = EyeTrackingChannels(1, 2, 1, 0, "img");
    dialog.SetDialogParameters(&settings, 1);
    ClickButton(dialog, wxID_HELP);
    EXPECT_EQ(dialog.m_aoi_choice->GetSelection(), 2);
    EXPECT_EQ(dialog.m_image_text->GetValue(), "img");
    EXPECT_TRUE(dialog.m_image_text->IsShown());
}

// ---- Both.

TEST(EyeTrackingSetupDialogs, EachConfirmationAppendsOneTraceLine)
{
    zvotest::TempDir dir;
    zvotest::TraceFile trace(dir.File("trace.log"));
    CAcquisitionSettings settings = EyeTrackingChannels(2, 1, 0, 0);
    settings.m_comp_settings.push_back(EyeTrackingChannels(1, 0, 0, 0).m_comp_settings[1]);
    settings.m_comp_calibration.emplace_back();
    RunFnSetup<CEyeTrackingPupilDiaSetupDlg>(settings, 1, nullptr,
                                             [](CEyeTrackingPupilDiaSetupDlg&) { return wxID_OK; });
    EXPECT_EQ(trace.Text(), "CEyeTrackingPupilDiaSetupDlg::GetSettings: m_cur_ch_index = 1 \n");
    RunFnSetup<CEyeTrackingAOISetupDlg>(settings, 3, nullptr, [](CEyeTrackingAOISetupDlg&) { return wxID_OK; });
    EXPECT_EQ(trace.Text(), "CEyeTrackingPupilDiaSetupDlg::GetSettings: m_cur_ch_index = 1 \n"
                            "CEyeTrackingAOISetupDlg::GetSettings: m_cur_ch_index = 3 \n");
    // A cancelled set-up traces nothing.
    RunFnSetup<CEyeTrackingAOISetupDlg>(settings, 3, nullptr, [](CEyeTrackingAOISetupDlg&) { return wxID_CANCEL; });
    RunFnSetup<CEyeTrackingPupilDiaSetupDlg>(settings, 1, nullptr,
                                             [](CEyeTrackingPupilDiaSetupDlg&) { return wxID_CANCEL; });
    EXPECT_EQ(trace.Text(), "CEyeTrackingPupilDiaSetupDlg::GetSettings: m_cur_ch_index = 1 \n"
                            "CEyeTrackingAOISetupDlg::GetSettings: m_cur_ch_index = 3 \n");
}
