// The main recording window in the centre pane of the main frame.
#pragma once

#include "CAxisLabelsOwner.h"
#include "CDisplayScaling.h"
#include "CMarkingStream.h"

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class CBPBarPanel;
class CDacChannelSettings;
class CMainChartPanel;
class CMark;
class CMarkingMessage;
class CMetabolicBarPanel;
class COnlineMCPanel;
class COSBBarPanel;
class CPVLoopBarPanel;
class CPlxDocument;
class CStimToolBarPanel;
class CSweepGrid;
class CSweepLabelProvider;
class mmMultiButton;
class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxGenericDragImage;
class wxGridEvent;
class wxIdleEvent;
class wxKeyEvent;
class wxMenu;
class wxMouseEvent;
class wxScrollBar;
class wxScrollEvent;
class wxSocketBase;
class wxSocketEvent;
class wxSocketServer;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;
class wxTimerEvent;
class zvoVoltText;

// From top to bottom: the stimulator strip and the online value bars (all hidden until
// asked for), the row of display and mark controls, the chart splitter (the metabolic-cart
// panel on the left when shown, the chart panel with its mark strip and time-axis row on
// the right) and the bottom row with the time-mode button, the time scroll bar and the
// sweep grid. Handlers never draw: they raise `m_redraw`, and the idle handler redraws.
// GUI thread only.
class CProMainWindow : public wxPanel, public CDisplayScaling, public CAxisLabelsOwner
{
public:
    // Window ids of the children and of the commands this window answers.
    enum
    {
        ID_SPEED_LABEL = 13301,
        ID_DISPLAY_TIME_BUTTON = 13302,
        ID_DISPLAY_TIME_TEXT = 13303,
        ID_ADD_MARK_BUTTON = 13304,
        ID_MARK_TEXT_COMBO = 13305,
        ID_MARK_CH_BUTTON = 13306,
        ID_TIME_LABEL_BUTTON = 13307,
        ID_RECORD_BUTTON = 13308,
        ID_PREVIEW_BUTTON = 13309,
        ID_SPLITTER = 13310,
        ID_CHART_HOST_PANEL = 13311,
        ID_CHART_PANEL = 13312,
        ID_TIME_MODE_BUTTON = 13313,
        ID_TIME_AXIS_LABEL_FIRST = 13314,
        ID_MARK_STRIP_PANEL = 13319,
        ID_SWEEP_GRID = 13320,
        ID_SAVE_TO_DISK_BUTTON = 13321,
        ID_MC_PANEL = 13325,
        ID_STIM_TOOLBAR_PANEL = 13326,
        ID_PVLOOP_PANEL = 13327,
        ID_BP_PANEL_FIRST = 13328,
        ID_METABOLIC_PANEL = 13337,
        ID_METABOLIC_MC_PANEL = 13338,
        ID_OSB_PANEL = 13339,
        ID_PAUSE_DISPLAY_BUTTON = 13340,
        ID_TIME_SCROLLBAR = 13341,
        ID_SWEEP_SCROLLBAR = 15008,
        ID_SERVER_SOCKET = 13423,
        ID_CLIENT_SOCKET = 13424,
        ID_STRIP_AUTOSCALE_BUTTON = 13432,
        ID_CHART_CURSORS = 13440,
    };
    static constexpr int NUM_BP_PANELS = 8;
    static constexpr int NUM_TIME_AXIS_LABELS = 5;
    static constexpr int MAX_MARK_LABELS = 64;

    CProMainWindow();
    // The recording window of the document.
    CProMainWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    ~CProMainWindow() override;

    bool Create(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
    void CreateControls();
    // The window's start state before a new or imported file is shown.
    void Reset();
    static bool ShowToolTips() { return true; }

    // ---- Time, speed and cursor display.
    // Shows the sampling speed (samples per second per channel).
    void SetSpeedLabel(float speed);
    // Shows the display time when it changed; with relayout also lays the window out again.
    void SetDisplayTimeLabel(bool relayout);
    // The text SetSpeedLabel shows for a speed.
    static wxString SpeedText(float speed);
    // Seconds of a display-time entry: "s", "m:s" or "h:m:s"; 0 for a text without a number.
    static double ParseDisplayTimeText(const wxString& text);
    void SetNumCursors(int count);
    // The charts' cursors moved: the strips follow, and the next idle event redraws.
    void OnCursorsChange(wxCommandEvent& event);
    void OnMoveCursor(int step, wxWindow* focus);
    void GoToLocation(double seconds);

    // ---- Recording controls.
    void StartRecording(bool save);
    void StopRecording(bool save);
    void RestartRecording();
    void OnRecordingStarted(bool save);
    // code: why the recording thread ended by itself (0 for no failure); its text stays in
    // the status bar once the recording has stopped.
    void OnRecordingStopped(bool thread_stopped, bool restart_allowed, int code = 0);
    void SetPreviewSaveDataMode(bool save);
    void SetSaveToDiskButtonIcon(int mode);
    void ShowErrorOrWarning(int code);
    // The clock the automatic restart counts its delay on; tests set their own (null: the
    // steady clock of the system).
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    static void SetRestartClock(SteadyClock clock);

    // ---- Drawing and refresh.
    void DrawGraph(bool cursor_only);
    // A redraw waits for the next idle event.
    bool IsRedrawPending() const { return m_redraw; }
    void UpdateGraph(bool now);
    void OnDataAcquired();
    void OnDataChanged();
    void OnViewChanged();
    void OnFileChanged(bool reload);
    void OnAcqSettingsChanged();
    void ActivateWindow();
    wxBitmap GetScreenBitmap();

    // ---- Marks, the marking server and the sweep grid.
    bool AddMark(wxString& text);
    // Every displayed mark label back to its place; the chart is redrawn.
    void ResetMarkLocation(wxCommandEvent& event);
    void OnKeyReturn(wxCommandEvent& event);
    void MoveMarkCursor(bool left);
    void UpdatePresetMarkDropdown();
    void DisplayMarks();
    void StartServer();
    void UpdateSweepGrid();
    void OnAcquiredSweep();

    // ---- Stimulator strip.
    bool OnShowStimulatorPanel(bool show);
    void OnStimChangedByMacro(int channel, const CDacChannelSettings* settings);
    void OnStimChangedBySeq();

    // ---- Value bars, the metabolic-cart panel and the toolbar-visibility word.
    void OnShowPVLoopPanel(bool show, bool rebuild_only);
    void OnShowBPPanel(int n, bool show, bool rebuild_only);
    void OnShowOSBPanel(bool show, bool rebuild_only);
    void OnShowMetabolicPanel(bool show, bool rebuild_only);
    void OnShowMetabolicMCPanel(bool show, bool rebuild_only);
    void UpdateMetabolicPanelsize();
    void ResizeMCPanel();
    void OnDefaultSettings();
    void SetToolbarVisibility();
    void UpdateToolbarVisibility();
    bool IsPVLoopPanelVisible() const;
    // Bit n is set while blood-pressure bar n is shown.
    unsigned long IsBPPanelVisible() const;
    bool IsMetabolicPanelVisible() const;
    bool IsMetabolicMCPanelVisible() const;
    bool IsOSBPanelVisible() const;
    bool IsStimPanelVisible() const;
    bool IsVoltmeterPanelVisible() const { return false; }
    bool IsOnlineXYPanelVisible() const { return false; }
    void OnVoltmeterPanel(int) {}
    void OnOnlineXYPanel(int) {}
    void UpdateVoltmeterPanel() {}

    // ---- The chart panel's services.
    bool IsChannelBarShown() const;
    bool OnShowChannelBar(int mode);
    void ShowChannelBar(bool show);
    void OnKeyboardChMenu(int n);
    void OnResetChSize();
    void ShowMediaCursor(bool show);
    void UpdateYAxisLabels() override;

    CMainChartPanel* GetChartPanel() const { return m_chart_panel; }

    // The frame's time window sets its tile here; each redraw copies the cursor times into it.
    zvoVoltText* m_time_meter = nullptr;
    // The frame's default item.
    mmMultiButton* m_add_mark_button = nullptr;

private:
    friend class CProMainWindowTestPeer;

    void SetInitialMembers();
    void CreateBars(wxSizer* sizer);
    void CreateControlRow(wxSizer* sizer);
    void CreateChartArea(wxSizer* sizer);
    void CreateBottomRow(wxSizer* sizer);
    int Scaled(int pixels) const;
    // The text in that field of the status bar of the frame holding this window, when it
    // has the field.
    void SetFrameStatusText(const wxString& text, int field);
    void PublishValueBars();
    void SetRecordLabelNow(const wxString& label);
    void CheckRestartTimer();
    void UpdateValueBars(const wxString& second_time);
    // The marks menu's go-to entries: only while idle, the first 100 entries of the mark
    // list that are visible and pass the filter, each with its index in the list.
    void AppendGoToMarks(wxMenu& menu);
    // Creates label n when it is the next one, then shows it with the text at `at`.
    void ShowMarkLabel(int n, const wxString& text, const wxPoint& at);
    // The document's index of the mark that the selected label shows; -1 for none.
    int SelectedMarkDocumentIndex() const;
    // The mark label an event comes from; -1 for another window.
    int MarkLabelOfEvent(const wxMouseEvent& event) const;
    void BeginMarkLabelDrag(int n, const wxPoint& in_label);
    void EndMarkLabelDrag(const wxPoint& pointer);
    // A checked message of a marking client: the status text, then while recording the mark.
    void HandleMarkingMessage(const CMarkingMessage& message);
    // The sample `seconds` after sample `start`: 0 or more, or -1 (the sample recorded
    // now) for a sample not recorded yet.
    long MarkingPosition(double seconds, long start) const;
    // What a client has sent since the last read, every message it completes handled in
    // turn; at_end takes the text after its last line end as well (the client is gone).
    void ReadMarkingClient(wxSocketBase* socket, bool at_end);
    // A client's messages checked one by one: a damaged one is refused alone.
    void HandleMarkingBytes(const std::vector<std::string>& messages);
    // The connection of a client that is gone, after what it sent last.
    void DropMarkingClient(wxSocketBase* socket);
    // Looks at the clients again when one has sent text without a line end.
    void ScheduleMarkingQuietCheck();
    void OnMarkingQuiet(wxTimerEvent& event);
    static int64_t MarkingClockMs();
    int SelectedStimOutput() const;
    bool ApplyStimSettings(bool all_outputs, bool immediate);
    void LayoutPanels();
    // Sash of the metabolic-cart panel: 300 pixels, plus the graph's width with the graph.
    int MetabolicSashPosition() const;
    void SplitInMCPanel(int sash);
    void UnsplitMCPanel();
    void ApplyViewPanelFlags();
    void ShowPVLoopPanelQuietly(bool show);
    void ShowChartModeStrip();
    static std::chrono::steady_clock::time_point RestartClockNow();

    // ---- Handlers of the static event table.
    void OnMCpanelButtonSetupClick(wxCommandEvent& event);
    void OnAddMcPanelMark(wxCommandEvent& event);
    void OnAddLactateMark(wxCommandEvent& event);
    void OnStimEdit(wxCommandEvent& event);
    void OnDsplTimeTextChanged(wxCommandEvent& event);
    void OnTimeTypeClicked(wxCommandEvent& event);
    void OnMarkChClicked(wxCommandEvent& event);
    void OnMarkChChanged(wxCommandEvent& event);
    void OnTimeModeChanged(wxCommandEvent& event);
    void OnCursorTimeFnChanged(wxCommandEvent& event);
    void OnSocketEvent(wxSocketEvent& event);
    void OnServerEvent(wxSocketEvent& event);
    void OnAutoScaleAll(wxCommandEvent& event);
    void OnAddMark(wxCommandEvent& event);
    void OnMarkMenu(wxCommandEvent& event);
    void OnButtonMwinSaveToDiskClick(wxCommandEvent& event);
    void OnStart(wxCommandEvent& event);
    void OnPreviewStart(wxCommandEvent& event);
    void OnPauseDisplay(wxCommandEvent& event);
    void OnChDelete(wxCommandEvent& event);
    void OnScroll(wxScrollEvent& event);
    void AddToPresetMarks(wxCommandEvent& event);
    void DeleteFromPresetMarks(wxCommandEvent& event);
    void FilterMarkList(wxCommandEvent& event);
    void EditMarkText(wxCommandEvent& event);
    void DeleteMark(wxCommandEvent& event);
    void OnGoToMark(wxCommandEvent& event);
    void OnSetDisplayTimeFromMenu(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnStimApply(wxCommandEvent& event);
    void OnStimStop(wxCommandEvent& event);
    void OnStimApplyAll(wxCommandEvent& event);
    void OnStimStopAll(wxCommandEvent& event);
    void OnStimApplyNow(wxCommandEvent& event);
    void OnStimApplyAllNow(wxCommandEvent& event);
    void OnDeleteSweep(wxCommandEvent& event);
    void OnEditSweep(wxCommandEvent& event);
    void OnSweepMenu(wxGridEvent& event);
    void OnSweepSelected(wxGridEvent& event);
    void OnSweepScrollChanged(wxScrollEvent& event);
    void OnPresetMarkSelected(wxCommandEvent& event);
    void OnClickDisplayTime(wxCommandEvent& event);
    void OnManageDisplayTimeMenu(wxCommandEvent& event);
    void OnClickTimeLabel(wxCommandEvent& event);
    void OnUpdateVoltmeterLabel(wxCommandEvent& event);
    void OnTextInput(wxKeyEvent& event);
    void OnOnlineCalcToolBarResized(wxCommandEvent& event);
    void OnSplitterChange(wxSplitterEvent& event);
    void RedrawGraph(wxCommandEvent& event);
    // Not in the event table: the mark labels move with the next redraw instead.
    void OnSize(wxSizeEvent& event);

    // ---- Document and run state.
    CPlxDocument* m_document = nullptr;
    int m_recording_state = 0;
    bool m_save_data = true;
    bool m_redraw = true;
    bool m_cursor_redraw = false;
    // Redraws done on a shown window, for the frame's diagnostics and the tests.
    unsigned long m_draw_count = 0;
    double m_last_display_time = -1.0;
    int m_restart_delay = -1;
    // The error text of a recording thread that ended by itself, until the stop is done.
    wxString m_stop_reason;
    std::chrono::steady_clock::time_point m_stop_time;

    // ---- Control row, bottom row and time axis.
    wxStaticText* m_speed_label = nullptr;
    mmMultiButton* m_display_time_button = nullptr;
    wxTextCtrl* m_display_time_text = nullptr;
    mmMultiButton* m_time_label_button = nullptr;
    mmMultiButton* m_time_mode_button = nullptr;
    std::array<wxStaticText*, NUM_TIME_AXIS_LABELS> m_time_axis_labels{};
    wxScrollBar* m_time_scrollbar = nullptr;
    wxButton* m_record_button = nullptr;
    wxBitmapButton* m_save_to_disk_button = nullptr;

    // ---- Marks.
    wxComboBox* m_mark_text_combo = nullptr;
    mmMultiButton* m_mark_ch_button = nullptr;
    int m_mark_ch_index = -1;
    wxString m_mark_ch_suffix;
    wxString m_mark_filter;
    std::vector<CMark>* m_mark_container = nullptr;
    std::array<wxStaticText*, MAX_MARK_LABELS> m_mark_labels{};
    int m_num_mark_labels = 0;
    // For each shown label, its mark's index among the marks the document counts for edits
    // (every all-channel mark with a display length): hidden or off-screen marks before it
    // count there but get no label.
    std::array<int, MAX_MARK_LABELS> m_mark_label_index{};
    wxPanel* m_mark_strip_panel = nullptr;
    int m_drag_state = 0;
    wxPoint m_drag_origin;
    wxPoint m_drag_hotspot;
    int m_selected_mark = -1;
    wxGenericDragImage* m_drag_image = nullptr;

    // ---- Chart area, panels and bars.
    wxSplitterWindow* m_splitter = nullptr;
    wxPanel* m_chart_host_panel = nullptr;
    CMainChartPanel* m_chart_panel = nullptr;
    COnlineMCPanel* m_mc_panel = nullptr;
    CStimToolBarPanel* m_stim_toolbar_panel = nullptr;
    CPVLoopBarPanel* m_pvloop_panel = nullptr;
    std::array<CBPBarPanel*, NUM_BP_PANELS> m_bp_panels{};
    CMetabolicBarPanel* m_metabolic_panel = nullptr;
    CMetabolicBarPanel* m_metabolic_mc_panel = nullptr;
    COSBBarPanel* m_osb_panel = nullptr;

    // ---- Sweep grid.
    CSweepGrid* m_sweep_grid = nullptr;
    // Owned by the grid's table.
    CSweepLabelProvider* m_sweep_labels = nullptr;
    wxScrollBar* m_sweep_scrollbar = nullptr;
    int m_first_sweep_col = 0;
    int m_selected_sweep = -1;
    int m_menu_sweep = -1;

    // ---- Marking server: the window owns the server and its client sockets.
    wxSocketServer* m_server = nullptr;
    std::set<wxSocketBase*> m_clients;
    int m_num_clients = 0;
    long m_tcp_start_sample = -1;
    // Each client's bytes cut into its messages; the timer takes the text of a client that
    // paused after sending it without a line end.
    std::map<wxSocketBase*, CMarkingStream> m_client_streams;
    wxTimer m_marking_timer;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CProMainWindow);
    wxDECLARE_EVENT_TABLE();
};
