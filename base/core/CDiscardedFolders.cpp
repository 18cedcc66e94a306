#include "CDiscardedFolders.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names tried in an aside folder before a discard gives up.
constexpr unsigned long NAMES_TRIED = 1000;

std::string NarrowPath(const wxString& path)
{
    const wxScopedCharBuffer narrow = path.fn_str();
    return std::string(narrow.data(), narrow.length());
}

bool IsRealFolder(const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

bool EntryExists(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // An entry whose state cannot be told counts as there: its name is not taken.
    return status.type() != fs::file_type::not_found;
}

std::vector<fs::path> EntriesOf(const fs::path& folder)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    return entries;
}

} // namespace

CDiscardedFolders::~CDiscardedFolders()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_held = false;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CDiscardedFolders::Discard(const wxString& folder, const wxString& aside)
{
    const fs::path from(NarrowPath(folder));
    const fs::path into(NarrowPath(aside));
    if (into.empty())
        return false;
    if (m_asides_seen.insert(into.string()).second)
        RemoveLeftovers(into.string());
    if (from.empty() || !IsRealFolder(from))
        return false;
    // Under the lock: the thread removes an emptied aside folder only between two moves.
    std::unique_lock<std::mutex> lock(m_mutex);
    std::error_code error;
    if (!IsRealFolder(into) && !fs::create_directory(into, error))
        return false;
    for (unsigned long tried = 0; tried < NAMES_TRIED; ++tried) {
        const fs::path target = into / ("old" + std::to_string(++m_last_name));
        if (EntryExists(target))
            continue;
        fs::rename(from, target, error);
        if (error)
            break;
        lock.unlock();
        Enqueue(target.string());
        return true;
    }
    // Nothing was moved: an aside folder made for it goes again (it is empty).
    fs::remove(into, error);
    return false;
}

void CDiscardedFolders::RemoveLeftovers(const std::string& aside)
{
    const fs::path into(aside);
    if (!IsRealFolder(into))
        return;
    const std::vector<fs::path> entries = EntriesOf(into);
    for (const fs::path& entry : entries)
        Enqueue(entry.string());
    // An aside folder left empty goes too.
    if (entries.empty()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::error_code error;
        fs::remove(into, error);
    }
}

void CDiscardedFolders::Wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_held = false;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void CDiscardedFolders::Hold()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held = true;
}

void CDiscardedFolders::Resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = false;
    }
    m_changed.notify_all();
}

void CDiscardedFolders::Settle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy && (m_queue.empty() || m_held); });
}

void CDiscardedFolders::Enqueue(const std::string& path)
{
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            m_queue.push_back(path);
            if (!m_thread.joinable())
                m_thread = std::thread(&CDiscardedFolders::Run, this);
            queued = true;
        } catch (const std::exception&) {
            if (!m_queue.empty() && m_queue.back() == path)
                m_queue.pop_back();
        }
    }
    m_changed.notify_all();
    // Without a thread the folder is deleted here and now, as before it could be moved.
    if (!queued)
        RemoveTree(path);
}

void CDiscardedFolders::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || (!m_queue.empty() && !m_held); });
        if (m_stop)
            return;
        const fs::path path(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        RemoveTree(path.string());
        lock.lock();
        m_busy = false;
        // The aside folder goes once it is empty (the removal fails while it holds more).
        std::error_code error;
        fs::remove(path.parent_path(), error);
        m_changed.notify_all();
    }
}

void CDiscardedFolders::RemoveTree(const std::string& path)
{
    if (IsRealFolder(path)) {
        for (const fs::path& entry : EntriesOf(path))
            RemoveTree(entry.string());
    }
    std::error_code error;
    fs::remove(path, error);
}
