// The values that marks carry into the blood-pressure rows: barometric pressure,
// temperatures and activities, each after its key in the mark's text.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// The number after the first `key` in text, up to the first `end` after it (the rest of the
// text without one), read with a point as decimal separator; text without digits reads 0.
// Blanks between the key's "=" and the number do not count, so "=745" and "= 745" read
// alike. False, with value unchanged, when the key does not occur.
bool ReadMarkValue(const wxString& text, const wxString& key, const wxString& end, double& value);

// One value a mark can carry: its key, the unit word that ends it and its row column.
struct BPMarkKey
{
    wxString key;
    wxString end;
    size_t column = 0;
};

// The keys in the order a beat's mark text is read: "Baro.P.=" (column 112), "Temp.=" (113),
// then for n = 1 to 12 "Act<n>=" (124 + n) before "Temp<n>=" (112 + n). A later key writes
// over an earlier one of the same column, so "Temp1=" replaces "Temp.=" of the same beat.
// Keys and unit words pass through the translation catalog as it stands at the call.
std::vector<BPMarkKey> BPMarkKeys();

// Writes the value of every key (of BPMarkKeys) that occurs in text into its column of row
// (a row of the blood-pressure catalog or longer); the other columns keep what they hold.
void ApplyBPMarkValues(const wxString& text, const std::vector<BPMarkKey>& keys, std::vector<double>& row);
