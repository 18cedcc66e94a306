/*
 * Finds a window's factor by walking up its parents; the first scaling window met wins.
 */
#include "CDisplayScaling.h"

#include "CPlurimondConstants.h"

#include <wx/window.h>

float CDisplayScaling::Of(const wxWindow* window)
{
    // The cast works across classes because wxWindow is polymorphic.
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (const auto* scaling = dynamic_cast<const CDisplayScaling*>(w))
            return scaling->GetDisplayScaling();
    return CPlurimondConstants::m_display_scaling;
}

int CDisplayScaling::Scaled(const wxWindow* window, int pixels)
{
    return static_cast<int>(static_cast<float>(pixels) * Of(window));
}
