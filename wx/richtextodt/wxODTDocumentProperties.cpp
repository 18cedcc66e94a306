#include "wxODTDocumentProperties.h"

void wxODTDocumentProperties::Init()
{
    m_customMargins = false;
    m_leftMargin = 2;
    m_rightMargin = 2;
    m_topMargin = 2;
    m_bottomMargin = 2;
    m_hasHeader = false;
    m_hasFooter = false;
    m_defaultStyleName = "Normal";
    m_language = "en-GB";
}

void wxODTDocumentProperties::Copy(const wxODTDocumentProperties& other)
{
    if (&other == this)
        return;
    *this = other;
}
