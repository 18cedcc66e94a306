// A text to show to the subject in the image window.
#pragma once

#include <wx/string.h>

// A plain value, copied member by member. The font fields follow the toolkit's font
// description (point size, pixel size, family, face name, flags, weight, encoding); the
// window that shows the text builds the toolkit's font from them, so the engine needs no
// drawing library. The colours stay text until they are shown.
class TextDisplayInfo
{
public:
    // The toolkit's default font family.
    static constexpr int DEFAULT_FAMILY = 70;
    // The flag bit of an italic font.
    static constexpr int FLAG_ITALIC = 1;
    static constexpr int WEIGHT_NORMAL = 400;
    static constexpr int WEIGHT_BOLD = 700;

    wxString m_text;
    // -1: the toolkit's default size.
    double m_point_size = -1;
    int m_pixel_width = 0;
    int m_pixel_height = 0;
    int m_family = DEFAULT_FAMILY;
    wxString m_face_name;
    int m_flags = 0;
    int m_weight = WEIGHT_NORMAL;
    int m_encoding = 0;
    double m_angle = 0;
    wxString m_text_colour;
    wxString m_background_colour;
};
