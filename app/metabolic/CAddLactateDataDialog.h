// The dialog for lactate values taken at known times of an exercise test.
#pragma once

#include "CZvoDialog.h"

#include <map>

class wxGrid;

// Ten rows of minutes, seconds and lactate in mmol/L since the start of the test. The
// caller reads the rows after OK; each accepted row becomes a lactate mark. GUI thread only.
class CAddLactateDataDialog : public CZvoDialog
{
public:
    enum
    {
        ID_LACTATE_GRID = 10001,
    };
    static constexpr int NUM_ROWS = 10;

    CAddLactateDataDialog();
    CAddLactateDataDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    void CreateControls() override;

    // The dialog takes nothing in.
    void SetDialogParameters() {}
    // Time in seconds (minutes × 60 + seconds) → lactate in mmol/L, for the rows with a
    // lactate above 0 at a time above 0; a later row of the same time wins.
    std::map<float, float> GetDialogParameters() const;
    // The number a cell's text begins with, with a point or the user's decimal separator; 0
    // without one.
    static double LeadingNumber(const wxString& text);

    wxGrid* m_grid = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CAddLactateDataDialog);
};
