/*
 * Translates between a channel definition and the texts and list positions of the set-up rows.
 * Fill and Store agree only through the position of each value in the extra-parameter list, so a
 * change of layout in one must be made in the other. Fill passes the stored spirometer through
 * ApplySpirometer, which may override the flow head, and only then decides whether to take the
 * curve. Store parses the texts with LeadingNumber and builds a new list, with the pressure in
 * mmHg whatever unit was entered.
 */
#include "CSpiroCalRecord.h"

#include "CCompChannelSettings.h"
#include "CPlurimondConstants.h"
#include "CSpiroLinearCalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double MBAR_TO_MMHG = 0.75006375541921;
constexpr double KPA_TO_MMHG = 7.5006375541921;
constexpr double PSI_TO_MMHG = 51.715075480176;
// Entry 0 of the humidity table belongs to 15 deg C: a temperature of 21.7 is truncated to 21 and
// reads entry 6.
constexpr int FIRST_TABLE_CELSIUS = 15;
constexpr int HUMIDITY_TABLE_LAST = 25;

// A list position stored at k, the first when it is missing or outside the list.
int Position(const std::vector<double>& list, size_t k, int count)
{
    // The negated comparisons also catch NaN, and the range is checked before the cast: 2.7 gives
    // 2, but 5 in a list of 5 gives 0.
    if (list.size() <= k || !(list[k] >= 0) || !(list[k] < count))
        return 0;
    return static_cast<int>(list[k]);
}

wxString Fixed(double value)
{
    return wxString::Format(wxT("%f"), value);
}

// The humidity shown for an inhaled-air temperature and water-vapour pressure.
double HumidityFromVapour(double celsius, double vapour)
{
    const long t = static_cast<long>(std::trunc(celsius)) - FIRST_TABLE_CELSIUS;
    // The table's window is the one Storing uses (15 to 40 deg C).
    if (!(t >= 0 && t <= HUMIDITY_TABLE_LAST))
        return 60;
    // Reverses Store's vapour = humidity x table entry / 100.
    return std::min(100.0, vapour * 100 / CPlurimondConstants::humidity_table[t]);
}

void FillReset(int subtype, CCompChannelSettings& record, CSpiroCalFields& fields)
{
    if (!CSpiroCalRecord::HasResetRow(subtype)) {
        record.m_parameters[2] = 0;
        return;
    }
    const int type = static_cast<int>(std::trunc(record.m_parameters[2]));
    fields.reset_seconds_shown = type == CSpiroCalRecord::RESET_AFTER || type == CSpiroCalRecord::RESET_TIME_CONSTANT;
    // Cleared before the text below is made, so these types show zero seconds. Type 5 is outside
    // the list and shows as position 0.
    if (type == CSpiroCalRecord::RESET_NONE || type == CSpiroCalRecord::RESET_EVERY_CYCLE || type == 5)
        record.m_parameters[1] = 0;
    fields.reset_type = type >= 0 && type <= CSpiroCalRecord::RESET_TIME_CONSTANT ? type : 0;
    fields.reset_seconds = Fixed(record.m_parameters[1]);
}

void FillGasRows(int subtype, const std::vector<double>& list, CSpiroCalFields& fields)
{
    if (!CSpiroCalRecord::HasPressureRow(subtype))
        return;
    const size_t n = list.size();
    if (n <= 2) {
        fields.pressure = Fixed(760);
        fields.inhaled = Fixed(0);
        fields.exhaled = Fixed(0);
        fields.humidity = wxString::Format(wxT("%g"), 50.0);
        return;
    }
    fields.pressure = Fixed(list[0]);
    if (CSpiroCalRecord::HasInhaledRow(subtype))
        fields.inhaled = Fixed(list[1]);
    if (CSpiroCalRecord::HasHumidityRow(subtype)) {
        // Position 5 holds the humidity itself; a list of three to five values lacks it, so it is
        // worked back from inhaled temperature and vapour pressure.
        const double humidity = n >= 6 ? std::min(100.0, list[5]) : HumidityFromVapour(list[1], list[2]);
        fields.humidity = wxString::Format(wxT("%g"), humidity);
    }
    if (n >= 5)
        fields.exhaled = Fixed(list[4]);
    // The stored pressure is already in mmHg; with kPa left selected, the next Store would
    // multiply 760 by 7.5.
    fields.pressure_unit = CSpiroCalRecord::UNIT_MMHG;
}

} // namespace

bool CSpiroCalRecord::LeadingNumber(const wxString& text, double& value)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    const char* start = bytes.data();
    while (*start == ' ' || *start == '\t')
        ++start;
    // Only the point is a decimal separator here, whatever the locale: parse by hand.
    const char* p = start;
    if (*p == '+' || *p == '-')
        ++p;
    const char* digits = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    // Refuses text without a digit, such as "-" or ".", while "5." and ".5" pass. The scan stops
    // at the first other character, so "12,5" gives 12 and "1e3" gives 1.
    if (p == digits || (p == digits + 1 && *digits == '.'))
        return false;
    const wxString number = wxString::FromUTF8(start, static_cast<size_t>(p - start));
    if (!number.ToCDouble(&value))
        return false;
    // Store reuses one variable for field after field, so value has meaning only after true.
    return std::isfinite(value);
}

double CSpiroCalRecord::PressureInMmHg(double value, int unit)
{
    // A unit outside the list counts as mmHg. For scale, 1013.25 mbar gives about 760.002.
    switch (unit) {
    case UNIT_MBAR:
        return value * MBAR_TO_MMHG;
    case UNIT_KPA:
        return value * KPA_TO_MMHG;
    case UNIT_PSI:
        return value * PSI_TO_MMHG;
    default:
        return value;
    }
}

void CSpiroCalRecord::ApplySpirometer(int subtype, CSpiroCalFields& fields)
{
    // Set before the early return, because this rule also holds for subtypes without a pressure
    // row.
    if (fields.spirometer == SPIROMETER_AMBOR)
        fields.flow_head = CSpiroLinearCalibration::HEAD_CALIBRATED;
    if (!HasPressureRow(subtype))
        return;
    if (fields.spirometer == SPIROMETER_ZVTA || fields.spirometer == SPIROMETER_AMBOR) {
        // Acts only on the change from one item to two, so a repeated call leaves the present
        // choice alone.
        if (fields.pressure_sources == 1) {
            fields.pressure_sources = 2;
            fields.pressure_source = 1;
        }
    } else if (fields.pressure_sources > 1) {
        fields.pressure_sources = 1;
        fields.pressure_source = 0;
    }
}

void CSpiroCalRecord::Fill(int subtype, CCompChannelSettings& record, CSpiroCalFields& fields, CSpiroCurveState& curve)
{
    const std::vector<double>& list = record.m_extra_parameters;
    const size_t n = list.size();
    fields.litre_field = Fixed(record.m_parameters[4]);
    curve.name = record.m_expression == wxT("A") ? wxString() : record.m_expression;
    FillReset(subtype, record, fields);
    fields.baseline = Fixed(record.m_parameters[3]);
    FillGasRows(subtype, list, fields);
    fields.flow_head = Position(list, 3, NUM_FLOW_HEADS);
    fields.spirometer = Position(list, 10, NUM_SPIROMETERS);
    if (HasPressureRow(subtype)) {
        // A stored internal sensor needs its item offered.
        fields.pressure_sources = Position(list, 11, 2) == 1 ? 2 : 1;
        fields.pressure_source = Position(list, 11, fields.pressure_sources);
    }
    fields.baseline_choice = n >= 7 && list[6] >= 0 && list[6] < 2 ? static_cast<int>(list[6]) : 0;
    // Must follow the reads above, which it overrides, and precede the curve test, because "Ambor"
    // switches to the calibrated head and so lets a stored curve load.
    ApplySpirometer(subtype, fields);
    // More than 13 values means at least one table entry; otherwise step, version, scale and table
    // stay as the caller had them.
    if (fields.flow_head == CSpiroLinearCalibration::HEAD_CALIBRATED && n > CURVE_FIRST) {
        curve.step_voltage = list[7];
        curve.version = static_cast<int64_t>(std::trunc(list[8]));
        curve.nl_scale = list[9];
        curve.curve.assign(list.begin() + CURVE_FIRST, list.end());
    }
}

void CSpiroCalRecord::Store(int subtype, const CSpiroCalFields& fields, const CSpiroCurveState& curve,
                            CCompChannelSettings& record)
{
    double value = 0;
    if (!HasResetRow(subtype)) {
        record.m_parameters[2] = 0;
    } else {
        record.m_parameters[2] = fields.reset_type;
        if (fields.reset_type == RESET_AFTER || fields.reset_type == RESET_TIME_CONSTANT) {
            if (LeadingNumber(fields.reset_seconds, value))
                record.m_parameters[1] = value;
        } else {
            record.m_parameters[1] = 0;
        }
    }
    if (LeadingNumber(fields.litre_field, value))
        record.m_parameters[4] = value;
    if (LeadingNumber(fields.baseline, value))
        record.m_parameters[3] = value;

    double pressure = 760, inhaled = 0, vapour = 0, exhaled = 0, humidity = 50;
    if (HasPressureRow(subtype)) {
        if (LeadingNumber(fields.pressure, value))
            pressure = PressureInMmHg(value, fields.pressure_unit);
        if (LeadingNumber(fields.exhaled, value))
            exhaled = value;
        // Subtype 8 has no inhaled row and stores the exhaled temperature here; subtypes 2 and 7
        // replace it below, with 0 if their text holds no number.
        inhaled = exhaled;
        if (HasInhaledRow(subtype) && LeadingNumber(fields.inhaled, value))
            inhaled = value;
        else if (HasInhaledRow(subtype))
            inhaled = 0;
        if (HasHumidityRow(subtype)) {
            if (LeadingNumber(fields.humidity, value))
                humidity = value;
            const long k = static_cast<long>(std::trunc(inhaled)) - FIRST_TABLE_CELSIUS;
            if (k >= 0 && k <= HUMIDITY_TABLE_LAST)
                vapour = humidity * CPlurimondConstants::humidity_table[k] / 100;
        }
        // Subtype 8 takes the full table value, as at 100 % humidity, for the exhaled temperature:
        // 36.6 reads entry 21.
        if (subtype == 8 && exhaled >= 15 && exhaled <= 40)
            vapour = CPlurimondConstants::humidity_table[static_cast<long>(std::trunc(exhaled - 15))];
    }
    std::vector<double> list = {pressure,
                                inhaled,
                                vapour,
                                static_cast<double>(fields.flow_head),
                                exhaled,
                                humidity,
                                static_cast<double>(fields.baseline_choice)};
    record.m_expression = curve.name;
    const bool calibrated = fields.flow_head == CSpiroLinearCalibration::HEAD_CALIBRATED;
    if (calibrated) {
        list.push_back(curve.step_voltage);
        list.push_back(static_cast<double>(curve.version));
        list.push_back(curve.nl_scale);
    }
    // Pads with 1.0 so that positions 10 and 11 exist before they are written. Without the
    // calibrated head, 7 to 9 hold 1.0 too.
    list.resize(STORED_VALUES, 1.0);
    list[10] = fields.spirometer;
    if (HasPressureRow(subtype))
        list[11] = fields.pressure_source;
    // Appended after the resize, which would cut it off; the first entry thus lands at
    // CURVE_FIRST.
    if (calibrated)
        list.insert(list.end(), curve.curve.begin(), curve.curve.end());
    record.m_extra_parameters = std::move(list);
}
