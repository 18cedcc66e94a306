// CBlock: the spike and R-wave searches over one block, handed to the cycle engine.
#include "CBlockEventPasses.h"

#include "CBlock.h"

#include "CDocumentPassEngine.h"
#include "CECGClassifierData.h"
#include "CSpikeClassifierData.h"
#include "ZvoErrorCodes.h"

#include <wx/datetime.h>

namespace {

// Parameter 0 of the spike and ECG settings: 2 searches every block of the document.
constexpr double EVENT_RANGE_EVERY_BLOCK = 2;

// The engine's search over the channel's series: 47 while the block is being recorded and
// not held, 0 without a series, else the search's result. engine: null for the cycle engine.
template <class Search> int RunEventSearch(const CBlock& block, int channel, CDocumentPassEngine* engine, Search search)
{
    // The recording test comes before the series lookup, so a block still being recorded gives an
    // error code and is never mistaken for a channel without data, which gives 0.
    if (block.IsBeingRecorded() && !block.IsPausedForReading())
        return ERROR_RECORDING_NOT_STOPPED;
    float speed = 0;
    const std::deque<float>* x = block.GetConstDataVector(channel, speed);
    if (!x)
        return 0;
    // The fallback engine lives only until this function returns. The callback takes its engine by
    // reference, so the caller's engine keeps whatever state the search leaves in it.
    CDocumentPassEngine own_engine;
    return search(engine ? *engine : own_engine, *x, speed);
}

} // namespace

// The lambda only reorders the arguments for the engine. It captures by reference and runs before
// RunEventSearch returns, so the captures stay valid. When the block is being recorded or has no
// series the engine is not called, and positions, spikes, waveforms and offset stay as the caller
// passed them.
int CBlockEventPasses::FindSpike_Location(CBlock& block, int channel, std::vector<int>& positions,
                                          std::vector<CSpikeClassifierData>& spikes,
                                          std::vector<std::deque<float>>& waveforms, long from, long to,
                                          std::vector<double>& parameters, CProgressSink& progress, double& offset,
                                          CDocumentPassEngine* engine, CSpikeWindowSink* sink)
{
    return RunEventSearch(block, channel, engine, [&](CDocumentPassEngine& e, const std::deque<float>& x, float rate) {
        return e.FindSpike_Location(x, positions, spikes, waveforms, rate, from, to, parameters, &progress, offset,
                                    sink);
    });
}

int CBlockEventPasses::FindECG_R_Location(CBlock& block, int channel, std::vector<CECGClassifierData>& cycles,
                                          std::vector<std::deque<float>>& waveforms, long from, long to,
                                          std::vector<double>& parameters, wxDateTime& reference,
                                          CProgressSink& progress, CDocumentPassEngine* engine)
{
    // Seconds from the reference to this block's start, passed on so that records of different
    // blocks share one origin. A block that began 90.5 s after the reference gets 90.5. In any
    // other range, or with either time invalid, it stays 0.
    double block_offset = 0;
    const wxDateTime& start = block.m_acq_settings.m_start_time;
    // Both times must be valid before they are subtracted, because wxDateTime arithmetic asserts
    // on an invalid date.
    if (CAutoMarkCalculation::Setting(parameters, CAutoMarkCalculation::ECG_DATA_RANGE) == EVENT_RANGE_EVERY_BLOCK &&
        start.IsValid() && reference.IsValid())
        block_offset = (start - reference).GetMilliseconds().ToDouble() / 1000.0;
    return RunEventSearch(block, channel, engine, [&](CDocumentPassEngine& e, const std::deque<float>& x, float rate) {
        return e.FindECG_R_Location(x, cycles, waveforms, rate, from, to, parameters, block_offset,
                                    block.m_block_number, &progress, block.m_file_time_offset);
    });
}

// Turns the progress pointer into the reference the pass takes. The engine and sink go on as
// pointers, and a null engine is replaced further down, in RunEventSearch.
int CBlock::FindSpike_Location(int channel, std::vector<int>& positions, std::vector<CSpikeClassifierData>& spikes,
                               std::vector<std::deque<float>>& waveforms, long from, long to,
                               std::vector<double>& parameters, CProgressSink* progress, double& offset,
                               CDocumentPassEngine* engine, CSpikeWindowSink* sink)
{
    return CBlockEventPasses::FindSpike_Location(*this, channel, positions, spikes, waveforms, from, to, parameters,
                                                 CProgressSink::Or(progress), offset, engine, sink);
}

// The reference only matters when the settings ask for every block; for a single block the pass
// leaves the offset at 0 whatever is given here.
int CBlock::FindECG_R_Location(int channel, std::vector<CECGClassifierData>& cycles,
                               std::vector<std::deque<float>>& waveforms, long from, long to,
                               std::vector<double>& parameters, wxDateTime& reference, CProgressSink* progress,
                               CDocumentPassEngine* engine)
{
    return CBlockEventPasses::FindECG_R_Location(*this, channel, cycles, waveforms, from, to, parameters, reference,
                                                 CProgressSink::Or(progress), engine);
}
