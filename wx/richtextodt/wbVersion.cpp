/*
 * Turns version texts into three numbers and compares them part by part, major first. The text
 * overloads go through Parsed and the number overloads build the same kind of tuple, so both forms
 * order alike. Parsing reports no errors: a part without leading digits counts as 0.
 */
#include "wbVersion.h"

#include <cstdlib>
#include <tuple>

namespace {

wxLongLong_t PartNumber(const wxString& part)
{
    if (part == "x")
        return 0;
    // Reading stops at the first character that is no digit: "3beta" gives 3, "beta" gives 0.
    return std::strtoll(part.mb_str(), nullptr, 10);
}

std::tuple<wxLongLong_t, wxLongLong_t, wxLongLong_t> Parsed(const wxString& text)
{
    wxLongLong_t major = 0;
    wxLongLong_t minor = 0;
    wxLongLong_t release = 0;
    wbParseVersion(text, major, minor, release);
    return std::make_tuple(major, minor, release);
}

} // namespace

void wbParseVersion(const wxString& text, wxLongLong_t& major, wxLongLong_t& minor, wxLongLong_t& release)
{
    // Empty when the text has no dot, so "2" parses like "2.0.0".
    const wxString rest = text.AfterFirst('.');
    major = PartNumber(text.BeforeFirst('.'));
    minor = PartNumber(rest.BeforeFirst('.'));
    release = PartNumber(rest.AfterFirst('.'));
}

bool wbVersionGt(const wxString& first, const wxString& second)
{
    // The order is numeric, not textual: 1.10 is greater than 1.9.
    return Parsed(first) > Parsed(second);
}

bool wbVersionGe(const wxString& first, const wxString& second)
{
    return Parsed(first) >= Parsed(second);
}

bool wbVersionEq(const wxString& first, const wxString& second)
{
    return Parsed(first) == Parsed(second);
}

bool wbVersionGt(wxLongLong_t major1, wxLongLong_t minor1, wxLongLong_t release1, wxLongLong_t major2,
                 wxLongLong_t minor2, wxLongLong_t release2)
{
    return std::make_tuple(major1, minor1, release1) > std::make_tuple(major2, minor2, release2);
}

bool wbVersionGe(wxLongLong_t major1, wxLongLong_t minor1, wxLongLong_t release1, wxLongLong_t major2,
                 wxLongLong_t minor2, wxLongLong_t release2)
{
    return std::make_tuple(major1, minor1, release1) >= std::make_tuple(major2, minor2, release2);
}

bool wbVersionEq(wxLongLong_t major1, wxLongLong_t minor1, wxLongLong_t release1, wxLongLong_t major2,
                 wxLongLong_t minor2, wxLongLong_t release2)
{
    return std::make_tuple(major1, minor1, release1) == std::make_tuple(major2, minor2, release2);
}

bool wbVersionAny(const wxString& version)
{
    return version.empty() || version == "<Any>";
}
