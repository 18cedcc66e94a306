// The analysis modules' passes over a document's blocks.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <deque>
#include <vector>

class CAcquisitionSettings;
class CBlock;
class CDocumentPassEngine;
class CDoseResponseData;
class CECGClassifierData;
class CERGClassifierData;
class CERPStimulusData;
class COfflineCalcData;
class CProgressSink;
class CSpikeClassifierData;
class CSpikeWindowSink;

// Which blocks a pass visits (every block in order, or the one under the display start),
// the progress texts of the walk, and the times the block passes count from. The passes of
// one block are CBlock's (base/analysis/passes/CBlock*.cpp); the settings are only read,
// and rows, texts, series and records only appended to. engine: null for the
// cycle-detection engine itself.
//
// The service lists the document's blocks and refers to its settings for one call and owns
// neither; it runs on the thread that owns the blocks (the GUI thread).
class CDocumentPasses
{
public:
    // The display window the block-under-the-display passes read.
    struct DisplayWindow
    {
        // Seconds of the timeline (blocks end to end) at the window's first point.
        double start = 0;
        // Seconds the window shows.
        double time = 0;
        // Display points per second, positive.
        float speed = 1;
    };

    // blocks: in timeline order; settings: what their computed channels are brought up to
    // date with; file_start: the recording's reference start time.
    CDocumentPasses(std::vector<CBlock*> blocks, CAcquisitionSettings& settings, const wxDateTime& file_start,
                    const DisplayWindow& window);

    // Seconds of a block; a block being recorded counts what its stores hold.
    static double BlockDuration(const CBlock& block);

    // The first four walk the blocks in order and, block by block, show "Analyzing Block: %d"
    // (ERG: "Analyzing Sweep: %d"), counted from 1, bring the block's channels up to date
    // and run the block's pass. They return 0. BP ends with "Completed Analysis.".
    int CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink& progress,
                                      CDocumentPassEngine* engine);
    int CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink& progress,
                                      CDocumentPassEngine* engine);
    int CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink& progress,
                                      CDocumentPassEngine* engine);
    // The sweeps count from a copy of the reference start time. Ends with "Finished
    // Analyzing %d Sweeps.".
    int CalculateERGParametersDocument(COfflineCalcData& settings, std::vector<const std::deque<float>*>& series,
                                       CProgressSink& progress, std::vector<CERGClassifierData>& sweeps);
    // The block under the middle of the display window, not refreshed: start becomes its
    // start time and the result is the block pass's; 0 with start unchanged past the last.
    int CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                 std::vector<wxString>& texts, wxDateTime& start, int mode, CProgressSink& progress,
                                 CDocumentPassEngine* engine);

    // Parameter 0 of the settings 2: every block, each shown and brought up to date, searched
    // whole, result 0. Otherwise the block under the display start, not refreshed, searched
    // between from and to (display points from the display start; whole when either is
    // negative), with the block pass's result. start becomes the first block's start or the
    // clock time of the first sample searched; past the last block nothing is searched.
    int FindSpike_Location(wxDateTime& start, int channel, std::vector<int>& positions,
                           std::vector<CSpikeClassifierData>& spikes, std::vector<std::deque<float>>& waveforms,
                           long from, long to, std::vector<double>& parameters, CProgressSink& progress,
                           CDocumentPassEngine* engine, CSpikeWindowSink* sink);
    int FindECG_R_Location(wxDateTime& start, int channel, std::vector<CECGClassifierData>& cycles,
                           std::vector<std::deque<float>>& waveforms, long from, long to,
                           std::vector<double>& parameters, CProgressSink& progress, CDocumentPassEngine* engine);
    // The channel's series of the block under the display start and its sampling speed;
    // from and to become the samples they cover there, clipped to the series. Null without
    // that block or series, or while the block is being recorded and not held.
    const std::deque<float>* BlockSpanAtDisplayStart(int channel, long& from, long& to, float& speed);
    // Every block in order, as the blocks' series stand. Returns 0.
    int FindDoseResponseSelections(std::vector<CDoseResponseData>& selections, COfflineCalcData& settings,
                                   CProgressSink& progress);
    // Every block in order, each brought up to date first (its recomputation reporting to
    // recompute, or nowhere for null). Returns 0.
    int FindERPSegments(COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli, CProgressSink& progress,
                        CProgressSink* recompute);

private:
    template <typename BlockPass> int WalkBlocks(CProgressSink& progress, const wxString& format, BlockPass pass);
    // The block under the display start, with the display start's seconds into it and the
    // total duration of the blocks before it; null past the last block.
    CBlock* BlockUnderDisplayStart(double& into, double& before) const;

    std::vector<CBlock*> m_blocks;
    CAcquisitionSettings& m_settings;
    wxDateTime m_file_start;
    DisplayWindow m_window;
};
