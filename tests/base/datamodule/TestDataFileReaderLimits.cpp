// Files that would unpack past what their blocks hold or past the working folder's free
// space: refused with the reason, the working folder left without their copies.
#include "CBlock.h"
#include "CDataFileReader.h"
#include "CDataFileWriter.h"
#include "CDataModule.h"
#include "DataModuleTestPeer.h"
#include "RecordedBlocks.h"

#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Every file below folder and their bytes in all.
uint64_t BytesBelow(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    uint64_t bytes = 0;
    for (const wxString& file : files)
        bytes += static_cast<uint64_t>(wxFileName::GetSize(file).GetValue());
    return bytes;
}

wxString Joined(const std::vector<wxString>& messages)
{
    wxString all;
    for (const wxString& message : messages)
        all += message + wxT("\n");
    return all;
}

struct DataFileReaderLimits : public ::testing::Test
{
    DataFileReaderLimits()
    {
        zvotest::UseUserFolder(module, dir.File("user"));
        // One block of 1000 points in two channels: channel files of about 10 kB each.
        zvotest::AddRecordedBlock(module, 0, 1000, 1000, 2, {500});
        module.UpdateBlockList();
        EXPECT_EQ(CDataFileWriter(module, extras).Write(dir.File("real.zvodata"), CDataFileWriter::Content::DATA, true),
                  0);
        real = zvotest::ReadArchive(dir.File("real.zvodata"));
    }

    // The real file again with the first channel file of its block replaced by `bytes`
    // bytes of zeros (a few hundred kB deflated), the checksum comment matching when asked.
    wxString Bomb(const wxString& name, uint64_t bytes, bool matching_checksum, wxString& bombed)
    {
        const wxString path = dir.File(name);
        wxFFileOutputStream file(path, "wb");
        // The fastest packing: zeros pack well at every level.
        wxZipOutputStream zip(file, 1, wxConvUTF8);
        unsigned int sum = 0;
        for (const zvotest::ArchiveEntry& entry : real.entries) {
            zip.PutNextEntry(entry.name);
            if (!bombed.empty() || !entry.name.StartsWith(wxT("blk0")) || !CBlock::IsChannelFileEntry(entry.name)) {
                zip.Write(entry.bytes.data(), entry.bytes.size());
                sum += entry.crc;
                continue;
            }
            bombed = entry.name;
            const std::string zeros(1 << 20, '\0');
            uLong crc = crc32(0L, Z_NULL, 0);
            for (uint64_t written = 0; written < bytes; written += zeros.size()) {
                zip.Write(zeros.data(), zeros.size());
                crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
            }
            sum += static_cast<unsigned int>(crc);
        }
        m_comment = matching_checksum ? wxString::Format(wxT("%u"), sum) : wxString();
        zip.SetComment(m_comment);
        zip.Close();
        return path;
    }

    zvotest::TempDir dir;
    CDataModule module;
    CDataFileExtras extras;
    zvotest::Archive real;
    // The comment of the last archive Bomb made.
    wxString m_comment;
};

} // namespace

// The archive's bytes without their comment.
std::string WithoutComment(std::string bytes, size_t comment_length)
{
    bytes.resize(bytes.size() - comment_length);
    bytes[bytes.size() - 2] = 0;
    bytes[bytes.size() - 1] = 0;
    return bytes;
}

// A channel file that unpacks to 1 GiB in a block of 1000 points: refused as soon as it
// passes what the points fill, with a checksum comment that matches or without one, and its
// copy is gone from the working folder.
TEST_F(DataFileReaderLimits, AChannelFilePastItsBlocksPointsIsRefused)
{
    wxString bombed;
    const wxString with_sum = Bomb(wxT("bomb-sum.zvodata"), uint64_t(1) << 30, true, bombed);
    ASSERT_FALSE(bombed.empty());
    ASSERT_LT(wxFileName::GetSize(with_sum).GetValue(), 16 << 20);
    const wxString plain = dir.File("bomb.zvodata");
    ASSERT_FALSE(m_comment.empty());
    std::ofstream(plain.ToStdString(), std::ios::binary)
        << WithoutComment(zvotest::FileBytes(with_sum), m_comment.length());
    const uint64_t limit = CDataModuleTestPeer::m_block_list(module).front()->ChannelEntryLimit();
    ASSERT_LT(limit, uint64_t(1) << 20);

    for (bool matching : {false, true}) {
        SCOPED_TRACE(matching);
        CDataModule again;
        zvotest::UseUserFolder(again, dir.File(matching ? wxT("user-sum") : wxT("user-plain")));
        CDataFileReader reader(again, true, false);
        ASSERT_TRUE(reader.Open(matching ? with_sum : plain));
        EXPECT_EQ(reader.HasChecksum(), matching);
        EXPECT_EQ(reader.ChecksumMatches(), matching);
        CDataFileExtras read;
        EXPECT_EQ(reader.Read(read), ERROR_OPENING_FOR_READING);
        const wxString messages = Joined(reader.Messages());
        EXPECT_TRUE(messages.Contains(bombed)) << messages;
        EXPECT_TRUE(messages.Contains(wxT("points"))) << messages;
        EXPECT_TRUE(messages.Contains(wxString::Format(wxT("%llu"), static_cast<unsigned long long>(limit))))
            << messages;
        // No copy of the entry, and no more in the working folder than the real file's
        // other entries.
        const wxString copy = zvotest::BlockFolder(again, 0) + wxFILE_SEP_PATH + wxFileName(bombed).GetFullName();
        EXPECT_FALSE(wxFileExists(copy)) << copy;
        EXPECT_LT(BytesBelow(again.GetCurrentFileFolder()), uint64_t(1) << 20);
    }
    // The real file reads as ever.
    CDataModule again;
    zvotest::UseUserFolder(again, dir.File("user-real"));
    CDataFileReader reader(again, true, false);
    ASSERT_TRUE(reader.Open(dir.File("real.zvodata")));
    CDataFileExtras read;
    EXPECT_EQ(reader.Read(read), 0) << Joined(reader.Messages());
}

// An entry of no kind the reader knows, as a later version of the program may write,
// unpacking past 256 MiB: refused there, not read to its end.
TEST_F(DataFileReaderLimits, AnEntryPastTheTextLimitIsRefused)
{
    const wxString path = dir.File("later.zvodata");
    {
        wxFFileOutputStream file(path, "wb");
        wxZipOutputStream zip(file, 1, wxConvUTF8);
        for (const zvotest::ArchiveEntry& entry : real.entries) {
            zip.PutNextEntry(entry.name);
            zip.Write(entry.bytes.data(), entry.bytes.size());
        }
        zip.PutNextEntry(wxT("later/feature.txt"));
        const std::string zeros(1 << 20, '\0');
        for (int n = 0; n < 257; ++n)
            zip.Write(zeros.data(), zeros.size());
        zip.Close();
    }
    CDataModule again;
    zvotest::UseUserFolder(again, dir.File("user-later"));
    CDataFileReader reader(again, true, false);
    ASSERT_TRUE(reader.Open(path));
    CDataFileExtras read;
    EXPECT_EQ(reader.Read(read), ERROR_OPENING_FOR_READING);
    const wxString messages = Joined(reader.Messages());
    EXPECT_TRUE(messages.Contains(wxT("later/feature.txt"))) << messages;
    EXPECT_TRUE(messages.Contains(wxT("268435456"))) << messages;
}

namespace {

// The real file with 5,000 entries more, each saying it unpacks to almost 4 GiB: 20 TB in
// all, more than any disk holds.
void WriteHugeArchive(const zvotest::Archive& real, const wxString& path)
{
    zvotest::ZipEntries entries = zvotest::EntriesOf(real);
    for (int n = 0; n < 5000; ++n)
        entries.emplace_back(wxString::Format(wxT("Media/pad%d.png"), n), "x");
    zvotest::WriteArchive(path, entries);
    std::string bytes = zvotest::FileBytes(path);
    const std::string signature("PK\x01\x02", 4);
    int patched = 0;
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
        const auto name_length = static_cast<size_t>(static_cast<unsigned char>(bytes[at + 28]) |
                                                     (static_cast<unsigned char>(bytes[at + 29]) << 8));
        if (bytes.compare(at + 46, 9, "Media/pad") != 0 || name_length < 9)
            continue;
        for (int k = 0; k < 4; ++k)
            bytes[at + 24 + k] = static_cast<char>(k == 0 ? 0xF0 : 0xFF);
        ++patched;
    }
    ASSERT_EQ(patched, 5000);
    std::ofstream(path.ToStdString(), std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

// Entries whose directory sizes add up to more than any disk holds: refused before any
// entry is read, with a message that names the working folder, which stays as it was.
TEST_F(DataFileReaderLimits, AFileThatCannotFitTheWorkingFolderIsRefusedFirst)
{
    const wxString path = dir.File("huge.zvodata");
    WriteHugeArchive(real, path);

    CDataModule again;
    zvotest::UseUserFolder(again, dir.File("user-huge"));
    const wxString marker = again.GetCurrentFileFolder() + wxFILE_SEP_PATH + wxT("kept.txt");
    wxFFile(marker, "wb").Write(std::string("kept").data(), 4);
    CDataFileReader reader(again, true, false);
    ASSERT_TRUE(reader.Open(path));
    CDataFileExtras read;
    EXPECT_EQ(reader.Read(read), ERROR_OPENING_FOR_WRITING);
    const wxString messages = Joined(reader.Messages());
    EXPECT_TRUE(messages.Contains(again.GetCurrentFileFolder())) << messages;
    EXPECT_TRUE(messages.Contains(wxT("free"))) << messages;
    wxArrayString left;
    wxDir::GetAllFiles(again.GetCurrentFileFolder(), &left, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u) << Joined(std::vector<wxString>(left.begin(), left.end()));
}

// The check before an open makes the one room check of an open into the module, counting
// the working copy that the open empties first: a disk without room for the file even then
// gets the read's own code and message, before the module changes; a disk that has room
// only once the old copy is gone opens the file, and the read that follows the check makes
// no second check (the channel files the check kept on the disk already fill some of it).
TEST_F(DataFileReaderLimits, TheCheckBeforeAnOpenCountsTheWorkingCopyItEmptiesAndIsTheOnlyRoomCheck)
{
    const wxString path = dir.File("real.zvodata");
    const uint64_t unpacked = [&] {
        uint64_t bytes = 0;
        for (const zvotest::ArchiveEntry& entry : real.entries)
            bytes += entry.bytes.size();
        return bytes;
    }();
    const uint64_t spare = uint64_t(16) << 20;
    // The working copy of a file read before: as large as this file's entries.
    CDataModule again;
    zvotest::UseUserFolder(again, dir.File("user-again"));
    {
        CDataFileReader first(again, true, false);
        ASSERT_TRUE(first.Open(path));
        CDataFileExtras read;
        ASSERT_EQ(first.Read(read), 0) << Joined(first.Messages());
    }
    const uint64_t old_copy = BytesBelow(again.GetCurrentFileFolder());
    uint64_t channel_files = 0;
    for (const zvotest::ArchiveEntry& entry : real.entries)
        channel_files += CBlock::IsChannelFileEntry(entry.name) ? entry.bytes.size() : 0;
    ASSERT_GT(channel_files, 0u);
    ASSERT_GT(old_copy, channel_files);
    struct Disk
    {
        const char* what;
        uint64_t free;
        bool opens;
    };
    for (const Disk& disk : {Disk{"room only once the old copy is gone", unpacked + spare - old_copy / 2, true},
                             Disk{"no room even then", spare / 2, false}}) {
        SCOPED_TRACE(disk.what);
        CDataFileReader reader(again, true, false);
        // The disk frees what leaves the working folder, and after a check that passed holds
        // the channel files it kept (at most: some may be kept in memory).
        const uint64_t before = BytesBelow(again.GetCurrentFileFolder());
        bool checked = false;
        reader.SetFreeSpaceQuery([&](const wxString&, uint64_t& free_bytes) {
            const uint64_t now = BytesBelow(again.GetCurrentFileFolder());
            free_bytes = disk.free + before - std::min(before, now) - (checked ? channel_files : 0);
            return true;
        });
        ASSERT_TRUE(reader.Open(path));
        EXPECT_EQ(reader.Check(), disk.opens);
        checked = disk.opens;
        if (!disk.opens) {
            EXPECT_EQ(reader.FailureCode(), ERROR_OPENING_FOR_WRITING);
            const wxString failure = reader.Failure();
            EXPECT_TRUE(failure.StartsWith(wxT("This file unpacks to "))) << failure;
            EXPECT_TRUE(failure.Contains(wxT(" MB, but the working folder ") + again.GetCurrentFileFolder() +
                                         wxT(" has only ")))
                << failure;
            EXPECT_TRUE(failure.EndsWith(wxT(" MB free: the file was not opened."))) << failure;
            EXPECT_EQ(BytesBelow(again.GetCurrentFileFolder()), old_copy);
            continue;
        }
        // The disk needs the old copy's room: it is gone before the read, not left to the
        // background.
        EXPECT_FALSE(reader.RoomBesideWorkingCopy());
        ASSERT_EQ(again.DeleteTempFileFolder(reader.RoomBesideWorkingCopy()), 0);
        EXPECT_FALSE(wxDirExists(again.GetUserFolder() + wxT("/") + DISCARDED_FILE_FOLDER));
        EXPECT_EQ(BytesBelow(again.GetCurrentFileFolder()), 0u);
        CDataFileExtras read;
        EXPECT_EQ(reader.Read(read), 0) << Joined(reader.Messages());
        EXPECT_EQ(BytesBelow(again.GetCurrentFileFolder()), old_copy);
        EXPECT_EQ(zvotest::Samples(*CDataModuleTestPeer::m_block_list(again).front()->m_all_channels[1]),
                  zvotest::Samples(*CDataModuleTestPeer::m_block_list(module).front()->m_all_channels[1]));
    }
}
