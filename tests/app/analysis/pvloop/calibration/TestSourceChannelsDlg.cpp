// The wall stress, sonomicrometry and cardiac lead set-ups opened by the dispatcher: each
// member's boxes, the channels offered, what OK stores and logs, Cancel, and sources that
// are not offered.
#include "../../../prefs/fnsetup/FnSetupHarness.h"

#include "CCardiacDlg.h"
#include "CSonometryDlg.h"
#include "CWallStressDlg.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

using namespace zvotest::fnsetup;

namespace {

// Inputs 1 and 3 in use, input 2 displayed, input 4 off, an output and a digital input, and
// three computed channels: the one set up is the second, made from input 3.
CAcquisitionSettings SourcesSettings(int category, int subtype)
{
    CAcquisitionSettings settings = SettingsBuilder()
                                        .Input(0)
                                        .DisplayedInput(1)
                                        .Input(2)
                                        .UnusedInput(3)
                                        .Output(0)
                                        .DigitalInput(1)
                                        .Computed(1, 0, "Rate")
                                        .Computed(category, subtype, "Set up", 2, {0, 1.5, 2.5, 3.5, 4.5})
                                        .Computed(1, 0, "Later")
                                        .Build();
    settings.m_comp_settings[1].m_source_channels[3] = 97;
    return settings;
}

// The member's labels in order, from the dialog's own texts.
std::vector<wxString> SourceLabels(const wxWindow& dialog)
{
    std::vector<wxString> labels;
    for (const wxWindow* child : dialog.GetChildren()) {
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
            labels.push_back(text->GetLabel());
    }
    return labels;
}

template <class Member>
void ExpectMember(int category, int subtype, const char* caption, const std::vector<wxString>& labels, bool editable,
                  const std::string& trace_lines)
{
    SCOPED_TRACE(caption);
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.txt"));
    CAcquisitionSettings settings = SourcesSettings(category, subtype);
    auto outcome = RunFnSetup<Member>(settings, 1, nullptr, [&](Member& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxString(caption));
        EXPECT_EQ(SourceLabels(dialog), labels);
        EXPECT_EQ(dialog.m_boxes.size(), labels.size());
        for (wxComboBox* box : dialog.m_boxes) {
            EXPECT_EQ(box->HasFlag(wxCB_READONLY), !editable);
            EXPECT_TRUE(OffersChannelsBefore(*box, settings, 1));
            // A new function: every box on the channel it was made from.
            EXPECT_EQ(SelectedChannel(*box), 2);
        }
        EXPECT_TRUE(ChooseChannel(*dialog.m_boxes[0], 128));
        EXPECT_TRUE(ChooseChannel(*dialog.m_boxes[1], 65));
        return wxID_OK;
    });
    ASSERT_TRUE(outcome.dialog_shown);
    const int* sources = settings.m_comp_settings[1].m_source_channels;
    EXPECT_EQ(sources[0], 128);
    EXPECT_EQ(sources[1], 65);
    EXPECT_EQ(sources[2], 2);
    EXPECT_EQ(sources[3], 97);
    std::vector<std::string> changed = {"ch1", "ch2"};
    EXPECT_EQ(outcome.changed, changed);
    EXPECT_FALSE(outcome.others_changed);
    EXPECT_TRUE(trace.Holds(trace_lines)) << trace.Text();

    // Cancel changes nothing.
    const CAcquisitionSettings kept = settings;
    outcome = RunFnSetup<Member>(settings, 1, nullptr, [](Member& dialog) {
        ChooseChannel(*dialog.m_boxes[0], 0);
        return wxID_CANCEL;
    });
    EXPECT_TRUE(outcome.changed.empty());
}

} // namespace

TEST(SourceChannelsDlg, EachMemberShowsItsBoxesAndStoresItsSources)
{
    ExpectMember<CWallStressDlg>(17, 5, "Wall Stress Dialog", {"Pressure", "Chamber Diameter", "Wall Thickness"}, false,
                                 "CWallStressDlg::GetSettings: m_cur_ch_index = 1 \n"
                                 "\t: pressure = 128 diameter = 65  thickness = 2\n");
    ExpectMember<CWallStressDlg>(17, 9, "Wall Stress Dialog", {"Pressure", "Chamber Diameter", "Wall Thickness"}, false,
                                 "CWallStressDlg::GetSettings: m_cur_ch_index = 1 \n");
    ExpectMember<CSonometryDlg>(20, 0, "Sonometry Dialog", {"Long Axis", "Short Axis1", "Short Axis2"}, false,
                                "CSonometryDlg::GetSettings: m_cur_ch_index = 1 \n"
                                "\t: ch1 = 128 ch2 = 65  ch3 = 2 \n");
    for (int subtype = 0; subtype <= 4; ++subtype)
        ExpectMember<CCardiacDlg>(11, subtype, "Cardiac Setup", {"Lead I:", "Lead II:"}, true,
                                  "CCardiacDlg::GetSettings: m_cur_ch_index = 1 \n"
                                  "\t: ch1 = 128 ch2 = 65 \n");
}

// A source that is not offered (an input switched off, a later computed channel) leaves its
// box without a choice, and OK keeps it instead of taking the first analog input; a typed
// text that names no channel is no choice either.
TEST(SourceChannelsDlg, ASourceNotOfferedIsKept)
{
    CAcquisitionSettings settings = SourcesSettings(11, 0);
    settings.m_comp_settings[1].m_source_channels[0] = 3;
    settings.m_comp_settings[1].m_source_channels[1] = 130;
    auto outcome = RunFnSetup<CCardiacDlg>(settings, 1, nullptr, [](CCardiacDlg& dialog) {
        EXPECT_EQ(SelectedChannel(*dialog.m_boxes[0]), NO_CHANNEL_SELECTED);
        EXPECT_EQ(SelectedChannel(*dialog.m_boxes[1]), NO_CHANNEL_SELECTED);
        dialog.m_boxes[1]->SetValue(wxT("Lead of nothing"));
        return wxID_OK;
    });
    EXPECT_TRUE(outcome.changed.empty());
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 3);
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[1], 130);
}

// Two channels of one title are two entries; the one chosen is the one stored.
TEST(SourceChannelsDlg, ChannelsOfOneTitleStayApart)
{
    CAcquisitionSettings settings = SourcesSettings(20, 0);
    settings.m_ain_calibration[2].SetTitle(wxT("Input 1"));
    RunFnSetup<CSonometryDlg>(settings, 1, nullptr, [](CSonometryDlg& dialog) {
        EXPECT_EQ(dialog.m_boxes[2]->GetString(0), dialog.m_boxes[2]->GetString(2));
        dialog.m_boxes[2]->SetSelection(2);
        return wxID_OK;
    });
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[2], 2);
    EXPECT_EQ(settings.m_comp_settings[1].m_source_channels[0], 2);
}
