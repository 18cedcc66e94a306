// The channel files of a data file, read after its other entries by several threads, each
// through a stream of its own.
#include "DataModuleTestPeer.h"
#include "CToolkitZipOutput.h"
#include "RecordedBlocks.h"

#include "PlurimondDefines.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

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
int LoadBlocks(CDataModule& module, const wxString& path)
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
    const int result = module.LoadChannelFileEntries(path, channel_files, refusal);
    module.FinishReadingBlocks();
    return result;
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
    auto& before = P::m_block_list(saved);
    auto& after = P::m_block_list(loaded);
    ASSERT_EQ(after.size(), 2u);
    for (auto b = before.begin(), a = after.begin(); b != before.end(); ++b, ++a) {
        SCOPED_TRACE((*b)->m_block_number);
        EXPECT_EQ((*a)->m_block_number, (*b)->m_block_number);
        EXPECT_EQ((*a)->m_block_folder, zvotest::BlockFolder(loaded, (*b)->m_block_number));
        ASSERT_EQ((*a)->m_all_channels.size(), (*b)->m_all_channels.size());
        for (size_t c = 0; c < (*b)->m_all_channels.size(); ++c) {
            const int index = (*b)->m_all_channels[c]->GetChannelIndex();
            EXPECT_EQ(zvotest::Samples(*(*a)->m_all_channels[c]), zvotest::Samples(*(*b)->m_all_channels[c]));
            EXPECT_EQ(zvotest::FileBytes(CDataChannel::GetBufferFileName((*a)->m_block_folder, index)),
                      zvotest::FileBytes(CDataChannel::GetBufferFileName((*b)->m_block_folder, index)));
        }
    }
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

} // namespace
