// The drop target of the settings manager's group tree.
#pragma once

#include "CPointDropTarget.h"

class CSettingManagerDlg;

// A drop puts the available list's selected setting into the group at the drop point;
// the dragged text carries nothing.
class DnDSettingText : public CPointDropTarget
{
public:
    explicit DnDSettingText(CSettingManagerDlg* dialog);
};
