// The drop target of the sweep manager's group tree.
#pragma once

#include "CPointDropTarget.h"

class CSweepManagerDlg;

// Accepts a drag of sweep rows onto the tree. The dragged text is not parsed: a drop adds
// the sweeps selected in the list to the group at (x, y) in tree coordinates, or to the
// selected group when the drop lands on no item.
class DnDText : public CPointDropTarget
{
public:
    // The dialog is not owned.
    explicit DnDText(CSweepManagerDlg* dialog);
};
