// The dialog of Find and AutoFind.
#pragma once

#include "CFindCalculation.h"

#include <wx/dialog.h>

class CPlxDocument;
class wxCheckBox;
class wxTextCtrl;

// Edits a copy of the data module's find settings: filled by UpdateDialogWithData, written
// back by GetDataFromDialog after OK. In AutoFind mode (1) it also asks whether the rows go
// to a file and which one; the other search fields keep what the document holds until the
// criteria page is built.
class CFindDialog : public wxDialog
{
public:
    static constexpr int FIND_MODE = 0;
    static constexpr int AUTO_FIND_MODE = 1;

    CFindDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style, int mode = FIND_MODE);

    void UpdateDialogWithData(CPlxDocument* document);
    void GetDataFromDialog(CPlxDocument* document);

    // 0 Find, 1 AutoFind.
    int m_mode = FIND_MODE;
    bool m_export_to_file = false;
    wxString m_export_filename;
    CFindCalculation m_find;

    wxCheckBox* m_export_check = nullptr;
    wxTextCtrl* m_export_file_text = nullptr;

private:
    void CreateControls();
};
