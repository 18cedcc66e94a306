// The notch filter set-up: how each stored frequency and harmonic field is shown, and what
// OK writes in its normal form.
#include "FnSetupHarness.h"

#include "CNotchFilterDialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <limits>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

CCompChannelSettings NotchRecord(double p1, double p2, double p3)
{
    CCompChannelSettings record;
    record.m_function_type = 7;
    record.m_subtype = 1;
    record.m_parameters[0] = 1000;
    record.m_parameters[1] = p1;
    record.m_parameters[2] = p2;
    record.m_parameters[3] = p3;
    record.m_parameters[4] = 0.25;
    return record;
}

} // namespace

// The created state is the default channel's: 60 Hz, 3rd harmonic on, 2nd off.
TEST(NotchFilterDialog, CreatedStateIsTheDefaultChannel)
{
    CNotchFilterDialog dialog(nullptr);
    EXPECT_FALSE(dialog.m_50hz_radio->GetValue());
    EXPECT_TRUE(dialog.m_60hz_radio->GetValue());
    EXPECT_TRUE(dialog.m_3rd_harmonic_check->GetValue());
    EXPECT_FALSE(dialog.m_2nd_harmonic_check->GetValue());
    CCompChannelSettings record = NotchRecord(60, 1, 0);
    dialog.SetDialogParameters(&record);
    EXPECT_TRUE(dialog.m_60hz_radio->GetValue());
    EXPECT_TRUE(dialog.m_3rd_harmonic_check->GetValue());
    EXPECT_FALSE(dialog.m_2nd_harmonic_check->GetValue());
}

// Every stored value as shown, and OK without a change writing it in normal form.
TEST(NotchFilterDialog, FillShowsAndOkNormalises)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double p1, p2, p3;
        bool fifty, third, second;
    };
    const Case cases[] = {
        {50, 0, 0, true, false, false},      {60, 1, 0, false, true, false},       {0, 0, 1, false, false, true},
        {50.0001, 2, -1, false, true, true}, {49.9999, 0, 0, false, false, false}, {nan, nan, nan, false, true, true},
        {50, -1, 2, true, true, true},       {-50, 0, 0.5, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << " " << c.p2 << " " << c.p3);
        CCompChannelSettings record = NotchRecord(c.p1, c.p2, c.p3);
        CNotchFilterDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        EXPECT_EQ(dialog.m_50hz_radio->GetValue(), c.fifty);
        EXPECT_EQ(dialog.m_60hz_radio->GetValue(), !c.fifty);
        EXPECT_EQ(dialog.m_3rd_harmonic_check->GetValue(), c.third);
        EXPECT_EQ(dialog.m_2nd_harmonic_check->GetValue(), c.second);
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[1], c.fifty ? 50.0 : 60.0);
        EXPECT_EQ(record.m_parameters[2], c.third ? 1.0 : 0.0);
        EXPECT_EQ(record.m_parameters[3], c.second ? 1.0 : 0.0);
        EXPECT_EQ(record.m_parameters[4], 0.25);
        EXPECT_EQ(record.m_parameters[0], 1000);
        EXPECT_EQ(record.m_subtype, 1);
    }
}

// Every combination of the controls is written as it stands.
TEST(NotchFilterDialog, EveryCombinationIsWritten)
{
    for (int combination = 0; combination < 8; ++combination) {
        SCOPED_TRACE(combination);
        const bool fifty = (combination & 1) != 0;
        const bool third = (combination & 2) != 0;
        const bool second = (combination & 4) != 0;
        CCompChannelSettings record = NotchRecord(7, 7, 7);
        CNotchFilterDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        (fifty ? dialog.m_50hz_radio : dialog.m_60hz_radio)->SetValue(true);
        dialog.m_3rd_harmonic_check->SetValue(third);
        dialog.m_2nd_harmonic_check->SetValue(second);
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[1], fifty ? 50.0 : 60.0);
        EXPECT_EQ(record.m_parameters[2], third ? 1.0 : 0.0);
        EXPECT_EQ(record.m_parameters[3], second ? 1.0 : 0.0);
    }
}

// Through the dispatcher: caption, id and frame; Cancel writes nothing even after the
// controls changed, OK param1 to param3 only (here normalising the harmonics), with one
// trace line.
TEST(NotchFilterDialog, DispatcherOpensItAndOnlyOkWrites)
{
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.log"));
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings =
            SettingsBuilder().Input(0).Computed(7, 1, "Notch", 0, {0, 50, 2, -1, 0.25}).Build();
        const auto outcome = RunFnSetup<CNotchFilterDialog>(settings, 0, nullptr, [&](CNotchFilterDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Notch Filter Dialog");
            EXPECT_EQ(dialog.GetId(), CNotchFilterDialog::ID_CNOTCHFILTERDIALOG);
            EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
            EXPECT_TRUE(dialog.m_50hz_radio->GetValue());
            if (result == wxID_CANCEL)
                dialog.m_60hz_radio->SetValue(true);
            return result;
        });
        EXPECT_TRUE(outcome.dialog_shown);
        EXPECT_FALSE(outcome.others_changed);
        if (result == wxID_CANCEL) {
            EXPECT_TRUE(outcome.changed.empty()) << testing::PrintToString(outcome.changed);
        } else {
            EXPECT_EQ(outcome.changed, (Fields{"param2", "param3"}));
            EXPECT_TRUE(trace.Holds("CNotchFilterDialog::GetCompChSettingsFromDialog: param1 = 50.000000 param2 = "
                                    "1.000000 param3 = 1.000000 param4 = 0.250000\n"))
                << trace.Text();
        }
    }
}
