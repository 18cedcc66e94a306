// The rich-text add-on's file functions: paths and extensions, the standard folders,
// folders made, removed and copied, files copied, compared and given permissions, safe
// saving with retry prompts, volumes and the recent-files history, file-name cleaning,
// encoding sniffing and program location.
#pragma once

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/string.h>

#include <functional>

class wxConfigBase;
class wxFFile;
class wxFile;
class wxFileHistory;
class wxFileOutputStream;
class wxInputStream;
class wxOutputStream;
class wxWindow;

// Stateless; every member is static. Copies move data through buffers that exist once per
// thread, so they allocate nothing per chunk; the add-on calls them from the GUI thread. Results are bools; only the
// messages named below are logged. Links are never followed into folders by a walk.
class FileUtilities
{
public:
    FileUtilities() = delete;

    // Flags of CopyFile.
    enum
    {
        COPY_OVERWRITE = 1,
        COPY_IGNORE_PERMISSIONS = 2
    };

    // ---- Paths and extensions
    // Splits as wxFileName::SplitPath does; an extension holding a double quote, a space or
    // a hyphen is returned empty. Always true.
    static bool SplitPath(const wxString& fullPath, wxString* path, wxString* name, wxString* ext,
                          wxPathFormat format = wxPATH_NATIVE);
    // first, separator, second; the separator is left out when first ends or second starts
    // with '/' or a backslash.
    static wxString AppendPaths(const wxString& first, const wxString& second, const wxString& separator = "/");
    // Removes one final '/' or backslash. Always true.
    static bool RemoveTrailingSeparator(wxString& path);
    // The extension without its dot; empty when there is none.
    static wxString GetExtension(const wxString& path);
    static bool HasExtension(const wxString& path, const wxString& extension);
    // Cuts the extension and its dot from path; with a non-empty list the extension must
    // occur in it. False, and path unchanged, when nothing was cut.
    static bool StripExtension(wxString& path, const wxString& extensions);
    // Gives path the (lower-case) extension unless it has it in any case already; an empty
    // path stays empty.
    static void EnsureExtension(wxString& path, const wxString& extension);
    // '/' or a backslash first, or a drive letter and ':'.
    static bool IsAbsolutePath(const wxString& path);
    // The path below base, without the leading '/', when base is a whole-folder prefix of
    // it; otherwise the path with backslashes turned into '/'.
    static wxString MakeRelative(const wxString& path, const wxString& base);
    // A relative path joined to base; an absolute or empty one as it is.
    static wxString MakeAbsolute(const wxString& path, const wxString& base);

    // ---- Folders
    // TMP, else TEMP, else "/tmp", as it stands; the folder is not checked.
    static wxString GetTempDirectory();
    // ~/My Documents when it exists, else ~/Documents when it exists or can be made, else ~.
    static wxString GetDocumentDirectory();
    static wxString GetDownloadDirectory();
    // The toolkit's per-user data folder (made, one level, when missing), or the document
    // folder when the toolkit names none.
    static wxString GetUserAppDataDirectory(const wxString& appName);
    // A folder or a file at path.
    static bool DirExists(const wxString& path);
    // Makes every missing folder of path, split at '/' and backslashes; the first piece is
    // taken as it stands.
    static bool MkDirRecursively(const wxString& path);
    // Removes the folder and everything in it; links are removed, never entered. False
    // when the folder cannot be listed or still exists afterwards (it holds a hidden entry
    // or something that cannot be removed).
    static bool RemoveDirRecursively(const wxString& path);

    // ---- Copies
    // Same length and bytes; false when either cannot be opened (nothing is logged).
    static bool FilesEqual(const wxString& first, const wxString& second);
    // Writes a temporary file beside the destination with the source's mode and renames it
    // over the destination, so that a failed copy leaves the old destination as it was.
    static bool CopyFile(const wxString& source, const wxString& destination, int flags);
    // Renames (an existing destination is replaced at once); across file systems copies
    // as CopyFile and removes the source. False, logged, when neither works.
    static bool RenameOrCopyFile(const wxString& source, const wxString& destination);
    // Exactly count bytes; false when the input gives fewer or the output takes fewer.
    static bool BufferedCopy(wxInputStream& in, wxOutputStream& out, size_t count);
    // To the end of the input; false on a read error before the end or a short write.
    static bool BufferedCopy(wxInputStream& in, wxOutputStream& out);
    // The whole file into the stream; false when it cannot be read to its end or the
    // stream refuses a piece.
    static bool CopyFileToStream(wxOutputStream& stream, const wxString& path);
    // count bytes of the stream into a new (or truncated) file; false on a short read, a
    // failed write or a failed close.
    static bool CopyStreamToFile(wxInputStream& stream, const wxString& path, size_t count);
    // The files matching pattern (and with wxDIR_DIRS every subfolder, at any depth) into
    // destination; keepExisting leaves files that are there. False when any copy failed.
    static bool CopyDir(const wxString& source, const wxString& destination, bool keepExisting, const wxString& pattern,
                        int flags);

    // ---- Permissions
    // The file's whole mode word; for an empty or missing path the mode a new file gets
    // (0666 without the process's file-creation mask, which is read, never changed).
    static int GetFileMode(const wxString& path);
    // Sets the mode; false, logged, on failure. flag: the old mode is read first.
    static bool Chmod(const wxString& path, int mode, bool flag);
    // Chmod on every file named name below folder, at any depth; true when one succeeded.
    static bool FindAndChmod(const wxString& folder, const wxString& name, int mode, bool flag);
    // A file exists at path and the process may not write to it.
    static bool IsReadOnly(const wxString& path);
    // The process's file-creation mask.
    static int GetUmask();

    // ---- Safe saving (retry prompts: modal Yes/No boxes on parent or the top window)
    // Puts source in place of destination, keeping the old destination as backup when
    // keepBackup is true and backup is not empty. A failing backup or a failing write asks
    // to try again; No returns false with both files kept.
    static bool SafelyCopyFile(const wxString& source, const wxString& destination, const wxString& backup,
                               bool keepBackup, wxWindow* parent);
    // Opens path for writing, asking to try again while it fails; an empty text or caption
    // stands for the default. On true *out is a new open object the caller owns; on false
    // it is null.
    static bool SafelyCreateFileOutputStream(wxFileOutputStream** out, const wxString& path, wxWindow* parent,
                                             const wxString& text = wxString(), const wxString& caption = wxString());
    static bool SafelyCreateFile(wxFFile** out, const wxString& path, wxWindow* parent,
                                 const wxString& text = wxString(), const wxString& caption = wxString());
    static bool SafelyCreateFile(wxFile** out, const wxString& path, wxWindow* parent,
                                 const wxString& text = wxString(), const wxString& caption = wxString());

    // ---- Volumes and the recent-files history
    // Lists the mounted volumes (paths and display names, appended). Tests replace it; an
    // empty function restores the mount table's root and removable-media mounts.
    using VolumeLister = std::function<void(wxArrayString& paths, wxArrayString& names)>;
    static void SetVolumeLister(VolumeLister lister);
    // A folder at path.
    static bool DriveExists(const wxString& path);
    // Appends every volume (without "/" when skipRoot). Always true.
    static bool GetAvailableDrives(wxArrayString& paths, wxArrayString& names, bool skipRoot);
    // The longest volume other than "/" that fileName lies on (followed by '/' or the end).
    static bool GetVolumeFromFilename(const wxString& fileName, wxString& volume);
    // The volume and the rest of fileName after it.
    static bool SplitVolume(const wxString& fileName, wxString& rest, wxString& volume);
    // fileName with oldVolume (case ignored, followed by '/' or the end) replaced by
    // newVolume; true when a file (or, without mustBeFile, a folder) is there.
    static bool GetFilenameSubstitutingVolume(const wxString& fileName, wxString& newFileName,
                                              const wxString& newVolume, const wxString& oldVolume, bool mustBeFile);
    // Loads file1, file2 ... into the history; a missing file found again under newVolume
    // is taken by its new name, which is written back.
    static void FileHistoryLoadWithVolumeSubstitution(wxFileHistory& history, wxConfigBase& config,
                                                      const wxString& newVolume, const wxString& oldVolume);

    // ---- Names, texts and programs
    // A text made safe as a file name: separators removed, spaces and dots (unless kept)
    // and the characters that mean something to a shell replaced by '_'; "", "." and ".."
    // become "_".
    static wxString MakeValidFilename(const wxString& text, bool keepSpaces = false, bool keepDots = false);
    // The encoding an HTML or XML file declares in its first 1,000 bytes, or empty.
    static wxString FindHtmlEncoding(const wxString& path);
    // The file as C source defining a byte array named after it. False when a file cannot
    // be opened, read, written or closed.
    static bool ConvertFileToCData(const wxString& input, const wxString& output, bool constant, bool appendZero);
    // The words of a command line: quotes group, a backslash takes the next character.
    static wxArrayString SplitCommand(const wxString& command);
    // The first folder of PATH that holds the file, joined with it; empty when none does.
    static wxString FindInPath(const wxString& fileName);
    // The folder of the running program: the variable's value, the folder of an absolute
    // program path, of the program in the working folder, or of its match on PATH.
    static wxString FindAppPath(const wxString& argv0, const wxString& cwd, const wxString& variable,
                                const wxString& appName);
    // Shows the folder in the desktop's file browser (xdg-open, not waited for). Always true.
    static bool ExploreFolder(const wxString& path);
};
