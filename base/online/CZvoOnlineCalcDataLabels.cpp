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

// clang-format on

// ---- The other online calculations: empty until their catalogs are filled.

std::vector<wxString> CZvoOnlineCalcData::Online_BP_Short_Labels;
std::vector<wxString> CZvoOnlineCalcData::Online_BP_Units;
std::vector<wxString> CZvoOnlineCalcData::Online_MB_Short_Labels;
std::vector<wxString> CZvoOnlineCalcData::Online_MB_Units;
std::vector<wxString> CZvoOnlineCalcData::Online_MC_Short_Labels;
std::vector<wxString> CZvoOnlineCalcData::Online_MC_Units;
