// An offline analysis window whose module is not built yet.
#pragma once

#include "CCalculationsDialogBase.h"

#include <wx/string.h>

class CPlxDocument;
class wxStaticText;

// The base's window with its real id, title, settings record and close handling, whose
// set-up panel says "<module> is not built yet." and whose results stay empty. A module
// window derives from it, giving its analysis type, its name and its title prefix, until
// the module's own work replaces it. GUI thread only.
class CNotBuiltCalculationsDialog : public CCalculationsDialogBase
{
public:
    // Takes the document and the stored record of the window's analysis type and titles
    // the window with its prefix and the document's file name.
    bool UpdateDialogWithData(CPlxDocument* doc);
    // The line shown in the set-up panel.
    wxString NotBuiltText() const;
    int GetModuleType() const { return m_module_type; }

    wxStaticText* m_not_built_line = nullptr;

protected:
    // The analysis type the window binds to, the module's name and the title prefix.
    CNotBuiltCalculationsDialog(int type, const wxString& module, const wxString& title_prefix);
    void CreateSetupPanelControls() override;

    int m_module_type = 0;
    wxString m_module_name;
};
