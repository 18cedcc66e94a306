// The drop target of the sweep manager's group tree.
#pragma once

#include <wx/dnd.h>

class CSweepManagerDlg;

// Accepts a drag of sweep rows onto the tree. The dragged text is not parsed: the sweeps
// added are those selected in the list when the drop lands.
class DnDText : public wxTextDropTarget
{
public:
    // The dialog is not owned; the tree owns this target once it is installed.
    explicit DnDText(CSweepManagerDlg* dialog) : m_dialog(dialog) {}

    // Adds the selected sweeps to the group at (x, y) in tree coordinates, or to the
    // selected group when the drop lands on no item; true, so the drop is accepted.
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

private:
    CSweepManagerDlg* m_dialog;
};
