// The data module's side of the main frame: the status controls and the new file.
#include "CDataModule.h"

void CDataModule::SetStatusUpdateControls(wxStatusBar* bar, wxGauge* gauge)
{
    m_status_bar = bar;
    m_progress_gauge = gauge;
    CBlock::p_statusBar = bar;
    CBlock::p_progress_bar = gauge;
}

int CDataModule::OnNewFile()
{
    m_changed_flags = 0;
    Reset();
    return BASE_CLASS_FUNCTION;
}
