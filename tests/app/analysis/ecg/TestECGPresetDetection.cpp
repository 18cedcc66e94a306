// Each species preset finds the beats of a lead of that species as it is usually recorded.
#include "CAutoMarkCalculation.h"
#include "CECGClassifierData.h"
#include "CMobdThresholdLevel.h"
#include "ECGPresets.h"
#include "../../../base/analysis/EcgTrains.h"

#include <gtest/gtest.h>

namespace {

// A usual heart rate and sampling rate of each species, in the order of the presets.
struct SpeciesLead
{
    const char* name;
    double heart_rate;
    double sample_rate;
};

// Row k is tested against preset k, so the rows must keep the presets' order; the name check in
// the loop stops the test when the two tables drift apart.
const SpeciesLead SPECIES[ecgpresets::NUM_PRESETS] = {
    {"Human", 72, 1000},      {"Mouse", 550, 4000},    {"Rat", 350, 2000},
    {"Rabbit", 250, 2000},    {"Pig", 100, 1000},      {"Guinea Pig", 250, 2000},
    {"Small Dog", 120, 1000}, {"Large Dog", 90, 1000}, {"Zebrafish", 140, 1000},
};

TEST(ECGPresets, EachPresetFindsTheBeatsOfItsSpecies)
{
    for (int k = 0; k < ecgpresets::NUM_PRESETS; ++k) {
        const ecgpresets::AnimalPreset& preset = ecgpresets::ANIMAL_PRESETS[size_t(k)];
        const SpeciesLead& species = SPECIES[k];
        SCOPED_TRACE(species.name);
        ASSERT_STREQ(preset.name, species.name);
        CECGSetupValues values;
        ecgpresets::ApplyPreset(k, values);
        std::vector<double> s(CECGSetupValues::NUM_SETTINGS, 0.0);
        values.Store(s);

        zvotest::EcgLead lead;
        lead.sample_rate = species.sample_rate;
        lead.heart_rate = species.heart_rate;
        // The lead's intervals come from the preset's own limits: a QRS at 80 % of the width, a PR
        // at half the maximum and an RT midway between its two limits. A changed preset therefore
        // moves the signal with it.
        lead.qrs_ms = 0.8 * preset.qrs_width;
        lead.pr_ms = 0.5 * preset.max_pr;
        lead.rt_ms = 0.5 * (preset.min_rt + preset.max_rt);
        lead.seconds = 60;
        // Over the minute the amplitude falls by 30 %.
        lead.amplitude_end = 0.7;
        lead.Generate();

        const CMobdThresholdLevel level(lead.samples, 0, int64_t(lead.samples.size()), lead.sample_rate);
        // A higher sensitivity divides the level further and so lowers both thresholds; the lower
        // one is half the upper.
        const double upper = level.Level() / values.sensitivity;
        s[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = float(upper);
        s[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = 0.5 * float(upper);
        std::vector<CECGClassifierData> records;
        std::vector<std::deque<float>> waveforms;
        CAutoMarkCalculation engine;
        ASSERT_EQ(engine.FindECG_R_Location(lead.samples, records, waveforms, float(lead.sample_rate), 0, -1, s, 0, 0,
                                            nullptr, 0),
                  0);
        std::vector<int64_t> found;
        // The last two records are not counted as beats. Writing i + 2 < size() keeps the unsigned
        // arithmetic from wrapping when there are fewer than two records.
        for (size_t i = 0; i + 2 < records.size(); ++i)
            found.push_back(records[i].m_r_index);
        const double interval = 60.0 * lead.sample_rate / lead.heart_rate;
        // A beat may lie up to a fifth of the beat interval away. For the mouse that is 60 x 4000
        // / 550 = 436 samples, so 87 samples of tolerance.
        const zvotest::EcgBeatScore score = zvotest::ScoreBeats(found, lead.r_positions, int64_t(0.2 * interval));
        EXPECT_GE(score.Sensitivity(), 0.99) << score.found << " found, " << score.missed << " missed";
        EXPECT_GE(score.Predictivity(), 0.99) << score.false_beats << " false";
    }
}

} // namespace
