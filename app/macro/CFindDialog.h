// The dialog of Find and AutoFind.
#pragma once

#include "CChannelEntries.h"
#include "CFindCalculation.h"
#include "CFindFormFields.h"
#include "CZvoDialog.h"

#include <vector>

class CPlxDocument;
class CZvoBaseChart;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxPanel;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

// Sets up the rule by which Find and AutoFind move the two cursors of the main chart to the
// next place of interest, on a working copy of the document's find settings. Three modes:
// Time (a span of a length at an interval), Mark (a span around the next mark holding a
// text) and Advanced (both cursor searches as they are). Time and Mark are front ends:
// reading the dialog turns their fields into the two cursor searches. Each cursor search
// that looks at a channel shows it on a small chart whose two level cursors are the
// thresholds. For AutoFind it also holds the repeat limit and the export target, and it
// saves and loads its settings as .zvofind files. It searches nothing itself: the caller
// stores the settings with GetDataFromDialog after "Find" and runs the document's find.
class CFindDialog : public CZvoDialog
{
public:
    // The controls of one cursor search.
    struct Cursor
    {
        wxStaticBoxSizer* box = nullptr;
        wxPanel* panel = nullptr;
        wxComboBox* option = nullptr;
        wxSpinCtrlDouble* offset = nullptr;
        wxStaticText* channel_label = nullptr;
        wxComboBox* channel = nullptr;
        wxStaticText* mark_label = nullptr;
        wxTextCtrl* mark = nullptr;
        wxStaticText* high_label = nullptr;
        wxSpinCtrlDouble* high = nullptr;
        wxStaticText* low_label = nullptr;
        wxSpinCtrlDouble* low = nullptr;
        CZvoBaseChart* chart = nullptr;
        wxCheckBox* mark_at_cursor = nullptr;
        wxTextCtrl* mark_at_cursor_text = nullptr;
        // The Y scale of the channel on the chart.
        double ymax = 0;
        double ymin = 0;
    };

    CFindDialog();
    CFindDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(700, 600),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(700, 600),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls() override;

    // Copies the document's find settings and fills every control from them.
    void UpdateDialogWithData(CPlxDocument* document);
    // Reads every control and stores the settings as the document's.
    void GetDataFromDialog(CPlxDocument* document);
    // Every control into m_find_calc, the Time or Mark page first turned into the cursor
    // searches (the mode held in the record decides, that is the mode being left).
    void UpdateFindData();
    // Every control from m_find_calc.
    void UpdateDialogDataFromFindCalc();
    // The pages of the record's mode.
    void UpdateDialogItemsDisplayed();
    void OnOptionCur1Changed() { ApplyOptionRule(0); }
    void OnOptionCur2Changed() { ApplyOptionRule(1); }
    void OnCur1ChChanged() { LoadChannel(0); }
    void OnCur2ChChanged() { LoadChannel(1); }
    // The first option choice shows the channel fields of both cursors.
    void HandleFirstTime();
    void ResizeDialog();
    void UpdateGraph1Cursors() { PlaceChartCursors(0); }
    void UpdateGraph2Cursors() { PlaceChartCursors(1); }

    // Event handlers.
    void OnFindModeChoiceSelected(wxCommandEvent& event);
    void OnFindCur1OptionComboboxSelected(wxCommandEvent& event);
    void OnFindCur2OptionComboboxSelected(wxCommandEvent& event);
    void OnFindCur1ChComboboxSelected(wxCommandEvent& event);
    void OnFindCur2ChComboboxSelected(wxCommandEvent& event);
    void OnCur1SpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnCur2SpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnCur1GraphthresholdChange(wxCommandEvent& event);
    void OnCur2GraphthresholdChange(wxCommandEvent& event);
    void OnMarkCurCheckboxClick(wxCommandEvent& event);
    void OnFindRepeatComboboxSelected(wxCommandEvent& event);
    void OnRedirectComboboxSelected(wxCommandEvent& event);
    void OnExportFileButtonClick(wxCommandEvent& event);
    void OnSaveClick(wxCommandEvent& event);
    void OnOpenClick(wxCommandEvent& event);

    CFindCalculation m_find_calc;
    CPlxDocument* m_document = nullptr;
    // Set by the caller before filling: the repeat and export rows.
    bool m_is_autofind = false;
    // The AutoFind export target: the file m_export_path, else the journal.
    bool m_redirect_to_file = false;
    wxString m_export_path;
    // The export path came from a settings file loaded in this run (not from "Browse"), so
    // the caller asks before appending to a file of that name that exists.
    bool m_export_path_loaded = false;
    bool m_first_time = true;

    wxChoice* m_find_mode = nullptr;
    wxPanel* m_time_panel = nullptr;
    wxSpinCtrlDouble* m_select = nullptr;
    wxChoice* m_select_unit = nullptr;
    wxSpinCtrlDouble* m_every = nullptr;
    wxChoice* m_every_unit = nullptr;
    wxPanel* m_mark_panel = nullptr;
    wxTextCtrl* m_find_mark_text = nullptr;
    wxSpinCtrlDouble* m_selection_start = nullptr;
    wxSpinCtrlDouble* m_selection_end = nullptr;
    Cursor m_cursor[2];
    wxPanel* m_repeat_panel = nullptr;
    wxComboBox* m_repeat = nullptr;
    wxSpinCtrl* m_repeat_count = nullptr;
    wxComboBox* m_redirect = nullptr;
    wxTextCtrl* m_export_file_text = nullptr;

private:
    void CreateModePages(wxSizer* column);
    void CreateCursorBox(wxSizer* column, int k);
    void CreateRepeatPanel(wxSizer* column);
    void CreateButtonRow(wxSizer* column);

    // The Time and Mark pages' fields, and the option, offset and mark of one cursor.
    CFindFormFields ReadForm() const;
    void ShowForm(const CFindFormFields& form);
    CFindCursorEntry ReadCursorEntry(int k) const;
    void ShowCursorEntry(int k, const CFindCursorEntry& entry);
    // The mapped index of the channel chosen for cursor k; fallback without a choice.
    int ChosenChannel(int k, int fallback) const;

    void FillChannelLists();
    void FillRepeat();
    void FillExportTarget();
    void ApplyOptionRule(int k);
    void ShowCursorFields(int k, CFindFormFields::Fields fields);
    void LoadChannel(int k);
    void PlaceChartCursors(int k);
    void ReadChartCursors(int k);
    void UseJournal();
    void SaveSettingsFile(const wxString& chosen);
    void LoadSettingsFile(const wxString& path);

    // The mapped channel index of every channel list entry, in list order.
    CChannelEntries m_channel_entries;

    wxDECLARE_DYNAMIC_CLASS(CFindDialog);
    wxDECLARE_EVENT_TABLE();
};
