/*
 * Finds labelled numbers in a mark's text and writes them into fixed columns of a blood-pressure
 * row. BPMarkKeys builds the table of labels, and ApplyBPMarkValues runs through it in order,
 * calling ReadMarkValue for each, so the table can serve many rows.
 */
#include "BPMarkValues.h"

#include "wxCLocaleTextInputStream.h"

#include <wx/intl.h>

namespace {

constexpr size_t MARK_PRESSURE_COLUMN = 112;
// Numbering starts at 1, so temperatures fill columns 113 to 124 and activities 125 to 136,
// without overlap.
constexpr size_t MARK_TEMPERATURE_BEFORE = 112; // + n for temperature n
constexpr size_t MARK_ACTIVITY_BEFORE = 124;    // + n for activity n
constexpr int NUM_MARK_CHANNELS = 12;

} // namespace

std::vector<BPMarkKey> BPMarkKeys()
{
    std::vector<BPMarkKey> keys;
    keys.push_back({_("Baro.P.="), _("mmHg"), MARK_PRESSURE_COLUMN});
    keys.push_back({_("Temp.="), _("degC:"), MARK_TEMPERATURE_BEFORE + 1});
    for (int n = 1; n <= NUM_MARK_CHANNELS; ++n) {
        const size_t k = static_cast<size_t>(n);
        keys.push_back({wxString::Format(_("Act%d="), n), _("#"), MARK_ACTIVITY_BEFORE + k});
        keys.push_back({wxString::Format(_("Temp%d="), n), _("degC"), MARK_TEMPERATURE_BEFORE + k});
    }
    return keys;
}

bool ReadMarkValue(const wxString& text, const wxString& key, const wxString& end, double& value)
{
    // The "=" is part of the key, so "Act1=" does not match inside "Act12=".
    const size_t p = text.find(key);
    if (p == wxString::npos)
        return false;
    const size_t from = p + key.length();
    // The search starts behind the key, so a unit word earlier in the text cannot end the number.
    const size_t to = text.find(end, from);
    value = wxCLocaleTextInputStream::String2Double(
        text.substr(from, to == wxString::npos ? wxString::npos : to - from), L'.');
    return true;
}

void ApplyBPMarkValues(const wxString& text, const std::vector<BPMarkKey>& keys, std::vector<double>& row)
{
    if (text.empty())
        return;
    for (const BPMarkKey& key : keys) {
        double value = 0.0;
        // The row never grows: a key whose column lies past its end is skipped.
        if (key.column < row.size() && ReadMarkValue(text, key.key, key.end, value))
            row[key.column] = value;
    }
}
