#include "CMarksDialog.h"

CMarksDialog::CMarksDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
    : CNotBuiltDialog(wxT("CMarksDialog"), parent, id, caption, pos, size, style)
{
}

void CMarksDialog::UpdateDialogWithMarks(const std::vector<MarkValueTime>& marks, const std::map<int, wxString>&,
                                         wxDateTime file_start, const wxArrayString& presets, const wxString& title)
{
    m_marks = marks;
    m_file_start_time = file_start;
    m_preset_marks = presets;
    m_title = title;
}

void CMarksDialog::GetMarksFromDialog(std::vector<MarkValueTime>& marks, std::map<int, wxString>&,
                                      wxArrayString& presets) const
{
    marks = m_marks;
    presets = m_preset_marks;
}
