// The marks of the open recording and the preset mark texts, for review and editing.
#pragma once

#include "CNotBuiltDialog.h"
#include "MarkValueTime.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>

#include <map>
#include <vector>

// The dialog works on copies: the caller fills it with UpdateDialogWithMarks, and after OK
// takes the edited marks and presets with GetMarksFromDialog and the go-to times. The
// grids are not built yet: its modal run reports so and ends with Cancel, and what it hands
// back is what it was given.
class CMarksDialog : public CNotBuiltDialog
{
public:
    CMarksDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void UpdateDialogWithMarks(const std::vector<MarkValueTime>& marks, const std::map<int, wxString>& titles,
                               wxDateTime file_start, const wxArrayString& presets, const wxString& title);
    void GetMarksFromDialog(std::vector<MarkValueTime>& marks, std::map<int, wxString>& titles,
                            wxArrayString& presets) const;

    std::vector<MarkValueTime> m_marks;
    // The times chosen with Go To Mark, seconds in the file; -1.0 until then.
    double m_goto_start = -1.0;
    double m_goto_end = -1.0;
    wxDateTime m_file_start_time;
    wxString m_title;
    wxArrayString m_preset_marks;
};
