// The data module's news as the document hears them: its own part first, then its frame's.
#include "CPlxDocument.h"

#include "CDocumentFrame.h"

// Recording, data and display events become calls on m_frame_news, skipped while that pointer is
// null. Changed data or acquisition settings pass through the document's own handler first, so the
// frame is told after the document has reacted. For an acquired sweep, the count of parts left
// decides between continuing the multiple sweep and announcing it.
void CPlxDocument::RecordingStarted(bool saving)
{
    if (m_frame_news)
        m_frame_news->OnRecordingStarted(saving);
}

void CPlxDocument::RecordingStopped()
{
    // While m_closing is set the frame is not told of this stop; RecordingThreadStopped has no
    // such check.
    if (!m_closing && m_frame_news)
        m_frame_news->OnRecordingStopped(false);
}

void CPlxDocument::RecordingThreadStopped(int code)
{
    if (m_frame_news)
        m_frame_news->OnRecordingStopped(true, code);
}

void CPlxDocument::DataAcquired()
{
    if (!m_closing && m_frame_news)
        m_frame_news->OnDataAcquired();
}

void CPlxDocument::DataChanged()
{
    OnDataChanged();
    if (m_frame_news)
        m_frame_news->OnDataChanged();
}

void CPlxDocument::DisplayDataChanged()
{
    if (m_frame_news)
        m_frame_news->OnDisplayDataChanged();
}

void CPlxDocument::AcquisitionSettingsChanged()
{
    OnAcquisitionSettingsChanged();
    if (m_frame_news)
        m_frame_news->OnAcqSettingsChanged();
}

void CPlxDocument::SweepAcquired()
{
    unsigned parts_left = 0;
    m_data_module.OnPartMultipleSweepAcquired(parts_left);
    RouteAcquiredSweep(parts_left);
}

void CPlxDocument::RouteAcquiredSweep(unsigned parts_left)
{
    // Without a frame the remaining parts are not continued either.
    if (!m_frame_news)
        return;
    const bool multiple_chart = m_acquisition_mode == 4;
    // With 2 parts left in mode 4, SaveMultipleChartFile(2) runs before
    // ContinueChartMultipleSweep(2); OnAcquiredSweep is reached only with 0 left, after SaveFile
    // in that mode.
    if (parts_left != 0) {
        if (multiple_chart)
            m_frame_news->SaveMultipleChartFile(parts_left);
        m_data_module.ContinueChartMultipleSweep(static_cast<int>(parts_left));
        return;
    }
    if (multiple_chart)
        m_frame_news->SaveFile();
    m_frame_news->OnAcquiredSweep();
}

void CPlxDocument::StimulatorChanged()
{
    if (m_frame_news)
        m_frame_news->OnStimChangedBySeq();
}

void CPlxDocument::ImageToShow()
{
    if (m_frame_news)
        m_frame_news->ShowImageInWindow(false);
}

void CPlxDocument::MediaToPlay()
{
    if (m_frame_news)
        m_frame_news->ShowMediaInWindow();
}

void CPlxDocument::ColourToShow()
{
    if (m_frame_news)
        m_frame_news->ShowColorInImageWindow();
}

void CPlxDocument::SaveModeChanged(bool saving)
{
    if (m_frame_news)
        m_frame_news->SetPreviewSaveDataMode(saving);
}
