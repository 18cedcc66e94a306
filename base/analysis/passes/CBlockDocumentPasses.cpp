// CBlock: the action-potential, lymphatic-contraction, ERG and metabolic passes over one
// block, and what every analysis pass reads of the block.
#include "CBlockDocumentPasses.h"

#include "CBlock.h"

#include "CDocumentPassEngine.h"
#include "CERGClassifierData.h"
#include "COfflineCalcData.h"
#include "CZvoDerivative.h"
#include "ZvoErrorCodes.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace {

// Settings of the action-potential and lymphatic passes, by number: the derivative's
// extremes divided by it are the thresholds of the cycle search.
constexpr int CYCLE_THRESHOLD_DIVISOR = 1;

// Channel entries of the metabolic pass: O2, CO2 and volume are required; heart rate,
// power and respiratory rate are not.
constexpr size_t METABOLIC_O2 = 0;
constexpr size_t METABOLIC_CO2 = 1;
constexpr size_t METABOLIC_VOLUME = 2;
constexpr size_t METABOLIC_HEART_RATE = 3;
constexpr size_t METABOLIC_POWER = 4;
// Entries 5 to 7 are not read by this pass. A channel list of fewer than nine entries leaves the
// respiratory rate out, because AnalysisSeries gives null past the list's end.
constexpr size_t METABOLIC_RESPIRATORY_RATE = 8;

// What one cycle pass works on: the series of channel entry 0, its smoothed derivative
// and the thresholds from the derivative's extremes.
struct CyclePassSeries
{
    // The thresholds scale with the signal: derivative extremes of 50 and -20 with a divisor of 4
    // give upper 12.5 and lower -5. The derivative has one value per sample, so an index into it
    // is also an index into data.
    CyclePassSeries(const std::deque<float>& x, float rate, double divisor) : data(x), derivative(x.size(), 0.0f)
    {
        // Needed only until the extremes are read; CalcDerivative has to run before the two
        // divisions below.
        CZvoDerivative state;
        state.CalcDerivative(x, derivative, rate, 3, static_cast<unsigned>(x.size()), 0);
        upper = static_cast<float>(state.m_max_derivative / divisor);
        lower = static_cast<float>(state.m_min_derivative / divisor);
    }
    // The engine's searches count in int, so a longer series is cut to the largest int and its
    // tail is not searched.
    int Count() const { return static_cast<int>(std::min<size_t>(data.size(), std::numeric_limits<int>::max())); }

    // A reference to the block's own samples, not a copy: the deque must outlive this struct. The
    // derivative is owned here.
    const std::deque<float>& data;
    std::deque<float> derivative;
    float upper = 0;
    float lower = 0;
};

} // namespace

const std::deque<float>* CBlockDocumentPasses::AnalysisSeries(const CBlock& block, const COfflineCalcData& settings,
                                                              size_t k)
{
    // A settings record may list fewer channels than a pass knows of, so a short list reads as a
    // missing channel and callers have to test for null.
    if (k >= settings.m_channels.size())
        return nullptr;
    // GetConstDataVector requires this argument, but its result is dropped: the passes here take
    // the rate from the block's acquisition settings.
    float speed = 0;
    return block.GetConstDataVector(settings.m_channels[k], speed);
}

int CBlockDocumentPasses::CalculateAPParametersDocument(CBlock& block, COfflineCalcData& settings,
                                                        std::vector<std::vector<double>>& rows,
                                                        std::vector<wxString>& texts, CDocumentPassEngine* engine)
{
    return CycleParametersDocument(block, settings, rows, texts, engine, false);
}

int CBlockDocumentPasses::CalculateLCParametersDocument(CBlock& block, COfflineCalcData& settings,
                                                        std::vector<std::vector<double>>& rows,
                                                        std::vector<wxString>& texts, CDocumentPassEngine* engine)
{
    return CycleParametersDocument(block, settings, rows, texts, engine, true);
}

// Finds the cycle boundaries first, then measures each pair of neighbouring boundaries as one
// cycle. Results are appended, one text per row, so what the vectors already hold stays. A block
// without a full cycle adds nothing and still returns 0.
int CBlockDocumentPasses::CycleParametersDocument(CBlock& block, COfflineCalcData& settings,
                                                  std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                                  CDocumentPassEngine* engine, bool lymphatic)
{
    if (!block.AreStoresReadable())
        return ERROR_RECORDING_NOT_STOPPED;
    const std::deque<float>* x = AnalysisSeries(block, settings, 0);
    if (!x)
        return CODE_INVALID_CHANNEL;
    // Serves only when the caller passes no engine; it is declared at function level because e may
    // refer to it until the last row is calculated.
    CDocumentPassEngine own_engine;
    CDocumentPassEngine& e = engine ? *engine : own_engine;
    const float rate = static_cast<float>(block.m_acq_settings.m_speed);
    const CyclePassSeries series(*x, rate,
                                 CAutoMarkCalculation::Setting(settings.m_parameters, CYCLE_THRESHOLD_DIVISOR));
    // Action potentials run from minimum to minimum, lymphatic contractions from peak to
    // peak, each searched from the peak before.
    std::vector<int> c;
    if (lymphatic)
        e.FindMaxVctrIndices(series.data, series.derivative, c, series.Count(), series.upper, series.lower, 0,
                             series.Count(), 0, nullptr);
    else
        e.FindMinIndices(series.data, series.derivative, c, series.Count(), series.upper, series.lower, 0,
                         series.Count());
    // Start of the cycle before, which only the lymphatic calculation takes. Boundaries 100, 250
    // and 420 give the cycle 100 to 250 with previous 0, then 250 to 420 with previous 100.
    int64_t previous = 0;
    // Written as i + 1 < size because size - 1 would wrap around for an empty, unsigned size.
    // Fewer than two boundaries give no cycle.
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        std::vector<double> row =
            lymphatic
                ? e.CalculateLCParameters(settings, series.data, series.derivative, rate, previous, c[i], c[i + 1])
                : e.CalculateAPParameters(settings, series.data, series.derivative, rate, c[i], c[i + 1]);
        // Set before the empty check, so a cycle that yields no row still counts as the one before
        // the next.
        previous = c[i];
        // Skips the text together with the row, which keeps the two vectors in step.
        if (row.empty())
            continue;
        rows.push_back(std::move(row));
        texts.push_back(block.MarkTextsIn(c[i], c[i + 1]));
    }
    return 0;
}

// Measures nothing itself: it gathers the channel and a description of the sweep for a later step.
// Either both series and sweeps grow by one entry or neither does, so their additions stay paired.
// A block that cannot be read is passed over with 0, not an error code.
int CBlockDocumentPasses::CalculateERGParametersDocument(CBlock& block, COfflineCalcData& settings,
                                                         std::vector<const std::deque<float>*>& series,
                                                         wxDateTime& reference, std::vector<CERGClassifierData>& sweeps)
{
    if (!block.AreStoresReadable())
        return 0;
    const std::deque<float>* s = AnalysisSeries(block, settings, 0);
    if (!s)
        return 0;
    // The pointer leads into the block's own store, so it must not be used after that store is
    // changed or freed.
    series.push_back(s);
    CERGClassifierData sweep;
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        for (const CMark& mark : block.m_marks) {
            if (mark.m_type == MARK_REMOTE_HIDDEN)
                continue;
            sweep.mark_texts += mark.m_text;
            // The separator follows the last text too: marks A and B give "A; B; ".
            sweep.mark_texts += wxT("; ");
        }
    }
    const wxDateTime& start = block.m_acq_settings.m_start_time;
    // Seconds since the last block with a valid start: a start 2500 ms after the reference gives
    // 2.5. Without a valid reference, as may be so for the first block, the interval keeps its
    // initial value.
    if (start.IsValid() && reference.IsValid())
        sweep.start_interval = (start - reference).GetMilliseconds().ToDouble() / 1000.0;
    // Moved on only after the interval is taken, or every interval would be 0. A block without a
    // valid start leaves the reference alone, so the next interval spans it.
    if (start.IsValid())
        reference = start;
    sweep.block_number = block.m_block_number;
    // One number packs both values: 0x00030005 gives group 3 here, and the mask below picks out
    // the number in the group.
    sweep.group = static_cast<int32_t>(block.m_acq_settings.m_recording_group >> 16);
    sweep.number_in_group =
        static_cast<int32_t>(block.m_acq_settings.m_recording_group & CAcquisitionSettings::RECORDING_GROUP_INDEX_MASK);
    sweep.included = true;
    // These starting values reach the sweep if GetStimPulseDelay leaves them unchanged; the call
    // must come before both are read.
    int pulses = 1;
    float period = 0;
    sweep.pulse_delay = block.m_acq_settings.GetStimPulseDelay(pulses, period);
    sweep.pulse_count = static_cast<float>(pulses);
    sweep.pulse_period = period;
    sweep.sweep_delay = block.m_acq_settings.m_sweep_delay;
    sweeps.push_back(sweep);
    return 0;
}

int CBlockDocumentPasses::CalculateMetabolicOutput(CBlock& block, COfflineCalcData& settings,
                                                   std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                                   int mode, CProgressSink& progress, CDocumentPassEngine* engine)
{
    if (!block.AreStoresReadable())
        return ERROR_RECORDING_NOT_STOPPED;
    const std::deque<float>* o2 = AnalysisSeries(block, settings, METABOLIC_O2);
    const std::deque<float>* co2 = AnalysisSeries(block, settings, METABOLIC_CO2);
    const std::deque<float>* volume = AnalysisSeries(block, settings, METABOLIC_VOLUME);
    // A missing required channel is no error: the block adds no rows and the pass returns 0.
    if (!o2 || !co2 || !volume)
        return 0;
    // The engine takes references, so an absent optional channel is passed as this empty series.
    // It must live until the call returns.
    const std::deque<float> none;
    const std::deque<float>* heart_rate = AnalysisSeries(block, settings, METABOLIC_HEART_RATE);
    const std::deque<float>* power = AnalysisSeries(block, settings, METABOLIC_POWER);
    const std::deque<float>* respiratory_rate = AnalysisSeries(block, settings, METABOLIC_RESPIRATORY_RATE);
    // The engine reads the marks between its progress reports, while the GUI may add marks:
    // it gets a copy.
    std::vector<CMark> marks;
    {
        // Held for the copy alone, so a long calculation does not keep other threads from the
        // marks.
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        marks = block.m_marks;
    }
    CDocumentPassEngine own_engine;
    CDocumentPassEngine& e = engine ? *engine : own_engine;
    return e.CalculateMetabolicOutput(
        settings, *o2, *co2, *volume, heart_rate ? *heart_rate : none, static_cast<float>(block.m_acq_settings.m_speed),
        power ? *power : none, respiratory_rate ? *respiratory_rate : none, rows, texts, mode, &progress, &marks);
}

// The unnamed progress and reference arguments are ignored; the cycle passes neither report
// progress nor use a reference time.
int CBlock::CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                          std::vector<wxString>& texts, CProgressSink*, wxDateTime&,
                                          CDocumentPassEngine* engine)
{
    return CBlockDocumentPasses::CalculateAPParametersDocument(*this, settings, rows, texts, engine);
}

int CBlock::CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                          std::vector<wxString>& texts, CProgressSink*, wxDateTime&,
                                          CDocumentPassEngine* engine)
{
    return CBlockDocumentPasses::CalculateLCParametersDocument(*this, settings, rows, texts, engine);
}

// The reference is both read and updated, so a caller that wants intervals between blocks passes
// the same object for each block, in recording order.
int CBlock::CalculateERGParametersDocument(COfflineCalcData& settings, std::vector<const std::deque<float>*>& series,
                                           CProgressSink*, wxDateTime& reference,
                                           std::vector<CERGClassifierData>& sweeps)
{
    return CBlockDocumentPasses::CalculateERGParametersDocument(*this, settings, series, reference, sweeps);
}

int CBlock::CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                     std::vector<wxString>& texts, int mode, CProgressSink* progress,
                                     CDocumentPassEngine* engine)
{
    // The pass takes its progress sink by reference, so Or turns the caller's pointer into one
    // here.
    return CBlockDocumentPasses::CalculateMetabolicOutput(*this, settings, rows, texts, mode,
                                                          CProgressSink::Or(progress), engine);
}
