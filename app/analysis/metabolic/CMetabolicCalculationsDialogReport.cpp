// The report page of the metabolic analysis dialog filled from the report template.
#include "CMetabolicCalculationsDialog.h"

#include "CMetabolicReport.h"
#include "CPlxDocument.h"

#include <wx/checklst.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

void CMetabolicCalculationsDialog::Updatev2ReportPanel()
{
    m_CurrentSection = 0;
    if (!m_pReport && m_document)
        m_pReport = &m_document->m_data_module.GetMetabolicReport();
    LoadReportTemplate();
}

void CMetabolicCalculationsDialog::LoadReportTemplate()
{
    if (!m_pReport && m_document)
        m_pReport = &m_document->m_data_module.GetMetabolicReport();
    if (!m_pReport)
        return;
    const CMetabolicReport& report = *m_pReport;
    m_AddressText->SetValue(report.m_address);
    m_TitleText->SetValue(report.m_title);
    m_GraphWidthSpin->SetValue(
        std::clamp(int(report.m_graph_width), m_GraphWidthSpin->GetMin(), m_GraphWidthSpin->GetMax()));
    m_SectionList->Clear();
    for (size_t i = 0; i < report.m_sections.size(); ++i) {
        m_SectionList->Append(report.m_sections[i].m_name);
        m_SectionList->Check(unsigned(i), ((report.m_selection >> (i % 64)) & 1u) != 0);
    }
    if (!report.m_sections.empty())
        m_SectionList->SetSelection(0);
    LoadReportSection();
}

void CMetabolicCalculationsDialog::LoadReportSection()
{
    wxStaticText* labels[3] = {m_PreTextLabel, m_SideTextLabel, m_PostTextLabel};
    wxTextCtrl* texts[3] = {m_PreText, m_SideText, m_PostText};
    const size_t count = m_pReport ? m_pReport->m_sections.size() : 0;
    if (count == 0) {
        // A template without sections has no texts to edit.
        for (size_t k = 0; k < 3; ++k) {
            texts[k]->Clear();
            texts[k]->Hide();
            labels[k]->Hide();
        }
        m_ReportPanel->Layout();
        return;
    }
    if (m_CurrentSection < 0 || size_t(m_CurrentSection) >= count)
        m_CurrentSection = 0;
    const CMetabolicReportSection& section = m_pReport->m_sections[size_t(m_CurrentSection)];
    const wxString* values[3] = {&section.m_pre_text, &section.m_side_text, &section.m_post_text};
    const bool shown[3] = {section.m_pre_text_editable, section.m_side_text_editable, section.m_post_text_editable};
    for (size_t k = 0; k < 3; ++k) {
        texts[k]->SetValue(*values[k]);
        texts[k]->Show(shown[k]);
        labels[k]->Show(shown[k]);
    }
    m_ReportPanel->Layout();
}
