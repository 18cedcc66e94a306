// The data module's side of the main frame: the status controls and the new file.
#include "CDataModule.h"

void CDataModule::SetStatusUpdateControls(wxStatusBar* bar, wxGauge* gauge)
{
    m_status_bar = bar;
    m_progress_gauge = gauge;
    CBlock::p_statusBar = bar;
    CBlock::p_progress_bar = gauge;
    CDataChannel::p_statusBar = bar;
    CDataChannel::p_progress_bar = gauge;
}

// A new file starts from an emptied current-file folder and the default tables. While a
// worker exists nothing changes: the reset would empty the blocks and requests it uses.
int CDataModule::OnNewFile()
{
    int code = 0;
    if (RefuseWhileWorker(code))
        return code;
    m_changed_flags = 0;
    code = DeleteTempFileFolder();
    if (code != 0)
        return code;
    Reset();
    OnAcquisitionSettingsChanged(true);
    OnFileRawDataChanged();
    return 0;
}
