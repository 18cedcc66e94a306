// The factor by which windows multiply the fixed pixel sizes of their controls.
#pragma once

class wxWindow;

// A window that scales the windows inside it: a window asks for the factor of the nearest
// scaling window around it (itself, its parent, on through dialogs to the frame they belong
// to) when it builds its controls, and multiplies its fixed sizes by it. The main frame and
// the main recording window scale by 1.0, the normal size; a test frame may scale by
// another factor, so two windows built side by side may each have their own. GUI thread
// only.
class CDisplayScaling
{
public:
    void SetDisplayScaling(float factor) { m_factor = factor; }
    float GetDisplayScaling() const { return m_factor; }

    // The factor of the nearest scaling window around window; 1.0 when there is none.
    static float Of(const wxWindow* window);
    // A fixed size in pixels multiplied by that factor, the fraction dropped.
    static int Scaled(const wxWindow* window, int pixels);

protected:
    CDisplayScaling() = default;
    ~CDisplayScaling() = default;

private:
    float m_factor = 1.0f;
};
