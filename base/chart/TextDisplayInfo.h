// One formatted text for the image window.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

// What the image window shows in text mode: the text, its font, its angle and its colours
// by name. A plain value record.
struct TextDisplayInfo
{
    wxString m_text;
    wxFontInfo m_font;
    // Degrees, counter-clockwise; 0 draws horizontally.
    double m_angle = 0.0;
    // Colour names, or the toolkit's textual colour forms.
    wxString m_text_colour;
    wxString m_background_colour;
};
