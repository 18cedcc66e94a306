#include "CInputManagerKXX.h"

#include "CFormGrid.h"
#include "CListEntryNumber.h"
#include "CSpinControlWidth.h"
#include "ZvoThousandths.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CInputManagerKXX, CInputModeDialog);

const float CInputManagerKXX::input_range_KXX_values[NUM_RANGES] = {12, 25, 50, 100, 200, 400, 800, 1200, 2400};
// The recorder's register values: the four largest ranges do not ascend.
const unsigned CInputManagerKXX::input_range_KXX_codes[NUM_RANGES] = {0x460, 0x560, 0x660, 0x760, 0x860,
                                                                      0x800, 0x830, 0x820, 0x810};

CInputManagerKXX::CInputManagerKXX() : CInputModeDialog(true)
{
    Init();
}

CInputManagerKXX::CInputManagerKXX(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
    : CInputManagerKXX()
{
    Create(parent, id, caption, pos, size, style);
}

bool CInputManagerKXX::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CInputManagerKXX::Init()
{
    m_list.SetFixedCount(NUM_FIXED_KXX_modes);
    m_range_combo = nullptr;
    m_hp_spin = nullptr;
    m_lp_spin = nullptr;
}

void CInputManagerKXX::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    AddModeRows(top, wxCB_DROPDOWN, wxSize(200, -1), false);

    CFormGrid grid(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    const auto unit = [&](const wxString& text) { grid.AddLabel(text, wxID_STATIC, CFormGrid::FIELD_FLAGS); };
    m_range_combo = grid.AddRow(_("Gain"), grid.ChoiceList(ID_INPUT_RANGE_COMBOBOX), wxEXPAND | CFormGrid::FIELD_FLAGS);
    unit(wxEmptyString);

    // The fields are at least 75 pixels wide, and as wide as the toolkit's spin buttons need.
    m_hp_spin = new wxSpinCtrlDouble(this, ID_INPUT_HP_SPINCTRL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, 0, MAX_HIGH_PASS_HZ, 0, 1);
    // A corner is kept in thousandths of a hertz.
    m_hp_spin->SetDigits(3);
    CSpinControlWidth::AtLeast(m_hp_spin, 75);
    grid.AddRow(_("High pass Filter"), m_hp_spin);
    unit(_("Hz"));

    m_lp_spin = new wxSpinCtrl(this, ID_INPUT_LP_SPINCTRL, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, MIN_LOW_PASS_HZ, MAX_LOW_PASS_HZ, MAX_LOW_PASS_HZ);
    CSpinControlWidth::AtLeast(m_lp_spin, 75);
    grid.AddRow(_("Low Pass Filter"), m_lp_spin);
    unit(_("Hz"));

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void CInputManagerKXX::LoadValues(int index)
{
    const CChannelMode& mode = m_list.Modes()[static_cast<size_t>(index)];
    const bool shown = mode.m_mode_type == BIO_AMPLIFIER_MODE_TYPE;
    ShowValueControls(shown);
    if (!shown)
        return;
    // No filter shows as the widest band: 0 Hz high-pass, 10000 Hz low-pass.
    const double hp = std::max(0, mode.m_hp_filter) / 1000.0;
    const int lp = mode.m_lp_filter < 0 ? MAX_LOW_PASS_HZ : mode.m_lp_filter;
    const int range = std::clamp(mode.m_mode_number, 0, NUM_RANGES - 1);
    m_range_combo->Clear();
    if (m_list.IsFixed(index)) {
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

void CInputManagerKXX::SaveValues(int index)
{
    CChannelMode& mode = m_list.Modes()[static_cast<size_t>(index)];
    if (mode.m_mode_type != BIO_AMPLIFIER_MODE_TYPE)
        return;
    mode.m_mode_number = CListEntryNumber::Selected(m_range_combo, mode.m_mode_number);
    mode.m_hp_filter = WholeThousandths(m_hp_spin->GetValue());
    mode.m_lp_filter = m_lp_spin->GetValue();
    mode.m_options = 0;
    mode.m_usb_code = input_range_KXX_codes[std::clamp(mode.m_mode_number, 0, NUM_RANGES - 1)];
}

void CInputManagerKXX::ShowValueControls(bool show)
{
    m_range_combo->Show(show);
    m_hp_spin->Show(show);
    m_lp_spin->Show(show);
}

void CInputManagerKXX::AddRangeEntry(int range_index)
{
    CListEntryNumber::Append(m_range_combo, wxString::Format(wxT("%g mV"), input_range_KXX_values[range_index]),
                             range_index);
}
