// The metabolic catalogs: the breath-by-breath (MB) and mixing-chamber (MC) parameters,
// each row the index of its value in its calculation's results. Built at program load
// like the other catalogs, every text through the message catalog but the empty unit of
// "Mark". The blanks pad the value bar's column headings and are part of the texts; the
// two catalogs spell some rows differently ("Fat %" and "%Fat", "kcal/24hrs" and
// "kcal/day"), as their users know them.
#include "CZvoOnlineCalcData.h"

#include <wx/translation.h>

// clang-format off

const std::vector<wxString> CZvoOnlineCalcData::Online_MB_Long_Labels = {
    _("Sel"),
    _("Time"),
    _("Abs.VO2"),
    _("Abs.VCO2"),
    _("Rel.VO2"),
    _("Rel.VCO2"),
    _("RER"),
    _("REE"),
    _("METS"),
    _("Min O2 conc"),
    _("Max CO2 conc"),
    _("TV"),
    _("RR"),
    _("Inspired Vol."),
    _("Expired Vol."),
    _("Watts"),
    _("Heart Rate (HR)"),
    _("Fat %"),
    _("%Carbs"),
    _("Calories"),
    _("Mark"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_MB_Short_Labels = {
    _("Sel "),
    _(" Time "),
    _("Abs.VO2"),
    _("Abs.VCO2"),
    _("Rel.VO2"),
    _("Rel.VCO2"),
    _(" RER "),
    _(" REE "),
    _(" METS "),
    _("FeO2Min"),
    _("FeCO2Max"),
    _(" TV "),
    _(" RR "),
    _(" VI "),
    _("VE"),
    _(" Watts "),
    _("  HR  "),
    _("Fat %"),
    _("%Carbs"),
    _("Calories"),
    _("Mark"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_MB_Units = {
    _("#"),
    _("sec"),
    _("L/min"),
    _("L/min"),
    _("ml/kg/min"),
    _("ml/kg/min"),
    _("#"),
    _("kcal/24hrs"),
    _("#"),
    _("%"),
    _("%"),
    _("L"),
    _("bpm"),
    _("L/min"),
    _("L/min"),
    _(" Watts "),
    _("bpm"),
    _("%"),
    _("%"),
    _("kCal/min"),
    wxString(),
};

const std::vector<int32_t> CZvoOnlineCalcData::MB_Decimal_Resolution = {
    0, 3, 3, 3, 3, 3, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 0, 1, 1, 1, 0,
};

const std::vector<wxString> CZvoOnlineCalcData::Online_MC_Long_Labels = {
    _("Sel"),
    _("Time"),
    _("Abs.VO2"),
    _("Abs.VCO2"),
    _("Rel.VO2"),
    _("Rel.VCO2"),
    _("RER"),
    _("REE"),
    _("METS"),
    _("%Fat"),
    _("%Carbs"),
    _("Calories"),
    _("Min O2 conc"),
    _("Max CO2 conc"),
    _("Expired Vol."),
    _("Watts"),
    _("Heart Rate (HR)"),
    _("Resp Rate"),
    _("Lactate"),
    _("Mark"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_MC_Short_Labels = {
    _("Sel"),
    _(" Time "),
    _("VO2"),
    _("VCO2"),
    _("Rel.VO2"),
    _("Rel.VCO2"),
    _("  RER  "),
    _("  REE   "),
    _("  METS "),
    _("%Fat"),
    _("%Carbs"),
    _("Calories"),
    _("FeO2"),
    _("FeCO2"),
    _("  VE  "),
    _(" Watts "),
    _("  HR  "),
    _("Resp"),
    _("Lactate"),
    _("Mark"),
};

const std::vector<wxString> CZvoOnlineCalcData::Online_MC_Units = {
    _("#"),
    _("sec"),
    _("L/min"),
    _("L/min"),
    _("ml/kg/min"),
    _("ml/kg/min"),
    _("#"),
    _("kcal/day"),
    _("#"),
    _("%"),
    _("%"),
    _("kCal/min"),
    _("%"),
    _("%"),
    _("L/min"),
    _("Watts"),
    _("bpm"),
    _("bpm"),
    _("#"),
    wxString(),
};

const std::vector<int32_t> CZvoOnlineCalcData::MC_Decimal_Resolution = {
    0, 0, 2, 2, 2, 2, 2, 0, 2, 1, 1, 1, 2, 2, 1, 1, 0, 0, 1, 0,
};

// The default top and bottom of each parameter's Y axis in the online graphs.
const std::vector<float> CZvoOnlineCalcData::Online_MC_YMAX = {
    100, 30, 2, 2, 80, 80, 1.5f, 4000, 2000, 100,
    100, 4000, 21, 10, 200, 1000, 200, 20, 10, 0,
};

const std::vector<float> CZvoOnlineCalcData::Online_MC_YMIN = {
    100, 30, 0, 0, 0, 0, 0.5f, 0, 0, 0,
    0, 0, 11, 0, 0, 0, 50, 0, 0, 0,
};

// clang-format on
