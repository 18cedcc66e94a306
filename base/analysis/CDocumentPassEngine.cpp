#include "CDocumentPassEngine.h"

#include "ZvoErrorCodes.h"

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

std::vector<double>
CDocumentPassEngine::CalculateBPParameters(COfflineCalcData& settings, std::vector<const std::deque<float>*>& pressures,
                                           std::vector<std::deque<float>>& derivatives, const std::deque<float>* ecg,
                                           const std::deque<float>& second, const std::deque<float>& fourth, float rate,
                                           int64_t start, int64_t end, int64_t next_end)
{
    return CAutoMarkCalculation::CalculateBPParameters(settings, pressures, derivatives, ecg, second, fourth, rate,
                                                       start, end, next_end);
}

std::vector<double> CDocumentPassEngine::CalculateAPParameters(COfflineCalcData& settings,
                                                               const std::deque<float>& data,
                                                               const std::deque<float>& derivative, float rate,
                                                               int64_t start, int64_t end)
{
    return CAutoMarkCalculation::CalculateAPParameters(settings, data, derivative, rate, start, end);
}

std::vector<double> CDocumentPassEngine::CalculateLCParameters(COfflineCalcData& settings,
                                                               const std::deque<float>& data,
                                                               const std::deque<float>& derivative, float rate,
                                                               int64_t previous, int64_t start, int64_t end)
{
    return CAutoMarkCalculation::CalculateLCParameters(settings, data, derivative, rate, previous, start, end);
}

// The metabolic segments are not built yet: "Base Class function called", without a row.
int CDocumentPassEngine::CalculateMetabolicOutput(COfflineCalcData&, const std::deque<float>&, const std::deque<float>&,
                                                  const std::deque<float>&, const std::deque<float>&, float,
                                                  const std::deque<float>&, const std::deque<float>&,
                                                  std::vector<std::vector<double>>&, std::vector<wxString>&, int,
                                                  wxStaticText*, std::vector<CMark>*)
{
    return CODE_BASE_CLASS;
}
