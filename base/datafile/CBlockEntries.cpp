#include "CBlockEntries.h"

#include "COnlineBlock.h"
#include "CZipArchiveOutput.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/zipstrm.h>

#include <algorithm>

namespace {

// The block with that number, appended as a copy of the template when there is none.
COnlineBlock& BlockNumbered(CBlockEntryParts& parts, int number)
{
    for (const std::unique_ptr<COnlineBlock>& block : parts.blocks) {
        if (block->m_block_number == number)
            return *block;
    }
    auto block = std::make_unique<COnlineBlock>(parts.block_template);
    block->m_block_number = number;
    parts.blocks.push_back(std::move(block));
    return *parts.blocks.back();
}

} // namespace

int CBlockEntries::Write(const std::list<std::unique_ptr<COnlineBlock>>& blocks, CZipArchiveOutput& zip,
                         unsigned int& checksum)
{
    int n = 0;
    for (const std::unique_ptr<COnlineBlock>& block : blocks) {
        const wxString prefix = BLOCK_FOLDER_PREFIX + wxString::Format(wxT("%d"), n) + wxT("/");
        const int result = block->WriteDataToZippedFile(zip, prefix, checksum);
        if (result != 0)
            return result;
        ++n;
    }
    return 0;
}

uint64_t CBlockEntries::StoredFileBytes(const std::list<std::unique_ptr<COnlineBlock>>& blocks)
{
    uint64_t bytes = 0;
    for (const std::unique_ptr<COnlineBlock>& block : blocks)
        bytes += block->GetZippedFileBytes();
    return bytes;
}

int CBlockEntries::Read(CBlockEntryParts& parts, wxZipInputStream& zip, wxString& entry_name)
{
    wxString folder;
    COnlineBlock* found = BlockOfEntry(parts, entry_name, folder);
    // Without a current-file folder the block folder would land in the root folder.
    if (!found)
        return ERROR_CREATING_ONLINE_FOLDER;
    COnlineBlock& block = *found;
    const int number_read = block.m_block_number;
    std::vector<int>& early = parts.read.read_before_settings;
    if (CBlock::IsChannelFileEntry(entry_name) && block.m_all_channels.empty() &&
        std::find(early.begin(), early.end(), number_read) == early.end())
        early.push_back(number_read);
    return block.ReadDataFromZippedFile(zip, entry_name, folder, parts.progress);
}

// "x/blk3/CH001.dat" becomes "blk3/CH001.dat" and goes to block 3 in the folder "blk3" of
// the current-file folder.
COnlineBlock* CBlockEntries::BlockOfEntry(CBlockEntryParts& parts, wxString& entry_name, wxString& folder)
{
    const int start = entry_name.Find(BLOCK_FOLDER_PREFIX);
    if (start != wxNOT_FOUND)
        entry_name = entry_name.Mid(static_cast<size_t>(start));
    const wxString token = entry_name.BeforeFirst(wxFileName::GetPathSeparator());
    long number = -1;
    if (!token.Mid(BLOCK_FOLDER_PREFIX.length()).ToLong(&number, 10))
        number = -1;
    if (parts.current_file_folder.empty())
        return nullptr;
    parts.read.read_from_file = true;
    folder = parts.current_file_folder + wxFileName::GetPathSeparator() + token;
    return &BlockNumbered(parts, static_cast<int>(number));
}

int CBlockEntries::FinishReading(CBlockEntryParts& parts)
{
    int result = 0;
    for (int number : parts.read.read_before_settings) {
        for (const std::unique_ptr<COnlineBlock>& block : parts.blocks) {
            if (block->m_block_number != number || block->m_all_channels.empty())
                continue;
            const int read = block->ReadDataFromFolder(parts.progress, wxString(), -1);
            if (result == 0)
                result = read;
            break;
        }
    }
    parts.read = CBlockEntriesRead();
    return result;
}
