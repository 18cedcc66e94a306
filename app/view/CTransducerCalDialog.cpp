/*
 * Turns two pairs of measured and true temperatures into a slope and an offset between probe
 * voltages. The mean signal between each pair of chart cursors is looked up in a voltage table to
 * give the measured temperatures, and the user types the true ones beside them. On the way out all
 * four temperatures go back through the same table to volts, where the straight line is fitted.
 * SetDialogParameters chooses the table, the unit and the cursors, so it has to run on the built
 * window before the results are fetched with GetDialogParameters.
 */
#include "CTransducerCalDialog.h"

#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CFixedChoice.h"
#include "CFormGrid.h"
#include "CFormRow.h"
#include "CTempResistanceData.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CTransducerCalDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CTransducerCalDialog, CZvoDialog)
    EVT_COMMAND(ID_TRANSDUCER_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CTransducerCalDialog::OnCursorsChanged)
        wxEND_EVENT_TABLE()

            namespace
{

    // Index of the last interval: interval j runs from entry j to entry j + 1, so j + 1 stays
    // inside the table.
    constexpr int TRANSDUCER_LAST_INTERVAL = CTempResistanceData::NUM_POINTS - 2;

    // The table is indexed in degrees Celsius, so field values pass through here before a lookup:
    // 212 Fahrenheit becomes 180 / 1.8 = 100. GetTempValue does the reverse.
    double CelsiusOfUnit(double value, int unit)
    {
        return unit == CTransducerCalDialog::UNIT_FAHRENHEIT ? (value - 32.0) / 1.8 : value;
    }

} // namespace

CTransducerCalDialog::CTransducerCalDialog()
{
    Init();
}

CTransducerCalDialog::CTransducerCalDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    // Init sets the control pointers to null, so it must run before Create builds the controls and
    // fills them.
    Init();
    Create(parent, id, caption, pos, size, style);
}

CTransducerCalDialog::~CTransducerCalDialog() = default;

void CTransducerCalDialog::Init()
{
    m_chart = nullptr;
    m_units_choice = nullptr;
    m_left_measured = m_left_true = m_right_measured = m_right_true = nullptr;
    m_table = CTempResistanceData::TM_560_voltage;
    m_cursor_positions.assign(4, 0.0f);
}

bool CTransducerCalDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

// Two digits suit the hundredths of a degree that TableTemperature yields; the arrows step by 0.1.
wxSpinCtrlDouble* CTransducerCalDialog::NewTemperatureField(wxWindowID id)
{
    auto* field = new wxSpinCtrlDouble(this, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, FIELD_MIN,
                                       FIELD_MAX, 0.0, 0.1);
    field->SetDigits(2);
    return field;
}

void CTransducerCalDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_chart = new CZvoBaseChart(this, ID_TRANSDUCER_CHART, wxDefaultPosition, wxSize(600, 100),
                                wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    top->Add(m_chart, 0, wxGROW | wxALL, 2);

    CFormRow units_row(this, top, wxALL);
    units_row.AddLabel(_("Temperature Units"));
    m_units_choice = units_row.Add(
        CFixedChoice::Make(this, ID_TRANSDUCER_UNITS_CHOICE, {_("Celsius"), _("Fahrenheit")}, UNIT_CELSIUS));

    // Four columns: label, measured temperature, arrow, true temperature. The cells fill row by
    // row, so the order of the Add calls below decides the layout.
    auto* grid = new wxFlexGridSizer(4);
    top->Add(grid, 0, wxALL, 5);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, ID_TRANSDUCER_MEAN_LABEL, _("Mean Value between left 2 cursors:")), 0, centred, 5);
    m_left_measured = NewTemperatureField(ID_TRANSDUCER_LEFT_MEASURED);
    grid->Add(m_left_measured, 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("=>")), 0, centred, 5);
    m_left_true = NewTemperatureField(ID_TRANSDUCER_LEFT_TRUE);
    grid->Add(m_left_true, 0, centred, 5);
    grid->Add(new wxStaticText(this, ID_TRANSDUCER_MEAN_LABEL, _("Mean Value between right 2 cursors:")), 0, centred,
              5);
    m_right_measured = NewTemperatureField(ID_TRANSDUCER_RIGHT_MEASURED);
    grid->Add(m_right_measured, 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("=>")), 0, centred, 5);
    m_right_true = NewTemperatureField(ID_TRANSDUCER_RIGHT_TRUE);
    grid->Add(m_right_true, 0, centred, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    CFormGrid::AddCancelOk(this, buttons, wxALL, wxALL);
}

// The controls must exist already. A null definition keeps the table set by Init and selects
// Celsius; a null channel gives zero points and a mean of 0 for both pairs.
void CTransducerCalDialog::SetDialogParameters(CCompChannelSettings* definition, CDisplayChannel* channel)
{
    m_display_channel = channel;
    if (definition)
        m_table =
            definition->m_subtype == 1 ? CTempResistanceData::TM_570_voltage : CTempResistanceData::TM_560_voltage;
    const int unit = definition ? static_cast<int>(definition->m_parameters[1]) : UNIT_CELSIUS;
    // A stored unit other than Fahrenheit falls back to Celsius, so the list has a valid
    // selection.
    m_units_choice->SetSelection(unit == UNIT_FAHRENHEIT ? UNIT_FAHRENHEIT : UNIT_CELSIUS);
    const int n = channel ? channel->Window().m_num_data_points : 0;
    m_num_data_points = n;
    // Places one cursor pair in each half of the display. For 1000 points a is 100 and h is 500,
    // giving cursors at 100, 300, 600 and 800.
    const int a = n / 10;
    const int h = n / 2;
    m_cursor_positions = {static_cast<float>(a), static_cast<float>(3 * a), static_cast<float>(a + h),
                          static_cast<float>(h + 3 * a)};
    m_chart->SetDsplChannelAndMarker(channel, nullptr);
    std::vector<wxString> labels;
    m_chart->SetMultipleCursors(1, m_cursor_positions, n, labels, true, std::vector<float>(), wxColour(0, 0, 255));
    // Needs the unit, the point count and the cursors set above. The true fields then start equal
    // to the measured ones, so leaving them untouched yields slope 1 and offset 0.
    CalculateCurValues();
    m_left_true->SetValue(m_left_measured->GetValue());
    m_right_true->SetValue(m_right_measured->GetValue());
}

// Sorting lets the user drag cursors past each other: the two lowest form the left pair, the two
// highest the right. Limiting to 1 .. num_points - 1 afterwards keeps the order. With 100 points,
// 120, -3, 50 and 20 become 1, 20, 50 and 99. The lower limit is applied last, so an empty display
// puts every cursor at 1.
std::vector<float> CTransducerCalDialog::SortedCursors(std::vector<float> positions, int num_points)
{
    std::sort(positions.begin(), positions.end());
    const float high = static_cast<float>(num_points - 1);
    for (float& p : positions)
        p = std::max(1.0f, std::min(p, high));
    return positions;
}

// The right cursor's own point is left out: positions 10 and 13 average points 10, 11 and 12 over
// a width of 3. Coinciding cursors return 0 and avoid a division by zero.
double CTransducerCalDialog::PairMean(float p0, float p1, const std::function<double(long)>& value)
{
    double sum = 0;
    for (long i = static_cast<long>(p0); static_cast<float>(i) < p1; ++i)
        sum += value(i);
    return p1 > p0 ? sum / static_cast<double>(p1 - p0) : sum;
}

// Refreshes the measured fields from the cursors. The true fields are not touched, so what the
// user typed there survives a cursor move. m_unit has to be taken from the list first because
// GetTempValue converts by it.
void CTransducerCalDialog::CalculateCurValues()
{
    m_unit = m_units_choice->GetSelection() == UNIT_FAHRENHEIT ? UNIT_FAHRENHEIT : UNIT_CELSIUS;
    if (m_cursor_positions.size() < 4)
        return;
    m_cursor_positions = SortedCursors(m_cursor_positions, m_num_data_points);
    CDisplayChannel* channel = m_display_channel;
    const auto value = [channel](long i) { return channel ? channel->GetOfflineValueAtCursor(i) : 0.0; };
    const double left = PairMean(m_cursor_positions[0], m_cursor_positions[1], value);
    const double right = PairMean(m_cursor_positions[2], m_cursor_positions[3], value);
    // SetValue sends no change event.
    m_left_measured->SetValue(GetTempValue(left));
    m_right_measured->SetValue(GetTempValue(right));
}

// The entry index is the temperature in degrees Celsius, and the search relies on voltages that
// rise with it. If entry 20 is 1.0 V and entry 21 is 1.5 V, then 1.25 V lies halfway and gives
// 20.5.
double CTransducerCalDialog::TableTemperature(const double* table, double volts)
{
    int j = 0;
    // Voltages beyond either end are extrapolated along the first or last interval; below entry 0
    // the fraction is negative. The loop's own limit on j also stops it for a NaN, which fails the
    // comparison each time.
    if (volts > table[TRANSDUCER_LAST_INTERVAL + 1])
        j = TRANSDUCER_LAST_INTERVAL;
    else
        while (j < TRANSDUCER_LAST_INTERVAL && !(volts <= table[j + 1]))
            ++j;
    // The fraction is cut, not rounded, to hundredths.
    const double fraction = std::trunc(100.0 * (volts - table[j]) / (table[j + 1] - table[j])) / 100.0;
    return j + fraction;
}

double CTransducerCalDialog::GetTempValue(double value) const
{
    const double celsius = TableTemperature(m_table, value);
    return m_unit == UNIT_FAHRENHEIT ? celsius * 1.8 + 32.0 : celsius;
}

// The inverse lookup of TableTemperature, without cutting to hundredths: with entries 20 and 21 at
// 1.0 V and 1.5 V, 20.5 gives 1.25 V.
double CTransducerCalDialog::ProbeVoltage(const double* table, double celsius)
{
    const double whole = std::trunc(celsius);
    // The index is limited while still a double, so a large value cannot overflow the cast. The
    // distance celsius - k is not limited, which extends the end intervals: -2 gives entry 0 minus
    // twice the first step.
    const int k = whole < 0 ? 0 : whole > TRANSDUCER_LAST_INTERVAL ? TRANSDUCER_LAST_INTERVAL : static_cast<int>(whole);
    return table[k] + (celsius - k) * (table[k + 1] - table[k]);
}

// Here a and b are the measured temperatures left and right, c and d the true ones, all in
// Celsius. The line takes measured volts to true volts: if a and b stand for 1 V and 2 V, and c
// and d for 1.5 V and 3.5 V, the slope is 2 and the offset 3.5 - 2 x 2 = -0.5.
void CTransducerCalDialog::SlopeOffset(const double* table, double a, double b, double c, double d, double& slope,
                                       double& offset)
{
    // Equal measured temperatures would divide by zero, and equal true ones would give slope 0 and
    // flatten the signal; both fall back to no correction.
    if (a == b || c == d) {
        slope = 1.0;
        offset = 0.0;
        return;
    }
    const double ra = ProbeVoltage(table, a);
    const double rb = ProbeVoltage(table, b);
    const double rc = ProbeVoltage(table, c);
    const double rd = ProbeVoltage(table, d);
    slope = (rd - rc) / (rb - ra);
    offset = rd - slope * rb;
}

void CTransducerCalDialog::GetDialogParameters(CCompChannelSettings* definition)
{
    // Read again from the list, since m_unit was last set when the measured values were calculated
    // and the conversions below depend on it.
    m_unit = m_units_choice->GetSelection() == UNIT_FAHRENHEIT ? UNIT_FAHRENHEIT : UNIT_CELSIUS;
    if (!definition)
        return;
    definition->m_parameters[1] = static_cast<double>(m_unit);
    const double a = m_left_measured->GetValue();
    const double b = m_right_measured->GetValue();
    const double c = m_left_true->GetValue();
    const double d = m_right_true->GetValue();
    double slope = 1.0;
    double offset = 0.0;
    // When either pair is equal, slope 1 and offset 0 are stored, replacing any correction the
    // definition held before.
    if (a != b && c != d)
        SlopeOffset(m_table, CelsiusOfUnit(a, m_unit), CelsiusOfUnit(b, m_unit), CelsiusOfUnit(c, m_unit),
                    CelsiusOfUnit(d, m_unit), slope, offset);
    definition->m_parameters[2] = slope;
    definition->m_parameters[3] = offset;
}

// The event merely signals the move; the positions are fetched from the chart. Fewer than four
// leave the previous cursors in force, and extra ones are dropped because the calculation uses
// exactly two pairs.
void CTransducerCalDialog::OnCursorsChanged(wxCommandEvent&)
{
    int mode = 0;
    int num_points = 0;
    std::vector<float> locations;
    m_chart->GetCursorLocations(mode, locations, num_points);
    if (locations.size() >= 4) {
        locations.resize(4);
        m_cursor_positions = locations;
    }
    CalculateCurValues();
}
