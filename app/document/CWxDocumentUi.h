// The document's questions and notices shown with the toolkit's own dialogs.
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
};
