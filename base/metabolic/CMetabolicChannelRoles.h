// The channels of a metabolic test found from their titles.
#pragma once

#include <wx/string.h>

#include <map>

// The roles of the recorded channels in the mixing-chamber calculation, as mapped channel
// indices: volume, CO2 and O2 found from the titles, the others none (-1) until a stored
// set-up gives them.
struct CMetabolicChannelRoles
{
    // Walks the titles in index order once: a title with "vol"/"Vol" takes the volume role,
    // else one with "CO2"/"co2"/"dioxide" the CO2 role, else one with "O2"/"o2"/"oxy"/"Oxy"
    // the O2 role; each role goes to the first channel that qualifies, each channel takes
    // at most one. Roles that no title takes point at channel 0.
    static CMetabolicChannelRoles FromTitles(const std::map<int, wxString>& titles);

    int m_o2 = 0;
    int m_co2 = 0;
    int m_volume = 0;
    int m_heart_rate = -1;
    int m_energy = -1;
    int m_resp_rate = -1;
};
