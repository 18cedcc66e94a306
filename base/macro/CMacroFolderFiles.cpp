#include "CMacroFolderFiles.h"

#include "CSafeFileSave.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <utility>

CMacroFolderFiles::CMacroFolderFiles(wxString folder, Notice notice)
    : m_folder(std::move(folder)), m_notice(std::move(notice))
{
}

wxString CMacroFolderFiles::TargetName(const wxString& path)
{
    const wxFileName file(path);
    if (!file.HasExt())
        return file.GetFullName();
    return file.GetName() + wxT(".") + file.GetExt().Lower();
}

wxString CMacroFolderFiles::PathOf(const wxString& name) const
{
    return m_folder + wxFileName::GetPathSeparator() + name;
}

int CMacroFolderFiles::Import(const wxArrayString& paths)
{
    // The toolkit's own complaints stay quiet: the user is told in the program's words.
    wxLogNull quiet;
    if (!wxDirExists(m_folder))
        wxMkdir(m_folder, 0777);
    int copied = 0;
    for (const wxString& source : paths) {
        if (!wxFileExists(source))
            continue;
        if (CopyOne(source))
            ++copied;
    }
    return copied;
}

bool CMacroFolderFiles::CopyOne(const wxString& source)
{
    const wxString name = TargetName(source);
    const wxString unable = _("Error!: Unable to copy the file: ") + name;
    if (!wxDirExists(m_folder)) {
        m_notice(unable);
        return false;
    }
    const wxString target = PathOf(name);
    if (wxFileExists(target))
        m_notice(_("Replacing existing file with new version"));
    if (!wxCopyFile(source, target, true)) {
        m_notice(unable);
        return false;
    }
    return true;
}

int CMacroFolderFiles::Delete(const wxArrayString& names)
{
    wxLogNull quiet;
    int deleted = 0;
    for (const wxString& name : names) {
        const wxString path = PathOf(name);
        if (wxFileExists(path) && wxRemoveFile(path))
            ++deleted;
    }
    return deleted;
}

bool CMacroFolderFiles::WriteNames(const wxString& path, const wxArrayString& names)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return false;
    wxOutputStream& out = save.GetStream();
    for (const wxString& name : names) {
        const wxString line = name + wxT("\n");
        const wxScopedCharBuffer text = line.utf8_str();
        out.Write(text.data(), text.length());
    }
    return save.Commit();
}
