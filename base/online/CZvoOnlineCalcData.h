// One online-calculation record.
#pragma once

#include <wx/string.h>

#include <vector>

// The settings and latest results of one online calculation that runs while a block is
// recorded. A value type: copying copies every member.
class CZvoOnlineCalcData
{
public:
    CZvoOnlineCalcData() = default;
    CZvoOnlineCalcData(const CZvoOnlineCalcData&) = default;
    CZvoOnlineCalcData& operator=(const CZvoOnlineCalcData&) = default;
    virtual ~CZvoOnlineCalcData() = default;

    // Samples per second of the inputs; the calculators turn times in seconds into sample
    // counts with it.
    double m_sampling_rate = 200.0;

    // The barometric pressure in mmHg that every online calculation uses; the acquisition
    // settings store the pressure measured at the start of a recording here.
    static float m_barometric_pressure;

    // ---- Short labels and units of the online calculations' outputs, indexed by output
    // number (entry 0 is a placeholder). They head the computed channels fed by the
    // pressure-volume loop (PVLOOP), blood pressure (BP), breath-by-breath (MB) and
    // mixing-chamber (MC) calculations. Their catalogs are not filled yet, so the tables
    // are empty: a reader takes entry [n] only when the table holds it.
    static std::vector<wxString> Online_PVLOOP_Short_Labels;
    static std::vector<wxString> Online_PVLOOP_Units;
    static std::vector<wxString> Online_BP_Short_Labels;
    static std::vector<wxString> Online_BP_Units;
    static std::vector<wxString> Online_MB_Short_Labels;
    static std::vector<wxString> Online_MB_Units;
    static std::vector<wxString> Online_MC_Short_Labels;
    static std::vector<wxString> Online_MC_Units;
};
