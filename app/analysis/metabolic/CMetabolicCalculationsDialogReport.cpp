// The report page of the metabolic analysis dialog filled from the report template.
#include "CMetabolicCalculationsDialog.h"

#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CMetabolicReport.h"
#include "CMetabolicReportPage.h"
#include "MetabolicResultsStrings.h"
#include "CMetabolicSummaryHtml.h"
#include "CPlxDocument.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

// Starts the report page at its first section. The report object belongs to the document's data
// module; the dialog keeps only a pointer, fetched once and reused by the load, save and build
// steps.
void CMetabolicCalculationsDialog::Updatev2ReportPanel()
{
    m_CurrentSection = 0;
    if (!m_pReport && m_document)
        m_pReport = &m_document->DataModule().GetMetabolicReport();
    LoadReportTemplate();
}

// Copies the template into the controls without first saving what they hold, so edits not yet
// stored are replaced.
void CMetabolicCalculationsDialog::LoadReportTemplate()
{
    if (!m_pReport && m_document)
        m_pReport = &m_document->DataModule().GetMetabolicReport();
    if (!m_pReport)
        return;
    const CMetabolicReport& report = *m_pReport;
    m_AddressText->SetValue(report.m_address);
    m_TitleText->SetValue(report.m_title);
    // The stored width is forced into the spin control's range. The next SaveReportTemplate writes
    // the control's value back, so a width outside the range is then replaced by the nearest
    // limit.
    m_GraphWidthSpin->SetValue(
        std::clamp(int(report.m_graph_width), m_GraphWidthSpin->GetMin(), m_GraphWidthSpin->GetMax()));
    m_SectionList->Clear();
    for (size_t i = 0; i < report.m_sections.size(); ++i) {
        m_SectionList->Append(report.m_sections[i].m_name);
        // Bit i of the selection is the tick of section i: a value of 5, binary 101, ticks
        // sections 0 and 2. The remainder keeps the shift below 64, since a shift by the full
        // width is undefined.
        m_SectionList->Check(unsigned(i), ((report.m_selection >> (i % 64)) & 1u) != 0);
    }
    // Selecting an item from code raises no event in wxWidgets, so the section texts have to be
    // loaded explicitly below.
    if (!report.m_sections.empty())
        m_SectionList->SetSelection(0);
    LoadReportSection();
}

// Shows the texts of section m_CurrentSection. The arrays run in parallel, so index k means the
// same text in labels, boxes, values and flags. A text that may not be edited is still put into
// its box, because SaveReportSection reads all three boxes back.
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
    // An index out of range falls back to the first section; this includes the -1 that a list
    // without a selection returns.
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

// Writes the boxes into the section they were loaded from, so it has to run before
// m_CurrentSection changes. It does nothing without a report or with an index out of range.
void CMetabolicCalculationsDialog::SaveReportSection()
{
    if (!m_pReport || m_CurrentSection < 0 || size_t(m_CurrentSection) >= m_pReport->m_sections.size())
        return;
    // Hidden boxes still hold the texts the section load put there.
    CMetabolicReportSection& section = m_pReport->m_sections[size_t(m_CurrentSection)];
    section.m_pre_text = m_PreText->GetValue();
    section.m_side_text = m_SideText->GetValue();
    section.m_post_text = m_PostText->GetValue();
}

// Stores the address, title, graph width and ticks, but not the section texts, which are the task
// of SaveReportSection.
void CMetabolicCalculationsDialog::SaveReportTemplate()
{
    if (!m_pReport)
        return;
    CMetabolicReport& report = *m_pReport;
    report.m_address = m_AddressText->GetValue();
    report.m_title = m_TitleText->GetValue();
    report.m_graph_width = m_GraphWidthSpin->GetValue();
    // The list and the template may differ in length; bits beyond the shorter one keep their
    // value.
    const size_t items = std::min(report.m_sections.size(), size_t(m_SectionList->GetCount()));
    for (size_t i = 0; i < items; ++i) {
        // For section 3 the bit is 8: ticked sets it, unticked clears it, and the other bits stay
        // as they are.
        const uint64_t bit = uint64_t(1) << (i % 64);
        if (m_SectionList->IsChecked(unsigned(i)))
            report.m_selection |= bit;
        else
            report.m_selection &= ~bit;
    }
}

void CMetabolicCalculationsDialog::OnSectionChecklistboxSelected(wxCommandEvent&)
{
    // The order matters: the texts are saved under the old index before the new one is taken.
    // Swapped, the old section's texts would overwrite those of the newly chosen section.
    SaveReportSection();
    m_CurrentSection = m_SectionList->GetSelection();
    LoadReportSection();
}

// Puts the tags around the selected text, so that "VO2" becomes "<b>VO2</b>". Without a selection,
// from equals to and the empty pair goes in at the caret.
void CMetabolicCalculationsDialog::WrapTemplateSelection(const wxString& open, const wxString& close)
{
    long from = 0;
    long to = 0;
    m_TemplateText->GetSelection(&from, &to);
    const wxString selected = m_TemplateText->GetStringSelection();
    if (from == to)
        m_TemplateText->WriteText(open + close);
    else
        m_TemplateText->Replace(from, to, open + selected + close);
}

void CMetabolicCalculationsDialog::OnTemplateH1(wxCommandEvent&)
{
    WrapTemplateSelection(wxT("<h1>"), wxT("</h1>"));
}

void CMetabolicCalculationsDialog::OnTemplateH2(wxCommandEvent&)
{
    WrapTemplateSelection(wxT("<h2>"), wxT("</h2>"));
}

void CMetabolicCalculationsDialog::OnTemplateH3(wxCommandEvent&)
{
    WrapTemplateSelection(wxT("<h3>"), wxT("</h3>"));
}

void CMetabolicCalculationsDialog::OnTemplateBold(wxCommandEvent&)
{
    WrapTemplateSelection(wxT("<b>"), wxT("</b>"));
}

void CMetabolicCalculationsDialog::OnTemplateUnderline(wxCommandEvent&)
{
    WrapTemplateSelection(wxT("<u>"), wxT("</u>"));
}

void CMetabolicCalculationsDialog::OnTemplateItalic(wxCommandEvent&)
{
    WrapTemplateSelection(wxT("<i>"), wxT("</i>"));
}

void CMetabolicCalculationsDialog::OnTemplateInsertButtonClick(wxCommandEvent&)
{
    const int item = m_TemplateTagChoice->GetSelection();
    // GetSelection gives -1 when nothing is chosen. The index goes straight into the string table,
    // so the choice must list its items in the table's order.
    if (item < 0 || item >= NUM_METABOLIC_RESULTS_STRINGS)
        return;
    m_TemplateText->WriteText(CMetabolicReportPage::Marker(METABOLIC_RESULTS_STRINGS[item]) + wxT("\n"));
}

// Collects the form's values, has the summary built from them and spreads the result over the
// dialog. Both report layouts use the test text stored here, and the section layout also the
// height and weight in m_CurrentTest, so this must run before a report is built. The channel may
// be null.
void CMetabolicCalculationsDialog::UpdateInfoString(CDisplayChannel* channel)
{
    CMetabolicSummaryInputs in;
    in.name = m_NameText->GetValue();
    in.protocol = m_ProtocolText->GetValue();
    in.sex = m_SexCombo->GetValue();
    in.age = m_AgeSpin->GetValue();
    in.height = m_HeightSpin->GetValue();
    in.height_in_inches = m_HeightUnitCombo->GetSelection() == 1;
    in.weight = m_WeightSpin->GetValue();
    in.weight_in_pounds = m_WeightUnitCombo->GetSelection() == 1;
    in.average_seconds = m_AverageSpin->GetValue();
    in.inspired_o2 = m_InspO2Spin->GetValue();
    in.inspired_co2 = m_InspCO2Spin->GetValue();
    in.flow_rate = m_FlowRateSpin->GetValue();
    // The blood pressure as last stored into the record.
    const std::vector<double>& numbers = m_calc_data.m_parameters;
    // A record too short to hold the blood pressure yields 0 instead of a read past its end.
    in.systolic = numbers.size() > 19 ? numbers[19] : 0.0;
    in.diastolic = numbers.size() > 20 ? numbers[20] : 0.0;
    // Without a valid test time the summary takes the current time, while the report pages leave
    // the date empty.
    in.test_time = m_TestTime.IsValid() ? m_TestTime : wxDateTime::Now();
    in.mode = m_Mode;
    if (channel && channel->m_comp_settings) {
        in.has_channel = true;
        in.extra_parameters = channel->m_comp_settings->m_extra_parameters;
        in.stored_pressure = channel->m_comp_settings->m_start_barometric_pressure;
    }
    const CMetabolicSummaryHtml summary = CMetabolicSummaryHtml::Build(in);
    m_CurrentTest.m_age = summary.age;
    m_CurrentTest.m_height = summary.height_cm;
    m_CurrentTest.m_weight = summary.weight_kg;
    m_info_text = summary.heading;
    m_PatientInfoHtml = summary.patient;
    m_TestInfoHtml = summary.test;
    // If the summary yields no factor, the earlier m_VolumeFactor stays in force.
    if (summary.has_volume_factor)
        m_VolumeFactor = summary.volume_factor;
}

CDisplayChannel* CMetabolicCalculationsDialog::VolumeDisplayChannel() const
{
    const int mapped = SelectedChannel(m_VolChCombo);
    // A negative index and NO_CHANNEL both mean that no volume channel is chosen; the result is
    // then null, which UpdateInfoString accepts.
    if (!m_document || mapped < 0 || mapped == NO_CHANNEL)
        return nullptr;
    return m_document->FindDsplChannelByMappedIndex(mapped);
}
