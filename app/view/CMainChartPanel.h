// The stack of channel strips that shows the current view in the main recording, analysis
// and scope windows.
#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CChannelChart;
class CChannelUnitsSettings;
class CDataModule;
class CMainWinChView;
class CPlxDocument;
class CDisplayChannel;
class Dspl_Channel_info;
class wxSashEvent;
class wxSashLayoutWindow;

// Each entry of the current view gets a strip (a CChannelChart) inside a sash window whose
// bottom edge shares the height with the strip below; the heights follow the weights of
// the view. Strips are created once and kept: a new view attaches other channels to them,
// hides the surplus and detaches it. Host type 0 is the main recording window, 1 the
// analysis window, 2 the scope window; each strip is built for it. GUI thread only.
class CMainChartPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CMainChartPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_MAIN_RECORDING_PANEL = 13312,
        ID_ANALYSIS_PANEL = 13287,
        ID_SCOPE_PANEL = 14998,
        // Strip i has the id FIRST_STRIP_ID + i, its sash window FIRST_SASH_ID + i.
        FIRST_STRIP_ID = 13442,
        FIRST_SASH_ID = 13698,
    };
    // GetChannelAtPoint when no strip lies under the point.
    static constexpr int NO_CHANNEL_AT_POINT = 41;

    CMainChartPanel();
    // The stack of strips of the document's current view.
    CMainChartPanel(int host_type, CPlxDocument* document, wxWindow* parent, wxWindowID id = ID_MAIN_RECORDING_PANEL,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_MAIN_RECORDING_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();
    static bool ShowToolTips() { return true; }

    // Builds the stack for the document's current view and lays it out.
    void ChangeView();
    // Lays the shown strips out from the weights of the view.
    void ResizeChannels();
    // Every entry back to the normal size.
    void OnChSizeReset();
    // 0 with the mapped index of the channel under the point (panel coordinates) and where
    // the point lies in its trace area; 41 when no strip lies under it.
    int GetChannelAtPoint(wxPoint point, int& channel, double& fraction);
    // The whole panel as shown, each strip drawn from its own image.
    wxBitmap GetScreenBitmap();
    // Opens the pop-up menu of strip number - 1; other numbers do nothing.
    void OnKeyboardChMenu(int number);
    void GetCursorPosition(long& first, long& second);
    bool IsChannelBarShown() const;

    // ---- News passed on to every created strip, hidden ones included. The news that
    // change what the charts show (cursors, offline and online data) put the shown strips'
    // charts on the screen in one pass, each straight from its kept picture, where the
    // display allows drawing outside a paint; elsewhere each chart repaints from the event
    // loop.
    void OnCursorsChange();
    void MoveCursor(int step);
    void SetNumCursors(int count, bool unused, bool online);
    void SetDualCursors();
    void UpdateYAxisLabels();
    void UpdateFnGrid(int first);
    void UpdateOfflineGraphData();
    void UpdateOnlineGraphData();
    void OnRecordingStarted();
    void OnRecordingStopped();
    void OnFileChanged();
    void ShowChannelBar(bool show);
    // -1 turns the bar over, above 0 shows it, else hides it; returns the new state (true
    // with no strips).
    bool OnShowChannelBar(int mode);
    // On strip 0 only.
    void ShowMediaCursor(bool show);
    void ShowAverageSweep(bool show);

    void OnSize(wxSizeEvent& event);
    void OnSashwindowSashDragged(wxSashEvent& event);
    void OnChar(wxKeyEvent& event);

    // ---- Channel commands of the strips (CMainChartPanelCommands.cpp), for the strip
    // CChannelChart::m_current_ch_id names.
    void AddNewFunction(wxCommandEvent& event);
    void OnFnSetup(wxCommandEvent& event);
    void OnChDelete(wxCommandEvent& event);
    void OnChHide(wxCommandEvent& event);
    void OnChMinimise(wxCommandEvent& event);
    void OnChRestoreSize(wxCommandEvent& event);
    void OnInvert(wxCommandEvent& event);
    void OnUnitsSimple(wxCommandEvent& event);
    void OnUnitsAdvanced(wxCommandEvent& event);
    void OnOffsetChannel(wxCommandEvent& event);
    void OnUnitsOffAllBlocks(wxCommandEvent& event);
    void SetInputMode(wxCommandEvent& event);
    void OnCustomInputMode(wxCommandEvent& event);
    void OnAddChDataToJournal(wxCommandEvent& event);
    void OnCalcData(wxCommandEvent& event);
    void OnAddArtifactRegion(wxCommandEvent& event);
    void OnRemoveArtifactRegion(wxCommandEvent& event);
    void OnAddAllChArtifactRegion(wxCommandEvent& event);
    void OnRemoveAllChArtifactRegion(wxCommandEvent& event);
    void OnAddChAutoArtifactRegion(wxCommandEvent& event);
    void OnRemoveAllArtifacts(wxCommandEvent& event);

    int GetHostType() const { return m_host_type; }
    // How many strip charts the panel's passes have put on the screen straight (not through
    // a paint of the toolkit) since the panel was made.
    int64_t StripsPutOnScreen() const { return m_strips_put_on_screen; }
    int GetNumChannels() const { return m_num_channels; }
    CChannelChart* GetChannelChart(int i) const;
    wxSashLayoutWindow* GetSashWindow(int i) const;
    int GetChannelHeight(int i) const;

    static constexpr int MAX_CHANNELS = 256;

private:
    void BindChannelCommands();
    // The strip m_current_ch_id names, and its entry of the current view; null when the
    // id names no strip of this panel.
    CChannelChart* CurrentStrip() const;
    Dspl_Channel_info* CurrentEntry() const;
    // The mapped index of the current strip's display channel; -1 without one.
    int CurrentStripChannel() const;
    // The current strip's share of the panel's height (0 minimised, 1 the usual), the strips
    // laid out again; nothing without a current strip.
    void SetCurrentStripWeight(float weight);
    // The document takes the current strip's channel as the selected one; the event goes on
    // to the main frame.
    void HandOverCurrentChannel(wxCommandEvent& event);
    // A document whose file holds recorded time: the artifact commands need one.
    bool HasRecordedData() const;
    // Adds or deletes (`change`) the artifact region of the current strip's channel and
    // redraws the strip.
    void ChangeStripArtifactRegion(int (CDataModule::*change)(int), wxCommandEvent& event);
    // The same for every channel: `change` on the data module, no strip redrawn.
    void ChangeAllArtifactRegions(const std::function<void(CDataModule&)>& change, wxCommandEvent& event);
    // The shared cursors as strip 0's chart reads them; -1 where it reads none.
    void GetCommandCursors(long& first, long& second);
    // The current strip's display channel when it has units settings to calibrate; null
    // without a document or such a channel.
    CDisplayChannel* CalibratedStripChannel() const;
    // The command cursors a calibration reads its points at; both -1 for a file without
    // recorded time.
    void GetCalibrationCursors(long& first, long& second);
    // Hands a calibrated record to the document; a refusal is shown and gives false.
    bool ApplyCalibration(const CChannelUnitsSettings& units, const CDisplayChannel& channel, long cursor1,
                          long cursor2, bool all_blocks, bool new_data);
    // After a changed calibration: the channel's range cache and the strip's axis.
    void OnCalibrationApplied(CDisplayChannel& channel);
    void CreateStrip(int k);
    // How many entries of the current view have a strip (at most 256); 0 without a view.
    int ShownEntries() const;
    // The display channels were rebuilt since the strips were attached: attach again.
    void AttachIfChannelsRebuilt();
    void OnStripPaint(wxPaintEvent& event);
    // The charts whose repaint the strips kept, put on the screen one after the other.
    void PutStripsOnScreen();
    // That of one strip.
    void PutStripOnScreen(int strip);
    void BindPaintCheck(wxWindow* window);
    // Calls the strip operation on every created strip, after attaching again when the
    // display channels were rebuilt.
    template <class Operation> void ForEachStrip(Operation operation)
    {
        AttachIfChannelsRebuilt();
        for (int i = 0; i < m_num_channels; ++i)
            operation(*m_channel_charts[static_cast<size_t>(i)]);
    }

    CPlxDocument* m_document = nullptr;
    std::array<wxSashLayoutWindow*, MAX_CHANNELS> m_sash_windows{};
    std::array<CChannelChart*, MAX_CHANNELS> m_channel_charts{};
    std::array<int, MAX_CHANNELS> m_channel_heights{};
    int m_num_channels = 0;
    CMainWinChView* m_p_current_view = nullptr;
    std::vector<Dspl_Channel_info>* m_view_channels = nullptr;
    int m_host_type = 0;
    // The data module's rebuild count when the strips were last attached.
    unsigned m_attached_rebuilds = 0;
    int64_t m_strips_put_on_screen = 0;
};
