// FileUtilities: safe saving with retry prompts, volumes and the recent-files history.
#include "FileUtilities.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filehistory.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include <mntent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

FileUtilities::VolumeLister& CurrentVolumeLister()
{
    static FileUtilities::VolumeLister lister;
    return lister;
}

// The root and the mounts of removable media, as the mount table lists them.
void MountedVolumes(wxArrayString& paths, wxArrayString& names)
{
    FILE* table = setmntent("/proc/self/mounts", "r");
    if (!table)
        table = setmntent("/etc/mtab", "r");
    if (!table)
        return;
    while (const mntent* mount = getmntent(table)) {
        const wxString folder(mount->mnt_dir, *wxConvFileName);
        const bool removable =
            folder.StartsWith("/media/") || folder.StartsWith("/run/media/") || folder.StartsWith("/mnt/");
        if (folder != "/" && !removable)
            continue;
        paths.Add(folder);
        names.Add(folder == "/" ? folder : folder.AfterLast('/'));
    }
    endmntent(table);
}

wxString DefaultText(const wxString& text)
{
    return text.empty() ? wxString(_("Sorry, could not write to %s.\nTry again?")) : text;
}

// Asks whether to try writing the path again.
bool AskAgain(wxWindow* parent, const wxString& text, const wxString& caption, const wxString& path)
{
    wxWindow* owner = parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    wxMessageDialog question(owner, wxString::Format(DefaultText(text), path), caption, wxYES_NO | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

// The volume, case counting or not, followed by '/' or the end of the name: "/media/disk"
// is not a prefix of "/media/disk2/x".
bool OnVolume(const wxString& fileName, const wxString& volume, bool ignoreCase)
{
    if (volume.empty() || fileName.length() < volume.length())
        return false;
    const wxString head = fileName.Left(volume.length());
    if (ignoreCase ? head.CmpNoCase(volume) != 0 : head != volume)
        return false;
    return fileName.length() == volume.length() || volume.Last() == '/' || fileName[volume.length()] == '/' ||
           fileName[volume.length()] == '\\';
}

template <class Object>
bool CreateUntilDone(Object** out, wxWindow* parent, const wxString& path, const wxString& text,
                     const wxString& caption, const std::function<Object*()>& create,
                     const std::function<bool(Object&)>& open)
{
    const wxString title = caption.empty() ? wxString(_("File Saving Problem")) : caption;
    for (;;) {
        Object* object = create();
        if (open(*object)) {
            *out = object;
            return true;
        }
        delete object;
        *out = nullptr;
        if (!AskAgain(parent, text, title, path))
            return false;
    }
}

} // namespace

// The old destination is kept until the new file has taken its place: a backup is a copy,
// and the new file goes over the destination by rename, never after a delete.
bool FileUtilities::SafelyCopyFile(const wxString& source, const wxString& destination, const wxString& backup,
                                   bool keepBackup, wxWindow* parent)
{
    const wxString caption = _("File Saving");
    if (!backup.empty() && wxFileExists(backup))
        wxRemoveFile(backup);
    if (keepBackup && !backup.empty() && wxFileExists(destination)) {
        while (!CopyFile(destination, backup, COPY_OVERWRITE | COPY_IGNORE_PERMISSIONS)) {
            if (!AskAgain(parent, wxString(), caption, backup))
                return false;
        }
    }
    if (rename(source.fn_str(), destination.fn_str()) == 0)
        return true;
    while (!CopyFile(source, destination, COPY_OVERWRITE | COPY_IGNORE_PERMISSIONS)) {
        if (!AskAgain(parent, wxString(), caption, destination))
            return false;
    }
    unlink(source.fn_str());
    return true;
}

bool FileUtilities::SafelyCreateFileOutputStream(wxFileOutputStream** out, const wxString& path, wxWindow* parent,
                                                 const wxString& text, const wxString& caption)
{
    return CreateUntilDone<wxFileOutputStream>(
        out, parent, path, text, caption,
        [&path] {
            wxLogNull quiet;
            return new wxFileOutputStream(path);
        },
        [](wxFileOutputStream& stream) { return stream.IsOk(); });
}

bool FileUtilities::SafelyCreateFile(wxFFile** out, const wxString& path, wxWindow* parent, const wxString& text,
                                     const wxString& caption)
{
    return CreateUntilDone<wxFFile>(
        out, parent, path, text, caption, [&path] { return new wxFFile(path, "w"); },
        [](wxFFile& file) { return file.IsOpened(); });
}

bool FileUtilities::SafelyCreateFile(wxFile** out, const wxString& path, wxWindow* parent, const wxString& text,
                                     const wxString& caption)
{
    return CreateUntilDone<wxFile>(
        out, parent, path, text, caption, [&path] { return new wxFile(path, wxFile::write); },
        [](wxFile& file) { return file.IsOpened(); });
}

void FileUtilities::SetVolumeLister(VolumeLister lister)
{
    CurrentVolumeLister() = std::move(lister);
}

bool FileUtilities::DriveExists(const wxString& path)
{
    struct stat status;
    return stat(path.fn_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool FileUtilities::GetAvailableDrives(wxArrayString& paths, wxArrayString& names, bool skipRoot)
{
    wxArrayString allPaths;
    wxArrayString allNames;
    if (CurrentVolumeLister())
        CurrentVolumeLister()(allPaths, allNames);
    else
        MountedVolumes(allPaths, allNames);
    for (size_t k = 0; k < allPaths.size(); ++k) {
        if (skipRoot && allPaths[k] == "/")
            continue;
        paths.Add(allPaths[k]);
        names.Add(k < allNames.size() ? allNames[k] : allPaths[k]);
    }
    return true;
}

bool FileUtilities::GetVolumeFromFilename(const wxString& fileName, wxString& volume)
{
    wxArrayString paths;
    wxArrayString names;
    GetAvailableDrives(paths, names, false);
    for (const wxString& path : paths) {
        if (path == "/" || !OnVolume(fileName, path, false))
            continue;
        if (path.length() > volume.length())
            volume = path;
    }
    return !volume.empty();
}

bool FileUtilities::SplitVolume(const wxString& fileName, wxString& rest, wxString& volume)
{
    if (!GetVolumeFromFilename(fileName, volume))
        return false;
    rest = fileName.Mid(volume.length());
    if (rest.StartsWith("/"))
        rest.Remove(0, 1);
    return true;
}

bool FileUtilities::GetFilenameSubstitutingVolume(const wxString& fileName, wxString& newFileName,
                                                  const wxString& newVolume, const wxString& oldVolume, bool mustBeFile)
{
    if (fileName.empty() || !IsAbsolutePath(fileName) || oldVolume.empty())
        return false;
    if (newVolume.empty() || oldVolume.length() < 2)
        return false;
    if (!OnVolume(fileName, oldVolume, true))
        return false;
    wxString rest = fileName.Mid(oldVolume.length());
    if (rest.StartsWith("/") || rest.StartsWith("\\"))
        rest.Remove(0, 1);
    newFileName = AppendPaths(newVolume, rest, "/");
    newFileName.Replace("\\", "/");
    return mustBeFile ? wxFileExists(newFileName) : wxDirExists(newFileName);
}

void FileUtilities::FileHistoryLoadWithVolumeSubstitution(wxFileHistory& history, wxConfigBase& config,
                                                          const wxString& newVolume, const wxString& oldVolume)
{
    wxArrayString taken;
    for (int number = 1; number <= static_cast<int>(history.GetMaxFiles()); ++number) {
        const wxString key = wxString::Format("file%d", number);
        wxString entry;
        if (!config.Read(key, &entry) || entry.empty())
            break;
        if (wxFileExists(entry)) {
            taken.Add(entry);
            continue;
        }
        wxString moved;
        if (GetFilenameSubstitutingVolume(entry, moved, newVolume, oldVolume, true)) {
            taken.Add(moved);
            config.Write(key, moved);
        }
    }
    for (size_t k = taken.size(); k-- > 0;)
        history.AddFileToHistory(taken[k]);
}
