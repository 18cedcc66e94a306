// A metabolic value bar of the main recording window.
#pragma once

#include "COnlineValueBar.h"

// Shows the online record 10 (breath by breath, set up with ConlineMBsetupdlg) or 11
// (mixing chamber, set up with the subject dialog). Every new row goes to the journal when
// the record exports at all; the bar writes no file. GUI thread only.
class CMetabolicBarPanel : public COnlineValueBar
{
public:
    CMetabolicBarPanel();
    CMetabolicBarPanel(CPlxDocument* document, wxWindow* parent, int online_index, wxWindowID id,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // True rebuilds the grid from the record; false opens the set-up dialog first. True.
    bool SetupMetabolicBar(bool rebuild_only);
    void UpdateMetabolicBYBValues() { UpdateValues(); }
    void UpdateMetabolicMCValues() { UpdateValues(); }

    int GetOnlineData() const { return m_online_index; }

protected:
    bool RunSetup(bool rebuild_only) override { return SetupMetabolicBar(rebuild_only); }
    bool EditRecord(CZvoOnlineCalcData& copy) override;

private:
    static const Kind BREATH_KIND;
    static const Kind MIXING_KIND;
    wxDECLARE_DYNAMIC_CLASS(CMetabolicBarPanel);
};
