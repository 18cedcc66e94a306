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

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockDocumentPasses
{
public:
    CBlockDocumentPasses() = delete;

    // The series of channel entry k of the settings from the block's last UpdateChannelData;
    // null for none. Every pass over one block reads its channels so.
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
    // The action-potential pass, or with lymphatic the lymphatic-contraction pass.
    static int CycleParametersDocument(CBlock& block, COfflineCalcData& settings,
                                       std::vector<std::vector<double>>& rows, std::vector<wxString>& texts,
                                       CDocumentPassEngine* engine, bool lymphatic);
};
