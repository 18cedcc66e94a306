// Two-point calibration of a temperature-probe channel: the probe's temperatures over two
// stretches of the source trace against the true temperatures the user types.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"
#include <wx/string.h>
#include <wx/translation.h>

#include <functional>
#include <vector>

class CCompChannelSettings;
class CDisplayChannel;
class CZvoBaseChart;
class wxChoice;
class wxSpinCtrlDouble;

// Modal, on the opener's stack; writes unit, slope and offset into the definition only in
// GetDialogParameters, after OK.
class CTransducerCalDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CTransducerCalDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CTRANSDUCERCALDIALOG = 10484,
        ID_TRANSDUCER_CHART = 10002,
        ID_TRANSDUCER_UNITS_CHOICE = 10550,
        ID_TRANSDUCER_MEAN_LABEL = 10275,
        ID_TRANSDUCER_LEFT_MEASURED = 10485,
        ID_TRANSDUCER_LEFT_TRUE = 10486,
        ID_TRANSDUCER_RIGHT_MEASURED = 10487,
        ID_TRANSDUCER_RIGHT_TRUE = 10488,
    };
    enum
    {
        UNIT_CELSIUS = 0,
        UNIT_FAHRENHEIT = 1,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    // The temperature fields hold both units' readings of a probe, with hundredths.
    static constexpr double FIELD_MIN = -40.0;
    static constexpr double FIELD_MAX = 250.0;

    CTransducerCalDialog();
    CTransducerCalDialog(wxWindow* parent, wxWindowID id = ID_CTRANSDUCERCALDIALOG,
                         const wxString& caption = _("Transducer Calibration Dialog"),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                         long style = SYMBOL_STYLE);
    ~CTransducerCalDialog() override;
    bool Create(wxWindow* parent, wxWindowID id = ID_CTRANSDUCERCALDIALOG,
                const wxString& caption = _("Transducer Calibration Dialog"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);
    void CreateControls() override;

    void SetDialogParameters(CCompChannelSettings* definition, CDisplayChannel* channel);
    void CalculateCurValues();
    // The temperature, in the unit last read from the choice, that the probe table gives.
    double GetTempValue(double value) const;
    void GetDialogParameters(CCompChannelSettings* definition);
    void OnCursorsChanged(wxCommandEvent& event);

    // ---- Cores without windows, over a probe table of 51 rising voltages (0 to 50 °C).
    // Celsius: whole degrees of the interval plus the fraction truncated to hundredths.
    static double TableTemperature(const double* table, double volts);
    // The probe's voltage at a Celsius temperature, extrapolated beyond 0 and 50 °C.
    static double ProbeVoltage(const double* table, double celsius);
    // The cursor positions sorted and clamped into [1, n - 1].
    static std::vector<float> SortedCursors(std::vector<float> positions, int num_points);
    // The sum of v(i) for i from trunc(p0) while i < p1, divided by p1 - p0 when p1 > p0.
    static double PairMean(float p0, float p1, const std::function<double(long)>& value);
    // Slope and offset that take the measured temperatures a, b onto the true c, d (Celsius).
    static void SlopeOffset(const double* table, double a, double b, double c, double d, double& slope, double& offset);

    // ---- Members.
    CDisplayChannel* m_display_channel = nullptr;
    int m_num_data_points = 0;
    std::vector<float> m_cursor_positions;
    int m_unit = UNIT_CELSIUS;
    const double* m_table = nullptr;

    CZvoBaseChart* m_chart = nullptr;
    wxChoice* m_units_choice = nullptr;
    wxSpinCtrlDouble* m_left_measured = nullptr;
    wxSpinCtrlDouble* m_left_true = nullptr;
    wxSpinCtrlDouble* m_right_measured = nullptr;
    wxSpinCtrlDouble* m_right_true = nullptr;

private:
    void Init();
    wxSpinCtrlDouble* NewTemperatureField(wxWindowID id);
};
