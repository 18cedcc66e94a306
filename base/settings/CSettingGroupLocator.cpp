#include "CSettingGroupLocator.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace {

// The program's collections of settings inside the application-support folder, where a
// group file named by its name alone is looked for after the PATH folders.
const wxChar* const kGroupCollectionFolders[] = {wxT("Complete Settings"), wxT("Behavioral Marketing"),
                                                 wxT("Fitness Assessment"), wxT("Research Settings")};

// The full path of name in the first of folders that holds it; empty when none does.
wxString GroupFileInFolders(const wxArrayString& folders, const wxString& name)
{
    for (const wxString& folder : folders) {
        if (folder.empty())
            continue;
        wxFileName candidate(folder, name);
        if (candidate.FileExists()) {
            candidate.MakeAbsolute();
            return candidate.GetFullPath();
        }
    }
    return wxString();
}

} // namespace

wxString CSettingGroupLocator::ProgramCollectionsFolder()
{
    return wxStandardPaths::Get().GetDataDir();
}

wxString CSettingGroupLocator::Find(const wxString& path, const wxString& support_folder)
{
    if (wxFileName::FileExists(path))
        return path;
    const wxString sep = wxFileName::GetPathSeparator();
    if (!support_folder.empty() && wxFileName::FileExists(support_folder + sep + path))
        return support_folder + sep + path;
    if (wxFileName::FileExists(wxGetCwd() + sep + path))
        return wxGetCwd() + sep + path;

    wxArrayString folders;
    wxString search;
    if (wxGetEnv(wxT("PATH"), &search))
        folders = wxStringTokenize(search, wxPATH_SEP, wxTOKEN_STRTOK);
    if (!support_folder.empty())
        for (const wxChar* collection : kGroupCollectionFolders)
            if (wxFileName::DirExists(support_folder + sep + collection))
                folders.Add(support_folder + sep + collection);
    return GroupFileInFolders(folders, wxFileName(path).GetFullName());
}

bool CSettingGroupLocator::Readable(const wxString& path, const wxString& support_folder)
{
    if (path.empty())
        return false;
    const wxString found = Find(path, support_folder);
    if (found.empty() || !wxFileName::FileExists(found))
        return false;
    // A file that cannot be opened is reported by the answer, not by the toolkit's log.
    wxLogNull quiet;
    wxFFile file;
    return file.Open(found, wxT("rb"));
}
