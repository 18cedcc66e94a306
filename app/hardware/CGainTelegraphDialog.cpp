/*
 * Lets the user tie a computed channel to an amplifier model, a signal channel and the channel
 * carrying the amplifier's gain voltage. Once the controls exist, SetDialogParameters copies the
 * channel's definition into the four lists, and GetSettings later copies the selections back into
 * the settings. The model list depends on the maker list, so LoadAmplifierComboBox refills it both
 * at set-up and on each pick of another maker. The two channel lists carry mapped channel indexes
 * beside their titles, and those indexes, not list positions, are what gets stored.
 */
#include "CGainTelegraphDialog.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CFormGrid.h"
#include "CGainTelegraphAmplifiers.h"
#include "CListEntryNumber.h"
#include "CTraceLog.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CGainTelegraphDialog, CChannelSetupDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CGainTelegraphDialog, CChannelSetupDialog)
    EVT_COMBOBOX(ID_GT_MANUFACTURER_COMBOBOX, CGainTelegraphDialog::OnManufacturerComboboxSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    CGainTelegraphDialog::CGainTelegraphDialog()
{
}

CGainTelegraphDialog::CGainTelegraphDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CGainTelegraphDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormGrid form(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL);
    const auto row = [&](const wxString& label, int id, const wxArrayString& entries) {
        return form.AddRow(label, form.ChoiceList(id, wxDefaultSize, entries), wxEXPAND | CFormGrid::FIELD_FLAGS);
    };
    wxArrayString makers;
    for (const char* maker : CGainTelegraphAmplifiers::MAKER_NAMES)
        makers.Add(wxString::FromUTF8(maker));
    // These models are a first filling: LoadAmplifierComboBox clears the list and fills it for the
    // maker selected by then.
    wxArrayString amplifiers;
    for (const char* model : CGainTelegraphAmplifiers::GT_Warner_Amps)
        amplifiers.Add(wxString::FromUTF8(model));
    m_manufacturer_combo = row(_("Manufacturer"), ID_GT_MANUFACTURER_COMBOBOX, makers);
    m_amplifier_combo = row(_("Amplifier"), ID_GT_AMPLIFIER_COMBOBOX, amplifiers);
    // Both channel lists start empty because their entries depend on the settings, which arrive
    // with SetDialogParameters.
    m_signal_combo = row(_("Signal Channel:"), ID_GT_SIGNAL_COMBOBOX, wxArrayString());
    m_telegraph_combo = row(_("Gain Telegraph Channel"), ID_GT_TELEGRAPH_COMBOBOX, wxArrayString());
    form.AddCancelOkCells(wxALIGN_RIGHT | wxALL, wxALIGN_LEFT | wxALL);
}

void CGainTelegraphDialog::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& channel = SetUpChannel(*settings, index);
    std::map<int, wxString> titles;
    settings->GetChTitlesMap(titles);
    m_signal_combo->Clear();
    m_telegraph_combo->Clear();
    // The map runs in ascending order of mapped index, so the loop can stop at the first index
    // that is not below the channel's own. For index 2 the limit is FIRST_COMPUTED_INDEX + 2,
    // which admits computed channels 0 and 1 and refuses 2 and later.
    const int own_mapped_index = CAcquisitionSettings::FIRST_COMPUTED_INDEX + index;
    for (const auto& [mapped, title] : titles) {
        if (mapped >= own_mapped_index)
            break;
        // Both lists were just cleared and get the same entries in the same order, so the position
        // in the signal list is also valid in the telegraph list. A stored source that has no
        // title here selects nothing, and GetSettings then keeps it.
        const int at = CListEntryNumber::Append(m_signal_combo, title, mapped);
        CListEntryNumber::Append(m_telegraph_combo, title, mapped);
        if (mapped == channel.m_source_channels[0])
            m_signal_combo->SetSelection(at);
        if (mapped == channel.m_source_channels[1])
            m_telegraph_combo->SetSelection(at);
    }
    // A subtype outside the table of makers shows no maker, and GetSettings leaves that subtype as
    // it was.
    const int maker = channel.m_subtype;
    m_manufacturer_combo->SetSelection(maker >= 0 && maker < CGainTelegraphAmplifiers::NUM_MAKERS ? maker
                                                                                                  : wxNOT_FOUND);
    // The remembered place and the maker selection must both be set before LoadAmplifierComboBox,
    // which reads them.
    m_amplifier_index = SaturatingCast<int>(channel.m_parameters[1]);
    LoadAmplifierComboBox();
}

void CGainTelegraphDialog::GetSettings(CAcquisitionSettings* settings)
{
    CCompChannelSettings& channel = ReadBackChannel(*settings);
    channel.m_source_channels[0] = SelectedChannel(m_signal_combo, channel.m_source_channels[0]);
    channel.m_source_channels[1] = SelectedChannel(m_telegraph_combo, channel.m_source_channels[1]);
    if (m_manufacturer_combo->GetSelection() != wxNOT_FOUND)
        channel.m_subtype = m_manufacturer_combo->GetSelection();
    // With no selection GetSelection gives -1, which is stored as place 0.
    channel.m_parameters[1] = std::max(0, m_amplifier_combo->GetSelection());
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(wxT("\t: sub_fn_type = %d ch1 = %d ch2 = %d ch3 = %d ch4 = %d  param1 = %f "
                                               "param2 = %f param3 = %f param4 = %f\n"),
                                           channel.m_subtype, channel.m_source_channels[0],
                                           channel.m_source_channels[1], channel.m_source_channels[2],
                                           channel.m_source_channels[3], channel.m_parameters[1],
                                           channel.m_parameters[2], channel.m_parameters[3], channel.m_parameters[4]));
}

void CGainTelegraphDialog::LoadAmplifierComboBox()
{
    m_amplifier_combo->Clear();
    size_t count = 0;
    // No maker selected shows the Misc list.
    const char* const* models = CGainTelegraphAmplifiers::Models(m_manufacturer_combo->GetSelection(), count);
    for (size_t k = 0; k < count; ++k)
        m_amplifier_combo->Append(wxString::FromUTF8(models[k]));
    // The fallback overwrites the remembered place. With place 5 and a new list of three models it
    // becomes 0, and going back to the longer list then selects the first model, not the sixth.
    if (m_amplifier_index < 0 || static_cast<size_t>(m_amplifier_index) >= count)
        m_amplifier_index = 0;
    m_amplifier_combo->SetSelection(m_amplifier_index);
    Layout();
    Refresh();
}

void CGainTelegraphDialog::OnManufacturerComboboxSelected(wxCommandEvent&)
{
    LoadAmplifierComboBox();
}

int CGainTelegraphDialog::SelectedChannel(const wxComboBox* list, int kept)
{
    return CListEntryNumber::Selected(list, kept);
}
