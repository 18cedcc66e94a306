// The EEG display in the main frame's "EEG" pane.
#pragma once

#include "CERPTopographicMapping.h"
#include "CMontageData.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/string.h>

#include <vector>

class CEEGDisplayHost;
class CEEGyAxisPanel;
class CPlxDocument;
class CSheetGrid;
class CZvoEEGChart;
class CZvoEEGHeadViewGC;
class wxBitmapButton;
class wxChoice;
class wxIdleEvent;
class wxScrollBar;
class wxScrollEvent;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticText;

// The recording through an EEG montage: on the left the montage choice, the montage chart
// with its electrode-pair labels, the mark labels, a scroll bar and five time labels; on the
// right the head map and the band-power table for the span between the cursors. It works
// on a copy of the data module's montage list, taken at every reload and handed back after
// the montage editor and before every save. It draws nothing during data events: it marks
// itself out of date and redraws, or recomputes the table, at the next idle pass. GUI
// thread only.
class CEEGDisplay : public wxPanel
{
public:
    static constexpr int MAX_MARK_LABELS = 64;
    static constexpr int NUM_TIME_LABELS = 5;

    enum
    {
        ID_MONTAGE_CHOICE = 10001,
        ID_GRAPH_CHOICE = 10002,
        ID_MONTAGE_SETUP = 10003,
        ID_YAXIS_PANEL = 10004,
        ID_REFRESH = 10005,
        ID_YAXIS_SPIN = 10007,
        ID_TIME_LABEL = 10008,
        ID_ANALYSIS_OPTIONS = 10015,
        ID_ANALYSIS_UPDATE = 10016,
        ID_HEAD_VIEW = 10017,
        ID_TABLE = 10018,
        ID_COPY_MONTAGE_GRAPH = 10020,
        ID_EXPORT_MONTAGE = 10021,
        ID_COPY_HEAD_GRAPH = 10022,
        ID_MONTAGE_OPTIONS = 10023,
        ID_POWER_SPIN = 10024,
        ID_POWER_LABEL = 10025,
        ID_HEAD_SETTINGS = 10026,
        ID_AUTOFIND = 10027,
        ID_COPY_TABLE = 13089,
        ID_TABLE_TO_JOURNAL = 13090,
        ID_EXPORT_TABLE = 13095,
        ID_MARKS_PANEL = 13319,
        ID_SCROLLBAR = 13342,
        ID_MARK_LABEL = 13345,
        ID_CHART = 13441,
    };

    CEEGDisplay(wxWindow* parent, CPlxDocument* document, CEEGDisplayHost* host, wxWindowID id,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~CEEGDisplay() override;

    // ---- What the frame calls.
    // Binds the window to the document and reloads the chart's channel, the head-map
    // settings and the montages.
    void UpdateEEGDialog(CPlxDocument* document);
    // The data module's montages and current index into the working copy; loads the
    // current montage (0 when the index lies outside the list).
    void UpdateEEGMontages();
    // Hands the working copy and the current index to the data module; nothing before the
    // first reload, so that an empty copy never replaces the document's montages.
    void GetDataFromDialog();
    // A data tick: a redraw at the next idle pass while the window is on the screen.
    void OnDataAcquired();
    // The cursors moved: a band-power update at the next idle pass, the chart repainted.
    void OnCursorsChange();
    // Appends the band-power table from first_row on (-1 the label line), each cell
    // followed by separator, each row by a line feed.
    void GetTableString(wxString& text, wxString separator, int first_row);

    // ---- Inside the window.
    // Shows the current montage in the chart, the axis panel, the Y-range field and the
    // table; asks for a redraw in any case.
    void LoadMontage();
    // Redraws the montage pane now (time labels, mark labels, chart, scroll bar).
    void DrawGraph();
    // Places the mark labels of the marks for all channels over the marks strip.
    void DisplayMarks();
    // The band-power table and the head map for the span between the cursors.
    void UpdateEEGHeadView();
    // The AutoFind title (two lines) and one cycle line, replacing text.
    void GetTableAutoFindTitleString(wxString& text, wxString separator);
    void GetTableAutoFindDataString(wxString& text, wxString separator);
    wxBitmap CopyMontageViewToBitmap();
    wxBitmap CopyEEGViewToBitmap();

    // ---- Event handlers.
    void OnIdle(wxIdleEvent& event);
    void OnMontageChanged(wxCommandEvent& event);
    void OnGraphChoice(wxCommandEvent& event);
    void OnRefreshGraph(wxCommandEvent& event);
    void OnEEGMontageSetup(wxCommandEvent& event);
    void OnEegHeadSettingsButtonClick(wxCommandEvent& event);
    void OnEegAnalysisUpdateButtonClick(wxCommandEvent& event);
    void OnEegOptionsBitmapbuttonClick(wxCommandEvent& event);
    void OnEegAnalysisOptionsBitmapbuttonClick(wxCommandEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnExportMontageData(wxCommandEvent& event);
    void OnExportTable(wxCommandEvent& event);
    void OnCopyTable(wxCommandEvent& event);
    void OnCopyMontageGraph(wxCommandEvent& event);
    void OnCopyEEGViewGraph(wxCommandEvent& event);
    void OnAutoFind(wxCommandEvent& event);

    // ---- State.
    CPlxDocument* m_document = nullptr;
    CEEGDisplayHost* m_host = nullptr;
    std::vector<CMontageData> m_montages;
    int m_current_montage = -1;
    CERPTopographicMapping m_mapping;
    std::vector<CEEGPower> m_band_powers;
    // The montage pane must be redrawn at the next idle pass; true at first.
    bool m_update_graph = true;
    // The band-power update is due at the next idle pass.
    bool m_update_head_view = false;
    // The working copy was loaded from the data module at least once.
    bool m_montages_loaded = false;
    // Redraws and band-power updates done, for the tests.
    unsigned long m_draw_count = 0;
    unsigned long m_head_view_count = 0;

    // ---- Controls.
    wxPanel* m_montage_panel = nullptr;
    wxPanel* m_analysis_panel = nullptr;
    wxBitmapButton* m_analysis_options_button = nullptr;
    wxBitmapButton* m_analysis_update_button = nullptr;
    wxBitmapButton* m_montage_options_button = nullptr;
    wxBitmapButton* m_head_settings_button = nullptr;
    CZvoEEGHeadViewGC* m_head_view = nullptr;
    CSheetGrid* m_table = nullptr;
    wxChoice* m_montage_choice = nullptr;
    wxChoice* m_graph_choice = nullptr;
    CEEGyAxisPanel* m_yaxis_panel = nullptr;
    CZvoEEGChart* m_chart = nullptr;
    wxSpinCtrlDouble* m_yaxis_spinctrl = nullptr;
    wxSpinCtrlDouble* m_power_spinctrl = nullptr;
    wxStaticText* m_power_label = nullptr;
    wxScrollBar* m_scrollbar = nullptr;
    wxPanel* m_marks_panel = nullptr;
    wxStaticText* m_time_labels[NUM_TIME_LABELS] = {};
    wxStaticText* m_mark_labels[MAX_MARK_LABELS] = {};
    int m_num_mark_labels = 0;

private:
    void CreateControls();
    void CreateMontagePane(wxWindow* parent);
    void CreateAnalysisPane(wxWindow* parent);
    // The working copy replaced by montages; the chart lets go of the old list first.
    void ReplaceMontages(const std::vector<CMontageData>& montages);
    void AttachDisplayChannel();
    const CMontageData* CurrentMontage() const;
    CMontageData* CurrentMontage();
    void LabelTableColumns();
    // Rows of the table as the AutoFind lines read them: column by column.
    void AppendByColumn(wxString& text, const wxString& separator, bool labels, int column) const;
    wxString DataSeparator() const;
    // A popup menu of (id, label) items at the mouse.
    void PopupItems(const std::vector<std::pair<int, wxString>>& items);
    bool WriteMontageFile(const wxString& path);
    int TableRows() const;

    wxDECLARE_CLASS(CEEGDisplay);
    wxDECLARE_EVENT_TABLE();
};
