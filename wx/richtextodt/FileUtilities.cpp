/*
 * Takes paths apart, joins and rebases them, picks the standard folders, and makes and removes
 * folder trees. AppendPaths, MakeRelative, MakeAbsolute and MkDirRecursively accept both '/' and
 * the backslash as separators. EnsureExtension builds on GetExtension and StripExtension: it reads
 * the present ending, has it cut and appends the wanted one. The folder functions ask the file
 * system afresh at each call, and this code stores no result between calls.
 */
#include "FileUtilities.h"

#include "FileWalk.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

wxString Environment(const char* name)
{
    // An unset variable and one set to nothing both come back empty, so GetTempDirectory needs
    // only one test for each.
    wxString value;
    if (!wxGetEnv(name, &value))
        return wxString();
    return value;
}

bool IsSeparator(wxUniChar c)
{
    return c == '/' || c == '\\';
}

wxString Slashes(wxString path)
{
    path.Replace("\\", "/");
    return path;
}

bool Exists(const wxString& path)
{
    struct stat status;
    return stat(path.fn_str(), &status) == 0;
}

bool IsFolder(const wxString& path)
{
    // stat follows links, so a link to a folder counts as a folder here.
    struct stat status;
    return stat(path.fn_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

bool FileUtilities::SplitPath(const wxString& fullPath, wxString* path, wxString* name, wxString* ext,
                              wxPathFormat format)
{
    wxString extension;
    wxFileName::SplitPath(fullPath, path, name, ext ? &extension : nullptr, format);
    // The extension goes through a local string so that it can be judged first; one that is
    // refused is not put back into name.
    if (ext)
        *ext = extension.find_first_of("\" -") == wxString::npos ? extension : wxString();
    return true;
}

wxString FileUtilities::AppendPaths(const wxString& first, const wxString& second, const wxString& separator)
{
    const bool joined = (!first.empty() && IsSeparator(first.Last())) || (!second.empty() && IsSeparator(second[0]));
    return joined ? first + second : first + separator + second;
}

bool FileUtilities::RemoveTrailingSeparator(wxString& path)
{
    if (!path.empty() && IsSeparator(path.Last()))
        path.RemoveLast();
    return true;
}

wxString FileUtilities::GetExtension(const wxString& path)
{
    wxString extension;
    wxFileName::SplitPath(path, nullptr, nullptr, &extension);
    return extension;
}

bool FileUtilities::HasExtension(const wxString& path, const wxString& extension)
{
    return GetExtension(path).CmpNoCase(extension) == 0;
}

bool FileUtilities::StripExtension(wxString& path, const wxString& extensions)
{
    wxString folder;
    wxString name;
    wxString extension;
    bool hasExtension = false;
    wxFileName::SplitPath(path, nullptr, &folder, &name, &extension, &hasExtension);
    if (!hasExtension)
        return false;
    // The list is searched as one plain text, so case matters; an empty list accepts every
    // extension.
    if (!extensions.empty() && !extensions.Contains(extension))
        return false;
    // The extra 1 is the dot: "/a/b.txt" has 8 characters, and 8 - 3 - 1 leaves the 4 of "/a/b".
    path.Truncate(path.length() - extension.length() - 1);
    return true;
}

void FileUtilities::EnsureExtension(wxString& path, const wxString& extension)
{
    if (path.empty())
        return;
    const wxString current = GetExtension(path).Lower();
    // Only the present extension is lowered, so the wanted one must come in lower case. "A.TXT"
    // with "txt" stays as it is.
    if (!current.empty() && current == extension)
        return;
    StripExtension(path, wxString());
    path += "." + extension;
}

bool FileUtilities::IsAbsolutePath(const wxString& path)
{
    if (path.empty())
        return false;
    return (path.length() > 1 && path[1] == ':') || IsSeparator(path[0]);
}

// Only whole folder names match: "/a/bc" does not lie below "/a/b".
wxString FileUtilities::MakeRelative(const wxString& path, const wxString& base)
{
    if (path.empty())
        return path;
    const wxString normalised = Slashes(path);
    if (!IsAbsolutePath(normalised))
        return normalised;
    wxString folder = Slashes(base);
    // A base of "/" keeps its slash; stripped to nothing it would be refused by the next test.
    while (folder.length() > 1 && folder.Last() == '/')
        folder.RemoveLast();
    // The length test also guarantees that the character after the prefix exists for the test that
    // follows. A path equal to the base is returned whole.
    if (folder.empty() || folder.length() >= normalised.length() || !normalised.StartsWith(folder))
        return normalised;
    if (folder.Last() != '/' && normalised[folder.length()] != '/')
        return normalised;
    // With base "/a/b/" the folder is "/a/b", so "/a/b/c" leaves "/c" and then "c". With base "/"
    // no slash is left to remove.
    wxString rest = normalised.Mid(folder.length());
    if (rest.StartsWith("/"))
        rest.Remove(0, 1);
    return rest;
}

wxString FileUtilities::MakeAbsolute(const wxString& path, const wxString& base)
{
    const wxString normalised = Slashes(path);
    if (normalised.empty() || IsAbsolutePath(normalised))
        return normalised;
    return base + "/" + normalised;
}

wxString FileUtilities::GetTempDirectory()
{
    wxString folder = Environment("TMP");
    if (folder.empty())
        folder = Environment("TEMP");
    if (folder.empty())
        folder = "/tmp";
    return folder;
}

wxString FileUtilities::GetDocumentDirectory()
{
    const wxString home = wxGetHomeDir();
    if (Exists(home + "/My Documents"))
        return home + "/My Documents";
    const wxString documents = home + "/Documents";
    if (Exists(documents) || wxMkdir(documents, 0777))
        return documents;
    return home;
}

wxString FileUtilities::GetDownloadDirectory()
{
    return GetDocumentDirectory();
}

// The argument is ignored: wxStandardPaths derives the folder from the application's own name.
wxString FileUtilities::GetUserAppDataDirectory(const wxString&)
{
    wxString folder = wxStandardPaths::Get().GetUserDataDir();
    if (folder.empty())
        folder = GetDocumentDirectory();
    if (!Exists(folder))
        wxMkdir(folder, 0777);
    return folder;
}

bool FileUtilities::DirExists(const wxString& path)
{
    return Exists(path);
}

bool FileUtilities::MkDirRecursively(const wxString& path)
{
    if (IsFolder(path))
        return true;
    wxArrayString pieces;
    wxString piece;
    for (wxUniChar c : path) {
        if (IsSeparator(c)) {
            pieces.Add(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.Add(piece);
    if (pieces.empty())
        return false;
    wxString made = pieces[0];
    // "/a/b" splits into "", "a" and "b", so made grows from "" to "/a" and "/a/b". The first
    // piece is never created. A doubled separator adds an empty piece, which merely names the same
    // folder again.
    for (size_t k = 1; k < pieces.size(); ++k) {
        made += "/" + pieces[k];
        if (!IsFolder(made) && !wxMkdir(made, 0777))
            return false;
    }
    return true;
}

bool FileUtilities::RemoveDirRecursively(const wxString& path)
{
    // Hidden entries are left out of the list, so a folder holding one survives rmdir and the
    // result is false.
    std::vector<fileutils::FolderEntry> entries;
    if (!fileutils::ListFolder(path, false, entries))
        return false;
    for (const fileutils::FolderEntry& entry : entries) {
        const wxString inside = AppendPaths(path, entry.name, "/");
        if (entry.folder)
            RemoveDirRecursively(inside);
        else
            unlink(inside.fn_str());
    }
    // The result of rmdir is not needed: it fails on a folder that still holds something, and
    // lstat then finds the folder. A failure deep in the tree thus reaches the outermost call.
    rmdir(path.fn_str());
    struct stat status;
    return lstat(path.fn_str(), &status) != 0;
}
