// The preset mark texts: a text alone, or a text, "^" and the channel it goes on.
#pragma once

#include <wx/string.h>

// A preset "Test^A3" is the text "Test" for the channel prefix "A3"; a preset without a
// caret, or ending in one, is a text for all channels, shown with the "All" label. Only the
// first caret splits, so "a^b^c" is the text "a" on "b^c" and joins back unchanged.
class CPresetMark
{
public:
    CPresetMark() = delete;

    struct Parts
    {
        wxString text;
        wxString channel;
    };
    // The text and the channel; `all` when the preset names no channel.
    static Parts Split(const wxString& preset, const wxString& all);
    // The text alone for `all` (exact comparison), else text, "^" and the channel.
    static wxString Join(const wxString& text, const wxString& channel, const wxString& all);
    // "F1" to "F12", "Alt0" to "Alt9", then "-".
    static wxString RowLabel(int row);
};
