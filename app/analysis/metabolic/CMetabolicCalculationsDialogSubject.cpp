// "Load Subject" and "Save Subject" of the metabolic analysis dialog: the subject file is
// read and written by CSubject; the dialog only moves its controls in and out.
#include "CMetabolicCalculationsDialog.h"

#include "AnalysisSetupPages.h"
#include "CSafeFileSave.h"
#include "CSubject.h"
#include "CZvoMessageHook.h"
#include "SubjectFileChooser.h"

#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

void CMetabolicCalculationsDialog::OnLoadSubject(wxCommandEvent&)
{
    const wxString path = SubjectFileChooser::ChooseToOpen(this);
    // Cancel leaves the subject, its maximum heart rate and the zones as they were.
    if (!path.empty())
        LoadSubjectFrom(path);
}

bool CMetabolicCalculationsDialog::LoadSubjectFrom(const wxString& path)
{
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    CSubject subject;
    wxDateTime current = m_TestTime;
    if (!subject.ReadFile(in, current))
        return false;
    m_PreviousTests = subject.m_earlier_tests;
    m_NameText->SetValue(subject.m_name);
    m_AgeSpin->SetValue(subject.m_age);
    AnalysisSetupPages::SelectStored(m_SexCombo, subject.m_sex);
    AnalysisSetupPages::SelectStored(m_WeightUnitCombo, subject.m_weight_units);
    AnalysisSetupPages::SelectStored(m_HeightUnitCombo, subject.m_height_units);
    m_WeightSpin->SetValue(int(subject.m_weight));
    m_HeightSpin->SetValue(int(subject.m_height));
    // The reader gives 220 less the age when the file names no maximum heart rate.
    m_MaxHRSpin->SetValue(subject.m_max_hr);
    CalculateSubjectHrZones(false);
    return true;
}

void CMetabolicCalculationsDialog::OnSaveSubject(wxCommandEvent&)
{
    UpdateCalculations();
    const wxString path = SubjectFileChooser::ChooseToSave(this, m_NameText->GetValue());
    if (!path.empty())
        SaveSubjectTo(path);
}

bool CMetabolicCalculationsDialog::SaveSubjectTo(const wxString& path)
{
    CSubject subject;
    subject.m_name = m_NameText->GetValue();
    subject.m_age = m_AgeSpin->GetValue();
    subject.m_sex = m_SexCombo->GetSelection();
    subject.m_weight_units = m_WeightUnitCombo->GetSelection();
    subject.m_height_units = m_HeightUnitCombo->GetSelection();
    subject.m_weight = float(m_WeightSpin->GetValue());
    subject.m_height = float(m_HeightSpin->GetValue());
    subject.m_max_hr = m_MaxHRSpin->GetValue();
    subject.m_earlier_tests = m_PreviousTests;
    subject.m_current_test = m_CurrentTest;
    // Whole or not at all: a failed write keeps the subject's old file.
    CSafeFileSave save(path);
    const bool written = save.IsOk() && subject.WriteFile(save.GetStream()) && save.Commit();
    if (!written) {
        CZvoMessageHook::ShowMessage(wxString::Format(_("The subject file %s could not be written."), path),
                                     _("Message"), wxOK | wxICON_ERROR | wxCENTRE);
    }
    return written;
}
