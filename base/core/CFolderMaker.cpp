/*
 * Builds the path from its root down with one mkdir a level, then tests the finished folder with
 * stat and access. Any step that fails ends the call with the system's text for its error.
 */
#include "CFolderMaker.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

wxString SystemReason(int error)
{
    return wxString(wxSysErrorMsgStr(static_cast<unsigned long>(error)));
}

} // namespace

bool CFolderMaker::Make(const wxString& folder, wxString& reason)
{
    reason.clear();
    if (folder.empty()) {
        reason = SystemReason(ENOENT);
        return false;
    }
    const wxFileName name = wxFileName::DirName(folder);
    wxString path = name.GetVolume().empty() ? wxString() : name.GetVolume() + wxFileName::GetVolumeSeparator();
    if (name.IsAbsolute())
        path += wxFileName::GetPathSeparator();
    for (const wxString& part : name.GetDirs()) {
        if (!path.empty() && !path.EndsWith(wxFileName::GetPathSeparator()))
            path += wxFileName::GetPathSeparator();
        path += part;
        // A level that exists already is passed over, even when it is a plain file: the next mkdir
        // or the checks after the loop then report that.
        if (::mkdir(path.fn_str(), 0777) != 0 && errno != EEXIST) {
            reason = SystemReason(errno);
            return false;
        }
    }
    struct stat info = {};
    if (::stat(folder.fn_str(), &info) != 0) {
        reason = SystemReason(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        reason = SystemReason(ENOTDIR);
        return false;
    }
    // Making entries in a folder takes write and search permission together.
    if (::access(folder.fn_str(), W_OK | X_OK) != 0) {
        reason = SystemReason(errno);
        return false;
    }
    return true;
}
