// A message in HTML above Cancel and Next: instructions and wizard steps of the gas
// calibration, the metabolic cart and the macro runner. Run modally, the result tells
// whether Next was pressed (wxID_OK); run modelessly, both buttons only hide it and the
// caller watches IsShown.
#pragma once

#include "CHtmlPageDialog.h"

#include <wx/translation.h>

class HtmlWindow;
class wxButton;
class wxGauge;

class CHtmlMsgDialog : public CHtmlPageDialog
{
    wxDECLARE_DYNAMIC_CLASS(CHtmlMsgDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CHTMLMSGDIALOG = 10504,
        ID_HTMLWINDOW = 10505,
        ID_GAUGE = 10666,
    };

    CHtmlMsgDialog();
    // The caption comes before the identifier here, as the callers write it.
    CHtmlMsgDialog(wxWindow* parent, const wxString& caption = _("Message"), wxWindowID id = ID_CHTMLMSGDIALOG,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400),
                   long style = SYMBOL_STYLE);

    // Keeps the caller's size: a long page scrolls inside the view.
    bool Create(wxWindow* parent, wxWindowID id = ID_CHTMLMSGDIALOG, const wxString& caption = _("Message"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 400),
                long style = SYMBOL_STYLE);
    ~CHtmlMsgDialog() override;

    void Init();
    void CreateControls() override;

    // Passed on: the dialog's own handling of wxID_OK ends the run or hides it.
    void OnNextClick(wxCommandEvent& event);

    // Open to the callers, which relabel Next and hide Cancel and the gauge.
    HtmlWindow* m_html_window;
    wxGauge* m_gauge;
    wxButton* m_next_button;
    wxButton* m_cancel_button;
};
