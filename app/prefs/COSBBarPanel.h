// The vital-signs value bar of the main recording window.
#pragma once

#include "COnlineValueBar.h"

// Shows the online record 12; its set-up is COnlineOSBSetupDlg. GUI thread only.
class COSBBarPanel : public COnlineValueBar
{
public:
    COSBBarPanel();
    COSBBarPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

    // True rebuilds the grid from the record; false opens the set-up dialog first. True.
    bool Setup(bool rebuild_only);
    void UpdateOSBValues() { UpdateValues(); }

protected:
    bool RunSetup(bool rebuild_only) override { return Setup(rebuild_only); }
    bool EditRecord(CZvoOnlineCalcData& copy) override;

private:
    static const Kind KIND;
    wxDECLARE_DYNAMIC_CLASS(COSBBarPanel);
};
