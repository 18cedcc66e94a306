// Whole-or-nothing saving of one file.
#pragma once

#include <wx/string.h>

#include <memory>

class wxFileOutputStream;
class wxOutputStream;

// Writes a file so that a failure at any point leaves the old file as it was: the text
// goes to a temporary file beside the target, which replaces the target, by a rename
// in the same folder, only once every byte has been written and flushed to the disk
// (or, for a working copy, handed to the system: Durability).
//
//     CSafeFileSave save(path);
//     if (save.IsOk()) { write to save.GetStream(); ok = save.Commit(); }
//
// An object that goes without Commit removes its temporary file, so a writer that
// gives up simply returns. The toolkit's own error messages are kept quiet: callers
// report in the program's words.
class CSafeFileSave
{
public:
    // How far the commit carries the bytes before the rename. DISK waits until they are on
    // the disk, so that not even a power cut can leave the target half written. CACHE hands
    // them to the system only: a failed write or a crashed program still leaves the old
    // file, and the file system writes the bytes out in its own time (ext4 starts at once
    // when a rename replaces a file). For a working copy that a synced file also holds,
    // where the wait for the disk would be most of the save.
    enum class Durability
    {
        DISK,
        CACHE
    };

    explicit CSafeFileSave(const wxString& target, Durability durability = Durability::DISK);
    ~CSafeFileSave();
    CSafeFileSave(const CSafeFileSave&) = delete;
    CSafeFileSave& operator=(const CSafeFileSave&) = delete;

    // The temporary file is open and nothing written so far has failed.
    bool IsOk() const;
    // The stream over the temporary file; only valid while IsOk was true at the start.
    wxOutputStream& GetStream();
    // Flushes and closes the temporary file and renames it over the target. False, with
    // the target untouched and the temporary file gone, when anything written failed or
    // the file could not be completed; a second call returns false.
    bool Commit();

    // Where the text goes until the commit: the target's name with ".tmp" appended.
    static wxString TemporaryPath(const wxString& target);

private:
    void Discard();

    wxString m_target;
    wxString m_temporary;
    Durability m_durability;
    std::unique_ptr<wxFileOutputStream> m_stream;
};
