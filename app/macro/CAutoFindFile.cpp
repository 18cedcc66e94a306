#include "CAutoFindFile.h"

#include "CFindDialog.h"
#include "CQuestionBoxAnswer.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

bool CAutoFindFile::IsFileTarget(const CFindDialog& dialog)
{
    return dialog.m_redirect_to_file && !dialog.m_export_path.empty();
}

bool CAutoFindFile::MayAppend(const CFindDialog& dialog, wxWindow* parent)
{
    const wxString& path = dialog.m_export_path;
    // A file named by a loaded settings file was not chosen in this run: appending to it
    // unasked could mix this run's rows into another's file.
    if (!IsFileTarget(dialog) || !dialog.m_export_path_loaded || !wxFileExists(path))
        return true;
    return CQuestionBoxAnswer::ShowBox(
               _("AutoFind"),
               wxString::Format(_("The AutoFind file %s already exists.\nAppend the AutoFind data to it?"), path),
               false, parent) == CZvoQuestionHook::Reply::Yes;
}

void CAutoFindFile::Open(const wxString& path)
{
    {
        wxLogNull quiet;
        m_file.Open(path, wxT("a"));
    }
    // Said once, before the search, so the user knows the rows go nowhere.
    if (!m_file.IsOpened())
        wxLogMessage(wxT("%s"), _("Error! The AutoFind file cannot be opened for appending: ") + path);
}

void CAutoFindFile::Append(const wxString& text)
{
    if (!m_file.IsOpened())
        return;
    const wxScopedCharBuffer bytes = text.utf8_str();
    m_file.Write(bytes.data(), bytes.length());
}
