#include "CChannelFileEntries.h"

#include "CBlockEntries.h"
#include "COnlineBlock.h"
#include "ZvoErrorCodes.h"

#include "CEntryLimitText.h"
#include "CInflatedEntries.h"
#include "CStreamCopy.h"
#include "CToolkitThread.h"
#include "CWholeEntryInflate.h"
#include "CZipArchiveReader.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// The entries of one channel of one block, read in archive order by one thread.
struct ChannelFiles
{
    CBlock* block = nullptr;
    std::vector<std::pair<wxString, std::unique_ptr<wxZipEntry>>> entries;
};

// What the reading threads share: the next group to take, and whether one failed (the
// others then stop at their next group).
struct ReadQueue
{
    ReadQueue(std::vector<ChannelFiles>& all, CInflatedEntries* kept) : groups(all), inflated(kept) {}

    std::vector<ChannelFiles>& groups;
    // The entries the check before the open kept as it inflated them; may be null.
    CInflatedEntries* inflated;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    // Why the first entry that unpacked past its limit was refused; guarded by `opening`.
    wxString refusal;
    // Reading the directory and opening an entry set entry dates, which the toolkit converts
    // through the C library's time zone state; one thread at a time does it. The
    // inflating, the copies and the samples, nearly all of the time, run side by side.
    std::mutex opening;
};

// What one thread reads the channel files with: the archive's stream, and the entry
// inflated whole where it comes out so.
struct GroupReaders
{
    GroupReaders(const wxString& path) : archive(path, wxConvUTF8), whole(path) {}

    CZipArchiveReader archive;
    CWholeEntryInflate whole;
};

// An entry no larger than the limit that was kept inflated, or inflates whole with its
// checksum, is read from memory; 1 when it is not one of those.
int ReadWholeEntry(GroupReaders& readers, CInflatedEntries* inflated, CBlock& block, const wxString& name,
                   const wxZipEntry& entry, uint64_t limit)
{
    if (entry.GetSize() < 0 || static_cast<uint64_t>(entry.GetSize()) > limit)
        return 1;
    const CInflatedEntries::Bytes kept = inflated ? inflated->Take(entry.GetOffset()) : CInflatedEntries::Bytes();
    const bool kept_whole = kept.size == static_cast<size_t>(entry.GetSize());
    const unsigned char* kept_file_bytes = kept.file && kept_whole ? kept.file->Map() : nullptr;
    int read = 0;
    if (kept.data && kept_whole)
        read = block.ReadChannelFileBytes(kept.data.get(), kept.size, name);
    else if (kept.file && kept_whole && (kept_file_bytes || kept.size == 0))
        read = block.ReadChannelFileBytes(kept_file_bytes, kept.size, name, kept.file.get());
    else if (readers.whole.Read(entry))
        read = block.ReadChannelFileBytes(readers.whole.Data(), readers.whole.Size(), name);
    else
        return 1;
    return read == 0 ? 0 : -1;
}

// Every entry of the group to its end, so that its CRC-32 is checked; none unpacks past
// what its block's points fill.
bool ReadGroup(GroupReaders& readers, ChannelFiles& group, ReadQueue& queue)
{
    CZipArchiveReader& archive = readers.archive;
    const uint64_t limit = group.block->ChannelEntryLimit();
    for (auto& entry : group.entries) {
        const int whole = ReadWholeEntry(readers, queue.inflated, *group.block, entry.first, *entry.second, limit);
        if (whole < 0)
            return false;
        if (whole == 0)
            continue;
        wxZipInputStream* zip = nullptr;
        {
            std::lock_guard<std::mutex> lock(queue.opening);
            zip = archive.OpenEntry(*entry.second, limit);
        }
        if (!zip)
            return false;
        const int read = group.block->ReadChannelFileEntry(*zip, entry.first);
        if (read != 0 || zip->GetLastError() == wxSTREAM_READ_ERROR || !CStreamCopy::Drain(*zip)) {
            if (archive.LimitExceeded()) {
                std::lock_guard<std::mutex> lock(queue.opening);
                if (queue.refusal.empty())
                    queue.refusal = EntryLimitText(
                        entry.first,
                        archive.DeclaredSizeExceeded() ? static_cast<uint64_t>(entry.second->GetSize()) : limit,
                        archive.DeclaredSizeExceeded() ? EntryLimitKind::DECLARED_SIZE : EntryLimitKind::BLOCK_POINTS);
            }
            return false;
        }
    }
    return true;
}

// One thread's share: groups taken from the queue through a stream of its own. The path
// is the thread's own copy: a string keeps the narrow form it is converted to.
void ReadGroups(wxString path, ReadQueue& queue)
{
    try {
        wxLogNull quiet; // on this thread: the toolkit's messages of a damaged entry stay unshown
        GroupReaders readers(path);
        if (!readers.archive.IsOpened()) {
            queue.failed = true;
            return;
        }
        for (size_t g = queue.next++; g < queue.groups.size() && !queue.failed; g = queue.next++) {
            if (!ReadGroup(readers, queue.groups[g], queue))
                queue.failed = true;
        }
    } catch (const std::exception&) {
        // Samples that do not fit in memory fail the load like a damaged entry.
        queue.failed = true;
    }
}

} // namespace

int CChannelFileEntries::Read(CBlockEntryParts& parts, const wxString& path,
                              const std::vector<const wxZipEntry*>& entries, wxString& refusal,
                              CInflatedEntries* inflated)
{
    // Blocks and their folders are made here, on this thread, in the order the entries come.
    std::map<std::pair<CBlock*, long>, size_t> group_of;
    std::vector<ChannelFiles> groups;
    for (const wxZipEntry* entry : entries) {
        wxString name = entry->GetName();
        wxString folder;
        COnlineBlock* block = CBlockEntries::BlockOfEntry(parts, name, folder);
        if (!block)
            return ERROR_CREATING_ONLINE_FOLDER;
        block->m_block_folder = folder;
        {
            wxLogNull quiet;
            if (!wxDirExists(folder) && !wxMkdir(folder, wxS_DIR_DEFAULT))
                return ERROR_CREATING_ONLINE_FOLDER;
        }
        const auto key = std::make_pair(static_cast<CBlock*>(block), CBlock::ChannelNumberOfEntry(name));
        auto found = group_of.find(key);
        if (found == group_of.end()) {
            found = group_of.emplace(key, groups.size()).first;
            groups.emplace_back();
            groups.back().block = block;
        }
        groups[found->second].entries.emplace_back(name, std::unique_ptr<wxZipEntry>(entry->Clone()));
    }
    if (groups.empty())
        return 0;

    ReadQueue queue(groups, inflated);
    // The toolkit's threads: the toolkit logs on them (quietly), which on a plain thread
    // would leave its state for the thread behind.
    CToolkitThread::RunOnThreads(groups.size(), UINT_MAX,
                                 [&path, &queue](size_t, size_t) { ReadGroups(wxString(path.wc_str()), queue); });
    refusal = queue.refusal;
    return queue.failed ? ERROR_OPENING_FOR_READING : 0;
}
