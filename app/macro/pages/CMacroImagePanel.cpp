#include "CMacroImagePanel.h"

#include "CMacroFileNames.h"
#include "CMacroObject.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CMacroImagePanel, CMacroStepPage);

CMacroImagePanel::CMacroImagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

void CMacroImagePanel::CreateControls()
{
    m_media_choice = new wxChoice(this, ID_MEDIA);
    m_media_choice->Append(_("Wildcard"));
    m_media_choice->Append(_("Spreadsheet"));
    m_media_choice->SetSelection(WILDCARD);
    m_column_label = new wxStaticText(this, ID_COLUMN_LABEL, _("Column Number"));
    m_pattern = new wxTextCtrl(this, ID_PATTERN, wxEmptyString);
    LayOutInRow({m_media_choice, m_column_label, m_pattern});
}

void CMacroImagePanel::ImageChoiceChanged()
{
    const int selected = m_media_choice->GetSelection();
    m_column_label->Show(selected == SPREADSHEET);
    m_pattern->Show(selected < FIRST_FILE);
    LayOutShownControls();
}

void CMacroImagePanel::OnImageChoiceSelected(wxCommandEvent&)
{
    ImageChoiceChanged();
}

void CMacroImagePanel::FillEntries()
{
    m_media_choice->Clear();
    m_media_choice->Append(_("Wildcard"));
    m_media_choice->Append(_("Spreadsheet"));
    if (!Files().m_media_name_vector.empty())
        m_media_choice->Append(Files().m_media_name_vector);
    m_unlisted_entry = wxNOT_FOUND;
}

void CMacroImagePanel::KeepUnlistedFile(int stored_index, const wxString& name)
{
    m_unlisted_entry = m_media_choice->Append(name);
    m_unlisted_index = stored_index;
    m_media_choice->SetSelection(m_unlisted_entry);
}

void CMacroImagePanel::LoadMacroObject(CMacroObject* step)
{
    FillEntries();
    const int index = step->m_int_params.empty() ? WILDCARD : step->m_int_params[0];
    SelectEntry(m_media_choice, index);
    if (!step->m_string_params.empty()) {
        const wxString& text = step->m_string_params[0];
        if (index >= FIRST_FILE) {
            // The file is followed by its name: the folder's list may have changed order.
            const int listed = EntryNamed(m_media_choice, text, FIRST_FILE);
            if (listed != wxNOT_FOUND)
                m_media_choice->SetSelection(listed);
            else
                KeepUnlistedFile(index, text);
        } else {
            m_pattern->ChangeValue(text);
        }
    }
    ImageChoiceChanged();
}

void CMacroImagePanel::SaveMacroObject(CMacroObject* step)
{
    const int selected = m_media_choice->GetSelection();
    step->m_int_params.resize(1, 0);
    step->m_string_params.resize(1);
    if (selected != wxNOT_FOUND && selected == m_unlisted_entry) {
        step->m_int_params[0] = m_unlisted_index;
        step->m_string_params[0] = m_media_choice->GetString(static_cast<unsigned>(selected));
        return;
    }
    step->m_int_params[0] = selected;
    step->m_string_params[0] =
        selected >= FIRST_FILE ? m_media_choice->GetString(static_cast<unsigned>(selected)) : m_pattern->GetValue();
}

// clang-format off
wxBEGIN_EVENT_TABLE(CMacroImagePanel, CMacroStepPage)
    EVT_CHOICE(CMacroImagePanel::ID_MEDIA, CMacroImagePanel::OnImageChoiceSelected)
wxEND_EVENT_TABLE()
    // clang-format on
