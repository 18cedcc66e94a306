#include "CNumberField.h"

#include <wx/crt.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

void CNumberField::ReadLeading(const wxString& text, double& value)
{
    // wxString::ToDouble stores a leading number even when text follows it, and nothing
    // when the text does not begin with a number or the number is out of range.
    double read = value;
    text.ToDouble(&read);
    if (std::isfinite(read))
        value = read;
}

void CNumberField::ReadLeading(const wxTextCtrl* field, double& value)
{
    ReadLeading(field->GetValue(), value);
}

wxString CNumberField::WriteFixed(double value)
{
    // The C library's number format both ways: ToDouble reads with it.
    return wxString::Format(wxT("%f"), value);
}

bool CNumberField::ReadWhole(const wxString& text, double& value)
{
    const wxStringCharType* start = text.wx_str();
    wxStringCharType* end = nullptr;
    errno = 0;
    const double read = wxStrtod(start, &end);
    if (end == start || *end != 0 || errno == ERANGE || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool CNumberField::ReadWholeNumber(const wxString& text, int64_t& number)
{
    const std::string bytes(text.utf8_str());
    const char* start = bytes.c_str();
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE)
        return false;
    number = static_cast<int64_t>(read);
    return true;
}
