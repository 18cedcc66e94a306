// The level the R-wave thresholds are taken from, and the R search at the initial settings on
// leads that drift or carry one large artefact.
#include "CAutoMarkCalculation.h"
#include "CECGClassifierData.h"
#include "CECGSetupValues.h"
#include "CMobdStream.h"
#include "CMobdThresholdLevel.h"
#include "EcgTestSettings.h"
#include "EcgTrains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Ten windows of two seconds at 100 samples per second, each with one R wave; the waves of
// the windows listed in `tall` are three times as steep (81 times the MOBD of four
// differences, 3 times that of one).
std::deque<float> WindowedBeats(const std::vector<int>& tall)
{
    std::deque<float> x(2000, 0.0f);
    for (int w = 0; w < 10; ++w) {
        const bool steep = std::find(tall.begin(), tall.end(), w) != tall.end();
        for (int k = 0; k < 5; ++k) {
            x[size_t(w * 200 + 100 + k)] = float((steep ? 3.0 : 1.0) * 0.2 * (k + 1));
            x[size_t(w * 200 + 109 - k)] = float((steep ? 3.0 : 1.0) * 0.2 * (k + 1));
        }
    }
    return x;
}

TEST(MobdThresholdLevel, OneSteepWindowDoesNotSetTheLevel)
{
    // The steep waves' MOBD over the plain ones' at a rate: three to the power of the
    // product's differences.
    auto steep = [](double rate) { return std::pow(3.0, CMobdStream::DifferencesAt(rate)); };
    struct Case
    {
        const char* name;
        std::vector<int> tall;
        int64_t from, to;
        double rate;
        double level_in_plain; // expected level / plain maximum; 0: the steep waves' factor
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"clean: the largest value", {}, 0, 2000, 100, 1.0},
        {"one steep beat: twice the median", {4}, 0, 2000, 100, CMobdThresholdLevel::PEAK_FACTOR},
        {"two steep beats of ten", {0, 9}, 0, 2000, 100, CMobdThresholdLevel::PEAK_FACTOR},
        {"mostly steep: the largest value", {0, 1, 2, 3, 4, 5, 6, 7}, 0, 2000, 100, 0},
        {"two windows are too few", {1}, 0, 400, 100, 0},
        {"no window length: the largest value", {4}, 0, 2000, 0, 0},
        {"a rate that is not a number", {4}, 0, 2000, nan, 0},
        {"span clamped to the series", {4}, -50, 99999, 100, CMobdThresholdLevel::PEAK_FACTOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double plain = CMobdThresholdLevel(WindowedBeats({}), 0, 2000, c.rate).Maximum();
        ASSERT_GT(plain, 0.0);
        const double expected = c.level_in_plain > 0 ? c.level_in_plain : steep(c.rate);
        const CMobdThresholdLevel level(WindowedBeats(c.tall), c.from, c.to, c.rate);
        EXPECT_NEAR(level.Level() / plain, expected, 0.02 * expected);
        EXPECT_LE(level.Level(), level.Maximum());
    }
}

TEST(MobdThresholdLevel, AnEmptySpanHasNoLevel)
{
    const std::deque<float> x = WindowedBeats({});
    for (auto span : {std::pair<int64_t, int64_t>{0, 0}, {500, 400}, {3000, 4000}}) {
        const CMobdThresholdLevel level(x, span.first, span.second, 100);
        EXPECT_EQ(level.Maximum(), 0.0);
        EXPECT_EQ(level.Level(), 0.0);
    }
}

enum class Rule
{
    LARGEST,
    ROBUST,
};

// The R search of the "Human" settings at the initial sensitivity, with thresholds from the
// largest MOBD value or from the robust level, scored against the lead's beats.
zvotest::EcgBeatScore DetectAtDefaults(const zvotest::EcgLead& lead, Rule rule,
                                       double sensitivity = CECGSetupValues().sensitivity)
{
    std::vector<double> s = zvotest::HumanEcgSettings();
    s[CAutoMarkCalculation::ECG_THRESHOLD_SENSITIVITY] = sensitivity;
    const CMobdThresholdLevel level(lead.samples, 0, int64_t(lead.samples.size()), lead.sample_rate);
    const double upper = (rule == Rule::LARGEST ? level.Maximum() : level.Level()) / sensitivity;
    s[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = float(upper);
    s[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = 0.5 * float(upper);
    std::vector<CECGClassifierData> records;
    std::vector<std::deque<float>> waveforms;
    CAutoMarkCalculation engine;
    EXPECT_EQ(engine.FindECG_R_Location(lead.samples, records, waveforms, float(lead.sample_rate), 0, -1, s, 0, 0,
                                        nullptr, 0),
              0);
    std::vector<int64_t> found;
    for (size_t i = 0; i + 2 < records.size(); ++i)
        found.push_back(records[i].m_r_index);
    const int64_t window = int64_t(0.05 * lead.sample_rate);
    return zvotest::ScoreBeats(found, lead.r_positions, window);
}

void PrintFigures(const char* what, const zvotest::EcgBeatScore& before, const zvotest::EcgBeatScore& now)
{
    std::printf("%s: largest value at sensitivity 2 Se %.4f +P %.4f; robust level at %d Se %.4f +P %.4f\n", what,
                before.Sensitivity(), before.Predictivity(), CECGSetupValues().sensitivity, now.Sensitivity(),
                now.Predictivity());
}

// The initial sensitivity finds the beats of a lead whose amplitude drifts by 30 %, where
// the former initial value 2 lost the flatter half of the recording (the MOBD of a beat 0.7
// as high is a quarter of the largest).
TEST(EcgAtDefaults, AThirtyPercentAmplitudeDriftKeepsEveryBeat)
{
    for (auto drift : {std::pair<double, double>{1.0, 0.7}, {0.7, 1.0}}) {
        SCOPED_TRACE(drift.first);
        zvotest::EcgLead lead;
        lead.amplitude_start = drift.first;
        lead.amplitude_end = drift.second;
        lead.Generate();
        const zvotest::EcgBeatScore score = DetectAtDefaults(lead, Rule::ROBUST);
        const zvotest::EcgBeatScore before = DetectAtDefaults(lead, Rule::LARGEST, 2);
        PrintFigures("drift", before, score);
        EXPECT_GE(score.Sensitivity(), 0.99);
        EXPECT_GE(score.Predictivity(), 0.99);
        EXPECT_LT(before.Sensitivity(), 0.9);
    }
}

// One artefact far steeper than any beat: from the largest MOBD value the threshold rises
// above every beat; the robust level keeps the beats, and the artefact costs at most one
// false beat.
TEST(EcgAtDefaults, OneLargeArtefactKeepsEveryBeat)
{
    for (double at_seconds : {3.3, 150.4, 296.1}) {
        SCOPED_TRACE(at_seconds);
        zvotest::EcgLead lead;
        lead.amplitude_end = 0.7;
        lead.Generate();
        lead.AddArtefact(int64_t(at_seconds * lead.sample_rate), 8.0);
        const zvotest::EcgBeatScore score = DetectAtDefaults(lead, Rule::ROBUST);
        PrintFigures("artefact", DetectAtDefaults(lead, Rule::LARGEST, 2), score);
        EXPECT_GE(score.Sensitivity(), 0.99);
        EXPECT_GE(score.Predictivity(), 0.99);
        EXPECT_LE(score.false_beats, 1);
        // The initial sensitivity alone does not help: the artefact's MOBD is thousands of
        // times a beat's.
        EXPECT_LT(DetectAtDefaults(lead, Rule::LARGEST).Sensitivity(), 0.5);
    }
}

} // namespace
