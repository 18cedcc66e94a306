// The ECG analysis's set-up values in and out of its settings record, and the settings
// lines that head its exports.
#include "CECGSetupValues.h"

#include "ZvoScopedTimeZone.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using V = std::vector<double>;

// A full record whose every number differs from the initial values of the controls.
const V ECG_FULL_RECORD = {1,    7, -10,  20,   600, 40, 25, 120, 250, 60, 2,   -5, 900, 1,
                           5000, 2, 8000, 0.25, 0.1, 1,  3,  1,   4,   2,  5,   1,  6,   0,
                           7,    0, 8,    3,    700, 1,  1,  4,   800, 30, -50, 60, -70, 80};

// What a save of untouched controls writes; 17 and 18 are the detection thresholds.
const V ECG_INITIAL_RECORD = {
    0, 10, 5, 10, 1000, 35, 20, 100, 200,    50, 0, 0, 10000, 0, 1000000,  0,       1000000,  0,      0, 0, 0, 0, 0, 0,
    0, 0, 0, 0,  0,    0,  0,  0,   1000000, 0,  0, 0, 1000,  0, -1000000, 1000000, -1000000, 1000000};

// A default-constructed object holds the untouched control values, so storing it into an empty
// record shows both the growth to full length and each number's position. Slots 17 and 18 come out
// as 0 here because the growth fills them and Store writes nothing there.
TEST(ECGSetupValues, FirstSaveWritesEveryControlsInitialNumber)
{
    V record;
    CECGSetupValues().Store(record);
    EXPECT_EQ(record, ECG_INITIAL_RECORD);

    // A longer record is cut to 42; the thresholds stay as the detection left them.
    record.assign(50, 9.5);
    // All 50 entries start at 9.5, a number found nowhere in the initial record, so a slot that
    // Store skips shows up in the comparison.
    CECGSetupValues().Store(record);
    ASSERT_EQ(record.size(), 42u);
    V expected = ECG_INITIAL_RECORD;
    expected[17] = expected[18] = 9.5;
    EXPECT_EQ(record, expected);
}

TEST(ECGSetupValues, LoadTakesWhatARecordOfEachLengthHolds)
{
    const CECGSetupValues initial;
    // 33 numbers are the shortest record accepted, hence 32 and 33 side by side. Lengths 34 to 37
    // end among the single values added after that, 40 ends between the P and T amplitude pairs,
    // and 41 cuts the T pair in half.
    for (size_t held : {0, 32, 33, 34, 36, 37, 38, 40, 41, 42}) {
        SCOPED_TRACE(held);
        V record(ECG_FULL_RECORD.begin(), ECG_FULL_RECORD.begin() + long(held));
        CECGSetupValues v;
        // Load also completes the record in place, so the checks below read the record as Load
        // left it, not the prefix that was passed in.
        const bool loaded = v.Load(record);
        if (held < 33) {
            // Treated as absent: nothing taken, the record as it was.
            EXPECT_FALSE(loaded);
            EXPECT_EQ(record.size(), held);
            EXPECT_EQ(v.limits, initial.limits);
            EXPECT_EQ(v.sensitivity, initial.sensitivity);
            continue;
        }
        ASSERT_TRUE(loaded);
        // Must stop the test on failure, since the loops and the limits below index the record up
        // to 41.
        ASSERT_EQ(record.size(), 42u);
        for (size_t n = 0; n < held; ++n)
            EXPECT_EQ(record[n], ECG_FULL_RECORD[n]) << n;
        // The P and T amplitude limits an older record lacks.
        const double missing[4] = {-100000, 100000, -100000, 100000};
        // Starting at 38 or later keeps held numbers out of this check: with 41 held only slot 41
        // is filled, with missing[3] = 100000. These fill values are narrower than the controls'
        // initial limits of -1000000 and 1000000.
        for (size_t n = std::max<size_t>(held, 38); n < 42; ++n)
            EXPECT_EQ(record[n], missing[n - 38]) << n;
        // The gap is zero only in the record. The object keeps its initial values for these slots:
        // with 36 held, record[36] becomes 0 while cycle_duration stays at its initial 1000.
        for (size_t n = held; n < 38; ++n)
            EXPECT_EQ(record[n], 0.0) << n;

        EXPECT_EQ(v.data_range, 1);
        EXPECT_EQ(v.sensitivity, 7);
        // Slot 2 holds -10: the minus sign selects seconds and the magnitude is the span.
        EXPECT_TRUE(v.average_in_seconds);
        EXPECT_EQ(v.average, 10);
        EXPECT_EQ(v.qrs_width, 40);
        EXPECT_EQ(v.pre_p_baseline, 25);
        EXPECT_EQ(v.max_pr, 120);
        EXPECT_EQ(v.max_rt, 250);
        EXPECT_EQ(v.st_point, 60);
        EXPECT_EQ(v.qtc_type, 2);
        EXPECT_EQ(v.isoelectric, 1);
        EXPECT_EQ(v.min_rt, held >= 38 ? 30 : initial.min_rt);
        EXPECT_EQ(v.p_larger_than_r, held >= 34);
        EXPECT_EQ(v.inverted_t, held >= 35);
        EXPECT_EQ(v.ignore_first, held >= 36 ? 4 : initial.ignore_first);
        EXPECT_EQ(v.cycle_duration, held >= 37 ? 800 : initial.cycle_duration);
        // The last two pairs are taken from the completed record because they depend on the
        // length: with 41 held, the T pair is -70 from the record and 100000 from the fill.
        const std::array<std::array<double, 2>, 7> limits = {
            {{20, 600}, {-5, 900}, {1, 5000}, {2, 8000}, {3, 700}, {record[38], record[39]}, {record[40], record[41]}}};
        EXPECT_EQ(v.limits, limits);
        // The begin of P has one method only and keeps no number for it.
        const std::array<int, 6> methods = {0, 1, 2, 1, 0, 0};
        // Percentages sit in the even slots 20 to 30 and methods in the odd slots 21 to 29, so
        // slot 20 is the first point's percentage and slot 21 already belongs to the second
        // point's method.
        const std::array<double, 6> percents = {3, 4, 5, 6, 7, 8};
        EXPECT_EQ(v.methods, methods);
        EXPECT_EQ(v.percents, percents);

        // Saving writes the completed record, with the controls the record did not reach
        // at their initial values.
        V expected = record;
        // Saving replaces the zeros that Load filled in: with 36 held, slot 36 goes from 0 to
        // 1000. Slots from 38 on need no change, as the object took over their fill values.
        for (size_t n = held; n < 38; ++n)
            expected[n] = ECG_INITIAL_RECORD[n];
        // Saving into a copy of the loaded record matters, because the thresholds in 17 and 18 are
        // not kept by the object and survive only in the record.
        V saved = record;
        v.Store(saved);
        EXPECT_EQ(saved, expected);
    }
}

TEST(ECGSetupValues, AveragingSpanKeepsItsUnitInTheSign)
{
    struct Case
    {
        double stored;
        bool seconds;
        int shown;
    };
    // Fractions are cut towards zero and the sign is taken separately: -2.7 loads as 2 seconds and
    // is saved as -2, while 3.9 loads as 3 cycles and is saved as 3.
    for (const Case& c : {Case{-10, true, 10}, Case{5, false, 5}, Case{-2.7, true, 2}, Case{3.9, false, 3}}) {
        SCOPED_TRACE(c.stored);
        V record = ECG_FULL_RECORD;
        record[2] = c.stored;
        CECGSetupValues v;
        ASSERT_TRUE(v.Load(record));
        EXPECT_EQ(v.average_in_seconds, c.seconds);
        EXPECT_EQ(v.average, c.shown);
        v.Store(record);
        EXPECT_EQ(record[2], c.seconds ? -c.shown : c.shown);
    }
}

// Casting a NaN or an out-of-range double to int is undefined in C++, so Load has to limit the
// value first: NaN gives 0 and anything too large or too small gives INT_MAX or INT_MIN.
// Real-valued settings keep huge and infinite numbers, and only NaN becomes 0.
TEST(ECGSetupValues, NumbersFromAFileAreConvertedWithoutOverflow)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double stored;
        int as_int;
        double as_real;
    };
    for (const Case& c :
         {Case{nan, 0, 0}, Case{1e300, INT_MAX, 1e300}, Case{-1e300, INT_MIN, -1e300},
          Case{std::numeric_limits<double>::infinity(), INT_MAX, std::numeric_limits<double>::infinity()}}) {
        SCOPED_TRACE(c.stored);
        V record = ECG_FULL_RECORD;
        // These slots feed the six integer fields checked below; slots 20 and 15 feed a percentage
        // and the noise minimum, which stay real.
        for (size_t n : {1, 5, 9, 10, 36, 37})
            record[n] = c.stored;
        record[20] = c.stored;
        record[15] = c.stored;
        CECGSetupValues v;
        ASSERT_TRUE(v.Load(record));
        EXPECT_EQ(v.sensitivity, c.as_int);
        EXPECT_EQ(v.qrs_width, c.as_int);
        EXPECT_EQ(v.st_point, c.as_int);
        EXPECT_EQ(v.qtc_type, c.as_int);
        EXPECT_EQ(v.cycle_duration, c.as_int);
        EXPECT_EQ(v.min_rt, c.as_int);
        EXPECT_EQ(v.percents[0], c.as_real);
        // The noise minimum is ordered against its maximum of 8000.
        EXPECT_EQ(v.limits[CECGSetupValues::LIMIT_NOISE][0], std::min(c.as_real, 8000.0));
    }
    // Not a number as the averaging span counts cycles.
    V record = ECG_FULL_RECORD;
    record[2] = nan;
    CECGSetupValues v;
    ASSERT_TRUE(v.Load(record));
    EXPECT_FALSE(v.average_in_seconds);
    EXPECT_EQ(v.average, 0);
}

// A pair stored the wrong way round is swapped on loading, so code using the limits can rely on
// [0] not exceeding [1]. The first and the last pair of the record are both tried.
TEST(ECGSetupValues, LimitPairsAreLoadedInOrder)
{
    V record = ECG_FULL_RECORD;
    record[3] = 600;
    record[4] = 20;
    record[40] = 80;
    record[41] = -70;
    CECGSetupValues v;
    ASSERT_TRUE(v.Load(record));
    EXPECT_EQ(v.limits[CECGSetupValues::LIMIT_RATE][0], 20);
    EXPECT_EQ(v.limits[CECGSetupValues::LIMIT_RATE][1], 600);
    EXPECT_EQ(v.limits[CECGSetupValues::LIMIT_T_AMPLITUDE][0], -70);
    EXPECT_EQ(v.limits[CECGSetupValues::LIMIT_T_AMPLITUDE][1], 80);
}

// 2026-03-04 05:06:07.089 UTC.
constexpr int64_t ECG_TEXT_START_MS = 1772600767089;

TEST(ECGSetupValues, SettingsTextLineByLineInTheCLocale)
{
    zvotest::ScopedTimeZone utc("UTC");
    // German number formatting uses a decimal comma, so the points in 2.5 and 12.345 below show
    // that the text ignores the process's locale.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    V record = ECG_FULL_RECORD;
    CECGSetupValues v;
    ASSERT_TRUE(v.Load(record));
    // These fields are changed after loading, so the expected text differs from the full record
    // here: cycles instead of seconds, and 2.5 instead of 3 for the first percentage.
    v.data_range = 0;
    v.average_in_seconds = false;
    v.percents[0] = 2.5;
    const wxString body = wxT("\tAverage: \t10\t cycles\n"
                              "\tTypical QRS width: \t40\n\tPre P Baseline: \t25\n\tMaximum PR Interval: \t120\n"
                              "\tMinimum RT Interval: \t30\n\tMaximum RT Interval: \t250\n"
                              "\tMeasure ST Elevation at:\t60\tmsec \n"
                              "Artifact Rejection:\n\tMinimum Rate: \t20\tbpm\n\tMaximum Rate: \t600\tbpm\n"
                              "\tMinimum R Amplitude: \t-5\n\tMaximum R Amplitude: \t900\n\tMinimum Activity: \t1\n"
                              "\tMaximum Activity: \t5000\n\tMinimum Noise: \t2\n\tMaximum Noise: \t8000\n"
                              "\tSmallest Minimum Amplitude: \t3\n\tHighest Minimum Amplitude: \t700\n"
                              "Detection Algorithm Thresholds:\n"
                              "\tP Begin: IsoElectric Crossing +\t2.5\t% of R Amplitude\n"
                              "\tP End: IsoElectric Crossing +\t4\t% of R Amplitude\n"
                              "\tQ Begin: IsoElectric Crossing +\t5\t% of R Amplitude\n"
                              "\tS End: IsoElectric Crossing +\t6\t% of R Amplitude\n"
                              "\tT Begin: IsoElectric Crossing +\t7\t% of R Amplitude\n"
                              "\tT End: IsoElectric Crossing +\t8\t% of R Amplitude\n");
    const wxString head = wxT("Plurimond ECG Analysis\n\nChannel: \t Lead II ECG \nSettings:\n");
    const wxString start = wxT("\tSelection Start: 2026-03-04    05:06:07.089\n");
    struct Case
    {
        int range;
        bool has_start;
        wxString range_lines;
    };
    // Only range 0 prints a duration, and its stop time also needs a known start: 05:06:07.089
    // plus 12.345 s gives 05:06:19.434.
    const Case cases[] = {
        {0, true,
         start + wxT("\t Selection Type: Selection between cursors\n\tSelection Duration:\t12.345\tsec"
                     "\tSelection Stop: 2026-03-04    05:06:19.434\n")},
        {0, false, wxT("\t Selection Type: Selection between cursors\n\tSelection Duration:\t12.345\tsec")},
        {1, true, start + wxT("\t Selection Type: Block \n")},
        {2, true, start + wxT("\t Selection Type: File \n")},
        {2, false, wxT("\t Selection Type: File \n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        SCOPED_TRACE(c.has_start);
        v.data_range = c.range;
        EXPECT_EQ(v.SettingsText(wxT("Lead II ECG"), c.has_start, ECG_TEXT_START_MS, 12.345),
                  head + c.range_lines + body);
    }
    // The seconds form of the averaging span.
    v.data_range = 2;
    v.average_in_seconds = true;
    const wxString text = v.SettingsText(wxT("Lead II ECG"), false, 0, 0);
    // The search includes the start of the next line, so it also fixes the position of the seconds
    // form and its line end.
    EXPECT_NE(text.Find(wxT("\n\tAverage: \t10\t sec\n\tTypical QRS width")), wxNOT_FOUND);
    EXPECT_EQ(text.Find(wxT("cycles")), wxNOT_FOUND);
}

TEST(ECGSetupValues, SelectionTextAndNumberForm)
{
    zvotest::ScopedTimeZone utc("UTC");
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    // Date, time, milliseconds and duration are each closed by a caret. Without a start the first
    // three are left out entirely, not written as empty fields.
    EXPECT_EQ(CECGSetupValues::SelectionText(true, ECG_TEXT_START_MS, 2.5), "2026-03-04^05:06:07^089^2.5^\n");
    EXPECT_EQ(CECGSetupValues::SelectionText(false, 0, 0.125), "0.125^\n");
    struct Case
    {
        double value;
        const char* text;
    };
    // The forms of "%g" in the C locale, whatever the process's locale.
    for (const Case& c :
         {Case{0, "0"}, Case{-10, "-10"}, Case{1000000, "1e+06"}, Case{123456, "123456"}, Case{0.0001, "0.0001"},
          Case{0.00001, "1e-05"}, Case{12.3456789, "12.3457"}, Case{-0.5, "-0.5"}})
        EXPECT_EQ(CECGSetupValues::FormatG(c.value), c.text) << c.value;
}

} // namespace
