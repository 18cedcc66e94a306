/*
 * Converts fonts by way of the toolkit's native description string, with ZvoDefaultFont as the
 * fallback.
 */
#include "ZvoFontConversion.h"

wxFont ZvoDefaultFont()
{
    return wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxEmptyString,
                  wxFONTENCODING_DEFAULT);
}

wxFont ToWxFont(const CZvoFont& font)
{
    if (font.IsDefault())
        return ZvoDefaultFont();
    wxFont described;
    // A description can be refused outright or leave an invalid font; both cases take the default.
    if (!described.SetNativeFontInfo(font.GetNativeFontInfoDesc()) || !described.IsOk())
        return ZvoDefaultFont();
    return described;
}

CZvoFont ToZvoFont(const wxFont& font)
{
    return font.IsOk() ? CZvoFont(font.GetNativeFontInfoDesc()) : CZvoFont();
}
