/*
 * Copies colours channel by channel in both directions, testing IsOk first so that an unset colour
 * never becomes a concrete one.
 */
#include "ZvoColourConversion.h"

wxColour ToWxColour(const CZvoColour& colour)
{
    if (!colour.IsOk())
        return wxColour();
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
}

CZvoColour ToZvoColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return CZvoColour();
    return CZvoColour(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
}
