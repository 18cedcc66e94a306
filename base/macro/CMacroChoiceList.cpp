/*
 * Translates keys on each read and keeps no result, so lists already handed out stay in their
 * earlier language.
 */
#include "CMacroChoiceList.h"

#include <wx/intl.h>

wxString CMacroChoiceList::operator[](size_t i) const
{
    return i < m_count ? wxString(wxGetTranslation(m_keys[i])) : wxString();
}

wxArrayString CMacroChoiceList::Translated() const
{
    wxArrayString texts;
    texts.reserve(m_count);
    for (size_t i = 0; i < m_count; ++i)
        texts.Add(wxGetTranslation(m_keys[i]));
    return texts;
}
