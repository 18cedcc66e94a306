// A drop target that hands on where a drop landed.
#pragma once

#include <wx/dnd.h>

#include <functional>
#include <utility>

// Accepts a drag of text and reads none of it: the window it is installed on learns only
// the point of the drop, in its own coordinates, and takes what to add from its selection.
// The window owns the target once it is installed.
class CPointDropTarget : public wxTextDropTarget
{
public:
    // Hands the point on; true, so the drop is accepted.
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

protected:
    explicit CPointDropTarget(std::function<void(const wxPoint&)> dropped) : m_dropped(std::move(dropped)) {}

private:
    std::function<void(const wxPoint&)> m_dropped;
};
