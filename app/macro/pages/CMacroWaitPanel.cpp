/*
 * Builds the page of Wait steps, whose type decides which of the number, the two times and the
 * separator label are shown. Loading and the user's choice of a type both go through
 * WaitTypeChanged. Times are shown as text but stored as seconds, with CMacroObject doing the
 * conversion both ways and StoredSeconds bringing the result into float range.
 */
#include "CMacroWaitPanel.h"

#include "CFixedChoice.h"
#include "CMacroObject.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>

namespace {

// Positions in the type choice, which are also the codes stored in I0, so they must follow the
// order of the list in CreateControls. Codes 3 to 6 are the waits on Parameter1 to Parameter4.
enum WaitType
{
    WAIT_BETWEEN = 1,
    WAIT_FOR_EVENT = 2,
    WAIT_LAST_PARAMETER = 6,
    WAIT_UNTIL_RECORDING = 7,
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMacroWaitPanel, CMacroStepPage);

CMacroWaitPanel::CMacroWaitPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroWaitPanel::CreateControls()
{
    const wxString types[TYPE_COUNT] = {_("Wait for"),
                                        _("Wait between"),
                                        _("Wait for Event"),
                                        _("Wait until Parameter1 equals"),
                                        _("Wait until Parameter2 equals"),
                                        _("Wait until Parameter3 equals"),
                                        _("Wait until Parameter4 equals"),
                                        _("Wait until Recording")};
    m_type_choice = CFixedChoice::Make(this, ID_WAIT_TYPE, wxArrayString(TYPE_COUNT, types));
    m_number = new wxSpinCtrl(this, ID_NUMBER, wxT("1"), wxDefaultPosition, wxSize(50, -1),
                              wxSP_ARROW_KEYS | wxALIGN_LEFT, 1, 10000, 1);
    m_first_time = new wxTextCtrl(this, ID_FIRST_TIME, _("100 ms"));
    m_separator = new wxStaticText(this, ID_SEPARATOR, _("and"));
    m_second_time = new wxTextCtrl(this, ID_SECOND_TIME, _("1 s"));
    LayOutInRow({m_type_choice, m_number, m_first_time, m_separator, m_second_time});
}

void CMacroWaitPanel::WaitTypeChanged()
{
    const int type = m_type_choice->GetSelection();
    // Event and parameter waits share one layout: type 4, Parameter2, lies within 2 to 6 and so
    // shows the number, the label and the second time as its timeout.
    const bool waits_for_value = type >= WAIT_FOR_EVENT && type <= WAIT_LAST_PARAMETER;
    m_first_time->Show(!waits_for_value && type != WAIT_UNTIL_RECORDING);
    m_number->Show(waits_for_value);
    m_separator->Show(type == WAIT_BETWEEN || waits_for_value);
    m_second_time->Show(type == WAIT_BETWEEN || waits_for_value);
    // The other types hide the label, so its text can stay as it is. The text is set before the
    // layout, which has to measure it.
    if (type == WAIT_BETWEEN)
        m_separator->SetLabel(_("and"));
    else if (waits_for_value)
        m_separator->SetLabel(_("Timeout ="));
    LayOutShownControls();
}

void CMacroWaitPanel::OnWaitTypeChoiceSelected(wxCommandEvent&)
{
    WaitTypeChanged();
}

void CMacroWaitPanel::LoadMacroObject(CMacroObject* step)
{
    const std::vector<int32_t>& ints = step->m_int_params;
    SelectEntry(m_type_choice, ints.empty() ? 0 : ints[0]);
    if (ints.size() >= 2)
        SetSpinValue(m_number, ints[1]);
    // Stored seconds win over texts. With fewer than two of either, both fields keep what they
    // showed.
    if (step->m_float_params.size() >= 2) {
        m_first_time->ChangeValue(CMacroObject::FormatTimeString(step->m_float_params[0]));
        m_second_time->ChangeValue(CMacroObject::FormatTimeString(step->m_float_params[1]));
    } else if (step->m_string_params.size() >= 2) {
        // An older step keeps its two times as the texts typed.
        m_first_time->ChangeValue(step->m_string_params[0]);
        m_second_time->ChangeValue(step->m_string_params[1]);
    }
    WaitTypeChanged();
}

void CMacroWaitPanel::SaveMacroObject(CMacroObject* step)
{
    // The number and both times are written for every type, hidden or not, so changing the type
    // back finds them again.
    step->m_int_params = {m_type_choice->GetSelection(), m_number->GetValue()};
    // The times now go into the float list; saving a step loaded from its texts thus turns it into
    // the numeric form.
    step->m_string_params.clear();
    step->m_float_params = {StoredSeconds(CMacroObject::ParseTimeString(m_first_time->GetValue())),
                            StoredSeconds(CMacroObject::ParseTimeString(m_second_time->GetValue()))};
}

float CMacroWaitPanel::StoredSeconds(double seconds)
{
    // Neither NaN nor an infinity can be a stored time; both become 0.
    if (!std::isfinite(seconds))
        return 0.0f;
    // Converting a double beyond float's range is undefined in C++, so the bounds are checked
    // first: 1e39 becomes the largest float, about 3.4e38.
    const double largest = std::numeric_limits<float>::max();
    if (seconds > largest)
        return std::numeric_limits<float>::max();
    if (seconds < -largest)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(seconds);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroWaitPanel, CMacroStepPage)
    EVT_CHOICE(CMacroWaitPanel::ID_WAIT_TYPE, CMacroWaitPanel::OnWaitTypeChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on
