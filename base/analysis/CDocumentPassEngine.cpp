/*
 * Hands each call straight to CAutoMarkCalculation, with the arguments in the order received and
 * the result passed back unaltered. The two index searches are static calls, while the parameter
 * calculations go the same way and the metabolic, spike and ECG searches run on m_engine. No
 * method checks or converts anything, so the preconditions on sizes and positions are the engine's
 * own. Since the methods are virtual, a derived class can replace one step of a pass and leave the
 * others forwarding.
 */
#include "CDocumentPassEngine.h"

#include "CECGClassifierData.h"
#include "CSpikeClassifierData.h"

// Qualified with the class name rather than called on m_engine, which compiles only because the
// search is static. The hits come back through indices, beside the returned int.
int CDocumentPassEngine::FindMinIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                        std::vector<int>& indices, int count, float threshold1, float threshold2,
                                        int start, int stop)
{
    return CAutoMarkCalculation::FindMinIndices(data, detection, indices, count, threshold1, threshold2, start, stop);
}

// The two extra arguments, skip and progress, have no default here, so a caller without a progress
// sink has to pass a null pointer itself.
int CDocumentPassEngine::FindMaxVctrIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                            std::vector<int>& indices, int count, float threshold1, float threshold2,
                                            int start, int stop, int skip, CProgressSink* progress)
{
    return CAutoMarkCalculation::FindMaxVctrIndices(data, detection, indices, count, threshold1, threshold2, start,
                                                    stop, skip, progress);
}

// The pressures are passed as pointers and no series is copied here, so the caller keeps them
// alive for the whole call.
std::vector<double>
CDocumentPassEngine::CalculateBPParameters(COfflineCalcData& settings, std::vector<const std::deque<float>*>& pressures,
                                           std::vector<std::deque<float>>& derivatives, const std::deque<float>* ecg,
                                           const std::deque<float>& second, const std::deque<float>& fourth, float rate,
                                           int64_t start, int64_t end, int64_t next_end)
{
    return CAutoMarkCalculation::CalculateBPParameters(settings, pressures, derivatives, ecg, second, fourth, rate,
                                                       start, end, next_end);
}

// start and end are int64_t, whereas the searches above take and deliver int positions; a found
// index widens without loss when passed on.
std::vector<double> CDocumentPassEngine::CalculateAPParameters(COfflineCalcData& settings,
                                                               const std::deque<float>& data,
                                                               const std::deque<float>& derivative, float rate,
                                                               int64_t start, int64_t end)
{
    return CAutoMarkCalculation::CalculateAPParameters(settings, data, derivative, rate, start, end);
}

// previous, start and end are neighbours of one type, so exchanging two of them would still
// compile. Keep the order in an override.
std::vector<double> CDocumentPassEngine::CalculateLCParameters(COfflineCalcData& settings,
                                                               const std::deque<float>& data,
                                                               const std::deque<float>& derivative, float rate,
                                                               int64_t previous, int64_t start, int64_t end)
{
    return CAutoMarkCalculation::CalculateLCParameters(settings, data, derivative, rate, previous, start, end);
}

// Seven series share one type and rate stands between heart_rate and power; a wrong order would go
// unnoticed by the compiler. The results leave through rows, texts and, by pointer, marks.
int CDocumentPassEngine::CalculateMetabolicOutput(COfflineCalcData& settings, const std::deque<float>& o2,
                                                  const std::deque<float>& co2, const std::deque<float>& volume,
                                                  const std::deque<float>& heart_rate, float rate,
                                                  const std::deque<float>& power,
                                                  const std::deque<float>& respiratory_rate,
                                                  std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                                  int mode, CProgressSink* progress, std::vector<CMark>* marks)
{
    return m_engine.CalculateMetabolicOutput(settings, o2, co2, volume, heart_rate, rate, power, respiratory_rate, rows,
                                             texts, mode, progress, marks);
}

// time_offset is a non-const reference, unlike the offsets of the ECG search, so the caller needs
// a variable of its own and has to allow for its value changing.
int CDocumentPassEngine::FindSpike_Location(const std::deque<float>& data, std::vector<int>& peaks,
                                            std::vector<CSpikeClassifierData>& records,
                                            std::vector<std::deque<float>>& waveforms, float rate, int64_t start,
                                            int64_t stop, const std::vector<double>& settings, CProgressSink* progress,
                                            double& time_offset, CSpikeWindowSink* sink)
{
    return m_engine.FindSpike_Location(data, peaks, records, waveforms, rate, start, stop, settings, progress,
                                       time_offset, sink);
}

// Both times are doubles passed by value, block_time_offset before block_index and
// block_start_time last; exchanging them would compile.
int CDocumentPassEngine::FindECG_R_Location(const std::deque<float>& ecg, std::vector<CECGClassifierData>& records,
                                            std::vector<std::deque<float>>& waveforms, float rate, int64_t start,
                                            int64_t stop, const std::vector<double>& settings, double block_time_offset,
                                            int block_index, CProgressSink* progress, double block_start_time)
{
    return m_engine.FindECG_R_Location(ecg, records, waveforms, rate, start, stop, settings, block_time_offset,
                                       block_index, progress, block_start_time);
}
