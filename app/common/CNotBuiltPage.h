// The base of a preferences page whose controls are not built yet.
#pragma once

#include "CZvoPanel.h"

#include <wx/string.h>

class wxStaticText;

// A real page window holding one line that says the page is not built yet. The derived
// page keeps the values it is given and hands them back unchanged, so that OK in a
// dialog holding it changes nothing that the page would edit.
class CNotBuiltPage : public CZvoPanel
{
public:
    // `title` names the page in the line, for example "Channel".
    CNotBuiltPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                  const wxString& title);

    wxStaticText* m_not_built_line = nullptr;

protected:
    void CreateControls() override;

private:
    wxString m_title;
};
