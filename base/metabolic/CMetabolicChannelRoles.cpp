#include "CMetabolicChannelRoles.h"

#include <initializer_list>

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
    int CMetabolicChannelRoles::*role;
    std::initializer_list<const wxChar*> words;
};

CMetabolicChannelRoles Walk(const std::map<int, wxString>& titles, bool rates)
{
    CMetabolicChannelRoles roles;
    const TitleRule rules[] = {
        {&CMetabolicChannelRoles::m_volume, {wxT("vol"), wxT("Vol")}},
        {&CMetabolicChannelRoles::m_co2, {wxT("CO2"), wxT("co2"), wxT("dioxide")}},
        {&CMetabolicChannelRoles::m_o2, {wxT("O2"), wxT("o2"), wxT("oxy"), wxT("Oxy")}},
        {&CMetabolicChannelRoles::m_heart_rate, {wxT("rate"), wxT("Rate")}},
        {&CMetabolicChannelRoles::m_energy, {wxT("watt"), wxT("Watt")}},
    };
    const size_t num_rules = rates ? 5 : 3;
    bool taken[5] = {false, false, false, false, false};
    for (const auto& [channel, title] : titles) {
        for (size_t r = 0; r < num_rules; ++r) {
            if (taken[r] || !HoldsAny(title, rules[r].words))
                continue;
            roles.*rules[r].role = channel;
            taken[r] = true;
            break;
        }
    }
    for (size_t r = 0; r < 5; ++r) {
        if (!taken[r])
            roles.*rules[r].role = -1;
    }
    return roles;
}

} // namespace

CMetabolicChannelRoles CMetabolicChannelRoles::FromTitles(const std::map<int, wxString>& titles)
{
    CMetabolicChannelRoles roles = Walk(titles, false);
    for (int* gas : {&roles.m_o2, &roles.m_co2, &roles.m_volume}) {
        if (*gas < 0)
            *gas = 0;
    }
    return roles;
}

CMetabolicChannelRoles CMetabolicChannelRoles::GuessFromTitles(const std::map<int, wxString>& titles)
{
    return Walk(titles, true);
}
