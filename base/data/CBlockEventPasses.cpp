// CBlock: the spike and R-wave searches over one block, handed to the cycle engine.
#include "CBlock.h"

#include "CDocumentPassEngine.h"
#include "CECGClassifierData.h"
#include "CSpikeClassifierData.h"
#include "ZvoErrorCodes.h"

#include <wx/datetime.h>

namespace {

// Parameter 0 of the spike and ECG settings: 2 searches every block of the document.
constexpr double EVENT_RANGE_EVERY_BLOCK = 2;

} // namespace

// Fetches the channel's samples and their speed, then leaves the search to the engine, whose
// result is returned. A channel without data gives 0, the same as success, and the output vectors
// are left as they came in.
int CBlock::FindSpike_Location(int channel, std::vector<int>& positions, std::vector<CSpikeClassifierData>& spikes,
                               std::vector<std::deque<float>>& waveforms, long from, long to,
                               std::vector<double>& parameters, wxStaticText* status, double& offset,
                               CDocumentPassEngine* engine)
{
    if (!AreStoresReadable())
        return ERROR_RECORDING_NOT_STOPPED;
    float speed = 0;
    const std::deque<float>* x = GetConstDataVector(channel, speed);
    if (!x)
        return 0;
    // The local engine serves callers that pass none and lasts only for this call.
    CDocumentPassEngine own_engine;
    CDocumentPassEngine& e = engine ? *engine : own_engine;
    return e.FindSpike_Location(*x, positions, spikes, waveforms, speed, from, to, parameters, status, offset);
}

int CBlock::FindECG_R_Location(int channel, std::vector<CECGClassifierData>& cycles,
                               std::vector<std::deque<float>>& waveforms, long from, long to,
                               std::vector<double>& parameters, wxDateTime& reference, wxStaticText* status,
                               CDocumentPassEngine* engine)
{
    // Checked before the sample pointer is fetched, because the engine goes on reading through it.
    if (!AreStoresReadable())
        return ERROR_RECORDING_NOT_STOPPED;
    float speed = 0;
    const std::deque<float>* x = GetConstDataVector(channel, speed);
    if (!x)
        return 0;
    // Seconds from the reference time to this block's start, used only when every block is
    // searched and both dates are valid. A block starting at 10:00:05 against a reference of
    // 10:00:00 gives 5, and an earlier start gives a negative value. Otherwise it stays 0.
    double block_offset = 0;
    const wxDateTime& start = m_acq_settings.m_start_time;
    if (CAutoMarkCalculation::Setting(parameters, CAutoMarkCalculation::ECG_DATA_RANGE) == EVENT_RANGE_EVERY_BLOCK &&
        start.IsValid() && reference.IsValid())
        block_offset = (start - reference).GetMilliseconds().ToDouble() / 1000.0;
    CDocumentPassEngine own_engine;
    CDocumentPassEngine& e = engine ? *engine : own_engine;
    return e.FindECG_R_Location(*x, cycles, waveforms, speed, from, to, parameters, block_offset, m_block_number,
                                status, m_file_time_offset);
}
