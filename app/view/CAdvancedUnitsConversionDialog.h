// Two-point calibration of one channel from its own trace: the means between two pairs of
// cursors, each given the value it is to read in the new units.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"
#include <wx/string.h>
#include <wx/translation.h>

#include <cstdint>
#include <vector>

class CChannelUnitsSettings;
class CDisplayChannel;
class CZvoBaseChart;
class wxCheckBox;
class wxSizer;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

// Shows the channel's displayed trace with two movable pairs of cursors. For each pair it
// shows the mean of the trace between them as a raw value (before the channel's
// calibration) and in the current units; the user overwrites the units value with what
// that mean is to read, names the new units and confirms. UpdateDisplayChannelFromDialog
// then turns the two points into a slope and an offset on the caller's copy of the
// channel's units record. The dialog never reads its two check boxes: the opener does.
class CAdvancedUnitsConversionDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAdvancedUnitsConversionDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CADVANCEDUNITSCONVERSIONDIALOG = 10484,
        ID_ADV_UNITS_CHART = 10002,
        ID_ADV_UNITS_NEXT_BLOCK_CHECKBOX = 10003,
        ID_ADV_UNITS_ALL_BLOCKS_CHECKBOX = 10000,
        ID_ADV_UNITS_MEAN_LABEL = 10275,
        ID_ADV_UNITS_LEFT_RAW_SPINCTRL = 10485,
        ID_ADV_UNITS_LEFT_UNITS_SPINCTRL = 10486,
        ID_ADV_UNITS_RIGHT_RAW_SPINCTRL = 10487,
        ID_ADV_UNITS_RIGHT_UNITS_SPINCTRL = 10488,
        ID_ADV_UNITS_NAME_LABEL = 16545,
        ID_ADV_UNITS_NAME_TEXTCTRL = 16546,
        // The button shares the chart's id; the event table tells them apart by event type.
        ID_ADV_UNITS_OFF_BUTTON = 10002,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    // What the value boxes hold: this range, in steps of 0.001.
    static constexpr double BOX_LIMIT = 10000000.0;
    static constexpr int BOX_DIGITS = 3;

    CAdvancedUnitsConversionDialog();
    CAdvancedUnitsConversionDialog(wxWindow* parent, wxWindowID id = ID_CADVANCEDUNITSCONVERSIONDIALOG,
                                   const wxString& caption = _("Advanced Units Conversion Dialog"),
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                                   long style = SYMBOL_STYLE);
    ~CAdvancedUnitsConversionDialog() override = default;

    void CreateControls() override;

    // Prepares the dialog for the channel (borrowed; it must outlive the dialog) around the
    // main chart's two cursors (display points, -1 where there is none): places the four
    // cursors and measures the two means. A null channel leaves the dialog unprepared.
    void SetDialogParameters(CDisplayChannel* channel, int64_t first_cursor, int64_t second_cursor);
    // Measures both means from the stored cursor positions and fills the four boxes.
    void CalculateCurValues();
    // The new slope and offset from the four boxes; changes nothing else.
    void CalculateSlopeOffset();
    // Writes the new calibration, the display range in the new units and the new units
    // text into the record.
    void UpdateDisplayChannelFromDialog(CChannelUnitsSettings& units);

    // Proposes the uncalibrated values: slope 1, offset 0, "Volts".
    void OnUnitsOffButtonClick(wxCommandEvent& event);
    // A cursor of the chart was dragged: measure again.
    void OnCursorsChanged(wxCommandEvent& event);

    // What a value box stores for a value: clamped into the box's range, rounded to the
    // decimals it shows, and 0 for a value that is not a number.
    static double BoxValue(double value);

    CZvoBaseChart* m_chart = nullptr;
    wxCheckBox* m_next_block_checkbox = nullptr;
    wxCheckBox* m_all_blocks_checkbox = nullptr;
    wxStaticText* m_left_label = nullptr;
    wxSpinCtrlDouble* m_left_raw_spin = nullptr;
    wxSpinCtrlDouble* m_left_units_spin = nullptr;
    wxStaticText* m_right_label = nullptr;
    wxSpinCtrlDouble* m_right_raw_spin = nullptr;
    wxSpinCtrlDouble* m_right_units_spin = nullptr;
    wxTextCtrl* m_units_text = nullptr;
    CDisplayChannel* m_dspl_channel = nullptr;
    wxString m_units_str;
    double m_new_slope = 1.0;
    double m_new_offset = 0.0;
    double m_current_slope = 1.0;
    double m_current_offset = 0.0;
    int32_t m_num_points = 0;
    std::vector<float> m_cursor_positions;

private:
    wxSpinCtrlDouble* NewValueBox(int id);
    // One row of the value grid: its label, the raw-value box, "=>" and the unit-value box.
    wxStaticText* AddValueRow(wxSizer* grid, const wxString& label, int raw_id, int units_id, wxSpinCtrlDouble*& raw,
                              wxSpinCtrlDouble*& units);
    static void SetBox(wxSpinCtrlDouble* box, double value);
    static double GetBox(const wxSpinCtrlDouble* box);
    // The mean of the displayed values at points first to last - 1; 0 for no points.
    double MeanBetween(int64_t first, int64_t last) const;
    // The raw value behind a value in the current units.
    double RawOf(double value) const;
    // A slope that a calibration can be divided by and stored: finite and not 0.
    static bool IsUsableSlope(double slope);
};
