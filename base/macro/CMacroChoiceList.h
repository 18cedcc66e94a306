// A fixed list of texts of the macro editor, read in the language of the moment.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

// The entries are catalog keys (the English texts); every read passes them through the
// message catalog active at the time, so a change of language shows in the next list built
// from it. A constant: it holds nothing but the keys, and reads from any thread are safe
// while the catalog stays put.
class CMacroChoiceList
{
public:
    template <size_t N> constexpr explicit CMacroChoiceList(const char* const (&keys)[N]) : m_keys(keys), m_count(N) {}

    size_t size() const { return m_count; }
    size_t GetCount() const { return m_count; }
    bool empty() const { return m_count == 0; }
    // Entry i translated; the empty text outside the list.
    wxString operator[](size_t i) const;
    // The whole list translated, in its order; the form the choices and list boxes take.
    wxArrayString Translated() const;
    operator wxArrayString() const { return Translated(); }

private:
    const char* const* m_keys;
    size_t m_count;
};
