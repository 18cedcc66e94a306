// The derived ECG leads and the electrical axis from Lead I and Lead II.
#pragma once

#include "CSourceChannelsDlg.h"

class CCardiacDlg : public CSourceChannelsDlg
{
    wxDECLARE_DYNAMIC_CLASS(CCardiacDlg);

public:
    CCardiacDlg();
    CCardiacDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = SYMBOL_STYLE);

    static const CSourceChannelsMember MEMBER;
};
