// The short-label and units tables of the online calculations' outputs. Empty until their
// catalogs are filled.
#include "CZvoOnlineCalcData.h"

std::vector<wxString> CZvoOnlineCalcData::Online_PVLOOP_Short_Labels;
std::vector<wxString> CZvoOnlineCalcData::Online_PVLOOP_Units;
std::vector<wxString> CZvoOnlineCalcData::Online_BP_Short_Labels;
std::vector<wxString> CZvoOnlineCalcData::Online_BP_Units;
std::vector<wxString> CZvoOnlineCalcData::Online_MB_Short_Labels;
std::vector<wxString> CZvoOnlineCalcData::Online_MB_Units;
std::vector<wxString> CZvoOnlineCalcData::Online_MC_Short_Labels;
std::vector<wxString> CZvoOnlineCalcData::Online_MC_Units;
