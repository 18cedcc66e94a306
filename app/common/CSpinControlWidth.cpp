/*
 * Walks a window tree and raises the minimum width of its spin controls to their best width.
 */
#include "CSpinControlWidth.h"

#include <wx/spinctrl.h>
#include <wx/window.h>

#include <algorithm>

namespace {

void WidenOne(wxWindow* control)
{
    const wxSize best = control->GetBestSize();
    const wxSize min = control->GetMinSize();
    // Only ever widens: a larger minimum set by the owner stays.
    if (min.x >= best.x)
        return;
    control->SetMinSize(wxSize(best.x, min.y));
    const wxSize now = control->GetSize();
    // The minimum counts at the next layout; the control's present size is raised here.
    control->SetSize(wxSize(std::max(now.x, best.x), now.y));
}

} // namespace

void CSpinControlWidth::Widen(wxWindow* top)
{
    if (!top)
        return;
    if (dynamic_cast<wxSpinCtrl*>(top) || dynamic_cast<wxSpinCtrlDouble*>(top))
        WidenOne(top);
    for (wxWindow* child : top->GetChildren())
        Widen(child);
}

void CSpinControlWidth::AtLeast(wxWindow* control, int width)
{
    control->SetMinSize(wxSize(std::max(width, control->GetBestSize().x), -1));
}
