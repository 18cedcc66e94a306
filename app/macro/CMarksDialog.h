// The marks of the open recording and the preset mark texts, for review and editing.
#pragma once

#include "CMarkListModel.h"
#include "CZvoDialog.h"
#include "MarkValueTime.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMarksGridTable;
class wxButton;
class wxChoice;
class wxGrid;
class wxGridEvent;
class wxMenu;
class wxNotebook;
class wxTextCtrl;

// The first page lists the marks in a grid to sort by a label click, edit in place, show
// or hide, delete, go to, export and print; the second edits the preset mark texts. The
// dialog works on copies: the caller fills it with UpdateDialogWithMarks, and after OK
// takes the edited marks and presets with GetMarksFromDialog and the go-to times. Go To
// Mark also ends the dialog with OK. Printing goes through the print function the caller
// hands over (the main frame's HTML printer).
class CMarksDialog : public CZvoDialog
{
public:
    using PrintFunction = std::function<void(const wxString& html)>;

    CMarksDialog();
    CMarksDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CMarksDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls() override;

    void UpdateDialogWithMarks(const std::vector<MarkValueTime>& marks, const std::map<int, wxString>& titles,
                               wxDateTime file_start, const wxArrayString& presets, const wxString& title,
                               bool show_image_marks = true);
    // Stores a cell still being edited, then hands back the marks (deleted ones flagged)
    // and the preset texts.
    void GetMarksFromDialog(std::vector<MarkValueTime>& marks, std::map<int, wxString>& titles, wxArrayString& presets);
    void SetPrintFunction(PrintFunction print) { m_print = std::move(print); }

    // Rows from the list; rows whose mark holds a line break take its height.
    void SetMarkGridValues();
    void UpdatePresetMarksSheet();
    // The pop-up menu of a column label: "Show All" and "Hide All" over "Show", the time
    // columns' choice over "Time" and "File Time"; none over the others.
    std::unique_ptr<wxMenu> LabelMenu(int column) const;
    // Shows "Time" (time of day) or "File Time", the other one at width 0.
    void ShowTimeColumn(bool time_of_day);
    // The HTML table of the page shown.
    wxString PrintedPage() const;

    // Event handlers.
    void OnSize(wxSizeEvent& event);
    void OnSheetLabelClicked(wxGridEvent& event);
    void OnSheetLabelMenu(wxGridEvent& event);
    void OnCellValueChanged(wxGridEvent& event);
    void OnMarkDeleteButtonClick(wxCommandEvent& event);
    void OnMarkGotoButtonClick(wxCommandEvent& event);
    void OnMarkExportButtonClick(wxCommandEvent& event);
    void OnShowAll(wxCommandEvent& event);
    void OnHideAll(wxCommandEvent& event);
    void OnShowTimeOfDay(wxCommandEvent& event);
    void OnShowTimeOfFile(wxCommandEvent& event);
    void OnPresetAddButtonClick(wxCommandEvent& event);
    void OnPresetDeleteButtonClick(wxCommandEvent& event);
    void OnPrintButtonClick(wxCommandEvent& event);

    CMarkListModel m_model;
    std::vector<MarkValueTime>& m_marks = m_model.m_marks;
    std::vector<MarkValueTime>& m_other_marks = m_model.m_other_marks;
    wxArrayString& m_channel_labels = m_model.m_channel_labels;
    std::vector<int>& m_channel_indices = m_model.m_channel_indices;
    int& m_sort_column = m_model.m_sort_column;
    bool& m_sort_ascending = m_model.m_sort_ascending;
    wxDateTime& m_file_start_time = m_model.m_file_start_time;
    // The times chosen with Go To Mark, seconds in the file; -1.0 until then.
    double m_goto_start = -1.0;
    double m_goto_end = -1.0;
    wxString m_title;
    wxArrayString m_preset_marks;

    wxNotebook* m_notebook = nullptr;
    wxGrid* m_marks_grid = nullptr;
    wxButton* m_mark_delete_button = nullptr;
    wxButton* m_goto_button = nullptr;
    wxButton* m_export_button = nullptr;
    wxButton* m_marks_print_button = nullptr;
    wxTextCtrl* m_preset_text = nullptr;
    wxChoice* m_preset_channel = nullptr;
    wxButton* m_preset_add_button = nullptr;
    wxButton* m_preset_delete_button = nullptr;
    wxButton* m_preset_print_button = nullptr;
    wxGrid* m_preset_grid = nullptr;

private:
    void CreateMarksPage();
    void CreatePresetPage();
    void SetMarkColumns();
    void FitMarkRowHeights();
    // The rows selected as whole rows, ascending.
    static std::vector<int> WholeRows(const wxGrid* grid);
    // The preset texts as the grid shows them, edits included.
    wxArrayString ReadPresetGrid() const;
    // The export file's path for the chosen file and filter, asking before an adjusted
    // name replaces a file; empty when the user stops.
    wxString ExportPath(const wxString& chosen, int filter_index);
    void PrintHtml(const wxString& html) const;

    CMarksGridTable* m_table = nullptr;
    PrintFunction m_print;

    wxDECLARE_DYNAMIC_CLASS(CMarksDialog);
    wxDECLARE_EVENT_TABLE();
};
