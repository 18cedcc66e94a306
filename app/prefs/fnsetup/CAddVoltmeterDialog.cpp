#include "CAddVoltmeterDialog.h"

#include "CFixedChoice.h"
#include "CFormGrid.h"
#include "CFormRow.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "ChannelTitles.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int SECONDS_MAX = 10000;
// The limits' range is not symmetric.
constexpr double LIMIT_MIN = -1000000.0;
constexpr double LIMIT_MAX = 100000.0;
constexpr double LIMIT_LOWER_START = -100000.0;
constexpr int BORDER = 5;

// What a limit control keeps of a value: clamped to the range, then the whole number it
// shows.
double ShownLimit(double value)
{
    if (std::isnan(value))
        return 0.0;
    return std::round(std::clamp(value, LIMIT_MIN, LIMIT_MAX));
}

// A limit as confirmed: the stored one while the field still shows what it was given and the
// field's range holds it, so that an unchanged 12.7 stays 12.7; otherwise what the field shows.
float ConfirmedLimit(float stored, double shown)
{
    const bool in_range = stored >= LIMIT_MIN && stored <= LIMIT_MAX;
    return in_range && shown == ShownLimit(stored) ? stored : static_cast<float>(ShownLimit(shown));
}

// A selection from an older or damaged view record that the list does not hold falls
// back to the first item.
void SelectOrFirst(wxChoice* choice, int index)
{
    if (choice->IsEmpty())
        return;
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : 0);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CAddVoltmeterDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CAddVoltmeterDialog, CZvoDialog)
    EVT_CHOICE(ID_VOLTMETER_DISPLAY, CAddVoltmeterDialog::OnMeterComboChanged)
wxEND_EVENT_TABLE()
    // clang-format on

    CAddVoltmeterDialog::CAddVoltmeterDialog()
{
}

CAddVoltmeterDialog::CAddVoltmeterDialog(CPlxDocument* document, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    m_document = document;
    Create(parent, id, caption, pos, size, style);
}

void CAddVoltmeterDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    CFormGrid form(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL);
    const int label_flags = wxALIGN_CENTER_VERTICAL | wxALL;
    const int choice_flags = wxEXPAND | wxALL;
    form.AddLabel(_("Channel"), wxID_STATIC, label_flags);
    m_channel_choice = new wxChoice(this, ID_VOLTMETER_CHANNEL);
    form.AddField(m_channel_choice, choice_flags);

    form.AddLabel(_("Calculation"), wxID_STATIC, label_flags);
    wxArrayString calculations;
    for (const wxString& text : CPlurimondConstants::MainWindow_CV_Strings)
        calculations.Add(text);
    m_calculation_choice = CFixedChoice::Make(this, ID_VOLTMETER_CALCULATION, calculations, wxNOT_FOUND);
    form.AddField(m_calculation_choice, choice_flags);

    form.AddLabel(_("Display"), wxID_STATIC, label_flags);
    m_display_choice =
        CFixedChoice::Make(this, ID_VOLTMETER_DISPLAY,
                           {_("Number"), _("BGYR Color Bar"), _("Ch Color Bar"), _("Number with Limits")}, wxNOT_FOUND);
    form.AddField(m_display_choice, choice_flags);

    CFormRow seconds(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL, BORDER, BORDER);
    seconds.AddLabel(_("During Recording Average"));
    m_seconds_spin = seconds.Add(new wxSpinCtrl(this, ID_VOLTMETER_SECONDS, wxT("0"), wxDefaultPosition, wxDefaultSize,
                                                wxSP_ARROW_KEYS, 0, SECONDS_MAX, 0));
    seconds.AddLabel(_("seconds"));

    m_limits_sizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_limits_sizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, BORDER);
    m_lower_limit_spin =
        new wxSpinCtrlDouble(this, ID_VOLTMETER_LOWER_LIMIT, wxT("0"), wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, LIMIT_MIN, LIMIT_MAX, LIMIT_LOWER_START, 1);
    m_lower_limit_spin->SetDigits(0);
    m_limits_sizer->Add(m_lower_limit_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, BORDER);
    m_limits_sizer->Add(new wxStaticText(this, wxID_STATIC, _("<= Valid Value <=")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                        BORDER);
    m_upper_limit_spin = new wxSpinCtrlDouble(this, ID_VOLTMETER_UPPER_LIMIT, wxT("0"), wxDefaultPosition,
                                              wxDefaultSize, wxSP_ARROW_KEYS, LIMIT_MIN, LIMIT_MAX, LIMIT_MAX, 1);
    m_upper_limit_spin->SetDigits(0);
    m_limits_sizer->Add(m_upper_limit_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, BORDER);

    AddOkCancelRow(column, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void CAddVoltmeterDialog::SetChInfo(Dspl_Channel_info meter)
{
    m_meter = meter;
    SelectOrFirst(m_calculation_choice, m_meter.m_meter_function);
    m_seconds_spin->SetValue(std::clamp(m_meter.m_meter_seconds, 0, SECONDS_MAX));
    SelectOrFirst(m_display_choice, m_meter.m_meter_style);

    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    m_channels.SetTitles(titles);
    m_channels.FillList(m_channel_choice, m_meter.m_ch_index);

    m_upper_limit_spin->SetValue(ShownLimit(m_meter.m_upper_limit));
    m_lower_limit_spin->SetValue(ShownLimit(m_meter.m_lower_limit));
    ShowLimitsRow(m_display_choice->GetSelection() == DISPLAY_NUMBER_WITH_LIMITS);
}

Dspl_Channel_info& CAddVoltmeterDialog::GetChInfo(wxString& title)
{
    m_meter.m_meter_function = std::max(0, m_calculation_choice->GetSelection());
    m_meter.m_meter_seconds = m_seconds_spin->GetValue();
    const int chosen = m_channel_choice->GetSelection();
    m_meter.m_ch_index = m_channels.MappedIndex(chosen, m_meter.m_ch_index);
    title = chosen == wxNOT_FOUND ? wxString() : m_channel_choice->GetString(static_cast<unsigned>(chosen));
    m_meter.m_meter_style = std::max(0, m_display_choice->GetSelection());
    m_meter.m_upper_limit = ConfirmedLimit(m_meter.m_upper_limit, m_upper_limit_spin->GetValue());
    m_meter.m_lower_limit = ConfirmedLimit(m_meter.m_lower_limit, m_lower_limit_spin->GetValue());
    return m_meter;
}

void CAddVoltmeterDialog::OnMeterComboChanged(wxCommandEvent&)
{
    ShowLimitsRow(m_display_choice->GetSelection() == DISPLAY_NUMBER_WITH_LIMITS);
}

void CAddVoltmeterDialog::ShowLimitsRow(bool show)
{
    if (GetSizer() && m_limits_sizer)
        GetSizer()->Show(m_limits_sizer, show, true);
    Layout();
}
