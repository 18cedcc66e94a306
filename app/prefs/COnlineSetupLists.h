// What the online set-up dialogs share: the export choice and the outputs list.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

class CChannelUnitsSettings;
class CPlxDocument;
class CZvoOnlineCalcData;
class wxBoxSizer;
class wxComboBox;
class wxListBox;
class wxSizer;
class wxSpinCtrl;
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
    // The export row added under `top`: the export choice, the file's path and its "Browse"
    // button, with the ids the dialog gives them.
    static void AddExportRow(wxWindow* parent, wxSizer* top, int mode_id, int path_id, int browse_id, wxComboBox*& mode,
                             wxTextCtrl*& path);
    // The column of a set-up that lists its channels at the upper left: the dialog's own
    // column, the row across its top and, at that row's left, the column the channel lists
    // go into; the calculations box goes to the row's right.
    struct ChannelColumn
    {
        wxBoxSizer* top;
        wxBoxSizer* upper;
        wxBoxSizer* left;
    };
    static ChannelColumn CreateChannelColumn(wxWindow* dialog);
    // The "Calculations" box holding the list of outputs, of which several can be chosen,
    // added to `row` with proportion 1; the list, `height` pixels high.
    static wxListBox* AddCalculationsBox(wxWindow* parent, wxSizer* row, int id, int height);
    // The box position of a stored export mode; a mode of 2 or more writes the file.
    static int ExportModePosition(int32_t mode);
    // False, after telling the user, when "Export to File" is chosen and no file is named:
    // every row would then be lost.
    static bool ExportFileChosen(const wxComboBox& mode, const wxTextCtrl& path, wxWindow* parent);
    // The save-file chooser of the export file: its path, or empty when cancelled.
    static wxString ChooseExportFile(wxWindow* parent, const wxString& default_name);
    // ChooseExportFile, the path chosen written into the export row's path field; false,
    // the field as it was, when cancelled.
    static bool BrowseExportFile(wxWindow* parent, const wxString& default_name, wxTextCtrl& path);
    // The record's export mode and file shown in the export row.
    static void ShowExport(const CZvoOnlineCalcData& record, wxComboBox& mode, wxTextCtrl& path);
    // The export row into the record: the mode (no export without a selection) and the file.
    static void StoreExport(const wxComboBox& mode, const wxTextCtrl& path, CZvoOnlineCalcData& record);

    // Where every online set-up's filling starts: the outputs list emptied and, with a
    // document, its channel titles and its online record `index`; nullptr (the titles left
    // as they were) without a document.
    static const CZvoOnlineCalcData* OpenRecord(CPlxDocument* document, int index, wxListBox& outputs,
                                                std::map<int, wxString>& titles);
    // The units settings of a mapped channel of the document's acquisition; nullptr without
    // a document.
    static CChannelUnitsSettings* ChannelUnits(CPlxDocument* document, int channel);

    // The first `count` labels of the catalog, translated, with the stored outputs selected
    // (the first `limit` of them when limit is not negative; outputs outside the list are
    // ignored).
    static void FillOutputs(wxListBox& list, const std::vector<wxString>& catalog, int count,
                            const std::vector<int32_t>& selected, int limit);
    // The `count` channel boxes emptied and given every channel of the title map in
    // ascending order, each entry carrying its mapped index; box k selects the entry of
    // channel wanted[k], or none when there is no such channel.
    static void OfferChannels(wxComboBox* const* boxes, const int* wanted, int count,
                              const std::map<int, wxString>& titles);
    // The mapped channel index the selected entry of a channel box carries; 0 without a
    // selection.
    static int SelectedChannel(const wxComboBox& box);
    // The same, but -1 without a selection: for a box that may stay empty.
    static int ChosenChannel(const wxComboBox& box);
    // A channel box left without a selection (its stored channel no longer recorded) selects
    // entry `position`, or its last entry when it has fewer; an empty box stays empty.
    static void SelectWhenNone(wxComboBox& box, unsigned position);
    // A stored whole number as an integer field shows it: held to the field's range, any
    // fraction dropped; the minimum for a value that is not a number.
    static int StoredWhole(double stored, const wxSpinCtrl& spin);

    // The selected positions in ascending order.
    static std::vector<int32_t> SelectedOutputs(const wxListBox& list);
};
