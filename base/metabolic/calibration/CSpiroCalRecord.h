// The spirometer set-up's rows and the channel definition they are filled from and stored in.
#pragma once

#include "CSpiroNLCalibration.h"

#include <wx/string.h>

class CCompChannelSettings;

// What the rows of the spirometer set-up show: list positions and field texts. The rows 6 to 9
// exist by subtype (HasPressureRow ...); a field of a missing row is never read.
struct CSpiroCalFields
{
    int spirometer = 0;
    int flow_head = 0;
    wxString litre_field;
    int reset_type = 0;
    wxString reset_seconds;
    bool reset_seconds_shown = false;
    // The pressure-source list holds one item ("Atmospheric Pressure = ") or two (with
    // "Internal Barometric Sensor").
    int pressure_sources = 1;
    int pressure_source = 0;
    wxString pressure = wxT("760");
    int pressure_unit = 0;
    wxString inhaled = wxT("21");
    wxString exhaled = wxT("29");
    wxString humidity = wxT("60");
    int baseline_choice = 0;
    wxString baseline;
};

// Filling the rows from a spirometer channel's definition and storing them back, for the
// subtypes 0, 1, 2, 7 and 8; the "Calibrated" flow head's curve travels in the definition's
// extra-parameter list from position 7 (step, version, scale) and 13 (the table).
class CSpiroCalRecord
{
public:
    CSpiroCalRecord() = delete;

    enum
    {
        SPIROMETER_SP704 = 0,
        SPIROMETER_ZVTA = 1,
        SPIROMETER_SPN704 = 2,
        SPIROMETER_AMBOR = 3,
        NUM_SPIROMETERS = 4,
        NUM_FLOW_HEADS = 5,
        UNIT_MMHG = 0,
        UNIT_MBAR = 1,
        UNIT_KPA = 2,
        UNIT_PSI = 3,
        RESET_NONE = 0,
        RESET_AFTER = 1,
        RESET_EVERY_CYCLE = 2,
        RESET_TIME_CONSTANT = 3,
        STORED_VALUES = 13,
        CURVE_FIRST = 13,
    };

    static bool HasResetRow(int subtype) { return subtype != 8; }
    static bool HasPressureRow(int subtype) { return subtype == 2 || subtype == 7 || subtype == 8; }
    static bool HasInhaledRow(int subtype) { return subtype == 2 || subtype == 7; }
    static bool HasExhaledRow(int subtype) { return HasPressureRow(subtype); }
    static bool HasHumidityRow(int subtype) { return HasInhaledRow(subtype); }

    // The rows from the definition. Kept from the dialog's Filling: the reset row writes
    // param1 (and for subtype 8 param2) into the definition at once.
    static void Fill(int subtype, CCompChannelSettings& record, CSpiroCalFields& fields, CSpiroCurveState& curve);
    // The spirometer's rules on the other rows: "Ambor" takes the "Calibrated" flow head,
    // "ZV-TA" and "Ambor" offer the internal barometric sensor, the others only the entered
    // pressure.
    static void ApplySpirometer(int subtype, CSpiroCalFields& fields);
    // The definition from the rows after OK; a field that holds no number leaves what it feeds.
    static void Store(int subtype, const CSpiroCalFields& fields, const CSpiroCurveState& curve,
                      CCompChannelSettings& record);

    static double PressureInMmHg(double value, int unit);
    // The number a field starts with; false when it starts with none.
    static bool LeadingNumber(const wxString& text, double& value);
};
