// Linear calibration of one channel typed by the user: two points, slope and offset, or
// an offset alone, with the name of the units.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"
#include <wx/string.h>
#include <wx/translation.h>

class CChannelUnitsSettings;
class CDisplayChannel;
class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

// The dialog changes nothing outside itself: after OK the opener calls ReadDataFromDialog
// and takes the slope, the offset, the units text and the two check boxes. A value in units
// is slope x raw value + offset.
class CSimpleUnitsDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSimpleUnitsDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CSIMPLEUNITSDLG = 16534,
        ID_SIMPLE_UNITS_MODE_COMBOBOX = 16535,
        ID_SIMPLE_UNITS_ALL_BLOCKS_CHECKBOX = 16536,
        ID_SIMPLE_UNITS_NEW_DATA_CHECKBOX = 16537,
        ID_SIMPLE_UNITS_ROW1_LABEL = 16538,
        ID_SIMPLE_UNITS_RAW1_TEXTCTRL = 16539,
        ID_SIMPLE_UNITS_UNIT1_TEXTCTRL = 16540,
        ID_SIMPLE_UNITS_RAW2_TEXTCTRL = 16541,
        ID_SIMPLE_UNITS_UNIT2_TEXTCTRL = 16542,
        ID_SIMPLE_UNITS_ROW2_LABEL = 16543,
        ID_SIMPLE_UNITS_OFF_BUTTON = 16544,
        ID_SIMPLE_UNITS_NAME_LABEL = 16545,
        ID_SIMPLE_UNITS_NAME_TEXTCTRL = 16546,
        ID_SIMPLE_UNITS_WARNING_LABEL = 16547,
    };
    // The three ways of entering the calibration, in the order of the drop-down list.
    enum
    {
        MODE_TWO_POINTS = 0,
        MODE_SLOPE_OFFSET = 1,
        MODE_OFFSET_ONLY = 2,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CSimpleUnitsDlg();
    // On a displayed channel (borrowed) and the chart's two cursor positions (display points,
    // -1 where there is none).
    CSimpleUnitsDlg(wxWindow* parent, CDisplayChannel* channel, long cursor1, long cursor2,
                    wxWindowID id = ID_CSIMPLEUNITSDLG, const wxString& caption = _("Simple Units Conversion"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = SYMBOL_STYLE);
    // On a bare units record (borrowed, only read), with no cursors.
    CSimpleUnitsDlg(wxWindow* parent, CChannelUnitsSettings* settings, wxWindowID id = ID_CSIMPLEUNITSDLG,
                    const wxString& caption = _("Simple Units Conversion"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_CSIMPLEUNITSDLG,
                const wxString& caption = _("Simple Units Conversion"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);
    void CreateControls() override;

    // Refreshes the controls from the values for the mode selected in the list.
    void WriteDataToDialog();
    // Reads the controls into the values by the mode of the last refresh. The flag has no
    // effect.
    void ReadDataFromDialog(bool flag);

    void OnUnitsModeComboboxSelected(wxCommandEvent& event);
    void OnUnitsOffButtonClick(wxCommandEvent& event);

    // The straight line through (raw1, unit1) and (raw2, unit2), taken only when the two
    // points differ by more than 0.01 % of the first point in raw values or in unit values
    // and the line has a finite, non-zero slope. Returns whether slope and offset were set;
    // otherwise they are left as they were.
    static bool TwoPointCalibration(double raw1, double raw2, double unit1, double unit2, double& slope,
                                    double& offset);

    double GetSlope() const { return m_slope; }
    double GetOffset() const { return m_offset; }
    const wxString& GetUnits() const { return m_units_str; }
    bool IsApplyToNewData() const;
    bool IsApplyToAllBlocks() const;

    wxComboBox* m_mode_combo = nullptr;
    wxCheckBox* m_new_data_checkbox = nullptr;
    wxCheckBox* m_all_blocks_checkbox = nullptr;
    wxStaticText* m_row1_label = nullptr;
    wxTextCtrl* m_raw1_text = nullptr;
    wxTextCtrl* m_unit1_text = nullptr;
    wxBoxSizer* m_row2_sizer = nullptr;
    wxStaticText* m_row2_label = nullptr;
    wxTextCtrl* m_raw2_text = nullptr;
    wxTextCtrl* m_unit2_text = nullptr;
    wxTextCtrl* m_units_text = nullptr;
    wxStaticText* m_warning_text = nullptr;

    double m_raw_value1 = 0.0;
    double m_raw_value2 = 1.0;
    double m_unit_value1 = 0.0;
    double m_unit_value2 = 1.0;
    double m_slope = 1.0;
    double m_offset = 0.0;
    double m_prev_raw_value1 = 0.0;
    double m_prev_raw_value2 = 1.0;
    double m_prev_unit_value1 = 0.0;
    double m_prev_unit_value2 = 1.0;
    double m_prev_slope = 1.0;
    double m_prev_offset = 0.0;
    int m_mode = MODE_TWO_POINTS;
    CDisplayChannel* m_p_display_channel = nullptr;
    long m_cursor1 = -1;
    long m_cursor2 = -1;
    wxString m_units_str;
    CChannelUnitsSettings* m_p_units_settings = nullptr;

private:
    // Units equal to the raw values: slope 1, offset 0, the points (0, 0) and (1, 1).
    void SetRawCalibration();
    // The starting values from the record and, with both cursors placed, the channel.
    void SetOpeningValues();
    // One value row: its label, raw-value box, "=>" and unit-value box.
    wxBoxSizer* NewValueRow(int label_id, int raw_id, int unit_id, wxStaticText*& label, wxTextCtrl*& raw,
                            wxTextCtrl*& unit);
    // Raw values 0 and 1 and the unit values they have under the present calibration.
    void SetUnitPoints();
    void RecomputeUnitValues();
    static void WriteNumberBox(wxTextCtrl* box, double value);
};
