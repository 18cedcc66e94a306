// Edits the list of preset display times (seconds) offered by the display-time menu.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"
#include <wx/string.h>
#include <wx/translation.h>

#include <vector>

class wxListBox;
class wxTextCtrl;

// Modal, on the opener's stack; edits only its own lines, which the opener reads back
// with GetDsplTimeVector after OK.
class CDisplayTimeSetupDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CDisplayTimeSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CDISPLAYTIMESETUPDIALOG = 10320,
        ID_DSPL_TIME_TEXT = 10321,
        ID_DSPL_ADD_BUTTON = 10322,
        ID_DSPL_LIST = 10323,
        ID_DSPL_DELETE_BUTTON = 10000,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CDisplayTimeSetupDialog();
    CDisplayTimeSetupDialog(wxWindow* parent, wxWindowID id = ID_CDISPLAYTIMESETUPDIALOG,
                            const wxString& caption = _("DisplayTime Setup Dialog"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = SYMBOL_STYLE);
    void CreateControls() override;

    void SetDsplTimeVector(std::vector<double> times);
    std::vector<double> GetDsplTimeVector() const;

    void OnDsplAddButtonClick(wxCommandEvent& event);
    void OnDsplDeleteButtonClick(wxCommandEvent& event);

    wxTextCtrl* m_time_text = nullptr;
    wxListBox* m_time_list = nullptr;
};
