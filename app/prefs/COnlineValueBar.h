// What the value bars of the main recording window share.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>

#include <cstdint>
#include <vector>

class CPlxDocument;
class CSheetGrid;
class CZvoOnlineCalcData;
class wxScrollBar;
class wxStaticText;

// A slim panel with a menu button and a label on the left and a one-row grid of the latest
// results of one online calculation on the right, headed by the outputs' short labels.
// After every display update the owner calls UpdateValues: the cells take the record's
// latest published row, and a row with a new running number goes to the journal (the bar
// queues its event on the application object, which has the main frame build the row) or
// is appended to the record's comma-separated export file.
//
// The bar reads the record through the data module and never edits it in place: a set-up
// edits a copy and hands it back, so a calculator running on the recording worker keeps
// the settings it started with. GUI thread only.
class COnlineValueBar : public wxPanel
{
public:
    // What distinguishes one bar kind from another.
    struct Kind
    {
        const wxChar* class_name;
        int online_index;
        const char* label;
        int button_id, label_id, scroll_bar_id, grid_id;
        // The menu button is 22 pixels times the display scaling; otherwise 16, unscaled.
        bool scaled_button;
        wxSize grid_size;
        // -1 for none.
        int column_limit;
        int minimum_width;
        // The catalog of the outputs' short labels.
        const std::vector<wxString>& (*short_labels)();
        // The value cells read "0.0" after a rebuild; otherwise they are left empty.
        bool zero_cells;
        // Output 0 is headed "#" whatever the catalog says.
        bool hash_header;
        // By address: the event types get their values when the program starts, after the
        // kinds may have been built.
        const wxEventTypeTag<wxThreadEvent>* journal_event;
        // Export mode 2 appends to the file; otherwise every mode above 0 goes to the journal.
        bool file_export;
        bool autosize_after_font;
    };

    static constexpr long DEFAULT_FONT_SIZE = 10;

    // Rebuilds the columns from the record.
    void UpdateFnGrid();
    // Refreshes the value row from the record's latest row and exports a new one.
    void UpdateValues();

    // The menu's commands.
    void OnMenuButtonClick(wxCommandEvent& event);
    void OnMenuSetupclick(wxCommandEvent& event);
    void OnMenuAutoSizeClick(wxCommandEvent& event);
    void OnMenuSetColumnHeightClick(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);

    static bool ShowToolTips() { return true; }

    wxStaticText* m_label = nullptr;
    wxScrollBar* m_scroll_bar = nullptr;
    CSheetGrid* m_grid = nullptr;
    CZvoOnlineCalcData* m_online_data = nullptr;
    int m_num_columns = 0;
    float m_last_row_number = 0;
    wxString m_value_format;
    long m_font_size = DEFAULT_FONT_SIZE;
    bool m_refit_pending = true;
    bool m_size_changed = false;

protected:
    // No window: for creation by class name.
    explicit COnlineValueBar(const Kind& kind) : m_kind(kind) {}
    COnlineValueBar(const Kind& kind, CPlxDocument* document, int online_index, wxWindow* parent, wxWindowID id,
                    const wxPoint& pos, const wxSize& size, long style);

    // The bar's set-up operation: rebuild only, or the dialog first.
    virtual bool RunSetup(bool rebuild_only) = 0;
    // Shows the bar's set-up dialog on a copy of the record; true when the user confirmed,
    // with the copy holding the new settings.
    virtual bool EditRecord(CZvoOnlineCalcData& copy) = 0;
    // The event's integer (the blood-pressure bars' number).
    virtual int JournalEventValue() const { return 0; }

    // The set-up steps every bar takes around its dialog.
    bool SetupBar(bool rebuild_only);
    void BuildValueFormat();
    // The record of the bar's online index, taken afresh.
    CZvoOnlineCalcData* FetchRecord();
    // The grid's columns to their content, the columns scrolled away kept hidden.
    void AutoSizeGrid();

    CPlxDocument* m_document = nullptr;
    int m_online_index = 0;
    const Kind& m_kind;

private:
    void CreateControls();
    void ScrollColumns();
    void ApplyRowFont(const wxFont& font);
    wxString HeaderLabel(int output) const;
    void AppendToFile(const std::vector<double>& row);
    void ReportUnwritableFile(const wxString& reason);

    std::vector<int32_t> m_columns;
    int m_first_visible_column = 0;
    // The export file's failure is told once per recording.
    bool m_file_failure_told = false;
};
