/*
 * Joins the matching texts without a separator; a mark on the boundary of two adjoining cycles
 * belongs to the later one.
 */
#include "CycleMarkText.h"

#include "CMark.h"

wxString CycleMarkText(const std::vector<CMark>& marks, int64_t first, int64_t last)
{
    wxString text;
    for (const CMark& mark : marks) {
        if (mark.m_type == MARK_REMOTE_HIDDEN || mark.m_display_index < first || mark.m_display_index >= last)
            continue;
        text += mark.m_text;
    }
    return text;
}
