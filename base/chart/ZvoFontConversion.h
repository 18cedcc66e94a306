// The toolkit's font for an engine font value, and back.
#pragma once

#include "CZvoFont.h"

#include <wx/font.h>

// The program's default font: 12 point, sans-serif, normal style, bold, not underlined.
wxFont ZvoDefaultFont();
// The font a record's description stands for: the default font for an empty description
// or one that the toolkit does not accept.
wxFont ToWxFont(const CZvoFont& font);
// The record value of a toolkit font: its native description.
CZvoFont ToZvoFont(const wxFont& font);
