#include "CMetabolicChannelRoles.h"

namespace {

bool HoldsAny(const wxString& title, std::initializer_list<const wxChar*> words)
{
    for (const wxChar* word : words) {
        if (title.Contains(word))
            return true;
    }
    return false;
}

} // namespace

CMetabolicChannelRoles CMetabolicChannelRoles::FromTitles(const std::map<int, wxString>& titles)
{
    CMetabolicChannelRoles roles;
    bool volume = false;
    bool co2 = false;
    bool o2 = false;
    for (const auto& [channel, title] : titles) {
        if (!volume && HoldsAny(title, {wxT("vol"), wxT("Vol")})) {
            roles.m_volume = channel;
            volume = true;
        } else if (!co2 && HoldsAny(title, {wxT("CO2"), wxT("co2"), wxT("dioxide")})) {
            roles.m_co2 = channel;
            co2 = true;
        } else if (!o2 && HoldsAny(title, {wxT("O2"), wxT("o2"), wxT("oxy"), wxT("Oxy")})) {
            roles.m_o2 = channel;
            o2 = true;
        }
    }
    return roles;
}
