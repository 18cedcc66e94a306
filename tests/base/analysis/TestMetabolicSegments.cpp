// The metabolic segments: the breaths of an exercise test averaged over segments, and the
// mixing chamber's means of delayed gas samples. The traces are built so that every
// breath's sums have a closed form.
#include "CAutoMarkCalculation.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "CRecordingHooks.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

// Named, so that its helpers never meet those of the other tests compiled with it.
namespace metabolictest {

constexpr double kRoomO2 = 20.93;
constexpr double kRoomCo2 = 0.03;
constexpr double kEndTidalCo2 = 5.0;
constexpr double kPlateauCo2 = 4.0;
constexpr double kLowestCo2 = 0.1;

// A breath every `length` samples, the first CO2 peak at first_peak. Each breath's CO2 is
// 5 % at its peak, falls by 0.01 % a sample to 0.1 % at half the breath and stays at 4 %
// for the rest; the O2 mirrors it o2_delay samples later (room air minus o2_drop per %
// CO2). The volume, volume_lead samples ahead of the CO2, rises in `inspiration` equal
// steps from its lowest point and falls back in equal steps over the rest of the breath.
// Heart rate and power are ramps.
struct BreathShape
{
    float rate = 10;
    int length = 40;
    int first_peak = 30;
    int peaks = 16;
    int tail = 20; // the CO2 stays low: no peak after the last
    int o2_delay = 3;
    int volume_lead = 5;
    int inspiration = 25;
    double tidal_litres = 1.0;
    double o2_drop = 1.2;
    double analyser_flow = 300; // mL/min
};

struct BreathTrace
{
    std::deque<float> o2, co2, volume, heart_rate, power;
};

int64_t BreathPhase(const BreathShape& s, int64_t i, int64_t origin)
{
    return ((i - origin) % s.length + s.length) % s.length;
}

double BreathCo2(const BreathShape& s, int64_t i)
{
    const int64_t j = BreathPhase(s, i, s.first_peak);
    const int64_t half = s.length / 2;
    if (j == 0)
        return kEndTidalCo2;
    return j <= half ? kLowestCo2 + static_cast<double>(half - j) * 0.01 : kPlateauCo2;
}

BreathTrace MakeBreaths(const BreathShape& s)
{
    const int64_t n = s.first_peak + static_cast<int64_t>(s.peaks - 1) * s.length + s.tail;
    const double up = s.tidal_litres / s.inspiration;
    const double down = s.tidal_litres / (s.length - s.inspiration);
    BreathTrace t;
    for (int64_t i = 0; i < n; ++i) {
        t.co2.push_back(static_cast<float>(BreathCo2(s, i)));
        t.o2.push_back(static_cast<float>(kRoomO2 - s.o2_drop * BreathCo2(s, i - s.o2_delay)));
        const int64_t u = BreathPhase(s, i, s.first_peak - s.volume_lead);
        t.volume.push_back(
            static_cast<float>(u <= s.inspiration ? u * up : s.tidal_litres - (u - s.inspiration) * down));
        t.heart_rate.push_back(static_cast<float>(90 + 0.01 * i));
        t.power.push_back(static_cast<float>(100 + 0.1 * i));
    }
    return t;
}

// What every breath of the trace gives, in closed form: the volume step that ends at the
// breath's lowest volume and the steps down after the inspiration are breathed out; the
// CO2 then stands at the peak once and at the plateau otherwise, the O2 at its mirror.
struct BreathValues
{
    explicit BreathValues(const BreathShape& s)
    {
        const double a = s.analyser_flow / 60.0 / (1000.0 * s.rate);
        const int out_steps = s.length - s.inspiration;
        expired = out_steps * (s.tidal_litres / out_steps + a);
        inspired = s.inspiration * (s.tidal_litres / s.inspiration - a);
        const double co2_per_litre = (kEndTidalCo2 + (out_steps - 1) * kPlateauCo2) / out_steps;
        const double o2_per_litre = kRoomO2 - s.o2_drop * (kEndTidalCo2 + (out_steps - 1) * kPlateauCo2) / out_steps;
        lowest_o2 = kRoomO2 - s.o2_drop * kEndTidalCo2;
        const double highest_o2 = kRoomO2 - s.o2_drop * kLowestCo2;
        const double inert_inspired = 100.0f - (static_cast<float>(kRoomO2) + static_cast<float>(kRoomCo2));
        const double ratio = (100.0 - (lowest_o2 + kEndTidalCo2)) / inert_inspired;
        rate = 60.0 * s.rate / s.length;
        vo2 = expired * (highest_o2 * ratio - o2_per_litre) * 10.0 * rate;
        vco2 = expired * (co2_per_litre - kLowestCo2 * ratio) * 10.0 * rate;
    }
    double expired, inspired, lowest_o2, rate, vo2, vco2;
};

std::vector<double> ExpectedBreathRow(const BreathShape& s, double time, double weight, bool heart_rate = true,
                                      bool power = true)
{
    const BreathValues b(s);
    std::vector<double> row(CAutoMarkCalculation::METABOLIC_BREATH_ROW_SIZE, 0.0);
    const double rer = b.vo2 > 0 ? b.vco2 / b.vo2 : 0.0;
    const double fat = std::clamp((1 - rer) * 100 / 0.3, 0.0, 100.0);
    row[1] = time;
    row[2] = b.vo2 / 1000;
    row[3] = b.vco2 / 1000;
    row[4] = b.vo2 / weight;
    row[5] = b.vco2 / weight;
    row[6] = rer;
    row[7] = (1.1 * b.vco2 + 3.94 * b.vo2) * 1.44;
    row[8] = row[4] * 10 / 35;
    row[9] = b.lowest_o2;
    row[10] = kEndTidalCo2;
    row[11] = b.expired;
    row[12] = b.rate;
    row[13] = b.rate * b.inspired;
    row[14] = b.rate * b.expired;
    // The ramps' means over the breaths [s, e) whose middles average to `time`.
    const double mean_ends = 2.0 * s.rate * time;
    row[15] = power ? 100 + 0.05 * (mean_ends - 1) : 0.0;
    row[16] = heart_rate ? 90 + 0.005 * (mean_ends - 1) : 0.0;
    row[17] = fat;
    row[18] = 100 - fat;
    row[19] = b.vo2 / 1000 * CZvoOnlineCalcData::RER_CALORIC_EQ_TABLE[CZvoOnlineCalcData::RerCaloricIndex(rer)];
    return row;
}

// Each value within `relative` of its size (at least 1); the shares of fat and
// carbohydrate, (1 - RER) * 100 / 0.3, within the error that RER's carries into them.
void ExpectMetabolicRow(const std::vector<double>& got, const std::vector<double>& expected, double relative = 1e-5)
{
    ASSERT_EQ(got.size(), expected.size());
    const bool breaths = got.size() == CAutoMarkCalculation::METABOLIC_BREATH_ROW_SIZE;
    const size_t fat = breaths ? 17 : 9;
    for (size_t c = 0; c < got.size(); ++c) {
        const double scale = c == fat || c == fat + 1 ? 1000.0 / 3 : std::max(1.0, std::fabs(expected[c]));
        EXPECT_NEAR(got[c], expected[c], relative * scale) << "column " << c;
    }
}

COfflineCalcData MetabolicSettings(double period, double weight = 70, double flow = 300)
{
    COfflineCalcData settings;
    settings.m_parameters = {kRoomO2, kRoomCo2, period, weight, 0, 0, flow};
    return settings;
}

struct SegmentRun
{
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    int code = -1;
};

SegmentRun RunSegments(const BreathTrace& t, const COfflineCalcData& settings, float rate, int mode = 1,
                       const std::vector<CMark>* marks = nullptr, CProgressSink* progress = nullptr,
                       const std::deque<float>* respiratory_rate = nullptr)
{
    SegmentRun run;
    const std::deque<float> none;
    CAutoMarkCalculation engine;
    run.code = engine.CalculateMetabolicOutput(settings, t.o2, t.co2, t.volume, t.heart_rate, rate, t.power,
                                               respiratory_rate ? *respiratory_rate : none, run.rows, run.texts, mode,
                                               progress, marks);
    return run;
}

// The 10 ms pauses after each segment, made instant and counted.
class MetabolicPauses
{
public:
    MetabolicPauses()
    {
        CRecordingHooks::Callbacks hooks;
        hooks.sleep = [this](int ms) { pauses.push_back(ms); };
        CRecordingHooks::Install(hooks);
    }
    ~MetabolicPauses() { CRecordingHooks::Uninstall(); }
    MetabolicPauses(const MetabolicPauses&) = delete;
    MetabolicPauses& operator=(const MetabolicPauses&) = delete;
    std::vector<int> pauses;
};

std::vector<double> RowTimes(const SegmentRun& run)
{
    std::vector<double> times;
    for (const std::vector<double>& row : run.rows)
        times.push_back(row[1]);
    return times;
}

void ExpectTimes(const SegmentRun& run, const std::vector<double>& expected)
{
    const std::vector<double> got = RowTimes(run);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_NEAR(got[k], expected[k], 1e-5) << k;
}

// Breath k runs from CO2 peak k to k + 1 (30 + 40 k, middle at 9 + 4 (k - 1) s). The first
// segment runs to peak 1 + S; a breath ending before a segment's end is averaged into it,
// the one ending at or after it closes it without counting for either, and a segment with
// no other breath takes the closing breath's own values. Breaths after the last closed
// segment give none.
TEST(MetabolicBreaths, SegmentsOfTheBreathsEndingInside)
{
    const BreathShape shape;
    const BreathTrace trace = MakeBreaths(shape);
    struct Case
    {
        const char* what;
        double period;
        std::vector<double> times;
    };
    const Case cases[] = {
        {"four breaths a segment", 20, {15, 35}},
        {"one breath counted, one closing", 8, {9, 17, 25, 33, 41, 49, 57}},
        {"no breath inside: each closing breath's own", 0.3, {9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 61}},
        {"no period: each breath's own", 0, {9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 61}},
        {"a period longer than the test", 100, {}},
    };
    MetabolicPauses pauses;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SegmentRun run = RunSegments(trace, MetabolicSettings(c.period), shape.rate);
        EXPECT_EQ(run.code, 0);
        ExpectTimes(run, c.times);
        ASSERT_EQ(run.texts.size(), run.rows.size());
        for (size_t k = 0; k < run.rows.size(); ++k) {
            SCOPED_TRACE(k);
            ExpectMetabolicRow(run.rows[k], ExpectedBreathRow(shape, c.times[k], 70));
        }
    }
}

// The row's texts: the marks inside [segment start, segment end), kind 3 left out; the
// status after each row (the sample index at which the segment closed) with its yield and
// pause; "Starting Calculations" without a yield.
TEST(MetabolicBreaths, MarkTextsStatusAndPauses)
{
    const BreathShape shape;
    const BreathTrace trace = MakeBreaths(shape);
    const std::vector<CMark> marks = {
        CMark("Start", 0, 10, -1, true, MARK_ORDINARY),           CMark("hidden", 0, 100, -1, true, MARK_REMOTE_HIDDEN),
        CMark("Stage 1", 0, 269, -1, true, MARK_ORDINARY),        CMark("Stage 2", 0, 270, -1, true, MARK_ORDINARY),
        CMark("after the last", 0, 470, -1, true, MARK_ORDINARY),
    };
    MetabolicPauses pauses;
    zvotest::UiRecorder ui;
    const SegmentRun run = RunSegments(trace, MetabolicSettings(20), shape.rate, 1, &marks, &ui);
    ASSERT_EQ(run.rows.size(), 2u);
    EXPECT_EQ(run.texts, (std::vector<wxString>{"StartStage 1", "Stage 2"}));
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Starting Calculations", "Calculating Segment # 270",
                                               "Calculating Segment # 470"}));
    EXPECT_EQ(ui.yields, 2);
    EXPECT_EQ(pauses.pauses, (std::vector<int>{10, 10}));
}

// A breath that breathes nothing out is passed over: not averaged, not counted, closing no
// segment, and no row takes a value that is not a number.
TEST(MetabolicBreaths, ABreathWithoutExpirationIsPassedOver)
{
    const BreathShape shape;
    BreathTrace trace = MakeBreaths(shape);
    // The volume stops 10 samples into the inspiration of breath 8 (350 to 390), which
    // then breathes out only its first step; every breath after it nothing.
    for (size_t i = 356; i < trace.volume.size(); ++i)
        trace.volume[i] = trace.volume[355];
    MetabolicPauses pauses;
    // Breath 8 closes the fourth segment, which holds breath 7; breaths 9 to 14 neither
    // count for the fifth nor close it.
    const SegmentRun run = RunSegments(trace, MetabolicSettings(8), shape.rate);
    ExpectTimes(run, {9, 17, 25, 33});
    for (size_t k = 0; k < run.rows.size(); ++k)
        ExpectMetabolicRow(run.rows[k], ExpectedBreathRow(shape, run.rows[k][1], 70));

    const SegmentRun own = RunSegments(trace, MetabolicSettings(0.3), shape.rate);
    ExpectTimes(own, {9, 13, 17, 21, 25, 29, 33, 37});
    for (const std::vector<double>& row : own.rows)
        for (double v : row)
            EXPECT_TRUE(std::isfinite(v));
}

// A breath whose O2 is lowest at its own first sample (no lag behind the CO2) reads its own
// O2, not the breath's before: here the O2 falls by 1.2 % per % CO2 up to breath 3 and by
// 1 % from breath 4 (190 to 230) on.
TEST(MetabolicBreaths, TheLowestO2AtTheBreathsFirstSample)
{
    BreathShape before;
    before.o2_delay = 0;
    BreathShape after = before;
    after.o2_drop = 1.0;
    BreathTrace trace = MakeBreaths(before);
    const BreathTrace later = MakeBreaths(after);
    for (size_t i = 190; i < trace.o2.size(); ++i)
        trace.o2[i] = later.o2[i];
    MetabolicPauses pauses;
    const SegmentRun run = RunSegments(trace, MetabolicSettings(0.3), before.rate);
    ASSERT_EQ(run.rows.size(), 14u);
    for (size_t k = 0; k < run.rows.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const double time = 9 + 4.0 * k;
        ExpectMetabolicRow(run.rows[k], ExpectedBreathRow(k + 1 < 4 ? before : after, time, 70));
    }
}

// Fewer than three CO2 peaks give no row; neither does a test without a rate.
TEST(MetabolicBreaths, TooFewBreathsOrNoRate)
{
    BreathShape shape;
    shape.peaks = 2;
    MetabolicPauses pauses;
    zvotest::UiRecorder ui;
    const SegmentRun two = RunSegments(MakeBreaths(shape), MetabolicSettings(0), shape.rate, 1, nullptr, &ui);
    EXPECT_EQ(two.code, 0);
    EXPECT_TRUE(two.rows.empty());
    EXPECT_TRUE(two.texts.empty());
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Starting Calculations"}));

    shape.peaks = 3;
    EXPECT_EQ(RunSegments(MakeBreaths(shape), MetabolicSettings(0), shape.rate).rows.size(), 1u);
    for (float rate : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const SegmentRun run = RunSegments(MakeBreaths(BreathShape()), MetabolicSettings(0), rate);
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.rows.empty()) << rate;
    }
}

// The O2, CO2 and volume series are read over their common length: one of them shorter
// gives what the three cut to its length give.
TEST(MetabolicBreaths, TheCommonLengthOfTheGasAndVolumeSeries)
{
    const BreathShape shape;
    const BreathTrace full = MakeBreaths(shape);
    MetabolicPauses pauses;
    // 632 drops breath 14 (ending at 630), whose O2 window reaches 632.
    for (size_t cut : {632u, 600u}) {
        BreathTrace all = full;
        for (std::deque<float>* series : {&all.o2, &all.co2, &all.volume})
            series->resize(cut);
        const SegmentRun reference = RunSegments(all, MetabolicSettings(0.3), shape.rate);
        ASSERT_FALSE(reference.rows.empty());
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE(testing::Message() << "cut " << cut << ", series " << which);
            BreathTrace one = full;
            std::deque<float>* series[] = {&one.o2, &one.co2, &one.volume};
            series[which]->resize(cut);
            const SegmentRun run = RunSegments(one, MetabolicSettings(0.3), shape.rate);
            EXPECT_EQ(run.rows, reference.rows);
        }
    }
}

// A breath whose O2 lags more than the breath before is checked with its own delay: near
// the end of the test its O2 window would run past the series, and it is passed over.
TEST(MetabolicBreaths, AnO2WindowPastTheSeriesIsPassedOver)
{
    BreathShape shape;
    shape.tail = 10; // the last breath ends at 630, the series at 640
    BreathTrace trace = MakeBreaths(shape);
    // Breath 14 (590 to 630): its lowest O2 twelve samples after its peak.
    trace.o2[602] = 10.0f;
    MetabolicPauses pauses;
    const SegmentRun run = RunSegments(trace, MetabolicSettings(0.3), shape.rate);
    ExpectTimes(run, {9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57});
}

// An optional series shorter than the gas series counts as absent: its column stays 0.
// A body weight below 1 kg counts as 1 kg.
TEST(MetabolicBreaths, OptionalSeriesAndBodyWeight)
{
    const BreathShape shape;
    MetabolicPauses pauses;
    struct Case
    {
        const char* what;
        size_t heart_rate;
        size_t power;
        double weight;
        double used_weight;
    };
    const Case cases[] = {
        {"both", 650, 650, 70, 70},
        {"heart rate one short", 649, 650, 70, 70},
        {"power empty", 650, 0, 70, 70},
        {"longer series", 700, 700, 70, 70},
        {"weight 0.5 kg", 650, 650, 0.5, 1},
        {"weight 0", 650, 650, 0, 1},
        {"weight not a number", 650, 650, std::numeric_limits<double>::quiet_NaN(), 1},
        {"weight 1 kg", 650, 650, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BreathTrace trace = MakeBreaths(shape);
        trace.heart_rate.resize(c.heart_rate, 1.0f);
        trace.power.resize(c.power, 1.0f);
        const SegmentRun run = RunSegments(trace, MetabolicSettings(20, c.weight), shape.rate);
        ASSERT_EQ(run.rows.size(), 2u);
        ExpectMetabolicRow(run.rows[0],
                           ExpectedBreathRow(shape, 15, c.used_weight, c.heart_rate >= 650, c.power >= 650));
    }
}

// Without an O2 uptake RER is not written: 0, so fat 100 % and the first caloric
// equivalent.
TEST(MetabolicBreaths, RerOnlyWithAnOxygenUptake)
{
    BreathShape shape;
    shape.o2_drop = 0; // room air throughout: less O2 breathed out than the inert gas claims
    MetabolicPauses pauses;
    const SegmentRun run = RunSegments(MakeBreaths(shape), MetabolicSettings(20), shape.rate);
    ASSERT_EQ(run.rows.size(), 2u);
    const std::vector<double>& row = run.rows[0];
    EXPECT_LT(row[2], 0);
    EXPECT_EQ(row[6], 0);
    EXPECT_EQ(row[17], 100);
    EXPECT_EQ(row[18], 0);
    EXPECT_NEAR(row[19], row[2] * 4.686, 1e-9);
    ExpectMetabolicRow(row, ExpectedBreathRow(shape, 15, 70));
}

// ---- Mixing chamber.

// Breaths every 30 samples at 10 per second: the volume, a meter of breathed-out gas,
// rises by `step` litres a sample over samples 10 to 21 of each breath and holds still
// otherwise. The gases stand at constant levels unless a test changes them.
struct ChamberTrace
{
    explicit ChamberTrace(size_t n = 300, double step = 0.05)
    {
        double v = 0;
        for (size_t i = 0; i < n; ++i) {
            const size_t phase = i % 30;
            if (phase >= 10 && phase <= 21)
                v += step;
            volume.push_back(static_cast<float>(v));
        }
        o2.assign(n, 16.0f);
        co2.assign(n, 4.0f);
    }
    std::deque<float> o2, co2, volume, heart_rate, power, respiratory_rate;
};

SegmentRun RunChamber(const ChamberTrace& t, double period, const std::vector<CMark>* marks = nullptr,
                      double weight = 70)
{
    SegmentRun run;
    CAutoMarkCalculation engine;
    run.code = engine.CalculateMixingChamberOutput(t.o2, t.co2, t.volume, t.heart_rate, t.power, 10.0f,
                                                   static_cast<float>(kRoomO2), static_cast<float>(kRoomCo2),
                                                   static_cast<float>(weight), static_cast<float>(period),
                                                   t.respiratory_rate, run.rows, run.texts, 0, nullptr, marks);
    return run;
}

std::vector<double> ExpectedChamberRow(double time, double ve, double o2, double co2, double weight = 70)
{
    std::vector<double> row(CAutoMarkCalculation::METABOLIC_CHAMBER_ROW_SIZE, 0.0);
    const double inert_inspired = 100.0f - (static_cast<float>(kRoomO2) + static_cast<float>(kRoomCo2));
    const double inert = 100 - (o2 + co2);
    const double vo2 = ve * (inert * static_cast<float>(kRoomO2) / inert_inspired - o2) / 100;
    const double vco2 = ve * (co2 - inert * static_cast<float>(kRoomCo2) / inert_inspired) / 100;
    const double rer = vo2 != 0 ? vco2 / vo2 : 0;
    const double fat = std::clamp((1 - rer) * 100 / 0.3, 0.0, 100.0);
    row[1] = time;
    row[2] = vo2;
    row[3] = vco2;
    row[4] = vo2 * 1000 / weight;
    row[5] = vco2 * 1000 / weight;
    row[6] = rer;
    row[7] = (1.1 * vco2 + 3.94 * vo2) * 1000 * 1.44;
    row[8] = row[4] * 10 / 35;
    row[9] = fat;
    row[10] = 100 - fat;
    row[11] = CZvoOnlineCalcData::RER_CALORIC_EQ_TABLE[CZvoOnlineCalcData::RerCaloricIndex(rer)] * vo2;
    row[12] = o2;
    row[13] = co2;
    row[14] = ve;
    row[18] = -1;
    return row;
}

// VE over a segment is the volume it gained per minute, unless the whole breaths around it
// (from the end of the expiration before its start to the start of the first after its
// end) give less: [0, 90) spans samples 0 to 99 with three breaths (1.8 L), 10.8 L/min;
// the later segments span 108 samples each, 10 L/min. The fourth segment is incomplete.
TEST(MixingChamber, ExpiredVolumeOverWholeBreaths)
{
    MetabolicPauses pauses;
    const SegmentRun run = RunChamber(ChamberTrace(), 9);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.rows.size(), 3u);
    ASSERT_EQ(run.texts.size(), 3u);
    const double ve[] = {10.8, 10.0, 10.0};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ExpectMetabolicRow(run.rows[k], ExpectedChamberRow(8.9 + 9.0 * k, ve[k], 16, 4));
    }
    EXPECT_EQ(pauses.pauses.size(), 3u);

    // Segments of 80 samples: the second [80, 160) starts inside an expiration and gains
    // 1.3 L (9.75 L/min); the whole breaths around it, samples 82 to 189, give 10 L/min,
    // so its own stands.
    const SegmentRun shifted = RunChamber(ChamberTrace(), 8);
    ASSERT_EQ(shifted.rows.size(), 3u);
    EXPECT_NEAR(shifted.rows[1][14], 1.3 * 600 / 80, 1e-5);

    // A still volume: no flow, VE 0, no uptake, and RER is not written.
    ChamberTrace still;
    still.volume.assign(300, 2.0f);
    const SegmentRun none = RunChamber(still, 9);
    ASSERT_EQ(none.rows.size(), 3u);
    ExpectMetabolicRow(none.rows[0], ExpectedChamberRow(8.9, 0, 16, 4));
}

// The gas sample of sample k is the one 8 s later (k + 80 here), the last one past the
// series' end; a negative mean CO2 counts as 0. Heart rate and respiratory rate are taken
// at k, when they hold the whole series.
TEST(MixingChamber, DelayedGasAndChannelMeans)
{
    ChamberTrace t;
    for (size_t i = 0; i < 300; ++i)
        t.o2[i] = static_cast<float>(15 + 0.001 * i);
    t.co2.assign(300, -0.5f);
    for (size_t i = 0; i < 300; ++i)
        t.heart_rate.push_back(static_cast<float>(90 + 0.01 * i));
    t.respiratory_rate.assign(299, 12.0f);
    MetabolicPauses pauses;
    const SegmentRun run = RunChamber(t, 9);
    ASSERT_EQ(run.rows.size(), 3u);
    // Gas samples 80 .. 169, 170 .. 259, and 260 .. 299 with 299 fifty times more.
    const double o2[] = {15 + 0.001 * 124.5, 15 + 0.001 * 214.5, 15 + 0.001 * (40 * 279.5 + 50 * 299) / 90};
    const double ve[] = {10.8, 10.0, 10.0};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        std::vector<double> expected = ExpectedChamberRow(8.9 + 9.0 * k, ve[k], o2[k], 0);
        expected[16] = 90 + 0.01 * (44.5 + 90 * k);
        ExpectMetabolicRow(run.rows[k], expected);
    }
}

// Marks inside a segment give its text; a positive lactate value its lactate (else -1).
// Without a power channel a "power" mark sets the power, which later rows keep until the
// next one; with a power channel the channel's mean stands.
TEST(MixingChamber, LactateAndPowerMarks)
{
    const std::vector<CMark> marks = {
        CMark("Stage 1: power= 50", 0, 0, -1, true, MARK_ORDINARY),
        CMark("Lactate = 2.5 mmol/L", 0, 89, -1, true, MARK_ORDINARY),
        CMark("Lactate = 0 mmol/L", 0, 95, -1, true, MARK_ORDINARY),
        CMark("Stage 2: power= 100", 0, 200, -1, true, MARK_ORDINARY),
        CMark("Lactate = 4 mmol/L", 0, 269, -1, true, MARK_REMOTE_HIDDEN),
    };
    MetabolicPauses pauses;
    const SegmentRun run = RunChamber(ChamberTrace(), 9, &marks);
    ASSERT_EQ(run.rows.size(), 3u);
    EXPECT_EQ(run.texts, (std::vector<wxString>{"Stage 1: power= 50Lactate = 2.5 mmol/L", "Lactate = 0 mmol/L",
                                                "Stage 2: power= 100"}));
    const double lactate[] = {2.5, -1, 4};
    const double watts[] = {50, 50, 100};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(run.rows[k][18], lactate[k]) << k;
        EXPECT_EQ(run.rows[k][15], watts[k]) << k;
    }

    ChamberTrace with_power;
    with_power.power.assign(300, 75.0f);
    const SegmentRun channel = RunChamber(with_power, 9, &marks);
    ASSERT_EQ(channel.rows.size(), 3u);
    for (const std::vector<double>& row : channel.rows)
        EXPECT_EQ(row[15], 75);
}

// Fewer samples than a segment give no row, exactly one segment one; the gas and volume
// series are read over their common length.
TEST(MixingChamber, SegmentLengthAndCommonLength)
{
    MetabolicPauses pauses;
    EXPECT_TRUE(RunChamber(ChamberTrace(89), 9).rows.empty());
    EXPECT_EQ(RunChamber(ChamberTrace(90), 9).rows.size(), 1u);
    EXPECT_TRUE(RunChamber(ChamberTrace(), 0).rows.empty());
    EXPECT_TRUE(RunChamber(ChamberTrace(), -9).rows.empty());
    EXPECT_TRUE(RunChamber(ChamberTrace(), 1e300).rows.empty());

    ChamberTrace reference(200);
    for (size_t i = 0; i < 200; ++i)
        reference.o2[i] = static_cast<float>(15 + 0.001 * i);
    const SegmentRun expected = RunChamber(reference, 6);
    ASSERT_EQ(expected.rows.size(), 3u);
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        ChamberTrace longer(300);
        for (size_t i = 0; i < 300; ++i)
            longer.o2[i] = static_cast<float>(15 + 0.001 * i);
        std::deque<float>* series[] = {&longer.o2, &longer.co2, &longer.volume};
        series[which]->resize(200);
        EXPECT_EQ(RunChamber(longer, 6).rows, expected.rows);
    }
}

// The mode 0 of the metabolic segments is the mixing chamber, with the record's numbers.
TEST(MixingChamber, ChosenByModeZero)
{
    MetabolicPauses pauses;
    zvotest::UiRecorder ui;
    const ChamberTrace t;
    BreathTrace as_breaths;
    as_breaths.o2 = t.o2;
    as_breaths.co2 = t.co2;
    as_breaths.volume = t.volume;
    const SegmentRun run = RunSegments(as_breaths, MetabolicSettings(9, 0.5), 10.0f, 0, nullptr, &ui);
    ASSERT_EQ(run.rows.size(), 3u);
    ExpectMetabolicRow(run.rows[0], ExpectedChamberRow(8.9, 10.8, 16, 4, 1));
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Starting Calculations", "Calculating Segment # 1",
                                               "Calculating Segment # 2", "Calculating Segment # 3"}));
    EXPECT_EQ(ui.yields, 3);
}

} // namespace metabolictest
