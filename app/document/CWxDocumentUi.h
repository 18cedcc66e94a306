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
    wxString ChooseFolder(const wxString& message, const wxString& start) override;
    std::unique_ptr<CDocumentProgress> ShowProgress(const wxString& title, const wxString& message, int range) override;
};
