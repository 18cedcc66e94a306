// Text as hexadecimal digits, two per character, and back: the form in which the journal
// keeps texts inside properties that allow no markup.
#pragma once

#include <wx/string.h>

// Two upper-case digits per character 0 to 255; a character above 255 is written as the
// digit pairs of its UTF-8 bytes.
wxString wxRichTextStringToHex(const wxString& text);

// One character per pair of digits, upper or lower case; a last unpaired digit is ignored
// and nothing is validated.
wxString wxRichTextHexToString(const wxString& hex);
