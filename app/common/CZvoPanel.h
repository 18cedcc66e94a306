// The base of the program's pages and panels that build their own controls.
#pragma once

#include <wx/panel.h>

// The toolkit's two-step creation followed by the page's own controls and the page fitted
// round its sizer, as CZvoDialog does for dialogs. A preferences page is created by the
// dialog that holds it and reads and writes the record that dialog hands it.
class CZvoPanel : public wxPanel
{
    wxDECLARE_ABSTRACT_CLASS(CZvoPanel);

public:
    static bool ShowToolTips() { return true; }

protected:
    CZvoPanel() = default;

    // The window, then CreateControls, then FitToSizer; false when the toolkit refuses the
    // window.
    bool CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // CreatePanel, then the page centred on its parent.
    bool CreateCentredPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    virtual void CreateControls() = 0;
    // The page as large as its sizer needs and no smaller.
    void FitToSizer();
};
