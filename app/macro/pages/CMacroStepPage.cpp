#include "CMacroStepPage.h"

#include "CMacroFileNames.h"
#include "CMacroObject.h"
#include "MacroControlRow.h"
#include "CStimulatorNames.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(CMacroStepPage, CZvoPanel);

bool CMacroStepPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Command events of a page's controls go on to the editor like any panel's.
    SetExtraStyle(0);
    if (!CreatePanel(parent, id, pos, size, style))
        return false;
    // The editor's page sizer gives the page its size: as much as the controls shown need,
    // which changes with the choices made on it.
    SetMinSize(wxDefaultSize);
    return true;
}

void CMacroStepPage::SetDocumentLists(const CMacroFileNames& files, const CStimulatorNames& stimulators)
{
    m_files = &files;
    m_stimulators = &stimulators;
}

const CMacroFileNames& CMacroStepPage::Files() const
{
    static const CMacroFileNames none;
    return m_files ? *m_files : none;
}

const CStimulatorNames& CMacroStepPage::Stimulators() const
{
    static const CStimulatorNames start_up;
    return m_stimulators ? *m_stimulators : start_up;
}

void CMacroStepPage::SelectEntry(wxChoice* choice, int index)
{
    const bool listed = index >= 0 && index < static_cast<int>(choice->GetCount());
    choice->SetSelection(listed ? index : 0);
}

void CMacroStepPage::ShowFirstText(const CMacroObject& step, wxTextCtrl* field)
{
    if (!step.m_string_params.empty())
        field->ChangeValue(step.m_string_params[0]);
}

void CMacroStepPage::ShowParameterOperation(const std::vector<int32_t>& ints, size_t first, wxChoice* parameter,
                                            wxChoice* operation, wxSpinCtrl* value)
{
    int shown_parameter = 0;
    int shown_value = 0;
    if (ints.size() >= first + 3) {
        shown_parameter = ints[first];
        SelectEntry(operation, ints[first + 1]);
        shown_value = ints[first + 2];
    }
    SelectEntry(parameter, shown_parameter);
    SetSpinValue(value, shown_value);
}

void CMacroStepPage::ListFiles(wxChoice* choice, const wxArrayString& files, const wxString& placeholder)
{
    choice->Clear();
    if (files.empty())
        choice->Append(placeholder);
    else
        choice->Append(files);
}

int CMacroStepPage::EntryNamed(const wxChoice* choice, const wxString& name, unsigned first)
{
    for (unsigned entry = first; entry < choice->GetCount(); ++entry) {
        if (choice->GetString(entry).IsSameAs(name, false))
            return static_cast<int>(entry);
    }
    return wxNOT_FOUND;
}

bool CMacroStepPage::SelectNameOrKeep(wxChoice* choice, const wxString& name)
{
    const int listed = EntryNamed(choice, name);
    if (listed != wxNOT_FOUND) {
        choice->SetSelection(listed);
        return false;
    }
    choice->SetSelection(choice->Append(name));
    return true;
}

void CMacroStepPage::SetSpinValue(wxSpinCtrl* spin, int value)
{
    spin->SetValue(std::clamp(value, spin->GetMin(), spin->GetMax()));
}

void CMacroStepPage::LayOutInRow(std::initializer_list<wxWindow*> controls)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    macro_layout::AddInRow(row, controls);
}

wxBoxSizer* CMacroStepPage::LayOutInColumn()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    return column;
}

void CMacroStepPage::LayOutShownControls()
{
    InvalidateBestSize();
    if (wxWindow* parent = GetParent())
        parent->Layout();
    Layout();
}

wxArrayString CMacroStepPage::ParameterNames()
{
    wxArrayString names;
    for (const wxString& name : {_("Parameter1"), _("Parameter2"), _("Parameter3"), _("Parameter4")})
        names.Add(name);
    return names;
}
