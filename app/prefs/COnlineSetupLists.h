// What the online set-up dialogs share: the export choice and the outputs list.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxComboBox;
class wxListBox;
class wxTextCtrl;
class wxWindow;

class COnlineSetupLists
{
public:
    COnlineSetupLists() = delete;

    static constexpr int EXPORT_TO_FILE = 2;

    // The read-only box of "No Export", "Export to Journal" and "Export to File", the first
    // selected.
    static wxComboBox* CreateExportModeBox(wxWindow* parent, int id);
    // The box position of a stored export mode; a mode of 2 or more writes the file.
    static int ExportModePosition(int32_t mode);
    // False, after telling the user, when "Export to File" is chosen and no file is named:
    // every row would then be lost.
    static bool ExportFileChosen(const wxComboBox& mode, const wxTextCtrl& path, wxWindow* parent);
    // The save-file chooser of the export file: its path, or empty when cancelled.
    static wxString ChooseExportFile(wxWindow* parent, const wxString& default_name);

    // The first `count` labels of the catalog, translated, with the stored outputs selected
    // (the first `limit` of them when limit is not negative; outputs outside the list are
    // ignored).
    static void FillOutputs(wxListBox& list, const std::vector<wxString>& catalog, int count,
                            const std::vector<int32_t>& selected, int limit);
    // The selected positions in ascending order.
    static std::vector<int32_t> SelectedOutputs(const wxListBox& list);
};
