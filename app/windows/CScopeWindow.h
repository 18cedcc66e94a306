// The scope window, one of the four windows of the main frame's centre pane: the sweeps of
// a scope-mode recording overlaid or averaged in the channel strips, under the analysis
// function header, with the display scroll bar and the sweep grid.
#pragma once

#include "CFnHeaderWindow.h"
#include "CSweepGroup.h"
#include "CScopeSweepRules.h"

#include <wx/bitmap.h>
#include <wx/event.h>

#include <array>
#include <memory>
#include <vector>

class CExportParameters;
class CMainChartPanel;
class CPlxDocument;
class CSweepGrid;
class CSweepLabelProvider;
class wxButton;
class wxComboBox;
class wxGridEvent;
class wxGridSizeEvent;
class wxPanel;
class wxScrollBar;
class wxStaticText;
struct FN_STRUCT;

// The frame creates it hidden and shows it in place of the analysis window for a scope-mode
// document; every request only marks a redraw, which the idle pass does once. The window
// works on its own copy of the document's sweep groups and hands it back after its own
// changes. GUI thread only.
class CScopeWindow : public CFnHeaderWindow
{
public:
    enum
    {
        ID_TIME_LABEL_FIRST = 14990,
        ID_FN_GRID = 14995,
        ID_FN_SCROLLBAR = 14996,
        ID_SWEEP_CHOICE = 14997,
        ID_CHART_PANEL = 14998,
        ID_SPACER_PANEL = 15000,
        ID_DISPLAY_SCROLLBAR = 15001,
        ID_SWEEP_MENU_BUTTON = 15005,
        ID_MODE_BUTTON = 15007,
        ID_SWEEP_SCROLLBAR = 15008,
        ID_SWEEP_GRID = 15009,
        ID_SWEEP_MANAGER_MENU = 12964,
        ID_DELETE_SWEEP_MENU = 12965,
        ID_EDIT_SWEEP_MENU = 12966,
        ID_CREATE_GROUP_MENU = 12967,
        ID_SWEEP_MANAGER_DIALOG = 16605,
    };

    CScopeWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~CScopeWindow() override;
    static bool ShowToolTips() { return true; }

    // ---- Called by the main frame.
    // The group copy, the sweep grid, the header and the strips brought up to the document.
    void ActivateWindow();
    void OnViewChanged();
    // Rebuilds the function header for the new file.
    void OnFileChanged();
    void OnMoveCursor(int step, wxWindow* focus);
    void OnResetChSize();
    void UpdateYAxisLabels();
    void OnCursorsChange(wxCommandEvent& event);
    // The selected sweeps over the display window into one file of the name's kind; count
    // receives the number of files. 0, or the export's own code.
    int Export(wxString& file_name, int& count, CExportParameters& parameters);
    // The window as shown, the strips drawn from their own images.
    wxBitmap GetScreenBitmap();

    // Loads the selected sweeps (or their average), redraws the strips, the time labels and
    // the display scroll bar.
    void DrawGraph() override;

    // ---- Sweeps and groups.
    void InitializeSweepGrid();
    void UpdateSweepGrid();
    void SelectSweep(int column);
    void UpdateGroupModeSweepCombo(CSweepGroup* group);
    void UpdateSweepCombo();

    // ---- Handlers.
    void OnDisplayScroll(wxScrollEvent& event);
    void OnSweepModeChange(wxCommandEvent& event);
    void OnSweepMenuShow(wxCommandEvent& event);
    void OnSweepManager(wxCommandEvent& event);
    void OnSweepMenu(wxGridEvent& event);
    void OnDeleteSweep(wxCommandEvent& event);
    void OnEditSweep(wxCommandEvent& event);
    void OnCreateGroupFromSelectedSweeps(wxCommandEvent& event);
    void OnLeftDownSweepSelect(wxGridEvent& event);
    void OnSweepScrollChanged(wxScrollEvent& event);
    void OnCurrentSweepChanged(wxCommandEvent& event);

    // ---- State, for the frame and the tests.
    CMainChartPanel* m_chart_panel = nullptr;
    wxPanel* m_spacer_panel = nullptr;
    wxScrollBar* m_display_scrollbar = nullptr;
    wxScrollBar* m_sweep_scrollbar = nullptr;
    wxComboBox* m_sweep_choice = nullptr;
    CSweepGrid* m_sweep_grid = nullptr;
    TimeLabels m_time_labels{};
    wxButton* m_mode_button = nullptr;
    CPlxDocument* m_document = nullptr;
    int m_selected_column = -1;
    int m_sweep_scroll_start_pos = 0;
    std::vector<int> m_sweep_selection;
    bool m_average_mode = false;
    bool m_group_mode = false;
    int m_group_index = 0;
    int m_choice_index = 0;
    std::vector<CSweepGroup> m_groups;
    bool m_show_average = true;
    int m_menu_sweep_index = -1;
    // The labels of the sweep grid: the selected sweeps, or the current group.
    CSweepLabelProvider* m_sweep_labels = nullptr;

protected:
    int& FnMenuColumn() override { return m_selected_column; }
    // Nothing more: the strips repaint their charts and value rows as they take the new
    // sweeps, and the labels, the bars, the choice and the sweep grid repaint themselves as
    // they change.
    void RefreshGraph() override;

private:
    void CreateControls();
    void CreateHeaderRow(wxSizer* top);
    void CreateTimeRow(wxSizer* top);
    void CreateSweepRow(wxSizer* top);
    void BindEvents();
    // Scroll units per second of the display scroll bar; 0 while there is no sweep to
    // scroll through.
    double DisplayScrollUnits();
    void SetDisplayScrollbar();
    // Group mode needs a group: without one the window falls back to sweep mode.
    void LeaveGroupModeWithoutGroups();
    // The grid's columns from labels, scrolled as the bar stands.
    void LayoutSweepColumns(const wxArrayString& labels);
    void RebuildGroupMode();
    void RebuildSweepMode();
    void FinishSweepRebuild();
    void SetChoice(const std::vector<SweepChoiceEntry>& entries, int shown);
    // The choice entry's integer; -1 for no entry.
    int ChoiceValue(int entry) const;
    // The entry whose integer is value; -1 when none is.
    int ChoiceEntryOf(int value) const;
    // The sweep index the choice's first entry names, as the current sweep.
    void CurrentSweepFromFirstEntry();
    void SelectGroup(int column);
    void ToggleSweep(int column);
    void RefreshSweepLabels();
    // The label of one sweep column and the edges of those beside it, which its highlight
    // reaches, where only its look changed; all labels where the column is not the grid's.
    void RefreshSweepLabel(int column);
    int NumSweeps();

    wxDECLARE_CLASS(CScopeWindow);
};
