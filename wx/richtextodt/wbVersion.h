// Version texts of the property model, written major.minor.release: parsing and
// comparison.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

// Splits at the first two dots (further dots stay in the release part); each part is read
// by its leading decimal digits, "x" and an empty part as 0.
void wbParseVersion(const wxString& text, wxLongLong_t& major, wxLongLong_t& minor, wxLongLong_t& release);

bool wbVersionGt(const wxString& first, const wxString& second);
bool wbVersionGe(const wxString& first, const wxString& second);
bool wbVersionEq(const wxString& first, const wxString& second);
bool wbVersionGt(wxLongLong_t major1, wxLongLong_t minor1, wxLongLong_t release1, wxLongLong_t major2,
                 wxLongLong_t minor2, wxLongLong_t release2);
bool wbVersionGe(wxLongLong_t major1, wxLongLong_t minor1, wxLongLong_t release1, wxLongLong_t major2,
                 wxLongLong_t minor2, wxLongLong_t release2);
bool wbVersionEq(wxLongLong_t major1, wxLongLong_t minor1, wxLongLong_t release1, wxLongLong_t major2,
                 wxLongLong_t minor2, wxLongLong_t release2);

// True for the empty text and "<Any>": every version.
bool wbVersionAny(const wxString& version);
