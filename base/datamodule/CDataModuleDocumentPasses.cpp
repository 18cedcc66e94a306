// The analysis modules' passes over the document's blocks, run by the pass service on the
// block list, the settings and the display window.
#include "CDataModule.h"

#include "CDocumentPasses.h"
#include "CProgressSink.h"

// Builds a new service object for each call, so a pass works with the block list, settings, file
// start and window as they stand at that moment. The forwarding methods below use it as a
// temporary that ends with their statement; what a pass finds has to leave through the reference
// arguments or the return value.
CDocumentPasses CDataModule::DocumentPasses()
{
    CDocumentPasses::DisplayWindow window;
    window.start = m_display_start_time.load(std::memory_order_acquire);
    // The length last applied by SetDisplayTime, whereas the start is the one stored by the last
    // completed extraction.
    window.time = m_last_display_time;
    window.speed = DisplaySpeed();
    return CDocumentPasses(BlockPointers(), m_acquisition_settings, m_file_start_time, window);
}

int CDataModule::CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                               std::vector<wxString>& texts, CProgressSink* progress,
                                               CDocumentPassEngine* engine)
{
    // The progress argument goes through CProgressSink::Or first, here and in the other passes
    // that take one, while the engine pointer is handed on unchanged.
    return DocumentPasses().CalculateBPParametersDocument(settings, rows, texts, CProgressSink::Or(progress), engine);
}

int CDataModule::CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                               std::vector<wxString>& texts, CProgressSink* progress,
                                               CDocumentPassEngine* engine)
{
    return DocumentPasses().CalculateAPParametersDocument(settings, rows, texts, CProgressSink::Or(progress), engine);
}

int CDataModule::CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                               std::vector<wxString>& texts, CProgressSink* progress,
                                               CDocumentPassEngine* engine)
{
    return DocumentPasses().CalculateLCParametersDocument(settings, rows, texts, CProgressSink::Or(progress), engine);
}

// The series are pointers to sample stores, not copies, so they are usable only as long as those
// stores exist. Unlike the parameter passes above, this one takes no engine.
int CDataModule::CalculateERGParametersDocument(COfflineCalcData& settings,
                                                std::vector<const std::deque<float>*>& series, CProgressSink* progress,
                                                std::vector<CERGClassifierData>& sweeps)
{
    return DocumentPasses().CalculateERGParametersDocument(settings, series, CProgressSink::Or(progress), sweeps);
}

// The start time is a non-const reference handed straight on, so the caller's variable may be
// changed by the pass; mode is passed through unchecked.
int CDataModule::CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                          std::vector<wxString>& texts, wxDateTime& start, int mode,
                                          CProgressSink* progress, CDocumentPassEngine* engine)
{
    return DocumentPasses().CalculateMetabolicOutput(settings, rows, texts, start, mode, CProgressSink::Or(progress),
                                                     engine);
}

// The unnamed double is accepted but has no effect on the search. The range, engine and sink go on
// as given, without a check here.
int CDataModule::FindSpike_Location(wxDateTime& start, int channel, std::vector<int>& positions,
                                    std::vector<CSpikeClassifierData>& spikes,
                                    std::vector<std::deque<float>>& waveforms, long from, long to,
                                    std::vector<double>& parameters, CProgressSink* progress, double,
                                    CDocumentPassEngine* engine, CSpikeWindowSink* sink)
{
    return DocumentPasses().FindSpike_Location(start, channel, positions, spikes, waveforms, from, to, parameters,
                                               CProgressSink::Or(progress), engine, sink);
}

int CDataModule::FindECG_R_Location(wxDateTime& start, int channel, std::vector<CECGClassifierData>& cycles,
                                    std::vector<std::deque<float>>& waveforms, long from, long to,
                                    std::vector<double>& parameters, CProgressSink* progress,
                                    CDocumentPassEngine* engine)
{
    return DocumentPasses().FindECG_R_Location(start, channel, cycles, waveforms, from, to, parameters,
                                               CProgressSink::Or(progress), engine);
}

// Only the channel is chosen by the caller; the place comes from the window start that
// DocumentPasses puts into the service. The samples are returned by pointer and are not the
// caller's to free.
const std::deque<float>* CDataModule::GetBlockSpanAtDisplayStart(int channel, long& from, long& to, float& speed)
{
    return DocumentPasses().BlockSpanAtDisplayStart(channel, from, to, speed);
}

// Searches by the block's own number, not its position in the list. If a number occurred twice,
// the first block would win; an unknown number gives 0, which callers must rule out before
// dividing.
float CDataModule::GetBlockSpeed(int number) const
{
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        if (block->m_block_number == number)
            return static_cast<float>(block->m_acq_settings.m_speed);
    return 0.0f;
}

float CDataModule::GetFirstBlockSpeed() const
{
    // The empty test has to come first, as front() on an empty list is undefined.
    return m_block_list.empty() ? 0.0f : static_cast<float>(m_block_list.front()->m_acq_settings.m_speed);
}

int CDataModule::FindDoseResponseSelections(std::vector<CDoseResponseData>& selections, COfflineCalcData& settings,
                                            CProgressSink* progress)
{
    return DocumentPasses().FindDoseResponseSelections(selections, settings, CProgressSink::Or(progress));
}

int CDataModule::FindERPSegments(COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli,
                                 CProgressSink* progress)
{
    // Two sinks go along: the caller's, passed through Or, and the document's own m_progress as it
    // is.
    return DocumentPasses().FindERPSegments(settings, stimuli, CProgressSink::Or(progress), m_progress);
}
