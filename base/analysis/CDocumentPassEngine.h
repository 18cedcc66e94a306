// What the document passes of the analysis modules ask of the cycle-detection engine.
#pragma once

#include "CAutoMarkCalculation.h"

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <vector>

class CECGClassifierData;
class CMark;
class COfflineCalcData;
class CProgressSink;
class CSpikeClassifierData;
class CSpikeWindowSink;

// The cycle searches and per-cycle calculations that the blood-pressure, action-potential,
// lymphatic-contraction, metabolic, spike and ECG passes over a document's blocks call, in one place,
// so that a pass can be run against another engine (a test's recording one). This one
// hands every call to a CAutoMarkCalculation of its own, which keeps no state; a pass
// makes one on its stack when its caller gives none.
class CDocumentPassEngine
{
public:
    CDocumentPassEngine() = default;
    CDocumentPassEngine(const CDocumentPassEngine&) = default;
    CDocumentPassEngine& operator=(const CDocumentPassEngine&) = default;
    virtual ~CDocumentPassEngine() = default;

    // The engine's threshold-pair searches, with its arguments.
    virtual int FindMinIndices(const std::deque<float>& data, const std::deque<float>& detection,
                               std::vector<int>& indices, int count, float threshold1, float threshold2, int start,
                               int stop);
    virtual int FindMaxVctrIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                   std::vector<int>& indices, int count, float threshold1, float threshold2, int start,
                                   int stop, int skip, CProgressSink* progress);

    // The 148 values of the beat [start, end) of up to four pressures (entry 0 present) with
    // their first derivatives, the optional ECG, and the second and fourth derivatives of
    // the first pressure; next_end closes the search for the next beat's peak.
    virtual std::vector<double> CalculateBPParameters(COfflineCalcData& settings,
                                                      std::vector<const std::deque<float>*>& pressures,
                                                      std::vector<std::deque<float>>& derivatives,
                                                      const std::deque<float>* ecg, const std::deque<float>& second,
                                                      const std::deque<float>& fourth, float rate, int64_t start,
                                                      int64_t end, int64_t next_end);
    // The 26 values of the action-potential cycle [start, end).
    virtual std::vector<double> CalculateAPParameters(COfflineCalcData& settings, const std::deque<float>& data,
                                                      const std::deque<float>& derivative, float rate, int64_t start,
                                                      int64_t end);
    // The 19 values of the lymphatic contraction from peak start to peak end, searched from
    // previous (the peak before; 0 for the first).
    virtual std::vector<double> CalculateLCParameters(COfflineCalcData& settings, const std::deque<float>& data,
                                                      const std::deque<float>& derivative, float rate, int64_t previous,
                                                      int64_t start, int64_t end);
    // The metabolic segments of one block: one row and one mark text each. An optional
    // series (heart rate, power, respiratory rate) is empty when the block has none.
    virtual int CalculateMetabolicOutput(COfflineCalcData& settings, const std::deque<float>& o2,
                                         const std::deque<float>& co2, const std::deque<float>& volume,
                                         const std::deque<float>& heart_rate, float rate,
                                         const std::deque<float>& power, const std::deque<float>& respiratory_rate,
                                         std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, int mode,
                                         CProgressSink* progress, std::vector<CMark>* marks);

    // The engine's spike search over one block's series, time_offset seconds of recording
    // before the block; the sink (or none) takes each spike's window as it is written.
    virtual int FindSpike_Location(const std::deque<float>& data, std::vector<int>& peaks,
                                   std::vector<CSpikeClassifierData>& records,
                                   std::vector<std::deque<float>>& waveforms, float rate, int64_t start, int64_t stop,
                                   const std::vector<double>& settings, CProgressSink* progress, double& time_offset,
                                   CSpikeWindowSink* sink);
    // The engine's R-wave search over one block's series.
    virtual int FindECG_R_Location(const std::deque<float>& ecg, std::vector<CECGClassifierData>& records,
                                   std::vector<std::deque<float>>& waveforms, float rate, int64_t start, int64_t stop,
                                   const std::vector<double>& settings, double block_time_offset, int block_index,
                                   CProgressSink* progress, double block_start_time);

private:
    CAutoMarkCalculation m_engine;
};
