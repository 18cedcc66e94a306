/*
 * Assigns recorded channels to metabolic roles in two passes: Walk goes by titles, then FillByKind
 * uses units for gas roles still empty. A title match therefore outranks a unit match. The two
 * public finders differ only in whether Walk may also assign heart rate and energy. Channels are
 * visited in ascending index order, as the maps keep them, so the lowest fitting index wins.
 */
#include "CMetabolicChannelRoles.h"

#include "CChannelUnitKind.h"

#include <wx/intl.h>

#include <initializer_list>
#include <set>

namespace {

bool HoldsAny(const wxString& title, std::initializer_list<const wxChar*> words)
{
    for (const wxChar* word : words) {
        if (title.Contains(word))
            return true;
    }
    return false;
}

// A role taken by the first title that holds one of its words.
struct TitleRule
{
    // A pointer to member lets one loop test and fill whichever role a rule names.
    int CMetabolicChannelRoles::*role;
    std::initializer_list<const wxChar*> words;
};

CMetabolicChannelRoles Walk(const std::map<int, wxString>& titles, bool rates)
{
    CMetabolicChannelRoles roles;
    // The order of the rules matters: "CO2" contains "O2", so with the O2 rule first a CO2 title
    // would take a free O2 role.
    const TitleRule rules[] = {
        {&CMetabolicChannelRoles::m_volume, {wxT("vol"), wxT("Vol")}},
        {&CMetabolicChannelRoles::m_co2, {wxT("CO2"), wxT("co2"), wxT("dioxide")}},
        {&CMetabolicChannelRoles::m_o2, {wxT("O2"), wxT("o2"), wxT("oxy"), wxT("Oxy")}},
        {&CMetabolicChannelRoles::m_heart_rate, {wxT("rate"), wxT("Rate")}},
        {&CMetabolicChannelRoles::m_energy, {wxT("watt"), wxT("Watt")}},
    };
    // The count cuts off the end of the table, so the three gas rules must stay in front of rate
    // and watt.
    const size_t num_rules = rates ? 5 : 3;
    for (const auto& [channel, title] : titles) {
        for (size_t r = 0; r < num_rules; ++r) {
            if (roles.*rules[r].role >= 0 || !HoldsAny(title, rules[r].words))
                continue;
            roles.*rules[r].role = channel;
            // One role per channel: if channel 4, "Vol rate", takes the volume role, the
            // heart-rate role stays open for a later title.
            break;
        }
    }
    return roles;
}

// The gas roles no title took go to the first free channel whose units are of their kind.
void FillByKind(CMetabolicChannelRoles& roles, const std::map<int, wxString>& units)
{
    std::set<int> taken;
    // Empty roles put -1 into the set, which matches no channel index counted from 0. Heart rate
    // and energy are included so that their channels are not given a gas role as well.
    for (int role : {roles.m_o2, roles.m_co2, roles.m_volume, roles.m_heart_rate, roles.m_energy})
        taken.insert(role);
    const std::pair<int CMetabolicChannelRoles::*, CChannelUnitKind> kinds[] = {
        {&CMetabolicChannelRoles::m_volume, CChannelUnitKind::VOLUME},
        {&CMetabolicChannelRoles::m_co2, CChannelUnitKind::CO2},
        {&CMetabolicChannelRoles::m_o2, CChannelUnitKind::O2},
    };
    for (const auto& [role, kind] : kinds) {
        if (roles.*role >= 0)
            continue;
        for (const auto& [channel, unit] : units) {
            // With the CO2 role empty, an unassigned channel 5 in "%CO2" takes it, unless a lower
            // free index has CO2 units too.
            if (taken.count(channel) == 0 && ChannelUnitKindOf(unit) == kind) {
                roles.*role = channel;
                taken.insert(channel);
                break;
            }
        }
    }
}

} // namespace

CMetabolicChannelRoles CMetabolicChannelRoles::FromTitles(const std::map<int, wxString>& titles,
                                                          const std::map<int, wxString>& units)
{
    CMetabolicChannelRoles roles = Walk(titles, false);
    FillByKind(roles, units);
    return roles;
}

CMetabolicChannelRoles CMetabolicChannelRoles::GuessFromTitles(const std::map<int, wxString>& titles,
                                                               const std::map<int, wxString>& units)
{
    CMetabolicChannelRoles roles = Walk(titles, true);
    FillByKind(roles, units);
    return roles;
}

wxString CMetabolicChannelRoles::Missing() const
{
    wxString lines;
    // wxTRANSLATE only marks the literals for the catalogue; the lookup happens in
    // wxGetTranslation below, in the language set at that time.
    const std::pair<int, const char*> gases[] = {
        {m_o2, wxTRANSLATE("No O2 channel")},
        {m_co2, wxTRANSLATE("No CO2 channel")},
        {m_volume, wxTRANSLATE("No volume channel")},
    };
    for (const auto& [channel, text] : gases) {
        if (channel >= 0)
            continue;
        // The break goes before every line but the first, so none trails: with only CO2 chosen,
        // the result is the O2 line, a break and the volume line.
        if (!lines.empty())
            lines += wxT("\n");
        lines += wxGetTranslation(text);
    }
    return lines;
}
