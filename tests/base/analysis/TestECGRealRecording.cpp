// The R-wave detector on a real ECG with cardiologists' beat annotations.
#include "CAutoMarkCalculation.h"
#include "ZvoTestPaths.h"
#include "CBlock.h"
#include "CECGClassifierData.h"
#include "CECGSetupValues.h"
#include "CMobdThresholdLevel.h"
#include "EcgTestSettings.h"
#include "ZvoCsvTable.h"

#include "../datamodule/RecordedBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr double RECORD_RATE = 360.0;
// A detection within 150 ms of a reference beat finds it.
constexpr int64_t MATCH_WINDOW = 54;

std::string DataPath(const char* name)
{
    return std::string(ZVO_TEST_SOURCE_DIR) + "/data/ecg/" + name;
}

// How the upper threshold's level is taken from the smoothed MOBD: the largest value over
// the range (the rule before the robust level), or the robust level the analysis uses.
enum class LevelRule
{
    LARGEST,
    ROBUST,
};

// Lead MLII of the recording in one channel of a block at 360 samples per second, and the
// reference beats (every annotation but the rhythm changes).
class RealEcg : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zvotest::CsvTable samples;
        zvotest::CsvTable annotations;
        ASSERT_TRUE(samples.Load(DataPath("mitbih-100-0-10min.csv")));
        ASSERT_TRUE(annotations.Load(DataPath("mitbih-100-0-10min-annotations.csv")));
        ASSERT_TRUE(samples.Has("MLII_mV"));
        ASSERT_TRUE(annotations.Has("sample") && annotations.Has("symbol"));
        const std::vector<double> mlii = samples.Numbers("MLII_mV");

        s_block = std::make_unique<CBlock>();
        zvotest::RecordedSettings(s_block->m_acq_settings, RECORD_RATE, static_cast<int64_t>(mlii.size()), 1);
        s_block->SetupDataChannels();
        for (double v : mlii)
            s_block->m_analog_channels[0].AppendToOfflineDisplayData(v);
        CAcquisitionSettings document = s_block->m_acq_settings;
        ASSERT_EQ(s_block->UpdateChannelData(document, nullptr), 0);

        s_beats.clear();
        const std::vector<double> at = annotations.Numbers("sample");
        const std::vector<std::string>& symbol = annotations.Text("symbol");
        for (size_t i = 0; i < at.size(); ++i) {
            if (symbol[i] != "+")
                s_beats.push_back(static_cast<int64_t>(at[i]));
        }
        ASSERT_TRUE(std::is_sorted(s_beats.begin(), s_beats.end()));

        float rate = 0;
        const std::deque<float>& ecg = Store(rate);
        const CMobdThresholdLevel level(ecg, 0, int64_t(ecg.size()), rate);
        s_largest_level = level.Maximum();
        s_robust_level = level.Level();
    }
    static void TearDownTestSuite() { s_block.reset(); }

    static const std::deque<float>& Store(float& rate) { return *s_block->GetConstDataVector(0, rate); }
    static double Level(LevelRule rule) { return rule == LevelRule::LARGEST ? s_largest_level : s_robust_level; }

    static std::unique_ptr<CBlock> s_block;
    static std::vector<int64_t> s_beats;
    // The smoothed MOBD's largest value and robust level over the whole recording.
    static double s_largest_level;
    static double s_robust_level;
};

std::unique_ptr<CBlock> RealEcg::s_block;
std::vector<int64_t> RealEcg::s_beats;
double RealEcg::s_largest_level = 0;
double RealEcg::s_robust_level = 0;

// The thresholds as the ECG analysis makes them: the level divided by the sensitivity, and
// half of that.
void SetThresholds(double level, std::vector<double>& settings)
{
    const float upper = static_cast<float>(level / settings[CAutoMarkCalculation::ECG_THRESHOLD_SENSITIVITY]);
    settings[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = upper;
    settings[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = 0.5 * upper;
}

struct Score
{
    int true_positives = 0;
    int false_negatives = 0;
    int false_positives = 0;
    std::vector<int64_t> offsets; // |detection - reference| of the matches, samples
    std::vector<int> matched;     // reference beat of each detection, -1 for none
    double Sensitivity() const { return true_positives / double(true_positives + false_negatives); }
    double Predictivity() const { return true_positives / double(true_positives + false_positives); }
    double Percentile(double p) const
    {
        std::vector<int64_t> sorted = offsets;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty())
            return 0;
        return double(sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * (sorted.size() - 1) + 0.5))]);
    }
};

// Each detection takes the nearest reference beat not yet taken within the window (the
// earlier of two as near); the beats before `first` were never searched and count neither
// way. The beats are in order, so only those within the window of a detection are looked at.
Score ScoreDetections(const std::vector<int64_t>& detections, const std::vector<int64_t>& beats, int64_t first)
{
    Score score;
    std::vector<bool> taken(beats.size(), false);
    for (int64_t d : detections) {
        int best = -1;
        const size_t from = static_cast<size_t>(std::lower_bound(beats.begin(), beats.end(), d - MATCH_WINDOW) -
                                                beats.begin());
        for (size_t b = from; b < beats.size() && beats[b] <= d + MATCH_WINDOW; ++b) {
            const int64_t gap = std::llabs(beats[b] - d);
            if (!taken[b] && beats[b] >= first && gap <= MATCH_WINDOW &&
                (best < 0 || gap < std::llabs(beats[static_cast<size_t>(best)] - d)))
                best = static_cast<int>(b);
        }
        score.matched.push_back(best);
        if (best < 0) {
            ++score.false_positives;
            continue;
        }
        taken[static_cast<size_t>(best)] = true;
        ++score.true_positives;
        score.offsets.push_back(std::llabs(beats[static_cast<size_t>(best)] - d));
    }
    for (size_t b = 0; b < beats.size(); ++b) {
        if (beats[b] >= first && !taken[b])
            ++score.false_negatives;
    }
    return score;
}

struct Detection
{
    std::vector<CECGClassifierData> records;
    std::vector<int64_t> r_indices;
    int64_t first_searched = 0;
};

// The detection at the sensitivity over the level of the whole recording.
Detection Detect(const std::deque<float>& ecg, float rate, double sensitivity, double level)
{
    std::vector<double> settings = zvotest::HumanEcgSettings();
    settings[CAutoMarkCalculation::ECG_THRESHOLD_SENSITIVITY] = sensitivity;
    SetThresholds(level, settings);
    Detection result;
    std::vector<std::deque<float>> waveforms;
    CAutoMarkCalculation engine;
    EXPECT_EQ(engine.FindECG_R_Location(ecg, result.records, waveforms, rate, 0, -1, settings, 0, 0, nullptr, 0), 0);
    EXPECT_GE(result.records.size(), 2u);
    EXPECT_EQ(waveforms.size() + 2, result.records.size());
    for (size_t i = 0; i + 2 < result.records.size(); ++i)
        result.r_indices.push_back(result.records[i].m_r_index);
    // Beats before half the minimum R-R spacing plus one are never searched.
    result.first_searched = static_cast<int64_t>(60 * rate / settings[CAutoMarkCalculation::ECG_MAX_RATE]) / 2 + 1;
    return result;
}

} // namespace

// The figures at the sensitivities a user would try, for both levels, for the record. With
// the largest value, sensitivity 2 falls short on this recording: the MOBD grows with the
// fourth power of the slope, so the steepest beats of ten minutes set a threshold that
// flatter beats never reach. Lower thresholds find more beats and, on this clean lead, no
// false one, up to far beyond any sensitivity the set-up offers.
TEST_F(RealEcg, DetectionFiguresOverTheSensitivities)
{
    float rate = 0;
    const std::deque<float>& ecg = Store(rate);
    ASSERT_EQ(rate, RECORD_RATE);
    ASSERT_EQ(ecg.size(), 216000u);
    for (LevelRule rule : {LevelRule::LARGEST, LevelRule::ROBUST}) {
        double previous_sensitivity = 0;
        for (double sensitivity : {2.0, 3.0, 5.0, 7.0, 10.0, 20.0, 50.0, 100.0}) {
            const Detection d = Detect(ecg, rate, sensitivity, Level(rule));
            const Score s = ScoreDetections(d.r_indices, s_beats, d.first_searched);
            EXPECT_GE(s.Sensitivity(), previous_sensitivity) << sensitivity;
            EXPECT_GE(s.Predictivity(), 0.99) << sensitivity;
            previous_sensitivity = s.Sensitivity();
            std::printf("%s level, sensitivity %4.0f: records %4zu  TP %4d FN %4d FP %4d  Se %.4f  +P %.4f  "
                        "|R-ref| median %.0f p95 %.0f samples\n",
                        rule == LevelRule::LARGEST ? "largest" : "robust ", sensitivity, d.r_indices.size(),
                        s.true_positives, s.false_negatives, s.false_positives, s.Sensitivity(), s.Predictivity(),
                        s.Percentile(0.5), s.Percentile(0.95));
        }
    }
}

// A user who opens the analysis on this normal ECG and calculates at the initial settings of
// the "Human" preset gets the beat list the cardiologists annotated. The two beats left over
// are the first one, whose window would begin before the recording, and the last, which has
// no following R wave to close its interval.
TEST_F(RealEcg, TheInitialSensitivityFindsTheAnnotatedBeats)
{
    float rate = 0;
    const std::deque<float>& ecg = Store(rate);
    const Detection d = Detect(ecg, rate, CECGSetupValues().sensitivity, Level(LevelRule::ROBUST));
    const Score s = ScoreDetections(d.r_indices, s_beats, d.first_searched);
    EXPECT_GE(s.Sensitivity(), 0.995);
    EXPECT_GE(s.Predictivity(), 0.995);
    EXPECT_LE(s.false_negatives, 2);
    // The R wave is the peak of the lead: at most a sample off the annotation.
    EXPECT_LE(s.Percentile(0.95), 1.0);

    // Each record's rate is that of its own R-R interval, and agrees with the reference
    // interval to within the detection's offset at both ends.
    int64_t largest_offset = 0;
    for (int64_t o : s.offsets)
        largest_offset = std::max(largest_offset, o);
    int checked = 0;
    for (size_t i = 0; i + 2 < d.records.size(); ++i) {
        const CECGClassifierData& record = d.records[i];
        if (i + 3 < d.records.size()) {
            EXPECT_DOUBLE_EQ(record.m_rate, 60.0 * rate / double(d.records[i + 1].m_r_index - record.m_r_index));
        }
        const int b = s.matched[i];
        if (b < 0 || static_cast<size_t>(b) + 1 >= s_beats.size())
            continue;
        const double reference = double(s_beats[static_cast<size_t>(b) + 1] - s_beats[static_cast<size_t>(b)]);
        EXPECT_NEAR(60.0 * rate / record.m_rate, reference, 2.0 * double(largest_offset) + 1e-9) << "record " << i;
        EXPECT_EQ(record.m_state, 1);
        EXPECT_NEAR(record.m_r_time, double(record.m_r_index) / rate, 1e-4);
        ++checked;
    }
    EXPECT_GE(checked, 750);
}
