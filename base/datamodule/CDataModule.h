// The document-wide data hub: blocks, settings tables and the recording loop.
#pragma once

#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "CAuditData.h"
#include "CAutoMarkData.h"
#include "CBlock.h"
#include "CDataFileParts.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CERPTopographicMapping.h"
#include "CEvent.h"
#include "CFindCalculation.h"
#include "CIMUSettings.h"
#include "CMacroFileNames.h"
#include "CMacroSequence.h"
#include "CMacroStimUpdateData.h"
#include "CMark.h"
#include "CMetabolicProtocol.h"
#include "CMetabolicReport.h"
#include "CMontageData.h"
#include "COnlineBlock.h"
#include "COfflineCalcData.h"
#include "COnlineMCGraphSetupData.h"
#include "COutputSequence.h"
#include "COutputState.h"
#include "CPlaybackExerciseSettings.h"
#include "CRecordingHooks.h"
#include "CDisplayPassKey.h"
#include "CScriptingInfo.h"
#include "CSegmentExportData.h"
#include "CSequenceMessage.h"
#include "CSettingInfo.h"
#include "CStatusInfo.h"
#include "CStimRespMeasurementSettings.h"
#include "CSweepGroup.h"
#include "CUserFolderLock.h"
#include "CUserParameters.h"
#include "CVideoCaptureData.h"
#include "CZvoColour.h"
#include "CZvoImageFile.h"
#include "CZvoOnlineCalcData.h"
#include "FN_STRUCT.h"
#include "IDataFileDocument.h"
#include "MarkType.h"
#include "MarkValueTime.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <atomic>
#include <bitset>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CDiscardedFolders;
class CInflatedEntries;
class CDataModuleThread;
class CEDFFile;
class CDocumentPassEngine;
class CDocumentPasses;
class CRecordingExport;
class CSpikeWindowSink;
class CZipArchiveOutput;
class CDoseResponseData;
class CDisplayChannel;
class CExportParameters;
class CECGClassifierData;
class CERGClassifierData;
class CERPStimulusData;
class CSpikeClassifierData;
class CProgressSink;
class IDataModuleListener;
class CTextImportParameters;
class wxZipEntry;
class wxSocketClient;
class wxCLocaleTextInputStream;

// The model of one open recording and of every document-wide settings table. The
// document holds exactly one; windows, dialogs, the recording worker and the file reader
// and writer share what lives here. It is an event handler so that the recording code can
// queue its news on it from any thread; handled on the GUI thread, each goes to the
// module's listener (IDataModuleListener), the document that owns it.
//
// The recording worker reads and writes some members without the GUI thread's help; those
// are private and reached only through the data module's own operations.
class CDataModule : public wxEvtHandler, public IDataFileDocument
{
public:
    static constexpr int NUM_ONLINE_CALCULATIONS = CZvoOnlineCalcData::NUM_TYPES;
    static constexpr int NUM_OFFLINE_ANALYSES = 15;
    // The offline analysis whose channel list the mixing-chamber calculation works on.
    static constexpr int MIXING_CHAMBER_ANALYSIS = 4;
    static constexpr int NUM_ERP_TOPO_VALUES = 8;
    static constexpr unsigned ONLINE_BUFFER_LENGTH = 0xFFFFF;
    static constexpr int FRAME_CAPACITY = 0x1FFFF;
    // The shared result code "No Device Found".
    static constexpr int NO_DEVICE_FOUND = 7;
    // The shared result code "Base Class function called": an operation not there yet.
    static constexpr int BASE_CLASS_FUNCTION = 6;

    // Builds every member with its construction value and resets the module.
    CDataModule();
    // Nothing of the source is read: a fresh, reset module, with no setting-group list
    // and no listener.
    CDataModule(const CDataModule& other);
    // Another module's content is not taken either: forgets the worker thread, closes the
    // eye-tracker connection and resets. Assigning a module to itself does nothing.
    CDataModule& operator=(const CDataModule& other);
    void assign(const CDataModule& other);
    // Writes the user preferences file into the user folder (nothing while the folder is
    // not set), then frees everything. Does not stop a running recording.
    ~CDataModule() override;

    // The default tables and states of a new file. Must not run while a recording runs.
    void Reset();
    // The 23 built-in montages, alone in the list.
    void ResetMontages() override;
    // The 19 built-in exercise protocols, alone in the list.
    void ResetMetabolicProtocols() override;
    // The acquisition settings' own defaults, then Reset.
    void SetDefaultSettings();

    // The receiver of this module's news, called on the GUI thread; without one (null) the
    // news pass on to the application object. Set and cleared on the GUI thread; the
    // module does not own it.
    void SetListener(IDataModuleListener* listener) { m_listener = listener; }
    IDataModuleListener* GetListener() const { return m_listener; }
    // The user parameters and the awaited event that this document's macros and the
    // events of its recording share.
    CUserParameters& GetUserParameters() { return m_user_parameters; }

    // ---- What the main frame reads and hands in.
    // The status text and progress the main frame shows at its next idle pass, a copy
    // taken under the status lock (the worker writes them while it records).
    CStatusInfo GetStatusInfo() const;
    // Sets the status from the GUI thread; with show, the frame shows it at its next idle
    // pass, else only once the worker changes it.
    void SetStatusInfo(const wxString& text, int progress, bool show);
    // The recording state word: 0x10 while an acquisition runs, 0x01 while it saves data.
    int GetRecordFlags() const { return m_record; }
    // The recording hardware: the windows ask it about the master unit and its record timer.
    CAcquisitionModule& GetAcquisitionModule() { return m_acquisition_module; }
    const CAcquisitionModule& GetAcquisitionModule() const { return m_acquisition_module; }
    // Which cursor times the time label shows: 0 both and their difference, 1 the
    // difference, 2 the first, 3 the second.
    int GetCursorTimeFunction() const { return m_cursor_time_function; }
    void SetCursorTimeFunction(int function) { m_cursor_time_function = function; }
    // The setting group file behind the Settings menu.
    const wxString& GetCurrentSettingList() const { return m_current_settings_list; }
    void SetCurrentSettingList(const wxString& path) { m_current_settings_list = path; }
    const std::vector<CMacroSequence>& GetMacroVector() const { return m_macros; }
    // The whole list replaced, as the macro editor hands it back after OK.
    void SetMacroVector(std::vector<CMacroSequence> macros) { m_macros = std::move(macros); }
    // The events list; replaced by the preferences while no recording runs.
    const std::vector<CEvent>& GetEventVector() const { return m_events; }
    void SetEventVector(std::vector<CEvent> events) { m_events = std::move(events); }
    std::vector<CScriptingInfo>& GetScriptingEntries() { return m_scripting_entries; }
    // ---- Stimuli and IMU views (CDataModuleMedia.cpp).
    // The full path of a stimulus file: an absolute name that exists as it is, otherwise the
    // first match along the media search paths; empty when there is none.
    wxString FindStimulusFile(const wxString& name) const;
    // The colour stimulus n: 0 black, 1 blue, 2 cyan, 3 green, 4 yellow, 5 light grey,
    // 6 red, 7 white; any other n leaves the colour as it is.
    void SetImageDisplayColor(int n);
    const CZvoColour& GetDisplayColour() const { return m_display_colour; }
    void SetDisplayColour(const CZvoColour& colour) { m_display_colour = colour; }
    // Per IMU, its nine display channels in the set-up's order; null for an index of -1 or
    // one no display channel shows.
    std::vector<std::vector<CDisplayChannel*>> GetIMUDisplayVectors();
    // The eye-tracking record of the block under the display start + x seconds, with t
    // set to the time within that block and block_start to the block's clock start; the
    // block being recorded while a recording runs; past the end, the last block at its end.
    // Null (block_start the file start) when nothing was recorded.
    CGazePointData* GetEyeTrackingDataVectorAtCursor(double& t, wxDateTime& block_start, float x);
    // The viewing settings of the document's eye-tracker records, which every block's
    // record shares; each block's gaze entry stores them.
    UserEyeTrackingSettings& GetEyeTrackingSettings() { return *m_eye_tracking_settings; }
    // The video record of the block under the middle of the display, t the video time there
    // (the block's video offset taken off); null past the last block or without blocks. The
    // media cursor is put at the middle.
    CVideoCaptureData* GetVideoPlayBackDataAtMediaCursor(double& t);
    // Asks every block for its eye-tracker clock offset.
    void CalculateEyeTrackingOffset();
    // ---- Stimuli shown by macros (CDataModuleStimuli.cpp; decoding pictures, playing sounds
    // and window geometry are the application's, which uses these pieces).
    enum class StimulusKind
    {
        SOUND,
        MEDIA,
        PICTURE,
    };
    // By the file's extension in any case: "wav" a sound; "mp4", "avi", "mp3", "wmv" media;
    // anything else a picture.
    static StimulusKind StimulusKindOf(const wxString& path);
    // A media stimulus: its path is kept for the media window, which is asked to play it.
    bool ShowMediaStimulus(const wxString& path);
    // A decoded picture becomes the current picture, its name pending until the image
    // window shows it, and the image window is asked to show it. true.
    bool ShowPictureStimulus(const wxString& name, const wxString& path);
    // While recording, marks a stimulus with its text and, with the eye tracker on, sends it
    // the report (none when empty).
    void MarkStimulus(const wxString& text, MARK_TYPE type, const wxString& report = wxString());
    // The image window's picture at its position: the pending picture marked while
    // recording (and reported), then the current picture.
    const CZvoImageFile& TakeImageToDisplay(int x, int y);
    // The kind (MARK_IMAGE, MARK_COLOUR, or MARK_ORDINARY for none) and text of the last
    // stimulus mark before the middle of the display; the media cursor is put there.
    MARK_TYPE StimulusMarkAtMediaCursor(wxString& text);
    // The media folder's file named by a mark: its bare name there, else the first entry
    // whose name holds it; empty when that is no file.
    wxString FindMediaFolderFile(const wxString& text) const;
    // The text of the stimulus shown at file time t (t < 0: the middle of the display) in
    // the block that holds it; false, text empty, when none was or t lies past the end.
    bool StimulusAtFileTime(double t, wxString& text, bool& is_image);
    const CZvoImageFile& GetCurrentImage() const { return m_image_bitmap; }
    // The picture the image window shows next; the pending name stays.
    void SetCurrentImage(const CZvoImageFile& image) { m_image_bitmap = image; }
    const wxString& GetPendingImageName() const { return m_image_name; }
    // The pending picture counts as shown: TakeImageToDisplay marks nothing more.
    void ClearPendingImageName() { m_image_name.clear(); }
    // ---- Eye tracker (CDataModuleEyeTracker.cpp).
    // Reports a stimulus to the eye tracker on this machine's port 4242 as a user-data
    // record (the enabling record first on a new connection); the text is escaped for its
    // XML attribute and sent in UTF-8. A tracker that does not answer within 500 ms is
    // tried again by the next report. Always 0.
    int SendGazepointMessage(wxString text);
    // One record of the eye tracker's protocol: <SET ID="id" name="value" /> without the
    // blank, then CR LF, in UTF-8.
    static std::string GazepointRecord(const wxString& id, const wxString& name, const wxString& value);
    // Ends the link to the eye tracker; the next report connects again.
    void CloseEyeTrackerConnection();
    // ---- User scripts (CDataModuleScripting.cpp).
    // The export file, N and the export kind minus 1 (-1: nothing is exported) of entry
    // `index`; 0, or 73 ("No Script Found") with nothing changed for an index outside the
    // list.
    int GetScriptExportParameters(int index, wxString& file, int& n, int& kind) const;
    // Starts entry `index`'s program without waiting: its parameters, then the exported
    // file names (`filesWritten` of them) or the export path, with the export file's folder
    // as the program's working folder. `numbered_files` says that the export wrote its text
    // as base name + i + "." + extension, one file per part (the scope window's sweeps), so
    // the program gets those names and not the export path. An index outside the list
    // starts nothing. Returns 0.
    int OnExecuteScript(int index, int filesWritten, bool numbered_files = false);
    // The arguments OnExecuteScript passes, program first, and the working folder it gives
    // the program (empty: this program's own).
    std::vector<wxString> ScriptArguments(const CScriptingInfo& entry, int filesWritten, wxString& folder,
                                          bool numbered_files = false) const;
    // Reads a stimulator settings file into output `output`; its settings when the file's
    // protocol is one that output can produce, null (old settings kept) otherwise.
    CDacChannelSettings* LoadDacSettingsFromFile(int output, wxString& path);
    // The media file a media mark asked to play.
    const wxString& GetMediaFile() const { return m_media_file; }
    // Seconds recorded in the open file.
    double GetTotalRecordedTime() const { return m_total_recorded_time; }
    // True when the file holds recorded time and has unsaved changes.
    bool IsFileChanged() const { return m_total_recorded_time > 0 && m_changed_flags != 0; }
    // Where the data module, its blocks and channels report how far their work has come
    // (the main frame's status bar and gauge); not owned, null for nowhere.
    void SetProgressSink(CProgressSink* sink);
    CProgressSink* GetProgressSink() const { return m_progress; }
    // A new, empty file with the current settings: no unsaved changes, the default tables,
    // an emptied current-file folder and display channels rebuilt. 0; 44 when the folder
    // cannot be emptied; 47 while a worker exists (nothing changes then).
    int OnNewFile();

    // ---- Accessors that hand out members by reference.
    CAcquisitionSettings& GetAcquisitionSettings() { return m_acquisition_settings; }
    // The acquisition mode of the settings in use: 0 chart, 1 to 3 scope, 4 multiple chart.
    int GetAcquisitionMode() const { return m_acquisition_settings.m_acquisition_mode; }
    // The stimulator outputs of the settings in use.
    // While a recording runs, the worker's changes of the outputs are taken in first.
    std::vector<CDacChannelSettings>& GetDacSettingsVector();
    wxArrayString& GetPresetMarksVector() { return m_preset_marks; }
    void SetPresetMarksVector(const wxArrayString& marks) { m_preset_marks = marks; }
    // The author, aim, notes and difficulty of the open document, saved as its "info.txt".
    CSettingInfo& GetSettingInfo() { return m_setting_info; }
    // The segment export's settings, kept between exports.
    CSegmentExportData& GetSegmentExportData() { return m_segment_export_data; }
    wxArrayString& GetBlockNameVector() { return m_block_names; }
    std::vector<CMark>& GetMarkContainer() { return m_mark_container; }
    // The displayed marks are appended to by the block being recorded under its marks
    // mutex; this holds it (nothing to hold without blocks). Never call a block's mark
    // operation while holding it.
    std::unique_lock<std::mutex> LockDisplayedMarks();
    std::vector<FN_STRUCT>& GetAwinFnMap() { return m_awin_functions; }
    // The FFT window's function list, saved with the views.
    std::vector<FN_STRUCT>& GetFFTwinFnMap() { return m_fft_functions; }
    // The analysis window's menu command fn_id (a function of the catalogue) into column
    // `column` of its list: appended for a column below 0 or past the end, else the entry there
    // takes the function and keeps its width; fn_id -1 removes the entry at column.
    void AddReplaceAwinFn(int fn_id, int column);
    // ---- Rows for the journal (CDataModuleDataStrings.cpp): each field followed by the data
    // separator and the row by "\n", after a line of the outputs' short labels when the
    // record asks for a header (its m_enabled 1, which becomes 2).
    // The pressure-volume loop's row ("%g"); while it exports to its file the row, with ", "
    // between fields and numbers in the C locale, is appended there and the result is empty.
    wxString GetPVLoopDataString();
    // Blood-pressure bar 0 to 7 ("%f"); empty for any other bar.
    wxString GetBPDataString(int bar);
    // Breath-by-breath and mixing-chamber metabolic, and vital signs ("%f").
    wxString GetMBDataString();
    wxString GetMCDataString();
    wxString GetOSBDataString();
    // The last XY and FFT rows as their queries left them.
    wxString GetXYDataString();
    wxString GetFFTDataString();
    // The same for the XY, online XY and FFT windows' lists over their catalogues.
    void AddReplaceXYwinFn(int fn_id, int column);
    void AddReplaceOnlineXYwinFn(int fn_id, int column);
    void AddReplaceFFTwinFn(int fn_id, int column);
    // The XY window's row between the cursors, one text per XY function, from the stored
    // display data of x (horizontal) and y (vertical); valid until the next XY query.
    wxArrayString& GetXYwinValueVector(CDisplayChannel* x, CDisplayChannel* y);
    // The same over the online XY list, the live cursors and the channels' online rings.
    wxArrayString& GetOnlineXYwinValueVector(CDisplayChannel* x, CDisplayChannel* y);
    // The FFT window's row of one power value per frequency bin between bins first and end
    // (clamped to the last bin), one text per FFT function; valid until the next FFT query.
    wxArrayString& GetFFTwinValueVector(CDisplayChannel* channel, std::vector<double>& spectrum, long first, long end);
    std::vector<CMontageData>& GetEEGMontageData() { return m_eeg_montages; }
    // The index of the montage the EEG window shows; it may lie outside the list (the window
    // then shows montage 0).
    int GetCurrentMontageIndex() const { return m_current_montage; }
    void SetCurrentMontageIndex(int index) { m_current_montage = index; }
    // The mapped channel index that "Ref" stands for in every montage of the list
    // (CMontageData::NO_REFERENCE none). Every montage record of the file carries it.
    int32_t GetMontageReferenceChannel() const { return m_montage_reference_ch_index; }
    void SetMontageReferenceChannel(int32_t mapped_index) { m_montage_reference_ch_index = mapped_index; }
    // The blocks' own video records in block order, as the last raw-data change found them;
    // an offset set through one stays with its block.
    const std::vector<CVideoCaptureData*>& GetVideoCaptureDataforFile() const { return m_video_capture_data; }
    // The IMUs of the document and the orientation display's maximum acceleration.
    CIMUSettings& GetIMUSettings() { return m_imu_settings; }

    // The settings record of an analysis type; any type outside 0 to 14 gives type 0's.
    COfflineCalcData& GetAdvAnalysisTableSettings(int type);
    // Makes the settings record of an analysis type 0 to 14 a copy of the given one; other
    // types change nothing.
    void SetAdvAnalysisTableSettings(int type, const COfflineCalcData& record);

    // The record of a calculation type, to read and edit in place; it lives as long as the
    // data module. Any type outside 1 to 12 gives the type-1 record. For type 11 the
    // channel list is first replaced by that of the metabolic analysis settings (type 4).
    CZvoOnlineCalcData& GetOnlineData(int type);
    // Makes the record of a type 1 to 12 a copy of the given one; other types, and the
    // module's own record, change nothing. While a recording worker runs only the settings
    // are copied: the results belong to the record's calculator, which took its own copy of
    // the settings when it was built (CZvoOnlineCalcData::CopySettings).
    void SetOnlineData(const CZvoOnlineCalcData& record, int type);

    // ==== Recording: start, the worker's passes, stop and the block list ====
    // (CDataModuleRecording.cpp, CDataModulePasses.cpp)

    // The state-word bits of a recording (m_record).
    enum RecordBits : int
    {
        RECORD_SAVING = 0x1,        // samples are kept; clear while previewing
        RECORD_RETRIGGER = 0x2,     // a finished sweep waits for the trigger again
        RECORD_WAITING = 0x4,       // waiting for the trigger
        RECORD_PART_COMPLETE = 0x8, // a sweep or a timed chart part is complete
        RECORD_LIVE = 0x10,         // the devices run and a worker exists
        RECORD_STOP = 0x20,         // the worker ends after this pass
        RECORD_DEVICE_TEST = 0x100, // a factory test runs instead of a recording
        RECORD_DELAYED = 0x200,     // shown but not saved until the block's delay is over
    };
    // Added to the acquisition mode while a factory test runs.
    static constexpr int DEVICE_TEST_MODE = 100;

    // One mark waiting for the worker: it goes into the block being recorded at the next
    // pass with samples while the recording saves.
    struct COnlineMarkRequest
    {
        wxString text;
        int channel = -1;   // mapped index; -1 all channels
        int64_t index = -1; // sample of the block; negative: the block's current sample
        MARK_TYPE type = MARK_ORDINARY;
    };

    // Starts a recording (request bit 0x1) or a preview in the settings' acquisition mode;
    // while live it only asks the worker to switch from preview to recording. display_time
    // (seconds) is adjusted to what the online rings hold. 0 or a shared error code; after a
    // failure nothing is live, no worker exists and the devices are stopped.
    int Start(int request, double& display_time, bool continuation);
    // Called by Start after the new block was appended; 0 or an error code, also left in
    // m_last_error (except 23).
    int StartChartAcquisition(int request);
    int StartScopeRepetitiveAcquisition(int request);
    int StartScopeMultipeSweepAcquisition(int request);
    // The devices' set-up for the settings in use; the code, also in m_last_error.
    int DeviceSetup();
    // Lets every montage relink its channels to the display channels.
    void UpdateEEGMontageChannels();
    // Ends a recording, a preview or a device test (the worker is joined before anything it
    // uses is freed) and keeps (save) or closes the part; 0 when nothing ran, else the
    // devices' stop result.
    int Stop(bool save);
    // Sorts the blocks by index and rebuilds the derived lists; returns 0.
    int UpdateBlockList();
    void OnFileRawDataChanged();
    // A recording still running at exit ends as a preview: its block is dropped.
    int Exiting_StopAcquisitionIfNeeded();
    int SwitchFromRecordToPreviewModeInChartMode() { return 0; }
    // The file time of every block and mark; returns 0.
    int UpdateTotalRecordingTime();

    // The four read-and-save passes, run by the worker only: 0 to go on, a positive code
    // to end the loop, or the read's own result when no samples came.
    int ReadAndSaveData();
    int ReadAndSaveScopeData();
    int ReadAndSaveMultipleDeviceData();
    int ReadAndSaveMultipleDeviceScopeData();

    // ---- Hand-over between the GUI thread and the worker (any time, GUI thread).
    // Queues a mark for the block being recorded; marks are kept in order and none is
    // dropped: those asked for while previewing wait until saving begins. Returns 0.
    int QueueOnlineMark(const wxString& text, int channel, int64_t index, MARK_TYPE type);
    // Hands the output slot of message (digital lines, stimulator change words) to the
    // worker's next pass with samples; a change not yet applied is merged with it, as the
    // devices would apply the two in turn.
    void QueueOutputChange(const CSequenceMessage& message);
    // The worker's status record when it changed since the last call (then cleared):
    // true with text and progress in status.
    bool TakeStatusInfo(CStatusInfo& status);
    // Samples per channel recorded so far in the block being recorded.
    int64_t GetRecordedPointCount() const { return m_recorded_points.load(std::memory_order_acquire); }
    // The start time of the block being recorded, in milliseconds since the epoch; -1
    // without one.
    int64_t RecordingBlockStartMs() const;

    // ==== Parts of multiple recordings (CDataModuleParts.cpp) ====
    // The handler of a finished part: stops it, waits out the interval and starts the next;
    // parts_left is 0, or in mode 4 the parts still to record when the file is to be saved
    // first. A part event that comes while a stop runs, or after nothing is live, is ignored.
    void OnPartMultipleSweepAcquired(unsigned int& parts_left);
    int ContinueChartMultipleSweep(int parts_left);
    int ContinueScopeAverageAcquisition(int request);
    int StartScopeAveragedAcquisition(int request);
    int AverageMultipleSweeps() { return 0; }

    // ==== Devices through the data module (CDataModuleDevices.cpp) ====
    // Operations that change devices, settings or display channels refuse with 47 while a
    // worker exists.
    // Per device "name:serial", or one entry with the error text.
    wxArrayString FindDevices(int& count, bool notify);
    int CreateDummyDevice(std::vector<int>& models, wxString& text, bool notify);
    // The shared message of the last device result (also traced).
    wxString GetLastError();
    // Rebuilds the display channels and everything else that follows the settings.
    void OnAcquisitionSettingsChanged(bool notify);
    int SetCurrentDevices(const wxArrayString& serials);
    int UpdateDeviceAcquisitionSettings(bool notify);
    // Runs the master unit's factory test on the worker; 0, or 23 without a thread.
    int TestDevice();
    int GetCurrentHardwareInfo(wxString& name, wxString& serial, wxString& firmware);
    // The master unit's model number; 0 when there is no unit.
    int GetDeviceModelNumber() const
    {
        return m_acquisition_module.m_master_device ? m_acquisition_module.GetDeviceModelNumber() : 0;
    }
    // The units in use, external devices not counted.
    int GetDevicesCount() const { return m_acquisition_module.GetDevicesCount(); }
    void SetupExtDevice(EXT_DEV_INDEX index);
    bool IsExtDevEnabled(EXT_DEV_INDEX index) const;
    bool ToggleExtDevEnabled(EXT_DEV_INDEX index);
    // While live the changes wait for the worker's next pass; the caller's list is emptied.
    void ChangeStimSettings(CMacroStimUpdateData& updates);
    int StopDacs(unsigned int mask);
    void SetInputMode(int channel, int mode);

    // ==== Audit trail (CDataModuleAudit.cpp) ====
    // Appends one line "user 0x1D time 0x1D category 0x1D text"; false when the file
    // cannot be written or the category is not 0 to 4.
    bool WriteAuditData(int category, wxString text);
    // The current-file folder's "audit.txt"; also kept as the audit file name.
    wxString GetAuditFilename() override;
    // The trail as the audit file holds it, re-read when a line was written since the last read.
    CAuditData* GetAuditTrail();

    // ==== Eye-tracking, EEG segment and RR-interval exports (CDataModuleExports.cpp) ====
    // Forwards to CModuleExports, whose methods of the same names say what each does, over
    // the block list; the module keeps the segment and stimulus-response settings of the
    // last export and the files the last eye-tracking or stimulus-response export could not
    // write (GetUnwrittenExportFiles).
    int ExportEyeTrackingData(wxString& file_name);
    static std::vector<wxString> EyeTrackingExportNames(const wxString& file_name, size_t blocks);
    int ExportEEGSegments(wxString& file_name, CSegmentExportData& settings);
    int ExportRRIntervals(double level1, double level2, int channel, wxString& file_name, int type);

    // ==== Export and import of recorded data (CDataModuleExport.cpp, CDataModuleImport.cpp) ====
    // The exports forward to CRecordingExport, whose methods of the same names say what each
    // does, over the block list, the settings, the display settings' separator and the
    // recorded time; the channels' recomputation reports to the module's progress sink.
    int Export(wxString& file_name, int& block_count, const std::vector<CDisplayChannel*>& channels, double& start,
               double& duration, const CExportParameters& params);
    static std::vector<wxString> ExportedFiles(const wxString& file_name, int block_count,
                                               const CExportParameters& params);
    int ExportScopeData(wxString& file_name, int& file_count, const std::vector<CDisplayChannel*>& channels,
                        double& start, double& duration, const std::vector<int>& selected,
                        const CExportParameters& params);
    int ExportText(const wxString& file_name, const std::vector<COnlineBlock*>& blocks, bool tab,
                   const std::vector<CDisplayChannel*>& channels, double& offset, double& duration,
                   const CExportParameters& params);
    double TimeInBlock(double time) const;
    // CModuleExports::ExportStimResponseData, the settings kept.
    int ExportStimResponseData(const wxString& folder, const wxString& base_name,
                               const CStimRespMeasurementSettings& settings);
    // The stored stimulus-response measurement, which the measurement dialog starts from.
    const CStimRespMeasurementSettings& GetStimRespSettings() const { return m_stim_resp_settings; }
    // The files the last stimulus-response or eye-tracking export could not write.
    const std::vector<wxString>& GetUnwrittenExportFiles() const { return m_unwritten_export_files; }
    // CModuleExports::StimulusFileName.
    static wxString StimulusFileName(const wxString& name);
    // Appends a block holding the EDF or EDF+ file's signals, one analog input per signal
    // with its label and units, the file's start time and its annotations as marks; false
    // when nothing was imported (the reason is logged, the settings and blocks stay as
    // they were).
    bool ImportEDFFile(const wxString& path);
    // Why the file would not be imported, in the user's words, or empty (CEDFImportSettings
    // over the module's settings). Opens file at path unless it is open already.
    wxString EDFImportRefusal(CEDFFile& file, const wxString& path) const;
    // Reads the record's text file into new blocks at the end (one per stretch without a
    // jump in time), or in the append-channels mode into new channels of the last block.
    // 0, or the first block's failure (45, 28, 15: the blocks of the file are then removed
    // with their folders); 21 when channels are to be appended and there is no block.
    int ImportFile(CTextImportParameters parameters);

    // ==== Journal pieces and file properties (CDataModuleJournal.cpp) ====
    // The journal panel's working files in the user folder.
    wxString GetJournalFilename() const;
    wxString GetJournalTableFilename() const;
    // Copies all of in to out; 0.
    int CopyJournalFile(wxInputStream& in, wxOutputStream& out);
    // A header piece of a window's functions (kind 1 or 2 analysis, 3 XY, 4 FFT): for the
    // analysis window part 0 leads with "Title", part 2 repeats text once per function,
    // any other part gives the names. Each field ends with the data separator, no line end.
    wxString OnAddTitleToJournal(int kind, wxString text, int part);
    // The channel's title and, for kinds 1 to 3, its analysis-window row and a line end;
    // empty when no displayed channel has the mapped index.
    wxString OnAddChDataToJournal(int mapped_index, int kind);
    // Appends the whole file's properties and the devices' (block -1), or block's own.
    void GetGeneralProperties(wxString& text, int block);
    void GetERGProperties(wxString& text);
    void SetLanguage(wxLanguage language);

    // ---- Start-up and working folders.
    // Prepares the user folder and its current-file folder "cur_file" (emptied), reads the
    // user preferences, takes the system user name and builds the media search paths.
    // Returns 0, or 44 when a folder cannot be created or when another running program
    // holds the folder: its "cur_file" is then left alone and this module keeps no user
    // folder, so it writes nothing there.
    int Initialize(wxString folder);
    // Deletes a folder with everything below it; links are removed, never followed.
    // Returns 0 when the folder is gone or never existed (a file is left alone), 46 when
    // it is still there.
    int DeleteDirectory(wxString path);
    // Restores the default display settings, then deletes the program's own files and
    // folders in `folder`; anything else there stays. Returns 0, or 46 when one of them
    // is still there or when another running program uses the folder (nothing is deleted
    // then).
    int DeleteUserPreferences(wxString folder);
    // Writes the display settings (and the folder list) into the user folder's
    // preferences file, replacing the old file only once the new one is complete. The
    // destructor writes them; the first run writes its answers at once as well.
    void WriteUserPreferences();
    const wxString& GetUserFolder() const { return m_user_folder; }
    // The working folder the open document's blocks are unpacked into ("cur_file").
    const wxString& GetCurrentFileFolder() const { return m_current_file_folder; }
    // The open document's media and macro-sheet folders below "cur_file".
    wxString GetMediaFolder() const;
    wxString GetMacroSheetFolder() const;
    // The names of the files in those folders that the macro editor offers; the document
    // fills them (CPlxDocument::GetlistofMediaFiles).
    CMacroFileNames& GetMacroFileNames() { return m_macro_file_names; }
    const CMacroFileNames& GetMacroFileNames() const { return m_macro_file_names; }
    // The folders searched, in order, for image and media files.
    const wxPathList& GetMediaSearchPaths() const { return m_media_search_paths; }
    // Appends a folder to the search paths unless it is empty or already listed.
    void AddMediaSearchPath(const wxString& folder);

    // ---- User preferences ("plurimond.ini"), recent files and themes.
    // Everything of the preferences file after the display-settings record.
    void SavePaths(wxOutputStream& out);
    void LoadPaths(wxInputStream& in);
    // Recent data file i, 0 the newest; empty outside the list.
    wxString GetFileFromHistory(int i) const;
    // Puts a data file (".zvodata") at the front of the recent files, once.
    void AddtoFileHistory(wxString path);
    // A theme file holds the display-settings record only. Loading resets the record to
    // its defaults and reads the file over them; a file that is missing or cannot be read
    // changes nothing. Saving replaces the file whole or not at all: 0, or 15 with an
    // existing file left as it was.
    void LoadTheme(wxString path);
    int SaveTheme(wxString path);
    CDisplaySettings& GetDisplaySettings() { return m_display_settings; }
    // The folders the settings library manager lists.
    const wxArrayString& GetPathValues() const { return m_path_values; }
    void SetPathValues(const wxArrayString& folders) { m_path_values = folders; }
    // The online metabolic graph of the metabolic-cart panel: its values, span and width.
    const COnlineMCGraphSetupData& GetMetabolicGraphSetup() const { return m_metabolic_graph_setup; }
    // The set-up dialog rewrites the span, the width and the axes in place.
    COnlineMCGraphSetupData& GetMetabolicGraphSetup() { return m_metabolic_graph_setup; }
    // The exercise protocols, the built-in ones first (GetNumDefaultProtocols of them): a
    // protocol's position is its index for the metabolic-cart panel, and the protocol
    // editor replaces the list whole.
    std::vector<CMetabolicProtocol>& GetMetabolicProtocols() { return m_metabolic_protocols; }
    int GetNumDefaultProtocols() const { return m_num_default_protocols; }
    // The report template, edited in place by the metabolic analysis; not in the data file.
    CMetabolicReport& GetMetabolicReport() { return m_metabolic_report; }

    // ---- Unsaved changes.
    // Raises the given bits of the changed-flags word.
    void SetChangedFlag(int bits) { m_changed_flags |= bits; }

    // ---- Channel lookup and the acquisition settings.
    // The first display channel of a mapped channel index; a negative index gives the
    // first display channel. Null when there is none.
    CDisplayChannel* FindDsplChannelByMappedIndex(const int& mapped_index);
    // Takes a copy of the settings and rebuilds what depends on them; with notify, the
    // windows learn of it. While a worker exists the settings stay as they are (47).
    int SetAcquisitionSettings(const CAcquisitionSettings& settings, bool notify);
    // Takes the devices' channels into the settings and rebuilds what depends on them
    // (UpdateDeviceAcquisitionSettings).
    int RefreshDeviceAcquisitionSettings(bool notify);

    // ==== Display window and time base (CDataModuleDisplayWindow.cpp, CDataModuleLiveDisplay.cpp)
    // A window is a start and a length in seconds of the file timeline, on which the blocks
    // follow one another in list order without gaps. The arguments are corrected in place:
    // the document keeps what comes back. GUI thread only.

    // The stored data of the window into every display channel, resampled to the fastest
    // sampling speed among the blocks it spans (the display speed), with the block
    // separators, the window's marks and the time origin of the labels. The window is kept
    // inside the file and between 10 display points and the display settings' longest
    // display. 0 (also for an empty file: ten zero points); 14 without display channels; 38
    // when no block holds the start.
    int GetDataToDisplay(double& start, double& time);
    // Applies a window: while the live display runs only its size over the online rings
    // (the worker moves it), otherwise the extraction of the stored data with the chart's
    // pending drag taken off the start; speed becomes the display speed. A new display time
    // marks the file changed and posts wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED. 0; -5 without
    // display channels.
    int SetDisplayTime(double& display_start_time, double& dspl_time, float& speed);
    // Turns the requested window (new_start, new_time) into the accepted one (start, time):
    // clipped to the file and, where the fastest block it spans would need more display
    // points than max_display_length, narrowed about its centre until they fit. With no
    // data or while the live display runs only the time changes, to at most max_online_length
    // points.
    void CheckIfDisplayOptionsValid(double& start, double& time, double& new_start, double& new_time,
                                    long max_display_length, long max_online_length);
    // The same centre twice as wide; the whole file; preset display time `index` about the
    // same centre (nothing for an index beyond the list). Only the numbers change: the
    // caller applies them with SetDisplayTime.
    void OnDisplayDouble(double& start, double& time, long max_display_length, long max_online_length);
    void OnDisplayAllData(double& start, double& time, long max_display_length, long max_online_length);
    void OnSetDisplayFromMenu(int index, double& start, double& time, long max_display_length, long max_online_length);
    // The span between the two cursors becomes the window and the cursors go to its thirds;
    // the window is applied in any case.
    void OnDisplayZoom(double& start, double& time);
    // Freezes the live display on the window last shown while the recording goes on: the
    // window then shows stored data, the block being recorded with what it held when the
    // pause was taken. 0; 8 when nothing is live or the display is paused already.
    int OnPauseDisplay();
    // 0; 8 unless a live display is paused.
    int OnResumeDisplay();
    // The samples and sampling speed of the channel at the position in the block that
    // holds both cursors; null without display channels, without two cursors or with the
    // cursors in different blocks.
    const std::deque<float>* GetConstDataVectorForCurrentBlk(int channel, float& speed);
    // The worker's progress, from its status record; the text is empty.
    wxString GetStatus(float& progress) const;
    void SetCurrentBackGroundColor(bool normal);
    // The Y range of the current montage.
    void UpdateCurrentEEGMontageYaxisScale(double scale);
    // The preset display times of the display-time menu, in seconds.
    const std::vector<double>& GetDisplayTimeList() const { return m_display_time_list; }
    void SetDisplayTimeList(const std::vector<double>& times) { m_display_time_list = times; }

    // ==== Sweeps and sweep groups (CDataModuleSweeps.cpp)
    // In the scope modes every block is one sweep, numbered from 0 in list order; a sweep's
    // start is the sum of the durations of the blocks before it. A sweep number below 0
    // shows sweep 0 and one beyond the last shows the last; the number is written back only
    // when it was corrected.

    // One whole sweep from its start: start becomes its file time, time its duration (at
    // least 10 points at its own speed); the display speed is the sweep's speed. In an empty
    // file only the time changes and the sweep becomes -1. 0; 14 without display channels;
    // 38 when the sweep's speed is 0.
    int GetSweepDataToDisplay(int& sweep, double& start, double& time);
    // While the live display runs only the window's size over the online rings; otherwise
    // the whole sweep. speed becomes the display speed; a new display time marks the file
    // changed. Returns 0.
    int SetDisplaySweep(int& sweep, double& start, double& dspl_time, float& speed);
    // Preset display time `index` about the old window's centre, then as SetDisplaySweep
    // (which, outside the live display, shows the whole sweep); nothing for an index beyond
    // the list.
    void SetDisplaySweepFromMenu(int index, int& sweep, double& start, double& dspl_time, float& speed);
    // The shown sweep and every other sweep whose selection entry (one per block, in block
    // order) is non-zero, each from the same start within its sweep, one after another in
    // the display buffer with a separator after each; with average the traces become their
    // point-by-point mean. The window is cut to the longest block. blk_start_time becomes
    // the shown sweep's start, display_start_time its file time plus start_time_in_blk.
    // Returns the longest block's duration.
    double UpdateScopeDisplayGraph(bool average, int& sweep_index, double& blk_start_time, double& start_time_in_blk,
                                   double& display_start_time, double& dspl_time, float& speed,
                                   const std::vector<int>& selection);
    // Asks for a new title of the sweep; nothing for a sweep that does not exist. Returns 0.
    int EditSweepTitle(int sweep);
    // After a Yes, removes the group. 0; -6 for no such group or another answer.
    int DeleteSweepGroup(int group);
    // After a Yes, removes the sweep's block; the groups forget it and the later sweeps move
    // down by one. 0; -6 for no such sweep or another answer; 47 while a worker exists.
    int DeleteSweep(int sweep);
    const std::vector<CSweepGroup>& GetSweepGroupVector() const { return m_sweep_groups; }
    // Replaces the sweep groups; they count as changed.
    void SetSweepGroupVector(const std::vector<CSweepGroup>& groups);
    // The duration of the longest block in seconds.
    double GetMaxBlockTime() const { return m_max_block_time; }

    // ==== Block editing (CDataModuleBlockEdits.cpp)
    // The main frame's Edit Block, Down-sample and Crop commands, with their questions and
    // messages; each change is written to the audit trail and the file counts as changed.
    // The cursors give the place: the earlier one the start, the later one the end. A block
    // operation that fails shows its code's text and leaves no audit line; no samples are
    // lost on the way. While a worker exists each refuses with 47 and changes nothing.
    // Otherwise 0.
    // Rename, delete, or cut the block that holds the earlier cursor.
    int EditBlock();
    // Lowers the sampling speed of the current block, or of every block faster than the
    // chosen speed.
    int DownSampleBlock();
    // Keeps only the span between the cursors, across blocks.
    int CropData();
    // The block folders of a selection file ("blk0/", "blk1/", ... in selection order): the
    // time seconds from file time start, across blocks; a negative time is the whole file.
    // Every entry's CRC-32 is added to checksum. 0, or the first block writer's code.
    int SaveSelectionBlockData(CZipArchiveOutput& zip, unsigned int& checksum, double start, double time) override;

    // ==== Cursors, time labels, go-to and find (CDataModuleCursors.cpp, CDataModuleTimeline.cpp)
    // The cursors are display point indices of the shared display buffer; these turn them
    // into file times and texts. Times are labelled by the time mode: 0 from the file start
    // (gaps between blocks included), 1 from the block start, 2 as time of day.

    // The five labels of the time axis; while the live display runs they count back from
    // now (a paused display is labelled as stored data).
    void GetTimeLabelArray(wxArrayString& labels);
    // The cursor time text the chart shows, as the cursor time function asks; value gets
    // the text too (the recorded length alone while the live display runs or without
    // cursors).
    wxString GetTimeLabel(wxString& label, wxString& value);
    // The cursor times written to the journal, without clock offsets.
    void GetCursorTimeValues(wxString& time1, wxString& time2, wxString& difference);
    // The start time of the block that holds the display point; time becomes the point's
    // time within that block.
    wxDateTime GetTimeAtCursor(double& time, int point_index);
    // The point's time from the file start in seconds, gaps between blocks included.
    double GetTimeAtCursor(long point_index);
    wxString GetFileTimeAtCursor(long point_index);
    // The analysis-window row of the channel between the analysis-window cursors, their
    // times counted from the file start; returns 0.
    int GetAwinValueVector(CDisplayChannel* channel, wxArrayString& values);
    // Both cursors at file times (seconds); returns 0.
    int SetCursorPosition(double time1, double time2);
    // The file time of a time of day given as seconds after the file start; a time between
    // two blocks goes to the start of the later one, one after the file to its end.
    double GoToTime(long seconds);
    void SetFindCalcData(const CFindCalculation& find) { m_find_calculation = find; }
    const CFindCalculation& GetFindCalcData() const { return m_find_calculation; }
    // The document's head-map settings of the EEG window, as one record.
    CERPTopographicMapping GetERPTopographicMapping() const;
    void SetERPTopographicMapping(const CERPTopographicMapping& mapping);
    // One find step: both cursors' new times by the find settings, with their marks. 0;
    // 21 in an empty file; 54 when nothing more is found (or the repeat number is used up,
    // or a result leaves its block under block limits); 55 at the end of a block before the
    // last (document limits: the caller shows the next block and finds again); 57 when a
    // result lies outside the file.
    int FindAndPlaceCursors(bool repeat, double& time1, double& time2);
    using BlockIterator = std::list<std::unique_ptr<COnlineBlock>>::iterator;
    // The block of each cursor with the cursor's sample index in it and the block number;
    // only the first block that holds either cursor is filled in. 0; 37 without two
    // cursors.
    int FindBlksContainingCursors(BlockIterator& block1, BlockIterator& block2, long& index1, long& index2,
                                  int& block_number1, int& block_number2);

    // ==== Channel lookup and channel edits (CDataModuleChannels.cpp, CDataModuleChannelEdits.cpp)
    // Channels by kind (0 analog, 1 stimulator, 2 digital, 3 computed) and number within it.
    CDisplayChannel* FindDsplChannel(int ch_type, int ch_index);
    std::bitset<CAcquisitionSettings::NUM_MAPPED_CHANNELS> GetDisplayedChannelsIndices() const;
    std::vector<CDisplayChannel*> GetDisplayChPointerVector();
    // The document's display window: what its charts show, its cursors and marks view.
    CDisplayWindow& GetDisplayWindow() { return m_display_window; }
    const CDisplayWindow& GetDisplayWindow() const { return m_display_window; }
    // Counts the rebuilds of the display channels: a window that keeps pointers to them
    // attaches again when the count has moved since it last attached.
    unsigned GetDisplayChannelRebuilds() const { return m_display_channel_rebuilds; }
    // The display channels of the input labelled "Cz" and of the montages' reference
    // channel, as mapped indices; -1 for none.
    void FindReferenceChannel(int& cz_channel, int& reference_channel);
    // Takes a channel with mapped index 0 to 255 off the display; returns 0.
    int HideChannel(int ch_mapped_index, bool forget_position);
    // Removes computed channel ch_index; the display bits of the ones after it move down.
    // 0; 41 for no such channel; 47 while a worker exists (nothing changes then).
    int DeleteCompChannel(int ch_index);
    // While live only the block being recorded; otherwise every block, then
    // wxEVT_ZVO_ON_DATA_CHANGED. Returns 0.
    int InvertChannel(int ch_type, int mapped_index);
    // The new calibration of channel ch_index of kind ch_type: while live for the block
    // being recorded and new recordings; otherwise for every block or the block that holds
    // the earlier cursor, and with next_blk for new recordings too. 0; 22 for a negative or
    // unknown channel; 37 without both cursors for one block (nothing changes then).
    int SetCalibrationFunction(const CChannelUnitsSettings& units, int ch_type, int ch_index, long cur1, long cur2,
                               bool all_blks, bool next_blk);
    // Shifts channel mapped_index in every block so that its mean between the cursors'
    // times within the block becomes new_baseline. 0 (nothing while live or without
    // blocks); 22 for a negative channel; 37 without both cursors; 75 with the cursors in
    // two blocks.
    int SetBaselineForAllSweeps(int mapped_index, long cur1, long cur2, double new_baseline, int ch_type);
    CCompChannelSettings GetCompChannelSettings(int command_id, int source_channel, CChannelUnitsSettings* units);
    void GetChTitlesMap(std::map<int, wxString>& titles);
    // The units of the channels GetChTitlesMap lists, by mapped index.
    void GetChUnitsMap(std::map<int, wxString>& units);
    // The stimulator protocols for the settings and the devices; while live the devices
    // take them and the start of the outputs in mask at the worker's next pass, otherwise
    // the outputs of a start still waiting start at once.
    void SetDacSettingsVector(std::vector<CDacChannelSettings>& settings, unsigned int mask, bool flag);
    // Replaces the montages and relinks them to the display channels.
    void SetEEGMontageData(const std::vector<CMontageData>& montages);
    int OnDataChanged() { return 0; }

    // ==== Marks (CDataModuleMarks.cpp, CDataModuleMarkEdits.cpp)
    // A displayed mark is addressed by its index among the drawn all-channel marks of the
    // window last extracted; the marks after one of them up to the next count with it.

    // A mark for the block being recorded, queued for the worker: marks arrive in order and
    // the caller never waits. While the display is paused the mark goes to the cursor
    // instead. A negative sample index is the sample recorded now. Returns 0.
    int AddOnlineMark(const wxString& text, int channel, long sample_index, MARK_TYPE type);
    // A mark at the earlier cursor (text appended to a mark already on that sample). 0; 48
    // without a cursor (the audit line is written all the same).
    int AddOfflineMark(const wxString& text, int channel);
    // Preset 0 to 11 (F1 to F12) or 12 to 21 (Alt0 to Alt9): its text, else the key's name.
    int OnAddPresetMark(int preset);
    wxString GetPresetMarkText(int preset) const;
    std::vector<MarkValueTime>* GetMarkTimeVector(bool recompute);
    int SetMarkText(int mark_index, wxString& text);
    int DeleteMark(int mark_index);
    // 0; 42 when no displayed mark matches or no block takes the edit.
    int SetMarkPosition(int mark_index, int mapped_ch_index, double ch_ypos);
    void ResetDisplayedMarksLocation();
    // The edited list of marks with their times goes back into the blocks, then is rebuilt.
    void UpdateMarksinBlocks();
    // CDocumentPasses::AddAutomarks over the display settings; the recorded time is then
    // counted anew.
    int AddAutomarks(CAutoMarkData& data, wxString& report);
    // One lactate mark per entry (seconds from the block start to mmol/L) in the last block.
    void AddLactateMarks(std::map<float, float>& values);
    // The cursors' span on channel (-1 all), across blocks when they lie in two. Returns 0.
    int AddArtifactRegion(int channel);
    int AddAutoChannelArtifactRegion(float high, float low, int channel);
    // The region under the earlier cursor. Returns 0.
    int DeleteArtifactRegion(int channel);
    int DeleteAllArtifacts();

    // ==== Analysis passes over the document's blocks (CDataModuleDocumentPasses.cpp) ====
    // Forwards to the pass service CDocumentPasses, whose methods of the same names say what
    // each does, over the block list, the settings, the reference start time and the display
    // window; a null progress reports nowhere. FindSpike_Location's unused argument is not
    // read; FindERPSegments' recomputation reports to the module's progress sink.
    int CalculateBPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink* progress,
                                      CDocumentPassEngine* engine = nullptr);
    int CalculateAPParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink* progress,
                                      CDocumentPassEngine* engine = nullptr);
    int CalculateLCParametersDocument(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                      std::vector<wxString>& texts, CProgressSink* progress,
                                      CDocumentPassEngine* engine = nullptr);
    int CalculateERGParametersDocument(COfflineCalcData& settings, std::vector<const std::deque<float>*>& series,
                                       CProgressSink* progress, std::vector<CERGClassifierData>& sweeps);
    int CalculateMetabolicOutput(COfflineCalcData& settings, std::vector<std::vector<double>>& rows,
                                 std::vector<wxString>& texts, wxDateTime& start, int mode, CProgressSink* progress,
                                 CDocumentPassEngine* engine = nullptr);
    int FindSpike_Location(wxDateTime& start, int channel, std::vector<int>& positions,
                           std::vector<CSpikeClassifierData>& spikes, std::vector<std::deque<float>>& waveforms,
                           long from, long to, std::vector<double>& parameters, CProgressSink* progress, double unused,
                           CDocumentPassEngine* engine = nullptr, CSpikeWindowSink* sink = nullptr);
    int FindECG_R_Location(wxDateTime& start, int channel, std::vector<CECGClassifierData>& cycles,
                           std::vector<std::deque<float>>& waveforms, long from, long to,
                           std::vector<double>& parameters, CProgressSink* progress,
                           CDocumentPassEngine* engine = nullptr);
    // CDocumentPasses::BlockSpanAtDisplayStart.
    const std::deque<float>* GetBlockSpanAtDisplayStart(int channel, long& from, long& to, float& speed);
    // The sampling speed of the block numbered `number`; 0 without that block.
    float GetBlockSpeed(int number) const;
    // The sampling speed of the first block in the list; 0 without blocks.
    float GetFirstBlockSpeed() const;
    int FindDoseResponseSelections(std::vector<CDoseResponseData>& selections, COfflineCalcData& settings,
                                   CProgressSink* progress);
    // The recording's start: the first block's start after a rebuild; invalid before.
    const wxDateTime& GetFileStartTime() const { return m_file_start_time; }
    int FindERPSegments(COfflineCalcData& settings, std::vector<CERPStimulusData>& stimuli, CProgressSink* progress);

    // ==== Document-wide entries of data and settings files (CDataModuleFileParts.cpp) ====
    // The entries' writers and readers stand in base/datafile; the data module hands them
    // its records (FileParts). The piece numbers (PIECE_*) come with IDataFileDocument.
    // Writes one piece at the zip stream's position, into the entry the caller opened and
    // closes; only the blocks piece opens entries of its own, one folder per block, adding
    // their CRC-32 to checksum. default_cursors (acquisition settings only) stores the
    // cursors at a third and two thirds of the display time. 0; 15 when the archive cannot
    // be written; 16 when a file the piece copies is there but cannot be read, or a block
    // lacks samples it holds; 6 ("Base Class function called") for a piece whose records
    // are not written yet: its entry stays empty.
    int SaveFilePieces(CZipArchiveOutput& zip, unsigned int& checksum, int piece, bool default_cursors);
    // Reads one piece from the entry at which the zip stream stands. entry_name is the
    // entry's full name; the blocks piece cuts it to begin at its "blk". import_settings
    // keeps the recorded blocks when the acquisition settings are read. 0; the block
    // reader's code for a block entry; 6 for a piece whose records are not read yet.
    int LoadFilePiece(wxZipInputStream& zip, int piece, wxString& entry_name, bool import_settings);
    // After the last entry of a file: the blocks that received channel files before their
    // settings had no channels to load them into; they are loaded now from their working
    // folders. 0, or the first failure's code. The next file's entries start afresh.
    int FinishReadingBlocks();
    // The channel files of the block folders of the archive at path, given by their
    // directory entries in archive order, read as the blocks piece reads them, but after
    // the other entries and several at a time (CChannelFileEntries.cpp): each thread
    // reads through a stream of its own, and the entries of one channel of a block stay on
    // one thread, in order. Every entry is read to its end, so its CRC-32 is checked. 0;
    // 16 when an entry is damaged or its copy cannot be made or read back (refusal then
    // says why when the entry unpacked past what its block's points fill or its declared
    // size); 45 when a block folder cannot be created (or there is no current-file folder).
    // An entry whose bytes inflated holds (by its offset) is read from them.
    int LoadChannelFileEntries(const wxString& path, const std::vector<const wxZipEntry*>& entries,
                               wxString& refusal, CInflatedEntries* inflated = nullptr);
    // What the data file's entries take of the module (IDataFileDocument).
    CDataFileParts FileParts() override;
    bool DisplayCursors(long& cursor1, long& cursor2) const override;
    void DoneReadingFile(bool settings_imported, const CAcquisitionSettings* file_settings) override;

    // ---- List entries: macros, preset marks and events, montages, protocols
    // (CListEntries.cpp). Each reader replaces its lists; built-in montages and
    // protocols are never written and are rebuilt whenever their entry is read.
    // "macro.txt": the head line with the count, every macro, the end line. 0.
    int WriteMacroFile(wxOutputStream& out);
    // Replaces the macros once the head line is found; a macro that cannot be read is
    // dropped and reading goes on to the end line. 0.
    int ReadMacroFile(wxInputStream& in);
    // "event.txt": the preset marks, the events, "END_FILE". 0; 30 when the stream is not
    // usable (nothing is written).
    int WriteEventFile(wxOutputStream& out);
    // Replaces the preset marks and the events; an event line that does not read is
    // skipped. 0; 29 when the stream is not usable (nothing changes).
    int ReadEventFile(wxInputStream& in);
    // "eeg_montage.txt": the current montage, the user's montages and the topographic
    // display values, these as whole numbers. 0.
    int WriteEEGMontageFile(wxOutputStream& out);
    int ReadEEGMontageFile(wxInputStream& in);
    // "metabolic_protocol.txt": the user's protocols and "End_of_Protocols_Created". 0,
    // or the protocol writer's 28 when the stream is not usable.
    int WriteMetabolicProtocolFile(wxOutputStream& out);
    int ReadMetabolicProtocolFile(wxInputStream& in);
    // The online metabolic graph set-up. 0, or the writer's 28 when the stream is not usable.
    int WriteMetabolicGraphDataFile(wxOutputStream& out);
    int ReadMetabolicGraphDataFile(wxInputStream& in);

    // ---- The function lists and preferences piece (CPreferencesEntry.cpp).
    // The preset marks and the sweep groups, from "BEGIN_MARKS" to "END_SWEEP_GROUPS".
    // 0, or 28 when the stream is not in a good state (then nothing is written).
    int WriteGenPrefFile(wxOutputStream& stream);
    // Reads them back: the marks between "BEGIN_MARKS" and "END_MARKS", then the groups
    // after "BEGIN_SWEEP_GROUPS". 0, or 29 when the stream is not in a good state (then
    // nothing changes).
    int ReadGenPrefFile(wxInputStream& stream);

    // ---- The working folder around a load (CDataModuleFileFolders.cpp).
    // Empties the current-file folder (created when missing) and deletes the user folder's
    // live journal files. 0, or 44 when the folder cannot be created (or there is no user
    // folder); the journal files then stay. The old working copy is moved out of the way
    // and deleted in the background, unless the disk needs its room for the next one
    // (room_beside false): it is then deleted before this returns.
    int DeleteTempFileFolder(bool room_beside = true);
    // While a file is read into the module: the working copies discarded meanwhile are
    // deleted only after ResumeDeleting, so that their deleting does not hold up the read's
    // own writes on the same disk.
    void HoldDeleting();
    void ResumeDeleting();
    // The audit file becomes the current-file folder's "audit.txt".
    void UpdateAuditFilename();
    // A file opened from outside the user folder makes its folder the last settings folder.
    void SetCurrentFilename(wxString& name);

    // ---- Output sequences: the entry "out_seq.txt" (COutputSequenceEntry.cpp).
    // The change-flag bit of unsaved output sequences; writing and reading the entry clear it.
    static constexpr int SEQUENCES_CHANGED = COutputSequenceEntryParts::SEQUENCES_CHANGED;
    // Writes the output states in key order, the sequences, the preset marks and the
    // events, and clears SEQUENCES_CHANGED. 0, or 30 when the stream is not good (nothing
    // is written then) or fails while the text goes out (the flag stays).
    int WriteSequenceFile(wxOutputStream& out);
    // Reads the entry as far as it goes: the states over the table, then the sequences,
    // the preset marks and the events, each list replaced; clears SEQUENCES_CHANGED. 0, or
    // 29 when the stream is not good on entry.
    int ReadSequenceFile(wxInputStream& in);
    // State lines up to "END_STATES" into the table, each over the state of its key; states
    // the text does not name keep their values. seek_begin skips the lines up to and
    // including the first "BEGIN_STATES" first. Returns 0.
    int ReadStates(wxInputStream& in, bool seek_begin);

    // ---- After a file was read or blocks were edited (CDataModuleAfterLoad.cpp).
    // Who calls OnDoneReadingFile, which decides what becomes of the change flags.
    enum class DoneReading
    {
        FILE_LOADED,       // a file replaced the document: it counts as unchanged
        SETTINGS_IMPORTED, // settings came into the open document: its flags stay, and the
                           // settings taken in count as changed
        BLOCKS_EDITED,     // blocks were edited or cropped: unsaved data (bit 0 set)
    };
    // Brings the data module into one consistent state: sequences into macros (only when
    // there are none), the block list, the settings that refer to blocks when there are
    // none, the sweep counter, the change flags as `cause` says, the devices' channels, the
    // display channels, the cursors read with the settings and the file times. With
    // file_settings (the acquisition settings a loaded file gave), the file keeps its own
    // analog inputs, their names, units and switches whatever unit is connected; the unit
    // takes them over again when a recording starts.
    void OnDoneReadingFile(DoneReading cause, const CAcquisitionSettings* file_settings = nullptr);
    // With no macros, each output sequence becomes a macro of its name; otherwise nothing.
    // Returns 0.
    int ConvertSequencetoMacro();
    // Both display cursors, clamped to the last display point.
    void SetCursorPositions(long cursor1, long cursor2);

    // ---- What the document's file reader and writer set and read.
    void ClearChangedFlag(int bits) { m_changed_flags &= ~bits; }
    int GetChangedFlags() const { return m_changed_flags; }
    // How cursor times are labelled: 0 from the file start, 1 from the block start, 2 time
    // of day.
    int GetTimeMode() const { return m_time_mode; }
    void SetTimeMode(int mode) { m_time_mode = mode; }
    // Length of the display window in seconds.
    double GetDisplayTime() const { return m_last_display_time; }

private:
    friend struct CDataModuleTestPeer;
    // The find step's view of the timeline (CDataModuleTimeline.cpp).
    friend class CDataModuleFindTimeline;

    // The analog inputs of a file read over what the devices published (OnDoneReadingFile).
    void KeepFileAnalogInputs(const CAcquisitionSettings& file_settings);
    // Inputs in the settings that no connected unit has: a file's or an import's.
    bool HasInputsBeyondTheDevices() const;
    // The blocks after the first count removed with their folders in the current-file folder.
    void DropBlocksFrom(size_t count);

    // ---- The file timeline (CDataModuleTimeline.cpp).
    // A file time located on the timeline: the block that holds it (end() for none), the
    // block's start on the timeline and the time within the block.
    struct TimelinePoint
    {
        BlockIterator block;
        double block_start = 0;
        double in_block = 0;
    };
    // Seconds of a block; a block being recorded counts what its stores hold.
    static double BlockDuration(const CBlock& block);
    // The display speed, never below a positive value.
    float DisplaySpeed() const;
    // A value bar's latest row of results by output number.
    std::vector<double> ValueBarValues(const CZvoOnlineCalcData& record);
    // The file time of a display point of the current window.
    double CursorFileTime(long point_index) const;
    // The block with start A and duration D for which A <= t < A + D; the last block also
    // holds its end.
    TimelinePoint PointAt(double file_time);
    // A display point's block start time and time within that block; a point beyond the
    // file is its end (the last block's start and duration), in an empty file the file
    // start time and the point's own file time.
    wxDateTime LocatePoint(long point_index, double& in_block);
    // Seconds from the file start to a block start (0 when either time is unknown).
    double ClockOffset(const wxDateTime& block_start) const;
    // Decimals of the time texts at the settings' sampling speed.
    int TimeDecimals() const;
    // Samples recorded so far: the worker's count while live.
    int64_t RecordedPointCount() const;
    // The length recorded so far, with one decimal.
    wxString RecordedLengthText() const;
    // The live display runs: live and not paused.
    bool IsLiveDisplay() const;
    // Copies of the displayed marks that the displayed-mark index matches, in order.
    std::vector<CMark> DisplayedMarksMatching(int mark_index);
    // Sets the time origin of the labels for a window starting `in_block` seconds into a
    // block that starts (wall clock) at block_start.
    void SetLabelOrigin(const wxDateTime& block_start, double in_block);
    // The blocks a window shows, from the one holding its start (in_first seconds into it)
    // to the one holding its end, and the fastest speed among them; the labels' origin is
    // set at the start.
    std::vector<COnlineBlock*> ShownBlocks(double start, double end, double& in_first, float& fastest);
    // The stored data of the shown blocks into the display channels, padded to the point
    // count (steps of GetDataToDisplay after the window is settled). A pass with the key of
    // the last one leaves the buffers as they are and takes the last pass's state again;
    // one that cannot be keyed compares the values with those held.
    void ExtractShownBlocks(const std::vector<COnlineBlock*>& shown, double in_first, double time, float speed,
                            int points);
    void FillShownBlocks(const std::vector<COnlineBlock*>& shown, double in_first, double time, float speed,
                         int points, std::vector<CMark>& marks);
    void RepeatShownBlocks(const std::vector<COnlineBlock*>& shown, float speed, int points,
                           std::vector<CMark>& marks);
    // The longest window about a centre that fits `limit` display points at speed.
    static void NarrowAboutCentre(double centre, double speed, double limit, double& start, double& time);
    // The fastest speed among the blocks from the one holding `from` up to the one holding
    // `to`; 0 when one block holds both.
    float FastestSpeedBetween(double from, double to) const;
    // ---- Sweeps and block edits (CDataModuleSweeps.cpp, CDataModuleBlockEdits.cpp).
    // A sweep number clamped to the blocks there are (written back only when corrected);
    // the block and its start on the timeline.
    BlockIterator ClampedSweep(int& sweep, double& sweep_start);
    // The shown window's marks, swapped in under the recording block's marks mutex.
    void TakeDisplayedMarks(std::vector<CMark>& marks);
    // The key of a display pass over blocks (false where the pass cannot be keyed: a block
    // being recorded or without samples), and the pass kept with it once the display
    // channels' stamps are those it left.
    bool DisplayPassKeyOf(const std::vector<COnlineBlock*>& blocks, double from, double time, float speed, int points,
                          bool average, CDisplayPassKey& key) const;
    void KeepPass(CDisplayPassResult& pass, bool keyed, CDisplayPassKey& key) const;
    // The display window's state a kept pass left, for one of points display points.
    void RestorePassState(const CDisplayPassResult& pass, int points);
    // The scope pass of several sweeps (CDataModuleSweeps.cpp): the display buffers filled
    // from sweep `kept` on (the sweeps before it left as the last pass filled them) and
    // averaged, or the last pass's state taken again.
    // moved_only: the last pass showed the same sweeps from another start within them
    // (MovedScopeSweeps).
    void FillScopePass(const std::vector<COnlineBlock*>& sweeps, size_t kept, double in_sweep, double time,
                       float speed, int points, int traces, bool average, bool moved_only = false);
    // Whether the last scope pass showed the sweeps of the pass keyed so, from another start
    // within them: all the key's parts but the start the same, neither pass replacing the
    // sweeps by their average.
    bool MovedScopeSweeps(const CDisplayPassKey& key) const;
    // How many leading sweeps of the pass keyed so the last scope pass left as this pass
    // would fill them: those with the same blocks, stores, counts and speeds in a pass of
    // the same window, samples and channels that does not replace the sweeps by their
    // average.
    size_t KeptScopeSweeps(const CDisplayPassKey& key) const;
    void RepeatScopePass(COnlineBlock& shown, double in_sweep, double time, float speed, int points);
    // Takes block `position` out of the list and destroys it; the sweep groups forget it
    // and count the later sweeps one lower.
    void RemoveBlockAt(int position);
    // A block was inserted at `position`: the groups count the sweeps from there one higher,
    // and the new sweep joins the groups of the one before it.
    void InsertedBlockAt(int position);
    // Blocks and their marks take their positions as numbers, as a saved file gives them.
    void RenumberBlocks();
    // The working folder "blk<k>" of the block being set up (the list's last), k from `from`
    // on, that no block before it uses: after a block was deleted the next position can
    // name a kept block's folder.
    wxString UnusedBlockFolder(int from) const;
    // The block list, times, marks and display after an edit; the file counts as changed.
    void FinishBlockEdit();
    // The place of an edit: the block holding the earlier cursor's file time, the time
    // within it (in_block) and the time between the cursors (span). With one cursor span is
    // 0. Without a cursor, or with a selection across blocks, the user is told and false.
    struct EditPlace
    {
        BlockIterator block;
        int position = -1;
        double in_block = 0;
        double span = 0;
        int cursors = 0;
    };
    bool FindEditPlace(EditPlace& place, bool one_cursor_at_display_start);
    // Shows a failed block operation's text; true when it succeeded.
    static bool ReportBlockResult(int code);
    // While a worker exists a block edit refuses: true, with the code shown and in code.
    bool RefuseBlockEdit(int& code);
    int CropBlock(COnlineBlock& block, int kind, double start, double time, const wxString& suffix);
    // Each true when the block list or a block changed.
    bool EditBlockChoice(int choice, EditPlace& place);
    bool DeleteBetweenCursors(EditPlace& place);
    // Down-samples one block when it is faster than speed, with its audit line; true when
    // its speed changed.
    bool DownSampleOne(COnlineBlock& block, int speed, const wxString& speed_text);

    // ---- Analysis passes: the pass service over the blocks, the settings and the display
    // window as they stand.
    CDocumentPasses DocumentPasses();
    // ---- Exports: the export service likewise.
    CRecordingExport RecordingExport();
    // The blocks in timeline order.
    std::vector<CBlock*> BlockPointers() const;

    // ---- Start-up helpers.
    wxString PreferencesPath() const;
    // Takes the lock on the user folder; false when another running program holds it.
    bool LockUserFolder();
    void ReadUserPreferences();
    void TakeOperatingSystemUserName();
    void BuildMediaSearchPaths();
    // The local IPv4 address of a connection to host:port, tried for at most `seconds`;
    // the unspecified address when it fails, empty (and nothing tried) without a host.
    static wxString LocalAddressTowards(const wxString& host, unsigned short port, int seconds);
    // Rebuilds the display channels and what else depends on the acquisition settings
    // (OnAcquisitionSettingsChanged); returns 0.
    int RebuildForAcquisitionSettings(bool notify);

    // The members of the defaults, by table.
    void ResetOnlineCalculations();
    void ResetOutputStates();
    void ResetOfflineCalculations();
    // Lets the devices publish their channels into the acquisition settings and applies
    // them; returns 0, or 7 ("No Device Found") when there is no device.
    int TakeDeviceAcquisitionSettings();
    // ==== Recording (CDataModuleRecording.cpp, CDataModulePasses.cpp, CDataModuleParts.cpp)
    friend class CDataModuleThread;

    // What only the worker touches while it runs; set up before the thread starts.
    struct WorkerState
    {
        int pass_frames = 0;        // frames the last pass read
        bool part_reported = false; // the finished part's event is posted: passes only drain
        int64_t points = 0;         // samples per channel of the block being recorded
        int frames_per_unit = 1;    // frames each of several units is asked for
        wxString device_text;
        CSequenceMessage output;
        CMacroStimUpdateData stim_updates;
        std::vector<COnlineMarkRequest> marks;
        std::vector<CDacChannelSettings> dac_settings;
        wxString acquiring_text;
        wxString waiting_text;
    };
    // Bits of m_requests_pending: what waits under m_request_mutex.
    enum PendingRequest : unsigned
    {
        PENDING_MARKS = 0x1,
        PENDING_OUTPUT = 0x2,
        PENDING_STIM = 0x4,
        PENDING_DAC_SETTINGS = 0x8,   // from the worker: the outputs' protocols after a change
        PENDING_DAC_PROTOCOLS = 0x10, // from the GUI: protocols for the devices
    };

    bool IsLive() const { return (m_record.load(std::memory_order_acquire) & RECORD_LIVE) != 0; }
    // The current devices, units and external devices: one device is read alone, several
    // each into its own share of the frame buffer.
    int NumRecordingDevices() const { return static_cast<int>(m_acquisition_module.m_current_devices.size()); }
    COnlineBlock* RecordingBlock() { return m_block_list.empty() ? nullptr : m_block_list.back().get(); }
    // Steps 3 to 21 of Start, with the standard exceptions turned into codes.
    int StartNewPart(int request, double& display_time, bool continuation);
    int StartModeFunction(int request, bool chart, bool stopwatch);
    void SizeFrameBuffer();
    unsigned ScopeRingLength() const;
    int FramesPerUnit() const;
    // Creates and runs the worker with m_record = request | live; false without a thread.
    bool RunWorker(int request);
    // After a failed start of a part: no worker, devices stopped, block closed, not live.
    void UndoFailedStart();
    // Ends the worker: run state 0, a wait of about one second handling GUI events, then
    // (unless a device test runs) the devices are stopped so that a read returns, and the
    // wait goes on; then the join. The number of 1 ms waits; devices_stopped tells whether
    // the devices were stopped here, with their result in m_last_error.
    int EndWorker(bool& devices_stopped);
    void CloseRecordingBlock();
    void RemoveRecordingBlock();
    void StopRecordingBlock(bool save);
    void WriteAcquisitionSettingsFile();
    void AddSweepGroupOfRecording();
    void ClearMarkContainer();
    void ResetPendingMessage();
    // After the worker's join: the marks handed over after its last pass go into the block
    // being saved.
    void TakeMarksLeftByTheWorker();
    void TakeWorkerResults();
    void RestoreDeviceTestMode();
    void PostEvent(wxEventType type);
    // Bound on this module: a handled data-acquired event lets the worker post the next.
    void OnDataAcquiredHandled(wxThreadEvent& event);
    // The news types bound to OnNews (CDataModuleNews.cpp).
    void BindNews();
    // Any other news: to the listener, else passed on.
    void OnNews(wxThreadEvent& event);
    void ShowStatus(const wxString& text);
    void ShowGauge(int value);
    static void Trace(const wxString& text);

    // ---- Worker side of the passes.
    int PassCheckLive(int& record);
    int ReadDevices(bool all_devices, int& frames, long& trigger);
    int ChartPass(bool several);
    int ScopePass(bool several);
    int OneUnitSweepEnd(int record);
    int SeveralUnitsSweepEnd(int record);
    int ReportPartComplete();
    void ApplyDacRequests();
    void ApplyQueuedRequests(COnlineBlock& block, int record);
    void ChangeOutputSetting(const CSequenceMessage& message);
    // Merges the GUI's request bits; true when the pass is to end with 47.
    bool MergeRecordRequest(COnlineBlock* block, int& record, bool preview_switch);
    void AddDeviceMark(COnlineBlock& block, long trigger, int frames, int record);
    void MoveDisplayWindow(double ring_position);
    void BlinkStatus(int record, int on_pass, int limit);
    void ScopeStatus(int record);
    void SetWorkerStatus(const wxString& text, int progress, bool with_progress);
    void PublishPoints();

    // ---- Parts.
    int64_t ElapsedPartMs() const;
    int64_t PartPeriodMs() const;
    void SetDelayedSaveCount();
    // The wait between sweeps; false when the user cancelled it.
    bool WaitBetweenSweeps();
    void CancelSweepSequence(int mode);

    // ---- Devices.
    bool RefuseWhileWorker(int& code);
    void BuildDisplayChannels();
    void RelinkOnlineCalculations();

    // ---- Hand-over, in the order the worker and the GUI take them.
    std::mutex m_request_mutex;
    std::atomic<unsigned> m_requests_pending{0};
    std::vector<COnlineMarkRequest> m_mark_queue;
    std::vector<CDacChannelSettings> m_published_dac_settings;
    std::vector<CDacChannelSettings> m_queued_dac_settings;
    mutable std::mutex m_status_mutex;
    std::atomic<bool> m_status_changed{false};
    std::atomic<int64_t> m_recorded_points{0};
    // A data-acquired event waits in the queue; the next one is posted after it was handled.
    std::atomic<bool> m_data_event_queued{false};
    WorkerState m_worker;
    // GUI thread only.
    bool m_stopping = false;
    bool m_device_test_mode_raised = false;
    // The start of a part has asked the devices to start.
    bool m_start_reached_devices = false;

    // Unsaved changes: bit 0 data, settings or display; bit 2 output sequences; bit 4
    // preset marks or sweep groups.
    int m_changed_flags = 0;
    CStatusInfo m_status;
    // 0 stopped, 1 running, 2 pause asked, 3 paused; shared with the worker and the devices.
    std::atomic<int> m_run_state{0};
    // Times the delays between sweeps and between the parts of a multiple recording.
    CRecordingHooks::Stopwatch m_sweep_watch;
    // Video-capture records of the file's blocks.
    std::vector<CVideoCaptureData*> m_video_capture_data;
    std::vector<CMacroSequence> m_macros;
    CIMUSettings m_imu_settings;
    CStimRespMeasurementSettings m_stim_resp_settings;
    std::vector<wxString> m_unwritten_export_files;
    CSegmentExportData m_segment_export_data;
    wxString m_user_name;
    wxString m_user_email;
    wxString m_local_ip_address;
    // Samples per second the display works with.
    std::atomic<float> m_current_max_speed{200.0f};
    // File time of the display window's left edge, and its length, in seconds.
    std::atomic<double> m_display_start_time{0.0};
    double m_last_display_time = 10.0;
    // Template of every new block; it comes with the block being recorded.
    COnlineBlock m_online_block_template;
    // Origin of the time of day shown for file times; invalid until the first reset.
    wxDateTime m_file_start_time;
    // The marks of the display window with their block numbers.
    std::vector<CMark> m_mark_container;
    // Every mark of the file with its file time.
    std::vector<MarkValueTime> m_mark_time_vector;
    // The acquisition module with all devices.
    CAcquisitionModule m_acquisition_module;
    int m_last_error = 0;
    // The per-user folder of the preferences file and the current-file folder.
    wxString m_user_folder;
    // The pending output change, handed from the GUI thread to the worker under
    // m_request_mutex; its mark slot is not used (marks wait in m_mark_queue).
    CSequenceMessage m_sequence_message;
    // Kind of the pending online mark.
    MARK_TYPE m_mark_type = MARK_ORDINARY;
    // Interleaved frames filled by the devices' read calls, and its capacity per device.
    std::vector<float> m_frame_buffer;
    int m_frame_capacity = FRAME_CAPACITY;
    // The recording state word; while live only the worker changes it.
    std::atomic<int> m_record{0};
    std::atomic<double> m_total_recorded_time{0.0};
    double m_last_block_start = 0.0;
    // What the document's display shows; every display channel is given it.
    CDisplayWindow m_display_window;
    std::vector<CDisplayChannel> m_display_channels;
    unsigned m_display_channel_rebuilds = 0;
    // The recording worker while one exists.
    std::unique_ptr<CDataModuleThread> m_thread;
    // State bits the GUI thread asks for; the worker merges them at its next pass.
    std::atomic<int> m_record_request{0};
    // Not owned; the main frame hands it in.
    CProgressSink* m_progress = nullptr;
    // Times shown 0 from the file start, 1 from the block start, 2 as time of day.
    int m_time_mode = 0;
    float m_status_blink = 0;
    wxString m_current_file_folder;
    std::atomic<double> m_display_points{1000.0};
    std::atomic<bool> m_display_paused{false};
    wxArrayString m_preset_marks;
    CDisplaySettings m_display_settings;
    wxArrayString m_block_names;
    std::atomic<int> m_sweeps_left{0};
    wxArrayString m_xy_values;
    wxArrayString m_online_xy_values;
    wxArrayString m_fft_values;
    CAuditData m_audit_trail;
    // Set whenever a line is appended to the audit file: the next read rereads the file.
    bool m_audit_reload = true;
    int m_num_default_protocols = 0;
    CAcquisitionSettings m_acquisition_settings;
    // The document's blocks in recording order; the last one is the block being recorded.
    std::list<std::unique_ptr<COnlineBlock>> m_block_list;
    std::vector<COutputSequence> m_output_sequences;
    // Keyed by kind x 1000 + number.
    std::map<int, COutputState> m_output_states;
    std::vector<CEvent> m_events;
    // Outputs to start and stop at the worker's next pass: the GUI ORs bits in, the worker
    // takes them all at once; the flag is written before the start mask.
    std::atomic<unsigned> m_dac_start_mask{0};
    std::atomic<unsigned> m_dac_stop_mask{0};
    std::atomic<bool> m_dac_start_flag{false};
    // The value columns of the analysis, XY, FFT and online XY windows.
    std::vector<FN_STRUCT> m_awin_functions;
    std::vector<FN_STRUCT> m_xy_functions;
    std::vector<FN_STRUCT> m_fft_functions;
    std::vector<FN_STRUCT> m_online_xy_functions;
    float m_max_block_speed = 0;
    double m_max_block_time = 0;
    // The last scope pass of several sweeps and the last display window's pass, while
    // their keys hold.
    CDisplayPassResult m_scope_pass;
    CDisplayPassResult m_shown_pass;
    std::vector<CSweepGroup> m_sweep_groups;
    wxArrayString m_path_values;
    wxString m_current_settings_list;
    CSettingInfo m_setting_info;
    CFindCalculation m_find_calculation;
    // Recent data files, newest first.
    std::deque<wxString> m_file_history;
    wxString m_last_setting_path;
    // Samples of each online ring buffer.
    unsigned m_online_buffer_length = ONLINE_BUFFER_LENGTH;
    std::vector<CScriptingInfo> m_scripting_entries;
    // The twelve records of m_online_calcs in order; owns nothing.
    std::vector<CZvoOnlineCalcData*> m_online_calc_list;
    // In type order: the record of type k at index k - 1.
    CZvoOnlineCalcData m_online_calcs[NUM_ONLINE_CALCULATIONS];
    // Enabled external devices 0 to 15.
    std::bitset<32> m_ext_devices_available;
    std::vector<CPlaybackExerciseSettings> m_playback_exercises;
    // Cursor sample indices read with a loaded file's settings; -1 none.
    int64_t m_loaded_cursor1 = -1;
    int64_t m_loaded_cursor2 = -1;
    std::vector<double> m_display_time_list;
    wxString m_audit_filename;
    wxString m_os_user_name;
    COfflineCalcData m_offline_calcs[NUM_OFFLINE_ANALYSES];
    int m_start_block_number = 0;
    double m_last_find_cursor1 = -1.0;
    double m_last_find_cursor2 = -1.0;
    int m_cursor_time_function = 0;
    // Built-in montages first.
    std::vector<CMontageData> m_eeg_montages;
    int m_current_montage = 0;
    int m_num_default_montages = 0;
    int32_t m_montage_reference_ch_index = CMontageData::NO_REFERENCE;
    float m_erp_topo_values[NUM_ERP_TOPO_VALUES] = {100, 200, 300, 400, 200, 300, 400, 500};
    int m_erp_topo_setting = 0;
    // The picture of the image window.
    CZvoImageFile m_image_bitmap;
    // A pending name makes the next image request add an image mark while recording.
    wxString m_image_name;
    wxString m_media_file;
    CZvoColour m_display_colour;
    wxPathList m_media_search_paths;
    // Built-in protocols first.
    std::vector<CMetabolicProtocol> m_metabolic_protocols;
    COnlineMCGraphSetupData m_metabolic_graph_setup;
    CMetabolicReport m_metabolic_report;
    std::unique_ptr<wxSocketClient> m_eye_tracker_client;
    // The working picture of the image display.
    CZvoImageFile m_image;
    bool m_eye_tracker_enabled = false;
    std::shared_ptr<UserEyeTrackingSettings> m_eye_tracking_settings = std::make_shared<UserEyeTrackingSettings>();
    // Stimulator changes asked for by macros, applied by the worker; under m_request_mutex
    // while a recording runs.
    CMacroStimUpdateData m_stim_updates;

    // ---- Start-up state.
    // Held from a successful start-up on: a second program on the same user folder sees
    // it and leaves the folder's "cur_file" alone.
    std::unique_ptr<CUserFolderLock> m_folder_lock;
    // Old working copies being deleted in the background (made when first needed).
    std::unique_ptr<CDiscardedFolders> m_discarded_folders;
    CDiscardedFolders& DiscardedFolders();
    // The current-file folder emptied: moved aside (the user folder's DISCARDED_FILE_FOLDER)
    // when room_beside, else, or when it cannot be moved, deleted in place.
    void DiscardWorkingFolder(bool room_beside);

    // ---- File pieces.
    // Piece 0 after the views: the window-function lists, preset marks and sweep groups,
    // display times, online and offline records, stimulus-response and IMU settings.
    void SavePreferencesPiece(wxOutputStream& stream);
    void LoadPreferencesPiece(wxInputStream& stream);
    void LoadPlaybackFilePiece(wxZipInputStream& zip, wxString& entry_name) override;
    // Where the read of a file's block folders stands between its entries.
    CBlockEntriesRead m_block_entries_read;
    IDataModuleListener* m_listener = nullptr;
    CUserParameters m_user_parameters;
    CMacroFileNames m_macro_file_names;
};
