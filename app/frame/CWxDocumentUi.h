// The document's questions and notices shown with the toolkit's own dialogs and the
// program's: the one place that opens the windows a document asks for.
#pragma once

#include "CDocumentUi.h"

class CWxDocumentUi : public CDocumentUi
{
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    void LogMessage(const wxString& text) override;
    void ShowLogNow() override;
    wxString ChooseFolder(const wxString& message, const wxString& start) override;
    std::unique_ptr<CDocumentProgress> ShowProgress(const wxString& title, const wxString& message, int range) override;
    // The offset dialog and the display-time editor: each answers false on Cancel, which
    // changes nothing.
    bool AskOffset(double mean, double& value, bool& next_block, int& choice) override;
    bool EditDisplayTimes(std::vector<double>& times) override;
    // The list shows every answer, up to a dozen rows.
    int AskChoice(const wxString& message, const wxString& title, const wxArrayString& choices) override;
    // The hardware dialogs stay above the main frame, which is shown behind them.
    bool OrderUnits(wxArrayString& units) override;
    int ChooseEmulatedUnit(const wxString& message, const wxString& title, const wxArrayString& choices,
                           int preselected) override;
    bool ChooseSeveralUnits(std::vector<int>& models) override;
    bool CalibrateGas(const CDisplayChannel& o2, const CDisplayChannel& co2, CChannelUnitsSettings& o2_units,
                      CChannelUnitsSettings& co2_units, int& cal_first, int& cal_last, int& out_of_range,
                      wxWindow* parent) override;
    void ShowHtmlMessage(const wxString& title, const wxString& html, wxWindow* parent) override;
    bool EditScripts(std::vector<CScriptingInfo>& scripts) override;
};
