/*
 * Asks for a time as days, hours, minutes and seconds and returns it as one count of seconds.
 * CreateControls builds the four fields, GetTime reads them into members, and TotalSeconds adds
 * those up without needing a dialog.
 */
#include "CGoToTimeDialog.h"

#include "CNumberField.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <limits>

wxIMPLEMENT_DYNAMIC_CLASS(CGoToTimeDialog, CZvoDialog);

CGoToTimeDialog::CGoToTimeDialog() = default;

CGoToTimeDialog::CGoToTimeDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CGoToTimeDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Go To Time:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Adds a field and its unit to the row, so the order of the four calls below is the order on
    // screen. The returned pointer is what GetTime later reads from.
    const auto field = [&](wxWindowID id, const wxString& unit) {
        auto* text = new wxTextCtrl(this, id, _("0"), wxDefaultPosition, wxSize(30, -1));
        row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
        row->Add(new wxStaticText(this, wxID_STATIC, unit), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
        return text;
    };
    m_days_text = field(ID_GOTO_DAYS_TEXT, _("days"));
    m_hours_text = field(ID_GOTO_HOURS_TEXT, _("hrs"));
    m_minutes_text = field(ID_GOTO_MINUTES_TEXT, _("min"));
    m_seconds_text = field(ID_GOTO_SECONDS_TEXT, _("sec"));
    AddOkCancelRow(top, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

int64_t CGoToTimeDialog::TotalSeconds(int64_t days, int64_t hours, int64_t minutes, int64_t seconds)
{
    // Summed in 128 bits (no term can overflow there); a total beyond 64 bits stays at the
    // limit instead of wrapping to the other sign.
    using Wide = __int128;
    // Each value is widened before it is multiplied, or the product could overflow in 64 bits. 1
    // day, 2 hours, 3 minutes and 4 seconds give 93784. Parts are not held to their usual ranges:
    // 90 minutes count as 5400 seconds, and a negative part is subtracted.
    const Wide total = Wide(days) * 86400 + Wide(hours) * 3600 + Wide(minutes) * 60 + Wide(seconds);
    const Wide high = std::numeric_limits<int64_t>::max();
    const Wide low = std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(total > high ? high : total < low ? low : total);
}

// A field that was never created is skipped, and its member enters the sum as it stands. Reading
// also updates the members, so the call changes the dialog's state.
int64_t CGoToTimeDialog::GetTime()
{
    if (m_days_text)
        CNumberField::ReadWholeNumber(m_days_text->GetValue(), m_days);
    if (m_hours_text)
        CNumberField::ReadWholeNumber(m_hours_text->GetValue(), m_hours);
    if (m_minutes_text)
        CNumberField::ReadWholeNumber(m_minutes_text->GetValue(), m_minutes);
    if (m_seconds_text)
        CNumberField::ReadWholeNumber(m_seconds_text->GetValue(), m_seconds);
    return TotalSeconds(m_days, m_hours, m_minutes, m_seconds);
}
