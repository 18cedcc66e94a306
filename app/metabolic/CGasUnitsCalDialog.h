// The two-point calibration of an oxygen and a carbon-dioxide channel.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <deque>
#include <vector>

class CChannelUnitsSettings;
class CDisplayChannel;
class CZvoBaseChart;
class wxTextCtrl;

// The user brackets a stretch of room air and a stretch of calibration gas with two cursor
// pairs and enters both gases' concentrations; each channel's new slope and offset turn
// its raw values into percent gas. The dialog changes no channel: the caller passes the
// records to fill after OK. GUI thread only.
class CGasUnitsCalDialog : public CZvoDialog
{
public:
    enum
    {
        ID_CGASUNITSCALDIALOG = 10484,
        ID_GAS_CHART = 10485,
        ID_ROOM_AIR_O2 = 10486,
        ID_ROOM_AIR_CO2 = 10487,
        ID_CAL_GAS_O2 = 10488,
        ID_CAL_GAS_CO2 = 10489,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CGasUnitsCalDialog();
    CGasUnitsCalDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void Init();
    void CreateControls() override;

    // Both channels plotted, the cursor pairs placed around the room-air and calibration
    // marks of the display (at a quarter and three quarters of it without them). With a
    // channel missing only the pointers are kept.
    void SetDialogParameters(const CDisplayChannel* o2, const CDisplayChannel* co2);
    // Both calibrations into the records (slope, offset, units text, displayed range); the
    // calibration-gas cursors' point indices; out_of_range 1 when a channel's signal
    // changed too little between the two gases.
    void GetDialogParameters(CChannelUnitsSettings& o2, CChannelUnitsSettings& co2, int& cal_first, int& cal_last,
                             int& out_of_range);

    CZvoBaseChart* m_chart;
    wxTextCtrl* m_room_air_o2;
    wxTextCtrl* m_room_air_co2;
    wxTextCtrl* m_cal_gas_o2;
    wxTextCtrl* m_cal_gas_co2;
    const CDisplayChannel* m_o2_channel;
    const CDisplayChannel* m_co2_channel;
    std::vector<float> m_cursor_positions;
    double m_o2_new_slope;
    double m_o2_new_offset;
    double m_o2_old_slope;
    double m_o2_old_offset;
    double m_co2_new_slope;
    double m_co2_new_offset;
    double m_co2_old_slope;
    double m_co2_old_offset;
    std::vector<std::deque<float>*> m_traces;
    std::deque<float> m_o2_trace;
    std::deque<float> m_co2_trace;

    // The mean displayed value of a channel over the points from the whole part of first
    // while below last: the sum over the number of values summed (0 for none).
    static double PairMean(const CDisplayChannel& channel, float first, float last);
    // A gas concentration field at least 40 pixels wide and as wide as its text needs; the
    // subject's calibration gases use it too.
    static void FitFieldToConcentration(wxTextCtrl& field);

private:
    static double FieldNumber(const wxTextCtrl* field);

    wxDECLARE_DYNAMIC_CLASS(CGasUnitsCalDialog);
};
