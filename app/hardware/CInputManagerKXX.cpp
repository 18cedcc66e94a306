#include "CInputManagerKXX.h"

#include "CChannelUnitsSettings.h"
#include "CQuestionBoxAnswer.h"
#include "ZvoThousandths.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <cstdint>

wxIMPLEMENT_DYNAMIC_CLASS(CInputManagerKXX, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CInputManagerKXX, CZvoDialog)
    EVT_COMBOBOX(ID_INPUT_COMBOBOX, CInputManagerKXX::OnInputComboboxSelected)
    EVT_BUTTON(ID_INPUT_RENAME_BUTTON, CInputManagerKXX::OnInputRenameButtonClick)
    EVT_BUTTON(ID_INPUT_NEW_BUTTON, CInputManagerKXX::OnInputNewButtonClick)
    EVT_BUTTON(ID_INPUT_DELETE_BUTTON, CInputManagerKXX::OnInputDeleteButtonClick)
    EVT_BUTTON(ID_INPUT_SAVE_BUTTON, CInputManagerKXX::OnInputSaveButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on

    const float CInputManagerKXX::input_range_KXX_values[NUM_RANGES] = {12, 25, 50, 100, 200, 400, 800, 1200, 2400};
// The recorder's register values: the four largest ranges do not ascend.
const unsigned CInputManagerKXX::input_range_KXX_codes[NUM_RANGES] = {0x460, 0x560, 0x660, 0x760, 0x860,
                                                                      0x800, 0x830, 0x820, 0x810};

CInputManagerKXX::CInputManagerKXX()
{
    Init();
}

CInputManagerKXX::CInputManagerKXX(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CInputManagerKXX::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CInputManagerKXX::Init()
{
    m_selected_index = -1;
    m_num_fixed_modes = NUM_FIXED_KXX_modes;
    m_mode_combo = nullptr;
    m_range_combo = nullptr;
    m_hp_spin = nullptr;
    m_lp_spin = nullptr;
}

void CInputManagerKXX::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* mode_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(mode_row, 0, wxALIGN_LEFT | wxALL, 5);
    mode_row->Add(new wxStaticText(this, wxID_STATIC, _("Current Mode :")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_mode_combo = new wxComboBox(this, ID_INPUT_COMBOBOX, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                  wxArrayString(), wxCB_DROPDOWN);
    mode_row->Add(m_mode_combo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const std::pair<int, wxString> button_texts[] = {{ID_INPUT_RENAME_BUTTON, _("Rename")},
                                                     {ID_INPUT_NEW_BUTTON, _("New")},
                                                     {ID_INPUT_DELETE_BUTTON, _("Delete")},
                                                     {ID_INPUT_SAVE_BUTTON, _("Save")}};
    for (const auto& [id, text] : button_texts)
        buttons->Add(new wxButton(this, id, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const auto label = [&](const wxString& text, int flags) {
        grid->Add(new wxStaticText(this, wxID_STATIC, text), 0, flags | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    label(_("Gain"), wxALIGN_RIGHT);
    m_range_combo = new wxComboBox(this, ID_INPUT_RANGE_COMBOBOX, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxArrayString(), wxCB_READONLY);
    grid->Add(m_range_combo, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(wxEmptyString, wxALIGN_LEFT);

    label(_("High pass Filter"), wxALIGN_RIGHT);
    // The fields are at least 75 pixels wide, and as wide as the toolkit's spin buttons need.
    m_hp_spin = new wxSpinCtrlDouble(this, ID_INPUT_HP_SPINCTRL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 0, MAX_HIGH_PASS_HZ, 0, 1);
    // A corner is kept in thousandths of a hertz.
    m_hp_spin->SetDigits(3);
    m_hp_spin->SetMinSize(wxSize(std::max(75, m_hp_spin->GetBestSize().x), -1));
    grid->Add(m_hp_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Hz"), wxALIGN_LEFT);

    label(_("Low Pass Filter"), wxALIGN_RIGHT);
    m_lp_spin = new wxSpinCtrl(this, ID_INPUT_LP_SPINCTRL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, MIN_LOW_PASS_HZ, MAX_LOW_PASS_HZ, MAX_LOW_PASS_HZ);
    m_lp_spin->SetMinSize(wxSize(std::max(75, m_lp_spin->GetBestSize().x), -1));
    grid->Add(m_lp_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Hz"), wxALIGN_LEFT);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void CInputManagerKXX::UpdateDialogWithData(const std::vector<CChannelMode>& modes, int current, int)
{
    if (&modes != &m_modes)
        m_modes = modes;
    m_selected_index = current;
    ReloadModeVector();
}

void CInputManagerKXX::UpdateChannelSettings(CChannelUnitsSettings* channel, CChannelUnitsSettings* owner)
{
    TakeListSelection();
    SaveInputMode(m_selected_index);
    if (owner)
        owner->SetChannelModeVector(m_modes, false);
    if (!channel)
        return;
    channel->SetChannelModeVector(m_modes, false);
    channel->m_mode_index = m_selected_index;
}

const std::vector<CChannelMode>& CInputManagerKXX::GetDataFromDialog()
{
    TakeListSelection();
    SaveInputMode(m_selected_index);
    return m_modes;
}

void CInputManagerKXX::LoadInputMode(int index)
{
    if (IsInList(index)) {
        const CChannelMode& mode = m_modes[static_cast<size_t>(index)];
        const bool shown = mode.m_mode_type == BIO_AMPLIFIER_MODE_TYPE;
        ShowValueControls(shown);
        if (!shown)
            return;
        // No filter shows as the widest band: 0 Hz high-pass, 10000 Hz low-pass.
        const double hp = std::max(0, mode.m_hp_filter) / 1000.0;
        const int lp = mode.m_lp_filter < 0 ? MAX_LOW_PASS_HZ : mode.m_lp_filter;
        const int range = std::clamp(mode.m_mode_number, 0, NUM_RANGES - 1);
        m_range_combo->Clear();
        if (index < m_num_fixed_modes) {
            m_lp_spin->SetRange(lp, lp);
            m_hp_spin->SetRange(hp, hp);
            AddRangeEntry(range);
            m_range_combo->SetSelection(0);
            m_lp_spin->SetValue(lp);
            m_hp_spin->SetValue(hp);
        } else {
            m_lp_spin->SetRange(MIN_LOW_PASS_HZ, MAX_LOW_PASS_HZ);
            m_hp_spin->SetRange(0, MAX_HIGH_PASS_HZ);
            m_lp_spin->SetValue(std::clamp(lp, MIN_LOW_PASS_HZ, MAX_LOW_PASS_HZ));
            m_hp_spin->SetValue(std::clamp(hp, 0.0, double(MAX_HIGH_PASS_HZ)));
            for (int k = 0; k < NUM_RANGES; ++k)
                AddRangeEntry(k);
            m_range_combo->SetSelection(range);
        }
        Layout();
    }
    TakeListSelection();
}

void CInputManagerKXX::SaveInputMode(int index)
{
    if (!IsInList(index))
        return;
    CChannelMode& mode = m_modes[static_cast<size_t>(index)];
    if (mode.m_mode_type != BIO_AMPLIFIER_MODE_TYPE)
        return;
    const int entry = m_range_combo->GetSelection();
    if (entry != wxNOT_FOUND)
        mode.m_mode_number =
            static_cast<int>(reinterpret_cast<intptr_t>(m_range_combo->GetClientData(static_cast<unsigned>(entry))));
    mode.m_hp_filter = WholeThousandths(m_hp_spin->GetValue());
    mode.m_lp_filter = m_lp_spin->GetValue();
    mode.m_options = 0;
    mode.m_usb_code = input_range_KXX_codes[std::clamp(mode.m_mode_number, 0, NUM_RANGES - 1)];
}

void CInputManagerKXX::ReloadModeVector()
{
    m_mode_combo->Clear();
    for (CChannelMode& mode : m_modes) {
        mode.m_name.Trim(false);
        m_mode_combo->Append(mode.m_name);
    }
    if (IsInList(m_selected_index)) {
        m_mode_combo->SetSelection(m_selected_index);
    } else {
        m_mode_combo->SetSelection(wxNOT_FOUND);
        m_mode_combo->ChangeValue(wxEmptyString);
    }
    LoadInputMode(m_selected_index);
}

void CInputManagerKXX::OnInputComboboxSelected(wxCommandEvent&)
{
    // The edits to the mode shown so far are kept before another is shown.
    SaveInputMode(m_selected_index);
    TakeListSelection();
    LoadInputMode(m_selected_index);
}

void CInputManagerKXX::OnInputSaveButtonClick(wxCommandEvent&)
{
    TakeListSelection();
    SaveInputMode(m_selected_index);
}

void CInputManagerKXX::OnInputRenameButtonClick(wxCommandEvent&)
{
    TakeListSelection();
    if (!IsInList(m_selected_index))
        return;
    wxString name;
    if (!AskName(_("Rename input mode to:"), _("Rename Input Mode"),
                 m_mode_combo->GetString(static_cast<unsigned>(m_selected_index)), name))
        return;
    m_modes[static_cast<size_t>(m_selected_index)].m_name = name;
    ReloadModeVector();
}

void CInputManagerKXX::OnInputNewButtonClick(wxCommandEvent&)
{
    // With no mode shown there is nothing to copy.
    if (!IsInList(m_selected_index))
        return;
    CChannelMode copy = m_modes[static_cast<size_t>(m_selected_index)];
    if (!AskName(_("Name of Input Mode:"), _("Create Input Mode"), _("new mode"), copy.m_name))
        return;
    m_modes.push_back(copy);
    m_selected_index = static_cast<int>(m_modes.size()) - 1;
    ReloadModeVector();
}

void CInputManagerKXX::OnInputDeleteButtonClick(wxCommandEvent&)
{
    TakeListSelection();
    if (!IsInList(m_selected_index))
        return;
    const size_t at = static_cast<size_t>(m_selected_index);
    const wxString text = wxString::Format(_("Are you sure you want to delete %s?"), m_modes[at].m_name);
    if (CQuestionBoxAnswer::ShowBox(_("Delete Input Mode"), text, true, this) != CZvoQuestionHook::Reply::Yes)
        return;
    m_modes.erase(m_modes.begin() + static_cast<std::ptrdiff_t>(at));
    if (m_modes.empty())
        m_selected_index = -1;
    else
        m_selected_index = std::max(0, m_selected_index - 1);
    ReloadModeVector();
}

void CInputManagerKXX::TakeListSelection()
{
    m_selected_index = m_mode_combo->GetSelection();
}

void CInputManagerKXX::ShowValueControls(bool show)
{
    m_range_combo->Show(show);
    m_hp_spin->Show(show);
    m_lp_spin->Show(show);
}

void CInputManagerKXX::AddRangeEntry(int range_index)
{
    m_range_combo->Append(wxString::Format(wxT("%g mV"), input_range_KXX_values[range_index]),
                          reinterpret_cast<void*>(static_cast<intptr_t>(range_index)));
}

bool CInputManagerKXX::AskName(const wxString& prompt, const wxString& caption, const wxString& initial, wxString& name)
{
    wxTextEntryDialog box(this, prompt, caption, initial);
    if (box.ShowModal() != wxID_OK)
        return false;
    name = box.GetValue();
    return true;
}
