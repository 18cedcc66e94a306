// The pressure-volume loop graphs' own computations (E(t) range and curve, occlusion-set
// curves, the loop a double-click picks), the occlusion file's writer read back by the
// occlusion reader, and the text exports.
#include "COcclusionData.h"
#include "PVLoopExport.h"
#include "PVLoopGraphs.h"
#include "PVLoopOcclusionFile.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

// The string is sized first because CopyTo writes into memory it is given. The whole content is
// taken, so the tests can compare the written text byte for byte.
std::string Bytes(wxMemoryOutputStream& out)
{
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    return text;
}

// Switches the numbers of the C library to a decimal comma while it lives; false when the
// machine has no such locale.
class CommaLocale
{
public:
    CommaLocale()
    {
        // With a null name setlocale only asks for the current setting. The answer points into
        // storage that the next setlocale call may overwrite, so it is copied into m_before before
        // the switch.
        const char* saved = std::setlocale(LC_NUMERIC, nullptr);
        m_before = saved ? saved : "C";
        // A locale the machine lacks gives null and leaves the current one in force, so a test
        // that holds this object still runs, just with the numbers as they were.
        m_ok = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    // The locale belongs to the whole process, so without this every later test in the same
    // program would also run with the decimal comma.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, m_before.c_str()); }
    bool ok() const { return m_ok; }

private:
    std::string m_before;
    bool m_ok = false;
};

} // namespace

// ---- The E(t) view.

TEST(PVLoopGraphs, TheEmaxRangeRoundsUpToTheStepOfItsExponent)
{
    // The first two numbers go into EmaxRange, the last two are the bounds expected back.
    struct Case
    {
        double emax, emin, ymax, ymin;
    };
    // The step grows with the size of Emax: 37 goes up to 40 and 150 to 200, but 2.43 only to 2.5.
    // Values already on a step, such as 2.5, 0.5 and 20, stay where they are. The lower bound is
    // not simply Emin: -0.2 gives 0 and -15 gives -10.
    const Case cases[] = {
        {2.5, 3.7, 2.5, 0.0},
        {37.0, 1.0, 40.0, 0.0},
        {0.037, 0.0, 0.04, 0.0},
        {2.5, -15.0, 2.5, -10.0},
        {2.43, -0.2, 2.5, 0.0},
        {150.0, 5.0, 200.0, 0.0},
        {0.5, 0.1, 0.5, 0.0},
        // No exponent without a positive Emax; equal bounds get a span of 1.
        {0.0, 0.0, 1.0, 0.0},
        {-3.0, -3.0, 1.0, 0.0},
        {NAN, NAN, 1.0, 0.0},
        {20.0, 25.0, 20.0, 19.0},
    };
    for (const Case& c : cases) {
        double ymax = 0.0, ymin = 0.0;
        PVLoopGraphs::EmaxRange(c.emax, c.emin, ymax, ymin);
        // The bounds are compared with a small tolerance because decimal steps such as 0.01 have
        // no exact binary form.
        EXPECT_NEAR(ymax, c.ymax, 1e-12) << c.emax;
        EXPECT_NEAR(ymin, c.ymin, 1e-12) << c.emin;
        // A comparison with NaN is false, so this also shows that the NaN case leaves two real
        // bounds in increasing order.
        EXPECT_LT(ymin, ymax);
    }
}

TEST(PVLoopGraphs, TheEmaxCurveAndTimeAxisStayFinite)
{
    // Each value becomes its fraction of the span from -10 to 2.5: 2.5 gives 12.5 / 12.5 = 1, and
    // -15 gives -5 / 12.5 = -0.4. Values below the range are therefore kept as negative heights
    // and not cut to 0.
    const std::vector<CycleGraphPoint> curve = PVLoopGraphs::EmaxCurve({0.0, 1.25, 2.5, -15.0}, 2.5, -10.0);
    ASSERT_EQ(curve.size(), 4u);
    // The x position is the index over the number of values, 1 / 4, and not over the number of
    // gaps, which would give 1 / 3.
    EXPECT_DOUBLE_EQ(curve[1].x, 0.25);
    EXPECT_DOUBLE_EQ(curve[2].y, 1.0);
    EXPECT_LT(curve[3].y, 0.0);
    // A zero span places the points in the middle.
    EXPECT_DOUBLE_EQ(PVLoopGraphs::EmaxCurve({3.0}, 2.0, 2.0)[0].y, 0.5);
    // The time range is in milliseconds: 300 values at 1000 per second last 300 ms. A rate of 0
    // would divide by zero, so it gives 1 instead.
    EXPECT_DOUBLE_EQ(PVLoopGraphs::EmaxTimeRange(300, 1000.0), 300.0);
    EXPECT_DOUBLE_EQ(PVLoopGraphs::EmaxTimeRange(300, 0.0), 1.0);
}

// ---- The occlusion sets' curves.

TEST(PVLoopGraphs, ExpressionsAreSampledInsideTheRangesAwayFromTheEdges)
{
    // The range lists the highest and lowest volume, then the highest and lowest pressure. Volume
    // runs along x and pressure along y.
    const PVLoopGraphRange range{100.0, 0.0, 200.0, 0.0};
    const std::vector<CycleGraphPoint> line =
        PVLoopGraphs::ExpressionCurve(wxT(" 2.000000*V + 0.000000"), HUGE_VAL, range);
    // The samples lie at the hundredths 0.01 to 0.99 of the volume range, both ends left out. None
    // is dropped here, as 2*V runs from 2 to 198 and stays inside 0 to 200.
    ASSERT_EQ(line.size(), 99u);
    EXPECT_DOUBLE_EQ(line.front().x, 0.01);
    EXPECT_DOUBLE_EQ(line.back().x, 0.99);
    // Index 49 is the fiftieth hundredth: V is 50, the pressure 2 * 50 = 100, and 100 of 200 is
    // 0.5.
    EXPECT_NEAR(line[49].y, 0.5, 1e-12);
    // Above the pressure range everywhere: no point; a text that does not parse: none.
    EXPECT_TRUE(PVLoopGraphs::ExpressionCurve(wxT("V + 500"), HUGE_VAL, range).empty());
    EXPECT_TRUE(PVLoopGraphs::ExpressionCurve(wxT("2*V +"), HUGE_VAL, range).empty());
    // Nothing infinite: a logarithm of 0 at no sample, a zero pressure span gives nothing.
    for (const CycleGraphPoint& p : PVLoopGraphs::ExpressionCurve(wxT("log(V-50)*50"), HUGE_VAL, range))
        EXPECT_TRUE(std::isfinite(p.y));
    // Here both pressure bounds are 5, so there is no height to scale by and the curve must be
    // empty, although V itself parses.
    EXPECT_TRUE(PVLoopGraphs::ExpressionCurve(wxT("V"), HUGE_VAL, PVLoopGraphRange{100, 0, 5, 5}).empty());
}

TEST(PVLoopGraphs, AQuadraticEspvrStopsAtItsStoredLargestEsv)
{
    const PVLoopGraphRange range{100.0, 0.0, 200.0, 0.0};
    COcclusionData set;
    // At V = 99 this curve reaches 98.01 + 99 = 197.01, still below the 200 of the range. Only the
    // stored limit can end it early.
    set.m_espvr_text = wxT(" 0.010000*V*V + 1.000000*V + 0.000000");
    set.m_esv_max = 50.0;
    std::vector<CycleGraphPoint> curve = PVLoopGraphs::OcclusionCurve(set, PVLoopGraphs::CURVE_ESPVR, range);
    ASSERT_FALSE(curve.empty());
    // The sample at the limit itself is kept: 50 of 100 is 0.5.
    EXPECT_NEAR(curve.back().x, 0.5, 1e-12);
    // NOT_SET means no limit, so the same text now runs to the last sample at 0.99.
    set.m_esv_max = COcclusionData::NOT_SET;
    curve = PVLoopGraphs::OcclusionCurve(set, PVLoopGraphs::CURVE_ESPVR, range);
    EXPECT_NEAR(curve.back().x, 0.99, 1e-12);
    // A linear ESPVR is never limited; the EDPVR neither.
    set.m_espvr_text = wxT("1.5*V");
    set.m_esv_max = 50.0;
    // The limit of 50 is still set, yet the line goes on to V = 99, where the pressure is 148.5.
    // The limit thus depends on the form of the text, not only on the stored number.
    EXPECT_NEAR(PVLoopGraphs::OcclusionCurve(set, PVLoopGraphs::CURVE_ESPVR, range).back().x, 0.99, 1e-12);
    // This text is quadratic as well, which shows that the limit belongs to the ESPVR and not to
    // every quadratic curve.
    set.m_edpvr_text = wxT("0.010000*V*V");
    EXPECT_NEAR(PVLoopGraphs::OcclusionCurve(set, PVLoopGraphs::CURVE_EDPVR, range).back().x, 0.99, 1e-12);
}

TEST(PVLoopGraphs, StoredLoopsAreNormalisedByTheLoopViewsRange)
{
    COcclusionData set;
    // Pressure and volume are stored as parallel lists, the raw loops apart from the average loop.
    // The requested curve kind decides which pair is read.
    set.m_raw_pressure = {100.0, 50.0};
    set.m_raw_volume = {25.0, 75.0};
    set.m_avg_pressure = {20.0};
    set.m_avg_volume = {10.0};
    const PVLoopGraphRange range{100.0, 0.0, 200.0, 0.0};
    const auto loops = PVLoopGraphs::OcclusionCurve(set, PVLoopGraphs::CURVE_LOOPS, range);
    ASSERT_EQ(loops.size(), 2u);
    // Volume 25 of 100 becomes x = 0.25 and pressure 100 of 200 becomes y = 0.5, so the stored
    // order of pressure and volume is swapped in the points.
    EXPECT_DOUBLE_EQ(loops[0].x, 0.25);
    EXPECT_DOUBLE_EQ(loops[0].y, 0.5);
    const auto avg = PVLoopGraphs::OcclusionCurve(set, PVLoopGraphs::CURVE_AVERAGE, range);
    ASSERT_EQ(avg.size(), 1u);
    EXPECT_DOUBLE_EQ(avg[0].y, 0.1);
}

// ---- Picking a loop.

TEST(PVLoopGraphs, ADoubleClickPicksTheFirstCheckedLoopThroughThePoint)
{
    // Three loops of two samples; loops 1 and 2 pass through (50, 100).
    const std::deque<float> pressure = {10, 20, 100, 30, 100.5f, 40};
    // The third sample of the last loop's pair, volume 50.5 and pressure 100.5, misses the clicked
    // point by 0.5 each way, within the tolerances of 1 and 2.
    const std::deque<float> volume = {10, 20, 50, 30, 50.5f, 40};
    // There is one more entry than there are loops: loop k covers the samples from starts[k] up
    // to, but not including, starts[k + 1]. The last entry closes the last loop.
    const std::vector<int> starts = {0, 2, 4, 6};
    const PVLoopGraphRange range{100.0, 0.0, 200.0, 0.0};
    // The click is given as volume, then pressure. Loops 1 and 2 both match, and the lower index
    // wins; once loop 1 is unchecked the answer moves on to loop 2.
    EXPECT_EQ(PVLoopGraphs::PickLoop(pressure, volume, starts, {true, true, true}, 50.0, 100.0, range), 1);
    EXPECT_EQ(PVLoopGraphs::PickLoop(pressure, volume, starts, {true, false, true}, 50.0, 100.0, range), 2);
    EXPECT_EQ(PVLoopGraphs::PickLoop(pressure, volume, starts, {true, false, false}, 50.0, 100.0, range), -1);
    // The tolerance is a hundredth of each range, strictly.
    EXPECT_EQ(PVLoopGraphs::PickLoop(pressure, volume, starts, {true, true, true}, 10.9, 11.9, range), 0);
    // The volume is off by exactly 1, a hundredth of 100, so nothing is picked even though the
    // pressure fits exactly.
    EXPECT_EQ(PVLoopGraphs::PickLoop(pressure, volume, starts, {true, true, true}, 11.0, 10.0, range), -1);
}

// ---- The occlusion file.

TEST(PVLoopOcclusionFile, TheFileHasItsLayoutAndReadsBack)
{
    // The points are fractions of the range and are scaled back when written: x = 0.25 and y = 0.5
    // become volume 25 and pressure 100, in the file as pressure:volume.
    const std::vector<CycleGraphPoint> loops = {{0.25, 0.5}, {0.75, 1.0}};
    const std::vector<CycleGraphPoint> average = {{0.5, 0.25}};
    PVLoopOcclusionFile file;
    file.espvr_text = wxT("2.000000*V + -10.000000");
    file.edpvr_text = wxT("2.500000*exp(0.030000*V) + 1.000000");
    file.v0 = 5.0;
    file.max_esv = 12.5;
    file.max_edv = -1.0;
    file.prsw_slope = 1.0;
    file.prsw_intercept = 2.0;
    // The format keeps one entry to a line, so the line break is written as ^ and must come back
    // as a line break when read.
    file.occlusion_text = wxT("A: 1\nB: 2");
    // The file object holds only pointers to the points, so both vectors must outlive the calls of
    // Write.
    file.loop_pts = &loops;
    file.avg_loop_pts = &average;
    file.range = PVLoopGraphRange{100.0, 0.0, 200.0, 0.0};
    // The object lives to the end of the test, so the writing and the reading back both have to
    // use a decimal point whatever the locale says.
    CommaLocale comma;
    wxMemoryOutputStream out;
    ASSERT_TRUE(file.Write(out));
    // Numbers are written with 16 digits after the point. For 12.5 the digit 5 takes one of those
    // places, which is why one zero is cut off there.
    const std::string z = "0000000000000000";
    const std::string expected = "BEGIN_PVLOOP_OCCULUSION_SETTING\n"
                                 "  ESPVR: 2.000000*V + -10.000000: \n"
                                 "  EDPVR: 2.500000*exp(0.030000*V) + 1.000000: \n"
                                 "  V0_intercept: 5." +
                                 z +
                                 ": \n"
                                 "  ESV_MAX_VALUE: 12.5" +
                                 z.substr(1) +
                                 ": \n"
                                 "  EDV_MAX_VALUE: -1." +
                                 z +
                                 ": \n"
                                 "  PRSW_SLOPE_OFFSET: 1." +
                                 z + ":2." + z +
                                 ": \n"
                                 "  DPEDV_SLOPE_OFFSET: 0." +
                                 z + ":0." + z +
                                 ": \n"
                                 "  PVAEDV_SLOPE_OFFSET: 0." +
                                 z + ":0." + z +
                                 ": \n"
                                 "  PVAESP_SLOPE_OFFSET: 0." +
                                 z + ":0." + z +
                                 ": \n"
                                 "  ED_ES_DSPL_STR: A: 1^B: 2: \n"
                                 "BEGIN_PVLOOP_RAW_OCCULUSION_DATA\n"
                                 "100." +
                                 z + ":25." + z +
                                 "\n"
                                 "200." +
                                 z + ":75." + z +
                                 "\n"
                                 "END_PVLOOP_RAW_OCCULUSION_DATA\n"
                                 "BEGIN_PVLOOP_AVERAGE_OCCULUSION_DATA\n"
                                 "50." +
                                 z + ":50." + z +
                                 "\n"
                                 "END_PVLOOP_AVERAGE_OCCULUSION_DATA\n"
                                 "END_PVLOOP_OCCULUSION_SETTING\n";
    EXPECT_EQ(Bytes(out), expected);

    // The second half writes the same object to a real file, because the reader takes a path and
    // not a stream.
    const wxString path = wxFileName::CreateTempFileName(wxT("pvocc"));
    {
        // The inner block closes the stream before the file is opened for reading, so that all of
        // its content is on the disk.
        wxFileOutputStream disk(path);
        ASSERT_TRUE(file.Write(disk));
    }
    COcclusionData set;
    ASSERT_TRUE(set.ReadFile(path));
    wxRemoveFile(path);
    EXPECT_EQ(set.m_raw_pressure, (std::vector<double>{100.0, 200.0}));
    EXPECT_EQ(set.m_raw_volume, (std::vector<double>{25.0, 75.0}));
    EXPECT_EQ(set.m_avg_pressure, std::vector<double>{50.0});
    EXPECT_EQ(set.m_v0_intercept, 5.0);
    EXPECT_EQ(set.m_esv_max, 12.5);
    // Only the start is compared, since the line in the file carries a colon and a space after the
    // text.
    EXPECT_TRUE(set.m_display_text.StartsWith(wxT("A: 1\nB: 2")));
    double a = 0.0, c = 0.0;
    PVLoopOcclusionChoice::ReferenceEdpvr(set.m_edpvr_text, a, c);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(c, 1.0);
}

TEST(PVLoopOcclusionFile, EmptyBlocksAreWrittenAndTheExtensionIsReplaced)
{
    // Neither list of points is set here. Writing must still succeed and put each end marker
    // directly after its begin marker.
    PVLoopOcclusionFile file;
    wxMemoryOutputStream out;
    ASSERT_TRUE(file.Write(out));
    const std::string text = Bytes(out);
    EXPECT_NE(text.find("BEGIN_PVLOOP_RAW_OCCULUSION_DATA\nEND_PVLOOP_RAW_OCCULUSION_DATA\n"), std::string::npos);
    EXPECT_NE(text.find("BEGIN_PVLOOP_AVERAGE_OCCULUSION_DATA\nEND_PVLOOP_AVERAGE_OCCULUSION_DATA\n"),
              std::string::npos);
    EXPECT_EQ(PVLoopOcclusionFile::WithOcclusionExtension(wxT("/tmp/run1.txt")), "/tmp/run1.zvoocc");
    EXPECT_EQ(PVLoopOcclusionFile::WithOcclusionExtension(wxT("/tmp/run1")), "/tmp/run1.zvoocc");
}

TEST(PVLoopOcclusionFile, TheReferenceEdpvrReadsAmplitudeAndConstant)
{
    struct Case
    {
        // a_before is the amplitude the caller holds beforehand. It shows that a text without a
        // leading number leaves it alone: exp(V) keeps 3.
        const wchar_t* text;
        double a_before, a, c;
    };
    const Case cases[] = {
        {L" 2.500000*exp(0.030000*V) + 1.000000", 1.0, 2.5, 1.0},
        {L" 2.500000*exp(0.030000*V)", 1.0, 2.5, 0.0},
        {L"exp(V)", 3.0, 3.0, 0.0},
        {L" 0.5*exp(V) + x", 1.0, 0.5, 0.0},
    };
    // A conversion that followed the locale would stop at the point and read 2.500000 as 2.
    CommaLocale comma;
    for (const Case& k : cases) {
        // The constant starts at 7, a value no case expects, so a missing or unreadable constant
        // must be set to 0 and not merely left alone.
        double a = k.a_before, c = 7.0;
        PVLoopOcclusionChoice::ReferenceEdpvr(k.text, a, c);
        EXPECT_EQ(a, k.a) << k.text;
        EXPECT_EQ(c, k.c) << k.text;
    }
}

// ---- The exports.

TEST(PVLoopExport, TheElastanceExportInBothForms)
{
    CommaLocale comma;
    const PVLoopExport::Rows rows = PVLoopExport::ElastanceRows({1.5, 2.25}, {0, 1}, 1000.0);
    // The last argument picks the separator, tab or comma, and it also replaces the tab inside the
    // column heading. The space ending the heading stands before the first row.
    EXPECT_EQ(PVLoopExport::Text(wxT("E(t) Vs Time Export \n"), wxT("Time(ms) \t E(t)\n "), 1000.0, rows, false),
              "E(t) Vs Time Export \nSampling Speed: 1000\nTime(ms) \t E(t)\n 0\t1.5\n1\t2.25\n\n");
    EXPECT_EQ(PVLoopExport::Text(wxT("E(t) Vs Time Export \n"), wxT("Time(ms) \t E(t)\n "), 1000.0, rows, true),
              "E(t) Vs Time Export \nSampling Speed: 1000\nTime(ms) , E(t)\n 0,1.5\n1,2.25\n\n");
    // The rate is cut to a whole number, and the times use it; a step without a value keeps
    // the later values at their own steps.
    const PVLoopExport::Rows cut = PVLoopExport::ElastanceRows({1.0, 2.0}, {0, 2}, 999.6);
    // Step 2 at the cut rate of 999 lies at 2 * 1000 / 999 ms. Its index is 2 although it is only
    // the second value.
    EXPECT_DOUBLE_EQ(cut[1].first, 2000.0 / 999.0);
    EXPECT_NE(PVLoopExport::Text(wxT("T\n"), wxT("C\n "), 999.6, cut, false).find("Sampling Speed: 999\n"),
              std::string::npos);
    // Nothing to export: the header lines and the empty line only.
    EXPECT_EQ(PVLoopExport::Text(wxT("T\n"), wxT("C\n "), 1000.0, {}, false), "T\nSampling Speed: 1000\nC\n \n");
    EXPECT_TRUE(PVLoopExport::ElastanceRows({1.0}, {0}, 0.0).empty());
}

TEST(PVLoopExport, LoopPointsComeBackAsPressureThenVolume)
{
    CommaLocale comma;
    const PVLoopExport::Rows rows =
        PVLoopExport::PressureVolumeRows({{0.25, 0.5}, {0.5, 0.125}}, PVLoopGraphRange{100.0, 0.0, 200.0, 40.0});
    ASSERT_EQ(rows.size(), 2u);
    // The lowest pressure is 40, so the offset counts: 0.5 * 160 + 40 = 120. The volume is 0.25 *
    // 100 = 25.
    EXPECT_DOUBLE_EQ(rows[0].first, 120.0);
    EXPECT_DOUBLE_EQ(rows[0].second, 25.0);
    EXPECT_EQ(PVLoopExport::Text(wxT("T\n"), wxT("C\n "), 1000.0, rows, false),
              "T\nSampling Speed: 1000\nC\n 120\t25\n60\t50\n\n");
}
