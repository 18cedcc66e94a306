// CPlxDocument: a folder tree stored into an open archive.
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"

#include "CParallelZipOutput.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

namespace {

bool IsLink(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW);
}

// One step of the progress dialog: counter goes up by one and is shown (within the
// dialog's range); false once the user cancelled. Without a dialog the walk goes on.
bool NextStep(CDocumentProgress* progress, int& counter)
{
    if (!progress)
        return true;
    ++counter;
    return progress->Update(std::min(counter, progress->GetRange()));
}

// An entry's name is the path without a leading separator, as archive names are.
wxString EntryName(const wxString& path)
{
    wxString name = path;
    while (name.StartsWith(wxT("/")))
        name.Remove(0, 1);
    return name;
}

// The file as an entry named by its path; a file that cannot be opened is left out. False
// when the archive fails, the file breaks off or the user stopped the archive.
bool StoreFile(CParallelZipOutput& zip, const wxString& path)
{
    uint32_t crc = 0;
    const int result = zip.StoreFile(EntryName(path), path, crc);
    return result == 0 || (result == ERROR_OPENING_FOR_READING && !wxFileName::IsFileReadable(path));
}

// A folder as an empty entry whose name ends in a separator.
bool StoreFolder(CParallelZipOutput& zip, const wxString& path)
{
    uint32_t crc = 0;
    return zip.OpenEntry(EntryName(path) + wxT("/"), wxDateTime::Now()) && zip.CloseEntry(crc);
}

} // namespace

bool CPlxDocument::ZipDirectory(CParallelZipOutput& zip, wxString folder, CDocumentProgress* progress, int counter)
{
    bool go_on = NextStep(progress, counter);
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more && go_on;
         more = dir.GetNext(&name)) {
        const wxString path = folder + wxFILE_SEP_PATH + name;
        go_on = NextStep(progress, counter);
        // A link could lead out of the tree or round in a circle.
        if (!go_on || IsLink(path))
            continue;
        if (wxDirExists(path)) {
            if (!StoreFolder(zip, path) || !ZipDirectory(zip, path, progress, counter))
                return false;
        } else if (!StoreFile(zip, path)) {
            return false;
        }
    }
    return go_on;
}
