/*
 * Maps bitmap type numbers to media type names and packs raw bytes into base64 characters; the two
 * functions share no state.
 */
#include "RichTextPictureEncoding.h"

#include <wx/gdicmn.h>

wxString wxRichTextPictureMimeType(int bitmapType)
{
    switch (bitmapType) {
    case wxBITMAP_TYPE_BMP:
        return "image/bmp";
    case wxBITMAP_TYPE_TIFF:
        return "image/tiff";
    case wxBITMAP_TYPE_GIF:
        return "image/gif";
    case wxBITMAP_TYPE_PNG:
        return "image/png";
    case wxBITMAP_TYPE_JPEG:
        return "image/jpeg";
    default:
        return "image/unknown";
    }
}

wchar_t* wxRichTextBase64Encode(const unsigned char* bytes, size_t length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Each started group of three bytes takes four characters: 4 bytes give 4 * (6 / 3) = 8, and
    // no bytes give just the terminator.
    const size_t size = 4 * ((length + 2) / 3);
    auto* out = new wchar_t[size + 1];
    size_t put = 0;
    for (size_t i = 0; i < length; i += 3) {
        // Missing bytes of the last group count as zero bits: a lone 0x4D becomes 0x4D0000 and is
        // written as TQ==.
        const unsigned long group = (static_cast<unsigned long>(bytes[i]) << 16) |
                                    (i + 1 < length ? static_cast<unsigned long>(bytes[i + 1]) << 8 : 0) |
                                    (i + 2 < length ? static_cast<unsigned long>(bytes[i + 2]) : 0);
        out[put++] = alphabet[(group >> 18) & 0x3F];
        out[put++] = alphabet[(group >> 12) & 0x3F];
        out[put++] = i + 1 < length ? alphabet[(group >> 6) & 0x3F] : '=';
        out[put++] = i + 2 < length ? alphabet[group & 0x3F] : '=';
    }
    out[put] = L'\0';
    return out;
}
