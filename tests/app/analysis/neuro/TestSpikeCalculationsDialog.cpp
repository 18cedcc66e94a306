// The spike analysis dialog: its panel, its settings record, detection over the three ranges,
// the spike types, the sorting, "Cycles in Group" and the sorting rectangle.
#include "SpikeDialogFixture.h"

#include "../../frame/ColourDialogAnswer.h"

#include "ZvoDialogPicture.h"

#include "AppResources.h"
#include "CVirtualCheckList.h"
#include "CXYDataChart.h"
#include "SpikeSorting.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <limits>

namespace spikedialogtest {

using zvotest::SpikeDialogTest;
using Dialog = CSpikeCalculationsDialog;

// Stands in for a stored number that is no number, so the record test below can prove that reading
// it ends in fixed values instead of undefined conversions.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The ASCII group separator, which parts the fields of a spike type's stored string.
const wxString GS(wxUniChar(0x1D));

// Builds the expected stored form of one type. The order is width before height and maximum before
// minimum, the reverse of the arguments AddType and SetWindowControls take: AddType(d, 0, 10, 300,
// 600) is stored as TypeText(600, 300, 10, 0, "red").
wxString TypeText(double width_max, double width_min, double height_max, double height_min, const char* colour)
{
    // %g keeps six significant digits, so a bound of 1234567 is written as 1.23457e+06 and comes
    // back rounded. The round trip test at the end relies on this.
    return wxString::Format("2%s%g%s%g%s%g%s%g%s%s", GS, width_max, GS, width_min, GS, height_max, GS, height_min, GS,
                            colour);
}

// Pins what a dialog shows when it opens on a recording with no stored record: the defaults of the
// controls, the single UnSorted group and the raw trace, with detection still pending until Find
// Spikes is clicked.
TEST_F(SpikeDialogTest, TheWindowOfTypeThirteenWithItsPagesAndLists)
{
    RecordSpikes();
    Dialog* d = Open();
    EXPECT_EQ(d->GetId(), 11041);
    EXPECT_EQ(d->GetTitle(), "Spike Calculations : cell 4 run");
    EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"CSpikeCalculationsDialog");
    EXPECT_STREQ(d->GetClassInfo()->GetBaseClassName1(), L"CCalculationsDialogBase");
    EXPECT_EQ(d->m_num_parameters, 12);
    EXPECT_EQ(d->m_data_name, "cell 4 run_Nerve SPIKE");
    ASSERT_EQ(d->m_notebook->GetPageCount(), 3u);
    const char* pages[] = {"Find Spikes", "Discriminator", "Measurements"};
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(d->m_notebook->GetPageText(k), pages[k]);
    EXPECT_EQ(d->m_data_range_combo->GetStringSelection(), "Current Block");
    EXPECT_EQ(d->m_sensitivity_spin->GetValue(), 15);
    EXPECT_EQ(d->m_max_duration_spin->GetValue(), 100);
    EXPECT_EQ(d->m_bin_size_spin->GetValue(), 1);
    EXPECT_EQ(d->m_measure_to_spin->GetValue(), 2);
    EXPECT_EQ(Items(d->m_cycle_list), (std::vector<wxString>{"UnSorted"}));
    EXPECT_EQ(d->m_type_combo->GetCount(), 1u);
    EXPECT_EQ(d->m_cycles_list->GetId(), 10057);
    EXPECT_EQ(d->m_cycle_list->GetId(), 10009);
    // No marks: "None" alone, selected.
    for (wxChoice* choice : {d->m_baseline_choice, d->m_stimulus_choice, d->m_recovery_choice}) {
        ASSERT_EQ(choice->GetCount(), 1u);
        EXPECT_EQ(choice->GetStringSelection(), "None");
    }
    EXPECT_EQ(d->m_type_colour_button->GetBackgroundColour(), wxColour(192, 192, 192));
    // The raw-data chart holds the channel, scaled by its display range; nothing detected.
    EXPECT_EQ(d->m_trace_points, 20000);
    // The trace is stored as a fraction of the channel's display range: 0.75 becomes 0 and 4.0
    // becomes 1, hence the division by 4.0 - 0.75 = 3.25.
    EXPECT_FLOAT_EQ(d->m_trace_buffer[zvotest::SPIKE_TEST_FIRST + zvotest::SPIKE_TEST_PERIOD],
                    float((zvotest::SpikeTestSignal(0, 2500) - 0.75) / 3.25));
    EXPECT_TRUE(d->m_detect_needed);
    EXPECT_TRUE(d->m_spike_data.empty());
}

TEST_F(SpikeDialogTest, TheGraphMenuIsTheSameInEveryView)
{
    RecordSpikes();
    Dialog* d = Open();
    std::vector<std::vector<wxString>> menus;
    // The hook receives the menu in place of a popup, which would wait for a user. It records each
    // item's id and label and checks that no item carries a tick for the current view.
    AppResources::InstallPopupMenuHook([&](wxWindow*, wxMenu& menu, const wxPoint&) {
        std::vector<wxString> items;
        for (wxMenuItem* item : menu.GetMenuItems()) {
            items.push_back(wxString::Format("%d %s", item->GetId(), item->GetItemLabelText()));
            EXPECT_FALSE(item->IsCheckable() && item->IsChecked());
        }
        menus.push_back(items);
    });
    wxCommandEvent event;
    for (int view : {Dialog::VIEW_SPIKES, Dialog::VIEW_SORTING, Dialog::VIEW_HISTOGRAM, Dialog::VIEW_PERIODS}) {
        d->m_graph_view = view;
        d->OnGraphMenu(event);
    }
    // The hook holds a reference to the local list of menus, so it has to be taken out before this
    // test returns; a later popup would otherwise write into a dead object.
    AppResources::InstallPopupMenuHook({});
    const std::vector<wxString> expected = {"10029 Copy Graph",
                                            "10058 View SPIKE Graph",
                                            "10059 View Average SPIKE Graph",
                                            "10060 View Sorting Graph",
                                            "10026 Export Avg. Data",
                                            "10061 View Histogram",
                                            "10063 Export Histogram Data",
                                            "10062 View Period graph",
                                            "10022 Set X axis Scale",
                                            "10023 Set Y axis Scale",
                                            "10024 AutoScale the X axis",
                                            "10025 AutoScale the Y axis"};
    ASSERT_EQ(menus.size(), 4u);
    for (const auto& menu : menus)
        EXPECT_EQ(menu, expected);
}

// Stores a record, opens the dialog on it, compares the controls, then saves and compares the
// record again. This covers both directions and the clamping of values that no control can show.
TEST_F(SpikeDialogTest, TheRecordThroughThePanelAndBack)
{
    RecordSpikes();
    const wxString a = TypeText(500, 100, 3, 1, "red");
    const wxString b = TypeText(900, 400, 2.5, 1.5, "blue");
    struct Case
    {
        const char* what;
        // The record's numbers by position: 0 the range, 1 the sensitivity, 2 the bin size, 5 the
        // longest duration in seconds, 6 the count of types with UnSorted included. Numbers 3 and
        // 4 are not compared here.
        std::vector<double> numbers;
        // The strings of the types after UnSorted come first, then the three mark texts. A count
        // of 3 therefore means two type strings, and the texts start at index 2.
        std::vector<wxString> strings;
        int range, sensitivity;
        // The duration is expected in milliseconds although the record holds seconds: 0.05 shows
        // as 50, and 1e6 is held at the control's 10000.
        double bin, duration_ms;
        // The types expected after loading, UnSorted included. The smaller of the stored count and
        // the strings at hand decides: a count of 5 with one string gives 2, a count of 1e300 with
        // two strings gives 3, and 0 or NaN still leaves UnSorted.
        size_t types;
    };
    const Case cases[] = {
        {"two types and the marks", {2, 20, 3, 0.3, 0.1, 0.05, 3}, {a, b, "None", "none", "NONE"}, 2, 20, 3, 50, 3},
        {"a fresh record", {}, {}, 1, 15, 1, 100, 1},
        {"a count of 0", {0, 20, 3, 0, 0, 0.05, 0}, {a, b}, 0, 20, 3, 50, 1},
        {"a count of 1", {0, 20, 3, 0, 0, 0.05, 1}, {a}, 0, 20, 3, 50, 1},
        {"a huge count reads the strings there are", {0, 20, 3, 0, 0, 0.05, 1e300}, {a, b}, 0, 20, 3, 50, 3},
        {"a count that is not a number", {kNaN, kNaN, kNaN, 0, 0, kNaN, kNaN}, {a}, 0, 2, 0, 0, 1},
        {"more types than strings", {1, 20, 3, 0, 0, 0.05, 5}, {a}, 1, 20, 3, 50, 2},
        {"settings beyond the controls", {9, 1e9, -4, 0, 0, 1e6, 2}, {a}, 2, 100, 0, 10000, 2},
        {"a short record changes no control", {2, 20, 3}, {a, b}, 1, 15, 1, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxArrayString strings;
        for (const wxString& s : c.strings)
            strings.Add(s);
        // The record has to be in place before Open, because the dialog fills its controls from it
        // while opening.
        StoreSpikeRecord(c.numbers, strings);
        Dialog* d = Open();
        EXPECT_EQ(d->m_data_range_combo->GetSelection(), c.range);
        EXPECT_EQ(d->m_sensitivity_spin->GetValue(), c.sensitivity);
        EXPECT_EQ(d->m_bin_size_spin->GetValue(), c.bin);
        EXPECT_EQ(d->m_max_duration_spin->GetValue(), c.duration_ms);
        ASSERT_EQ(d->m_spike_types.size(), c.types);
        EXPECT_EQ(d->m_type_combo->GetCount(), c.types);
        EXPECT_EQ(d->m_cycle_list->GetCount(), c.types);
        if (c.types > 1) {
            EXPECT_EQ(d->m_spike_types[1].GetString(), a);
            EXPECT_EQ(d->m_type_combo->GetString(1), "Type A");
        }
        if (c.types > 2)
            EXPECT_EQ(d->m_spike_types[2].GetString(), b);

        // Saving writes seven numbers, the types and the three shown mark texts.
        d->SaveParameterData();
        // Taken by reference after the save, so these are the numbers just written. They come from
        // the controls, which is why a range stored as 9 is written back as 2.
        const std::vector<double>& s = d->m_calc_data.m_parameters;
        ASSERT_EQ(s.size(), 7u);
        EXPECT_EQ(s[0], c.range);
        EXPECT_EQ(s[1], c.sensitivity);
        EXPECT_EQ(s[2], c.bin);
        EXPECT_DOUBLE_EQ(s[5], c.duration_ms / 1000);
        EXPECT_EQ(s[6], double(c.types));
        const wxArrayString& stored = d->m_calc_data.m_text_parameters;
        // UnSorted has no string of its own: three types give two type strings plus three mark
        // texts, five in all. The loop after this starts where the type strings end.
        ASSERT_EQ(stored.size(), c.types - 1 + 3);
        for (size_t k = c.types - 1; k < stored.size(); ++k)
            EXPECT_EQ(stored[k], "None");
        d->Destroy();
    }
}

// The types are read one after another into the same working record, so a string that ends early
// leaves the remaining fields at the values of the type before it.
TEST_F(SpikeDialogTest, OneWorkingRecordReadsEveryStoredType)
{
    RecordSpikes();
    wxArrayString strings;
    strings.Add(TypeText(500, 100, 3, 1, "black"));
    // This string carries nothing after the width maximum. The second type gets 700 from it and
    // takes the width minimum 100, the height maximum 3 and the colour black from the first.
    strings.Add("2" + GS + "700");
    StoreSpikeRecord({1, 15, 1, 0, 0, 0.1, 3}, strings);
    Dialog* d = Open();
    ASSERT_EQ(d->m_spike_types.size(), 3u);
    EXPECT_EQ(d->m_spike_types[2].m_width_max, 700);
    EXPECT_EQ(d->m_spike_types[2].m_width_min, 100);
    EXPECT_EQ(d->m_spike_types[2].m_height_max, 3);
    EXPECT_EQ(d->m_spike_types[2].m_colour, wxColour(0, 0, 0));
}

// Every range finds the spikes on the stored samples: their peaks, shapes, heights and
// widths; the display's preview marks the same peaks over the threshold line.
TEST_F(SpikeDialogTest, FindSpikesOverTheThreeRanges)
{
    RecordSpikes();
    Dialog* d = Open();
    struct Case
    {
        // The index in the range list. Range 0 searches between the cursors; 1 and 2 search all
        // 20000 samples here, wherever the cursors stand.
        int range;
        float first, second; // the raw-data chart's cursors
        int64_t from, to;    // samples searched
    };
    // The third case gives the cursors in reverse order. The preview must still cover 6100 to
    // 12100, so the dialog has to order the two positions itself.
    const Case cases[] = {
        {0, 6100.0f, 12100.0f, 6100, 12100},
        {1, 6100.0f, 12100.0f, 0, 20000},
        {2, 12100.0f, 6100.0f, 0, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        Select(d->m_data_range_combo, c.range);
        MoveCursors(d, c.first, c.second);
        // Changing the range and moving the cursors leaves the detection pending; the click on
        // Find Spikes is what runs it and clears the flag.
        EXPECT_TRUE(d->m_detect_needed);
        Click(d, Dialog::ID_FIND_SPIKES);
        EXPECT_FALSE(d->m_detect_needed);
        // The last peak of the search may still be rising: it is not classified. The
        // window of 100 ms is 2000 samples: a peak needs 1000 on either side.
        std::vector<int64_t> peaks;
        // Builds the expected peaks. Between the cursors these are 6500 to 11500, eleven of them:
        // the peak at 12000 is the last before 12100 and has no following peak inside the search.
        for (int64_t p = zvotest::SPIKE_TEST_FIRST; p + zvotest::SPIKE_TEST_PERIOD < c.to;
             p += zvotest::SPIKE_TEST_PERIOD)
            if (p >= c.from && p > 1000 && p + 1000 <= 20000)
                peaks.push_back(p);
        // The spike list ends with two entries that are not detected spikes, while the waveforms
        // have exactly one entry per spike. Code that walks the list must stop two short, or take
        // the number from SpikeCount.
        ASSERT_EQ(d->m_spike_data.size(), peaks.size() + 2);
        ASSERT_EQ(d->m_spike_waveforms.size(), peaks.size());
        for (size_t i = 0; i < peaks.size(); ++i) {
            SCOPED_TRACE(peaks[i]);
            const CSpikeClassifierData& spike = d->m_spike_data[i];
            const int shape = ShapeOf(peaks[i]);
            EXPECT_EQ(spike.m_block_index, peaks[i]);
            EXPECT_EQ(spike.m_position, peaks[i]);
            EXPECT_NEAR(spike.m_height, zvotest::SPIKE_TEST_HEIGHTS[shape], 0.005);
            EXPECT_DOUBLE_EQ(spike.m_width, zvotest::SPIKE_TEST_WIDTHS_US[shape]);
            // 100 ms at 20000 samples a second is 2000 samples, with the peak in the middle at
            // index 1000. The tests of the type averages read that index.
            EXPECT_EQ(d->m_spike_waveforms[i].size(), 2000u);
        }
        EXPECT_EQ(d->m_sampling_speed, 20000.0f);
        // Both thresholds are a limit of the display range divided by the sensitivity, here 4.0 /
        // 15 and 0.75 / 15. A higher sensitivity therefore lowers them and lets smaller peaks
        // through.
        EXPECT_FLOAT_EQ(d->m_upper_threshold, float(4.0 / 15));
        EXPECT_FLOAT_EQ(d->m_lower_threshold, float(0.75 / 15));
        // The preview: a marker at every display peak between the cursors, the threshold line.
        for (int64_t i = 0; i < 20000; ++i) {
            // The preview has no rule about a following peak, so it also marks 12000: twelve
            // markers for the eleven spikes that the search between the cursors classifies.
            const bool peak = i >= 6100 && i < 12100 && (i - zvotest::SPIKE_TEST_FIRST) % 500 == 0;
            if (peak != (d->m_spike_markers[size_t(i)] > 0))
                ADD_FAILURE() << "marker at " << i;
        }
        // The second trace follows the first in the same buffer, so it starts at index 20000. The
        // threshold 0.267 scales to about -0.149, just below the lower edge of the display range.
        EXPECT_FLOAT_EQ(d->m_trace_buffer[20000 + 7], float((4.0 / 15 - 0.75) / 3.25));
        EXPECT_EQ(d->m_data_chart->m_num_traces, 2);
        // The chart points at the dialog's own marker storage. If that vector is ever reallocated,
        // the chart has to be given the new address before it draws again.
        EXPECT_EQ(d->m_data_chart->m_marker_data, d->m_spike_markers.data());
        // Everything UnSorted: the group's spikes listed, checked.
        EXPECT_EQ(d->m_cycles_list->GetCount(), peaks.size());
        EXPECT_TRUE(d->m_cycles_list->IsChecked(0));
    }
}

// The spikes sorted into two types by their windows; a spike on a lower bound is inside, on
// an upper bound outside; the overlap goes to the first type.
TEST_F(SpikeDialogTest, NewTypesSortTheSpikesByTheirWindows)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    // The two closing entries of the spike list are left out, so that the loops below look at
    // detected spikes alone.
    const size_t n = d->m_spike_data.size() - 2;
    ASSERT_GT(n, 20u);

    Click(d, Dialog::ID_NEW_TYPE);
    Click(d, Dialog::ID_NEW_TYPE);
    ASSERT_EQ(Items(d->m_cycle_list), (std::vector<wxString>{"UnSorted", "Type A", "Type B"}));
    EXPECT_EQ(d->m_spike_types[1].m_colour, wxColour(255, 0, 0));
    EXPECT_EQ(d->m_spike_types[2].m_colour, wxColour(0, 0, 255));
    // Both span every detected spike.
    for (size_t k : {1u, 2u}) {
        // A new type starts with windows as wide as the detected spikes, 300 to 1000 us, so it can
        // be narrowed from there. The newest type also becomes the current one.
        EXPECT_EQ(d->m_spike_types[k].m_width_min, 300);
        EXPECT_EQ(d->m_spike_types[k].m_width_max, 1000);
    }
    EXPECT_EQ(d->m_current_type, 2);
    EXPECT_EQ(d->m_type_colour_button->GetBackgroundColour(), wxColour(0, 0, 255));
    // Type B: widths [500, 1000): the B shapes only.
    SetWindowControls(d, 0, 10, 500, 1000);
    Click(d, Dialog::ID_SAVE_TYPE);
    // Type A: widths [300, 600): A and B; B goes to A, the first that holds it.
    Select(d->m_type_combo, 1);
    // No click on Save follows for this type. Its values must still be in Type A once Type B is
    // chosen again, and the controls must then show Type B's 500.
    SetWindowControls(d, 0, 10, 300, 600);
    Select(d->m_type_combo, 2);
    EXPECT_EQ(d->m_width_min_spin->GetValue(), 500);
    Click(d, Dialog::ID_PLOT);
    for (size_t i = 0; i < n; ++i) {
        const int shape = ShapeOf(d->m_spike_data[i].m_block_index);
        // The widest shape, 1000 us, lies on Type B's excluded upper bound and outside Type A, so
        // it stays UnSorted with code 0. The narrowest, 300 us, lies on Type A's included lower
        // bound. Type B ends up empty because Type A is tried first.
        EXPECT_EQ(d->m_spike_data[i].m_type_code, shape == 2 ? 0 : 1) << i;
    }
    // The type averages: type A's is the mean of the A and B waveforms.
    ASSERT_EQ(d->m_type_averages.size(), 3u);
    // The expected average is weighted by how many spikes of each shape there are, since the two
    // shapes need not occur equally often. Comparing at the peak reduces the waveforms to their
    // heights.
    double a_and_b = 0;
    double count = 0;
    for (size_t i = 0; i < n; ++i) {
        const int shape = ShapeOf(d->m_spike_data[i].m_block_index);
        if (shape < 2) {
            a_and_b += zvotest::SPIKE_TEST_HEIGHTS[shape];
            ++count;
        }
    }
    EXPECT_NEAR(d->m_type_averages[1][1000], a_and_b / count, 0.005);
    EXPECT_NEAR(d->m_type_averages[0][1000], 3.0, 0.01);
    // A type that received no spikes has an average of zeros rather than the result of a division
    // by zero.
    EXPECT_FLOAT_EQ(d->m_type_averages[2][1000], 0.0f);

    // The settings keep both types.
    d->SaveParameterData();
    EXPECT_EQ(d->m_calc_data.m_parameters[6], 3);
    EXPECT_EQ(d->m_calc_data.m_text_parameters[0], TypeText(600, 300, 10, 0, "red"));
}

// The names follow the position in the list while the colour and the windows belong to the type.
// After Type B is deleted, the former Type C is called Type B but is still green.
TEST_F(SpikeDialogTest, DeletingTypeBShowsTheTypeThatMovedUp)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    for (int k = 1; k <= 3; ++k) {
        // Gives each type windows that tell it apart: for k = 3 the heights run from 3 to 3.5 and
        // the widths from 300 to 350.
        AddType(d, k, k + 0.5, 100 * k, 100 * k + 50);
    }
    Select(d->m_type_combo, 2);
    Click(d, Dialog::ID_DELETE_TYPE);
    ASSERT_EQ(Items(d->m_cycle_list), (std::vector<wxString>{"UnSorted", "Type A", "Type B"}));
    EXPECT_EQ(d->m_spike_types[2].m_colour, wxColour(0, 255, 0));
    EXPECT_EQ(d->m_spike_types[2].m_height_min, 3);
    // The controls show the former Type C, so that the next change is stored into it.
    EXPECT_EQ(d->m_type_combo->GetSelection(), 2);
    EXPECT_EQ(d->m_height_min_spin->GetValue(), 3);
    EXPECT_EQ(d->m_width_max_spin->GetValue(), 350);
    // Save writes the controls into the current type. Had they still shown the deleted type's 2
    // and 200, this click would have overwritten the type that moved up.
    Click(d, Dialog::ID_SAVE_TYPE);
    EXPECT_EQ(d->m_spike_types[2].m_height_min, 3);
    EXPECT_EQ(d->m_spike_types[2].m_width_min, 300);

    // UnSorted cannot be deleted or reset.
    Select(d->m_type_combo, 0);
    Click(d, Dialog::ID_DELETE_TYPE);
    EXPECT_EQ(d->m_spike_types.size(), 3u);
    // The value is kept for comparison because UnSorted's windows are computed from the detected
    // spikes; Reset copies from them and must not alter them.
    const double unsorted_max = d->m_spike_types[0].m_height_max;
    Click(d, Dialog::ID_RESET_TYPE);
    EXPECT_EQ(d->m_spike_types[0].m_height_max, unsorted_max);
}

// Reset copies UnSorted's windows into the current type. Those windows exist once spikes were
// found, so the order of Find Spikes and Reset decides whether anything happens.
TEST_F(SpikeDialogTest, ResetTakesUnsortedsWindowsOnceSpikesWereSorted)
{
    RecordSpikes();
    Dialog* d = Open();
    // Before any sorting UnSorted spans nothing: Reset does nothing.
    AddType(d, 1, 2, 3, 4);
    Click(d, Dialog::ID_RESET_TYPE);
    EXPECT_EQ(d->m_spike_types[1].m_height_max, 2);

    Click(d, Dialog::ID_FIND_SPIKES);
    Select(d->m_type_combo, 1);
    Click(d, Dialog::ID_RESET_TYPE);
    EXPECT_EQ(d->m_spike_types[1].m_width_min, 300);
    EXPECT_EQ(d->m_spike_types[1].m_width_max, 1000);
    EXPECT_EQ(d->m_width_max_spin->GetValue(), 1000);
    EXPECT_NEAR(d->m_height_max_spin->GetValue(), 3, 0.01);
}

// An excluded spike carries its type's code with the sign turned: -1 is excluded from type 1. The
// group can thus still list it, and checking it again restores the code.
TEST_F(SpikeDialogTest, CyclesInGroupExcludeAndRestoreSpikes)
{
    RecordSpikes();
    Dialog* d = Open();
    // No spike detected yet: choosing a group says nothing and lists nothing.
    SelectGroup(d, 0);
    EXPECT_EQ(d->m_cycles_list->GetCount(), 0u);

    Click(d, Dialog::ID_FIND_SPIKES);
    // Widths from 500 to below 600 take in one of the three shapes, so the group starts with spike
    // 1. The rows show indices into the spike list, counted from 0.
    AddType(d, 0, 10, 500, 600);
    d->SortSpikesIntoTypes();
    SelectGroup(d, 1);
    const std::vector<wxString> b_spikes = Items(d->m_cycles_list);
    ASSERT_FALSE(b_spikes.empty());
    EXPECT_EQ(b_spikes[0], "1");
    // Unchecking excludes the spike: it stays listed, unchecked.
    Toggle(d, 0, false);
    EXPECT_EQ(d->m_spike_data[1].m_type_code, -1);
    EXPECT_EQ(Items(d->m_cycles_list), b_spikes);
    EXPECT_FALSE(d->m_cycles_list->IsChecked(0));
    Toggle(d, 0, true);
    EXPECT_EQ(d->m_spike_data[1].m_type_code, 1);
    // Excluded once more, so that the sort further down has an exclusion to undo.
    Toggle(d, 0, false);
    // An UnSorted spike cannot be excluded.
    SelectGroup(d, 0);
    Toggle(d, 0, false);
    // UnSorted's code is 0, which has no negative counterpart. The exclusion cannot be expressed
    // there, so the row goes back to checked.
    EXPECT_EQ(d->m_spike_data[0].m_type_code, 0);
    EXPECT_TRUE(d->m_cycles_list->IsChecked(0));
    // Sorting restores the excluded spike.
    d->SortSpikesIntoTypes();
    EXPECT_EQ(d->m_spike_data[1].m_type_code, 1);

    // A type that holds no spike: the message.
    AddType(d, 50, 60, 0, 1);
    d->SortSpikesIntoTypes();
    // Setting the selection from code sends no event, so the list is filled by the explicit call
    // inside the dialog expectation, where the message box is answered.
    d->m_cycle_list->SetSelection(2);
    wxTEST_DIALOG(d->ShowCyclesInCurrentGroup(), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("No Spikes"));
    EXPECT_EQ(d->m_cycles_list->GetCount(), 0u);
}

// "Cycles in Group" lists the spikes of the selected group in spike order, each checked
// unless excluded, whatever the codes of the other spikes; the first row is selected.
TEST_F(SpikeDialogTest, CyclesInGroupListsTheGroupsSpikesInOrder)
{
    RecordSpikes();
    Dialog* d = Open();
    FindAndSortTypeA(d);
    ASSERT_GE(d->m_cycle_list->GetCount(), 2u);
    const size_t n = spikesorting::SpikeCount(d->m_spike_data);
    ASSERT_GT(n, 8u);
    // Positive codes are sorted spikes, negative ones excluded, 0 is UnSorted. The codes of group
    // 2 are mixed in to show that they stay out of the lists of groups 1 and 0.
    const int codes[] = {0, 1, -1, 2, 0, -2, 1, 1};
    for (size_t i = 0; i < n; ++i)
        d->m_spike_data[i].m_type_code = codes[(i * 5) % 8];
    for (const int group : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "group " << group);
        SelectGroup(d, group);
        std::vector<wxString> rows;
        std::vector<bool> checked;
        for (size_t i = 0; i < n; ++i) {
            const int code = codes[(i * 5) % 8];
            // Takes the group's own code and its negative. For group 0 the two are equal, so all
            // its rows come out checked.
            if (code != group && code != -group)
                continue;
            rows.push_back(wxString::Format(wxT("%d"), static_cast<int>(i)));
            checked.push_back(code == group);
        }
        EXPECT_EQ(Items(d->m_cycles_list), rows);
        for (unsigned k = 0; k < d->m_cycles_list->GetCount(); ++k)
            EXPECT_EQ(d->m_cycles_list->IsChecked(k), checked[k]) << "row " << k;
        EXPECT_EQ(d->m_cycles_list->GetSelection(), 0);
    }
}

// The user's ways to the list: a click on a row's box excludes its spike and selects the
// row, a click on its number only selects it, the space bar flips the selected row.
TEST_F(SpikeDialogTest, CyclesInGroupTakesClicksAndTheSpaceBar)
{
    RecordSpikes();
    Dialog* d = Open();
    FindAndSortTypeA(d);
    SelectGroup(d, 1);
    CVirtualCheckList* list = d->m_cycles_list;
    ASSERT_GE(list->GetCount(), 3u);
    // The window has to be laid out first, since the clicks below are placed by the rows'
    // rectangles on screen.
    zvotest::Settle();
    // Turns a row into the index of its spike by reading the number the row shows; row and spike
    // numbers differ as soon as other groups hold spikes in between.
    auto spike = [&](unsigned row) {
        long k = -1;
        list->GetString(row).ToLong(&k);
        return static_cast<size_t>(k);
    };
    // Sends a press and a release at the same point, 4 pixels in from the left edge for the box or
    // from the right edge for the number. The row must be in sight, as others have an empty
    // rectangle.
    auto click = [&](unsigned row, bool on_box) {
        const wxRect rect = list->GetItemRect(row);
        ASSERT_FALSE(rect.IsEmpty()) << "row " << row << " is not in sight";
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(list);
        down.SetPosition(wxPoint(on_box ? rect.x + 4 : rect.GetRight() - 4, rect.y + rect.height / 2));
        list->ProcessWindowEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(list);
        up.SetPosition(down.GetPosition());
        list->ProcessWindowEvent(up);
    };
    const std::vector<wxString> rows = Items(list);
    const size_t second = spike(1), third = spike(2);
    click(1, true);
    EXPECT_EQ(d->m_spike_data[second].m_type_code, -1);
    EXPECT_EQ(Items(list), rows);
    EXPECT_FALSE(list->IsChecked(1));
    EXPECT_EQ(d->m_spike_data[third].m_type_code, 1);
    click(2, false);
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(d->m_spike_data[third].m_type_code, 1);
    EXPECT_TRUE(list->IsChecked(2));
    // The space bar acts on the selected row, so this key reaches the third row because of the
    // click on its number just before.
    wxKeyEvent space(wxEVT_KEY_DOWN);
    space.m_keyCode = WXK_SPACE;
    space.SetEventObject(list);
    list->ProcessWindowEvent(space);
    EXPECT_EQ(d->m_spike_data[third].m_type_code, -1);
    EXPECT_FALSE(list->IsChecked(2));
    click(1, true);
    EXPECT_EQ(d->m_spike_data[second].m_type_code, 1);
    EXPECT_TRUE(list->IsChecked(1));
}

TEST_F(SpikeDialogTest, TheColourButtonTakesThePickedColour)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_NEW_TYPE);
    // The colour dialog is modal, so it is answered from inside the call: it must open with the
    // new type's red, and returning OK is what makes the dialog take over the chosen colour.
    wxTEST_DIALOG(Click(d, Dialog::ID_TYPE_COLOUR), zvotest::ExpectDriven<wxColourDialog>([](wxColourDialog& dialog) {
                      EXPECT_EQ(dialog.GetColourData().GetColour(), wxColour(255, 0, 0));
                      zvotest::ChooseColourInDialog(dialog, wxColour(10, 20, 30));
                      return wxID_OK;
                  }));
    EXPECT_EQ(d->m_spike_types[1].m_colour, wxColour(10, 20, 30));
    EXPECT_EQ(d->m_type_colour_button->GetBackgroundColour(), wxColour(10, 20, 30));
}

// Each side of the current type's rectangle moves one bound; the controls follow and the
// spikes wait for the next redraw to be sorted again.
TEST_F(SpikeDialogTest, DraggingASideOfTheRectangleMovesOneBound)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    AddType(d, 1, 2, 400, 800);
    Click(d, Dialog::ID_PLOT);
    ASSERT_EQ(d->m_graph_view, Dialog::VIEW_SORTING);
    CXYDataChart* chart = d->m_xy_chart;
    ASSERT_EQ(chart->m_cursor_mode, 4);
    EXPECT_EQ(chart->m_cursor_colour, wxColour(255, 0, 0));
    ASSERT_EQ(chart->m_polygon_points.size(), 4u);
    const double h_min = d->m_height_axis_min;
    // The span is rounded to float here because the expected bounds are compared to within 1e-9,
    // where a difference in rounding would show.
    const double h_span = float(d->m_height_axis_max - d->m_height_axis_min);
    const double w_min = d->m_width_axis_min;
    const double w_span = float(d->m_width_axis_max - d->m_width_axis_min);
    EXPECT_NEAR(chart->m_polygon_points[0].m_x, (1 - h_min) / h_span, 1e-6);
    EXPECT_NEAR(chart->m_polygon_points[2].m_y, (800 - w_min) / w_span, 1e-6);
    struct Case
    {
        // Side 1 is the height minimum, 2 the width minimum, 3 the height maximum and 4 the width
        // maximum. Odd sides move along x and even ones along y.
        int side;
        double fraction;
        double height_min, height_max, width_min, width_max;
    };
    const double x = 0.25;
    const double h = h_min + x * h_span;
    const double w = w_min + x * w_span;
    // The cases build on each other: each drag changes one bound, and the bounds moved earlier
    // must keep their values. The order of the rows therefore matters.
    const Case cases[] = {
        {1, x, h, 2, 400, 800},
        {2, x, h, 2, w, 800},
        {3, 0.8, h, h_min + 0.8 * h_span, w, 800},
        {4, 0.8, h, h_min + 0.8 * h_span, w, w_min + 0.8 * w_span},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        std::vector<wxPoint2DDouble>& p = chart->m_polygon_points;
        // A side joins two neighbouring corners: side 1 runs from point 3 to point 0, side 2 from
        // 0 to 1, side 3 from 1 to 2 and side 4 from 2 to 3. Both corners move together so that
        // the shape stays a rectangle.
        wxPoint2DDouble& a = p[size_t(c.side == 1 ? 3 : c.side - 2)];
        wxPoint2DDouble& b = p[size_t(c.side - 1)];
        if (c.side % 2 == 1)
            a.m_x = b.m_x = c.fraction;
        else
            a.m_y = b.m_y = c.fraction;
        // Tells the handler which side was dragged; the event itself carries no side.
        chart->m_active_cursor = c.side;
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::ID_XY_CHART);
        moved.SetEventObject(chart);
        chart->GetEventHandler()->ProcessEvent(moved);
        const CSpikeClassifierParameters& t = d->m_spike_types[1];
        EXPECT_NEAR(t.m_height_min, c.height_min, 1e-9);
        EXPECT_NEAR(t.m_height_max, c.height_max, 1e-9);
        EXPECT_NEAR(t.m_width_min, c.width_min, 1e-9);
        EXPECT_NEAR(t.m_width_max, c.width_max, 1e-9);
        // The controls show rounded values, hence the wide tolerance. The exact bounds are those
        // in the type, checked above.
        EXPECT_NEAR(d->m_height_min_spin->GetValue(), c.height_min, 0.5);
        EXPECT_NEAR(d->m_width_max_spin->GetValue(), c.width_max, 0.5);
        // Sorting is only flagged, and no graph update is requested, so a drag does not sort all
        // spikes again at each mouse movement.
        EXPECT_TRUE(d->m_sort_needed);
        EXPECT_FALSE(d->m_update_graph);
    }
}

// A block of 5 kS/s shown beside a faster one at 20,000 display points a second: the
// cursors, in display points, select the block's samples under them (four points a sample),
// and the spikes' rate is the block's.
TEST_F(SpikeDialogTest, ASelectionOnADisplayFasterThanTheBlockFindsTheSpikesUnderTheCursors)
{
    const wxDateTime start(1, wxDateTime::Jan, 2026, 10, 0, 0);
    // 20000 samples at 5000 a second last 4 seconds, so the second block starts right where this
    // one ends.
    zvotest::AddEcgRecording(document.doc, 5000, 20000, {wxT("Nerve SPIKE"), wxT("Flat")}, zvotest::SpikeTestSignal,
                             4.0, 0, start);
    zvotest::AddEcgRecording(document.doc, zvotest::SPIKE_TEST_RATE, 20000, {wxT("Nerve SPIKE"), wxT("Flat")},
                             zvotest::SpikeTestSignal, 5.0, 1, start + wxTimeSpan::Seconds(4));
    // The display starts 3.5 seconds in, which is sample 17500 of the slow block. The later
    // cursor, at display point 8100, is 0.405 seconds further on and so still inside that block.
    zvotest::ShowDisplayWindow(document.doc, 3.5, 1.0);
    if (CDisplayChannel* channel = document.doc.FindDsplChannelByMappedIndex(0))
        channel->SetScale(4.0, 0.75);
    document.doc.GetDisplayWindow().m_num_cursors = 2;
    document.doc.GetDisplayWindow().SetCursorPositions(-1, -1);
    // The test depends on this: if the display ran at the block's own 5000, display points and
    // samples would coincide and a wrong conversion would go unnoticed.
    ASSERT_EQ(document.doc.GetDisplayWindow().m_current_display_speed, 20000.0f);
    Dialog* d = Open();
    Select(d->m_data_range_combo, 0);
    MoveCursors(d, 2100.0f, 8100.0f);
    Click(d, Dialog::ID_FIND_SPIKES);
    // Display points 2100 to 8100 are samples 525 to 2025 after the display start's 17,500:
    // the peaks at 18,500 and 19,000 (the one at 19,500, the search's last, is not classified).
    ASSERT_EQ(d->m_spike_data.size(), 4u);
    EXPECT_EQ(d->m_spike_data[0].m_block_index, 18500);
    EXPECT_EQ(d->m_spike_data[1].m_block_index, 19000);
    // At 5 kS/s shape A is 6 samples wide: 1200 us.
    EXPECT_EQ(ShapeOf(18500), 0);
    EXPECT_DOUBLE_EQ(d->m_spike_data[0].m_width, 1200.0);
    EXPECT_EQ(d->m_sampling_speed, 5000.0f);
    // The window keeps its 100 ms, so the waveform's length follows the block's rate: 500 samples
    // here against 2000 at 20000 a second.
    EXPECT_EQ(d->m_spike_waveforms[0].size(), 500u);
}

// The dialog's record goes into the data file with the document and comes back from it: the
// seven numbers, the types' strings with their group separators, the mark texts.
TEST_F(SpikeDialogTest, TheRecordRoundTripsThroughTheDataFile)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    AddType(d, 0, 10, 300, 600);
    AddType(d, 1.5, 2.5, 400, 900);
    // Set in the type itself, past the controls, to bring a number with more than six digits into
    // the stored string.
    d->m_spike_types[2].m_width_max = 1234567;
    // A colour without a name is stored as rgb(10, 20, 30), while the first type's is stored by
    // its name, so both forms go through the file.
    d->m_spike_types[2].m_colour = wxColour(10, 20, 30);
    Select(d->m_data_range_combo, 2);
    // The record is looked up in the document after the close, with no explicit save by the test:
    // closing has to bring the controls' state into the document before the file is written.
    d->Close();
    zvotest::Settle();
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE);
    ASSERT_EQ(stored.m_parameters.size(), 7u);
    EXPECT_EQ(stored.m_parameters[0], 2);
    EXPECT_EQ(stored.m_parameters[6], 3);

    const wxString path = environment.UserFolder() + wxT("/spikes.zvodata");
    ASSERT_EQ(document.doc.SaveFile(path, false, true), 0);
    // The file is read into a second document with a folder of its own, so the values compared
    // below come from the file and not from the first document's memory.
    zvotest::TestDocument reopened{environment.UserFolder() + wxT("/reopened")};
    bool mismatch = true;
    ASSERT_EQ(reopened.doc.LoadFile(path, mismatch, true, false), 0);
    const COfflineCalcData& read = reopened.Module().GetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE);
    ASSERT_EQ(read.m_parameters.size(), 7u);
    for (size_t k = 0; k < 7; ++k)
        EXPECT_NEAR(read.m_parameters[k], stored.m_parameters[k], 1e-6) << k;
    // Two type strings and the three mark texts.
    ASSERT_EQ(read.m_text_parameters.size(), 5u);
    EXPECT_EQ(read.m_text_parameters[0], TypeText(600, 300, 10, 0, "red"));
    EXPECT_EQ(read.m_text_parameters[1],
              "2" + GS + "1.23457e+06" + GS + "400" + GS + "2.5" + GS + "1.5" + GS + "rgb(10, 20, 30)");
    for (size_t k = 2; k < 5; ++k)
        EXPECT_EQ(read.m_text_parameters[k], "None");
    // For the outside check: the file stays where the test tool looks for it.
    wxString keep;
    if (wxGetEnv(wxT("ZVO_SPIKE_DATA_FILE"), &keep))
        wxCopyFile(path, keep);
}

// Changing a detection setting marks the present result as out of date but keeps it, so the spikes
// stay available until the user asks for a new search.
TEST_F(SpikeDialogTest, DetectionSettingsOnlyAskForANewDetection)
{
    RecordSpikes();
    Dialog* d = Open();
    Click(d, Dialog::ID_FIND_SPIKES);
    const size_t found = d->m_spike_data.size();
    ASSERT_FALSE(d->m_detect_needed);
    d->m_sensitivity_spin->SetValue(3);
    // Setting the value from code sends no event, so the change a user would cause is sent by
    // hand.
    wxSpinEvent changed(wxEVT_SPINCTRL, Dialog::ID_SENSITIVITY);
    changed.SetEventObject(d->m_sensitivity_spin);
    d->m_sensitivity_spin->GetEventHandler()->ProcessEvent(changed);
    EXPECT_TRUE(d->m_detect_needed);
    EXPECT_EQ(d->m_spike_data.size(), found);
    // A channel without a display channel changes nothing.
    d->m_channel_combo->Append(wxT("Gone"), reinterpret_cast<void*>(intptr_t(40)));
    Select(d->m_channel_combo, 2);
    EXPECT_EQ(d->m_calc_data.m_channels[0], 40);
    EXPECT_EQ(d->m_display_channel, nullptr);
    wxCommandEvent find(wxEVT_BUTTON, Dialog::ID_FIND_SPIKES);
    // The handler must notice that there is no display channel before it touches the results; the
    // number of spikes found earlier stays the same.
    d->OnCalculateButtonClick(find);
    EXPECT_EQ(d->m_spike_data.size(), found);
}

TEST_F(SpikeDialogTest, ScreenshotOfTheWindowAfterFindSpikes)
{
    // The pictures are written on request: without the environment variable the test is skipped
    // before it opens anything.
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    RecordSpikes();
    Dialog* d = Open();
    d->SetSize(1100, 750);
    zvotest::Settle();
    MoveCursors(d, 6100.0f, 12100.0f);
    Click(d, Dialog::ID_FIND_SPIKES);
    AddType(d, 0.5, 2.5, 300, 600);
    Click(d, Dialog::ID_PLOT);
    zvotest::Settle();
    zvotest::SaveDialogPicture(*d, wxString(pictures) + wxT("/spike-dialog.png"));
    // Brings the Discriminator page to the front, so that the second picture shows the type's
    // window controls.
    d->m_notebook->SetSelection(1);
    zvotest::SaveDialogPicture(*d, wxString(pictures) + wxT("/spike-discriminator.png"));
}

} // namespace spikedialogtest
