// The drop target of the settings manager's group tree.
#pragma once

#include <wx/dnd.h>
#include <wx/string.h>

class CSettingManagerDlg;

// A drop puts the available list's selected setting into the group at the drop point;
// the dragged text carries nothing.
class DnDSettingText : public wxTextDropTarget
{
public:
    explicit DnDSettingText(CSettingManagerDlg* dialog) : m_dialog(dialog) {}

    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

private:
    CSettingManagerDlg* m_dialog;
};
