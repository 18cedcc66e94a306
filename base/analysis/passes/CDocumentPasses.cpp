// The analysis modules' passes over the document: which blocks they visit (every block, or
// the one under the display), the progress texts of the walk, and the times the block
// passes count from.
#include "CDocumentPasses.h"

#include "CAutoMarkData.h"
#include "CBlock.h"
#include "CDocumentPassEngine.h"
#include "CDoseResponseData.h"
#include "CECGClassifierData.h"
#include "CERGClassifierData.h"
#include "CERPStimulusData.h"
#include "CProgressSink.h"
#include "CSpikeClassifierData.h"
#include "CZvoUiHook.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <utility>

// Runs the analysis modules over a document's blocks laid end to end on one timeline. The
// parameter passes and the every-block searches go through WalkBlocks, which refreshes each block
// before its pass; the single-block searches find their block by subtracting durations from the
// display start, then convert the selection from display points to that block's samples. The block
// list, file start and window are copied, but the settings are held by reference and the blocks by
// pointer, so both must outlive the object.
CDocumentPasses::CDocumentPasses(std::vector<CBlock*> blocks, CAcquisitionSettings& settings,
                                 const wxDateTime& file_start, const DisplayWindow& window)
    : m_blocks(std::move(blocks)), m_settings(settings), m_file_start(file_start), m_window(window)
{
}

// Points over points per second: 10000 points at 1000 per second last 10 s. The walks along the
// timeline add up these values, so block boundaries follow from what the blocks hold and not from
// clock times; pauses between blocks do not count.
double CDocumentPasses::BlockDuration(const CBlock& block)
{
    const double speed = block.m_acq_settings.m_speed;
    // Written as a negated test so that a NaN speed is caught together with zero and negative
    // ones, before the division.
    if (!(speed > 0))
        return 0.0;
    return static_cast<double>(block.GetReadablePointCount()) / speed;
}

// The format must hold exactly one %d, which gets the block's number counted from 1. The return
// value is the number of blocks visited, 0 for an empty document.
template <typename BlockPass>
int CDocumentPasses::WalkBlocks(CProgressSink& progress, const wxString& format, BlockPass pass)
{
    int number = 0;
    for (CBlock* block : m_blocks) {
        ++number;
        progress.Message(wxString::Format(format, number));
        // The refresh has to come before the pass, which would otherwise measure channels computed
        // with older settings.
        block->UpdateChannelData(m_settings, nullptr);
        // The lambdas given here discard the block pass's result, so an error code from one block
        // neither stops the walk nor reaches the caller.
        pass(*block);
    }
    return number;
}

int CDocumentPasses::CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                                   std::vector<wxString>& texts, CProgressSink& progress,
                                                   CDocumentPassEngine* engine)
{
    WalkBlocks(progress, _("Analyzing Block: %d"), [&](CBlock& block) {
        block.CalculateBPParametersDocument(settings, rows, texts, &progress, m_file_start, engine);
    });
    // Shown after the walk whether or not there were blocks, replacing the last block's text.
    progress.Message(_("Completed Analysis."));
    return 0;
}

int CDocumentPasses::CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                                   std::vector<wxString>& texts, CProgressSink& progress,
                                                   CDocumentPassEngine* engine)
{
    WalkBlocks(progress, _("Analyzing Block: %d"), [&](CBlock& block) {
        block.CalculateAPParametersDocument(settings, rows, texts, &progress, m_file_start, engine);
    });
    return 0;
}

int CDocumentPasses::CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                                   std::vector<wxString>& texts, CProgressSink& progress,
                                                   CDocumentPassEngine* engine)
{
    WalkBlocks(progress, _("Analyzing Block: %d"), [&](CBlock& block) {
        block.CalculateLCParametersDocument(settings, rows, texts, &progress, m_file_start, engine);
    });
    return 0;
}

int CDocumentPasses::CalculateERGParametersDocument(COfflineCalcData& settings,
                                                    std::vector<const std::deque<float>*>& series,
                                                    CProgressSink& progress, std::vector<CERGClassifierData>& sweeps)
{
    // The sweeps count their intervals from a copy: the reference start time is the origin
    // of the clock labels and of the go-to time, which must not move with an analysis.
    wxDateTime reference = m_file_start;
    // The copy lives outside the lambda, so what one block's pass writes to it is what the next
    // block starts from. The count is of blocks visited: with three blocks the closing text says
    // 3, even if one of them added no sweep record.
    const int walked = WalkBlocks(progress, _("Analyzing Sweep: %d"), [&](CBlock& block) {
        block.CalculateERGParametersDocument(settings, series, &progress, reference, sweeps);
    });
    progress.Message(wxString::Format(_("Finished Analyzing %d Sweeps."), walked));
    return 0;
}

int CDocumentPasses::CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                              std::vector<wxString>& texts, wxDateTime& start, int mode,
                                              CProgressSink& progress, CDocumentPassEngine* engine)
{
    // The middle of the window as a timeline position, then reduced block by block. A window from
    // 20 s showing 10 s gives 25; with blocks of 15 s and 30 s the first leaves 10, which lies in
    // the second.
    double t = m_window.start + m_window.time * 0.5;
    for (CBlock* block : m_blocks) {
        const double duration = BlockDuration(*block);
        // With >= a position exactly on a boundary belongs to the block that begins there, and a
        // block of zero length is passed over.
        if (t >= duration) {
            t -= duration;
            continue;
        }
        start = block->m_acq_settings.m_start_time;
        return block->CalculateMetabolicOutput(settings, rows, texts, mode, &progress, engine);
    }
    return 0;
}

namespace {

// Parameter 0 of the spike and ECG settings: 2 searches every block of the document.
constexpr double SEARCH_EVERY_BLOCK = 2;

// An empty parameter list means the single block under the display. The exact comparison works
// because 2 has an exact double representation.
bool SearchesEveryBlock(const std::vector<double>& parameters)
{
    return !parameters.empty() && parameters[0] == SEARCH_EVERY_BLOCK;
}

// A clock time plus seconds, to the nearest millisecond.
wxDateTime ClockPlusSeconds(const wxDateTime& clock, double seconds)
{
    // An invalid time is returned as it is, since wxDateTime asserts when a span is added to one.
    // Otherwise 0.0126 s, for example, adds 13 ms.
    if (!clock.IsValid())
        return clock;
    return clock + wxTimeSpan::Milliseconds(wxLongLong(SaturatingCast<wxLongLong_t>(std::round(seconds * 1000.0))));
}

// A selection given in display points from the display start, d seconds into the block,
// becomes sample indices of the block: both are moved by the whole part of d in samples at
// the block's rate (taken as a float). False, with nothing moved, for the whole block (a
// negative from or to).
bool ShiftSelectionIntoBlock(const CBlock& block, double d, long& from, long& to)
{
    // A negative end is the callers' sign for the whole block, so it must reach the search
    // unshifted. The false result also tells the caller to leave the start time at the block's
    // start.
    if (from < 0 || to < 0)
        return false;
    // With d at 2.5 s and 1000 samples per second the shift is 2500, so a selection of 100 to 400
    // becomes 2600 to 2900.
    const long shift = SaturatingCast<long>(d * static_cast<double>(static_cast<float>(block.m_acq_settings.m_speed)));
    from += shift;
    to += shift;
    return true;
}

// A span in display points of a block shown at display_speed, in the block's own samples.
void ScaleSpanToBlockRate(const CBlock& block, float display_speed, long& from, long& to)
{
    const float rate = static_cast<float>(block.m_acq_settings.m_speed);
    // Negative ends are kept because they mean the whole block, and the speed tests keep the ratio
    // finite and positive. Equal rates need no scaling.
    if (from < 0 || to < 0 || !(rate > 0) || !(display_speed > 0) || rate == display_speed)
        return;
    // A block of 250 samples per second shown at 1000 points per second has a ratio of 0.25, so
    // points 400 to 1000 become samples 100 to 250.
    const double ratio = static_cast<double>(rate) / static_cast<double>(display_speed);
    from = SaturatingCast<long>(std::round(static_cast<double>(from) * ratio));
    to = SaturatingCast<long>(std::round(static_cast<double>(to) * ratio));
}

} // namespace

// Splits the display start into a block and a place in it. A start of 25 s over blocks of 10 s and
// 20 s gives the second block with into 15 and before 10. When null is returned, into holds the
// seconds past the last block and before the total duration.
CBlock* CDocumentPasses::BlockUnderDisplayStart(double& into, double& before) const
{
    into = m_window.start;
    before = 0;
    for (CBlock* block : m_blocks) {
        const double duration = BlockDuration(*block);
        if (into < duration)
            return block;
        into -= duration;
        before += duration;
    }
    return nullptr;
}

int CDocumentPasses::FindSpike_Location(wxDateTime& start, int channel, std::vector<int>& positions,
                                        std::vector<CSpikeClassifierData>& spikes,
                                        std::vector<std::deque<float>>& waveforms, long from, long to,
                                        std::vector<double>& parameters, CProgressSink& progress,
                                        CDocumentPassEngine* engine, CSpikeWindowSink* sink)
{
    // The records must be emptied before any search, because drop_unused_windows takes an empty
    // list as proof that this call found nothing.
    positions.clear();
    spikes.clear();
    // A block's search writes its windows over those of an earlier pass and drops the ones
    // left over; without a search none stays.
    const auto drop_unused_windows = [&spikes, &waveforms] {
        if (spikes.empty())
            waveforms.clear();
    };
    double offset = 0;
    if (SearchesEveryBlock(parameters)) {
        // The start time is taken from the first block even if no spike is found there; an empty
        // document leaves it unchanged.
        if (!m_blocks.empty())
            start = m_blocks.front()->m_acq_settings.m_start_time;
        WalkBlocks(progress, _("Analyzing Block: %d"), [&](CBlock& block) {
            block.FindSpike_Location(channel, positions, spikes, waveforms, -1, -1, parameters, &progress, offset,
                                     engine, sink);
            // The offset grows only after the block has been searched, so each search sees the
            // duration of the blocks before it: blocks of 10, 20 and 5 s are searched with 0, 10
            // and 30.
            offset += BlockDuration(block);
        });
        drop_unused_windows();
        return 0;
    }
    double d = 0;
    // The helper writes the duration of the earlier blocks straight into offset, so the records of
    // a single-block search count from the same origin as those of the every-block search.
    CBlock* block = BlockUnderDisplayStart(d, offset);
    if (!block) {
        drop_unused_windows();
        return 0;
    }
    start = block->m_acq_settings.m_start_time;
    // The cursors count display points; a block shown beside a faster one has fewer samples.
    ScaleSpanToBlockRate(*block, m_window.speed, from, to);
    if (ShiftSelectionIntoBlock(*block, d, from, to))
        start = ClockPlusSeconds(start, d);
    const int result = block->FindSpike_Location(channel, positions, spikes, waveforms, from, to, parameters, &progress,
                                                 offset, engine, sink);
    // Runs between the search and the return because it depends on the records the search has just
    // added.
    drop_unused_windows();
    return result;
}

int CDocumentPasses::FindECG_R_Location(wxDateTime& start, int channel, std::vector<CECGClassifierData>& cycles,
                                        std::vector<std::deque<float>>& waveforms, long from, long to,
                                        std::vector<double>& parameters, CProgressSink& progress,
                                        CDocumentPassEngine* engine)
{
    // Unlike the spike search, nothing is emptied here. Each block gets the file start as its
    // reference and works out its own offset from it, so no running offset is needed.
    if (SearchesEveryBlock(parameters)) {
        if (!m_blocks.empty())
            start = m_blocks.front()->m_acq_settings.m_start_time;
        WalkBlocks(progress, _("Analyzing Block: %d"), [&](CBlock& block) {
            block.FindECG_R_Location(channel, cycles, waveforms, -1, -1, parameters, m_file_start, &progress, engine);
        });
        return 0;
    }
    double d = 0;
    double before = 0;
    CBlock* block = BlockUnderDisplayStart(d, before);
    if (!block)
        return 0;
    start = block->m_acq_settings.m_start_time;
    const float rate = static_cast<float>(block->m_acq_settings.m_speed);
    // Scaling must precede the shift: the shift is already in the block's samples and would
    // otherwise be scaled too.
    ScaleSpanToBlockRate(*block, m_window.speed, from, to);
    // The shift stands first in the condition so that it happens even when the rate is not
    // positive; the rate test only guards the division. By now from counts from the block's start,
    // so 2600 at 1000 per second moves the start by 2.6 s.
    if (ShiftSelectionIntoBlock(*block, d, from, to) && rate > 0)
        start = ClockPlusSeconds(start, static_cast<double>(static_cast<float>(from) / rate));
    return block->FindECG_R_Location(channel, cycles, waveforms, from, to, parameters, start, &progress, engine);
}

const std::deque<float>* CDocumentPasses::BlockSpanAtDisplayStart(int channel, long& from, long& to, float& speed)
{
    double d = 0;
    double before = 0;
    const CBlock* block = BlockUnderDisplayStart(d, before);
    if (!block || (block->IsBeingRecorded() && !block->IsPausedForReading()))
        return nullptr;
    float own_speed = 0;
    const std::deque<float>* series = block->GetConstDataVector(channel, own_speed);
    if (!series)
        return nullptr;
    // The caller's variables are first written here, after the last null return, which keeps them
    // intact on failure.
    speed = static_cast<float>(block->m_acq_settings.m_speed);
    // Negative ends are raised to 0 because the two helpers below would take them as the whole
    // block and leave them unconverted. Here -1 to 50 becomes 0 to 50.
    from = std::max(from, 0L);
    to = std::max(to, from);
    ScaleSpanToBlockRate(*block, m_window.speed, from, to);
    ShiftSelectionIntoBlock(*block, d, from, to);
    const long size = SaturatingCast<long>(series->size());
    // The lower end is clipped first since it bounds the upper one, and std::clamp requires its
    // low limit not to exceed its high one. A selection wholly past the data ends as an empty span
    // at size.
    from = std::clamp(from, 0L, size);
    to = std::clamp(to, from, size);
    return series;
}

int CDocumentPasses::FindDoseResponseSelections(std::vector<CDoseResponseData>& selections, COfflineCalcData& settings,
                                                CProgressSink& progress)
{
    for (CBlock* block : m_blocks)
        block->FindDoseResponseSelections(selections, settings, &progress);
    return 0;
}

int CDocumentPasses::FindERPSegments(COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli,
                                     CProgressSink& progress, CProgressSink* recompute)
{
    // The same order as in WalkBlocks, refresh and then measure, but written out because no text
    // is shown and the refresh reports to a sink of its own.
    for (CBlock* block : m_blocks) {
        block->UpdateChannelData(m_settings, recompute);
        block->FindERPSegments(settings, stimuli, m_file_start, &progress);
    }
    return 0;
}

int CDocumentPasses::AddAutomarks(CAutoMarkData& data, wxString& report, const CDisplaySettings& display,
                                  CProgressSink* recompute)
{
    CZvoUiHook::BusyCursor busy;
    // A negative start mark means there is none to wait for, so the start counts as found before
    // the first block. The other flags are kept.
    if (data.m_start_mark < 0)
        data.m_mark_flags |= CAutoMarkData::START_FOUND;
    bool first = true;
    for (CBlock* block : m_blocks) {
        // Tested before the refresh, so that no block after the one with the stop mark is
        // recomputed or measured.
        if (data.Has(CAutoMarkData::STOP_FOUND))
            break;
        // A block still being recorded has no stores to measure.
        if (!block->AreStoresReadable())
            continue;
        block->UpdateChannelData(m_settings, recompute);
        block->AddAutomarks(data, report, display, first);
    }
    return 0;
}
