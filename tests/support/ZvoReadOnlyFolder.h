// A folder that nobody may write to for a while, root included, for tests of writes and
// removals that must fail.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvotest {

// An ordinary user loses the write permission of the folder. Root may write to any folder
// whatever its permissions, so for root the folder is mounted read-only onto itself in a
// mount namespace of this process alone; the file system refuses every change below it then.
// The folder is writable again when the object goes.
class ReadOnlyFolder
{
public:
    // The folder made read-only, or null with the reason in why_not where this process can
    // do neither.
    static std::unique_ptr<ReadOnlyFolder> Make(const wxString& folder, std::string& why_not)
    {
        std::unique_ptr<ReadOnlyFolder> made(new ReadOnlyFolder(folder));
        if (geteuid() != 0) {
            if (chmod(made->Path(), 0555) == 0)
                return made;
            why_not = "the folder's permissions cannot be changed";
            return nullptr;
        }
        if (!PrivateMounts()) {
            why_not = "root without a mount namespace of its own cannot make a folder read-only";
            return nullptr;
        }
        if (mount(made->Path(), made->Path(), nullptr, MS_BIND, nullptr) != 0) {
            why_not = "the folder cannot be mounted onto itself";
            return nullptr;
        }
        made->m_mounted = true;
        if (mount(nullptr, made->Path(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            why_not = "the folder cannot be mounted read-only";
            return nullptr;
        }
        return made;
    }

    ~ReadOnlyFolder()
    {
        if (m_mounted)
            umount2(Path(), MNT_DETACH);
        else
            chmod(Path(), 0755);
    }

    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    explicit ReadOnlyFolder(const wxString& folder) : m_path(folder.fn_str()) {}

    const char* Path() const { return m_path.c_str(); }

    // Once per process: a mount namespace of its own whose mounts reach no other process.
    static bool PrivateMounts()
    {
        static const bool done =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return done;
    }

    std::string m_path;
    bool m_mounted = false;
};

} // namespace zvotest
