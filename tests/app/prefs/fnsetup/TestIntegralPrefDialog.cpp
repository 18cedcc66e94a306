// The integral set-up: the reset types and their time field, what OK stores from the
// fields as typed, the record left alone until OK, the trace and the dispatcher.
#include "FnSetupHarness.h"

#include "CIntegralPrefDialog.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

CCompChannelSettings IntegralRecord(double p1, double p2, double p3, double p4 = 0)
{
    CCompChannelSettings record;
    record.m_function_type = 2;
    SetParameters(record, {1000, p1, p2, p3, p4});
    return record;
}

bool TimeShown(const CIntegralPrefDialog& dialog)
{
    const bool field = dialog.m_reset_time_text->IsShown();
    EXPECT_EQ(dialog.m_sec_label->IsShown(), field);
    return field;
}

} // namespace

// Each stored reset type: the entry shown, the time field shown for 1, 3 and 4 only, and
// the fields' texts; a type without an entry shows "No Reset". Filling writes nothing.
TEST(IntegralPrefDialog, FillShowsTheResetTypeAndItsTimeField)
{
    struct Case
    {
        double p1, p2, p3;
        int selected;
        bool time_shown;
        const char* time_text;
        const char* zero_text;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false, "0.000000", "0.000000"},     {2.5, 1, 1.5, 1, true, "2.500000", "1.500000"},
        {5, 0, 0, 0, false, "0.000000", "0.000000"},     {5, 2, 0, 2, false, "0.000000", "0.000000"},
        {3.5, 3.9, -1, 3, true, "3.500000", "0.000000"}, {4, 4, std::nan(""), 4, true, "4.000000", "0.000000"},
        {7, 5, 2, 0, false, "0.000000", "2.000000"},     {7, 9, 2, 0, false, "0.000000", "2.000000"},
        {7, -1, 2, 0, false, "0.000000", "2.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p2 << " " << c.p1 << " " << c.p3);
        CCompChannelSettings record = IntegralRecord(c.p1, c.p2, c.p3);
        const CCompChannelSettings before = record;
        CIntegralPrefDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        EXPECT_EQ(dialog.m_reset_type_combo->GetCount(), 5u);
        EXPECT_EQ(dialog.m_reset_type_combo->GetSelection(), c.selected);
        EXPECT_EQ(TimeShown(dialog), c.time_shown);
        EXPECT_EQ(dialog.m_reset_time_text->GetValue(), c.time_text);
        EXPECT_EQ(dialog.m_zero_text->GetValue(), c.zero_text);
        EXPECT_TRUE(zvotest::fnsetup::ChangedFields(before, record).empty());
    }
}

// The user's choice shows or hides the time field; OK stores the type, the time for 1, 3
// and 4 only (0 for the others), and the zero level as typed, a negative one too; a text
// that does not begin with a number keeps the parameter; param4 stays.
TEST(IntegralPrefDialog, OkStoresTheFieldsAsTyped)
{
    struct Case
    {
        const char* name;
        int chosen;
        const char* time_text;
        const char* zero_text;
        double p1, p2, p3; // stored
    };
    const Case cases[] = {
        {"reset every cycle", 2, "2.500000", "0.000000", 0, 2, 0},
        {"time constant with units", 3, "3.5 s", "1.25", 3.5, 3, 1.25},
        {"reset after, leading blanks", 1, "  12", "0", 12, 1, 0},
        {"average", 4, "0.5", "-1", 0.5, 4, -1},
        {"time not a number", 3, "s3.5", "x", 2.5, 3, 1.5},
        {"no reset", 0, "9", "2", 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCompChannelSettings record = IntegralRecord(2.5, 1, 1.5, 7);
        CIntegralPrefDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        ChooseEntry(dialog.m_reset_type_combo, c.chosen);
        EXPECT_EQ(TimeShown(dialog), CIntegralPrefDialog::UsesResetTime(c.chosen));
        dialog.m_reset_time_text->ChangeValue(c.time_text);
        dialog.m_zero_text->ChangeValue(c.zero_text);
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[1], c.p1);
        EXPECT_EQ(record.m_parameters[2], c.p2);
        EXPECT_EQ(record.m_parameters[3], c.p3);
        EXPECT_EQ(record.m_parameters[4], 7);
    }
}

// The normalisations of a stored record are made on OK only: a zero level not above 0 and
// the time of a type that uses none become 0, a type without an entry is stored as 0.
TEST(IntegralPrefDialog, OkNormalisesWhatFillingShowed)
{
    struct Case
    {
        double p1, p2, p3;
        double stored_p1, stored_p2, stored_p3;
    };
    const Case cases[] = {
        {5, 0, -1, 0, 0, 0},
        {5, 5, 2, 0, 0, 2},
        {5, 7, std::nan(""), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p2);
        CCompChannelSettings record = IntegralRecord(c.p1, c.p2, c.p3);
        CIntegralPrefDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        dialog.m_zero_text->ChangeValue(wxT("none"));
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[1], c.stored_p1);
        EXPECT_EQ(record.m_parameters[2], c.stored_p2);
        EXPECT_EQ(record.m_parameters[3], c.stored_p3);
    }
}

// The fields read back what they show when the user's locale writes a decimal comma.
TEST(IntegralPrefDialog, FieldsReadBackInTheLocaleTheyWereWrittenIn)
{
    zvotest::ScopedNumericLocale comma("de_DE.UTF-8");
    if (!comma.IsOk())
        GTEST_SKIP() << "no German locale";
    CCompChannelSettings record = IntegralRecord(2.5, 3, 1.25);
    CIntegralPrefDialog dialog(nullptr);
    dialog.SetDialogParameters(&record);
    EXPECT_EQ(dialog.m_reset_time_text->GetValue(), "2,500000");
    record.m_parameters[1] = 0;
    record.m_parameters[3] = 0;
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_parameters[1], 2.5);
    EXPECT_EQ(record.m_parameters[3], 1.25);
}

TEST(IntegralPrefDialog, OkTracesTheFourParameters)
{
    TempDir dir;
    TraceFile trace(dir.File(wxT("trace.log")));
    CCompChannelSettings record = IntegralRecord(2.5, 1, 1.5, 7);
    CIntegralPrefDialog dialog(nullptr);
    dialog.SetDialogParameters(&record);
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(trace.Text(), "CIntegralPrefDialog::GetCompChSettingsFromDialog: param1 = 2.500000 param2 = 1.000000 "
                            "param3 = 1.500000 param4 = 7.000000\n");
}

// Through the dispatcher: Cancel leaves a record that filling would normalise as it was;
// OK writes the reset type and time.
TEST(IntegralPrefDialog, DispatcherOpensItAndOnlyOkWrites)
{
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = SettingsBuilder().Input(0).Computed(2, 1, "Area", 0, {0, 5, 0, -1}).Build();
        const auto outcome = RunFnSetup<CIntegralPrefDialog>(settings, 0, nullptr, [&](CIntegralPrefDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Integral Setup");
            EXPECT_EQ(dialog.GetId(), CIntegralPrefDialog::ID_CINTEGRALPREFDIALOG);
            EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
            ChooseEntry(dialog.m_reset_type_combo, 3);
            dialog.m_reset_time_text->ChangeValue(wxT("0.25"));
            return result;
        });
        ExpectOnlyOkWrote(outcome, result, Fields{"param1", "param2", "param3"});
    }
}
