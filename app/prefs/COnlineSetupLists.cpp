/*
 * Creates the controls that online set-up dialogs have in common and converts between their
 * selections and the values held in a CZvoOnlineCalcData record. The functions are static and keep
 * no state, so the dialog passes in its controls, the document and the record each time. On
 * opening, OpenRecord clears the outputs and fetches the record, after which FillOutputs,
 * OfferChannels and ShowExport show what it stores. On closing, SelectedOutputs, SelectedChannel
 * and StoreExport read the controls back.
 */
#include "COnlineSetupLists.h"

#include "CAcquisitionSettings.h"
#include "CFileChooser.h"
#include "CPlxDocument.h"
#include "CSourceChannelList.h"
#include "CZvoOnlineCalcData.h"
#include "FnSetupChannelData.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <limits>

wxComboBox* COnlineSetupLists::CreateExportModeBox(wxWindow* parent, int id)
{
    // The order is the stored export mode: 0 for none, 1 for the journal and 2 for the file.
    // EXPORT_TO_FILE relies on it, so a new entry must not shift these.
    const wxString modes[] = {_("No Export"), _("Export to Journal"), _("Export to File")};
    auto* box = new wxComboBox(parent, id, modes[0], wxDefaultPosition, wxDefaultSize, 3, modes, wxCB_READONLY);
    box->SetSelection(0);
    return box;
}

void COnlineSetupLists::AddExportRow(wxWindow* parent, wxSizer* top, int mode_id, int path_id, int browse_id,
                                     wxComboBox*& mode, wxTextCtrl*& path)
{
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    mode = CreateExportModeBox(parent, mode_id);
    row->Add(mode, 0, flags, 5);
    path = new wxTextCtrl(parent, path_id, wxString());
    row->Add(path, 1, flags, 5);
    row->Add(new wxButton(parent, browse_id, _("Browse")), 0, flags, 5);
}

COnlineSetupLists::ChannelColumn COnlineSetupLists::CreateChannelColumn(wxWindow* dialog)
{
    ChannelColumn column{new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxHORIZONTAL), new wxBoxSizer(wxVERTICAL)};
    // The dialog owns the top sizer from here on, and the other two through the Add calls that
    // follow.
    dialog->SetSizer(column.top);
    column.top->Add(column.upper, 0, wxEXPAND | wxALL, 5);
    column.upper->Add(column.left, 0, wxALIGN_TOP | wxALL, 5);
    return column;
}

wxListBox* COnlineSetupLists::AddCalculationsBox(wxWindow* parent, wxSizer* row, int id, int height)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, _("Calculations"));
    row->Add(box, 1, wxEXPAND | wxALL, 5);
    // Extended selection lets the user pick a range with Shift and single entries with Ctrl. A
    // width of -1 leaves the width to the sizer.
    auto* list = new wxListBox(parent, id, wxDefaultPosition, wxSize(-1, height), 0, nullptr, wxLB_EXTENDED);
    box->Add(list, 1, wxEXPAND | wxALL, 5);
    return list;
}

int COnlineSetupLists::ExportModePosition(int32_t mode)
{
    // Keeps an odd stored mode from selecting a position the box lacks: -4 gives 0, 1 stays 1 and
    // 7 gives 2.
    return std::clamp<int32_t>(mode, 0, EXPORT_TO_FILE);
}

bool COnlineSetupLists::ExportFileChosen(const wxComboBox& mode, const wxTextCtrl& path, wxWindow* parent)
{
    // A path of nothing but blanks counts as no file. In the other two modes the path is not
    // looked at.
    if (mode.GetSelection() != EXPORT_TO_FILE || !path.GetValue().Strip(wxString::both).empty())
        return true;
    wxMessageBox(_("Please choose the file that the new rows are exported to."), _("Message"), wxOK | wxICON_WARNING,
                 parent);
    return false;
}

wxString COnlineSetupLists::ChooseExportFile(wxWindow* parent, const wxString& default_name)
{
    return CFileChooser::ChoosePath(parent, CFileChooser::FileRequest(_("Choose a file"), default_name,
                                                                      _("Comma Separated Text File (*.csv)|*.csv"),
                                                                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
}

bool COnlineSetupLists::BrowseExportFile(wxWindow* parent, const wxString& default_name, wxTextCtrl& path)
{
    const wxString chosen = ChooseExportFile(parent, default_name);
    if (chosen.empty())
        return false;
    // ChangeValue, unlike SetValue, raises no text event, so handlers of the field do not take
    // this for typing.
    path.ChangeValue(chosen);
    return true;
}

void COnlineSetupLists::ShowExport(const CZvoOnlineCalcData& record, wxComboBox& mode, wxTextCtrl& path)
{
    mode.SetSelection(ExportModePosition(record.m_export_mode));
    path.ChangeValue(record.m_export_file);
}

void COnlineSetupLists::StoreExport(const wxComboBox& mode, const wxTextCtrl& path, CZvoOnlineCalcData& record)
{
    // A box without a selection answers -1, which is stored as 0, no export. The path is stored in
    // every mode, so it is still there when the user returns to the file export.
    record.m_export_mode = std::max(mode.GetSelection(), 0);
    record.m_export_file = path.GetValue();
}

const CZvoOnlineCalcData* COnlineSetupLists::OpenRecord(CPlxDocument* document, int index, wxListBox& outputs,
                                                        std::map<int, wxString>& titles)
{
    // Cleared before the document is tested, so no outputs of an earlier filling remain when
    // nullptr is returned.
    outputs.Clear();
    if (!document)
        return nullptr;
    document->GetChTitlesMap(titles);
    // The address points into the document's data module, so the caller must not delete the
    // record.
    return &document->DataModule().GetOnlineData(index);
}

CChannelUnitsSettings* COnlineSetupLists::ChannelUnits(CPlxDocument* document, int channel)
{
    return document ? document->DataModule().GetAcquisitionSettings().GetChannelUnitsSettings(channel) : nullptr;
}

void COnlineSetupLists::FillOutputs(wxListBox& list, const std::vector<wxString>& catalog, int count,
                                    const std::vector<int32_t>& selected, int limit)
{
    // A count beyond the catalog is cut to its size: 10 asked of 8 labels offers 8. The list must
    // be empty on entry, because the selections below take label i to be at position i.
    const int offered = std::min<int>(count, static_cast<int>(catalog.size()));
    for (int i = 0; i < offered; ++i)
        list.Append(wxGetTranslation(catalog[static_cast<size_t>(i)]));
    // The limit counts stored entries before their range is tested, so an ignored entry still uses
    // up a place. With 10 labels offered, {1, 40, 2} and a limit of 2 select output 1 alone.
    const size_t applied = limit < 0 ? selected.size() : std::min(selected.size(), static_cast<size_t>(limit));
    for (size_t k = 0; k < applied; ++k) {
        if (selected[k] >= 0 && selected[k] < offered)
            list.SetSelection(selected[k]);
    }
}

std::vector<int32_t> COnlineSetupLists::SelectedOutputs(const wxListBox& list)
{
    std::vector<int32_t> outputs;
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        if (list.IsSelected(static_cast<int>(i)))
            outputs.push_back(static_cast<int32_t>(i));
    }
    return outputs;
}

void COnlineSetupLists::OfferChannels(wxComboBox* const* boxes, const int* wanted, int count,
                                      const std::map<int, wxString>& titles)
{
    // The online calculations may read any channel, the computed ones too.
    CSourceChannelList::Offer(boxes, wanted, count, titles, std::numeric_limits<int>::max());
}

int COnlineSetupLists::SelectedChannel(const wxComboBox& box)
{
    const int item = box.GetSelection();
    // The channel is read from the entry and not taken from its position, as the two differ once
    // the title map has gaps.
    return item == wxNOT_FOUND ? 0 : FnSetupChannelOf(&box, item);
}

int COnlineSetupLists::ChosenChannel(const wxComboBox& box)
{
    // SelectedChannel answers 0 both for channel 0 and for no selection, so the empty case is told
    // apart here.
    return box.GetSelection() == wxNOT_FOUND ? -1 : SelectedChannel(box);
}

void COnlineSetupLists::SelectWhenNone(wxComboBox& box, unsigned position)
{
    // The count is tested first because it is unsigned: 0 - 1 would wrap to a huge position. With
    // 2 entries, position 3 selects entry 1.
    if (box.GetSelection() == wxNOT_FOUND && box.GetCount() > 0)
        box.SetSelection(static_cast<int>(std::min(position, box.GetCount() - 1)));
}

int COnlineSetupLists::StoredWhole(double stored, const wxSpinCtrl& spin)
{
    // Must come before the clamp, which lets a NaN through; converting that to int is undefined.
    if (std::isnan(stored))
        return spin.GetMin();
    // Clamping before the conversion keeps a huge value within int. In a field of 0 to 100, 7.9
    // shows as 7 and 1e12 as 100.
    return static_cast<int>(std::trunc(std::clamp(stored, double(spin.GetMin()), double(spin.GetMax()))));
}
