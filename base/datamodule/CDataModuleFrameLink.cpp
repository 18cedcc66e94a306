// The data module's side of the main frame: the progress reports and the new file.
#include "CDataModule.h"

void CDataModule::SetProgressSink(CProgressSink* sink)
{
    m_progress = sink;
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
