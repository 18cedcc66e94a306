/*
 * Builds the controls for a biofeedback score channel and moves their values to and from a channel
 * record. CreateControls makes the fields, SetDialogParameters fills them from a record and
 * GetDataFromDialog writes them back. The colours have no variable of their own: each button's
 * background holds one, so a pick changes only the button until the values are written back.
 */
#include "CBioFeedbackSetupDialog.h"

#include "AppResources.h"
#include "CCompChannelSettings.h"
#include "CFixedChoice.h"
#include "CFormGrid.h"
#include "ZvoSaturatingCast.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstdint>

wxIMPLEMENT_DYNAMIC_CLASS(CBioFeedbackSetupDialog, CZvoDialog);

namespace {

// Decimals of the three fields: the field rounds what it shows and gives back.
constexpr unsigned BIOFEEDBACK_SPIN_DIGITS = 3;

// The arrows step by 1, but a typed 0.25 is kept because of the three decimals set here.
wxSpinCtrlDouble* BioFeedbackSpin(wxWindow* parent, int id, double maximum)
{
    auto* spin =
        new wxSpinCtrlDouble(parent, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, maximum, 0, 1);
    spin->SetDigits(BIOFEEDBACK_SPIN_DIGITS);
    return spin;
}

// The button has no label, since its background is both the display and the storage of the colour.
wxButton* ColourButton(wxWindow* parent, int id, const wxColour& colour)
{
    auto* button = new wxButton(parent, id, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    button->SetBackgroundColour(colour);
    return button;
}

} // namespace

CBioFeedbackSetupDialog::CBioFeedbackSetupDialog() = default;

CBioFeedbackSetupDialog::CBioFeedbackSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CBioFeedbackSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormGrid form(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL);
    m_tolerance_spin = form.AddRow(_("Tolerance"), BioFeedbackSpin(this, ID_BIOFEEDBACK_TOLERANCE, 1000));
    m_range_spin = form.AddRow(_("Range"), BioFeedbackSpin(this, ID_BIOFEEDBACK_RANGE, 1000));
    // The position in this list is the stored score-if code, so reordering the items would change
    // the meaning of existing records.
    m_score_if_choice = CFixedChoice::Make(this, ID_BIOFEEDBACK_SCORE_IF, {_("High"), _("Baseline"), _("Low")});
    form.AddRow(_("Score if"), m_score_if_choice);
    m_period_spin = form.AddRow(_("Score Period (s)"), BioFeedbackSpin(this, ID_BIOFEEDBACK_PERIOD, 10000));
    m_high_colour_button = form.AddRow(_("High Color"), ColourButton(this, ID_HIGH_COLOR_BUTTON, wxColour(0, 255, 0)));
    m_low_colour_button = form.AddRow(_("Low Color"), ColourButton(this, ID_LOW_COLOR_BUTTON, wxColour(255, 0, 0)));
    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

wxColour CBioFeedbackSetupDialog::DecodeColour(double code)
{
    // Only the low 24 bits count: 33023 is 255 + 256 * 128 and gives red 255, green 128, blue 0.
    // The cast goes through a signed 64-bit integer before the mask, so -1 gives white.
    const auto packed = static_cast<uint32_t>(SaturatingCast<int64_t>(code) & 0xFFFFFF);
    return wxColour(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

double CBioFeedbackSetupDialog::EncodeColour(const wxColour& colour)
{
    // The largest result, 16777215, is held exactly by a double. The alpha of the colour is
    // dropped.
    return colour.Red() + 256.0 * colour.Green() + 65536.0 * colour.Blue();
}

void CBioFeedbackSetupDialog::SetDialogParameters(CCompChannelSettings* record)
{
    // The fields must exist by now, as the pointers are null until CreateControls has run.
    m_tolerance_spin->SetValue(record->m_parameters[1]);
    m_range_spin->SetValue(record->m_parameters[2]);
    m_period_spin->SetValue(record->m_parameters[3]);
    const int zone = SaturatingCast<int>(record->m_parameters[4]);
    // A code outside 0 to 2 opens as "High", and writing back then stores 0.
    m_score_if_choice->SetSelection(zone >= 0 && zone < 3 ? zone : 0);
    const std::vector<double>& extra = record->m_extra_parameters;
    // With fewer than two stored values both buttons keep the colours they have.
    if (extra.size() >= NUM_COLOURS) {
        m_high_colour_button->SetBackgroundColour(DecodeColour(extra[0]));
        m_low_colour_button->SetBackgroundColour(DecodeColour(extra[1]));
    }
}

void CBioFeedbackSetupDialog::GetDataFromDialog(CCompChannelSettings* record)
{
    record->m_parameters[1] = m_tolerance_spin->GetValue();
    record->m_parameters[2] = m_range_spin->GetValue();
    record->m_parameters[3] = m_period_spin->GetValue();
    record->m_parameters[4] = m_score_if_choice->GetSelection();
    // Pads a short list and cuts a longer one, so the two writes below have their elements.
    record->m_extra_parameters.resize(NUM_COLOURS, 0.0);
    record->m_extra_parameters[0] = EncodeColour(m_high_colour_button->GetBackgroundColour());
    record->m_extra_parameters[1] = EncodeColour(m_low_colour_button->GetBackgroundColour());
}

void CBioFeedbackSetupDialog::ChooseColour(wxButton* button)
{
    // The current colour goes in as the starting value and whatever comes back becomes the new
    // face.
    button->SetBackgroundColour(AppResources::ChangeColor(this, button->GetBackgroundColour()));
    button->Refresh();
    // Repaints at once instead of waiting for the next paint event.
    button->Update();
}

void CBioFeedbackSetupDialog::OnHighColorButtonClick(wxCommandEvent&)
{
    ChooseColour(m_high_colour_button);
}

void CBioFeedbackSetupDialog::OnLowColorButtonClick(wxCommandEvent&)
{
    ChooseColour(m_low_colour_button);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CBioFeedbackSetupDialog, CZvoDialog)
    EVT_BUTTON(ID_HIGH_COLOR_BUTTON, CBioFeedbackSetupDialog::OnHighColorButtonClick)
    EVT_BUTTON(ID_LOW_COLOR_BUTTON, CBioFeedbackSetupDialog::OnLowColorButtonClick)
wxEND_EVENT_TABLE()
