// A control that acts as a button: a click posts wxEVT_BUTTON and the control knows when the
// pointer is over it.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <utility>

// Derives from the toolkit control Control and takes its constructor's arguments. A click of
// the left button on the enabled control posts wxEVT_BUTTON with the control's id; the
// pointer entering or leaving it calls HoverChanged once for each change. GUI thread only.
template <typename Control> class CClickControl : public Control
{
public:
    template <typename... Arguments>
    explicit CClickControl(Arguments&&... arguments) : Control(std::forward<Arguments>(arguments)...)
    {
        this->Bind(wxEVT_LEFT_DOWN, &CClickControl::OnLeftDown, this);
        this->Bind(wxEVT_ENTER_WINDOW, &CClickControl::OnEnter, this);
        this->Bind(wxEVT_LEAVE_WINDOW, &CClickControl::OnLeave, this);
    }

    // Whether the pointer is over the control.
    bool IsHovered() const { return m_hovered; }

protected:
    // After IsHovered changed; the control shows the change here. Repaints by default.
    virtual void HoverChanged() { this->Refresh(); }

private:
    // Queued, so that the click's own handling ends before a handler opens a menu or a dialog.
    void OnLeftDown(wxMouseEvent& event)
    {
        event.Skip();
        if (!this->IsEnabled())
            return;
        wxCommandEvent click(wxEVT_BUTTON, this->GetId());
        click.SetEventObject(this);
        wxPostEvent(this, click);
    }
    void OnEnter(wxMouseEvent& event) { SetHovered(event, true); }
    void OnLeave(wxMouseEvent& event) { SetHovered(event, false); }
    void SetHovered(wxMouseEvent& event, bool hovered)
    {
        event.Skip();
        if (m_hovered == hovered)
            return;
        m_hovered = hovered;
        HoverChanged();
    }

    bool m_hovered = false;
};
