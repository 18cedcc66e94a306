/*
 * Splits a stored preset into text and channel, joins them again, and names the key that belongs
 * to a preset row.
 */
#include "CPresetMark.h"

namespace {

constexpr int FUNCTION_KEYS = 12;
constexpr int ALT_KEYS = 10;

} // namespace

CPresetMark::Parts CPresetMark::Split(const wxString& preset, const wxString& all)
{
    const size_t caret = preset.find(wxT('^'));
    // A caret at the end names no channel, and the preset is kept whole: "Test^" gives the text
    // "Test^".
    if (caret == wxString::npos || caret + 1 >= preset.length())
        return {preset, all};
    return {preset.substr(0, caret), preset.substr(caret + 1)};
}

wxString CPresetMark::Join(const wxString& text, const wxString& channel, const wxString& all)
{
    if (channel == all)
        return text;
    return text + wxT("^") + channel;
}

wxString CPresetMark::RowLabel(int row)
{
    if (row >= 0 && row < FUNCTION_KEYS)
        return wxString::Format(wxT("F%d"), row + 1);
    // Rows 12 to 21 land here: row 15 is "Alt3".
    if (row >= FUNCTION_KEYS && row < FUNCTION_KEYS + ALT_KEYS)
        return wxString::Format(wxT("Alt%d"), row - FUNCTION_KEYS);
    return wxT("-");
}
