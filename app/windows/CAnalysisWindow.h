// The analysis window, one of the four windows of the main frame's centre pane: the stored
// data of the current view between two cursors, stacked in strips with the analysis
// function values or overlaid in one chart, under the analysis-function header.
#pragma once

#include "CFnHeaderWindow.h"

#include <wx/bitmap.h>
#include <wx/event.h>

#include <array>
#include <memory>
#include <vector>

class CAwinMultiChart;
class CMainChartPanel;
class CMark;
class CPlxDocument;
class CSweepGrid;
class wxBitmapButton;
class wxGridEvent;
class wxGridSizeEvent;
class wxPanel;
class wxScrollBar;
class wxStaticText;
struct FN_STRUCT;

// The frame creates it hidden and shows it in place of the main recording window for a
// chart-mode document; every request only marks a redraw, which the idle pass does once.
// The function list and the baseline span are the document's and the display channels';
// the window holds pointers and the header's scroll state only. GUI thread only.
class CAnalysisWindow : public CFnHeaderWindow
{
public:
    enum
    {
        ID_FN_GRID = 13285,
        ID_FN_SCROLLBAR = 13286,
        ID_CHART_PANEL = 13287,
        ID_STACKED_BUTTON = 13288,
        ID_MARKS_PANEL = 13289,
        ID_DISPLAY_SCROLLBAR = 13290,
        ID_MULTI_CHART = 13294,
        ID_TIME_LABEL_FIRST = 13295,
        ID_MARK_LABEL_FIRST = 13345,
        ID_PARAMETERS_MENU = 20100,
    };
    static constexpr int MAX_MARK_LABELS = 64;

    CAnalysisWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    static bool ShowToolTips() { return true; }

    // ---- Called by the main frame.
    void ActivateWindow();
    void OnViewChanged();
    void OnMoveCursor(int step, wxWindow* focus);
    void SetDualCursors();
    void OnCursorsChange(wxCommandEvent& event);
    // OnCursorsChange without an event.
    void CursorsChanged();
    void OnResetChSize();
    void UpdateYAxisLabels();
    // The window as shown, the visible chart drawn from its own picture.
    wxBitmap GetScreenBitmap();
    // A new file changes nothing the window keeps.
    void OnFileChanged() {}

    void DrawGraph() override;
    void UpdateFnGrid() override;
    // The labels of the displayed marks that apply to all channels, over the marks row.
    void DisplayMarks();

    // ---- Handlers.
    void OnButtonAwinStackedClick(wxCommandEvent& event);
    void OnDisplayScroll(wxScrollEvent& event);
    void SetFnParameters(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    // ---- State, for the frame and the tests.
    CMainChartPanel* m_chart_panel = nullptr;
    wxPanel* m_marks_panel = nullptr;
    wxScrollBar* m_display_scrollbar = nullptr;
    TimeLabels m_time_labels{};
    CAwinMultiChart* m_multi_chart = nullptr;
    wxBitmapButton* m_stacked_button = nullptr;
    std::array<wxStaticText*, MAX_MARK_LABELS> m_mark_labels{};
    int m_num_mark_labels = 0;
    CPlxDocument* m_document = nullptr;
    int m_selected_fn_column = -1;
    bool m_stacked = true;
    std::vector<CMark>* m_mark_container = nullptr;

protected:
    int& FnMenuColumn() override { return m_selected_fn_column; }
    // Nothing more: the strips or the overlay chart repaint as they take the new data, and
    // the axes, the function rows, the time and mark labels and the scroll bar repaint
    // themselves as they change.
    void RefreshGraph() override;

private:
    void CreateControls();
    void CreateTimeRow(wxSizer* top);
    void BindEvents();
    void ShowModeBitmaps();
    // Label b of the marks row with the text, created when it is the next one.
    wxStaticText* MarkLabel(int b, const wxString& text);
    void HideMarkLabelsFrom(int b);

    wxDECLARE_CLASS(CAnalysisWindow);
};
