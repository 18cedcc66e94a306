// CPlxDocument: a folder tree stored into an open archive.
#include "CPlxDocument.h"

#include "CStreamCopy.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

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

// The file as an entry named by its path, dated and sized like the file; a file that
// cannot be opened is left out. False when the archive fails or the file breaks off.
bool StoreFile(wxZipOutputStream& zip, const wxString& path)
{
    wxFFileInputStream in(path, wxT("rb"));
    if (!in.IsOk())
        return true;
    const wxFileName name(path);
    const wxDateTime modified = name.GetModificationTime();
    auto* entry = new wxZipEntry(path, modified.IsValid() ? modified : wxDateTime::Now(), in.GetLength());
    if (!zip.PutNextEntry(entry))
        return false;
    const bool copied = CStreamCopy::Copy(in, zip);
    return zip.CloseEntry() && copied && zip.IsOk();
}

} // namespace

bool CPlxDocument::ZipDirectory(wxZipOutputStream& zip, wxString folder, CDocumentProgress* progress, int counter)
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
            if (!zip.PutNextDirEntry(path, wxDateTime::Now()) || !ZipDirectory(zip, path, progress, counter))
                return false;
        } else if (!StoreFile(zip, path)) {
            return false;
        }
    }
    return go_on;
}
