// The simple units conversion: what it opens with, how each mode turns the typed boxes
// into a slope and an offset, the 0.01 % rule of two points, and what OK hands on.
#include "../frame/FrameTestSupport.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CSimpleUnitsDlg.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cmath>
#include <memory>

using zvotest::ExpectDriven;

namespace {

// What the boxes of the two value rows show, raw 1, unit 1, raw 2, unit 2.
wxString SimpleUnitsBoxes(const CSimpleUnitsDlg& dialog)
{
    // Reads hidden boxes too, since GetValue does not depend on whether a box is shown.
    return dialog.m_raw1_text->GetValue() + "|" + dialog.m_unit1_text->GetValue() + "|" +
           dialog.m_raw2_text->GetValue() + "|" + dialog.m_unit2_text->GetValue();
}

// Selecting from code sends no event, so the helper sends the combo box event that makes the
// dialog change its mode. Calling it with the mode already selected is allowed, as the cases for
// mode 0 do.
void SelectSimpleUnitsMode(CSimpleUnitsDlg& dialog, int mode)
{
    dialog.m_mode_combo->SetSelection(mode);
    wxCommandEvent event(wxEVT_COMBOBOX, CSimpleUnitsDlg::ID_SIMPLE_UNITS_MODE_COMBOBOX);
    event.SetInt(mode);
    event.SetEventObject(dialog.m_mode_combo);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Works inside a modal run as well as outside, as it goes straight to the event handler and needs
// no mouse or focus.
void ClickSimpleUnitsOff(CSimpleUnitsDlg& dialog)
{
    wxCommandEvent event(wxEVT_BUTTON, CSimpleUnitsDlg::ID_SIMPLE_UNITS_OFF_BUTTON);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// "=" keeps what the box shows.
void TypeSimpleUnitsBox(wxTextCtrl* box, const char* text)
{
    // ChangeValue, unlike SetValue, sends no text event, so the dialog learns of the text only
    // when it next reads its boxes.
    if (wxString(text) != "=")
        box->ChangeValue(wxString::FromUTF8(text));
}

class SimpleUnits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An identity calibration to start from. The two unit names differ, so a test can tell the
        // current units from the default ones.
        m_units.m_slope = 1.0;
        m_units.m_offset = 0.0;
        m_units.m_units = wxT("mV");
        m_units.m_default_units = wxT("V");
        m_units.m_display_max = 10.0;
        m_units.m_display_min = -10.0;
    }
    void TearDown() override
    {
        // Null when the test opened no dialog or has already destroyed it and cleared the pointer.
        if (m_dlg)
            m_dlg->Destroy();
    }
    // Change m_units before calling this, since the boxes are filled from it at opening. A second
    // call overwrites m_dlg, so the earlier dialog must be destroyed first.
    CSimpleUnitsDlg& OpenBare()
    {
        m_dlg = new CSimpleUnitsDlg(nullptr, &m_units);
        return *m_dlg;
    }
    // A chart whose point i reads 0.25 i + 1 in units, with the cursors at points 4 and 12.
    CSimpleUnitsDlg& OpenOnChart(long cursor1 = 4, long cursor2 = 12)
    {
        m_channel = std::make_unique<CDisplayChannel>(TestDisplayWindow(), 0, 0, &m_units, nullptr);
        m_channel->ReserveDataSize(20, 1);
        // Steps of 0.25 are exact in a float, so the boxes can be compared as text. Point 4 reads
        // 0.25 * 4 + 1 = 2 and point 12 reads 4.
        for (int i = 0; i < 20; ++i)
            m_channel->AddData(static_cast<float>(0.25 * i + 1.0));
        m_dlg = new CSimpleUnitsDlg(nullptr, m_channel.get(), cursor1, cursor2);
        return *m_dlg;
    }

    // Declared before the channel and so destroyed after it, because the channel is built with its
    // address.
    CChannelUnitsSettings m_units;
    std::unique_ptr<CDisplayChannel> m_channel;
    CSimpleUnitsDlg* m_dlg = nullptr;
};

} // namespace

TEST_F(SimpleUnits, OpenedOnABareRecord)
{
    // With no chart the points are raw 0 and raw 1: 2 * 0 + 1 = 1 and 2 * 1 + 1 = 3.
    m_units.m_slope = 2.0;
    m_units.m_offset = 1.0;
    CSimpleUnitsDlg& dialog = OpenBare();
    EXPECT_EQ(dialog.GetTitle(), "Simple Units Conversion");
    EXPECT_EQ(dialog.GetId(), 16534);
    EXPECT_EQ(dialog.m_mode_combo->GetSelection(), 0);
    EXPECT_TRUE(dialog.m_new_data_checkbox->GetValue());
    EXPECT_TRUE(dialog.m_all_blocks_checkbox->GetValue());
    // Both boxes are checked but locked: without a chart there are no blocks to choose from, as
    // the warning says.
    EXPECT_FALSE(dialog.m_new_data_checkbox->IsEnabled());
    EXPECT_FALSE(dialog.m_all_blocks_checkbox->IsEnabled());
    EXPECT_EQ(dialog.m_warning_text->GetLabel(), "Warning!!! No blocks selected. Units will apply to All Blocks");
    EXPECT_EQ(SimpleUnitsBoxes(dialog), "0.000000|1.000000|1.000000|3.000000");
    EXPECT_EQ(dialog.m_row1_label->GetLabel(), "Value at Cursor 1:");
    EXPECT_EQ(dialog.m_row2_label->GetLabel(), "Value at Cursor 2:");
    EXPECT_EQ(dialog.m_units_text->GetValue(), "mV");
}

TEST_F(SimpleUnits, OpenedOnAChartWithCursors)
{
    m_units.m_slope = 2.0;
    m_units.m_offset = 1.0;
    CSimpleUnitsDlg& dialog = OpenOnChart();
    EXPECT_TRUE(dialog.m_new_data_checkbox->GetValue());
    EXPECT_FALSE(dialog.m_all_blocks_checkbox->GetValue());
    EXPECT_TRUE(dialog.m_new_data_checkbox->IsEnabled());
    EXPECT_TRUE(dialog.m_all_blocks_checkbox->IsEnabled());
    EXPECT_EQ(dialog.m_warning_text->GetLabel(), "");
    // Points 4 and 12 read 2 and 4; undone by slope 2 and offset 1 they are 0.5 and 1.5.
    EXPECT_EQ(SimpleUnitsBoxes(dialog), "0.500000|2.000000|1.500000|4.000000");
    // A cursor missing: the record's calibration as at the preferences bar.
    m_dlg->Destroy();
    // One negative cursor is enough to fall back to raw 0 and 1, even though the channel has data
    // and the other cursor is valid.
    CSimpleUnitsDlg& no_cursor = OpenOnChart(-1, 12);
    EXPECT_FALSE(no_cursor.m_all_blocks_checkbox->IsEnabled());
    EXPECT_EQ(SimpleUnitsBoxes(no_cursor), "0.000000|1.000000|1.000000|3.000000");
}

TEST_F(SimpleUnits, ZeroSlopeAtOpeningKeepsFinitePoints)
{
    // Working back from a unit value to a raw one divides by the slope, which is impossible here.
    // The dialog falls back to raw 0 and 1, both reading the offset 3. That flat line is then
    // refused when the boxes are read, so the offset stays 3.
    m_units.m_slope = 0.0;
    m_units.m_offset = 3.0;
    CSimpleUnitsDlg& dialog = OpenOnChart();
    EXPECT_EQ(SimpleUnitsBoxes(dialog), "0.000000|3.000000|1.000000|3.000000");
    dialog.ReadDataFromDialog(false);
    EXPECT_TRUE(std::isfinite(dialog.GetSlope()));
    EXPECT_TRUE(std::isfinite(dialog.GetOffset()));
    EXPECT_EQ(dialog.GetOffset(), 3.0);
}

TEST(SimpleUnitsTwoPointRule, TakesALineOnlyBeyondOneTenThousandth)
{
    struct Case
    {
        double raw1, raw2, unit1, unit2;
        bool taken;
        double slope, offset;
    };
    // The distance is judged relative to the first value, and one pair lying far enough apart is
    // sufficient. In the third case the slope is 0.09 / 0.2 = 0.45 and the offset 1000 - 0.45 *
    // 1000 = 550. In the fourth the slope is 0.5 / 0.05 = 10 and the offset 1000 - 10 * 1000 =
    // -9000.
    const Case cases[] = {
        {0, 1, 0, 2, true, 2, 0},
        // Raw points 0.005 % apart, unit points 0.009 %: too close either way.
        {1000, 1000.05, 1000, 1000.09, false, 7, 9},
        // Only the raw points lie apart.
        {1000, 1000.2, 1000, 1000.09, true, 0.45, 550},
        // Only the unit points lie apart.
        {1000, 1000.05, 1000, 1000.5, true, 10, -9000},
        // Equal raw values give no finite slope; a flat line no usable one.
        {5, 5, 1, 2, false, 7, 9},
        {1, 2, 4, 4, false, 7, 9},
        // Both first values 0: the shares are not numbers.
        {0, 0, 0, 0, false, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw1 << " " << c.raw2 << " " << c.unit1 << " " << c.unit2);
        // No accepted case yields 7 and 9, so finding them afterwards shows that a refused pair
        // leaves both outputs untouched.
        double slope = 7;
        double offset = 9;
        EXPECT_EQ(CSimpleUnitsDlg::TwoPointCalibration(c.raw1, c.raw2, c.unit1, c.unit2, slope, offset), c.taken);
        EXPECT_NEAR(slope, c.slope, 1e-9 * std::fabs(c.slope));
        // Looser than the slope's tolerance, because an error in the slope is multiplied by raw
        // values near 1000. For -9000 it allows 0.009.
        EXPECT_NEAR(offset, c.offset, 1e-9 * std::max(1.0, std::fabs(c.offset)) * 1000);
    }
}

TEST_F(SimpleUnits, EachModeReadsItsBoxes)
{
    struct Case
    {
        int mode;
        double start_slope;
        const char* raw1;
        const char* unit1;
        const char* raw2;
        const char* unit2;
        double slope, offset;
    };
    // In mode 0 the boxes open as 0, 0, 1, 1, so typing 2 as the second unit value gives slope 2
    // and offset 0. Mode 1 reads the slope from the first unit box and the offset from the second,
    // each on its own: "abc" keeps slope 1 while -2 is still taken. A slope of 0 is refused. Mode
    // 2 keeps the slope and takes the typed mean with its sign turned, so 0.5 gives -0.5.
    const Case cases[] = {
        {0, 1, "=", "=", "=", "2", 2, 0},
        {0, 1, "=", "=", "=", "2 volts", 2, 0},
        {0, 1, "1000", "1000", "1000.05", "1000.09", 1, 0},
        {0, 1, "5", "1", "5", "2", 1, 0},
        {0, 1, "=", "=", "=", "abc", 1, 0},
        {0, 1, "=", "=", "=", "1e400", 1, 0},
        {0, 1, "=", "=", "=", "inf", 1, 0},
        {1, 1, "", "3", "", "-2", 3, -2},
        {1, 1, "", "abc", "", "-2", 1, -2},
        {1, 1, "", "0", "", "=", 1, 0},
        {1, 1, "", "nan", "", "=", 1, 0},
        {2, 2, "", "0.5", "", "", 2, -0.5},
        {2, 2, "", "xyz", "", "", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.raw1 << " " << c.unit1 << " " << c.raw2 << " "
                                        << c.unit2);
        m_units.m_slope = c.start_slope;
        CSimpleUnitsDlg& dialog = OpenBare();
        // The mode comes before the typing, because a switch reads the boxes and fills them again
        // for the new mode.
        SelectSimpleUnitsMode(dialog, c.mode);
        // Switching alone, with nothing typed, must not alter the calibration.
        EXPECT_EQ(dialog.GetSlope(), c.start_slope);
        TypeSimpleUnitsBox(dialog.m_raw1_text, c.raw1);
        TypeSimpleUnitsBox(dialog.m_unit1_text, c.unit1);
        TypeSimpleUnitsBox(dialog.m_raw2_text, c.raw2);
        TypeSimpleUnitsBox(dialog.m_unit2_text, c.unit2);
        dialog.ReadDataFromDialog(false);
        EXPECT_DOUBLE_EQ(dialog.GetSlope(), c.slope);
        EXPECT_DOUBLE_EQ(dialog.GetOffset(), c.offset);
        EXPECT_EQ(dialog.GetUnits(), "mV");
        m_dlg->Destroy();
        // Cleared so that TearDown does not destroy the last dialog a second time.
        m_dlg = nullptr;
    }
}

TEST_F(SimpleUnits, ValuesCarryAcrossModeSwitches)
{
    m_units.m_slope = 2.0;
    CSimpleUnitsDlg& dialog = OpenBare();
    SelectSimpleUnitsMode(dialog, CSimpleUnitsDlg::MODE_OFFSET_ONLY);
    EXPECT_EQ(dialog.m_row1_label->GetLabel(), "Mean Value between Cursor");
    EXPECT_FALSE(dialog.m_raw1_text->IsShown());
    EXPECT_FALSE(dialog.m_row2_label->IsShown());
    EXPECT_FALSE(dialog.m_unit2_text->IsShown());
    // A mean of 0.5 is to be brought to zero, so the switch below turns it into the offset -0.5.
    dialog.m_unit1_text->ChangeValue("0.5");
    SelectSimpleUnitsMode(dialog, CSimpleUnitsDlg::MODE_SLOPE_OFFSET);
    EXPECT_EQ(dialog.m_row1_label->GetLabel(), "Slope");
    EXPECT_EQ(dialog.m_row2_label->GetLabel(), "Offset");
    EXPECT_FALSE(dialog.m_raw1_text->IsShown());
    EXPECT_FALSE(dialog.m_raw2_text->IsShown());
    EXPECT_TRUE(dialog.m_unit2_text->IsShown());
    EXPECT_EQ(dialog.m_unit1_text->GetValue(), "2.000000");
    EXPECT_EQ(dialog.m_unit2_text->GetValue(), "-0.500000");
    // The new calibration moves the points' unit values in mode 0.
    SelectSimpleUnitsMode(dialog, CSimpleUnitsDlg::MODE_TWO_POINTS);
    // Raw 0 and 1 stay and their unit values follow: 2 * 0 - 0.5 = -0.5 and 2 * 1 - 0.5 = 1.5.
    EXPECT_EQ(SimpleUnitsBoxes(dialog), "0.000000|-0.500000|1.000000|1.500000");
    // Two points typed in mode 0 come back as their line in mode 1.
    dialog.m_unit2_text->ChangeValue("3.5");
    // The line through (0, -0.5) and (1, 3.5) has slope 4 and offset -0.5.
    SelectSimpleUnitsMode(dialog, CSimpleUnitsDlg::MODE_SLOPE_OFFSET);
    EXPECT_EQ(dialog.m_unit1_text->GetValue(), "4.000000");
    EXPECT_EQ(dialog.m_unit2_text->GetValue(), "-0.500000");
    // Text that is no number changes nothing when the mode is switched.
    dialog.m_unit1_text->ChangeValue("slope");
    SelectSimpleUnitsMode(dialog, CSimpleUnitsDlg::MODE_OFFSET_ONLY);
    EXPECT_DOUBLE_EQ(dialog.GetSlope(), 4.0);
    // The offset -0.5 is shown with its sign turned again, as the mean that it cancels.
    EXPECT_EQ(dialog.m_unit1_text->GetValue(), "0.500000");
}

TEST_F(SimpleUnits, SixDecimalsShownBecomeThePoints)
{
    // Points 1 and 3 read 1.25 and 1.75; undone by slope 3 they are 5/12 and 7/12.
    m_units.m_slope = 3.0;
    CSimpleUnitsDlg& dialog = OpenOnChart(1, 3);
    // The unit values belong to the rounded raw values, not to the data: 3 * 0.416667 = 1.250001
    // rather than 1.25, and 3 * 0.583333 = 1.749999 rather than 1.75.
    EXPECT_EQ(SimpleUnitsBoxes(dialog), "0.416667|1.250001|0.583333|1.749999");
    dialog.ReadDataFromDialog(false);
    // The line through the values shown, no longer slope 3.
    const double slope = (1.749999 - 1.250001) / (0.583333 - 0.416667);
    EXPECT_NEAR(dialog.GetSlope(), slope, 1e-9);
    EXPECT_NEAR(dialog.GetOffset(), 1.250001 - slope * 0.416667, 1e-9);
}

TEST_F(SimpleUnits, UnitsOffThenOkOrCancel)
{
    m_units.m_slope = 2.0;
    m_units.m_offset = 1.0;
    CSimpleUnitsDlg& dialog = OpenBare();
    // Typed but never read. Had it been used, the line through (0, 1) and (1, 17) would give slope
    // 16.
    dialog.m_unit2_text->ChangeValue("17");
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectDriven<CSimpleUnitsDlg>([](CSimpleUnitsDlg& shown) {
                      ClickSimpleUnitsOff(shown);
                      return wxID_OK;
                  }));
    EXPECT_EQ(result, wxID_OK);
    // Units Off discards what was typed and shows the uncalibrated points.
    EXPECT_EQ(SimpleUnitsBoxes(dialog), "0.000000|0.000000|1.000000|1.000000");
    // The calibration is fetched only after OK, in the way an opener would do it.
    dialog.ReadDataFromDialog(false);
    EXPECT_EQ(dialog.GetSlope(), 1.0);
    EXPECT_EQ(dialog.GetOffset(), 0.0);
    // Units Off also swaps the unit name for the record's default, "V" instead of "mV".
    EXPECT_EQ(dialog.GetUnits(), "V");
    EXPECT_TRUE(dialog.IsApplyToNewData());
    EXPECT_TRUE(dialog.IsApplyToAllBlocks());

    // Cancel: the opener reads nothing, so the record stays as it was.
    m_dlg->Destroy();
    // This replaces m_dlg, so the reference to the first dialog must not be used from here on.
    CSimpleUnitsDlg& again = OpenBare();
    wxTEST_DIALOG(result = again.ShowModal(), ExpectDriven<CSimpleUnitsDlg>([](CSimpleUnitsDlg& shown) {
                      ClickSimpleUnitsOff(shown);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(result, wxID_CANCEL);
    // Units Off changes only the dialog's own values. The record would have slope 1 by now if the
    // button wrote to it directly.
    EXPECT_EQ(m_units.m_slope, 2.0);
    EXPECT_EQ(m_units.m_units, "mV");
}

TEST_F(SimpleUnits, EmptyUnitsBoxIsHandedOn)
{
    CSimpleUnitsDlg& dialog = OpenBare();
    dialog.m_units_text->ChangeValue("");
    dialog.ReadDataFromDialog(false);
    // An empty name is a valid answer: neither the former "mV" nor the default "V" is put in its
    // place.
    EXPECT_EQ(dialog.GetUnits(), "");
}
