// The parameter catalogs of the online calculations and analysis modules: labels, units and
// decimals, indexed by parameter number.
#include "CZvoOnlineCalcData.h"

#include <wx/translation.h>

// ---- Pressure-volume loop. The texts go through the message catalog here, at program
// load, before any catalog is loaded: the tables keep their English texts in every
// interface language. Short label 0 and unit 22 are stored as they stand. One entry a
// line, in parameter order.

// clang-format off

const std::vector<wxString> CZvoOnlineCalcData::Online_PVLOOP_Long_Labels = {
    _("Beat #(#)"),
    _("Time(sec)"),
    _("Heart Rate (HR)"),
    _("End Systolic Pressure (ESP)"),
    _("End Diastolic Pressure (EDP)"),
    _("Max Pressure (Pmax)"),
    _("Min Pressure (Pmin)"),
    _("Max dP/dt (dPmax)"),
    _("MIn dP/dt (dPmin)"),
    _("Max Volume (Vmax)"),
    _("Min Volume (Vmin)"),
    _("End Systolic Volume (ESV)"),
    _("End Diastolic Volume (EDV)"),
    _("Stroke Volume (SV)"),
    _("Cardiac Output (CO)"),
    _("Ejection Fraction (EF)"),
    _("Stroke Work (SW)"),
    _("Max Power (maxPwr)"),
    _("Preload Adjusted Max Power (plPwr)"),
    _("Arterial Elastance (EA)"),
    _("Pressure Volume Area (PVA)"),
    _("Potential Energy (PE)"),
    _("Efficiency (Eff)"),
    _("Tau Weiss"),
    _("Tau Logistic"),
    _("Tau Glantz"),
    _("Tau Mirsky"),
    _("P@dP/dt max"),
    _("P@dV/dt max"),
    _("P@dP/dt min"),
    _("P@dV/dt min"),
};

// The blanks pad the value bar's column headings and are part of the texts.
const std::vector<wxString> CZvoOnlineCalcData::Online_PVLOOP_Short_Labels = {
    wxT(" # "),
    _("Time"),
    _(" HR  "),
    _(" ESP "),
    _(" EDP "),
    _("Pmax "),
    _("Pmin "),
    _("dPmax"),
    _("dPmin"),
    _("Vmax "),
    _("Vmin "),
    _(" ESV "),
    _(" EDV "),
    _(" SV  "),
    _(" CO  "),
    _(" EF  "),
    _(" SW  "),
    _("maxPwr"),
    _("plPwr"),
    _("  EA   "),
    _("  PVA  "),
    _("  PE   "),
    _("  Eff  "),
    _("Tau Weiss"),
    _("Tau Logistic"),
    _("Tau Glantz"),
    _("Tau Mirsky"),
    _("P@dP/dt max"),
    _("P@dV/dt max"),
    _("P@dP/dt min"),
    _("P@dV/dt min"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_PVLOOP_Units = {
    _("#"),
    _("sec"),
    _("bpm"),
    _("mmHg"),
    _("mmHg"),
    _("mmHg"),
    _("mmHg"),
    _("mmHg/sec"),
    _("mmHg/sec"),
    _("uL"),
    _("uL"),
    _("uL"),
    _("uL"),
    _("uL"),
    _("ul/min"),
    _("%"),
    _("mJoules"),
    _("mWatt"),
    _("mWatt/(uL*uL)"),
    _("mmHg/uL"),
    _("mJoules"),
    _("mJoules"),
    wxT("%"),
    _("msec"),
    _("msec"),
    _("msec"),
    _("msec"),
    _("mmHg"),
    _("mmHg"),
    _("mmHg"),
    _("mmHg"),
};

// Digits after the decimal point: none for the beat number and the heart rate.
const std::vector<int32_t> CZvoOnlineCalcData::PVLOOP_Decimal_Resolution = {
    0, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

// ---- The offline analysis modules: action potential, dose response, respiration, spikes
// and lymphatic contractions, built in that order after the pressure-volume loop and in the
// same way. Respiratory short label 0 and spike unit 0 (empty) are stored as they stand.

// " Max ", " Min " and " EDV " keep one blank on each side in both label tables.
const std::vector<wxString> CZvoOnlineCalcData::Online_AP_Long_Labels = {
    _("Cycle #(#)"),
    _("Time(sec)"),
    _("Period"),
    _("Frequency"),
    _(" Max "),
    _(" Min "),
    _(" EDV "),
    _("Plateau"),
    _("Max dAdt"),
    _("Min dAdt"),
    _("Amp"),
    _("Rec1"),
    _("Rec2"),
    _("Rec3"),
    _("Rise Time"),
    _("Duration"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_AP_Short_Labels = {
    _("#"),
    _("Time"),
    _("Period"),
    _("Freq."),
    _(" Max "),
    _(" Min "),
    _(" EDV "),
    _("Plto"),
    _("Max dAdt"),
    _("Min dAdt"),
    _("Amp"),
    _("Rec1"),
    _("Rec2"),
    _("Rec3"),
    _("Rise"),
    _("Dur."),
};

// The amplitude is the plateau less the end-diastolic voltage, in the voltage unit.
const std::vector<wxString> CZvoOnlineCalcData::Online_AP_Units = {
    _("#"),
    _("sec"),
    _("sec"),
    _("bpm"),
    _("mV"),
    _("mV"),
    _("mV"),
    _("mV"),
    _("mV/sec"),
    _("mV/sec"),
    _("mV"),
    _("ms"),
    _("ms"),
    _("ms"),
    _("ms"),
    _("ms"),
};

const std::vector<int32_t> CZvoOnlineCalcData::AP_Decimal_Resolution = {
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

const std::vector<wxString> CZvoOnlineCalcData::Online_DR_Long_Labels = {
    _("Sel #(#)"),
    _("Concentration"),
    _("Baseline"),
    _("Response"),
    _("Residue"),
    _("Num_Sel"),
    _("StdDev"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_DR_Short_Labels = {
    _("Sel #(#)"),
    _("Conc."),
    _("Baseline"),
    _("Response"),
    _("Residue"),
    _("Num_Sel"),
    _("StdDev"),
};

// No digits for the selection number and the number of selections.
const std::vector<int32_t> CZvoOnlineCalcData::DR_Decimal_Resolution = {
    0, 3, 3, 3, 3, 0, 3,
};

const std::vector<wxString> CZvoOnlineCalcData::Online_RESP_Long_Labels = {
    _("Cycle #(#)"),
    _("Time(sec)"),
    _("Rate"),
    _("Minute Vol (VE)"),
    _("Tidal Vol."),
    _("Peak Inspiratory Flow"),
    _("Peak Expiratory Flow"),
    _("Inspiration Time"),
    _("Expiration Time"),
    _("Fractional Inspiratory Time"),
    _("Apneic Time"),
    _("Dynamic Compliance"),
    _("Dynamic Resistance"),
    _("Dynamic Conductance"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_RESP_Short_Labels = {
    wxT("#"),
    _("Time"),
    _("Rate"),
    _("VE"),
    _("VT"),
    _("PIF"),
    _("PEF"),
    _("Insp. T"),
    _("Exp T"),
    _("FIT"),
    _("Apneic T"),
    _("Compliance"),
    _("Resistance"),
    _("Conductance"),
};

// The fractional inspiratory time is a ratio: "#".
const std::vector<wxString> CZvoOnlineCalcData::Online_RESP_Units = {
    _("#"),
    _("sec"),
    _("bpm"),
    _("Liters"),
    _("Liters"),
    _("L/sec"),
    _("L/sec"),
    _("sec"),
    _("sec"),
    _("#"),
    _("sec"),
    _("Liters/mmHg"),
    _("mmHg.s/Liters"),
    _("Liters/mmHg.s"),
};

// No digits for the breath number and the rate.
const std::vector<int32_t> CZvoOnlineCalcData::RESP_Decimal_Resolution = {
    0, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

// B, S and R are the baseline, stimulus and recovery periods between the spike analysis's
// marks.
const std::vector<wxString> CZvoOnlineCalcData::Online_NEURO_Long_Labels = {
    _("Type"),
    _("Height"),
    _("Width"),
    _("B:Freq"),
    _("S:Freq"),
    _("R:Freq"),
    _("B:Period"),
    _("S:Period"),
    _("R:Period"),
    _("B:Count"),
    _("S:Count"),
    _("R:Count"),
};

// The width's unit is the micro sign and "s".
const std::vector<wxString> CZvoOnlineCalcData::Online_NEURO_Units = {
    wxString(),
    _("Volts"),
    _(L"\u00B5s"),
    _("Hz"),
    _("Hz"),
    _("Hz"),
    _("ms"),
    _("ms"),
    _("ms"),
    _("#"),
    _("#"),
    _("#"),
};

// No digits for the type and the three counts.
const std::vector<int32_t> CZvoOnlineCalcData::NEURO_Decimal_Resolution = {
    0, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0,
};

// "Sys. Dur", "Dias. Dur", "Cycle Dur.", "Sys Area" and "Dias. Area" abbreviate unevenly,
// as the module's users know them.
const std::vector<wxString> CZvoOnlineCalcData::Online_LC_Long_Labels = {
    _("#"),
    _("Time"),
    _("Period"),
    _("Inst.Freq"),
    _("Sys. Dur"),
    _("Dias. Dur"),
    _("Cycle Dur."),
    _("Amp"),
    _("dFdT max"),
    _("dFdT min"),
    _("Amp*Inst.Freq"),
    _("Sys Area"),
    _("Dias. Area"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_LC_Units = {
    _("#"),
    _("hh::mm::ss"),
    _("sec"),
    _("#/min"),
    _("sec"),
    _("sec"),
    _("sec"),
    _("mN"),
    _("mN/sec"),
    _("mN/sec"),
    _("mN/min"),
    _("mN.sec"),
    _("mN.sec"),
};

// No digits for the cycle number.
const std::vector<int32_t> CZvoOnlineCalcData::LC_Decimal_Resolution = {
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
};

// clang-format on
