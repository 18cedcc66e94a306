// The action-potential, lymphatic-contraction, ERG and metabolic passes over one block.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <vector>

class CBlock;
class CDocumentPassEngine;
class CERGClassifierData;
class COfflineCalcData;
class CProgressSink;
class wxDateTime;

// CBlock's members of the same names forward here.
class CBlockDocumentPasses
{
public:
    CBlockDocumentPasses() = delete;

    static const std::deque<float>* AnalysisSeries(const CBlock& block, const COfflineCalcData& settings, size_t k);
    static int CalculateAPParametersDocument(CBlock& block, COfflineCalcData& settings,
                                             std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                             CDocumentPassEngine* engine);
    static int CalculateLCParametersDocument(CBlock& block, COfflineCalcData& settings,
                                             std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                             CDocumentPassEngine* engine);
    static int CalculateERGParametersDocument(CBlock& block, COfflineCalcData& settings,
                                              std::vector<const std::deque<float>*>& series, wxDateTime& reference,
                                              std::vector<CERGClassifierData>& sweeps);
    static int CalculateMetabolicOutput(CBlock& block, COfflineCalcData& settings,
                                        std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, int mode,
                                        CProgressSink& progress, CDocumentPassEngine* engine);

private:
    static int CycleParametersDocument(CBlock& block, COfflineCalcData& settings,
                                       std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                       CDocumentPassEngine* engine, bool lymphatic);
};
