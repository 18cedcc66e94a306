// The result of one occlusion run of the pressure-volume loop analysis.
#pragma once

#include <wx/string.h>

#include <vector>

// What an occlusion file keeps: the fitted end-systolic and end-diastolic
// pressure-volume relations as equation texts with their summary text, the derived
// numbers (volume intercept, largest volumes, four slope and offset pairs), the raw loops
// of the run as points and the averaged loop. The loop module loads one or several files
// into records to compare them with the present data. A value type.
class COcclusionData
{
public:
    // The value of a number the file did not set.
    static constexpr double NOT_SET = -1000000.0;

    COcclusionData() = default;
    COcclusionData(const COcclusionData& other);
    COcclusionData& operator=(const COcclusionData& other);
    virtual ~COcclusionData() = default;

    void assign(const COcclusionData& other);
    // Both equations back to "V", the point lists emptied, every number not set; the
    // display text and the name stay.
    void Reset();

    // Loads the record from the occlusion file at path; the name becomes the file's name
    // without folder and extension first. True when the file held an "ESPVR" line and an
    // "EDPVR" or "ED_ES_DSPL_STR" line; false otherwise, also for a file that cannot be
    // opened or is empty. The record holds what was read either way.
    bool ReadFile(const wxString& path);

    // Equations of the form slope * V + offset; the module splits them at ":" and "*".
    wxString m_espvr_text = wxT("V");
    wxString m_edpvr_text = wxT("V");
    // The several-line summary of both fits.
    wxString m_display_text;
    // The file's name without folder and extension.
    wxString m_occlusion_name;
    // The raw loops' points: pressure (the loop chart's vertical axis) and volume, always
    // of one length; the same for the averaged loop.
    std::vector<double> m_raw_pressure;
    std::vector<double> m_raw_volume;
    std::vector<double> m_avg_pressure;
    std::vector<double> m_avg_volume;
    double m_v0_intercept = NOT_SET;
    double m_esv_max = NOT_SET;
    double m_edv_max = NOT_SET;
    // Preload-recruitable stroke work.
    double m_prsw_slope = NOT_SET;
    double m_prsw_offset = NOT_SET;
    // dP/dt maximum against end-diastolic volume.
    double m_dpedv_slope = NOT_SET;
    double m_dpedv_offset = NOT_SET;
    // Pressure-volume area against end-systolic pressure.
    double m_pvaesp_slope = NOT_SET;
    double m_pvaesp_offset = NOT_SET;
    // Pressure-volume area against end-diastolic volume.
    double m_pvaedv_slope = NOT_SET;
    double m_pvaedv_offset = NOT_SET;

private:
    // Handles one line outside the point blocks; the found flags of ReadFile. True for the
    // display text's line.
    bool ReadKeyLine(const wxString& line, bool& raw, bool& average, bool& has_espvr, bool& has_other);
};
