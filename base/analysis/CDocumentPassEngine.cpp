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

// ---- The engine's per-cycle calculators and metabolic segments are not built yet. Until
// they are, each calculator answers an empty row, for which the passes add nothing, and the
// segments answer "Base Class function called" without a row. Each becomes a call of the
// engine's member of the same name.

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

int CDocumentPassEngine::CalculateMetabolicOutput(COfflineCalcData&, const std::deque<float>&, const std::deque<float>&,
                                                  const std::deque<float>&, const std::deque<float>&, float,
                                                  const std::deque<float>&, const std::deque<float>&,
                                                  std::vector<std::vector<double>>&, std::vector<wxString>&, int,
                                                  wxStaticText*, std::vector<CMark>*)
{
    return CODE_BASE_CLASS;
}
