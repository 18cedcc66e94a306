// The vessel normalization dialog: the points collected for a channel.
#pragma once

#include <wx/dialog.h>

class CDisplayChannel;
class wxGrid;

// Shows the channel's normalization points (micrometer reading, mean force) in a table that
// the user can edit, add to and clear, and writes them back after OK. The fit of the
// normalization curve, its parameters and its chart are not built yet: the dialog says so
// and shows no computed values.
class CNormalizationDialog : public wxDialog
{
public:
    CNormalizationDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    // Fills the table from the channel's units settings.
    void UpdateDialogWithData(CDisplayChannel* channel);
    // Writes the rows of the table, in order, back as the channel's points; rows whose
    // cells are not both numbers are left out.
    void GetDataFromDialog(CDisplayChannel* channel);

    wxGrid* m_points_grid = nullptr;
};
