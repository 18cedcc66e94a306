// The power-spectrum window, one of the four windows of the main frame's centre pane.
#pragma once

#include "CCentreWindow.h"
#include "CFourierRange.h"

#include <wx/bitmap.h>

#include <memory>
#include <vector>

class CAxisPanel;
class CAwinFnHeader;
class CDisplayChannel;
class CPlxDocument;
class CSweepGrid;
class CXYwinChart;
class CzvoFFTChart;
struct FN_STRUCT;
class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxGridEvent;
class wxPanel;
class wxScrollBar;
class wxScrollEvent;
class wxStaticText;

// The upper pane shows one channel's stored trace with the two time cursors (CXYwinChart);
// the lower pane the power spectrum of the display points between those cursors at the
// chosen resolution, with two spectrum cursors, zoom and scroll in frequency and power,
// and two function grids: the analysis-window functions of the trace and the spectrum
// functions between the spectrum cursors. The spectrum is calculated on activation, on a
// channel or resolution choice, on Normalize and at the end of a cursor drag; every other
// command only redraws, at the next idle pass. The spectrum vector lives as long as the
// window, since the spectrum chart reads it whenever it paints. GUI thread only.
class CFFTWindow : public CCentreWindow
{
public:
    enum
    {
        ID_SPLITTER = 16728,
        ID_TRACE_PANE = 16729,
        ID_SNAP_CHECK = 16730,
        ID_FN_SCROLL = 16731,
        ID_FN_GRID = 16732,
        ID_XY_CHART = 16733,
        ID_TIME_LABEL_FIRST = 16734,
        ID_TIME_SCROLL = 16739,
        ID_FFT_PANE = 16740,
        ID_GRAPH_MENU_BUTTON = 16741,
        ID_ZOOM_IN_BUTTON = 16742,
        ID_AUTOSCALE_BUTTON = 16743,
        ID_ZOOM_OUT_BUTTON = 16744,
        ID_HALF_BUTTON = 16745,
        ID_ZOOM_CURSORS_BUTTON = 16746,
        ID_DOUBLE_BUTTON = 16747,
        ID_DUAL_CURSOR_BUTTON = 16748,
        ID_FFT_TITLE = 16749,
        ID_FFT_FN_GRID = 16750,
        ID_FFT_Y_AXIS = 16751,
        ID_FFT_CHART = 16752,
        ID_FFT_SCROLL = 16753,
        ID_FFT_X_AXIS = 16754,
        ID_RESOLUTION = 16755,
        ID_NORMALIZE = 16756,
        ID_ADD_FFT_TITLE_TO_JOURNAL = 11114,
        ID_ADD_FFT_DATA_TO_JOURNAL = 11115,
        ID_DELETE_FFT_FN = 21508,
        ID_TRACE_CHART = 13440
    };
    static constexpr int NUM_RESOLUTIONS = 5;
    // The analysis period of each resolution choice, in seconds.
    static const float RESOLUTION_PERIODS[NUM_RESOLUTIONS];

    CFFTWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);
    ~CFFTWindow() override;
    static bool ShowToolTips() { return true; }

    // ---- What the main frame calls.
    void ActivateWindow();
    void DrawGraph() override;
    // 0 when the spectrum went into the file, else 15.
    int Export(wxString& path);
    wxBitmap GetScreenBitmap();
    void UpdateYAxisLabels();
    void OnMoveCursor(int, wxWindow*) {}
    void OnResetChSize() {}
    void TimeCursorsChange();
    void FFTgraphCursorsChanged();

    // ---- The writers of Export.
    int WriteTextFile(wxString& path, const wxString& separator);
    int WriteMatLabFile(wxString& path);
    int WriteDADISPFile(wxString& path);

    // ---- Drawing and calculation.
    void UpdateChannels();
    void CalculateFFTArray();
    void DrawFFTGraph();
    void UpdateAxisLabels();
    void UpdateFFTfnGrid();
    void UpdateFnGrid();
    wxBitmap CopyFFTGraphToBitmap();
    // e: spectrum values per unit fraction at the current speed and resolution.
    float ValuesPerFraction() const;

    const std::vector<double>& GetSpectrum() const { return m_spectrum; }

    // ---- Controls, in the order the window knows them.
    wxCheckBox* m_snap_check = nullptr;
    wxScrollBar* m_fn_scroll = nullptr;
    CSweepGrid* m_fn_grid = nullptr;
    CXYwinChart* m_xy_chart = nullptr;
    wxStaticText* m_time_labels[5] = {};
    wxScrollBar* m_time_scroll = nullptr;
    wxStaticText* m_fft_title = nullptr;
    wxBoxSizer* m_tool_sizer = nullptr;
    CSweepGrid* m_fft_fn_grid = nullptr;
    CAxisPanel* m_fft_y_axis = nullptr;
    CAxisPanel* m_fft_x_axis = nullptr;
    CzvoFFTChart* m_fft_chart = nullptr;
    wxComboBox* m_resolution_combo = nullptr;
    wxScrollBar* m_fft_scroll = nullptr;
    wxCheckBox* m_normalize_check = nullptr;
    wxPanel* m_fft_pane = nullptr;

    // ---- State.
    CPlxDocument* m_document = nullptr;
    int m_fft_ch = -1;
    std::vector<FN_STRUCT>* m_awin_fns = nullptr;
    std::vector<FN_STRUCT>* m_fft_fns = nullptr;
    int m_fn_start_col = 0;
    int m_sel_col = -1;
    CDisplayChannel* m_channel = nullptr;
    int m_fft_points = 0;
    float m_period = 1.0f;
    bool m_cursor_moved = false;
    // The visible frequency fractions and power range.
    CFourierRange m_range;
    bool m_redraw_fft = false;

private:
    void CreateControls();
    wxPanel* CreateTracePane(wxWindow* parent);
    wxPanel* CreateSpectrumPane(wxWindow* parent);
    void CreateToolRow(wxPanel* pane, wxBoxSizer* pane_sizer);
    void CreateFunctionHeaders();
    // Row 0 of the spectrum-function grid between the spectrum cursors.
    void FillFFTfnValues();
    // The range handlers end here: the spectrum pane is redrawn at the next idle pass.
    void RedrawSpectrum();

    void OnIdle(wxIdleEvent& event) override;
    void OnFftTimeChGridScrollbarScroll(wxScrollEvent& event);
    void OnFFTTimeScroll(wxScrollEvent& event);
    void OnFftGraphMainMenuClick(wxCommandEvent& event);
    void OnFftZoominBitmapbuttonClick(wxCommandEvent& event);
    void OnFftAutoscaleButtonClick(wxCommandEvent& event);
    void OnFftZoomoutBitmapbuttonClick(wxCommandEvent& event);
    void OnFftDsplHalfBitmapbuttonClick(wxCommandEvent& event);
    void OnFftDsplZoomBitmapbuttonClick(wxCommandEvent& event);
    void OnFftDsplDoubleBitmapbuttonClick(wxCommandEvent& event);
    void OnFftDualCursorClick(wxCommandEvent& event);
    void OnFftWinScrollbarScroll(wxScrollEvent& event);
    void OnTimeCursorsChange(wxCommandEvent& event);
    void OnFFTCursorsChange(wxCommandEvent& event);
    void OnFFTOffsetChange(wxCommandEvent& event);
    void OnFFTChChanged(wxCommandEvent& event);
    void OnLeftDownFFTfnGrid(wxGridEvent& event);
    void OnLeftDownChfnGrid(wxGridEvent& event);
    void OnFnAddChange(wxCommandEvent& event);
    void DeleteFnColumn(wxCommandEvent& event);
    void OnFFTFnAddChange(wxCommandEvent& event);
    void DeleteFFTFnColumn(wxCommandEvent& event);
    void OnFFTResolutionChanged(wxCommandEvent& event);
    void OnDoneDraggingCursor(wxCommandEvent& event);
    void OnCopyGraph(wxCommandEvent& event);
    void OnNormalize(wxCommandEvent& event);
    void OnYAxisScaleChanged(wxCommandEvent& event);
    void OnXAxisScaleChanged(wxCommandEvent& event);
    void OnFftXAxisAutoscale(wxCommandEvent& event);

    std::vector<double> m_spectrum;
    // The channel-function header, whose values the trace's own strip shows, and the
    // spectrum-function header with its values in its own row.
    std::unique_ptr<CAwinFnHeader> m_fn_header;
    std::unique_ptr<CAwinFnHeader> m_fft_fn_header;

    wxDECLARE_CLASS(CFFTWindow);
    wxDECLARE_EVENT_TABLE();
};
