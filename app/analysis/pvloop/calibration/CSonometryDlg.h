// The ellipsoid volume of sonomicrometry crystals: the long axis and two short axes.
#pragma once

#include "CSourceChannelsDlg.h"

class CSonometryDlg : public CSourceChannelsDlg
{
    wxDECLARE_DYNAMIC_CLASS(CSonometryDlg);

public:
    CSonometryDlg();
    CSonometryDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);

    static const CSourceChannelsMember MEMBER;
};
