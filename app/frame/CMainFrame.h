// The program's one top-level window: menus, toolbars, panes, status bar and the
// commands behind them.
#pragma once

#include "CAnalysisDialogHost.h"
#include "CChartDocumentHost.h"
#include "CBrowserOpener.h"
#include "CDisplayScaling.h"
#include "CDocumentFrame.h"
#include "CEEGDisplayHost.h"
#include "CFileChooser.h"
#include "CMediaControls.h"
#include "CMeterTileHost.h"
#include "CPrintPages.h"
#include "CSettingGroup.h"
#include "CStatusInfo.h"
#include "CTextImportParameters.h"
#include "MacroSheetData.h"

#include <wx/arrstr.h>
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/mediactrl.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

class CAnalysisWindow;
class CBioFeedbackDisplay;
class CEEGDisplay;
class CFFTWindow;
class CFrameHost;
class CHtmlMsgDialog;
class CJournalPanel;
struct CJournalBytes;
class COnlineXYpanel;
class CScopeWindow;
class CVideoPlaybackPanel;
class CzvoEyeTrackingDisplay;
struct wxMailMessage;
class CzvoIMUDisplayGC;
class zvoImageDisplay;
class zvoVoltText;
class CMacroRunner;
class CMacroSequence;
class CMainFrameMacroServices;
class CMainWinChView;
class CPlxDocument;
class CProMainWindow;
class CStatusBarProgress;
class wxBitmap;
class wxRect;
class wxDC;
class wxGauge;
class wxHtmlEasyPrinting;
class wxPageSetupDialogData;
class wxPrintDialogData;
class wxPrintout;
class wxPrintData;
class wxStatusBar;

class CMainFrame : public wxFrame,
                   public CAnalysisDialogHost,
                   public CMeterTileHost,
                   public CEEGDisplayHost,
                   public CPrintPages,
                   public CChartDocumentHost,
                   public CDisplayScaling,
                   public CDocumentFrame
{
public:
    // The media controls' engines (CMediaControls), under the names the frame's callers know.
    using MediaInitializer = CMediaControls::Initializer;
    // Opens a file with the system's default application for its type.
    using Launcher = std::function<bool(const wxString& path)>;

    // The program's file chooser (CFileChooser), under the names the frame's callers know.
    using FileChooserRequest = CFileChooser::Request;
    using FileChooserAnswer = CFileChooser::Answer;
    using FileChooser = CFileChooser::Answerer;

    static void SetMediaInitializer(MediaInitializer initializer)
    {
        CMediaControls::SetInitializer(std::move(initializer));
    }
    static wxMediaCtrl* CreateMediaCtrl(wxWindow* parent, int id) { return CMediaControls::Create(parent, id); }
    static void SetLauncher(Launcher launcher);
    static bool LaunchDefaultApplication(const wxString& path);
    static void SetFileChooser(FileChooser chooser) { CFileChooser::SetAnswerer(std::move(chooser)); }
    static FileChooserAnswer ChooseFile(wxWindow* parent, const FileChooserRequest& request)
    {
        return CFileChooser::Choose(parent, request);
    }

    // The number of meter tiles and the name of meter pane k: fixed English names, so that a
    // layout saved in one language is read in every other.
    static constexpr int NUM_METER_TILES = 32;
    static wxString MeterPaneName(int k);
    static constexpr const wchar_t* TIME_PANE_NAME = L"Time";
    // A loaded layout brings the captions of the language it was saved in: the translated
    // captions of the toolbar, meter and time panes in the running language again.
    void ApplyPaneCaptions();

    // The three playback engines in the order they are tried.
    static const wxString (&MEDIA_BACKENDS)[3];
    // The toolkit's manager flags with live resizing.
    static constexpr unsigned AUI_MANAGER_FLAGS = 457;

    CMainFrame();
    // The frame of the application host: its document, style sheet, printing and folders.
    CMainFrame(CFrameHost& host, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
               const wxSize& size, long style);
    ~CMainFrame() override;

    // ---- Printing of the shown window's image (one page).
    // Page range of the printout: one page, 1 to 1.
    void GetPageInfo(int* min_page, int* max_page, int* first_page, int* last_page) override;
    // The image scaled into the printable area (aspect kept); "PAGE %d" without an image.
    bool PrintPage(wxDC* dc, const wxBitmap& image, int page) override;

    // ---- Batch conversion of first-generation files (CMainFrameConversion.cpp).
    // Converts every first-generation file ("zvd") of the folder and of its sub-folders
    // without a point in their name into the output folder; a name taken there is never
    // replaced: the result goes to the first free name (base, base_1, ...).
    void ConvertPm1FilesInDir(wxString folder, wxString output_folder);
    // True when the file was converted into the output folder.
    bool ConvertPm1File(wxString path, wxString output_folder);
    // Calls take with the full path and the extension (the text after the last point of the
    // name, empty without one) of every entry of the folder, files and folders, hidden ones
    // included, in the file system's order; nothing when the folder cannot be opened.
    static void ForEachFolderEntry(const wxString& folder,
                                   const std::function<void(const wxString& path, const wxString& extension)>& take);

    // The page set-up dialog, the print dialog and one printer run of the print commands;
    // tests replace them. A dialog answers wxID_OK or wxID_CANCEL and leaves the choices in
    // the record; a run answers wxPRINTER_NO_ERROR, wxPRINTER_CANCELLED or wxPRINTER_ERROR.
    struct PrintSeams
    {
        std::function<int(wxWindow* parent, wxPageSetupDialogData& setup)> page_setup;
        std::function<int(wxWindow* parent, wxPrintDialogData& data)> print_dialog;
        std::function<int(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout)> print_run;
    };
    static void SetPrintSeams(PrintSeams seams);

    // Adds a meter tile for the channel (mapped index) to the current view.
    void AddVoltmeter(int mapped_index) override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    // ---- Lifecycle.
    void CloseAdvancedDialogs();
    // An offline analysis dialog of that type closed: its slot forgets it. Types without a
    // slot (8, 11, 14 and any outside 0 to 14) change nothing.
    void AdvancedDialogClosed(int type) override;
    // The slot of an analysis type, or -1 for a type without one.
    static int AnalysisDialogSlot(int type);
    // The open dialog of an analysis type, or null.
    wxWindow* GetAnalysisDialog(int type) const;
    // Keeps the open dialog of an analysis type with a slot; the launchers fill the slots.
    void SetAnalysisDialog(int type, wxWindow* dialog);
    void StopMacro(bool update_toolbar);
    // Makes macro `index` current and runs it; an index outside the list stops the runner.
    void RunMacro(int index);
    // Runs steps of the current macro until one waits or it ends.
    void ProcessMacroObject();
    const CMacroRunner& GetMacroRunner() { return Runner(); }
    // The picture of the window the frame shows: the main recording window (mode 0); the
    // null bitmap for the analysis, scope and Fourier windows, which draw no picture of
    // themselves yet, and for any other mode.
    wxBitmap GetScreenBitmap();

    // ---- Files.
    // What a file is taken for, by a case-sensitive search of its extension.
    enum class FileKind
    {
        DATA,
        SETTINGS,
        OUTPUT_SEQUENCE,
        FIRST_GENERATION,
        UNKNOWN
    };
    static FileKind KindOfFile(const wxString& path);
    // The outside converter of first-generation files, looked for in the working folder.
    static constexpr const wchar_t* CONVERTER_PROGRAM = L"ZvoFileConverter.exe";

    void OpenFile(wxString path);
    void OpenNewFile(bool save_settings_first);
    // Imports the EDF file into the document the caller prepared and saves it as a data
    // file of the same folder and base name; a failed import leaves a new empty document.
    void ImportEDFFile(wxString path);
    // Imports every text file ("txt" or "csv" in any case) of the folder and of its
    // sub-folders without a point in their names; the results go to the output folder.
    void ImportTextFilesInDir(wxString folder, wxString output_folder);
    // Imports one text file of a batch with the working text-import record and saves the
    // result in the output folder under the file's base name; a name an earlier file of the
    // batch took gets "_1", "_2" ... True when imported and saved.
    bool ImportOneTextFile(wxString path, wxString output_folder);
    void UpdateRecentFilesMenu();
    // The full path of a help document found in the search folders, the application's
    // data folder or its "help" sub-folder; the name itself when it is nowhere.
    wxString FindValidFile(wxString name);
    // The outside converter (empty: the bare name in the working folder at the time of the
    // conversion) and how long it may stay silent before it is no longer watched.
    void SetConverterProgram(const wxString& path) { m_converter_program = path; }
    void SetConverterSilenceLimit(int seconds) { m_converter_silence_limit = seconds; }

    // ---- Saving (CMainFrameSaving.cpp).
    // Saves the open data file under its name; an untitled, missing or unwritable file
    // goes to Save As. A failed write is shown with its error text and keeps the name and
    // the unsaved state. True only when the document was written.
    bool SaveFile() override;
    // Asks for a name and a kind and writes the data file, the settings file, the
    // output-sequence file or the journal; prepare brings the window state into the
    // document first. True when a data file was written.
    bool SaveFileAs(bool prepare);
    // The shown centre window takes the keyboard back after a save: a file chooser that
    // closed leaves no window of the frame with it, and the frame's keys (Ctrl+R) reached
    // nothing until the user clicked.
    void TakeKeyboardBack();
    // Brings the toolbars' and panes' visibility, the view's layout and the EEG display's
    // montages into the document.
    void PreFileSave();

    // ---- Macro sheets (CMainFrameMacroSheets.cpp).
    // Reloads every "*.csv" sheet of the document's macro-sheet folder; with exactly one
    // sheet, that sheet becomes the current one.
    void UpdateMacroSheets();
    // Appends the rows of one sheet file to the sheet and starts it at row 0; a file that
    // cannot be opened leaves the sheet as it was.
    static void LoadMacroSheet(wxString path, MacroSheetData& sheet);
    const std::map<wxString, MacroSheetData>& GetMacroSheets() const { return m_macro_sheets; }
    const wxString& GetCurrentMacroSheet() const { return m_current_macro_sheet; }
    bool SaveExistingFileIfNeeded(bool save_without_asking);
    // Opens the file with the system's default application (the launcher tests replace).
    void OpenHelperFile(const wxString& path);
    // The group behind the Settings menu.
    CSettingGroup& GetSettingGroup() { return m_setting_group; }
    const wxString& GetExperimentFileName() const { return m_experiment_file_name; }
    bool AreExperimentPagesAvailable() const { return m_experiment_pages_available; }

    // ---- Title, menus and refresh.
    void UpdateTitle();
    void OnFileChanged();
    void OnDataChanged() override;
    void OnDisplayDataChanged() override;
    void FindHardware();
    void EnableMenuItems();
    void UpdateSettingsMenu();
    void UpdateExperimentMenu();
    void UpdateScriptingMenu();
    void EmailIfCrashed();
    // The mail transfer program with its arguments, for every frame: "/usr/sbin/sendmail -t"
    // by default (also after setting an empty command). Tests set a fake.
    static constexpr const wchar_t* DEFAULT_MAIL_COMMAND = L"/usr/sbin/sendmail -t";
    static void SetMailCommand(const wxString& command);
    static const wxString& GetMailCommand();
    // ---- Mail (CMainFrameMail.cpp).
    // The mailbox of bug reports, for every frame; empty: the user is asked for one.
    static void SetBugReportAddress(const wxString& address);
    static const wxString& GetBugReportAddress();
    // Sends the message with the frame's mail command, first asking for a recipient when
    // it has none; false when the user gave none or the send failed.
    bool SendMail(wxMailMessage& message);
    // The three crash files as attachments (settings, information, data), to the bug-report
    // mailbox, with the subject.
    wxMailMessage CrashFilesMessage(const wxString& subject) const;
    // The request to mail the crash files by hand, shown when a report could not be sent.
    void ShowManualMailRequest();

    // ---- Help, web and About (CMainFrameHelp.cpp).
    // Opens a web address in the default browser. Tests replace it.
    using BrowserLauncher = CBrowserOpener::Launcher;
    // Whether a key is held now. Tests replace it.
    using KeyStateReader = std::function<bool(wxKeyCode key)>;
    static void SetBrowserLauncher(BrowserLauncher launcher);
    // Opens the address (a web address or a local page) in the default browser, or hands
    // it to the launcher a test set.
    static void OpenInBrowser(const wxString& address);
    static void SetKeyStateReader(KeyStateReader reader);
    // The home page and the tutorial-video page, for every frame; empty by default, and an
    // empty address opens nothing. The user page is the home page followed by "/users/".
    static void SetWebAddresses(const wxString& home_page, const wxString& videos_page);

    // ---- Toolbars, panes and views.
    void UpdateViewToolBar();
    // The views label's pop-up menu: a separator, "Edit View", "Save View" and, past the
    // default view, "Delete View"; empty while acquisition runs. The caller owns it.
    wxMenu* CreateViewLabelMenu();
    void UpdateMacroToolBar();
    void RepositionToolbarsIfNeeded();
    void RenameView();
    void ViewChanged();
    void SaveViewPerspective();
    void UpdateToolBarsVisibility();
    void SaveToolBarsVisibility();
    void LoadToolBarsVisibility();
    void UpdateVoltmeterVisibility();
    // Switches the metabolic mixing-chamber panel of the main recording window; no menu or
    // tool is bound to it.
    void OnMetabolicMCPanel(wxCommandEvent& event);
    bool ShowToolTips() { return true; }
    void UpdateToolBar() {}

    // ---- Recording state.
    // The Record tool's start: false when the document refuses (it told the user why).
    bool StartRecording();
    // The external-device timer's period for a sampling speed: 1000 / speed ms, never
    // below 100 ms.
    static int RecordTimerPeriod(float sampling_speed);
    // The Record tool while acquiring: stops a recording, turns a preview into one.
    void StopRecording();
    void OnRecordingStarted(bool record) override;
    // code: why the recording thread ended by itself, 0 for no failure.
    void OnRecordingStopped(bool thread_stopped, int code = 0) override;
    void SetPreviewSaveDataMode(bool save) override;
    void UpdateAdvancedWindows();
    void SwitchtoMainWindow();
    void UpdateGraph(bool now) override;
    void PrintHtml(const wxString& html, const wxString& folder) override;

    // ---- News forwarded by the application object (handlers of other subsystems).
    void OnEventDetected(int event_index);
    void OnDataAcquired() override;
    void OnAcqSettingsChanged() override;
    void OnAcquiredSweep() override;
    void OnStimChangedBySeq() override;
    void SaveMultipleChartFile(unsigned part) override;
    void OnAddOnlinePVLoopDataToJournal();
    void OnAddOnlineBPDataToJournal(long bar);
    void OnAddOnlineMBDataToJournal();
    void OnAddOnlineMCDataToJournal();
    void OnAddOnlineOSBDataToJournal();
    // ---- The image and media panes (CMainFrameImageWindow.cpp).
    // The data module's current picture into the image window; `show` (and any running
    // acquisition) also shows the pane and sizes it to the picture.
    void ShowImageInWindow(bool show) override;
    // Plays the data module's current media file in the media pane, or opens it in the
    // default application when the control cannot load it.
    void ShowMediaInWindow() override;
    void ShowColorInImageWindow() override;
    // The text display record of the macro runner in the image window.
    void ShowTextInImageWindow();
    void OnTestReportDataToJournal();
    // Data text for the journal panel, which sends it by its redirect mode.
    void AddtoJournal(const wxString& text) override;
    // The journal table's number of columns; setting it keeps it in the display settings.
    int GetNumColumns() override;
    void SetNumColumns(int columns) override;
    CProgressSink* EEGProgress() override;
    // The metabolic calculations dialog; also reached by the metabolic-cart panel's
    // analysis button through the application object.
    void OnOfflineMetabolicCalc(wxCommandEvent& event);
    // The metabolic window of the mixing-chamber kind; the analysis button's short-cut only.
    void OnOfflineMixingChamberCalc(wxCommandEvent& event);
    // The online XY panel and the meter tiles of the current view.
    void UpdateOnlineXY();

    // ---- Read access for other windows and the tests.
    CProMainWindow* GetMainWindow() const { return m_main_window; }
    CJournalPanel* GetJournalPanel() const { return m_journal_panel; }
    CAnalysisWindow* GetAnalysisWindow() const { return m_analysis_window; }
    CScopeWindow* GetScopeWindow() const { return m_scope_window; }
    CFFTWindow* GetFFTWindow() const { return m_fft_window; }
    wxPanel* GetMainPanel() const { return m_main_panel; }
    zvoVoltText* GetMeterTile(int k) const;
    zvoVoltText* GetTimeTile() const { return m_time_tile; }
    wxAuiManager& GetAuiManager() { return m_aui_manager; }
    wxAuiToolBar* GetMainToolBar() const { return m_main_toolbar; }
    wxAuiToolBar* GetViewsToolBar() const { return m_views_toolbar; }
    wxAuiToolBar* GetMacroToolBar() const { return m_macro_toolbar; }
    wxMediaCtrl* GetMediaCtrl() const { return m_media_ctrl; }
    wxGauge* GetProgressGauge() const { return m_progress_gauge; }
    wxMenu* GetViewMenu() const { return m_view_menu; }
    wxMenu* GetRecentFilesMenu() const { return m_recent_files_menu; }
    int GetWindowMode() const { return m_window_mode; }
    bool IsImagePaneShown() const { return m_image_pane_shown; }
    bool IsEyeTrackingPaneShown() const { return m_eye_tracking_pane_shown; }
    bool IsVideoPlaybackPaneShown() const { return m_video_playback_pane_shown; }
    wxPanel* GetVideoPreviewPanel() const { return m_video_preview_panel; }
    bool IsEEGPaneShown() const { return m_eeg_pane_shown; }
    bool IsBioFeedbackPaneShown() const { return m_biofeedback_pane_shown; }
    bool IsIMUPaneShown() const { return m_imu_pane_shown; }
    int GetAnalysisButtonIndex() const { return m_analysis_button_index; }
    bool IsVoltmeterShown() const { return m_voltmeter_shown; }
    bool IsRecording() const { return m_is_recording; }
    const wxString& GetFileName() const { return m_file_name; }
    const wxString& GetSettingsFileName() const { return m_settings_file_name; }
    const wxString& GetAppSupportFolder() const { return m_app_support_folder; }
    // The application's data folder, where help documents are looked for after the search
    // folders.
    void SetAppSupportFolder(const wxString& folder) { m_app_support_folder = folder; }
    // The label under which a command is shown: the menu item's, else the tool's, else the
    // command table's.
    wxString GetCommandLabel(int id) const;

    wxHtmlEasyPrinting* m_html_printer = nullptr;

private:
    friend class CMainFrameTestPeer;
    friend class CMainFrameMacroServices;
    // The command table names the handlers below.
    friend class CMainFrameCommands;

    // The macro runner, made with its services on first use.
    CMacroRunner& Runner();
    static Launcher& CurrentLauncher();

    // ---- Construction (one function per group of controls).
    void SetMemberDefaults();
    void CreateControls();
    void CreateMenuBar();
    wxMenu* CreateFileMenu();
    wxMenu* CreateEditMenu();
    wxMenu* CreateViewMenu();
    wxMenu* CreateToolsMenu();
    wxMenu* CreateSettingsMenu();
    wxMenu* CreateAdvancedMenu();
    wxMenu* CreateExtDevicesMenu();
    wxMenu* CreateHelpMenu();
    void CreateStatusBarAndGauge();
    void CreateToolBars();
    void CreateMainToolBar();
    void CreateViewsToolBar();
    void CreateMacroToolBar();
    wxAuiToolBar* CreateChoiceToolBar(int id, int label_tool, const char* const* picture, const wxString& tooltip,
                                      int first_choice, const wxString& choice);
    void AddToolBarPane(wxAuiToolBar* toolbar, const wxString& name, const wxString& caption, int position, bool fixed);
    void CreateMainPanel();
    void CreateCentreWindows();
    void CreateSideWindows();
    void CreateMediaControl();
    void AddWindowPanes();
    void CreateVideoPreviewPanel();
    void AddSidePane(wxWindow* window, const wxString& name, int direction, int layer, const wxSize& floating,
                     bool floats);
    void CreateMeterTiles();
    void CreateTimeTile();
    void RecordToolBarSizes();
    void CreateAcceleratorTable();
    // The frame's own events (size, idle, close, panes, scroll bar, timers); the commands
    // come from the command table.
    void BindWindowEvents();
    void ShowTipOfTheDayAtStartUp();
    // Shows the next tip of "Tips.txt" in the working folder, if there is that file, and
    // keeps whether to show tips at start-up and where the next tip begins.
    void ShowTips();
    // ---- Settings selection and exercise pages (CMainFrameSettings.cpp).
    wxString ResolveSettingPath(const wxString& path) const;
    void OpenSettingCompanions(const wxString& folder, const wxString& name, const wxString& full_name,
                               const wxString& setup_prefix);
    // Opens every file of the folder of the chosen exercise that begins with the first of
    // the page prefixes (name, "_", page word, suffix) that any file begins with.
    void OpenExperimentPages(const wxArrayString& prefixes);
    void SetToolBarPaneBestSizes();
    // The pane layout that ends the file-change refresh.
    void ApplyFileChangeLayout();
    // Whether the window's pane is shown (false without the window); shows or hides it.
    bool IsPaneShown(wxWindow* window);
    void ShowPane(wxWindow* window, bool show);
    // The image window takes the picture of the image mark at the media cursor, if any.
    void UpdateImageIfNeeded();
    // Gives the image pane that outer size and lays the panes out again.
    void SizeImagePane(const wxSize& size);
    // The current view may be changed: the default view alone is first copied into a new
    // current view; among other views it is refused with a message. False when refused.
    bool MakeCurrentViewEditable();
    void SetToolPicture(int id, const char* const* xpm);
    // `menu` under `title` at place `index` of the bar, the menu there deleted; appended,
    // and `index` its place, while `index` is below 0.
    static void PlaceMenu(wxMenuBar& bar, wxMenu* menu, const wxString& title, int& index);
    void SetStatusField0(const wxString& text);
    // The end of a batch: its text in the status bar and the progress gauge back at 0.
    void ShowBatchDone(const wxString& text);
    // A file to open, one that exists, from `folder` with the filters of `wildcard`.
    FileChooserAnswer ChooseFileToOpen(const wxString& message, const wxString& folder, const wxString& wildcard,
                                       const wxString& window_name = wxString());
    // The folder a batch reads (it must exist) and the one it writes the converted files
    // to; false when either chooser is cancelled.
    bool ChooseBatchFolders(const wxString& source_message, wxString& source, wxString& output);
    bool LoadDataFile(const wxString& path);
    bool LoadSettingsFile(const wxString& path);
    void ForgetHalfLoadedDocument();
    int LoadDocumentFile(const wxString& path);
    // The journal panel takes the document's working copies of the journal and its table.
    void LoadJournalWorkingCopies();
    // The journal and its table as the journal panel holds them, for the data file (none
    // without the panel); 0 or the panel's code.
    int CopyJournal(std::optional<CJournalBytes>& journal);
    // The document written to its own file with the journal panel's journal, under the busy
    // cursor; 0, or the journal's or the writer's code (nothing written when the journal
    // could not be taken).
    int SaveDocumentInPlace();
    // Writes the chosen path by its extension; 0, the writer's code, or 0 with nothing
    // written for an extension of no kind.
    int SaveFileByExtension(const wxString& path, const std::optional<CJournalBytes>& journal, bool& data_file_written);
    // A name that Save As completed with an extension names an existing file: the user is
    // asked before it is replaced.
    bool ConfirmReplace(const wxString& path);
    void ShowSaveError(int code);
    // ---- Import (CMainFrameImport.cpp).
    void ImportTextFile(const wxString& path);
    void ImportEDFCommand(const wxString& path);
    // The Default Setting command, run for an import that starts from the defaults.
    void DefaultSettingsForImport();
    // The imported document shown and saved under the frame's file name.
    void FinishImport();
    // A failed import of path: the log's message and a new empty document.
    void ImportFailed(const wxString& path, int code);
    // An export's result: true for 0, else the code's text in an error box and false.
    bool ShowExportError(int code);
    // The same, the text of the code followed by what it concerns (the files not written).
    bool ShowExportError(int code, const wxString& detail);
    // The modal two-cursor calculation of kind 0 to 3 on the document's calculation channel;
    // on OK its values go to the journal and its ticked parameters to the kind's mask.
    void OpenTwoCursorCalculation(int kind);
    // The converter's path; empty, with the log's message, when it is not there.
    wxString FindConverter();
    wxString ConvertFirstGenerationFile(const wxString& source);
    wxString RunConverter(const wxString& converter, const wxString& source, const wxString& output_folder);
    class ConverterProcess;
    bool ReadConverterOutput(ConverterProcess& process);
    static wxString ConverterLineText(const std::string& bytes);
    bool ShowConverterLine(const wxString& line);
    void EnableFileTools(bool enable);

    // ---- Edit and navigation (CMainFrameEdit.cpp).
    // A picture of the window the frame shows; empty outside the main recording window.
    wxBitmap ShownWindowBitmap();
    void MoveCursorByArrowKey(wxCommandEvent& event, bool right);

    // ---- Handlers of the frame's events and of its command table.
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnExit(wxCloseEvent& event);
    void OnExitApp(wxCommandEvent& event);
    void OnPrintAll(wxCommandEvent& event);
    void OnMediaLoaded(wxMediaEvent& event);

    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveAs(wxCommandEvent& event);
    void OnEmailDocument(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnBatchImport(wxCommandEvent& event);
    void OnImportSettingFromFile(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnDocProperties(wxCommandEvent& event);
    void OnBatchConvertPm1Files(wxCommandEvent& event);
    void OnThemeSave(wxCommandEvent& event);
    void OnThemeLoad(wxCommandEvent& event);
    void OnFilePrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    void OnPrintJournal(wxCommandEvent& event);
    void OnMRUFile(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnJrnlEdit(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnToolBarMain(wxCommandEvent& event);
    void OnToolBarViews(wxCommandEvent& event);
    void OnToolBarMacro(wxCommandEvent& event);
    // Shows a hidden toolbar pane or hides a shown one; a shown toolbar that would reach
    // past the frame's right edge floats when may_float. Returns whether it is shown now.
    bool ToggleToolBarPane(wxAuiToolBar* toolbar, bool may_float);
    // Sets or clears a bit of the document's toolbar-visibility word.
    void SetToolBarBit(uint64_t bit, bool on);
    void OnToolBarRecord(wxCommandEvent& event);
    void OnStatusbarClick(wxCommandEvent& event);
    void OnStimPreferences(wxCommandEvent& event);
    void OnVoltmeterPanel(wxCommandEvent& event);
    void OnToggleChannelBar(wxCommandEvent& event);
    void OnShowImageWindow(wxCommandEvent& event);
    void OnShowMediaWindow(wxCommandEvent& event);
    void OnIMUDisplay(wxCommandEvent& event);
    void OnMainWindowClick(wxCommandEvent& event);
    void OnAnalysisClick(wxCommandEvent& event);
    void OnFftWindowClick(wxCommandEvent& event);
    void OnOnlineXYPanel(wxCommandEvent& event);
    void OnJournalClick(wxCommandEvent& event);
    void OnMarksClick(wxCommandEvent& event);
    // Moves the display to the marks dialog's go-to times (CMainFrameDialogCommands.cpp);
    // false when it stays as it was.
    static bool GoToMarkTimes(CPlxDocument& document, double start, double end);
    void OnMarksAdd(wxCommandEvent& event);
    void ResetMarkLocation(wxCommandEvent& event);
    void DisplayImageMarks(wxCommandEvent& event);
    void OnResetChSize(wxCommandEvent& event);
    void OnDisplayHalf(wxCommandEvent& event);
    void OnDisplayZoom(wxCommandEvent& event);
    void OnDisplayDouble(wxCommandEvent& event);
    void OnDisplayZoomUndo(wxCommandEvent& event);
    void AutoScaleAll(wxCommandEvent& event);
    void AutoOffsetAll(wxCommandEvent& event);
    void OnSetTwoCursors(wxCommandEvent& event);
    void OnSetOneCursor(wxCommandEvent& event);
    void OnToolbarClick(wxCommandEvent& event);
    void OnViewLabelClick(wxCommandEvent& event);
    void OnViewEdit(wxCommandEvent& event);
    void OnViewSavePerspective(wxCommandEvent& event);
    void OnViewDelete(wxCommandEvent& event);
    void OnViewCreateNew(wxCommandEvent& event);
    void OnViewCreateNewCopy(wxCommandEvent& event);
    void OnViewRename(wxCommandEvent& event);
    void OnSetView(wxCommandEvent& event);
    void OnShowVideoPlaybackWindow(wxCommandEvent& event);
    void OnSetVideoOffset(wxCommandEvent& event);
    void OnShowEyeTrackingWindow(wxCommandEvent& event);
    void OnShowVideoPreviewWindow(wxCommandEvent& event);
    void OnAddAllDataToJournal(wxCommandEvent& event);
    void OnAddTitleToJournal(wxCommandEvent& event);
    void OnAddChDataToJournal(wxCommandEvent& event);
    void OnAddImageToJournal(wxCommandEvent& event);
    void OnAddMeterDataToJournal(wxCommandEvent& event);
    void OnAddMeterTitleToJournal(wxCommandEvent& event);
    void OnAddFFTTitleToJournal(wxCommandEvent& event);
    void OnAddFFTDataToJournal(wxCommandEvent& event);
    void OnFindHardware(wxCommandEvent& event);
    void OnFind(wxCommandEvent& event);
    void OnFindNext(wxCommandEvent& event);
    void OnAutoFind(wxCommandEvent& event);
    void OnAutoMarkMoved(wxCommandEvent& event);
    void GoToTime(wxCommandEvent& event);
    void OnLockCursors(wxCommandEvent& event);
    void OnEditBlock(wxCommandEvent& event);
    void OnDownSample(wxCommandEvent& event);
    void CropData(wxCommandEvent& event);
    void OnPlayBack(wxCommandEvent& event);
    void OnSendEEGTableToJournal(wxCommandEvent& event);
    void OnCalcSpiroData(wxCommandEvent& event);
    void OnCalcECGData(wxCommandEvent& event);
    void OnCalcBPData(wxCommandEvent& event);
    void OnCalcPeakData(wxCommandEvent& event);
    void OnLoadSettingsGroup(wxCommandEvent& event);
    void OnManageSettings(wxCommandEvent& event);
    void OnDefaultSetting(wxCommandEvent& event);
    void OnSelectSetting(wxCommandEvent& event);
    void OnExptIntro(wxCommandEvent& event);
    void OnExptBackGround(wxCommandEvent& event);
    void OnExptSetup(wxCommandEvent& event);
    void OnExptLab(wxCommandEvent& event);
    void OnExptAppendix(wxCommandEvent& event);
    void OnManageScripts(wxCommandEvent& event);
    void OnExecuteScript(wxCommandEvent& event);
    void OnPVLoopPanel(wxCommandEvent& event);
    void OnOfflinePVLoopCalc(wxCommandEvent& event);
    void OnBPPanel(wxCommandEvent& event);
    void OnOfflineBPCalc(wxCommandEvent& event);
    void OnBioFeedbackCalc(wxCommandEvent& event);
    void OnOfflineECGCalc(wxCommandEvent& event);
    void OnExportRRInterval(wxCommandEvent& event);
    void OnOfflineCACalc(wxCommandEvent& event);
    void OnOfflineActionPotentialCalc(wxCommandEvent& event);
    void OnOfflineERGCalc(wxCommandEvent& event);
    void OnCalibrateGases(wxCommandEvent& event);
    void OnCalibrateFlowHead(wxCommandEvent& event);
    void OnMetabolicPanel(wxCommandEvent& event);
    void OnEEGViewMontage(wxCommandEvent& event);
    void OnOfflineERPCalc(wxCommandEvent& event);
    void OnExportEEGSegments(wxCommandEvent& event);
    void OnOfflineDRCalc(wxCommandEvent& event);
    void OnOfflineLymphaticContractionsCalc(wxCommandEvent& event);
    void OnOfflineRespiratoryCalc(wxCommandEvent& event);
    void OnOSBPanel(wxCommandEvent& event);
    void OnOfflineSpikeCalc(wxCommandEvent& event);
    void OnStimulusResponseCalc(wxCommandEvent& event);
    void OnAutoMarkPeakAnalysis(wxCommandEvent& event);
    void OnExportEyeTrackingData(wxCommandEvent& event);
    void OnSyncMainWindow(wxCommandEvent& event);
    void OnAdvancedAnalysisShortCut(wxCommandEvent& event);
    void OnExtDevEnableClicked(wxCommandEvent& event);
    void OnExtDevSetupClicked(wxCommandEvent& event);
    void OnShowTipOfTheDay(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnQuickStart(wxCommandEvent& event);
    void OnQuickStart2(wxCommandEvent& event);
    void OnWebPage(wxCommandEvent& event);
    void OnWebVideos(wxCommandEvent& event);
    void OnFocalHelp(wxCommandEvent& event);
    void OnGanzfeldHelp(wxCommandEvent& event);
    void OnLanguageChange(wxCommandEvent& event);
    void OnAboutApp(wxCommandEvent& event);
    void OnReportBug(wxCommandEvent& event);
    void OnCheckUpdate(wxCommandEvent& event);
    void OnSetConfiguration(wxCommandEvent& event);
    void DeleteUserPreferences(wxCommandEvent& event);
    void OnStart(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnEditMacro(wxCommandEvent& event);
    void OnRunMacro(wxCommandEvent& event);
    void OnCursorsChange(wxCommandEvent& event);
    void OnEEGCursorsChange(wxCommandEvent& event);
    void OnPresetMarkFire(wxCommandEvent& event);
    void OnKeyboardChMenu(wxCommandEvent& event);
    void OnKeyLeft(wxCommandEvent& event);
    void OnKeyRight(wxCommandEvent& event);
    void OnKeyReturn(wxCommandEvent& event);
    void OnShowTimeWindow(wxCommandEvent& event);
    void EditMeter(wxCommandEvent& event);
    // Update-UI handlers: each sets its item from the frame's state and never reports.
    void OnJrnlEditUpdate(wxUpdateUIEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnUpdateToolBarMain(wxUpdateUIEvent& event);
    void OnUpdateToolBarViews(wxUpdateUIEvent& event);
    void OnUpdateToolBarMacro(wxUpdateUIEvent& event);
    void OnUpdateToolRecord(wxUpdateUIEvent& event);
    void UpdateDisplayImageMarksMenu(wxUpdateUIEvent& event);
    void UpdateAutoOffsetAllMenu(wxUpdateUIEvent& event);
    void OnLockCursorsUpdate(wxUpdateUIEvent& event);
    void OnUpdateOnlinePVMenu(wxUpdateUIEvent& event);
    void OnUpdateOnlineBPMenu(wxUpdateUIEvent& event);
    void OnUpdateOnlineMCMenu(wxUpdateUIEvent& event);
    void OnExtDevMenuEnableUpdate(wxUpdateUIEvent& event);
    // Timers, scroll bar and pane close.
    void OnExtDevRecordTimer(wxTimerEvent& event);
    void OnPlayBackTimer(wxTimerEvent& event);
    void OnMacroTimer(wxTimerEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);

    // ---- Document, printing and layout.
    CFrameHost* m_host = nullptr;
    CPlxDocument* m_document = nullptr;
    wxPrintData* m_print_data = nullptr;
    wxPageSetupDialogData* m_page_setup_data = nullptr;
    wxAuiManager m_aui_manager;
    CSettingGroup m_setting_group;
    CTextImportParameters m_text_import_parameters;
    // The data files the running batch import has written so far.
    std::set<wxString> m_batch_import_names;

    // ---- Windows, panes, menus and toolbars.
    CProMainWindow* m_main_window = nullptr;
    wxStatusBar* m_status_bar = nullptr;
    wxGauge* m_progress_gauge = nullptr;
    // The engine's progress shown in the two above; handed to the data module.
    std::unique_ptr<CStatusBarProgress> m_progress_sink;
    wxMenu* m_settings_menu = nullptr;
    wxMenu* m_advanced_menu = nullptr;
    wxMenu* m_view_menu = nullptr;
    wxMenu* m_recent_files_menu = nullptr;
    wxMenu* m_ext_devices_menu = nullptr;
    wxAuiToolBar* m_main_toolbar = nullptr;
    wxAuiToolBar* m_views_toolbar = nullptr;
    wxAuiToolBar* m_macro_toolbar = nullptr;
    wxMediaCtrl* m_media_ctrl = nullptr;
    // Stands in the "Media" pane when no playback engine could be started.
    wxWindow* m_media_placeholder = nullptr;
    CAnalysisWindow* m_analysis_window = nullptr;
    CScopeWindow* m_scope_window = nullptr;
    CFFTWindow* m_fft_window = nullptr;
    COnlineXYpanel* m_online_xy_panel = nullptr;
    CJournalPanel* m_journal_panel = nullptr;
    CEEGDisplay* m_eeg_display = nullptr;
    zvoImageDisplay* m_image_display = nullptr;
    CzvoEyeTrackingDisplay* m_eye_tracking_display = nullptr;
    CBioFeedbackDisplay* m_biofeedback_display = nullptr;
    CzvoIMUDisplayGC* m_imu_display = nullptr;
    CVideoPlaybackPanel* m_video_playback_panel = nullptr;
    // The live picture of a video capture device; says so while none is available.
    wxPanel* m_video_preview_panel = nullptr;
    zvoVoltText* m_meter_tiles[NUM_METER_TILES] = {};
    zvoVoltText* m_time_tile = nullptr;
    wxPanel* m_main_panel = nullptr;
    wxBoxSizer* m_main_sizer = nullptr;
    int m_advanced_menu_index = -1;
    int m_ext_devices_menu_index = -1;
    const char* const* m_record_tool_xpm = nullptr;
    const char* const* m_preview_tool_xpm = nullptr;
    const char* const* m_stop_tool_xpm = nullptr;
    int m_toolbar_height = 0;
    int m_main_toolbar_width = 0;
    int m_views_toolbar_width = 0;
    int m_macro_toolbar_width = 0;
    bool m_eeg_pane_shown = false;
    bool m_image_pane_shown = false;
    bool m_eye_tracking_pane_shown = false;
    bool m_video_playback_pane_shown = false;
    bool m_biofeedback_pane_shown = false;
    bool m_imu_pane_shown = false;
    // What the status bar shows of the data module's status, and the converter's line count.
    CStatusInfo m_status_shown;
    int m_converter_progress = 0;
    wxString m_converter_program;
    int m_converter_silence_limit = 60;

    // ---- Window state.
    int m_window_mode = 0;
    CMainWinChView* m_current_view = nullptr;
    bool m_is_recording = false;
    bool m_start_requested = false;
    bool m_page_setup_done = false;
    bool m_voltmeter_shown = false;
    int m_analysis_button_index = 0;
    bool m_experiment_pages_available = false;
    wxMenu* m_experiment_menu = nullptr;
    int m_experiment_menu_index = -1;
    int m_image_pane_border[2] = {-1, -1};

    // ---- Folders and file names.
    wxString m_startup_folder;
    wxString m_app_support_folder;
    wxString m_last_folder;
    wxString m_file_name;
    // The name and part counter under which the parts of a multiple-chart recording are saved.
    wxString m_multiple_chart_base_name;
    int m_multiple_chart_part = 0;
    wxString m_settings_file_name;
    wxString m_experiment_file_name;
    wxString m_record_file_name;

    // ---- Timers.
    wxTimer* m_ext_device_timer = nullptr;
    wxTimer* m_playback_timer = nullptr;
    wxTimer* m_macro_timer = nullptr;

    // ---- Macro runner: the engine's runner over the frame's services (CMainFrameMacroRunner.cpp).
    std::unique_ptr<CMainFrameMacroServices> m_macro_services;
    std::unique_ptr<CMacroRunner> m_macro_runner;
    // Every sheet of the macro-sheet folder by file name, and the one sheet-reading steps use.
    std::map<wxString, MacroSheetData> m_macro_sheets;
    wxString m_current_macro_sheet;
    CHtmlMsgDialog* m_macro_message_dialog = nullptr;

    // ---- Modeless analysis dialogs, one slot per analysis type with such a dialog, in the
    // order PV loop, blood pressure, calcium, action potential, ECG, dose response,
    // respiratory, metabolic, second metabolic, ERP, lymphatic, spikes.
    static constexpr int NUM_ANALYSIS_DIALOGS = 12;
    wxWindow* m_analysis_dialogs[NUM_ANALYSIS_DIALOGS] = {};

    wxDECLARE_CLASS(CMainFrame);
};
