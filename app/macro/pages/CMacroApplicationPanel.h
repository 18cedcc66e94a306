// The macro editor's command page of Application steps.
#pragma once

#include "CMacroStepPage.h"

class wxTextCtrl;

// What the step opens (S0): a text beginning with "http" in the web browser, any other
// text as the path of a program to start. Stored exactly as typed.
class CMacroApplicationPanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroApplicationPanel);

public:
    enum
    {
        ID_TARGET = 10101,
    };

    CMacroApplicationPanel() = default;
    CMacroApplicationPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    wxTextCtrl* m_target = nullptr;

protected:
    void CreateControls() override;
};
