// The analysis modules' passes over the document: which blocks they visit, the progress
// texts of the walk, and the times the block passes count from.
#include "CDataModule.h"

#include "CDocumentPassEngine.h"
#include "CERGClassifierData.h"
#include "CZvoUiHook.h"

#include <wx/intl.h>

template <typename BlockPass>
int CDataModule::WalkBlocksForAnalysis(wxStaticText* status, const wxString& format, BlockPass pass)
{
    int number = 0;
    for (std::unique_ptr<COnlineBlock>& block : m_block_list) {
        ++number;
        CZvoUiHook::SetLabelText(status, wxString::Format(format, number));
        block->UpdateChannelData(m_acquisition_settings, nullptr);
        pass(*block);
    }
    return number;
}

int CDataModule::CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                               std::vector<wxString>& texts, wxStaticText* status,
                                               CDocumentPassEngine* engine)
{
    WalkBlocksForAnalysis(status, _("Analyzing Block: %d"), [&](CBlock& block) {
        block.CalculateBPParametersDocument(settings, rows, texts, status, m_file_start_time, engine);
    });
    CZvoUiHook::SetLabelText(status, _("Completed Analysis."));
    return 0;
}

int CDataModule::CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                               std::vector<wxString>& texts, wxStaticText* status,
                                               CDocumentPassEngine* engine)
{
    WalkBlocksForAnalysis(status, _("Analyzing Block: %d"), [&](CBlock& block) {
        block.CalculateAPParametersDocument(settings, rows, texts, status, m_file_start_time, engine);
    });
    return 0;
}

int CDataModule::CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                               std::vector<wxString>& texts, wxStaticText* status,
                                               CDocumentPassEngine* engine)
{
    WalkBlocksForAnalysis(status, _("Analyzing Block: %d"), [&](CBlock& block) {
        block.CalculateLCParametersDocument(settings, rows, texts, status, m_file_start_time, engine);
    });
    return 0;
}

int CDataModule::CalculateERGParametersDocument(COfflineCalcData& settings,
                                                std::vector<const std::deque<float>*>& series, wxStaticText* status,
                                                std::vector<CERGClassifierData>& sweeps)
{
    // The sweeps count their intervals from a copy: the reference start time is the origin
    // of the clock labels and of the go-to time, which must not move with an analysis.
    wxDateTime reference = m_file_start_time;
    const int walked = WalkBlocksForAnalysis(status, _("Analyzing Sweep: %d"), [&](CBlock& block) {
        block.CalculateERGParametersDocument(settings, series, status, reference, sweeps);
    });
    CZvoUiHook::SetLabelText(status, wxString::Format(_("Finished Analyzing %d Sweeps."), walked));
    return 0;
}

int CDataModule::CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                          std::vector<wxString>& texts, wxDateTime& start, int mode,
                                          wxStaticText* status, CDocumentPassEngine* engine)
{
    double t = m_display_start_time.load(std::memory_order_acquire) + m_last_display_time * 0.5;
    for (std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double duration = BlockDuration(*block);
        if (t >= duration) {
            t -= duration;
            continue;
        }
        start = block->m_acq_settings.m_start_time;
        return block->CalculateMetabolicOutput(settings, rows, texts, mode, status, engine);
    }
    return 0;
}
