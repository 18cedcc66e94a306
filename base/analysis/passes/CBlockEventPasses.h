// The spike and R-wave searches over one block.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <vector>

class CBlock;
class CDocumentPassEngine;
class CECGClassifierData;
class CProgressSink;
class CSpikeClassifierData;
class CSpikeWindowSink;
class wxDateTime;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockEventPasses
{
public:
    CBlockEventPasses() = delete;

    static int FindSpike_Location(CBlock& block, int channel, std::vector<int>& positions,
                                  std::vector<CSpikeClassifierData>& spikes, std::vector<std::deque<float>>& waveforms,
                                  long from, long to, std::vector<double>& parameters, CProgressSink& progress,
                                  double& offset, CDocumentPassEngine* engine, CSpikeWindowSink* sink);
    static int FindECG_R_Location(CBlock& block, int channel, std::vector<CECGClassifierData>& cycles,
                                  std::vector<std::deque<float>>& waveforms, long from, long to,
                                  std::vector<double>& parameters, wxDateTime& reference, CProgressSink& progress,
                                  CDocumentPassEngine* engine);
};
