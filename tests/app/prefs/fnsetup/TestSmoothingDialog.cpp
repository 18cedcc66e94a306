// The smoothing set-up: how each stored kind, order and window is shown, what OK writes,
// and the Savitsky-Golay windows OK refuses.
#include "FnSetupHarness.h"

#include "CSmoothingDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

CCompChannelSettings SmoothingRecord(double p1, double p3, double p4)
{
    CCompChannelSettings record;
    record.m_function_type = 8;
    record.m_parameters[0] = 500;
    record.m_parameters[1] = p1;
    record.m_parameters[2] = 0;
    record.m_parameters[3] = p3;
    record.m_parameters[4] = p4;
    return record;
}

void SmoothingChooseKind(CSmoothingDialog& dialog, int kind)
{
    dialog.m_type_combo->SetSelection(kind);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CSmoothingDialog::ID_SMOOTH_TYPE_COMBOBOX);
    chosen.SetEventObject(dialog.m_type_combo);
    chosen.SetInt(kind);
    dialog.m_type_combo->ProcessWindowEvent(chosen);
}

// A click of OK on the dialog shown without a modal loop: accepted, it hides the dialog.
void SmoothingClickOk(CSmoothingDialog& dialog)
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->ProcessWindowEvent(click);
}

} // namespace

// Each stored record as the controls show it; the record itself is not written.
TEST(SmoothingDialog, FillShowsKindOrderAndPoints)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double p1, p3, p4;
        int kind, order, points;
        bool order_shown;
    };
    const Case cases[] = {
        {1, 3, 0, 0, 2, 1, false}, // a new channel: order 2, hidden
        {2, 11, 1, 1, 2, 5, true},
        {2, 12, 2, 2, 2, 5, true},
        {9, 5, 3, 3, 6, 2, true},
        {2.7, 5, 4, 4, 2, 2, true},
        {4, 1, 1, 1, 4, 1, true},
        {4, -7, 1, 1, 4, 1, true},
        {4, 20001, 1, 1, 4, 10000, true},
        {4, 1e12, 1, 1, 4, 10000, true},
        // Kinds the list does not offer are a moving average.
        {3, 7, 5, 0, 3, 3, false},
        {3, 7, -1, 0, 3, 3, false},
        {3, 7, 1e10, 0, 3, 3, false},
        {3, 7, nan, 0, 3, 3, false},
        {nan, nan, 1, 1, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << " " << c.p3 << " " << c.p4);
        CCompChannelSettings record = SmoothingRecord(c.p1, c.p3, c.p4);
        const CCompChannelSettings stored = record;
        CSmoothingDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        EXPECT_EQ(dialog.m_type_combo->GetSelection(), c.kind);
        EXPECT_EQ(dialog.m_order_spin->GetValue(), c.order);
        EXPECT_EQ(dialog.m_points_spin->GetValue(), c.points);
        EXPECT_EQ(dialog.m_order_spin->IsShown(), c.order_shown);
        EXPECT_EQ(dialog.m_order_label->IsShown(), c.order_shown);
        EXPECT_EQ(dialog.m_order_spin->GetMin(), 2);
        EXPECT_EQ(dialog.m_order_spin->GetMax(), 6);
        EXPECT_TRUE(ChangedFields(stored, record).empty());
        // OK without a change writes what is shown.
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[1], c.order);
        EXPECT_EQ(record.m_parameters[3], 2 * c.points + 1);
        EXPECT_EQ(record.m_parameters[4], c.kind);
        EXPECT_EQ(record.m_parameters[2], 0);
        EXPECT_EQ(record.m_parameters[0], 500);
    }
}

// The order is shown for the Savitsky-Golay kinds only and is still written when hidden.
TEST(SmoothingDialog, KindChoiceShowsTheOrderAndOkWritesIt)
{
    CCompChannelSettings record = SmoothingRecord(1, 3, 0);
    CSmoothingDialog dialog(nullptr);
    dialog.SetDialogParameters(&record);
    const struct
    {
        int kind;
        bool shown;
    } steps[] = {{3, true}, {0, false}, {1, true}, {4, true}, {0, false}};
    for (const auto& step : steps) {
        SmoothingChooseKind(dialog, step.kind);
        EXPECT_EQ(dialog.m_order_spin->IsShown(), step.shown) << step.kind;
        EXPECT_EQ(dialog.m_order_label->IsShown(), step.shown) << step.kind;
    }
    dialog.m_order_spin->SetValue(5);
    dialog.m_points_spin->SetValue(10000);
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_parameters[1], 5);
    EXPECT_EQ(record.m_parameters[3], 20001);
    EXPECT_EQ(record.m_parameters[4], 0);
}

// OK refuses a Savitsky-Golay window the filter cannot be designed for, says why and keeps
// the dialog open; a moving average takes any order.
TEST(SmoothingDialog, OkRefusesWindowsTheFilterCannotTake)
{
    struct Case
    {
        int kind, order, points;
        bool accepted;
    };
    const Case cases[] = {
        {1, 2, 1, true},  {1, 3, 1, false}, {1, 6, 3, true}, {1, 6, 2, false}, {2, 2, 1, true},     {3, 2, 1, true},
        {4, 2, 5, false}, {4, 3, 5, true},  {4, 6, 3, true}, {0, 6, 1, true},  {2, 6, 10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " order " << c.order << " points " << c.points);
        CCompChannelSettings record = SmoothingRecord(2, 3, c.kind);
        CSmoothingDialog dialog(nullptr);
        dialog.SetDialogParameters(&record);
        dialog.m_order_spin->SetValue(c.order);
        dialog.m_points_spin->SetValue(c.points);
        dialog.Show();
        DialogRecord boxes;
        if (c.accepted) {
            SmoothingClickOk(dialog);
            EXPECT_TRUE(dialog.Validate());
        } else {
            wxTEST_DIALOG(SmoothingClickOk(dialog), ExpectBox(&boxes, wxOK));
            EXPECT_EQ(boxes.messages, (std::vector<wxString>{CSmoothingDialog::RefusalText()}));
            EXPECT_EQ(boxes.captions, (std::vector<wxString>{"Warning Dialog"}));
        }
        EXPECT_EQ(dialog.IsShown(), !c.accepted);
    }
}

// Through the dispatcher: caption, id and frame; Cancel writes nothing (a new channel's
// order stays 1), OK the order, window and kind only, with one trace line.
TEST(SmoothingDialog, DispatcherOpensItAndOnlyOkWrites)
{
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.log"));
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = SettingsBuilder()
                                            .Speed(500)
                                            .Input(0)
                                            .Computed(1, 0, "Rate")
                                            .Computed(8, 0, "Smooth", 0, {0, 1, 0, 3, 0})
                                            .Build();
        const auto outcome = RunFnSetup<CSmoothingDialog>(settings, 1, nullptr, [&](CSmoothingDialog& dialog) {
            ExpectFrame(dialog, "Smoothing Dialog", CSmoothingDialog::ID_CSMOOTHINGDIALOG, true);
            SmoothingChooseKind(dialog, 2);
            dialog.m_points_spin->SetValue(4);
            return result;
        });
        ExpectOnlyOkWrote(outcome, result, Fields{"param1", "param3", "param4"});
        const CCompChannelSettings& entry = settings.m_comp_settings[1];
        if (result == wxID_CANCEL) {
            EXPECT_EQ(entry.m_parameters[1], 1);
        } else {
            EXPECT_EQ(entry.m_parameters[1], 2);
            EXPECT_EQ(entry.m_parameters[3], 9);
            EXPECT_EQ(entry.m_parameters[4], 2);
            EXPECT_TRUE(trace.Holds("CSmoothingDialog::GetCompChSettingsFromDialog: param1 = 2.000000 param2 = "
                                    "0.000000 param3 = 9.000000 param4 = 2.000000\n"))
                << trace.Text();
        }
        EXPECT_EQ(entry.m_parameters[0], 500);
    }
}
