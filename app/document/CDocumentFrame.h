// What a document tells the window that shows it: the data module's news, after the
// document has done its own part.
#pragma once

class CDocumentFrame
{
public:
    virtual ~CDocumentFrame() = default;

    virtual void OnRecordingStarted(bool record) = 0;
    // thread_stopped: the recording worker ended on its own, with `code`.
    virtual void OnRecordingStopped(bool thread_stopped, int code = 0) = 0;
    virtual void OnDataAcquired() = 0;
    virtual void OnDataChanged() = 0;
    virtual void OnDisplayDataChanged() = 0;
    virtual void OnAcqSettingsChanged() = 0;
    // A sweep of a multiple-sweep recording: the last one, or part `part` of a chart file.
    virtual void OnAcquiredSweep() = 0;
    virtual void SaveMultipleChartFile(unsigned part) = 0;
    virtual bool SaveFile() = 0;
    virtual void OnStimChangedBySeq() = 0;
    virtual void ShowImageInWindow(bool show) = 0;
    virtual void ShowMediaInWindow() = 0;
    virtual void ShowColorInImageWindow() = 0;
    virtual void SetPreviewSaveDataMode(bool save) = 0;
};
