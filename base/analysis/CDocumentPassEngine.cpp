#include "CDocumentPassEngine.h"

#include "CECGClassifierData.h"
#include "CSpikeClassifierData.h"

int CDocumentPassEngine::FindMinIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                        std::vector<int>& indices, int count, float threshold1, float threshold2,
                                        int start, int stop)
{
    return CAutoMarkCalculation::FindMinIndices(data, detection, indices, count, threshold1, threshold2, start, stop);
}

int CDocumentPassEngine::FindMaxVctrIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                            std::vector<int>& indices, int count, float threshold1, float threshold2,
                                            int start, int stop, int skip, wxStaticText* label)
{
    return CAutoMarkCalculation::FindMaxVctrIndices(data, detection, indices, count, threshold1, threshold2, start,
                                                    stop, skip, label);
}

// ---- The engine's per-cycle calculators are not built yet. Until they are, each answers an
// empty row, for which the passes add nothing. Each becomes a call of the engine's member of
// the same name.

std::vector<double> CDocumentPassEngine::CalculateBPParameters(
    COfflineCalcData&, std::vector<const std::deque<float>*>&, std::vector<std::deque<float>>&,
    const std::deque<float>*, const std::deque<float>&, const std::deque<float>&, float, int64_t, int64_t, int64_t)
{
    return {};
}

std::vector<double> CDocumentPassEngine::CalculateAPParameters(COfflineCalcData&, const std::deque<float>&,
                                                               const std::deque<float>&, float, int64_t, int64_t)
{
    return {};
}

std::vector<double> CDocumentPassEngine::CalculateLCParameters(COfflineCalcData&, const std::deque<float>&,
                                                               const std::deque<float>&, float, int64_t, int64_t,
                                                               int64_t)
{
    return {};
}

int CDocumentPassEngine::CalculateMetabolicOutput(COfflineCalcData& settings, const std::deque<float>& o2,
                                                  const std::deque<float>& co2, const std::deque<float>& volume,
                                                  const std::deque<float>& heart_rate, float rate,
                                                  const std::deque<float>& power,
                                                  const std::deque<float>& respiratory_rate,
                                                  std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                                  int mode, wxStaticText* label, std::vector<CMark>* marks)
{
    return m_engine.CalculateMetabolicOutput(settings, o2, co2, volume, heart_rate, rate, power, respiratory_rate, rows,
                                             texts, mode, label, marks);
}

int CDocumentPassEngine::FindSpike_Location(const std::deque<float>& data, std::vector<int>& peaks,
                                            std::vector<CSpikeClassifierData>& records,
                                            std::vector<std::deque<float>>& waveforms, float rate, int64_t start,
                                            int64_t stop, const std::vector<double>& settings, wxStaticText* label,
                                            double& time_offset)
{
    return m_engine.FindSpike_Location(data, peaks, records, waveforms, rate, start, stop, settings, label,
                                       time_offset);
}

int CDocumentPassEngine::FindECG_R_Location(const std::deque<float>& ecg, std::vector<CECGClassifierData>& records,
                                            std::vector<std::deque<float>>& waveforms, float rate, int64_t start,
                                            int64_t stop, const std::vector<double>& settings, double block_time_offset,
                                            int block_index, wxStaticText* label, double block_start_time)
{
    return m_engine.FindECG_R_Location(ecg, records, waveforms, rate, start, stop, settings, block_time_offset,
                                       block_index, label, block_start_time);
}
