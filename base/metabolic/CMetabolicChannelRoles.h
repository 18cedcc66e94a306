// The channels of a metabolic test found from their titles.
#pragma once

#include <wx/string.h>

#include <map>

// The roles of the recorded channels in the metabolic calculations, as mapped channel
// indices: volume, CO2 and O2 (and, for the offline analysis, heart rate and energy) found
// from the titles, the others none (-1) until a stored set-up gives them.
struct CMetabolicChannelRoles
{
    // Walks the titles in index order once: a title with "vol"/"Vol" takes the volume role,
    // else one with "CO2"/"co2"/"dioxide" the CO2 role, else one with "O2"/"o2"/"oxy"/"Oxy"
    // the O2 role; each role goes to the first channel that qualifies, each channel takes
    // at most one. Roles that no title takes point at channel 0.
    static CMetabolicChannelRoles FromTitles(const std::map<int, wxString>& titles);
    // The same walk, where a title that takes none of the gas roles may take the heart-rate
    // role ("rate"/"Rate") and then the energy role ("watt"/"Watt"); matching is
    // case-sensitive. Every role no title takes is -1, the respiratory rate always.
    static CMetabolicChannelRoles GuessFromTitles(const std::map<int, wxString>& titles);

    int m_o2 = 0;
    int m_co2 = 0;
    int m_volume = 0;
    int m_heart_rate = -1;
    int m_energy = -1;
    int m_resp_rate = -1;
};
