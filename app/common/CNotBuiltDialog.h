// The base of a dialog whose pages are not built yet.
#pragma once

#include "CZvoDialog.h"

#include <wx/string.h>

// A real dialog window with no controls. Its modal run first asks the modal hooks (so a
// test's expectation answers it); otherwise it shows the "... is not built yet." report
// under the dialog's title and ends with Cancel, so the caller takes nothing over. The class
// that builds the pages derives from CZvoDialog instead.
class CNotBuiltDialog : public CZvoDialog
{
public:
    // `handler` names the class in the trace line, for example "CMarksDialog".
    CNotBuiltDialog(const wxString& handler, wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos, const wxSize& size, long style);

    int ShowModal() override;

protected:
    // None: the report says what the pages would hold.
    void CreateControls() override {}

private:
    wxString m_handler;
};
