// What a data module tells the document that owns it.
#pragma once

// The news of one data module, each delivered on the GUI thread while the module handles
// its queued events: the recording worker queues them on the module, never calls here.
// The document installs itself on its own module (CDataModule::SetListener), so two
// documents each hear only their own module. The module never owns its listener.
class IDataModuleListener
{
public:
    // A recording started; `saving` false when it started as a preview.
    virtual void RecordingStarted(bool saving) = 0;
    // Recording stopped, or a multiple-sweep recording finished its last sweep.
    virtual void RecordingStopped() = 0;
    // The worker's loop ended on the error `code` (0 when it gave none).
    virtual void RecordingThreadStopped(int code) = 0;
    // A read pass delivered new samples.
    virtual void DataAcquired() = 0;
    // A channel's data were edited.
    virtual void DataChanged() = 0;
    // The display time changed.
    virtual void DisplayDataChanged() = 0;
    // The acquisition settings changed and the display data were rebuilt.
    virtual void AcquisitionSettingsChanged() = 0;
    // A scope sweep, or one part of a multiple recording, is complete.
    virtual void SweepAcquired() = 0;
    // A stimulator output was changed by a sequence.
    virtual void StimulatorChanged() = 0;
    // The module's current image is to be shown.
    virtual void ImageToShow() = 0;
    // The video or sound file whose path the module holds is to be played.
    virtual void MediaToPlay() = 0;
    // The image window is to show the module's display colour.
    virtual void ColourToShow() = 0;
    // The running recording switched to saving (true) or to preview.
    virtual void SaveModeChanged(bool saving) = 0;

protected:
    ~IDataModuleListener() = default;
};
