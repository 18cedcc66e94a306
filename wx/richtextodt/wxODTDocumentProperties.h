// The settings of an OpenDocument Text export: page margins, header and footer, the
// default paragraph style and the document's generator and language.
#pragma once

#include <wx/string.h>

class wxODTDocumentProperties
{
public:
    wxODTDocumentProperties() { Init(); }

    // Margins, header and footer switches, default style and language back to their
    // defaults; the other texts stay.
    void Init();
    void Copy(const wxODTDocumentProperties& other);

    // True: the four margins below, in whole millimetres; false: 2 cm on every side.
    bool m_customMargins;
    int m_leftMargin;
    int m_rightMargin;
    int m_topMargin;
    int m_bottomMargin;
    bool m_hasHeader;
    bool m_hasFooter;
    // Header and footer texts may hold "$PAGENUM$" and "$PAGECOUNT$".
    wxString m_headerText;
    wxString m_footerText;
    wxString m_headerStyleName;
    wxString m_footerStyleName;
    wxString m_defaultStyleName;
    // Empty: the package names the toolkit as its generator.
    wxString m_generator;
    wxString m_language;
};
