// The one open document: the data module, the main-window views and the display window.
#pragma once

#include "CAcquisitionSettings.h"
#include "CDataFileExtras.h"
#include "CDataModule.h"
#include "CDocumentUi.h"
#include "CMainWinChView.h"
#include "CSubjectTimedData.h"
#include "CTextImportParameters.h"
#include "IDataModuleListener.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CExportParameters;
class CDocumentFrame;
class CMainFrame;
class CParallelZipOutput;
class CProgressSink;
class wxWindow;
class wxMenu;
class wxScrollBar;
class wxScrollEvent;
class wxWindow;

// The document of the running program. It owns the data module, which holds the recorded
// data and every document-wide settings table, and adds what belongs to the main window:
// the views with the current one, the display window (start, time, speed, undo values,
// sweep display state), a few values saved with the views, the text-import settings and
// the start-up state. Everything runs on the GUI thread.
//
// The views' entries link to the data module's display channels; the links are renewed
// whenever the channels may have been rebuilt (UpdateCurrentView for the current view,
// OnAcquisitionSettingsChanged for all), and never owned.
//
// The document hears its data module's news (it installs itself as the module's listener)
// and passes what the windows show on to its main frame, when it has one.
class CPlxDocument : public IDataModuleListener
{
public:
    CPlxDocument();
    // A new document as the default constructor makes it, but without a reset, so no
    // folder is touched; nothing is taken from the source.
    CPlxDocument(const CPlxDocument& other);
    // No effect: a document is never replaced by another.
    CPlxDocument& operator=(const CPlxDocument& other);
    void assign(const CPlxDocument& other);
    // Saves the settings in use as "cur_set.zvoset" in the user folder (nothing without
    // one) and marks the log file as closed cleanly ("0").
    virtual ~CPlxDocument();

    // A new file: the display state, no views, default text-import settings, a reset data
    // module, and empty media and macro-sheet folders. The start-up members stay.
    void Reset();
    // The save of the destructor's first step.
    void SaveCurrentSettings();
    // The destructor's last step: the log file becomes the single text "0", which tells
    // the next start that this run ended cleanly.
    void MarkCleanExit();

    // ---- Data and settings files (CPlxDocumentFile.cpp, CPlxDocumentLoad.cpp,
    // CPlxDocumentZipDirectory.cpp).
    // Writes the data file at path: a zip archive of the document-wide entries, one folder
    // per block, the media and macro-sheet files, and the sum of the entries' CRC-32 as its
    // comment. settings_only leaves out the journal table, the audit trail and the blocks
    // (a settings file); with_sequences adds the output sequences. The archive goes to a
    // temporary file beside path, which replaces path only once it is complete; then a data
    // file counts as saved and path joins the recent files. 0; 15 when the file cannot be
    // created or written, 16 when a file that belongs in it cannot be read: path is then
    // untouched and nothing else changes. The data file writer of the engine writes it;
    // the journal and its table come from journal when the editor handed them over, else
    // from the working copies. The save shows its progress, whose stop button ends it with
    // CODE_STOPPED_BY_USER and the old file as it was.
    int SaveFile(wxString path, bool settings_only, bool with_sequences, const CJournalBytes* journal = nullptr);
    // The document's values kept in a data file beside the data module's records, and
    // the same taken back from a file read.
    CDataFileExtras GetFileExtras() const;
    void SetFileExtras(const CDataFileExtras& extras);
    // Saves the span on screen (display start and time) as a data file of its own, whose
    // time starts at 0; the open document stays as it is, its change flags included. As
    // SaveFile: the old file stays until the new one is whole, and only a saved file goes
    // into the file history. 0; 15 when the file cannot be written; 16 when a file of a
    // block cannot be read.
    int SaveSelection(wxString& path);
    // Writes the current view's channels, over the span on screen (visible_only) or the
    // whole recording, into file_name by the writer of its extension; block_count receives
    // the number of blocks covered. A ".zvodata" name writes nothing (a selection is saved
    // by SaveSelection). 0, or the writer's result code.
    int Export(wxString& file_name, int& block_count, int visible_only, CExportParameters& params);
    // The current view's channels over the displayed window, measured from the start of the
    // sweep on display, of every selected sweep, each into a numbered file; file_count
    // receives the number of sweeps exported. 0, or the writer's result code.
    int ExportScopeData(wxString& file_name, int& file_count, const std::vector<int>& selected,
                        CExportParameters& params);
    // The data module's stimulus-response export of the folder and base name (no folder, no
    // extension) with a copy of the settings: its result code.
    int ExportStimResponseData(wxString folder, wxString base_name, CStimRespMeasurementSettings settings);
    // A new block at the end holding the EDF file's signals: 0, or 16 when nothing was
    // imported (the reason is logged).
    int ImportEDFFile(const wxString& path);
    // Why the EDF file would be refused, or empty; nothing of the document changes.
    wxString EDFImportRefusal(const wxString& path) const;
    // Keeps the record, sets the sampling speed, the inputs, titles and units it names (in
    // the append-channels mode from the input after the highest in use) and has the data
    // module read the file; writes the audit entry. 0, or the data module's result code;
    // a failed import into new blocks gives the settings and the change flags back.
    int ImportFile(CTextImportParameters parameters);
    // Writes the output-sequence file at path: a zip archive whose only entry is
    // "out_seq.txt", without comment, through a temporary file beside path. 0, or 15 when
    // the file cannot be created or written: path and the change flags then stay as they
    // were.
    int SaveOutputSeqFile(wxString path);
    // Reads a data or settings file. The archive's directory and every entry are read
    // first: a file that cannot be read, is no zip archive, or holds a damaged or short
    // entry gives 16 with the document, its changes and its working copy untouched, and one
    // message that names the reason. Otherwise, unless import_settings, the document is
    // replaced by the file; with it, only the
    // file's settings entries come into the open document (its blocks, information,
    // text-import record, journal, media and audit trail stay). load_journal lets the
    // journal entries be read. checksum_mismatch tells whether the archive's checksum
    // differs from its entries (the load goes on, with one warning). The channel files are
    // read last, several at a time. 0; 16 when an entry turns out damaged or a channel
    // file's copy cannot be made; 45 when a block folder cannot be created (the message is
    // shown; the document holds what was read).
    int LoadFile(wxString path, bool& checksum_mismatch, bool load_journal, bool import_settings);
    // The last LoadFile replaced the open document (also when it then failed).
    bool LoadReplacedDocument() const { return m_load_replaced_document; }
    // Stores the folder tree into the archive under the folder's path (relative names for
    // a relative folder, no leading separator): files deflated on every core, folders as
    // folder entries; links are neither stored nor followed. Each step updates the progress
    // dialog, when there is one, with counter + 1. False when the folder cannot be opened,
    // an entry cannot be stored, or the user cancelled.
    bool ZipDirectory(CParallelZipOutput& zip, wxString folder, CDocumentProgress* progress, int counter);
    // Appends a line to the open document's audit trail.
    bool WriteAuditData(int category, wxString text) { return m_data_module.WriteAuditData(category, text); }

    // ---- Views.
    // The current view; an index out of range falls back to view 0, and an empty list is
    // first rebuilt from the devices and the settings.
    CMainWinChView& GetCurrentView();
    // Takes views handed in whole (the views page, a list kept from before) and links their
    // entries to the display channels as they are now: the links they carry may be of
    // channels that have gone since.
    void SetViews(std::vector<CMainWinChView> views);
    // Makes view n current (an index out of range gives view 0) and applies it; 39 when
    // there are no views.
    int SetCurrentView(int n);
    // Relinks the current view's entries and applies its display time; 39 when the current
    // index names no view.
    int UpdateCurrentView();
    // Appends a copy of the current view (DuplicateView) or of the default view
    // (CreateNewView), named "View n" after the number of views before it, and makes it
    // current; returns 0.
    int DuplicateView();
    int CreateNewView();
    // Asks, then deletes the current view and makes the one before it current. 40 for the
    // default view; 0 otherwise, also when the answer is No.
    int DeleteCurrentView();
    // A positive t becomes the display time; then the window is applied through the data
    // module, which may correct start, time and speed. Returns the data module's code.
    int SetDisplayTime(double t);

    // ---- Acquisition settings.
    CAcquisitionSettings& GetAcquisitionSettings() { return m_data_module.GetAcquisitionSettings(); }
    // What the document's charts show: the data module's display window.
    CDisplayWindow& GetDisplayWindow() { return m_data_module.GetDisplayWindow(); }
    void SetAcquisitionSettings(const CAcquisitionSettings& settings, bool remember_display_time, bool change_devices);
    // Rebuilds the views after a change of channels: the default view shows exactly the
    // displayed channels in mapped-index order with their height weights, user views lose
    // channels that no longer exist and duplicates, and a current user view gains the
    // channels just switched on.
    void OnAcquisitionSettingsChanged();

    // ---- What the document shows the user: the program's own unless a test hands it
    // another; null gives the program's own back.
    void SetUi(std::unique_ptr<CDocumentUi> ui);
    CDocumentUi& GetUi() { return *m_ui; }

    // ---- Start-up, hardware, configuration and the main frame's commands.
    // Start-up of the document: user folder, analysis-only instance folder, log file and
    // the check for an unclean previous exit (which collects the crash files), then the
    // factory-reset question when the Control key is held, the log banner and the data
    // module's initialisation.
    void Initialize();
    // Copies the log and the current settings as crash files and, unless the user
    // declines, zips the open document's working copy as "crash_data.zvodata". True.
    bool BackupLogFiles(bool no_question);
    // Asks, then restores the factory preferences; true when the user confirmed.
    bool DeleteUserPreferences();
    // Removes the saved settings and their companion files, restores the defaults and
    // saves fresh current settings.
    void CreateDefaultSettings();
    wxString GetCrashLogFile() const;
    wxString GetCrashSettingFile() const;
    // The path names the user folder's "crash_data.zvodata". Opened, it gives back a
    // recording that was never saved: it counts as unsaved and is not the document's own
    // file, since the next crash replaces it.
    bool IsCrashDataFile(const wxString& path) const;
    // Marks the crash check as made, unless it was made or a crash was found already.
    void SaveIfCrashed();

    // Finds the connected units, or lets the user choose emulated ones; returns the number
    // of units found.
    int FindHardware(bool notify, bool show_message);
    // The position in EmulatedUnitChoices() that the last used hardware preselects.
    static int PreselectedEmulatedUnit(const wxString& last_used_hardware);
    // The 46 entries of the emulated-unit list; entry p stands for model p + 3.
    static wxArrayString EmulatedUnitChoices();
    // The emulated-unit list's text of a model ("model <n>" outside the list).
    static wxString EmulatedUnitName(int model);
    // The message that names the units found; their texts are shown as they are.
    static wxString HardwareFoundMessage(const wxArrayString& devices);
    // True only with a real recording unit outside analysis-only mode; with show_reason
    // the user is told why not.
    bool IsRecordingEnabled(bool show_reason);
    // The two-point calibration of the O2 and CO2 channels, the first two sources of online
    // calculation `online_type`: their display ranges widened, the gas calibration dialog
    // run, and on OK its unit conversions applied to every block and to the blocks recorded
    // next, the main cursors put on the calibration gas. A result that is no number is not
    // applied and the user is told. Nothing without both display channels.
    void CalibrateGasChannels(int online_type, wxWindow* parent);

    // The interface language as the toolkit's language identifier; on a first run, or
    // with ask, the user is asked first. The preferences keep the language's code; a
    // cancelled choice keeps the current one.
    int GetLanguage(bool ask);
    // The toolkit's identifier of a stored language code (English for every other code).
    static int ToolkitLanguage(int stored_code);
    // Asks what the program is used for and sets the functions shown and the Settings
    // menu's group; returns 0.
    int SetConfiguration();
    // The setting group behind the Settings menu; the caller rebuilds the menu.
    void SetCurrentSettingList(wxString path);
    // The display settings as a theme file, whole or not at all: 0, or 15 with an existing
    // file left as it was.
    int SaveTheme(wxString path);
    // The display settings from a theme file: reset to their defaults and read from the
    // file, so keys it lacks take their defaults. A missing or unreadable file changes
    // nothing.
    void LoadTheme(wxString path);
    // The experiment-file suffix of the connected recorder; `family` gets the suffix of
    // the closest alternate hardware family.
    wxString GetDeviceExptAppendString(wxString& family);
    static wxString ExptAppendStringForModel(int model, wxString& family);

    // ---- Commands carried to the data module (CPlxDocumentCommands.cpp,
    // CPlxDocumentForwarders.cpp). Those that may take noticeable time show the busy cursor
    // for their whole duration; result codes are the data module's, unchanged.
    // A new, empty recording that keeps the current settings; 0 or the read's code.
    int NewFile(bool save_settings_first);
    // Starts a recording (65) or a preview (64); after "No Device Found" or a failed device
    // command the hardware is searched once, and only when one unit is found the start is
    // tried once more. The last start's code.
    int StartRecording(int request);
    int StopRecording();
    void SetProgressSink(CProgressSink* sink);
    void AddOnlineMark(const wxString& text, int channel, long position, MARK_TYPE kind);
    // In a user view the channel leaves that view only; in the default view, after a Yes,
    // it leaves the display and every view. 0, or the data module's code.
    int HideChannel(int mapped_index);
    // After a Yes the computed channel goes and the views are rebuilt; 0, or the data
    // module's code.
    int DeleteCompChannel(int ch_index);
    // Moves the channel's baseline so that its mean between the cursors (display points)
    // becomes the value the user enters, where the user chooses: this block, all blocks, each
    // block by its own mean, or each channel of the current view by its own mean. 0 when
    // cancelled; 22 for a channel without units settings; else the calibration's code.
    int SetBaseline(const CDisplayChannel* channel, int mapped_index, long cursor1, long cursor2);
    // True when the file holds recorded time; otherwise, with warn, the user is told.
    bool IsThereDataInFile(bool warn);
    // Rescales every displayed channel (the default view's) from its data, from the online
    // data while an acquisition runs.
    void OnAutoScaleAll();
    CDisplayChannel* FindDsplChannelByMappedIndex(const int& mapped_index);
    std::vector<CDisplayChannel*> GetDisplayChPointerVector();
    float GetSamplingSpeed();
    wxString GetTimeLabel(wxString& label, wxString& value);
    int AddOfflineMark(const wxString& text, int channel);
    void InvertChannel(int ch_type, int mapped_index);
    wxArrayString& GetPresetMarksVector();
    wxArrayString GetBlockNameVector();
    int SetCalibrationFunction(const CChannelUnitsSettings& units, int ch_type, int ch_number, long cursor1,
                               long cursor2, bool all_blocks, bool next_block);
    CCompChannelSettings GetCompChannelSettings(int command_id, int source_channel, CChannelUnitsSettings* units);
    std::vector<CMark>& GetMarkContainer();
    std::vector<MarkValueTime>& GetMarkTimeVector(bool recompute);
    int SetMarkPosition(int mark_index, int mapped_channel, double y_position);
    void ResetDisplayedMarksLocation();
    std::vector<CDacChannelSettings>& GetDacSettingsVector();
    // The devices take the protocols; the call waits 10 ms after them.
    void SetDacSettingsVector(std::vector<CDacChannelSettings>& settings, unsigned int mask, bool flag);
    void GetChTitlesMap(std::map<int, wxString>& titles);
    void UpdateMarksinBlocks();
    // The marks are taken back into the blocks afterwards, whatever the result.
    int DeleteMark(int mark_index);
    std::vector<FN_STRUCT>& GetAwinFnMap();
    // Menu command fn_id into analysis-window column `column` (-1 removes the column's entry).
    void AddReplaceAwinFn(int column, int fn_id);
    void SetInputMode(int raw_channel, int mode);
    std::vector<CSweepGroup> GetSweepGroupVector();
    void SetSweepGroupVector(std::vector<CSweepGroup> groups);
    int AddAutomarks(CAutoMarkData& data, wxString& report);

    // ---- The display window (CPlxDocumentDisplay.cpp). Most commands change only the
    // window's numbers; the caller redraws the active window, which applies them.
    // "Display Time: " and the text of GetDisplayTimeTextLabel.
    wxString GetDisplayTimeLabel();
    // The display time as milliseconds, seconds, minutes and seconds, or hours, minutes and
    // seconds.
    wxString GetDisplayTimeTextLabel();
    // The span between the cursors becomes the window.
    void OnDisplayZoom();
    void OnDisplayHalf();
    // Twice as wide about the same centre; in a scope mode the whole current sweep again.
    void OnDisplayDouble();
    // The scope window's double: twice as wide from the same start.
    void OnScopeDisplayDouble();
    // The window before the last zoom, half, double or preset; a second undo gives the same.
    void OnDisplayUndo();
    // Preset display time `index` about the same centre; nothing for an index beyond the
    // list.
    void OnSetDisplayFromMenu(int index);
    // Entries 13411 to 13420 for the first ten preset times, a separator and "Manage..."
    // (13422); the caller shows and deletes it.
    wxMenu* CreateDisplayTimeMenu();
    // The editor of the preset times; its list replaces the presets on OK.
    void OnManageDisplayMenu();
    // Back to the preferred display time (when there is one), then the window is applied.
    void SetPreferedDisplayTime();
    // The window then shows the last display time recorded. The data module's code.
    int OnPauseDisplay();
    int OnResumeDisplay();
    // Shows a sweep (the data module may correct the number) and keeps it as the current one.
    void SetDisplaySweep(int& sweep);
    // The selected sweeps (one entry per block, non-zero to include) overlaid or averaged
    // with the current one; the longest block's duration.
    double UpdateScopeDisplayGraph(const std::vector<int>& selected, int average);
    void SetCurrentSweepIndex(int sweep) { m_current_sweep = sweep; }

    // ---- Scrolling and cursor placement (CPlxDocumentScrolling.cpp). A file of N display
    // points scrolls in one unit per point while N is below 10000, else in 10000 units.
    double GetMaxScrollPos();
    void SetScrollbarPosition(wxScrollBar* bar);
    // Line events move the window by a fifth of its width, every other event to the
    // event's position; the start stays at 0 or above.
    void SetScrollPosition(wxScrollEvent& event);
    // True unless the current view is a valid user view.
    bool IsDefaultView();
    // One find step; the window is centred on the hit (wider when the hit is wider) and the
    // cursors put on it. 0, or the find's code with the window as it was (after the end of a
    // block the window shows the first result and the search goes on once).
    int FindAndPlaceCursors(bool repeat);
    // The window centred on the time of day `seconds` after the file start, with the cursors
    // at a third and two thirds; nothing for a time not after the file start. Returns 0.
    int GoToTime(long seconds);
    // Both cursors at times of the recording; returns 0.
    int SetCursorPosition(double time1, double time2);
    // Lets the user edit the list of user scripts; OK takes the edited list.
    void ManageScripts();
    double GetTotalTimeInFile() const { return m_data_module.GetTotalRecordedTime(); }
    // ---- Media and stimulator folders (CPlxDocumentMedia.cpp).
    // Refills the macro editor's name lists from the media and macro-sheet folders.
    void GetlistofMediaFiles();
    // Removes the media folder with everything in it.
    void DeleteMediaDirectory();
    // The user folder's "stim_settings", created when missing; the user folder itself,
    // with a logged message, when it cannot be created.
    wxString GetStimSettingsFolder();
    // ---- Journal texts from the current view (CPlxDocumentJournal.cpp). A window kind is
    // 0 the main window, 1 analysis, 2 scope, 3 XY, 4 FFT; forced (AutoFind) and the row
    // layout option put every channel into one row.
    // The header: the channels' titles (kind 0), or the window's function names, once or
    // under each channel's title.
    wxString OnAddTitleToJournal(int kind, bool forced);
    // Each channel's title and value at the cursor (kind 0), or its analysis row (1, 2).
    wxString OnAddAllDataToJournal(int kind, bool forced);
    // The title and analysis row of the channel last picked from its strip menu.
    wxString OnAddChDataToJournal(int kind);
    // The analysis-window row of a channel between the analysis-window cursors.
    int GetAwinValueVector(CDisplayChannel* channel, wxArrayString& values)
    {
        return m_data_module.GetAwinValueVector(channel, values);
    }
    // True while an acquisition runs in a scope mode.
    bool IsRecordingInScopeMode();
    // The data module has nothing to do when recorded data change.
    void OnDataChanged() { m_data_module.OnDataChanged(); }

    // ---- The data module's news and the main frame they go to (CPlxDocumentNews.cpp).
    // The frame that shows this document; it sets itself when it is made and clears itself
    // when it goes, so that late news never reach a destroyed frame. Null: none. The news
    // go to it through CDocumentFrame, so the document needs no more of the frame.
    template <class Frame>
    void SetFrame(Frame* frame)
    {
        m_frame_window = frame;
        m_frame_news = frame;
    }
    void SetFrame(std::nullptr_t)
    {
        m_frame_window = nullptr;
        m_frame_news = nullptr;
    }
    CMainFrame* GetFrame() const { return m_frame_window; }
    // While the program closes, the stopped and acquired news are dropped.
    void SetClosing(bool closing) { m_closing = closing; }
    bool IsClosing() const { return m_closing; }
    void RecordingStarted(bool saving) override;
    void RecordingStopped() override;
    void RecordingThreadStopped(int code) override;
    void DataAcquired() override;
    // The data module's part, then the frame's.
    void DataChanged() override;
    void DisplayDataChanged() override;
    // The views follow the channels, then the frame.
    void AcquisitionSettingsChanged() override;
    // The data module books the finished part, then RouteAcquiredSweep.
    void SweepAcquired() override;
    void StimulatorChanged() override;
    void ImageToShow() override;
    void MediaToPlay() override;
    void ColourToShow() override;
    void SaveModeChanged(bool saving) override;
    // The step of a finished part of a multiple-sweep recording after the data module has
    // booked it: `parts_left` is its answer, 0 when no continuation is due from here. A
    // count left saves the part in multiple-chart mode and continues the run; none saves
    // the file in that mode and shows the sweep. Without a frame nothing is saved or started.
    void RouteAcquiredSweep(unsigned parts_left);

    // The address of the program's bug reports; empty, so no report leaves the machine
    // unless one is set.
    static const wxString BUG_REPORT_ADDRESS;
    // The program's version as the log banner and the crash report give it.
    static constexpr float PROGRAM_VERSION = 4.343f;

    // ---- The document's values. The windows read them here and set those they own; a
    // setter only stores the value: the commands above apply what they change.
    CDataModule& DataModule() { return m_data_module; }
    const CDataModule& DataModule() const { return m_data_module; }
    std::vector<CMainWinChView>& MainWindowViews() { return m_main_window_view; }
    const std::vector<CMainWinChView>& MainWindowViews() const { return m_main_window_view; }
    // The index only; SetCurrentView applies the view.
    int CurrentViewIndex() const { return m_current_view; }
    void SetCurrentViewIndex(int index) { m_current_view = index; }
    int AcquisitionMode() const { return m_acquisition_mode; }
    void SetAcquisitionMode(int mode) { m_acquisition_mode = mode; }
    std::vector<CSubjectTimedData>& SubjectTests() { return m_subject_tests; }
    const std::vector<CSubjectTimedData>& SubjectTests() const { return m_subject_tests; }
    const wxString& UserFolder() const { return m_user_folder; }
    void SetUserFolder(const wxString& folder) { m_user_folder = folder; }
    // Full path of the open file, and its name without folder and extension.
    const wxString& GetFileName() const { return m_filename; }
    void SetFileName(const wxString& path) { m_filename = path; }
    wxString GetFileNameOnly() const;
    CTextImportParameters& TextImportParameters() { return m_text_import_parameters; }
    const CTextImportParameters& TextImportParameters() const { return m_text_import_parameters; }
    double DisplayStart() const { return m_display_start; }
    void SetDisplayStart(double start) { m_display_start = start; }
    // The number only; SetDisplayTime applies the window.
    double DisplayTime() const { return m_display_time; }
    void SetDisplayTimeValue(double time) { m_display_time = time; }
    double UndoDisplayStart() const { return m_undo_display_start; }
    double UndoDisplayTime() const { return m_undo_display_time; }
    double PreferredDisplayTime() const { return m_preferred_display_time; }
    void SetPreferredDisplayTime(double time) { m_preferred_display_time = time; }
    float DisplaySpeed() const { return m_display_speed; }
    void SetDisplaySpeed(float speed) { m_display_speed = speed; }
    double SweepDisplayTime() const { return m_sweep_display_time; }
    double SweepTimeOffset() const { return m_sweep_time_offset; }
    void SetSweepTimeOffset(double offset) { m_sweep_time_offset = offset; }
    double SweepDisplayStart() const { return m_sweep_display_start; }
    void SetSweepDisplayStart(double start) { m_sweep_display_start = start; }
    double SweepTime() const { return m_sweep_time; }
    int SelectedChannel() const { return m_selected_channel; }
    void SetSelectedChannel(int mapped_index) { m_selected_channel = mapped_index; }
    int ScrollPosition() const { return m_scroll_position; }
    bool Crashed() const { return m_crashed; }
    void SetCrashed(bool crashed) { m_crashed = crashed; }
    bool IsAnalysisOnly() const { return m_analysis_only; }
    void SetAnalysisOnly(bool analysis_only) { m_analysis_only = analysis_only; }
    int InstanceNumber() const { return m_instance_number; }
    void SetInstanceNumber(int number) { m_instance_number = number; }
    int CurrentSweepIndex() const { return m_current_sweep; }
    uint64_t ToolbarVisibility() const { return m_toolbar_visibility; }
    void SetToolbarVisibility(uint64_t bits) { m_toolbar_visibility = bits; }
    uint64_t VoltmeterPanelSize() const { return m_voltmeter_panel_size; }
    void SetVoltmeterPanelSize(uint64_t size) { m_voltmeter_panel_size = size; }
    // The columns ticked in each two-cursor calculation's export, by kind; another kind
    // has every column.
    enum CalculationExport
    {
        SPIRO_EXPORT,
        ECG_EXPORT,
        BP_EXPORT,
        PEAK_EXPORT,
        CALCULATION_EXPORTS
    };
    uint64_t ExportIndices(int kind) const;
    void SetExportIndices(int kind, uint64_t columns);
    bool CrashCheckDone() const { return m_crash_check_done; }
    void SetCrashCheckDone(bool done) { m_crash_check_done = done; }
    const wxString& CrashDataFile() const { return m_crash_data_file; }
    void SetCrashDataFile(const wxString& path) { m_crash_data_file = path; }

private:
    // ---- Helpers of the start-up block.
    bool ChooseUserFolder();
    bool TakeAnalysisInstanceFolder();
    void RemoveAnalysisInstanceFolders();
    void CheckForCrash();
    void WriteLogBanner();
    bool ZipCrashData(CDocumentProgress* progress);
    int ReadCurrentSettings(const wxString& path);

    // ---- Helpers of the data file.
    void FinishReadingFile();
    static wxString LoadFailureMessage(const wxString& path, const wxString& reason);
    // The change flags as they were before a save that failed.
    void RestoreChangedFlags(int flags);

    // The main-window views; view 0 is the default view, "Default View", with every
    // displayed channel; views 1 and up are the user's.
    std::vector<CMainWinChView> m_main_window_view;
    // May be out of range for a while, for example right after a file was read.
    int m_current_view = 0;
    // The data module's acquisition mode: 0 chart, 1 to 3 scope, 4 multiple chart.
    int m_acquisition_mode = 0;
    CDataModule m_data_module;
    // The earlier tests of the current subject, in subject-file order; the subject and
    // metabolic set-up dialog replaces the list whole after it loaded a subject file.
    std::vector<CSubjectTimedData> m_subject_tests;
    // The per-user folder of the log, the current settings, the crash and buffer files.
    wxString m_user_folder;
    // Full path of the open file.
    wxString m_filename;
    CTextImportParameters m_text_import_parameters;
    // The display window, in seconds, and its display points per second.
    double m_display_start = 0.0;
    double m_display_time = 10.0;
    // The window before the last zoom, halving or doubling.
    double m_undo_display_start = 0.0;
    double m_undo_display_time = 10.0;
    double m_preferred_display_time = 10.0;
    float m_display_speed = 200.0f;
    // The sweep display: the display time and start when a sweep was shown, the offset of
    // the display start from it in the scope modes, and the time of the last update.
    double m_sweep_display_time = -1.0;
    double m_sweep_time_offset = 0.0;
    double m_sweep_display_start = 0.0;
    double m_sweep_time = 0.0;
    // Mapped channel index chosen from a channel pop-up menu; -1 none.
    int m_selected_channel = -1;
    int m_scroll_position = 0;
    // The previous run ended without a clean exit.
    bool m_crashed = false;
    // No recording: an analysis-only instance.
    bool m_analysis_only = false;
    // 0 normally; the instance folder's number in analysis-only mode.
    int m_instance_number = 0;
    // Sweep shown in the scope display; -1 none.
    int m_current_sweep = -1;
    uint64_t m_toolbar_visibility = 0;
    uint64_t m_voltmeter_panel_size = 300;
    bool m_crash_check_done = false;
    // The crash data file made after an unclean exit; empty when there is none.
    wxString m_crash_data_file;

private:
    static constexpr uint64_t ALL_EXPORT_COLUMNS = 0xFFFFFFFFu;

    // Column masks of the calculation exports: the 32 low bits set.
    uint64_t m_spiro_export_indices = ALL_EXPORT_COLUMNS;
    uint64_t m_ecg_export_indices = ALL_EXPORT_COLUMNS;
    uint64_t m_bp_export_indices = ALL_EXPORT_COLUMNS;
    uint64_t m_peak_export_indices = ALL_EXPORT_COLUMNS;
    // The mask of a calculation export's kind; null for another kind.
    const uint64_t* ExportMask(int kind) const;

    void ResetDisplayState();
    // The scope modes show one sweep at a time; chart (0) and multiple chart (4) do not.
    bool InScopeMode() const { return m_acquisition_mode != 0 && m_acquisition_mode != 4; }
    // Hands the display window to the data module; in a scope mode a success moves the
    // sweep offset. Returns the data module's code.
    int ApplyDisplayWindow();
    // The window before a zoom, half, double or preset is kept for one undo.
    void SaveForUndo();
    // Both cursors at a third and two thirds of the window's display points.
    void CursorsAtThirds();
    // Display points of the whole file (N) and scroll units per second of the file.
    int64_t ScrollPointsInFile() const;
    double ScrollUnitsPerSecond() const;
    // The window centred on a find hit from t1 to t2 (wider when the hit is wider), the
    // cursors on the hit.
    void PlaceWindowOnHit(double t1, double t2);
    // Appends a copy of view `source` under the next "View n" name and makes it current.
    int AppendCopyOfView(size_t source);
    // Rebuilds view 0 from the displayed set; returns the indices of its chart entries
    // before and after.
    void RebuildDefaultView(const std::bitset<CAcquisitionSettings::NUM_MAPPED_CHANNELS>& shown,
                            std::vector<int>& old_defaults, std::vector<int>& new_defaults);
    void RelinkView(CMainWinChView& view);
    // Relinks every view after a rebuild of the display channels the document knows of.
    void RelinkViews();
    // Points every entry of the view at the display channel of its index, as they are now.
    void LinkViewEntries(CMainWinChView& view);
    void LinkAllViews();
    void MarkViewsChanged();
    // The path of "cur_set.zvoset" in the user folder; empty without a user folder.
    wxString CurrentSettingsPath() const;
    // With no unit found: the units the user picks are emulated, or a playback file is
    // loaded in place of the open document.
    void EmulateChosenHardware(bool notify);
    // Several units found: the user orders them, and the data module takes that order.
    void OrderFoundUnits(wxArrayString& found);
    // Tells the user, and traces, which of the models asked for gave no unit.
    void ReportUnitsNotMade(const std::vector<int>& models);

    std::unique_ptr<CDocumentUi> m_ui;
    CMainFrame* m_frame_window = nullptr;
    CDocumentFrame* m_frame_news = nullptr;
    bool m_closing = false;
    bool m_load_replaced_document = false;
    // The data module's count of display channel rebuilds when the views were last linked.
    unsigned m_views_linked_rebuilds = 0;
};
