/*
 * Builds one file request for both opening and saving, so the two share title and file filter and
 * differ only in the offered name and the dialog style, which checks existence or asks before
 * overwriting.
 */
#include "SubjectFileChooser.h"

#include "CFileChooser.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

namespace {

wxString SubjectChooserPath(wxWindow* parent, const wxString& name, long style)
{
    return CFileChooser::ChoosePath(
        parent, CFileChooser::FileRequest(_("Subject Data"), name, _("Zarvo Subject file (*.zvosub)|*.zvosub"), style));
}

} // namespace

wxString SubjectFileChooser::ChooseToOpen(wxWindow* parent)
{
    return SubjectChooserPath(parent, wxString(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

wxString SubjectFileChooser::ChooseToSave(wxWindow* parent, const wxString& name)
{
    return SubjectChooserPath(parent, name, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}
