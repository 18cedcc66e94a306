// The pressure-volume loop value bar of the main recording window.
#pragma once

#include "COnlineValueBar.h"

// Shows the online record 1; its set-up is COnlinePVLoopSetupDlg. GUI thread only.
class CPVLoopBarPanel : public COnlineValueBar
{
public:
    CPVLoopBarPanel();
    CPVLoopBarPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // Set while a bar's set-up dialog is shown, and while a file is taken over: a set-up
    // then only rebuilds its grid.
    static bool m_setup_dialog_open;
    // True rebuilds the grid from the record (so does any call while m_setup_dialog_open
    // is set); false opens the set-up dialog first. True.
    bool SetupPVLoop(bool rebuild_only);
    void UpdatePVLoopValues() { UpdateValues(); }

protected:
    bool RunSetup(bool rebuild_only) override { return SetupPVLoop(rebuild_only); }
    bool EditRecord(CZvoOnlineCalcData& copy) override;

private:
    static const Kind KIND;
    wxDECLARE_DYNAMIC_CLASS(CPVLoopBarPanel);
};
