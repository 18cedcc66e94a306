// The blood pressure analysis dialog's set-up panel and settings record: the channel
// choices, the per-pressure settings shown by pressure type, and the record through the
// controls in both directions.
#include "BPDialogFixture.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <vector>

namespace {

using zvotest::BPDialogTest;
using Dialog = CBPcalculationsdialog;

// A record of the 41 numbers, every one different from its control's initial value.
std::vector<double> BPTestChangedNumbers()
{
    // Entries not assigned below stay 0. Among them are UPPER_THRESHOLD and LOWER_THRESHOLD, which
    // the dialog works out itself when it saves, so the round-trip test leaves them out of its
    // comparison.
    std::vector<double> s(Dialog::NUM_SETTINGS, 0.0);
    for (size_t n = 0; n < 4; ++n) {
        // Each pressure owns a block of seven numbers, so pressure 3 (n = 2) starts at 14. Adding
        // n to the values makes the blocks differ: tau runs 7, 8, 9, 10, and a setting read from
        // the wrong block shows up.
        const size_t first = Dialog::PRESSURE_SETTINGS * n;
        s[first + Dialog::TAU_FIT_LIMIT] = 7 + double(n);
        s[first + Dialog::PERCENT_RECOVERY] = 20 + double(n);
        s[first + Dialog::RELAXATION_PERCENT] = 30 + double(n);
        s[first + Dialog::DPDT_LEVEL_A] = 40 + double(n);
        s[first + Dialog::DPDT_LEVEL_B] = 60 + double(n);
        // The bool becomes 1, 0, 1, 0 for pressures 1 to 4, so both types pass through the record.
        s[first + Dialog::PRESSURE_TYPE] = double(n % 2 == 0);
        // The last slot of the block is compared like the others in the round trip, so saving must
        // give 0 here too.
        s[first + 6] = 0;
    }
    s[Dialog::DATA_RANGE] = 1;
    s[Dialog::START] = 12;
    s[Dialog::DURATION] = 34;
    s[Dialog::REPEAT] = 1;
    s[Dialog::REPEAT_INTERVAL] = 56;
    s[Dialog::USE_ECG] = 1;
    s[Dialog::SENSITIVITY] = 2.5;
    // The derivative box is made checked and the ECG box unchecked, so 0 here and 1 for USE_ECG
    // are the values that show the record was applied.
    s[Dialog::USE_DERIVATIVE] = 0;
    s[Dialog::MAX_RATE] = 700;
    s[Dialog::MIN_RATE] = 30;
    s[Dialog::SMOOTHING] = 4;
    return s;
}

TEST_F(BPDialogTest, TheWindowOfTypeOneWithItsPagesAndTitle)
{
    Record();
    Dialog* d = Open();
    EXPECT_EQ(d->GetId(), 11029);
    EXPECT_EQ(d->GetTitle(), "BP Calculations : rat 9 pressures");
    // wxClassInfo keeps class names as wxChar strings, hence the wide literals.
    EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"CBPcalculationsdialog");
    EXPECT_STREQ(d->GetClassInfo()->GetBaseClassName1(), L"CCalculationsDialogBase");
    EXPECT_EQ(d->m_num_parameters, 138);
    EXPECT_EQ(d->m_units_row, 1);
    // Stops the test on a wrong count, because the loop below indexes the pages.
    ASSERT_EQ(d->m_notebook->GetPageCount(), 5u);
    const char* pages[] = {"Channels", "Selection", "Settings", "Display", "Results"};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ(d->m_notebook->GetPageText(k), pages[k]);
    EXPECT_EQ(d->m_data_name, "rat 9 pressures_BP");
    // Pressure 1 lists the channels alone; the others and the ECG start with "None".
    EXPECT_EQ(d->m_pressure_choices[0]->GetCount(), 4u);
    EXPECT_EQ(d->m_pressure_choices[0]->GetString(0), "Arterial");
    for (wxChoice* choice :
         {d->m_pressure_choices[1], d->m_pressure_choices[2], d->m_pressure_choices[3], d->m_ecg_choice}) {
        ASSERT_EQ(choice->GetCount(), 5u);
        EXPECT_EQ(choice->GetString(0), "None");
        EXPECT_EQ(choice->GetSelection(), 0);
    }
    EXPECT_TRUE(d->m_display_list->IsChecked(0));
    EXPECT_TRUE(d->m_display_list->IsChecked(1));
    EXPECT_FALSE(d->m_display_list->IsChecked(2));
    EXPECT_EQ(d->m_display_list->GetCount(), 8u);
}

TEST_F(BPDialogTest, EveryControlRoundTripsThroughTheRecord)
{
    Record();
    const std::vector<double> numbers = BPTestChangedNumbers();
    // The five channels are pressures 1 to 4, then the ECG; 1000 means no channel and must show as
    // "None". The record has to be stored before Open, which fills the controls from it.
    Store(numbers, {2, 1, 1000, 0, 3});
    Dialog* d = Open();
    // Compares channel numbers, not item positions: the lists that begin with "None" are shifted
    // by one item against pressure 1's list.
    EXPECT_EQ(d->SelectedChannel(*d->m_pressure_choices[0]), 2);
    EXPECT_EQ(d->SelectedChannel(*d->m_pressure_choices[1]), 1);
    EXPECT_EQ(d->m_pressure_choices[2]->GetSelection(), 0); // "None"
    EXPECT_EQ(d->SelectedChannel(*d->m_pressure_choices[3]), 0);
    EXPECT_EQ(d->SelectedChannel(*d->m_ecg_choice), 3);
    EXPECT_EQ(d->m_sensitivity_spin->GetValue(), 2.5);
    EXPECT_EQ(d->m_smoothing_spin->GetValue(), 4);
    EXPECT_TRUE(d->m_use_ecg_check->GetValue());
    EXPECT_FALSE(d->m_use_derivative_check->GetValue());
    EXPECT_EQ(d->m_range_choice->GetSelection(), 1);
    EXPECT_EQ(d->m_repeat_choice->GetSelection(), 1);

    d->SaveParameterData();
    const std::vector<double>& saved = d->m_calc_data.m_parameters;
    ASSERT_EQ(saved.size(), 41u);
    for (size_t i = 0; i < 41; ++i) {
        if (i == Dialog::UPPER_THRESHOLD || i == Dialog::LOWER_THRESHOLD)
            continue;
        EXPECT_EQ(saved[i], numbers[i]) << i;
    }
    EXPECT_EQ(d->m_calc_data.m_channels, (std::vector<int32_t>{2, 1, 1000, 0, 3}));
    // The pressure band thresholds of the document pass, from pressure 1's display range.
    const double band = (d->m_series.m_p1_max - d->m_series.m_p1_min) / 2.5;
    // The 2.5 is the record's sensitivity. With a display range of 0 to 100 the band would be 40
    // and the thresholds 40 and -40, both measured from the minimum. Comparing as float ignores
    // differences beyond single precision.
    EXPECT_FLOAT_EQ(float(saved[Dialog::UPPER_THRESHOLD]), float(d->m_series.m_p1_min + band));
    EXPECT_FLOAT_EQ(float(saved[Dialog::LOWER_THRESHOLD]), float(d->m_series.m_p1_min - band));
}

TEST_F(BPDialogTest, ShortRecordsAndUnknownChannelsLeaveTheControlsAsMade)
{
    Record();
    struct Case
    {
        const char* what;
        size_t numbers;
        std::vector<int32_t> channels;
        int p1_item;
    };
    // Each case pairs a truncated record with a channel list and the item pressure 1 should show.
    // Channel 2 exists and is item 2; 77 and -4 match no channel and fall back to item 0. The
    // channel list itself may be short too, as {77} is.
    const Case cases[] = {
        // 29 numbers: the pressures and the data range only.
        {"29 numbers", 29, {2, 1000, 1000, 1000, 1000}, 2},
        {"no numbers, pressure 1 not in the map", 0, {77}, 0},
        {"negative pressure 1", 5, {-4, 9, 9}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> numbers = BPTestChangedNumbers();
        // Cuts the record from the end: 29 keeps the four blocks of seven plus DATA_RANGE at index
        // 28.
        numbers.resize(c.numbers);
        Store(numbers, c.channels);
        Dialog* d = Open();
        EXPECT_EQ(d->m_pressure_choices[0]->GetSelection(), c.p1_item);
        for (size_t n = 1; n < 4; ++n)
            EXPECT_EQ(d->m_pressure_choices[n]->GetSelection(), 0) << n; // "None"
        if (c.numbers >= 29) {
            // Pressure 4 got 7 + 3 from the record builder, so 10 shows that the last block was
            // read.
            EXPECT_EQ(d->m_tau_spins[3]->GetValue(), 10);
            EXPECT_EQ(d->m_range_choice->GetSelection(), 1);
        } else {
            EXPECT_EQ(d->m_tau_spins[0]->GetValue(), 5);
            EXPECT_EQ(d->m_range_choice->GetSelection(), 0);
        }
        // Start, duration, repeat, the check boxes, sensitivity, rates and smoothing as made.
        EXPECT_EQ(d->m_start_spin->GetValue(), 0);
        EXPECT_EQ(d->m_duration_spin->GetValue(), 0);
        EXPECT_EQ(d->m_repeat_choice->GetSelection(), 0);
        EXPECT_FALSE(d->m_use_ecg_check->GetValue());
        EXPECT_TRUE(d->m_use_derivative_check->GetValue());
        EXPECT_EQ(d->m_sensitivity_spin->GetValue(), 5.0);
        EXPECT_EQ(d->m_max_rate_spin->GetValue(), 1000);
        EXPECT_EQ(d->m_min_rate_spin->GetValue(), 10);
        EXPECT_EQ(d->m_smoothing_spin->GetValue(), 0);
        d->SaveParameterData();
        // Saving writes a full record of 41 numbers and five channels, however short the loaded
        // one was.
        EXPECT_EQ(d->m_calc_data.m_parameters.size(), 41u);
        EXPECT_EQ(d->m_calc_data.m_channels.size(), 5u);
        // Removes the dialog so that the next case opens one that starts from its own record.
        d->Destroy();
    }
}

TEST_F(BPDialogTest, NumbersFromADamagedRecordStayInsideTheControls)
{
    Record();
    // Starts from valid numbers so that only the entries replaced below can upset the controls.
    std::vector<double> numbers = BPTestChangedNumbers();
    numbers[Dialog::PRESSURE_TYPE] = 7;          // no such type
    numbers[Dialog::DATA_RANGE] = -3;            // no such range
    numbers[Dialog::REPEAT] = std::nan("");      // not a number: 0
    numbers[Dialog::START] = 1e300;              // beyond every whole number
    numbers[Dialog::SENSITIVITY] = std::nan(""); // left as made
    numbers[Dialog::TAU_FIT_LIMIT + 7] = -1e12;  // pressure 2's tau
    Store(numbers, {0, 1000, 1000, 1000, 1000});
    Dialog* d = Open();
    EXPECT_EQ(d->m_type_choices[0]->GetSelection(), 0);
    EXPECT_EQ(d->m_range_choice->GetSelection(), 0);
    EXPECT_EQ(d->m_repeat_choice->GetSelection(), 0);
    // The value ends at the spin's maximum. The limit has to be applied while it is still a
    // double, since converting 1e300 to an integer type is undefined.
    EXPECT_EQ(d->m_start_spin->GetValue(), 100000);
    // NaN leaves this spin at its made value of 5, unlike the NaN in REPEAT, which selects item 0.
    EXPECT_EQ(d->m_sensitivity_spin->GetValue(), 5.0);
    EXPECT_EQ(d->m_tau_spins[1]->GetValue(), 0);
}

TEST_F(BPDialogTest, EachPressureShowsTheSettingsOfItsType)
{
    Record();
    Dialog* d = Open();
    // Pressure 2 on the ventricular channel.
    Select(d->m_pressure_choices[1], ItemOf(d->m_pressure_choices[1], 1));
    struct Case
    {
        int type;
        bool heading, recovery, others;
    };
    // Type 1 comes first so that the step to type 0 has to hide four spins already shown, not
    // merely leave them hidden.
    const Case cases[] = {{1, true, true, true}, {0, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Select(d->m_type_choices[1], c.type);
        // IsShown reports the control's own flag, not whether its notebook page is in front, so
        // these checks do not depend on the selected page.
        EXPECT_EQ(d->m_pressure_headers[1]->IsShown(), c.heading);
        EXPECT_EQ(d->m_recovery_spins[1]->IsShown(), c.recovery);
        for (wxSpinCtrl* spin :
             {d->m_tau_spins[1], d->m_relaxation_spins[1], d->m_dpdt_a_spins[1], d->m_dpdt_b_spins[1]})
            EXPECT_EQ(spin->IsShown(), c.others);
    }
    // A pressure without a channel shows nothing; a channel change alone does not re-run.
    EXPECT_FALSE(d->m_pressure_headers[2]->IsShown());
    EXPECT_FALSE(d->m_recovery_spins[2]->IsShown());
    Select(d->m_pressure_choices[2], ItemOf(d->m_pressure_choices[2], 2));
    EXPECT_FALSE(d->m_recovery_spins[2]->IsShown());
    // Choosing a type is what refreshes the visibility, and by now pressure 3 has a channel, so
    // its recovery setting appears.
    Select(d->m_type_choices[2], 0);
    EXPECT_TRUE(d->m_recovery_spins[2]->IsShown());
}

TEST_F(BPDialogTest, TheFileGridShowsOnlyWithFileAndTheIntervalOnlyWithRepeatEvery)
{
    Record();
    Dialog* d = Open();
    EXPECT_FALSE(d->m_start_spin->IsShown());
    Select(d->m_range_choice, 1);
    EXPECT_TRUE(d->m_start_spin->IsShown());
    EXPECT_TRUE(d->m_duration_spin->IsShown());
    EXPECT_TRUE(d->m_repeat_choice->IsShown());
    EXPECT_FALSE(d->m_repeat_spin->IsShown());
    Select(d->m_repeat_choice, 1);
    EXPECT_TRUE(d->m_repeat_spin->IsShown());
    EXPECT_TRUE(d->m_repeat_units->IsShown());
    // Back to "Selection": hidden, and the repeat reset.
    Select(d->m_range_choice, 0);
    EXPECT_FALSE(d->m_start_spin->IsShown());
    EXPECT_FALSE(d->m_repeat_spin->IsShown());
    EXPECT_EQ(d->m_repeat_choice->GetSelection(), 0);
}

TEST_F(BPDialogTest, ClosingStoresTheRecordOfTypeOne)
{
    Record();
    Dialog* d = Open();
    d->m_smoothing_spin->SetValue(3);
    d->m_sensitivity_spin->SetValue(7.5);
    d->Close();
    // The close takes full effect once pending events have run. Do not use d after this; the
    // results are read from the document instead.
    zvotest::Settle();
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE);
    ASSERT_EQ(stored.m_parameters.size(), 41u);
    EXPECT_EQ(stored.m_parameters[Dialog::SMOOTHING], 3);
    EXPECT_EQ(stored.m_parameters[Dialog::SENSITIVITY], 7.5);
    // With the channel choices untouched, pressure 1 is on channel 0 and the other three pressures
    // and the ECG are stored as 1000.
    EXPECT_EQ(stored.m_channels, (std::vector<int32_t>{0, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(frame->GetAnalysisDialog(Dialog::ANALYSIS_TYPE), nullptr);
}

// For the outside check of the data file: when ZVO_BP_SAVED_FILE names a path, the dialog's
// record, with a few controls changed, is closed into the document, which is saved there.
TEST_F(BPDialogTest, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_BP_SAVED_FILE");
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    Record();
    Dialog* d = Open();
    Select(d->m_pressure_choices[1], ItemOf(d->m_pressure_choices[1], 1));
    Select(d->m_ecg_choice, ItemOf(d->m_ecg_choice, 3));
    Select(d->m_type_choices[1], 1);
    d->m_sensitivity_spin->SetValue(7.5);
    d->m_smoothing_spin->SetValue(3);
    d->m_tau_spins[1]->SetValue(12);
    d->Close();
    // The record reaches the document on closing, so saving the file has to wait until the close
    // has been processed.
    zvotest::Settle();
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

} // namespace
