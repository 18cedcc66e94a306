// Answers the analysis window's baseline dialog under wxTEST_DIALOG: records the text it
// shows, then types an answer and presses OK or Cancel.
#pragma once

#include "CAWindowParametersSetupDialog.h"

#include <wx/testing.h>
#include <wx/textctrl.h>

namespace zvotest {

class ExpectBaseline : public wxExpectModalBase<CAWindowParametersSetupDialog, ExpectBaseline>
{
public:
    // A null answer cancels without typing; otherwise the answer is typed and `button`
    // closes the dialog.
    ExpectBaseline(const char* answer, wxString* shown, int button = wxID_OK)
        : m_answer(answer), m_shown(shown), m_button(button)
    {
    }

protected:
    int OnInvoked(CAWindowParametersSetupDialog* dialog) const override
    {
        *m_shown = dialog->m_baseline_text->GetValue();
        if (!m_answer)
            return wxID_CANCEL;
        dialog->m_baseline_text->SetValue(wxString::FromUTF8(m_answer));
        return m_button;
    }
    wxString GetDefaultDescription() const override { return wxT("baseline dialog"); }

private:
    const char* m_answer;
    wxString* m_shown;
    int m_button;
};

} // namespace zvotest
