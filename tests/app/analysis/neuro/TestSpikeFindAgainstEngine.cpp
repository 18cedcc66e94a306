// "Find Spikes" from the spike analysis dialog against the engine's spike pass over the same
// samples: the same spikes, in order, with the same measurements and windows, at the times
// the recording holds spikes.
#include "SpikeDialogFixture.h"

#include "CAutoMarkCalculation.h"
#include "SpikeSettings.h"

#include <deque>
#include <vector>

namespace spikefindtest {

using zvotest::SpikeDialogTest;
using Dialog = CSpikeCalculationsDialog;

TEST_F(SpikeDialogTest, FindSpikesFromTheDialogFindsWhatTheEnginePassFinds)
{
    constexpr double SECONDS = 3.0;
    RecordSpikes(SECONDS);
    Dialog* d = Open();
    const auto points = int64_t(SECONDS * zvotest::SPIKE_TEST_RATE);
    std::deque<float> samples;
    for (int64_t i = 0; i < points; ++i)
        samples.push_back(zvotest::SpikeTestSignal(0, i));
    for (const int range : {spikesettings::RANGE_COMPLETE_FILE, spikesettings::RANGE_CURRENT_BLOCK}) {
        SCOPED_TRACE(range);
        Select(d->m_data_range_combo, range);
        MoveCursors(d, 100.0f, float(points - 100));
        Click(d, Dialog::ID_FIND_SPIKES);

        // The engine over the recorded samples with the settings the dialog searched with.
        std::vector<int> peaks;
        std::vector<CSpikeClassifierData> records;
        std::vector<std::deque<float>> waveforms;
        CAutoMarkCalculation engine;
        engine.FindSpike_Location(samples, peaks, records, waveforms, float(zvotest::SPIKE_TEST_RATE), 0, -1,
                                  d->m_calc_data.m_parameters, nullptr, 0.0);
        ASSERT_EQ(d->m_spike_data.size(), records.size());
        ASSERT_EQ(d->m_spike_waveforms.size(), waveforms.size());
        // The spikes the recording holds whose 100 ms window fits, the last one left out.
        std::vector<int64_t> truth;
        for (int64_t p = zvotest::SPIKE_TEST_FIRST; p + zvotest::SPIKE_TEST_PERIOD < points;
             p += zvotest::SPIKE_TEST_PERIOD)
            if (p > 1000 && p + 1000 <= points)
                truth.push_back(p);
        ASSERT_EQ(waveforms.size(), truth.size());
        for (size_t i = 0; i < waveforms.size(); ++i) {
            SCOPED_TRACE(i);
            const CSpikeClassifierData& found = d->m_spike_data[i];
            const CSpikeClassifierData& expected = records[i];
            EXPECT_EQ(found.m_position, truth[i]);
            EXPECT_EQ(found.m_position, expected.m_position);
            EXPECT_EQ(found.m_block_index, expected.m_block_index);
            EXPECT_EQ(found.m_height, expected.m_height);
            EXPECT_EQ(found.m_width, expected.m_width);
            EXPECT_EQ(d->m_spike_waveforms[i], waveforms[i]);
        }
        // Every spike lands in the list.
        EXPECT_EQ(d->m_cycles_list->GetCount(), truth.size());
    }
}

} // namespace spikefindtest
