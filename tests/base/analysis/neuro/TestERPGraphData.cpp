// The event-related potential graph's curves, cursors and double-click search, and the text
// export of the averages.
#include "CERPAverageExport.h"
#include "CERPGraphData.h"
#include "CERPStimulusData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// An entry of segments with the given samples, all included, averaged at 1000/s with 2 ms
// before the stimulus.
CERPStimulusData Entry(const std::vector<std::vector<float>>& segments)
{
    CERPStimulusData entry;
    for (const std::vector<float>& s : segments) {
        entry.m_segments.emplace_back();
        entry.m_segments.back().m_samples.assign(s.begin(), s.end());
        entry.m_included.push_back(int32_t(entry.m_segments.size() - 1));
    }
    std::vector<double> numbers(20, 0.0);
    numbers[4] = 2;
    std::vector<double> row;
    entry.CalculateAverageSegment(numbers, row, 1000.0);
    return entry;
}

void ExpectPoint(const wxPoint2DDouble& p, double x, double y)
{
    EXPECT_NEAR(p.m_x, x, 1e-12);
    EXPECT_NEAR(p.m_y, y, 1e-12);
}

CERPGraphData::View StimulusView(std::vector<bool> checked, int selected = -1)
{
    CERPGraphData::View view;
    view.checked = std::move(checked);
    view.selected = selected;
    view.window_start_ms = -2;
    view.window_end_ms = 2;
    view.rate = 1000;
    return view;
}

TEST(ERPGraphData, TheStimulusViewMapsCheckedSegmentsAndTheAverage)
{
    const std::vector<CERPStimulusData> stimuli = {Entry({{0, 1, 2, 3}, {2, 3, 4, 5}})};
    CERPGraphData graph;
    CERPGraphData::View view = StimulusView({true, false}, 1);
    ASSERT_TRUE(graph.Build(stimuli, view));
    EXPECT_EQ(graph.m_first_sample, 0);
    EXPECT_EQ(graph.m_last_sample, 4);
    EXPECT_EQ(graph.m_x_min, -2);
    EXPECT_EQ(graph.m_x_max, 2);
    EXPECT_EQ(graph.m_y_min, 0);
    EXPECT_EQ(graph.m_y_max, 5);
    ASSERT_EQ(graph.m_segment_curves.size(), 1u);
    ExpectPoint(graph.m_segment_curves[0][3], 0.75, 0.6);
    // The unchecked second one is still the selected curve.
    ASSERT_EQ(graph.m_selected_curve.size(), 4u);
    ExpectPoint(graph.m_selected_curve[0], 0, 0.4);
    ASSERT_EQ(graph.m_average_curve.size(), 4u);
    ExpectPoint(graph.m_average_curve[1], 0.25, 0.4);
}

// An X range past the segments' end: each curve spreads over the plot up to the shortest
// segment so far, and the shortest becomes the last sample.
TEST(ERPGraphData, AnXRangePastTheSegmentsIsCutToTheirLength)
{
    const std::vector<CERPStimulusData> stimuli = {Entry({{0, 1, 2, 3}, {1, 1, 1}})};
    CERPGraphData graph;
    graph.m_x_auto = false;
    graph.m_x_min = -2;
    graph.m_x_max = 8;
    CERPGraphData::View view = StimulusView({true, true});
    ASSERT_TRUE(graph.Build(stimuli, view));
    EXPECT_EQ(graph.m_last_sample, 3);
    ASSERT_EQ(graph.m_segment_curves.size(), 2u);
    EXPECT_EQ(graph.m_segment_curves[0].size(), 4u);
    EXPECT_DOUBLE_EQ(graph.m_segment_curves[0].back().m_x, 0.75);
    EXPECT_EQ(graph.m_segment_curves[1].size(), 3u);
    EXPECT_DOUBLE_EQ(graph.m_segment_curves[1].back().m_x, 2.0 / 3.0);
    // The average spreads over the last reduction.
    EXPECT_DOUBLE_EQ(graph.m_average_curve[3].m_x, 1.0);
}

TEST(ERPGraphData, TheAveragesViewDrawsCheckedEntriesInTheirCommonRange)
{
    const std::vector<CERPStimulusData> stimuli = {Entry({{0, 1, 2, 3}}), Entry({{-4, 0, 0, 4}})};
    CERPGraphData graph;
    CERPGraphData::View view = StimulusView({false, true}, 0);
    view.average_view = true;
    ASSERT_TRUE(graph.Build(stimuli, view));
    EXPECT_EQ(graph.m_y_min, -4);
    EXPECT_EQ(graph.m_y_max, 4);
    ASSERT_EQ(graph.m_segment_curves.size(), 1u);
    ExpectPoint(graph.m_segment_curves[0][0], 0, 0);
    ExpectPoint(graph.m_selected_curve[3], 0.75, 0.875);
    EXPECT_TRUE(graph.m_average_curve.empty());
}

TEST(ERPGraphData, FlatDataAndNoEntriesGiveNoNaN)
{
    CERPGraphData graph;
    CERPGraphData::View view = StimulusView({true});
    EXPECT_FALSE(graph.Build({}, view));
    const std::vector<CERPStimulusData> flat = {Entry({{1, 1, 1, 1}})};
    view.current_stimulus = 5;
    ASSERT_TRUE(graph.Build(flat, view));
    EXPECT_EQ(view.current_stimulus, 0);
    for (const wxPoint2DDouble& p : graph.m_segment_curves[0])
        EXPECT_EQ(p.m_y, 0.0);
}

namespace {

bool SameNumber(double a, double b)
{
    return a == b || (a != a && b != b);
}

// The outline handed tells what the one expected does: whether x never goes back, and each
// block's box (its highest y aside where its lowest is not a number: the map reads neither).
void ExpectOutlineAs(const CLineOutline& handed, const CLineOutline& expected)
{
    EXPECT_EQ(handed.Increasing(), expected.Increasing());
    ASSERT_EQ(handed.BoxCount(), expected.BoxCount());
    for (size_t b = 0; b < expected.BoxCount(); ++b) {
        const CLineOutline::Box& a = handed.Boxes()[b];
        const CLineOutline::Box& e = expected.Boxes()[b];
        EXPECT_TRUE(a.left == e.left && a.right == e.right && SameNumber(a.low, e.low) &&
                    (a.low != a.low || a.high == e.high))
            << "block " << b;
    }
}

// The outline handed with a curve is the one read from its points as they are now.
void ExpectOutlinesOfTheCurves(const CERPGraphData& graph)
{
    ASSERT_EQ(graph.m_segment_outlines.size(), graph.m_segment_curves.size());
    for (size_t k = 0; k < graph.m_segment_curves.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "curve " << k);
        CLineOutline fresh;
        fresh.Read(graph.m_segment_curves[k]);
        const CLineOutline& handed = graph.m_segment_outlines[k];
        EXPECT_TRUE(handed.Describes(graph.m_segment_curves[k].size()));
        ExpectOutlineAs(handed, fresh);
    }
}

// count segments of waves, segment c of length + 10 × c samples.
std::vector<std::vector<float>> Waves(int count, int length)
{
    std::vector<std::vector<float>> segments;
    for (int c = 0; c < count; ++c) {
        segments.emplace_back();
        for (int i = 0; i < length + 10 * c; ++i)
            segments.back().push_back(static_cast<float>(std::sin(i * 0.1 + c) * (c + 1)));
    }
    return segments;
}

} // namespace

// After every kind of rebuild (a zoom in x and in y, a new selection, segments unchecked and
// checked again, the averages view and back) each segment curve's outline is that of its
// points: curves rewritten are read again, curves left as they were keep theirs.
TEST(ERPGraphData, EachCurvesOutlineIsReadFromItsPointsAfterEachRebuild)
{
    const std::vector<std::vector<float>> segments = Waves(6, 150);
    const std::vector<CERPStimulusData> stimuli = {Entry(segments), Entry({segments[1], segments[4]})};
    CERPGraphData graph;
    CERPGraphData::View view = StimulusView(std::vector<bool>(6, true), 2);
    view.window_end_ms = 200;
    const auto build = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(graph.Build(stimuli, view));
        ExpectOutlinesOfTheCurves(graph);
    };
    build("first build");
    graph.m_x_auto = false;
    graph.m_x_min = 10;
    graph.m_x_max = 90;
    build("zoomed in x");
    graph.m_y_auto = false;
    graph.m_segment_y_min = -1;
    graph.m_segment_y_max = 2;
    build("zoomed in y");
    view.selected = 4;
    build("a new selection");
    view.checked = {true, false, true, false, false, true};
    build("segments unchecked");
    view.checked.assign(6, true);
    build("checked again");
    view.average_view = true;
    view.checked = {true, true};
    build("the averages view");
    view.average_view = false;
    view.checked.assign(6, true);
    build("the stimulus view again");
    graph.m_x_min = -2;
    graph.m_x_max = 150;
    build("zoomed out");
}

namespace {

// Whether two curves hold the same points bit for bit.
bool SameCurve(const CERPGraphData::Curve& a, const CERPGraphData::Curve& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

} // namespace

// The stimulus view's curves handed as their samples are, after every kind of rebuild, the
// curves the rewrite writes, bit for bit: read from their samples, and as their points once
// written (every other step, so that some stay unwritten across rebuilds); the selected
// curve, the average and the double-click search are the same, and their outlines tell the
// same. A curve whose points changed takes a new version; a rebuild that changes nothing
// moves none.
TEST(ERPGraphData, CurvesHandedAsTheirSamplesAreTheRewrittenCurves)
{
    std::vector<std::vector<float>> segments = Waves(7, 161);
    segments[3][40] = std::numeric_limits<float>::quiet_NaN();
    std::vector<CERPStimulusData> stimuli = {Entry(segments), Entry({segments[1], segments[4]})};
    CERPGraphData rewritten;
    CERPGraphData handed;
    handed.m_points_on_demand = true;
    CERPGraphData::View view = StimulusView(std::vector<bool>(7, true), 2);
    view.window_end_ms = 200;
    std::vector<CERPGraphData::Curve> before;
    std::vector<uint64_t> versions;
    int step_number = 0;
    const auto build = [&](const char* step, bool nothing_changed = false) {
        SCOPED_TRACE(step);
        CERPGraphData::View other = view;
        ASSERT_TRUE(rewritten.Build(stimuli, view));
        ASSERT_TRUE(handed.Build(stimuli, other));
        ASSERT_EQ(handed.m_segment_curves.size(), rewritten.m_segment_curves.size());
        ASSERT_EQ(handed.m_segment_versions.size(), rewritten.m_segment_curves.size());
        const bool write = ++step_number % 2 == 0;
        for (size_t k = 0; k < rewritten.m_segment_curves.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "curve " << k);
            const CERPGraphData::Curve& expected = rewritten.m_segment_curves[k];
            CERPGraphData::Curve& curve = handed.m_segment_curves[k];
            const CLineOutline& outline = handed.m_segment_outlines[k];
            ASSERT_EQ(curve.size(), expected.size());
            // The averages' curves are written.
            const CLineOutline::Samples* samples = outline.Sampled();
            ASSERT_EQ(samples == nullptr, view.average_view);
            for (size_t i = 0; samples && i < expected.size(); ++i) {
                const wxPoint2DDouble p = (*samples)(i);
                ASSERT_EQ(std::memcmp(&p, &expected[i], sizeof(p)), 0) << "point " << i;
            }
            if (write || !samples) {
                outline.WritePoints(curve);
                EXPECT_TRUE(SameCurve(curve, expected));
            }
            EXPECT_TRUE(outline.Describes(curve.size()));
            ExpectOutlineAs(outline, rewritten.m_segment_outlines[k]);
            const uint64_t version = handed.m_segment_versions[k];
            if (k >= before.size() || !SameCurve(before[k], expected))
                EXPECT_TRUE(k >= versions.size() || version != versions[k]);
            if (nothing_changed)
                EXPECT_EQ(version, versions[k]);
        }
        EXPECT_TRUE(SameCurve(handed.m_selected_curve, rewritten.m_selected_curve));
        EXPECT_TRUE(SameCurve(handed.m_average_curve, rewritten.m_average_curve));
        for (const double px : {0.1, 0.45, 0.8})
            for (const double py : {0.0, 0.3, 0.7, 1.0})
                EXPECT_EQ(handed.NearestCurve(px, py), rewritten.NearestCurve(px, py)) << px << ", " << py;
        before = rewritten.m_segment_curves;
        versions = handed.m_segment_versions;
    };
    build("first build");
    build("built again", true);
    build("and again", true);
    rewritten.m_x_auto = handed.m_x_auto = false;
    rewritten.m_x_min = handed.m_x_min = 10;
    rewritten.m_x_max = handed.m_x_max = 90;
    build("zoomed in x");
    rewritten.m_y_auto = handed.m_y_auto = false;
    rewritten.m_segment_y_min = handed.m_segment_y_min = -1;
    rewritten.m_segment_y_max = handed.m_segment_y_max = 2;
    build("zoomed in y");
    rewritten.m_segment_y_min = handed.m_segment_y_min = 3;
    rewritten.m_segment_y_max = handed.m_segment_y_max = -4;
    build("the y axis upside down");
    view.selected = 4;
    build("a new selection");
    view.checked = {true, false, true, false, false, true, true};
    view.selected = 1;
    build("segments unchecked, an unchecked one selected");
    view.checked.assign(7, true);
    build("checked again");
    for (float& v : stimuli[0].m_segments[5].m_samples)
        v = -v;
    build("a segment's samples changed where they lie");
    stimuli[0].m_segments[2].m_samples[7] = std::numeric_limits<float>::quiet_NaN();
    build("a sample that is not a number");
    for (CERPSegmentData& segment : stimuli[0].m_segments)
        segment.m_samples.push_back(1.5f);
    rewritten.m_x_max = handed.m_x_max = 400;
    build("the segments grown, the x axis zoomed out");
    stimuli[0].m_segments[4].m_samples.resize(97);
    build("a segment shrunk");
    view.average_view = true;
    view.checked = {true, true};
    build("the averages view");
    view.average_view = false;
    view.checked.assign(7, true);
    build("the stimulus view again");
    build("built again once more", true);
}

// A single sample changed anywhere in a segment that spans many of its deque's blocks, the
// blocks begun at their start or part way in (a deque grown at its front), is seen after a
// zoom: the curve handed takes a new version and reads as the rewrite's, sample by sample;
// a rebuild after it moves no version.
TEST(ERPGraphData, OneSampleChangedAnywhereInALongSegmentIsRedrawn)
{
    constexpr int LENGTH = 1000;
    std::vector<CERPStimulusData> stimuli(1);
    for (int c = 0; c < 3; ++c) {
        CERPSegmentData segment;
        // Grown at the back, at the front, and from both ends.
        for (int i = 0; i < LENGTH; ++i) {
            const float v = static_cast<float>(std::sin(i * 0.05 + c) * 3);
            if (c == 0 || (c == 2 && i % 2 == 0))
                segment.m_samples.push_back(v);
            else
                segment.m_samples.push_front(v);
        }
        stimuli[0].m_segments.push_back(std::move(segment));
        stimuli[0].m_included.push_back(c);
    }
    CERPGraphData rewritten;
    CERPGraphData handed;
    handed.m_points_on_demand = true;
    CERPGraphData::View view = StimulusView({true, true, true});
    view.window_end_ms = LENGTH;
    for (CERPGraphData* graph : {&rewritten, &handed}) {
        graph->m_y_auto = false;
        graph->m_segment_y_min = -4;
        graph->m_segment_y_max = 4;
    }
    const auto expect_as_rewritten = [&](size_t k) {
        const CLineOutline::Samples* samples = handed.m_segment_outlines[k].Sampled();
        ASSERT_NE(samples, nullptr);
        const CERPGraphData::Curve& expected = rewritten.m_segment_curves[k];
        ASSERT_EQ(handed.m_segment_curves[k].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const wxPoint2DDouble p = (*samples)(i);
            ASSERT_EQ(std::memcmp(&p, &expected[i], sizeof(p)), 0) << "point " << i;
        }
    };
    struct Case
    {
        // The x axis's first sample (the window starts 2 samples before the stimulus).
        int first;
        size_t segment;
        // The sample changed, counted in the segment.
        size_t sample;
    };
    const Case cases[] = {{0, 0, 2},     {0, 0, 127},   {0, 0, 128},   {0, 0, 129},  {0, 1, 255}, {0, 1, 256},
                          {0, 2, 511},   {0, 2, 998},   {0, 2, 999},   {3, 1, 3},    {3, 1, 130}, {3, 0, 640},
                          {131, 2, 131}, {131, 2, 258}, {131, 1, 259}, {131, 0, 999}};
    float bump = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.first << ", segment " << c.segment << ", sample " << c.sample);
        for (CERPGraphData* graph : {&rewritten, &handed}) {
            graph->m_x_auto = false;
            graph->m_x_min = c.first - 2;
            graph->m_x_max = LENGTH;
            CERPGraphData::View other = view;
            ASSERT_TRUE(graph->Build(stimuli, other));
        }
        // Zoomed in y, then the sample changed.
        for (CERPGraphData* graph : {&rewritten, &handed})
            graph->m_segment_y_max = graph->m_segment_y_max == 4 ? 5 : 4;
        for (CERPGraphData* graph : {&rewritten, &handed}) {
            CERPGraphData::View other = view;
            ASSERT_TRUE(graph->Build(stimuli, other));
        }
        const std::vector<uint64_t> zoomed = handed.m_segment_versions;
        stimuli[0].m_segments[c.segment].m_samples[c.sample] += bump;
        bump = -bump * 1.5f;
        for (CERPGraphData* graph : {&rewritten, &handed}) {
            CERPGraphData::View other = view;
            ASSERT_TRUE(graph->Build(stimuli, other));
        }
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "curve " << k);
            EXPECT_EQ(handed.m_segment_versions[k] != zoomed[k], k == c.segment);
            expect_as_rewritten(k);
        }
        const std::vector<uint64_t> changed = handed.m_segment_versions;
        CERPGraphData::View other = view;
        ASSERT_TRUE(handed.Build(stimuli, other));
        EXPECT_EQ(handed.m_segment_versions, changed);
    }
}

TEST(ERPGraphData, DefaultCursorsStandAtEighthsWhileUnplaced)
{
    std::array<int, 6> cursors;
    cursors.fill(-1);
    EXPECT_TRUE(CERPGraphData::PlaceDefaultCursors(0, 1100, cursors));
    EXPECT_EQ(cursors, (std::array<int, 6>{137, 275, 412, 550, 687, 825}));
    cursors[0] = 3;
    EXPECT_FALSE(CERPGraphData::PlaceDefaultCursors(0, 100, cursors));
    EXPECT_EQ(cursors[1], 275);
}

// The plain fractions: a click on the left half finds the curves there, and the nearest in
// height wins; a far click still finds the nearest.
TEST(ERPGraphData, TheDoubleClickFindsTheNearestCurveAtThePlainFraction)
{
    CERPGraphData graph;
    graph.m_first_sample = 0;
    graph.m_last_sample = 4;
    graph.m_segment_curves = {{{0, 0.1}, {0.25, 0.9}, {0.5, 0.2}}, {{0, 0.8}, {0.25, 0.1}, {0.5, 0.3}, {0.75, 0.9}}};
    struct Case
    {
        double px, py;
        int found;
    };
    for (const Case& c : {Case{0.0, 0.0, 0}, Case{0.0, 1.0, 1}, Case{0.25, 1.0, 0}, Case{0.3, 0.0, 1},
                          Case{0.75, 0.0, 1}, Case{1.0, 0.5, -1}, Case{-0.5, 0.5, -1}}) {
        SCOPED_TRACE(c.px);
        EXPECT_EQ(graph.NearestCurve(c.px, c.py), c.found);
    }
    graph.m_segment_curves.clear();
    EXPECT_EQ(graph.NearestCurve(0, 0), -1);
}

TEST(ERPAverageExport, TwoEntriesOf1200SamplesGive1201Lines)
{
    std::vector<CERPStimulusData> stimuli(2);
    stimuli[0].m_average.assign(1200, 0.5f);
    stimuli[1].m_average.assign(1200, -1.25f);
    const wxString text = CERPAverageExport::Text(stimuli);
    EXPECT_TRUE(text.StartsWith("Average ERP Segment Data\n0.500000, -1.250000, \n"));
    EXPECT_EQ(text.Freq('\n'), 1201);
    EXPECT_TRUE(text.EndsWith("0.500000, -1.250000, \n"));
}

TEST(ERPAverageExport, AShorterOrEmptyAverageLeavesEmptyFields)
{
    std::vector<CERPStimulusData> stimuli(2);
    stimuli[1].m_average = {1.0f, 2.0f};
    EXPECT_EQ(CERPAverageExport::Text(stimuli), "Average ERP Segment Data\n, 1.000000, \n, 2.000000, \n");
    EXPECT_TRUE(CERPAverageExport::Text({}).empty());
}

TEST(ERPAverageExport, APointUnderADecimalCommaLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE locale here";
    std::vector<CERPStimulusData> stimuli(1);
    stimuli[0].m_average = {0.5f};
    const wxString text = CERPAverageExport::Text(stimuli);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(std::string(text.utf8_str()), "Average ERP Segment Data\n0.500000, \n");
}

} // namespace
