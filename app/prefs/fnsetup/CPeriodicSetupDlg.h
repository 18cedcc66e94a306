// Set-up of a periodic computed channel: the band whose crossings mark the cycles, Count
// averaging, the artifact filter and missing beats, with a preview of the timing channel.
#pragma once

#include "CCompChannelSettings.h"
#include "CZvoDialog.h"

#include <wx/translation.h>

class CAcquisitionSettings;
class CPlxDocument;
class CZvoBaseChart;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticBitmap;
class wxStaticText;

// The band is given by its centre (threshold) and width (tolerance), in percent of the
// timing channel's display range or in its units; the calculator reads only its edges,
// param1 (upper) and param2 (lower), which the dialog keeps in step. param3 and param4 hold
// the percentages, -1 in absolute mode. The preview's two level cursors are the band edges
// and can be dragged.
//
// Filled in one of two forms: from the acquisition settings with a document (the timing
// channel is chosen among the channels before this one) or from the record alone with a
// range and optional points (no timing choice). The dialog works on its own copy of the
// record; GetCompChSettingsFromDialog writes param1 to param4, EXTRA_PARAM (five values) and,
// in the document form, ch2. A display range without extent offers absolute values only,
// and OK then keeps param1 to param4 unless the user changed the band.
class CPeriodicSetupDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CPeriodicSetupDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CPERIODICSETUPDLG = 10000,
        ID_FNPREF_PERIODIC_CH_LABEL = 10001,
        ID_FNPREF_PERIODIC_CH_COMBOBOX = 10002,
        ID_FNPREF_PERIODIC_PERCENT_RADIOBUTTON = 10003,
        ID_FNPREF_PERIODIC_ABS_VALUE_RADIOBUTTON = 10004,
        ID_FNPREF_PERIODIC_THRESHOLD_SPINCTRL = 10005,
        ID_FNPREF_PERIODIC_THRESHOLD_UNITS = 10006,
        ID_FNPREF_PERIODIC_TOLERANCE_SPINCTRL = 10007,
        ID_FNPREF_PERIODIC_TOLERANCE_UNITS = 10008,
        ID_FNPREF_PERIODIC_AVERAGE_LABEL = 10009,
        ID_FNPREF_PERIODIC_AVERAGE_SPINCTRL = 10010,
        ID_FNPREF_PERIODIC_AVERAGE_SEC = 10011,
        ID_FNPREF_PERIODIC_PICTURE = 10012,
        ID_FNPREF_PERIODIC_CHART = 10013,
        ID_FNPREF_PERIODIC_ARTIFACT_CHECKBOX = 10014,
        ID_FNPREF_PERIODIC_LOW_RATE_SPINCTRL = 10015,
        ID_FNPREF_PERIODIC_HIGH_RATE_SPINCTRL = 10016,
        ID_FNPREF_PERIODIC_MISSING_BEATS_CHECKBOX = 10017,
    };
    // The subtype whose averaging interval the dialog shows.
    static constexpr int COUNT_SUBTYPE = 11;

    CPeriodicSetupDlg();
    CPeriodicSetupDlg(wxWindow* parent, wxWindowID id = ID_CPERIODICSETUPDLG,
                      const wxString& caption = _("Periodic Setup"), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(600, 450), long style = 0);

    void CreateControls() override;

    // The document form: computed channel index of the settings, the timing channel chosen
    // among the channels before it, the preview from the document's display channels.
    void SetDialogParameters(CAcquisitionSettings* settings, CPlxDocument* document, int index);
    // The form without a document: the range the percentages refer to and, when data is
    // given, count points (0..1 of the range) for the preview. The points are not copied:
    // they must live as long as the dialog.
    void SetDialogParameters(CCompChannelSettings* record, wxString units, float ymax, float ymin, float* data,
                             int count);
    // Shows the band and the preview for the current timing channel (document form).
    void SettingsChanged();
    void GetCompChSettingsFromDialog(CCompChannelSettings* record);

    void OnFnprefPeriodicPercentRadiobuttonSelected(wxCommandEvent& event);
    void OnFnprefPeriodicAbsValueRadiobuttonSelected(wxCommandEvent& event);
    void OnThresholdChChanged(wxCommandEvent& event);
    void OnCursorsChange(wxCommandEvent& event);
    void OnSpinctrlUpdated(wxSpinDoubleEvent& event);

    // True while the band is given in percent of the display range.
    bool IsPercentMode() const { return m_percent_mode; }
    // The display range the percentages refer to (single precision).
    float Range() const { return m_ymax - m_ymin; }

    wxStaticText* m_timing_label = nullptr;
    wxComboBox* m_timing_combo = nullptr;
    wxRadioButton* m_percent_radio = nullptr;
    wxRadioButton* m_abs_radio = nullptr;
    wxSpinCtrlDouble* m_threshold_spin = nullptr;
    wxStaticText* m_threshold_units = nullptr;
    wxSpinCtrlDouble* m_tolerance_spin = nullptr;
    wxStaticText* m_tolerance_units = nullptr;
    wxStaticText* m_average_label = nullptr;
    wxSpinCtrlDouble* m_average_spin = nullptr;
    wxStaticText* m_average_sec = nullptr;
    wxStaticBitmap* m_picture = nullptr;
    CZvoBaseChart* m_chart = nullptr;
    wxCheckBox* m_artifact_check = nullptr;
    wxSpinCtrlDouble* m_low_rate_spin = nullptr;
    wxSpinCtrlDouble* m_high_rate_spin = nullptr;
    wxCheckBox* m_missing_beats_check = nullptr;

    wxString m_units;
    float m_ymax = 0;
    float m_ymin = 0;
    int m_timing_channel = -1;
    CAcquisitionSettings* m_settings = nullptr;
    CPlxDocument* m_document = nullptr;
    int m_index = 0;
    bool m_no_document = false;
    // The copy of the record the dialog shows; the caller's record changes only on OK.
    CCompChannelSettings m_record;

private:
    bool m_percent_mode = true;
    // Threshold and tolerance as a fill over a range without extent showed them: unless the
    // user changed them, OK keeps the stored band.
    double m_shown_threshold = 0;
    double m_shown_tolerance = 0;
    enum class Ranges
    {
        ABSOLUTE_VALUES,
        PERCENT,
        PERCENT_WITHOUT_DOCUMENT,
    };
    void ApplyRanges(Ranges ranges);
    void SelectMode(bool percent);
    // The averaging row, the artifact filter and missing beats from EXTRA_PARAM.
    void ShowExtraParameters();
    // Threshold and tolerance from the record's band edges; writes their percentages into
    // the copy when the range has an extent.
    void ShowAbsoluteBand();
    // Band edges of a centre and width in percent.
    void StoreBandEdges(CCompChannelSettings& record, float threshold, float tolerance) const;
    // The two level cursors at the band edges of a centre and width in percent.
    void PlaceCursors(float centre, float width);
    void ShowPreview(bool shown);
    void Refit();
};
