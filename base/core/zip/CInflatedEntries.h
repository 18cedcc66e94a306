// Archive entries inflated and checked once, kept in memory for the read that follows.
#pragma once

#include "CUnnamedFile.h"

#include <wx/defs.h>
#include <wx/filefn.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

// The check of a file before it opens inflates every entry; the bytes of those the open
// reads again (the channel files) are kept here, by their entry's offset in the file, so
// that each is inflated once. Given a folder, they are kept as unnamed files on its disk
// (CUnnamedFile), which become the working copies by a link and are read back from the
// disk's cache: no fresh memory to fill and no second write. Otherwise, or for a file that
// cannot be written there, no more than the budget is kept in memory: an entry past it is
// inflated again when it is read. Threads keep and take entries side by side.
class CInflatedEntries
{
public:
    // The bytes in memory (data), or in an unnamed file (file); size either way.
    struct Bytes
    {
        std::unique_ptr<unsigned char[]> data;
        std::unique_ptr<CUnnamedFile> file;
        size_t size = 0;
    };

    explicit CInflatedEntries(uint64_t budget = 0, const wxString& file_folder = wxString())
        : m_left(budget), m_file_folder(file_folder)
    {
    }

    // Where the unnamed files go; empty when the entries are kept in memory only. A copy
    // of the caller's own: a string keeps the narrow form it is converted to, so threads
    // converting one string would write into it side by side.
    wxString FileFolder() const { return wxString(m_file_folder.wc_str()); }
    // No more files than this are kept open, so that the read always has descriptors for
    // its own files: the entries past them are kept in memory.
    static constexpr int MOST_FILES = 256;
    // Whether one more unnamed file may be kept; when it may, it is counted as kept.
    bool ReserveFile()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_file_folder.empty() || m_files == MOST_FILES)
            return false;
        ++m_files;
        return true;
    }

    void SetBudget(uint64_t budget)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_left = budget;
    }
    // Whether size bytes more fit in what is left of the budget; when they do, they are
    // counted as kept.
    bool Reserve(size_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (size > m_left)
            return false;
        m_left -= size;
        return true;
    }
    // The bytes of the entry at offset, reserved before.
    void Keep(wxFileOffset offset, Bytes bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kept[offset] = std::move(bytes);
    }
    // The bytes kept for the entry at offset, handed over (empty data when none).
    Bytes Take(wxFileOffset offset)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Bytes taken;
        const auto found = m_kept.find(offset);
        if (found != m_kept.end()) {
            taken = std::move(found->second);
            m_kept.erase(found);
        }
        return taken;
    }

private:
    std::mutex m_mutex;
    std::map<wxFileOffset, Bytes> m_kept;
    uint64_t m_left;
    const wxString m_file_folder;
    int m_files = 0;
};
