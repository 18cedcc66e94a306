// "Find Spikes" from the spike analysis dialog against the engine's spike pass over the same
// samples: the same spikes, in order, with the same measurements and windows, at the times
// the recording holds spikes, and the type averages of those spikes sorted afterwards.
#include "SpikeDialogFixture.h"

#include "CAutoMarkCalculation.h"
#include "SpikeSettings.h"
#include "SpikeSorting.h"
#include "SpikeTypeList.h"

#include <algorithm>
#include <cstddef>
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
    // A "Type A" of widths [300, 600): the A and B shapes.
    AddType(d, 0, 10, 300, 600);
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
        // The averages of the types are those of the found spikes and windows sorted by the
        // types' windows now; the list shows the UnSorted ones (every third, the C shape).
        std::vector<CSpikeClassifierData> sorted = d->m_spike_data;
        spikesorting::SortSpikesIntoTypes(sorted, spiketypes::SpikeTypeWindows(d->m_spike_types));
        ASSERT_EQ(d->m_spike_types.size(), 2u);
        const auto unsorted = std::count_if(sorted.begin(), sorted.begin() + std::ptrdiff_t(truth.size()),
                                            [](const CSpikeClassifierData& s) { return s.m_type_code == 0; });
        EXPECT_EQ(unsorted, std::ptrdiff_t(truth.size() / 3));
        EXPECT_EQ(d->m_cycles_list->GetCount(), size_t(unsorted));
        EXPECT_EQ(d->m_type_averages, spikesorting::SpikeTypeAverages(sorted, waveforms, 2));
        ASSERT_EQ(d->m_type_averages.size(), 2u);
        EXPECT_EQ(d->m_type_averages[1].size(), waveforms.front().size());
    }
}

} // namespace spikefindtest
