// The analysis modules' passes over a document's blocks.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <deque>
#include <vector>

class CAcquisitionSettings;
class CAutoMarkData;
class CBlock;
class CDisplaySettings;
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
    // (ERG: "Analyzing Sweep: %d"), counted from 1, on the progress sink, bring the block's
    // channels up to date with the settings and run the block's pass. They return 0.

    // Ends with "Completed Analysis.". The windows' times count from the reference start
    // time.
    int CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink& progress,
                                      CDocumentPassEngine* engine);
    // Leave the last block's text on the sink.
    int CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink& progress,
                                      CDocumentPassEngine* engine);
    int CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink& progress,
                                      CDocumentPassEngine* engine);
    // One series and sweep record per block with the channel; the first sweep's interval
    // counts from the reference start time, each later one from the block before. The
    // reference start time itself stays. Ends with "Finished Analyzing %d Sweeps.".
    int CalculateERGParametersDocument(COfflineCalcData& settings, std::vector<const std::deque<float>*>& series,
                                       CProgressSink& progress, std::vector<CERGClassifierData>& sweeps);
    // The metabolic segments of the one block under the middle of the display window,
    // without refreshing its channels or showing a text: start becomes that block's start
    // time and the result is the block pass's. 0, with start unchanged, when the middle lies
    // past the last block.
    int CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                 std::vector<wxString>& texts, wxDateTime& start, int mode, CProgressSink& progress,
                                 CDocumentPassEngine* engine);

    // Parameter 0 of the spike and ECG settings chooses the range: 2 every block (each shown
    // as "Analyzing Block: %d" and brought up to date, searched whole, result 0); otherwise
    // the block under the display start, not refreshed, searched between from and to
    // (display points from the display start) or whole when either is negative, with the
    // block pass's result. A block shown at another rate than its own has from and to
    // scaled by its rate over the display speed first. start becomes the first block's
    // start, or the clock time of the first sample searched; with the display start past the
    // last block nothing is searched, start stays and the result is 0.

    // Empties the positions and the records first; waveforms then holds the window of each
    // spike record, written over the deques an earlier pass left there. Each block's records
    // count their place from the total duration of the blocks before it. The sink (or none)
    // takes each spike's window as it is written, in the order of the records.
    int FindSpike_Location(wxDateTime& start, int channel, std::vector<int>& positions,
                           std::vector<CSpikeClassifierData>& spikes, std::vector<std::deque<float>>& waveforms,
                           long from, long to, std::vector<double>& parameters, CProgressSink& progress,
                           CDocumentPassEngine* engine, CSpikeWindowSink* sink);
    // Appends to the outputs (the caller empties them). Every block: the records count each
    // block's start after the reference start time.
    int FindECG_R_Location(wxDateTime& start, int channel, std::vector<CECGClassifierData>& cycles,
                           std::vector<std::deque<float>>& waveforms, long from, long to,
                           std::vector<double>& parameters, CProgressSink& progress, CDocumentPassEngine* engine);
    // The channel's series of the block under the display start and its sampling speed; from
    // and to, display points from the display start, become the samples of that series they
    // cover, as FindECG_R_Location searches them, clipped to the series. Null (nothing
    // changed) without that block or series, or while the block is being recorded and not held.
    const std::deque<float>* BlockSpanAtDisplayStart(int channel, long& from, long& to, float& speed);
    // The dose-response selections of every block in order, as the blocks' series stand.
    // Returns 0.
    int FindDoseResponseSelections(std::vector<CDoseResponseData>& selections, COfflineCalcData& settings,
                                   CProgressSink& progress);
    // The ERP segments of every block in order, each brought up to date first (its
    // recomputation reporting to recompute, or nowhere for null); the caller empties
    // stimuli. No text is shown. Returns 0.
    int FindERPSegments(COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli, CProgressSink& progress,
                        CProgressSink* recompute);

    // The peak-analysis automarks of every block from the record's start mark to its stop
    // mark, each block brought up to date first (its recomputation reporting to recompute);
    // a block being recorded and not held is passed over. report gets the rows for the
    // journal. Returns 0.
    int AddAutomarks(CAutoMarkData& data, wxString& report, const CDisplaySettings& display, CProgressSink* recompute);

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
