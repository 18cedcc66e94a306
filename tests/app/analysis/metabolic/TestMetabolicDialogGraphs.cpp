// The metabolic analysis dialog after Calculate on a ramp test: each row's heart-rate zone
// and the zones' statistics, the anaerobic threshold from the automatic or the dragged
// segments and the heart rate at it, the graph menu of each mode, the graphs' channel checks
// and the graphs drawn.
#include "MetabolicDialogFixture.h"

#include "AppResources.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CMetabolicCalculationsDialog.h"
#include "CMetabolicSummaryHtml.h"
#include "CMetabolicThreshold.h"
#include "CMetabolicZones.h"
#include "CNotBuiltReport.h"
#include "CXYDataChart.h"
#include "CZvoMessageHook.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using zvotest::Dialog;

using MetabolicGraphsTest = zvotest::MetabolicDialogFixture;
using zvotest::Boxes;

// The zone of each row is worked out again here from the zones' bounds and compared with what the
// dialog stored, painted and summed up.
TEST_F(MetabolicGraphsTest, EachRowTakesItsZoneColourAndTheZonesTheirStatistics)
{
    // The two modes lay out their columns differently, so m_ColHR and the column set are taken
    // anew for each.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Dialog* d = Calculated(mode);
        ASSERT_GT(d->m_cycle_values.size(), 10u);
        const CMetabolicZones zones = Zones(d);
        EXPECT_GT(zones.high_hr[4], 150);
        ASSERT_EQ(d->m_RowZone.size(), d->m_cycle_values.size());
        std::vector<int> expected;
        size_t zoned = 0;
        for (size_t i = 0; i < d->m_cycle_values.size(); ++i) {
            const int z = zones.ZoneOf(d->m_cycle_values[i][size_t(d->m_ColHR)]);
            // Rows outside every zone are kept too, with their negative number, because Statistics
            // needs one entry for each row.
            expected.push_back(z);
            EXPECT_EQ(d->m_RowZone[i], z) << i;
            // Such a row has no zone colour, and a negative index into m_ZoneColour must not be
            // formed.
            if (z < 0)
                continue;
            ++zoned;
            // Result row i stands at m_units_row + i in the grid. Column 3 serves as a sample of
            // the row's colour.
            EXPECT_EQ(d->m_results_table->GetCellBackgroundColour(d->m_units_row + int(i), 3),
                      d->m_ZoneColour[size_t(z)])
                << i;
        }
        // The ramp climbs through several zones.
        EXPECT_GT(zoned, 5u);
        // The statistics are computed from the expected zones and not from m_RowZone, so they do
        // not lean on the dialog's own assignment.
        const auto statistics =
            CZoneData::Statistics(d->m_cycle_values, CMetabolicColumns::ForMode(mode), expected, d->m_ExerciseRows);
        ASSERT_EQ(d->m_Zones.size(), 5u);
        for (size_t z = 0; z < 5; ++z) {
            EXPECT_EQ(d->m_Zones[z].m_min_hr, statistics[z].m_min_hr);
            EXPECT_EQ(d->m_Zones[z].m_max_rel_vo2, statistics[z].m_max_rel_vo2);
            EXPECT_EQ(d->m_Zones[z].m_max_calories, statistics[z].m_max_calories);
        }
    }
}

// Follows the dialog's own chain with the same inputs: find the two segments, fit a line to each,
// take the threshold from the lines, then find the row nearest in meaning to it and its heart
// rate.
TEST_F(MetabolicGraphsTest, TheThresholdFromTheAutomaticSegmentsAndTheHeartRateAtIt)
{
    Dialog* d = Calculated(1);
    const CMetabolicColumns columns = CMetabolicColumns::ForMode(1);
    const auto segments = CMetabolicThreshold::FindSegments(d->m_cycle_values, columns, d->m_RowZone, d->m_ExerciseRows,
                                                            d->m_MaxVO2, d->m_MinVO2);
    EXPECT_EQ(d->m_ATSeg1First, segments.seg1_first);
    EXPECT_EQ(d->m_ATSeg1Last, segments.seg1_last);
    EXPECT_EQ(d->m_ATSeg2First, segments.seg2_first);
    EXPECT_EQ(d->m_ATSeg2Last, segments.seg2_last);
    const auto lines = CMetabolicThreshold::Fit(d->m_cycle_values, columns, d->m_ExerciseRows, segments);
    // The fitted values are worth comparing only when both lines could be made.
    ASSERT_TRUE(lines.fitted);
    EXPECT_DOUBLE_EQ(d->m_ATVO2, lines.at_vo2);
    EXPECT_DOUBLE_EQ(d->m_ATSlope1, lines.slope1);
    EXPECT_DOUBLE_EQ(d->m_ATIntercept2, lines.intercept2);
    // A negative result means that no row matches the threshold. Both outcomes are accepted, but
    // each must show consistently in m_ATHR and in the label.
    const int row = CMetabolicThreshold::ThresholdRow(d->m_cycle_values, columns, d->m_ExerciseRows, lines.at_vo2);
    EXPECT_EQ(d->m_ATRow, row);
    if (row >= 0) {
        // The heart rate is cut to a whole number, so a row with 152.8 gives 152.
        EXPECT_EQ(d->m_ATHR, int(d->m_cycle_values[size_t(row)][size_t(d->m_ColHR)]));
        EXPECT_EQ(d->m_ATHRText->GetLabel(), wxString::Format("HR at AT= %d bpm", d->m_ATHR));
    } else {
        EXPECT_EQ(d->m_ATHR, -1);
        EXPECT_EQ(d->m_ATHRText->GetLabel(), "");
    }

    // Zones based on the heart rate at the threshold follow it.
    if (d->m_ATHR > 0) {
        // Selection 1 bases the zones on the heart rate at the threshold. Setting it from code
        // recomputes nothing, so CalculateHRatAT is called to bring the bounds up to date.
        d->m_ZoneBasisCombo->SetSelection(1);
        d->CalculateHRatAT();
        // Whole-number division: 95 percent of 153 bpm is 14535 / 100, which gives 145.
        EXPECT_EQ(d->m_ZoneHighHR[4], d->m_ZoneMaxPct[4] * d->m_ATHR / 100);
    }
}

TEST_F(MetabolicGraphsTest, CalculateAtFromTheDraggedMarkersOrAfresh)
{
    // Collects the message boxes and answers them with No until yes is set.
    Boxes boxes;
    Dialog* d = Calculated(1);
    // The question is asked on this graph only, as the last part of the test shows.
    View(d, 1);
    ASSERT_EQ(d->m_graph_view, 1);
    // Kept as the reference for both the No answer and the later calculation on another graph.
    const double automatic = d->m_ATVO2;
    ASSERT_GT(automatic, 0);
    // The markers: the threshold, the heart-rate label and the four segment bounds.
    std::vector<float> markers;
    d->m_xy_chart->GetOnlyCursorLocations(markers);
    ASSERT_EQ(markers.size(), 6u);

    // "No": the automatic segments again.
    Press(d, Dialog::ID_CALCULATE_AT);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Remember manually selected AT calculation segments?");
    EXPECT_EQ(boxes.captions[0], "AT Calculation");
    EXPECT_DOUBLE_EQ(d->m_ATVO2, automatic);

    // "Yes": the segments between the dragged bounds 2-3 and 4-5.
    std::vector<float> dragged = {markers[0], markers[1], 0.05f, 0.35f, 0.6f, 0.95f};
    std::vector<wxString> labels = {wxT("AT"), wxT("HR"), wxT("1"), wxT("2"), wxT("3"), wxT("4")};
    d->m_xy_chart->SetMultipleCursors(1, dragged, 1, labels, true, {0.1f, 0.95f, 0.1f, 0.1f, 0.1f, 0.1f}, *wxBLUE);
    boxes.yes = true;
    Press(d, Dialog::ID_CALCULATE_AT);
    ASSERT_EQ(boxes.messages.size(), 2u);
    const double span = d->m_MaxVO2 - d->m_MinVO2;
    // The fractions turned into VO2 the way the dialog does it. With a range from 5 to 45 the span
    // is 40, and 0.05, 0.35, 0.6 and 0.95 become 7, 19, 29 and 43.
    const std::array<float, 4> range = {float(0.05f * span + d->m_MinVO2), float(0.35f * span + d->m_MinVO2),
                                        float(0.6f * span + d->m_MinVO2), float(0.95f * span + d->m_MinVO2)};
    // The positions pass through the chart as floats, so the tolerance follows the span: 0.04 for
    // a span of 40.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(d->m_ATRange[k], range[k], 1e-3 * span) << k;
    // Uses the range the dialog stored and not the one computed above, so that a tiny rounding
    // difference can't move a row in or out of a segment.
    const auto segments = CMetabolicThreshold::SegmentsInRanges(d->m_cycle_values, CMetabolicColumns::ForMode(1),
                                                                d->m_ExerciseRows, d->m_ATRange);
    EXPECT_EQ(d->m_ATSeg1First, segments.seg1_first);
    EXPECT_EQ(d->m_ATSeg2Last, segments.seg2_last);
    const auto lines =
        CMetabolicThreshold::Fit(d->m_cycle_values, CMetabolicColumns::ForMode(1), d->m_ExerciseRows, segments);
    EXPECT_DOUBLE_EQ(d->m_ATVO2, lines.at_vo2);

    // On another graph nothing is asked.
    View(d, 2);
    Press(d, Dialog::ID_CALCULATE_AT);
    EXPECT_EQ(boxes.messages.size(), 2u);
    EXPECT_DOUBLE_EQ(d->m_ATVO2, automatic);
}

// Covers the live path while a marker is dragged: the chart's event makes the dialog read the
// first marker, turn its place into VO2 and look up the row again.
TEST_F(MetabolicGraphsTest, DraggingTheThresholdMarkerSetsItInThousandths)
{
    Dialog* d = Calculated(1);
    View(d, 1);
    std::vector<float> markers;
    d->m_xy_chart->GetOnlyCursorLocations(markers);
    ASSERT_FALSE(markers.empty());
    // Only the threshold marker moves, to the middle of the axis. The others keep their places.
    markers[0] = 0.5f;
    std::vector<wxString> labels(markers.size(), wxT("m"));
    d->m_xy_chart->SetMultipleCursors(1, markers, 1, labels, true, std::vector<float>(markers.size(), 0.1f), *wxBLUE);
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, Dialog::ID_XY_CHART);
    moved.SetEventObject(d->m_xy_chart);
    // Sent to the chart and not to the dialog: a command event climbs to the parent windows until
    // a table holds it.
    d->m_xy_chart->GetEventHandler()->ProcessEvent(moved);
    const double v = 0.5f * (d->m_x_max - d->m_x_min) + d->m_x_min;
    // The value is cut, not rounded, to three decimals: 23.4567 becomes 23456 and then 23.456.
    EXPECT_DOUBLE_EQ(d->m_ATVO2, int(v * 1000.0) / 1000.0);
    // The row is searched with the uncut value v, so the expectation must not use m_ATVO2.
    const int row =
        CMetabolicThreshold::ThresholdRow(d->m_cycle_values, CMetabolicColumns::ForMode(1), d->m_ExerciseRows, v);
    EXPECT_EQ(d->m_ATRow, row);
}

TEST_F(MetabolicGraphsTest, TheGraphMenuOfEachMode)
{
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        Dialog* d = Calculated(mode);
        std::vector<wxString> items;
        std::vector<int> ids;
        // The hook receives the finished menu in place of a popup that would wait for the user,
        // and copies the labels and ids out while the menu exists.
        AppResources::InstallPopupMenuHook([&](wxWindow*, wxMenu& menu, const wxPoint&) {
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                items.push_back(item->GetItemLabelText());
                ids.push_back(item->GetId());
            }
        });
        wxCommandEvent open(wxEVT_BUTTON, Dialog::ID_GRAPH_MENU);
        d->OnGraphMenu(open);
        // Removed within the loop, since the hook refers to items and ids, which end with this
        // pass.
        AppResources::InstallPopupMenuHook(nullptr);
        std::vector<wxString> expected = {"Copy Graph",
                                          "View METABOLIC",
                                          "VCO2 vs VO2",
                                          "VE vs VO2",
                                          "VE vs VCO2",
                                          "HR & VCO2 vs VO2",
                                          "TV vs VE",
                                          "% Fat & % Carb",
                                          "% Fat vs HR",
                                          "VE vs Watts",
                                          "HR & VO2/HR vs Watts",
                                          "VO2 & VCO2 vs Watts",
                                          "VE/VO2 & VE/VCO2 vs Watts",
                                          "REE vs Watts",
                                          "Custom Graph1",
                                          "Custom Graph2",
                                          "Trend HR",
                                          "Trend VO2",
                                          "Trend VCO2"};
        // Index 6 is "TV vs VE", which only mode 1 offers.
        if (mode != 1)
            expected.erase(expected.begin() + 6);
        EXPECT_EQ(items, expected);
        ASSERT_EQ(ids.size(), expected.size());
        EXPECT_EQ(ids[0], Dialog::ID_COPY_GRAPH);
        EXPECT_EQ(ids[1], 10067);
        // An id follows the graph's number and not its place in the menu: the last entry is at
        // index 18 in mode 1 and 17 in mode 0, but is graph 15 in both.
        EXPECT_EQ(ids.back(), 10067 + 15);
    }
}

TEST_F(MetabolicGraphsTest, TheGraphsDrawnAndThoseThatNeedAChannel)
{
    Boxes boxes;
    Dialog* d = Calculated(1);
    // The metabolic graph: VO2, VCO2 and RER against time and the five zone strips.
    View(d, 0);
    EXPECT_EQ(d->m_graph_view, 0);
    // Three curves and one strip for each of the five zones.
    EXPECT_EQ(d->m_graph_series.size(), 8u);
    EXPECT_FALSE(d->m_Points1.empty());
    // Points are stored as fractions of the axis, not in its units. The small excess over 1 allows
    // for rounding.
    for (const wxPoint2DDouble& p : d->m_Points1) {
        EXPECT_GE(p.m_x, 0);
        EXPECT_LE(p.m_x, 1.0001);
    }
    // These graphs do not need a work rate. Graphs 4 and 12 do need the heart-rate channel, which
    // is still there at this point.
    for (int graph : {1, 2, 3, 4, 5, 11, 12}) {
        SCOPED_TRACE(graph);
        View(d, graph);
        EXPECT_EQ(d->m_graph_view, graph);
        // Some slots stay empty (no series); every point drawn is a number.
        size_t points = 0;
        for (const auto* series : d->m_graph_series) {
            if (!series)
                continue;
            points += series->size();
            for (const wxPoint2DDouble& p : *series)
                EXPECT_TRUE(std::isfinite(p.m_x) && std::isfinite(p.m_y));
        }
        EXPECT_GT(points, 5u);
    }
    EXPECT_TRUE(boxes.messages.empty());

    // The work-rate graphs against the ramp's watts, and a trend over no earlier tests.
    for (int graph : {6, 7, 8, 9, 10}) {
        SCOPED_TRACE(graph);
        View(d, graph);
        EXPECT_EQ(d->m_graph_view, graph);
        // All five share the work rate as their X column, which the double click on a row also
        // depends on.
        EXPECT_EQ(d->m_GraphXCol, d->m_ColWatts);
        EXPECT_FALSE(d->m_Points1.empty());
    }
    // With no earlier tests to show, the trend still draws its three series on an X axis that ends
    // at 5.
    View(d, 13);
    EXPECT_EQ(d->m_graph_series.size(), 3u);
    EXPECT_EQ(d->m_x_max, 5);
    // Calculating again with it chosen draws it again.
    Press(d, Dialog::ID_CALCULATE);
    zvotest::Settle();
    EXPECT_EQ(d->m_graph_view, 13);
    EXPECT_EQ(d->m_graph_series.size(), 3u);
    EXPECT_TRUE(boxes.messages.empty());

    // Without a heart-rate channel or a work rate the graphs that need one refuse.
    d->m_HRCh = -1;
    View(d, 4);
    d->m_HasWatts = false;
    View(d, 6);
    // Given back so that graph 7, which needs both, is refused for the missing heart rate and not
    // for the work rate.
    d->m_HasWatts = true;
    View(d, 7);
    View(d, 12);
    const std::vector<wxString> expected = {"No Heart Rate Channel Selected.", "No Energy Channel Selected.",
                                            "No Heart Rate Channel Selected.", "No Heart Rate Channel Selected."};
    EXPECT_EQ(boxes.messages, expected);
    EXPECT_EQ(boxes.captions[0], "Message");
}

// The time graphs draw a strip of each zone after their curves, holding the checked rows of
// the zone at their share of the rows; the V-slope graph draws only the strips of zones with
// checked exercise rows, at the rows' VO2. An unchecked row is in no curve and no strip.
TEST_F(MetabolicGraphsTest, TheZoneStripsHoldTheCheckedRowsOfTheirZone)
{
    Dialog* d = Calculated(1);
    const size_t n = d->m_cycle_values.size();
    ASSERT_GT(n, 10u);
    // The value n stands for "not found", which the assertion after the loop rules out.
    size_t unchecked = n;
    // The row must have a zone and be an exercise row. Only then does unchecking it take a point
    // away from the time graphs' strip and from the V-slope strip alike.
    for (size_t i = 0; i < n && unchecked == n; ++i)
        if (d->m_RowZone[i] >= 0 && int(i) < d->m_ExerciseRows)
            unchecked = i;
    ASSERT_LT(unchecked, n);
    // The graphs read the check marks when they are drawn, so each View below picks up the change.
    d->m_cycle_list->Check(unsigned(unchecked), false);
    auto shown = [&](size_t i) { return i != unchecked && d->m_cycle_list->IsChecked(unsigned(i)); };
    // The number of curves is also the index of the first strip, as the strips follow directly:
    // series 3 for graph 0 and series 2 for graph 11.
    const struct
    {
        int graph;
        size_t curves;
    } time_graphs[] = {{0, 3}, {11, 2}};
    for (const auto& g : time_graphs) {
        SCOPED_TRACE(g.graph);
        View(d, g.graph);
        ASSERT_EQ(d->m_graph_series.size(), g.curves + 5);
        size_t rows = 0;
        for (size_t i = 0; i < n; ++i)
            rows += shown(i) ? 1 : 0;
        for (size_t c = 0; c < g.curves; ++c)
            EXPECT_EQ(d->m_graph_series[c]->size(), rows) << c;
        for (size_t z = 0; z < 5; ++z) {
            // The series are pointers to the dialog's own vectors, so the address is compared and
            // not the contents.
            EXPECT_EQ(d->m_graph_series[g.curves + z], &d->m_ZoneMarks[z]);
            EXPECT_EQ(d->m_graph_colours[g.curves + z], d->m_ZoneColour[z]);
            EXPECT_EQ(d->m_graph_markers[g.curves + z], 9);
            std::vector<wxPoint2DDouble> expected;
            // The index i counts unchecked rows as well, so leaving one out does not shift the
            // rest: row 10 of 40 stays at 0.25. The division is done in float and then widened, to
            // match the stored points exactly.
            for (size_t i = 0; i < n; ++i)
                if (shown(i) && d->m_RowZone[i] == int(z))
                    expected.emplace_back(double(float(i) / float(n)), 0.001);
            EXPECT_EQ(d->m_ZoneMarks[z], expected) << z;
        }
    }

    View(d, 1);
    // With a threshold the graph begins with the points and the two fitted lines, and the strips
    // start at series 3.
    ASSERT_GT(d->m_ATVO2, 0);
    ASSERT_GE(d->m_graph_series.size(), 3u);
    EXPECT_EQ(std::vector<int>(d->m_graph_markers.begin(), d->m_graph_markers.begin() + 3),
              (std::vector<int>{0, 2, 2}));
    std::vector<size_t> strips;
    for (size_t z = 0; z < 5; ++z) {
        size_t rows = 0;
        // Unlike the time graphs, rows after the exercise part do not count here.
        for (size_t i = 0; i < n && int(i) < d->m_ExerciseRows; ++i)
            rows += shown(i) && d->m_RowZone[i] == int(z) ? 1 : 0;
        EXPECT_EQ(d->m_ZoneMarks[z].size(), rows) << z;
        for (const wxPoint2DDouble& p : d->m_ZoneMarks[z])
            EXPECT_EQ(p.m_y, 0.01);
        // Empty zones get no series, so a strip's place no longer tells its zone. With rows only
        // in zones 1 and 3, series 3 belongs to zone 1 and series 4 to zone 3.
        if (rows > 0)
            strips.push_back(z);
    }
    ASSERT_FALSE(strips.empty());
    ASSERT_EQ(d->m_graph_series.size(), 3 + strips.size());
    for (size_t k = 0; k < strips.size(); ++k) {
        EXPECT_EQ(d->m_graph_series[3 + k], &d->m_ZoneMarks[strips[k]]);
        EXPECT_EQ(d->m_graph_markers[3 + k], 9);
    }
}

// Starts from a valid threshold, so the cleared values below are shown to be reset and not merely
// never set.
TEST_F(MetabolicGraphsTest, TooFewRowsInASegmentLeaveNoThresholdAndNoMarkers)
{
    Dialog* d = Calculated(1);
    View(d, 1);
    ASSERT_GT(d->m_ATVO2, 0);
    // Leaves the first segment too short for a line, without touching the second.
    d->m_ATSeg1Last = d->m_ATSeg1First + 2;
    d->CalculateAT();
    // Zero marks a missing threshold, slope or intercept, while the heart rate and the row use -1,
    // because 0 is a valid row.
    EXPECT_EQ(d->m_ATVO2, 0);
    EXPECT_EQ(d->m_ATSlope1, 0);
    EXPECT_EQ(d->m_ATIntercept2, 0);
    EXPECT_EQ(d->m_ATHR, -1);
    EXPECT_EQ(d->m_ATRow, -1);
    EXPECT_EQ(d->m_ATHRText->GetLabel(), "");
    // Called directly, so that the graph is drawn from the values CalculateAT has just left.
    d->DrawVCO2_VO2Graph();
    std::vector<float> markers;
    d->m_xy_chart->GetOnlyCursorLocations(markers);
    EXPECT_TRUE(markers.empty());
    // The rows alone, without the two lines.
    EXPECT_EQ(d->m_graph_series.size(), 1u);
}

// The values typed into the controls must reach the test record in metric units and the HTML in
// escaped form, and the channel supplies the pressure behind the volume factor.
TEST_F(MetabolicGraphsTest, TheSummaryFromTheControlsAndTheVolumeChannel)
{
    Dialog* d = Calculated(0);
    // The angle brackets would be read as a tag in the page, so they have to come out as entities.
    d->m_NameText->SetValue(wxT("Ann <Lee>"));
    d->m_ProtocolText->SetValue(wxT("Ramp"));
    d->m_AgeSpin->SetValue(41);
    // With unit selection 1 the height is converted by 2.54, so 70 becomes 177.8. The weight is
    // divided by 2.2, so 180 becomes about 81.8.
    d->m_HeightSpin->SetValue(70);
    d->m_HeightUnitCombo->SetSelection(1);
    d->m_WeightSpin->SetValue(180);
    d->m_WeightUnitCombo->SetSelection(1);
    d->m_FlowRateSpin->SetValue(150);
    // Elements 19 and 20 are read as a pair, so the vector must reach at least that far.
    d->m_calc_data.m_parameters.resize(22);
    d->m_calc_data.m_parameters[19] = 120;
    d->m_calc_data.m_parameters[20] = 80;

    CChannelUnitsSettings units;
    CCompChannelSettings comp;
    comp.m_extra_parameters.assign(12, 0.0);
    comp.m_extra_parameters[0] = 745;
    comp.m_extra_parameters[1] = 30;
    comp.m_extra_parameters[2] = 20;
    // With -1 as the start pressure, the factor comes from the first extra parameter: 745 / 698,
    // about 1.067.
    comp.m_start_barometric_pressure = -1;
    // The channel is given pointers to units and comp, which are declared before it and so outlive
    // it.
    CDisplayChannel channel(TestDisplayWindow(), 2, 0, &units, &comp);
    d->UpdateInfoString(&channel);
    EXPECT_EQ(d->m_CurrentTest.m_age, 41);
    EXPECT_DOUBLE_EQ(d->m_CurrentTest.m_height, 177.8);
    EXPECT_DOUBLE_EQ(d->m_CurrentTest.m_weight, 180 / 2.2);
    EXPECT_TRUE(d->m_PatientInfoHtml.Contains(wxT("<td>Ann &lt;Lee&gt;</td>")));
    EXPECT_TRUE(d->m_PatientInfoHtml.Contains(wxT("<td>120 / 80 </td>")));
    EXPECT_TRUE(d->m_TestInfoHtml.Contains(wxT("<td>150 (ml/min)</td>")));
    EXPECT_TRUE(d->m_TestInfoHtml.Contains(wxT("<tr><td>Chamber Temp</td><td>30.0 deg </td></tr>")));
    EXPECT_TRUE(d->m_info_text.StartsWith(wxT("<h1>Metabolic Results <small>Date: ")));
    EXPECT_DOUBLE_EQ(d->m_VolumeFactor, 745.0 / 698.0);

    // Without a channel the rows go and the factor stays.
    d->UpdateInfoString(nullptr);
    EXPECT_FALSE(d->m_TestInfoHtml.Contains(wxT("Baro. Pressure")));
    EXPECT_DOUBLE_EQ(d->m_VolumeFactor, 745.0 / 698.0);

    // Opening the "Zones" page rebuilds it from the controls: the recorded volume channel
    // is a raw one, with no pressure.
    d->m_NameText->SetValue(wxT("Bo"));
    // SetSelection sends the page-changed event itself, so the new name can appear without another
    // call to UpdateInfoString.
    d->m_Notebook->SetSelection(2);
    zvotest::Settle();
    EXPECT_TRUE(d->m_PatientInfoHtml.Contains(wxT("<td>Bo</td>")));
}

// The columns of the picture where the colour stands, in order.
std::vector<int> ColumnsOf(const wxImage& image, const wxColour& colour)
{
    std::vector<int> columns;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue()) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(MetabolicGraphsTest, TheCopiedPicturesShowTheZoneStripsAndTheThresholdMarker)
{
    Dialog* d = Calculated(1);
    // The window is shown and its events are handled before anything is copied, so the chart has
    // its final size.
    d->Show();
    zvotest::Settle();
    View(d, 0);
    zvotest::Settle();
    const wxImage metabolic = d->CopyGraph().ConvertToImage();
    // The zones the ramp passes through, left to right in zone order.
    double last_middle = -1;
    int zones_seen = 0;
    for (size_t z = 0; z < 5; ++z) {
        // A zone with a single row or none may leave too little colour to measure, so it is
        // skipped.
        if (std::count(d->m_RowZone.begin(), d->m_RowZone.end(), int(z)) < 2)
            continue;
        const std::vector<int> columns = ColumnsOf(metabolic, d->m_ZoneColour[z]);
        SCOPED_TRACE(z);
        ASSERT_GT(columns.size(), 3u);
        // The middle between the first and the last column found, which orders the strips even
        // where a zone's colour has gaps.
        const double middle = 0.5 * (columns.front() + columns.back());
        EXPECT_GT(middle, last_middle);
        last_middle = middle;
        ++zones_seen;
    }
    EXPECT_GE(zones_seen, 2);

    // The V-slope graph: the threshold's blue marker at its place across the chart.
    View(d, 1);
    zvotest::Settle();
    ASSERT_GT(d->m_ATVO2, 0);
    const wxImage vslope = d->CopyGraph().ConvertToImage();
    const std::vector<int> blue = ColumnsOf(vslope, *wxBLUE);
    ASSERT_FALSE(blue.empty());
    const wxRect chart = d->m_xy_chart->GetRect();
    const double at = (d->m_ATVO2 - d->m_x_min) / (d->m_x_max - d->m_x_min);
    // The chart's own offset is added because the column is counted from the picture's left edge:
    // at 0.5 in a chart 400 wide that starts at 10, the marker is expected at 210.
    const int at_column = chart.x + int(at * chart.width);
    // Three columns of slack on either side cover rounding and the width of the line.
    const bool near_at = std::any_of(blue.begin(), blue.end(), [&](int x) { return std::abs(x - at_column) <= 3; });
    EXPECT_TRUE(near_at) << at_column;
    // Both lines and the points in black.
    EXPECT_GT(ColumnsOf(vslope, *wxBLACK).size(), size_t(chart.width / 4));
}

TEST_F(MetabolicGraphsTest, TheMetabolicGraphsScaleStepsAtFifty)
{
    Dialog* d = Calculated(1);
    const int vo2 = d->m_ColRelVO2;
    // The ramp stays below 50: the scale is 0 to 50.
    double highest = 0;
    for (const auto& row : d->m_cycle_values)
        highest = std::max(highest, row[size_t(vo2)]);
    // The first scale check depends on this: a recorded value above 50 would already call for the
    // larger scale.
    ASSERT_LT(highest, 50);
    View(d, 0);
    EXPECT_EQ(d->m_y_max, 50);
    EXPECT_EQ(d->m_y_min, 0);
    // Exactly 50 keeps it; above 50 on a checked row the scale goes to 100.
    d->m_cycle_values[3][size_t(vo2)] = 50;
    View(d, 0);
    EXPECT_EQ(d->m_y_max, 50);
    d->m_cycle_values[3][size_t(vo2)] = 50.5;
    View(d, 0);
    EXPECT_EQ(d->m_y_max, 100);
    // Unchecked, the row does not count.
    d->m_cycle_list->Check(3, false);
    View(d, 0);
    EXPECT_EQ(d->m_y_max, 50);
    // The x axis runs from 0 to the last row's time.
    EXPECT_EQ(d->m_x_min, 0);
    EXPECT_DOUBLE_EQ(d->m_x_max, d->m_cycle_values.back()[size_t(d->m_ColTime)]);
}

} // namespace
