// A block's folder in a data file: the entries the writer makes from the working folder,
// and the reader placing and loading them entry by entry.
#include "BlockFolderFixtures.h"
#include "CToolkitZipOutput.h"
#include "CBlock.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using zvotest::FileIn;
using zvotest::FolderBlock;
using Entries = zvotest::ZipEntries;

void WriteFileBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

struct WrittenBlock
{
    int result = -1;
    Entries entries;
    unsigned int sum = 0;
    unsigned int crc_sum = 0; // of the archive's directory
};

// The block written under "blk0/" into an archive, and the archive read back.
WrittenBlock WriteBlock(CBlock& block, const wxString& path)
{
    WrittenBlock written;
    {
        wxFileOutputStream file(path);
        wxZipOutputStream zip(file);
        CToolkitZipOutput entries(zip);
        written.result = block.WriteDataToZippedFile(entries, "blk0/", written.sum);
    }
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    written.entries = zvotest::EntriesOf(archive);
    written.crc_sum = archive.CrcSum();
    return written;
}

std::vector<wxString> Names(const Entries& entries)
{
    std::vector<wxString> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    return names;
}

// Each entry of an archive holding entries, handed to the block's reader in order; the
// first code that is not 0, else 0.
int ReadEntries(CBlock& block, const Entries& entries, const wxString& folder, const wxString& path)
{
    zvotest::WriteArchive(path, entries);
    int result = 0;
    zvotest::ForEachEntry(path, [&](wxZipInputStream& zip, const wxZipEntry& entry) {
        const int read = block.ReadDataFromZippedFile(zip, entry.GetName(), folder, nullptr);
        if (result == 0)
            result = read;
    });
    return result;
}

using zvotest::Samples;

TEST(BlockZipEntries, ABlockComesBackFromItsEntriesWithSamplesMarksAndFiles)
{
    zvotest::TempDir dir;
    const wxString folder = dir.File("blk0");
    wxMkdir(folder);
    auto block = FolderBlock(folder, false, 500, 1200, 3, {900, 5, 300});
    const WrittenBlock written = WriteBlock(*block, dir.File("a.zip"));
    ASSERT_EQ(written.result, 0);
    EXPECT_EQ(written.sum, written.crc_sum) << "every entry's checksum is counted once";
    std::vector<wxString> names = Names(written.entries);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.front(), "blk0//blk_setting.txt");
    EXPECT_EQ(names.back(), "blk0//marks.txt");
    std::sort(names.begin() + 1, names.end() - 1);
    EXPECT_EQ(names[1], "blk0//CH000.dat");
    EXPECT_EQ(names[3], "blk0//CH002.dat");
    EXPECT_EQ(written.entries.front().second.find("DSPL_TIME"), std::string::npos);
    const wxString first_channel = written.entries[1].first.AfterLast('/');
    EXPECT_TRUE(written.entries[1].second == zvotest::FileBytes(FileIn(folder, first_channel)))
        << "channel files are copied byte for byte";

    // Another writer's single separators read the same.
    Entries single = written.entries;
    for (auto& entry : single)
        entry.first.Replace("//", "/");
    for (const Entries& entries : {written.entries, single}) {
        CBlock read(0);
        const wxString target = dir.File("read");
        ASSERT_EQ(ReadEntries(read, entries, target, dir.File("b.zip")), 0);
        EXPECT_EQ(read.m_block_folder, target);
        ASSERT_EQ(read.m_all_channels.size(), 3u);
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(Samples(*read.m_all_channels[c]), Samples(*block->m_all_channels[c]));
        ASSERT_EQ(read.m_marks.size(), 3u);
        EXPECT_EQ(read.m_marks[0].m_sample_index, 5);
        EXPECT_EQ(read.m_marks[2].m_sample_index, 900);
        EXPECT_EQ(read.m_acq_settings.m_speed, 500);
        for (const char* name : {"blk_setting.txt", "marks.txt", "CH000.dat", "CH001.dat", "CH002.dat"})
            EXPECT_TRUE(wxFileExists(FileIn(target, name))) << name;
        EXPECT_EQ(zvotest::FileBytes(FileIn(target, "CH001.dat")), zvotest::FileBytes(FileIn(folder, "CH001.dat")));
        wxFileName::Rmdir(target, wxPATH_RMDIR_RECURSIVE);
    }
}

TEST(BlockZipEntries, TheWriterStoresWhatTheWorkingFolderHolds)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CBlock>(const wxString& folder)> make;
        int result;
        std::vector<wxString> names; // without the channel files' order
    };
    const Case cases[] = {
        {"no working folder and no samples",
         [](const wxString& folder) {
             auto block = FolderBlock(folder, false, 100, 0, 1, {});
             block->m_block_folder.clear();
             return block;
         },
         0,
         {"blk0//blk_setting.txt", "blk0//marks.txt"}},
        {"no working folder but samples in memory",
         [](const wxString& folder) {
             auto block = FolderBlock(folder, false, 100, 10, 1, {});
             block->m_block_folder.clear();
             return block;
         },
         16,
         {"blk0//blk_setting.txt"}},
        {"text data",
         [](const wxString& folder) { return FolderBlock(folder, true, 100, 10, 2, {}); },
         0,
         {"blk0//blk_setting.txt", "blk0//data.txt", "blk0//marks.txt"}},
        {"channel files beside a text data file",
         [](const wxString& folder) {
             auto block = FolderBlock(folder, false, 100, 10, 1, {});
             WriteFileBytes(FileIn(folder, DATA_FILE), "stale");
             return block;
         },
         0,
         {"blk0//blk_setting.txt", "blk0//CH000.dat", "blk0//marks.txt"}},
        {"a channel file gone",
         [](const wxString& folder) {
             auto block = FolderBlock(folder, false, 100, 10, 2, {});
             wxRemoveFile(FileIn(folder, "CH001.dat"));
             return block;
         },
         16,
         {"blk0//blk_setting.txt"}},
        {"a video",
         [](const wxString& folder) {
             auto block = FolderBlock(folder, false, 100, 10, 1, {});
             WriteFileBytes(FileIn(folder, VIDEOCAPTURE_FILE), "video");
             return block;
         },
         0,
         {"blk0//blk_setting.txt", "blk0//CH000.dat", "blk0//marks.txt", "blk0//pmvideo.mp4",
          "blk0//videocapture.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zvotest::TempDir dir;
        const wxString folder = dir.File("blk0");
        wxMkdir(folder);
        auto block = c.make(folder);
        const WrittenBlock written = WriteBlock(*block, dir.File("a.zip"));
        EXPECT_EQ(written.result, c.result);
        EXPECT_EQ(Names(written.entries), c.names);
        EXPECT_EQ(written.sum, written.crc_sum);
    }
}

TEST(BlockZipEntries, TheReaderPlacesEachEntryAndLoadsWhatHasAChannel)
{
    zvotest::TempDir dir;
    const wxString source = dir.File("source");
    wxMkdir(source);
    auto text_block = FolderBlock(source, true, 100, 40, 2, {});
    const std::string settings = zvotest::FileBytes(FileIn(source, BLK_SETTING_FILE));
    const std::string channel = [&] {
        auto block = FolderBlock(dir.File("one"), false, 100, 40, 1, {}, false);
        return zvotest::FileBytes(FileIn(dir.File("one"), "CH000.dat"));
    }();
    struct Case
    {
        const char* what;
        Entries entries;
        wxString folder;
        int result;
        size_t loaded_points; // of raw channel 0
        std::vector<wxString> files;
    };
    // Sixty rows, while the settings count forty.
    std::string rows = zvotest::FileBytes(FileIn(source, DATA_FILE));
    for (int i = 40; i < 60; ++i)
        rows += "1\t2\n";
    wxMkdir(dir.File("one"));
    const Case cases[] = {
        {"a computed channel's file is copied, not loaded",
         {{"blk0/blk_setting.txt", settings}, {"blk0/CH130.dat", channel}},
         dir.File("a"),
         0,
         0,
         {"CH130.dat", "blk_setting.txt"}},
        {"a name too short or with folders is left alone",
         {{"blk0/blk_setting.txt", settings}, {"blk0/x/y.dat", channel}, {"b.dat", channel}},
         dir.File("b"),
         0,
         0,
         {"blk_setting.txt"}},
        {"text data with more rows than the settings count",
         {{"blk0//blk_setting.txt", settings}, {"blk0//data.txt", rows}},
         dir.File("c"),
         0,
         40,
         {"blk_setting.txt", "data.txt"}},
        {"a folder that cannot be made", {{"blk0/blk_setting.txt", settings}}, dir.File("none") + "/blk0", 45, 0, {}},
        {"marks only: the file holds the header", {{"blk0/marks.txt", "header\n"}}, dir.File("d"), 0, 0, {"marks.txt"}},
        {"a video with its record",
         {{"blk0/pmvideo.mp4", "frames"},
          {"blk0/videocapture.txt", "BEGIN_VIDEOCAPTURE_DATA_SETTINGS\nVIDEOCAPTURE_TIME_OFFSET^1.5^\n"}},
         dir.File("e"),
         0,
         0,
         {"pmvideo.mp4", "videocapture.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBlock block(0);
        EXPECT_EQ(ReadEntries(block, c.entries, c.folder, dir.File("in.zip")), c.result);
        if (c.loaded_points > 0) {
            ASSERT_FALSE(block.m_all_channels.empty());
            EXPECT_EQ(block.m_all_channels[0]->GetNumPointsInChannel(), c.loaded_points);
            EXPECT_EQ(block.m_acq_settings.m_num_points, static_cast<int64_t>(c.loaded_points));
        }
        if (c.result == 45)
            EXPECT_FALSE(wxDirExists(c.folder));
        else
            EXPECT_EQ(zvotest::FolderEntries(c.folder), wxArrayString(c.files.size(), c.files.data()));
    }
    EXPECT_EQ(zvotest::FileBytes(dir.File("e") + "/pmvideo.mp4"), "frames");
    // The rewritten marks file holds only the header of the entry's marks.
    EXPECT_EQ(zvotest::FileBytes(dir.File("d") + "/marks.txt"),
              "MarkValue,\tBlockNumber,\tDatapointIndex,\tChannel,\tPosition,\tWidth,\n");
}

TEST(BlockZipEntries, AVideoThatCannotBeCopiedFailsTheLoad)
{
    zvotest::TempDir dir;
    const wxString folder = dir.File("blk0");
    wxMkdir(folder);
    // A folder stands where the video would go.
    wxMkdir(FileIn(folder, VIDEOCAPTURE_FILE));
    CBlock block(0);
    EXPECT_EQ(ReadEntries(block, {{"blk0/pmvideo.mp4", "frames"}}, folder, dir.File("in.zip")), 16);
}

} // namespace
