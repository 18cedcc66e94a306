// The channel files of a data file, read after its other entries by several threads, each
// through a stream of its own.
#include "DataModuleTestPeer.h"
#include "CToolkitZipOutput.h"
#include "CDataFileCheck.h"
#include "CInflatedEntries.h"
#include "CToolkitThread.h"
#include "CUnnamedFile.h"
#include "CZipArchiveReader.h"
#include "RecordedBlocks.h"

#include "PlurimondDefines.h"
#include "ZvoHeapInUse.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// The block entries as the blocks piece writes them.
void SaveBlocks(CDataModule& module, const wxString& path)
{
    wxFileOutputStream file(path);
    wxZipOutputStream zip(file);
    CToolkitZipOutput entries(zip);
    unsigned int sum = 0;
    ASSERT_EQ(module.SaveFilePieces(entries, sum, CDataModule::PIECE_BLOCKS, false), 0);
}

// As the document reads a file: every other entry through its piece, in order, then the
// channel files all together.
int LoadBlocks(CDataModule& module, const wxString& path, CInflatedEntries* inflated = nullptr)
{
    std::vector<std::unique_ptr<wxZipEntry>> directory;
    {
        wxFFileInputStream file(path, "rb");
        wxZipInputStream zip(file);
        for (wxZipEntry* entry = zip.GetNextEntry(); entry; entry = zip.GetNextEntry())
            directory.emplace_back(entry);
    }
    zvotest::ForEachEntry(path, [&](wxZipInputStream& zip, const wxZipEntry& entry) {
        wxString name = entry.GetName();
        if (!CBlock::IsChannelFileEntry(name))
            module.LoadFilePiece(zip, CDataModule::PIECE_BLOCKS, name, false);
    });
    std::vector<const wxZipEntry*> channel_files;
    for (const auto& entry : directory) {
        if (CBlock::IsChannelFileEntry(entry->GetName()))
            channel_files.push_back(entry.get());
    }
    wxString refusal;
    const int result = module.LoadChannelFileEntries(path, channel_files, refusal, inflated);
    module.FinishReadingBlocks();
    return result;
}

// Every channel of every block of loaded has the samples and the copy of its counterpart
// in saved; the number of channels compared.
size_t ExpectSameChannelsAndCopies(CDataModule& saved, CDataModule& loaded)
{
    auto& before = P::m_block_list(saved);
    auto& after = P::m_block_list(loaded);
    EXPECT_EQ(after.size(), before.size());
    size_t compared = 0;
    for (auto b = before.begin(), a = after.begin(); b != before.end() && a != after.end(); ++b, ++a) {
        SCOPED_TRACE((*b)->m_block_number);
        EXPECT_EQ((*a)->m_block_number, (*b)->m_block_number);
        EXPECT_EQ((*a)->m_block_folder, zvotest::BlockFolder(loaded, (*b)->m_block_number));
        EXPECT_EQ((*a)->m_all_channels.size(), (*b)->m_all_channels.size());
        for (size_t c = 0; c < (*b)->m_all_channels.size() && c < (*a)->m_all_channels.size(); ++c) {
            const int index = (*b)->m_all_channels[c]->GetChannelIndex();
            EXPECT_EQ(zvotest::Samples(*(*a)->m_all_channels[c]), zvotest::Samples(*(*b)->m_all_channels[c]));
            EXPECT_EQ(zvotest::FileBytes(CDataChannel::GetBufferFileName((*a)->m_block_folder, index)),
                      zvotest::FileBytes(CDataChannel::GetBufferFileName((*b)->m_block_folder, index)));
            ++compared;
        }
    }
    return compared;
}

struct DataModuleChannelFilesThreads : public ::testing::Test
{
    DataModuleChannelFilesThreads()
    {
        zvotest::UseUserFolder(saved, dir.File("saved"));
        zvotest::UseUserFolder(loaded, dir.File("loaded"));
        // More channels than most machines have cores, of two blocks at different speeds.
        zvotest::AddRecordedBlock(saved, 0, 1000, 4000, 12, {});
        zvotest::AddRecordedBlock(saved, 1, 100, 300, 3, {});
    }
    zvotest::TempDir dir;
    CDataModule saved;
    CDataModule loaded;
};

TEST_F(DataModuleChannelFilesThreads, EveryChannelOfEveryBlockComesBackWithItsCopy)
{
    const wxString path = dir.File("run.zip");
    SaveBlocks(saved, path);
    ASSERT_EQ(LoadBlocks(loaded, path), 0);
    ASSERT_EQ(P::m_block_list(loaded).size(), 2u);
    EXPECT_EQ(ExpectSameChannelsAndCopies(saved, loaded), 15u);
    wxString refusal;
    EXPECT_EQ(loaded.LoadChannelFileEntries(path, {}, refusal), 0) << "no channel files: nothing to do";
}

TEST_F(DataModuleChannelFilesThreads, ADamagedChannelEntryGives16)
{
    const wxString path = dir.File("run.zip");
    SaveBlocks(saved, path);
    // A byte inside the deflated samples of one channel of the first block.
    std::string bytes = zvotest::FileBytes(path);
    const size_t at = bytes.find("blk0//CH007.dat");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 300] = static_cast<char>(bytes[at + 300] ^ 0x5A);
    {
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
    }
    EXPECT_EQ(LoadBlocks(loaded, path), 16);
}

// The check and the reading run on several threads, on which the toolkit logs: opening the
// file again and again keeps nothing of them (a plain thread left about 1.7 kB of the
// toolkit's state behind for good, two for every core at each open).
TEST_F(DataModuleChannelFilesThreads, OpeningAgainAndAgainKeepsNothingOfTheReadingThreads)
{
    const wxString path = dir.File("run.zip");
    SaveBlocks(saved, path);
    const auto open = [&] {
        CDataModule module;
        zvotest::UseUserFolder(module, loaded.GetUserFolder());
        CZipArchiveReader archive(path, wxConvUTF8);
        ASSERT_TRUE(archive.ReadDirectory());
        ASSERT_EQ(CDataFileCheck::EntriesFailure(archive, path, nullptr, nullptr), wxString());
        ASSERT_EQ(LoadBlocks(module, path), 0);
        ASSERT_EQ(module.DeleteTempFileFolder(), 0);
    };
    // Each open on a thread of its own, so that the C library's cache of the blocks a thread
    // freed goes with it; the first opens fill the toolkit's and the library's caches.
    const auto open_on_a_thread = [&open] { CToolkitThread thread(open); };
    for (int n = 0; n < 5; ++n)
        open_on_a_thread();
    constexpr size_t OPENS = 30;
    const size_t before = zvotest::HeapInUse();
    for (size_t n = 0; n < OPENS; ++n)
        open_on_a_thread();
    const size_t after = zvotest::HeapInUse();
    EXPECT_LT(after, before + OPENS * 256) << (after - before) / OPENS << " bytes kept an open";
}

// The channel files the check before an open kept, in memory, as unnamed files on the
// working folder's disk, or not at all (a budget too small for any): the same samples and
// the same copies, and nothing else left in the working folder, also when it held the copies
// of another file before.
TEST_F(DataModuleChannelFilesThreads, EveryWayOfKeepingTheCheckedEntriesGivesTheSameSamplesAndCopies)
{
    const wxString path = dir.File("run.zip");
    SaveBlocks(saved, path);
    ASSERT_EQ(LoadBlocks(loaded, path), 0);
    const bool unnamed_files = CUnnamedFile(loaded.GetCurrentFileFolder()).IsOk();
    struct Way
    {
        const char* name;
        uint64_t budget;
        bool files;
    };
    for (const Way& way : {Way{"in memory", UINT64_MAX, false}, Way{"as unnamed files", 0, true},
                           Way{"past the budget", 1000, false}, Way{"files or memory", 200000, true}}) {
        SCOPED_TRACE(way.name);
        if (way.files && !unnamed_files)
            continue;
        CDataModule module;
        zvotest::UseUserFolder(module, loaded.GetUserFolder());
        CInflatedEntries kept(way.budget, way.files ? loaded.GetCurrentFileFolder() : wxString());
        CZipArchiveReader archive(path, wxConvUTF8);
        ASSERT_TRUE(archive.ReadDirectory());
        const auto channel_file = [](const wxZipEntry& entry) { return CBlock::IsChannelFileEntry(entry.GetName()); };
        ASSERT_EQ(CDataFileCheck::EntriesFailure(archive, path, channel_file, &kept), wxString());
        ASSERT_EQ(module.DeleteTempFileFolder(), 0);
        ASSERT_EQ(LoadBlocks(module, path, &kept), 0);
        const size_t files = ExpectSameChannelsAndCopies(saved, module);
        // The copies and the blocks' text files, nothing more.
        wxArrayString left;
        wxDir::GetAllFiles(module.GetCurrentFileFolder(), &left, wxEmptyString,
                           wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        size_t copies = 0;
        for (const wxString& file : left) {
            copies += file.EndsWith(wxT(".dat")) ? 1 : 0;
            EXPECT_TRUE(file.EndsWith(wxT(".dat")) || file.EndsWith(wxT(".txt"))) << file;
        }
        EXPECT_EQ(copies, files);
    }
}

} // namespace
