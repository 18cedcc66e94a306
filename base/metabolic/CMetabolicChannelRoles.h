// The channels of a metabolic test found from their titles and units.
#pragma once

#include <wx/string.h>

#include <map>

// The roles of the recorded channels in the metabolic calculations, as mapped channel
// indices: volume, CO2 and O2 (and, for the offline analysis, heart rate and energy) found
// from the titles and units, the others none (-1) until a stored set-up gives them.
struct CMetabolicChannelRoles
{
    // Walks the titles in index order once: a title with "vol"/"Vol" takes the volume role,
    // else one with "CO2"/"co2"/"dioxide" the CO2 role, else one with "O2"/"o2"/"oxy"/"Oxy"
    // the O2 role; each role goes to the first channel that qualifies, each channel takes
    // at most one. A gas role no title takes goes to the first channel without a role whose
    // units are of its kind (CChannelUnitKind: a volume for the volume role, a flow does
    // not do); a role that neither fills stays -1, so nothing unfit is chosen for it.
    static CMetabolicChannelRoles FromTitles(const std::map<int, wxString>& titles,
                                             const std::map<int, wxString>& units = {});
    // The same, where a title that takes none of the gas roles may take the heart-rate
    // role ("rate"/"Rate") and then the energy role ("watt"/"Watt"); matching is
    // case-sensitive. Every role no title and no unit takes is -1, the respiratory rate
    // always.
    static CMetabolicChannelRoles GuessFromTitles(const std::map<int, wxString>& titles,
                                                  const std::map<int, wxString>& units = {});

    // What the gas roles lack, one line for each empty one ("No O2 channel", ...), empty
    // when all three are chosen.
    wxString Missing() const;

    int m_o2 = -1;
    int m_co2 = -1;
    int m_volume = -1;
    int m_heart_rate = -1;
    int m_energy = -1;
    int m_resp_rate = -1;
};
