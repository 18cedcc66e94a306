// The RR-interval export: the channel, the kind of signal it carries and, for a waveform,
// the two detection levels set by cursors over a preview of the channel.
#pragma once

#include "CZvoDialog.h"

#include <wx/string.h>

class CPlxDocument;
class CZvoBaseChart;
class wxChoice;
class wxStaticText;

// The owner calls SetDialogParameters once, shows the dialog modally and after OK calls
// ExportData, which asks for the file and hands the channel, the levels and the type to
// the data module. The cursor positions live in the chart; nothing is kept between two
// uses. OK is refused while no channel is chosen. GUI thread only.
class CRRIntervalExportDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CRRIntervalExportDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        DIALOG_ID = 10000,
        ID_CH_CHOICE = 10001,
        ID_TYPE_CHOICE = 10002,
        ID_CHART = 10003,
        ID_CURSOR_TEXT = 10004,
    };
    // The kinds of signal, in the order of the type choice.
    enum
    {
        HEART_RATE = 0,
        WAVEFORM = 1,
    };

    CRRIntervalExportDialog() { Init(); }
    CRRIntervalExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();

    // Lists the document's channels in mapped-index order, chooses the first and the
    // waveform type, and points the preview at it.
    void SetDialogParameters(CPlxDocument* doc);
    // Points the preview at the chosen channel, with both cursors at 85 % and 30 % of its
    // displayed range.
    void SettingsChanged();
    // The file chooser, then the export. 0 when the export succeeded or the user cancelled
    // the chooser, otherwise the export's code, which the owner shows.
    int ExportData();

    // The first and the second level in channel units, from cursor 1 and cursor 2 (their
    // order on the screen plays no part), each kept within 1 % and 99 % of the range.
    void GetThresholds(double& first, double& second) const;
    // The level at a cursor position from -1 (bottom) to +1 (top).
    static double ThresholdAt(float position, double y_min, double y_max);
    // The document's file name without folder and extension, then "_RR".
    wxString ProposedFileName() const;

    void OnChChoiceSelected(wxCommandEvent& event);
    void OnTypeChoiceSelected(wxCommandEvent& event);
    // Ends the dialog with OK only when a channel is chosen.
    void OnOk(wxCommandEvent& event);

    CZvoBaseChart* m_chart = nullptr;
    wxChoice* m_ch_choice = nullptr;
    wxChoice* m_type_choice = nullptr;
    wxStaticText* m_cursor_text = nullptr;
    int m_ch_index = -1;
    CPlxDocument* m_doc = nullptr;
    double m_y_max = 100.0;
    double m_y_min = 0.0;

private:
    void CreateControls() override;
    bool PreviewWanted() const;
};
