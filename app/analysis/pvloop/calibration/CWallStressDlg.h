// Wall stress of a pressure-volume catheter: pressure, chamber diameter and wall thickness.
#pragma once

#include "CSourceChannelsDlg.h"

class CWallStressDlg : public CSourceChannelsDlg
{
    wxDECLARE_DYNAMIC_CLASS(CWallStressDlg);

public:
    CWallStressDlg();
    CWallStressDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);

    static const CSourceChannelsMember MEMBER;
};
