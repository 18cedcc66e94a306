// The data file's archive written with its entries deflated on a pool: what readers find
// in it, the progress of its stored files, and the failures that end it.
#include "CParallelZipOutput.h"
#include "ZvoErrorCodes.h"

#include "ZvoCrampedOutput.h"
#include "ZvoTestBytes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes exactly as given. The stream closes on return, so the file is
// complete on disk before an archive reads it.
void WriteZipOutputFile(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One file to store. The method is what the archive is expected to show for it; StoreFile is not
// told it, so it tests the choice made there.
struct StoredCase
{
    const char* name;
    std::string bytes;
    int method;
};

class ParallelZipOutputThreads : public ::testing::Test
{
protected:
    wxString Path(const wxString& name) const { return m_folder.File(name); }
    zvotest::TempDir m_folder;
};

} // namespace

// Entries written to the stream and files stored whole come back with their bytes and
// CRC-32s; small files that deflate cannot shrink are stored, as the toolkit stores them.
TEST_F(ParallelZipOutputThreads, ReadersFindEveryEntryWithItsChecksumAndTheProgressReachesTheFiles)
{
    // The noise files of 4095 and 5000 bytes fall on either side of the size at which the choice
    // changes: the smaller one must be stored, the larger one deflated although it is noise too.
    // The empty file must still produce an entry.
    const std::vector<StoredCase> files = {
        {"empty.dat", "", wxZIP_METHOD_STORE},
        {"noise100.bin", zvotest::NoiseBytes(100), wxZIP_METHOD_STORE},
        {"noise4095.bin", zvotest::NoiseBytes(4095), wxZIP_METHOD_STORE},
        {"noise5000.bin", zvotest::NoiseBytes(5000), wxZIP_METHOD_DEFLATE},
        {"CH000.dat", zvotest::WaveBytes(400000), wxZIP_METHOD_DEFLATE},
    };
    // Counts the stored files only. The 11 bytes written to info.txt are left out, so the last
    // progress value must not include them.
    uint64_t total = 0;
    for (const StoredCase& file : files) {
        WriteZipOutputFile(Path(file.name), file.bytes);
        total += file.bytes.size();
    }
    const wxString path = Path(wxT("out.zip"));
    std::vector<uint64_t> progress;
    std::vector<uint32_t> crcs;
    {
        // This block ends before the archive is read: destroying the output stream closes the
        // file. The zip is declared after the stream it writes to, so it is destroyed first, while
        // that stream still exists.
        wxFFileOutputStream out(path, "wb");
        CParallelZipOutput zip(out, 3);
        zip.SetProgress([&progress](uint64_t read) { progress.push_back(read); });
        uint32_t crc = 0;
        ASSERT_TRUE(zip.OpenEntry(wxT("info.txt"), wxDateTime::Now()));
        zip.Write("BEGIN_INFO\n", 11);
        ASSERT_TRUE(zip.IsOk());
        ASSERT_TRUE(zip.CloseEntry(crc));
        crcs.push_back(crc);
        for (const StoredCase& file : files) {
            // The same crc variable is overwritten by each entry and pushed at once, so crcs[0]
            // belongs to info.txt and crcs[i + 1] to files[i], in the order of the archive.
            ASSERT_EQ(zip.StoreFile(wxString(wxT("blk0//")) + file.name, Path(file.name), crc), 0) << file.name;
            crcs.push_back(crc);
        }
        ASSERT_TRUE(zip.Close(wxT("12345")));
    }
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    ASSERT_TRUE(archive.readable);
    EXPECT_EQ(archive.comment, wxT("12345"));
    ASSERT_EQ(archive.entries.size(), files.size() + 1);
    EXPECT_EQ(archive.entries[0].bytes, "BEGIN_INFO\n");
    for (size_t i = 0; i < archive.entries.size(); ++i)
        EXPECT_EQ(archive.entries[i].crc, crcs[i]) << i;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        const zvotest::ArchiveEntry& entry = archive.entries[i + 1];
        // Only the end of the name is compared, so the check does not depend on how a reader
        // returns the double slash in the folder part.
        EXPECT_TRUE(entry.name.EndsWith(files[i].name)) << entry.name;
        EXPECT_TRUE(entry.bytes == files[i].bytes);
        EXPECT_EQ(entry.method, files[i].method);
    }
    ASSERT_FALSE(progress.empty());
    // Equal neighbours count as sorted, so a value may be reported twice, but the progress may not
    // go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), total);
}

// A file that cannot be read ends its entry with 16; a full disk at any point ends the
// archive with 15, and nothing after it succeeds; no deflating thread is left working.
TEST_F(ParallelZipOutputThreads, AnUnreadableFileOrAFullDiskEndsTheArchiveWithItsCode)
{
    const wxString channel = Path(wxT("CH000.dat"));
    // The channel must stay large enough that its deflated form overflows the largest room below;
    // otherwise Close would succeed and the test would fail.
    WriteZipOutputFile(channel, zvotest::WaveBytes(600000));
    const wxString missing = Path(wxT("missing.dat"));
    const struct
    {
        const char* what;
        wxString path;
        int code;
    } unreadable[] = {{"a missing file", missing, ERROR_OPENING_FOR_READING},
                      {"a folder in the file's place", m_folder.Path(), ERROR_OPENING_FOR_READING}};
    // Close is not called here, so the destructor has to wind the archive up after a failed entry.
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.what);
        wxFFileOutputStream out(Path(wxT("out.zip")), "wb");
        CParallelZipOutput zip(out, 2);
        uint32_t crc = 0;
        EXPECT_EQ(zip.StoreFile(wxT("blk0//CH001.dat"), c.path, crc), c.code);
    }
    // Each room makes the output fail at a different stage. The early calls may therefore succeed
    // or fail, and only Close and the calls after it have a fixed result in each round.
    for (size_t room : {size_t{0}, size_t{40}, size_t{5000}, size_t{300000}}) {
        SCOPED_TRACE(room);
        zvotest::CrampedOutput cramped(room);
        CParallelZipOutput zip(cramped, 3);
        uint32_t crc = 0;
        const bool opened = zip.OpenEntry(wxT("info.txt"), wxDateTime::Now());
        zip.Write("x", 1);
        const bool closed = opened && zip.CloseEntry(crc);
        const int stored = zip.StoreFile(wxT("blk0//CH000.dat"), channel, crc);
        const bool finished = zip.Close(wxT("1"));
        EXPECT_FALSE(finished);
        // The code of StoreFile is checked only when info.txt was closed successfully, because an
        // earlier failure leaves the stage at which the archive broke open.
        if (closed)
            EXPECT_EQ(stored, ERROR_OPENING_FOR_WRITING);
        EXPECT_FALSE(zip.OpenEntry(wxT("after.txt"), wxDateTime::Now()));
        EXPECT_EQ(zip.StoreFile(wxT("after.dat"), channel, crc), ERROR_OPENING_FOR_WRITING);
    }
}
