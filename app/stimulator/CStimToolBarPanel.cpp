#include "CStimToolBarPanel.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(CStimToolBarPanel, wxPanel);

CStimToolBarPanel::CStimToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
    CreateControls();
}

void CStimToolBarPanel::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    m_output_selector = new wxChoice(this, ID_OUTPUT_SELECTOR);
    row->Add(m_output_selector, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_apply_button = new wxButton(this, ID_APPLY_BUTTON, _("Apply"));
    row->Add(m_apply_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
}

void CStimToolBarPanel::ChangeRecordingMode(bool recording)
{
    m_recording_mode = recording;
    m_apply_button->SetLabel(recording ? _("Fire") : _("Apply"));
}

// The output's channel title, or "Stimulator" and its number when it has none.
wxString CStimToolBarPanel::OutputLabel(size_t output) const
{
    if (output < m_units.size() && !m_units[output].m_title.empty())
        return m_units[output].m_title;
    return wxString::Format(wxT("%s %zu"), _("Stimulator"), output + 1);
}

bool CStimToolBarPanel::SetDacSettings(std::vector<CDacChannelSettings> outputs,
                                       std::vector<CChannelUnitsSettings> units)
{
    const int selected = GetSelectedOutput();
    m_outputs = std::move(outputs);
    m_units = std::move(units);
    m_output_selector->Clear();
    for (size_t i = 0; i < m_outputs.size(); ++i)
        m_output_selector->Append(OutputLabel(i));
    if (m_outputs.empty())
        return false;
    SelectOutput(selected >= 0 && size_t(selected) < m_outputs.size() ? selected : 0);
    LoadFromAcqSettings();
    return true;
}

bool CStimToolBarPanel::LoadFromAcqSettings()
{
    const int selected = GetSelectedOutput();
    return selected >= 0 && size_t(selected) < m_outputs.size();
}

std::vector<CDacChannelSettings>& CStimToolBarPanel::UpdateDACSettings()
{
    return m_outputs;
}

void CStimToolBarPanel::StimChangedBySeq(std::vector<CDacChannelSettings> outputs)
{
    m_outputs = std::move(outputs);
    LoadFromAcqSettings();
}

wxString CStimToolBarPanel::GetStimulatorName() const
{
    const int selected = GetSelectedOutput();
    if (selected < 0 || size_t(selected) >= m_outputs.size())
        return wxString();
    return m_output_selector->GetString(unsigned(selected));
}

int CStimToolBarPanel::GetSelectedOutput() const
{
    return m_output_selector->GetSelection();
}

void CStimToolBarPanel::SelectOutput(int output)
{
    if (output >= 0 && unsigned(output) < m_output_selector->GetCount())
        m_output_selector->SetSelection(output);
}
