/*
 * Forwards the drop point to the stored function, which must not be empty.
 */
#include "CPointDropTarget.h"

bool CPointDropTarget::OnDropText(wxCoord x, wxCoord y, const wxString&)
{
    m_dropped(wxPoint(x, y));
    return true;
}
