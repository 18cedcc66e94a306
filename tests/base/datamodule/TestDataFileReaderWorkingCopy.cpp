// The working copy around an open: the old one is moved out of the way and deleted in the
// background, the new one is whole when the open returns, opens in a row do not collide
// with the deleting, and what a crashed run was still deleting goes with the next open.
#include "CDataFileReader.h"
#include "CDataFileWriter.h"
#include "CDataModule.h"
#include "CDiscardedFolders.h"
#include "DataModuleTestPeer.h"
#include "RecordedBlocks.h"

#include "PlurimondDefines.h"
#include "ZvoTestFiles.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using P = CDataModuleTestPeer;

// Every file below folder with its bytes, by its path below folder.
std::map<wxString, std::string> FilesBelow(const wxString& folder)
{
    std::map<wxString, std::string> files;
    wxArrayString paths;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& path : paths)
        files[path.Mid(folder.length())] = zvotest::FileBytes(path);
    return files;
}

void WaitForTheDeleting(CDataModule& module)
{
    if (P::m_discarded_folders(module))
        P::m_discarded_folders(module)->Wait();
}

struct DataFileReaderWorkingCopyThreads : public ::testing::Test
{
    DataFileReaderWorkingCopyThreads()
    {
        zvotest::UseUserFolder(saved, dir.File("saved"));
        zvotest::AddRecordedBlock(saved, 0, 1000, 3000, 4, {500});
        zvotest::AddRecordedBlock(saved, 1, 200, 700, 2, {});
        saved.UpdateBlockList();
        CDataFileExtras extras;
        EXPECT_EQ(CDataFileWriter(saved, extras).Write(path, CDataFileWriter::Content::DATA, true), 0);
        zvotest::UseUserFolder(module, dir.File("user"));
    }

    // As the document opens a file: the whole file checked, the working copy emptied, then
    // the read.
    int Open(const wxString& file)
    {
        CDataFileReader reader(module, true, false);
        if (!reader.Open(file) || !reader.Check())
            return -1;
        const int emptied = module.DeleteTempFileFolder(reader.RoomBesideWorkingCopy());
        if (emptied != 0)
            return emptied;
        module.Reset();
        CDataFileExtras extras;
        return reader.Read(extras);
    }

    // The channels read have the samples saved, and their copies the bytes of the saved ones.
    void ExpectTheSavedChannels()
    {
        const auto& before = P::m_block_list(saved);
        const auto& after = P::m_block_list(module);
        ASSERT_EQ(after.size(), before.size());
        for (auto b = before.begin(), a = after.begin(); b != before.end(); ++b, ++a) {
            ASSERT_EQ((*a)->m_all_channels.size(), (*b)->m_all_channels.size());
            for (size_t c = 0; c < (*b)->m_all_channels.size(); ++c) {
                const int index = (*b)->m_all_channels[c]->GetChannelIndex();
                EXPECT_EQ(zvotest::Samples(*(*a)->m_all_channels[c]), zvotest::Samples(*(*b)->m_all_channels[c]));
                EXPECT_EQ(zvotest::FileBytes(CDataChannel::GetBufferFileName((*a)->m_block_folder, index)),
                          zvotest::FileBytes(CDataChannel::GetBufferFileName((*b)->m_block_folder, index)));
            }
        }
    }

    wxString Aside() const { return dir.File("user") + wxT("/") + DISCARDED_FILE_FOLDER; }

    zvotest::TempDir dir;
    const wxString path = dir.File("run.zvodata");
    CDataModule saved;
    CDataModule module;
};

// Opens in a row, each while the old copies may still be going: every open finds a whole
// working copy of its own, the same files each time, and once the deleting ends nothing
// of the old copies is left.
TEST_F(DataFileReaderWorkingCopyThreads, OpensInARowEachLeaveAWholeCopyAndTheOldOnesGo)
{
    ASSERT_EQ(Open(path), 0);
    const std::map<wxString, std::string> first = FilesBelow(module.GetCurrentFileFolder());
    ASSERT_FALSE(first.empty());
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Open(path), 0);
        EXPECT_TRUE(FilesBelow(module.GetCurrentFileFolder()) == first);
        ExpectTheSavedChannels();
    }
    WaitForTheDeleting(module);
    EXPECT_FALSE(wxFileName::Exists(Aside(), wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_TRUE(FilesBelow(module.GetCurrentFileFolder()) == first);
}

// A run killed while deleting left old copies aside: the next open deletes them too, and
// its own working copy is untouched.
TEST_F(DataFileReaderWorkingCopyThreads, WhatACrashedRunLeftAsideGoesWithTheNextOpen)
{
    for (const wxString left : {wxT("old1/blk0"), wxT("old4/blk3/Media")}) {
        ASSERT_TRUE(wxFileName::Mkdir(Aside() + wxT("/") + left, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(zvotest::WriteFileBytes(Aside() + wxT("/") + left + wxT("/CH000.dat"), std::string(5000, 'c')));
    }
    ASSERT_EQ(Open(path), 0);
    WaitForTheDeleting(module);
    EXPECT_FALSE(wxFileName::Exists(Aside(), wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
    ExpectTheSavedChannels();
}

// A file refused by the check leaves the working copy as it was and nothing aside.
TEST_F(DataFileReaderWorkingCopyThreads, ARefusedFileMovesNothingAside)
{
    ASSERT_EQ(Open(path), 0);
    WaitForTheDeleting(module);
    const std::map<wxString, std::string> before = FilesBelow(module.GetUserFolder());
    std::string bytes = zvotest::FileBytes(path);
    const size_t at = bytes.find("blk0//CH001.dat");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 200] = static_cast<char>(bytes[at + 200] ^ 0x5A);
    const wxString damaged = dir.File("damaged.zvodata");
    ASSERT_TRUE(zvotest::WriteFileBytes(damaged, bytes));
    EXPECT_EQ(Open(damaged), -1);
    WaitForTheDeleting(module);
    EXPECT_TRUE(FilesBelow(module.GetUserFolder()) == before);
    EXPECT_FALSE(wxDirExists(Aside()));
}

} // namespace
