// The grid notes and the corner label of the program's grid tables.
#include "CTextGridTable.h"

void CTextGridTable::Notify(int message, int first, int second)
{
    if (!GetView())
        return;
    wxGridTableMessage note(this, message, first, second);
    GetView()->ProcessTableMessage(note);
}

void CTextGridTable::SetCornerLabelValue(const wxString& label)
{
    m_corner_label = label;
}

wxString CTextGridTable::GetCornerLabelValue() const
{
    return m_corner_label;
}
