// What the cycle waveform modules (blood pressure, action potentials, calcium transients,
// lymphatic contractions, respiration) share of their dialog.
#pragma once

#include "CCalculationsDialogBase.h"
#include "CCycleChannelSeries.h"
#include "CCycleCurves.h"
#include "CycleMarkers.h"
#include "CycleSelection.h"

#include <wx/geometry.h>
#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class CDisplayChannel;
class CMark;
class wxArrayString;
class wxBoxSizer;
class wxItemContainer;
class wxMenu;

// A cycle module finds cycles in the stretch of data the main window displays, one results
// row per cycle, and draws the average of the checked cycles with the selected one and its
// landmarks on the results graph. Its positions are display points of the main window. This
// class holds the frame of such a dialog: its creation, the binding to a document, the
// graph menu and the six axis handlers, and the steps the modules' passes and graphs are
// made of (the raw-data chart, the cursor selection, the cycle list and table rows, the
// curves and their drawing, the summary lines and the channel choices). A module derives
// from it, sets its catalog and texts in its own Init and builds its passes from these
// steps. GUI thread only.
class CCycleAnalysisDialog : public CCalculationsDialogBase
{
public:
    // The base's creation, then the dialog fitted to its sizer, maximised, both axis menus
    // on and the results graph given half of the width.
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    // Takes the document, the value format of its display settings, the stored record of
    // the module's analysis type and the columns; then the module's controls from the record.
    // The summary text is emptied. True.
    bool UpdateDialogWithData(CPlxDocument* doc);

    // ---- The graph menu and the axes. The axis handlers act on the cycle graph only
    // (view 0) and ask for a redraw.
    // "Copy Graph", the module's own items, "Set Y axis Scale" and "AutoScale the Y axis" at
    // the mouse.
    void OnGraphMenu(wxCommandEvent& event) override;
    AxisRange GraphAxisRange(bool vertical) override;
    // X: the window length from 0; Y: the chart channel's display range, and without a
    // chart channel nothing changes.
    bool AutoScaleGraphAxis(bool vertical) override;
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override;

    // The "Show on Graph" list of the landmarks: a toggle asks for a redraw.
    void OnDisplayChecklistboxToggled(wxCommandEvent& event);

    // ---- What every cycle module keeps beside the base.
    // The "Show on Graph" list and its page; null in a module without them.
    wxCheckListBox* m_display_list = nullptr;
    wxPanel* m_display_page = nullptr;
    // The channel on the raw-data chart and the results graph; not owned.
    CDisplayChannel* m_chart_channel = nullptr;
    // The results graph's window: the longest cycle times the module's factor, in points.
    int64_t m_window_length = 0;
    // The results graph's X range, in display points (shown in milliseconds).
    double m_graph_x_max = 0.0;
    double m_graph_x_min = 0.0;
    bool m_x_auto = true;
    bool m_y_auto = true;
    // The curves the results graph shows, and the average they come from (empty while no
    // cycle is checked).
    std::vector<double> m_average;
    std::vector<wxPoint2DDouble> m_average_points;
    std::vector<wxPoint2DDouble> m_cycle_points;
    // The selected cycle's window start, where its landmarks are counted from.
    int64_t m_cycle_window_start = 0;
    // The derivative levels a cycle is detected at, from the settings.
    float m_upper_threshold = 0.0f;
    float m_lower_threshold = 0.0f;

protected:
    // The analysis type the module binds to.
    explicit CCycleAnalysisDialog(int type);

    // Items of the module between "Copy Graph" and "Set Y axis Scale".
    virtual void AppendGraphMenuItems(wxMenu& menu);

    // ---- The set-up panel of the modules with a notebook: a column with the notebook above
    // the "Calculate" button (which runs OnCalculateButtonClick) and the "Status:" label, a
    // vertical line, and the cycle list under "Cycles \nSelected". The module adds the
    // notebook's pages. The notebook.
    wxNotebook* CreateNotebookSetupPanel(int notebook_id, int calculate_id, int status_id, long cycle_list_style,
                                         wxStaticText*& status);
    // The cycle list under "Cycles \nSelected", a column at the end of the set-up panel's row.
    void AddCycleListColumn(wxBoxSizer* row, long cycle_list_style);
    // A page holding a check list of the items in a "Show on Graph" box, whose toggles run
    // OnDisplayChecklistboxToggled; `page` receives the page. The list.
    wxCheckListBox* CreateShowOnGraphPage(wxWindow* notebook, int page_id, int list_id, const wxArrayString& items,
                                          wxPanel*& page);

    // ---- The settings record of the modules that read one channel (the base's
    // LoadFirstChannel fills the choice).
    // The record cut or padded to one channel and num_settings settings; the selected channel
    // becomes its channel, except without a channel to choose, when it keeps its own.
    void SaveFirstChannel(const wxItemContainer& choice, size_t num_settings);
    // The detection thresholds: the derivative's extremes over the sensitivity.
    void SetThresholds(double derivative_max, double derivative_min, double sensitivity);

    // ---- The raw-data chart.
    // The chart shows the first num_traces traces of m_trace_buffer (m_trace_points points
    // each) with two point cursors at the main window's cursors; then a raw-data request.
    void ShowRawTraces(int num_traces);
    // The chart's cursors as a selection of the display points; the selection's start time
    // and length become the base's start and length.
    CycleSelection TakeCursorSelection();
    // The chart's cursors, to keep them across a rebuild of the series.
    void CursorPositions(float& first, float& second) const;
    void RestoreCursorPositions(float first, float second);
    // The raw-data chart of the two traces just read; with the Y axis on automatic its range
    // becomes the series' range, or the values' own when that range shows none of them.
    void ShowTwoTraces(double y_max, double y_min, const std::deque<float>& values);

    // ---- The cycles.
    // The cycle list holds "1" to "n", every item checked and the first selected; the table
    // gets the rows of n cycles with its units and statistics rows.
    void ListCycles(int n);
    void SetTableRowsForCycles(int n);
    // The n cycles a selection pass found, with their starts, rows, mark texts and the
    // results graph's window: the list and the table follow, and the graph is asked for.
    void TakeCycles(int n, std::vector<int> starts, std::vector<std::vector<double>> rows, std::vector<wxString> texts,
                    int64_t window_length);
    // The cycles a selection pass found, starting at `starts` (one of the pass's series),
    // with its rows, mark texts and window. A pass that found none leaves the rows, the list
    // and the table as they were, and the count that goes with them.
    // What the status line says when a pass found no cycle between the selection's start and
    // end in values: that the channel is flat there, else `none_found`.
    static wxString NoCyclesText(const std::deque<float>& values, const CycleSelection& selection,
                                 const wxString& none_found);
    template <class Pass> void TakePassCycles(Pass& pass, std::vector<int>& starts)
    {
        if (pass.NumCycles() < 1)
            return;
        // The count before the pass's series are moved out.
        const int found = pass.NumCycles();
        TakeCycles(found, std::move(starts), std::move(pass.m_rows), std::move(pass.m_texts), pass.m_window_length);
    }
    // The status line after a pass over selection found `found` cycles: empty when it found
    // one or more, else NoCyclesText. Nothing without a status line.
    void ShowPassStatus(int found, const std::deque<float>& values, const CycleSelection& selection,
                        const wxString& none_found);
    // What a threshold pass reads beside the record and the series: the chart's cursor
    // selection (taken as TakeCursorSelection does), the display's rate and the main window's
    // marks. False, with nothing taken, without a chart channel, a chart trace or a document.
    struct SelectionPassInput
    {
        CycleSelection selection;
        float rate = 0.0f;
        const std::vector<CMark>* marks = nullptr;
    };
    bool TakeSelectionPassInput(SelectionPassInput& input);
    // A threshold pass of type Pass over the cursor selection of series, with the detection
    // thresholds and the main window's marks; the cycles start at the pass's `starts`. A
    // selection without a whole cycle keeps what the dialog had, and the status line says
    // why (ShowPassStatus with none_found).
    template <class Pass>
    void RunSelectionPass(const CCycleChannelSeries& series, std::vector<int> Pass::*starts, const wxString& none_found)
    {
        SelectionPassInput input;
        if (!TakeSelectionPassInput(input))
            return;
        Pass pass;
        pass.Run(m_calc_data, series, input.rate, m_upper_threshold, m_lower_threshold, input.selection.start,
                 input.selection.end, *input.marks);
        ShowPassStatus(pass.NumCycles(), series.m_values, input.selection, none_found);
        TakePassCycles(pass, pass.*starts);
    }
    // The rows a whole-document pass left in the base's cycle values become the cycles: the
    // count, the list and the table, the statistics and a redraw. Without a row the count
    // is 0, the list and the table stay as they were and the status line says none_found.
    void TakeDocumentCycles(const wxString& none_found);
    // Cycles the table has rows for now.
    int TableCycleRows() const;
    std::vector<bool> CheckedCycles() const;
    // Each row's value 0 becomes the check mark of its cycle in the list (1 or 0).
    void MarkCheckedRows();
    // The average and selected curves of the rows' windows, each placed by its row value
    // `reference`; the rows' value 0 becomes their check mark.
    void BuildCycleCurves(const std::deque<float>& values, size_t reference);
    // Whether the table and the list agree on the cycles and hold two or more: a table
    // that disagrees is rebuilt from the raw data first.
    bool CyclesReadyToDraw();
    // The results graph over the window of the cycles: the curves placed by `reference`,
    // the statistics, the selected row and the shown landmarks.
    void DrawCycles(const std::deque<float>& values, size_t reference, const std::vector<CycleMarkerSpec>& shown);
    // The selected cycle's table row selected and scrolled into view.
    void ShowSelectedCycleRow();
    // A landmark the "Show on Graph" list offers: its item in the list and what it marks.
    struct ListedLandmark
    {
        unsigned item;
        CycleMarkerSpec spec;
    };
    // The landmarks whose items are checked in the "Show on Graph" list, in the order given.
    std::vector<CycleMarkerSpec> CheckedLandmarks(const std::vector<ListedLandmark>& landmarks) const;
    // The shown landmarks of the selected cycle into the base's markers; none without one.
    void BuildCycleMarkers(const std::vector<CycleMarkerSpec>& shown, const std::deque<float>& values);
    // The results graph: the average in green and the selected cycle in red, both as lines;
    // the Y axis with the chart channel's title and units, the X axis in milliseconds at
    // `rate` points per second; the landmarks in blue.
    void DrawCycleGraph(float rate);

    // ---- The panes and the summary.
    // The results graph beside the set-up panel, each taking half the width; split again
    // after a whole-document pass removed it.
    void ShowGraphPane();
    void HideGraphPane();
    // "Selection Start:\t<start>", "Selection Duration:\t<seconds>\tsec\n", the module's
    // own lines and "Selection Stop: <stop>", the times "%Y-%m-%d    %H:%M:%S.%l\n" in local
    // time.
    wxString SelectionSummary(const wxString& start_label, const wxString& before_stop = wxString()) const;

    // The display channel of a mapped index; null above 255 or not displayed.
    CDisplayChannel* DisplayChannelOf(int mapped_index);
    // Settings entry i of a record as a whole number, saturated (not a number: 0); fallback
    // when the record holds no entry i.
    static int StoredWhole(const std::vector<double>& values, size_t i, int fallback);
    static int StoredChannel(const std::vector<int32_t>& channels, size_t i, int fallback);

    const int m_cycle_type;
    // The two empty series before the curves, so that the chart draws the curves as lines.
    std::vector<wxPoint2DDouble> m_empty_series[2];
};
