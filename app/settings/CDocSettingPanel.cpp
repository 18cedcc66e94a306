/*
 * Builds the controls of the information page and carries values between them and a held copy,
 * m_setting_info. Create makes the window and then the controls; SetDialogParameters,
 * GetSettingInfo and GetPropertiesString use the control pointers without a check, so they may run
 * only after Create has succeeded. Edits stay in the controls until GetSettingInfo reads them back
 * into the copy.
 */
#include "CDocSettingPanel.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CDocSettingPanel, wxPanel);

wxBEGIN_EVENT_TABLE(CDocSettingPanel, wxPanel) wxEND_EVENT_TABLE()

    CDocSettingPanel::CDocSettingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    Create(parent, id, pos, size, style);
}

bool CDocSettingPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The window must exist first, because CreateControls makes its controls as children of this
    // panel. On failure the control pointers stay null.
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void CDocSettingPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // Two columns, filled in the order of the Add calls, so each label has to be added directly
    // before its field. The sizers belong to the panel through SetSizer.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 1, wxEXPAND | wxALL, 5);
    const auto label = [this, grid](const wxString& text, int flags) {
        grid->Add(new wxStaticText(this, wxID_STATIC, text), 0, flags | wxALL, 5);
    };
    const int field = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;

    label(_("Author"), wxALIGN_LEFT | wxALIGN_TOP);
    m_author_text = new wxTextCtrl(this, ID_DOC_AUTHOR_TEXT, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    grid->Add(m_author_text, 0, field, 5);

    label(_("Aim"), wxALIGN_LEFT | wxALIGN_TOP);
    m_aim_text =
        new wxTextCtrl(this, ID_DOC_AIM_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_MULTILINE);
    grid->Add(m_aim_text, 0, field, 5);

    label(_("Difficulty"), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    m_difficulty_spin = new wxSpinCtrl(this, ID_DOC_DIFFICULTY_SPIN, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 1, 10, 1);
    grid->Add(m_difficulty_spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    label(_("Notes"), wxALIGN_LEFT | wxALIGN_TOP);
    m_notes_text =
        new wxTextCtrl(this, ID_DOC_NOTES_TEXT, wxEmptyString, wxDefaultPosition, wxSize(300, 70), wxTE_MULTILINE);
    grid->Add(m_notes_text, 0, field, 5);
}

// With a null info the controls are filled again from the held copy, which drops any typing not
// yet read by GetSettingInfo.
void CDocSettingPanel::SetDialogParameters(const CSettingInfo* info)
{
    if (info)
        m_setting_info = *info;
    // ChangeValue, unlike SetValue, sends no text event, so filling the page does not look like
    // typing.
    m_author_text->ChangeValue(m_setting_info.m_author);
    m_aim_text->ChangeValue(m_setting_info.m_aim);
    // The control shows a value outside its range as the nearer bound.
    m_difficulty_spin->SetValue(
        std::max(m_difficulty_spin->GetMin(), std::min(m_difficulty_spin->GetMax(), m_setting_info.m_difficulty)));
    m_notes_text->ChangeValue(m_setting_info.m_notes);
}

CSettingInfo CDocSettingPanel::GetSettingInfo()
{
    m_setting_info.m_aim = m_aim_text->GetValue();
    m_setting_info.m_notes = m_notes_text->GetValue();
    m_setting_info.m_author = m_author_text->GetValue();
    // A difficulty of 14 handed in was shown as 10, so it comes back as 10 even if the user
    // touched nothing.
    m_setting_info.m_difficulty = m_difficulty_spin->GetValue();
    return m_setting_info;
}

wxString CDocSettingPanel::GetPropertiesString() const
{
    wxString text = _("General Properties ") + wxT("\n");
    // Text comes from the controls, not the held copy, so unread edits are included. Line breaks
    // typed into the aim or notes are kept, so either can span several lines.
    text << _("Author: ") << m_author_text->GetValue() << wxT("\n");
    text << _("Aim: ") << m_aim_text->GetValue() << wxT("\n");
    text << _("Notes: ") << m_notes_text->GetValue() << wxT("\n");
    return text;
}
