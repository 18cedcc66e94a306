// The offline routines of the value-bar feed channels: the online calculation that the
// channel follows is re-run over the block's stored samples, on a copy of its record.
#include "CComputedDataChannel.h"

#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineMBCartCalc.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlinePVLoopCalc.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

constexpr int FEED_FRAME_CHANNELS = CZvoOnlineGenericCalcFn::NUM_FRAME_CHANNELS;

// What a feed re-runs: its record's number in the document's list (from 1), the inputs the
// calculator reads, the highest result a channel may take, and whether the record names
// optional channels besides the inputs.
struct FeedRecipe
{
    int record_number;
    size_t inputs;
    int highest;
    bool optional_channels;
};

constexpr FeedRecipe PV_LOOP_FEED = {1, 2, 19, false};
constexpr FeedRecipe BP_FEED = {2, 1, 16, false};
constexpr FeedRecipe MB_FEED = {10, 3, 12, false};
constexpr FeedRecipe MC_FEED = {11, 3, 18, true};

// The mixing chamber's optional channels (heart rate, workload, respiration rate) are not
// among the stored inputs of the re-run: they count as absent there.
constexpr size_t MC_OPTIONAL_ENTRIES[] = {3, 4, 8};

// The stored series the copy's inputs name, renumbered 0, 1, 2 in the copy; false when
// the record lacks an input or one names no stored data.
bool TakeFeedInputs(CZvoOnlineCalcData& copy, const FeedRecipe& recipe,
                    const CComputedDataChannel::SourceTable& sources, std::array<const std::deque<float>*, 3>& inputs,
                    size_t& count)
{
    if (copy.m_channels.size() < recipe.inputs)
        return false;
    for (size_t k = 0; k < recipe.inputs; ++k) {
        const int32_t index = copy.m_channels[k];
        if (index < 0 || index >= FEED_FRAME_CHANNELS || static_cast<size_t>(index) >= sources.size())
            return false;
        inputs[k] = sources[static_cast<size_t>(index)];
        if (inputs[k] == nullptr || inputs[k]->empty())
            return false;
        count = std::min(count, inputs[k]->size());
        copy.m_channels[k] = static_cast<int32_t>(k);
    }
    return true;
}

// Builds the calculator on a copy of the record, feeds it the stored inputs frame by frame
// and writes the chosen result after each frame into out. Nothing is written when the
// subtype is out of range, the record is missing or incomplete, or an input has no data.
template <class MakeCalculator>
void ReRunFeed(const CCompChannelSettings& definition, const FeedRecipe& recipe,
               const CComputedDataChannel::SourceTable& sources, size_t n, std::deque<float>& out, MakeCalculator make)
{
    const int result = definition.m_subtype;
    if (result < 0 || result > recipe.highest || definition.m_online_calc_list == nullptr)
        return;
    CZvoOnlineCalcData copy;
    try {
        copy = definition.GetOnlineCalcData(recipe.record_number);
    } catch (const std::out_of_range&) {
        return;
    }
    std::array<const std::deque<float>*, 3> inputs{};
    size_t count = std::min(n, out.size());
    if (!TakeFeedInputs(copy, recipe, sources, inputs, count))
        return;
    if (recipe.optional_channels) {
        for (const size_t entry : MC_OPTIONAL_ENTRIES) {
            if (entry < copy.m_channels.size())
                copy.m_channels[entry] = -1;
        }
    }
    const std::unique_ptr<CZvoOnlineGenericCalcFn> calculator = make(&copy);
    std::array<std::deque<float>::const_iterator, 3> at{};
    for (size_t k = 0; k < recipe.inputs; ++k)
        at[k] = inputs[k]->begin();
    std::array<float, FEED_FRAME_CHANNELS> frame{};
    const size_t slot = static_cast<size_t>(result);
    auto written = out.begin();
    for (size_t i = 0; i < count; ++i, ++written) {
        for (size_t k = 0; k < recipe.inputs; ++k)
            frame[k] = *at[k]++;
        calculator->Eval(frame.data());
        *written = slot < copy.m_values.size() ? static_cast<float>(copy.m_values[slot]) : 0.0f;
    }
}

} // namespace

int CComputedDataChannel::RunValueBarFeed(const SourceTable& sources, size_t n)
{
    switch (m_comp_settings.m_function_type) {
    case 100:
        return GetPVLoopToolbarData(sources, n);
    case 101:
        return GetBPToolbarData(sources, n);
    case 102:
        return GetMBToolbarData(sources, n);
    default:
        return GetMCToolbarData(sources, n);
    }
}

int CComputedDataChannel::GetPVLoopToolbarData(const SourceTable& sources, size_t n)
{
    ReRunFeed(m_comp_settings, PV_LOOP_FEED, sources, n, m_samples,
              [](CZvoOnlineCalcData* copy) { return std::make_unique<CZvoOnlinePVLoopCalc>(copy); });
    return 0;
}

int CComputedDataChannel::GetBPToolbarData(const SourceTable& sources, size_t n)
{
    ReRunFeed(m_comp_settings, BP_FEED, sources, n, m_samples,
              [](CZvoOnlineCalcData* copy) { return std::make_unique<CZvoOnlineBPCalc>(copy); });
    return 0;
}

int CComputedDataChannel::GetMBToolbarData(const SourceTable& sources, size_t n)
{
    ReRunFeed(m_comp_settings, MB_FEED, sources, n, m_samples,
              [](CZvoOnlineCalcData* copy) { return std::make_unique<CZvoOnlineMBCartCalc>(copy); });
    return 0;
}

// The block's measured pressure corrects the minute volume, as it did while recording.
int CComputedDataChannel::GetMCToolbarData(const SourceTable& sources, size_t n)
{
    const double pressure = m_comp_settings.m_start_barometric_pressure;
    ReRunFeed(m_comp_settings, MC_FEED, sources, n, m_samples, [pressure](CZvoOnlineCalcData* copy) {
        return std::make_unique<CZvoOnlineMixingChamberCalc>(copy, pressure);
    });
    return 0;
}
