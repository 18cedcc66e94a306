// One of the eight blood-pressure value bars of the main recording window.
#pragma once

#include "COnlineValueBar.h"

// Bar n (0 to 7) shows the online record 2 + n; its set-up is COnlinePVLoopSetupDlg, after
// which its label names the pressure channel. GUI thread only.
class CBPBarPanel : public COnlineValueBar
{
public:
    CBPBarPanel();
    CBPBarPanel(int bar, CPlxDocument* document, wxWindow* parent, wxWindowID id,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    int GetBar() const { return m_bar_index; }
    // True rebuilds the grid from the record; false opens the set-up dialog first. True.
    bool SetupBPBar(bool rebuild_only);
    void UpdateBPValues() { UpdateValues(); }

    int m_bar_index = 0;

protected:
    bool RunSetup(bool rebuild_only) override { return SetupBPBar(rebuild_only); }
    bool EditRecord(CZvoOnlineCalcData& copy) override;
    int JournalEventValue() const override { return m_bar_index; }

private:
    static const Kind KIND;
    wxDECLARE_DYNAMIC_CLASS(CBPBarPanel);
};
