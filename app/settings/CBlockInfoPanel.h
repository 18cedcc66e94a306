// An empty panel of block information; nothing in the program shows it yet.
#pragma once

#include "CZvoPanel.h"

class CBlockInfoPanel : public CZvoPanel
{
    wxDECLARE_DYNAMIC_CLASS(CBlockInfoPanel);
    wxDECLARE_EVENT_TABLE();

public:
    CBlockInfoPanel() = default;
    CBlockInfoPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;
};
