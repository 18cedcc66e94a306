// Reading archives through the toolkit's reader or, where it cannot find the directory of
// a zip64 archive, through the directory read from the zip64 end record.
#include "CParallelDeflate.h"
#include "CZipArchiveReader.h"
#include "CZipArchiveWriter.h"

#include "ZvoTestBytes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"
#include "ZvoZipWriterEntry.h"

#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::ZipEntries;

ZipEntries ReaderEntries()
{
    return {{wxT("info.txt"), "BEGIN_INFO\nEND_INFO\n"},
            {wxT("journal.xml"), ""},
            {wxT("blk0//CH000.dat"), zvotest::WaveBytes(30000)},
            {wxT("Media/Gr\u00fc\u00dfe.png"), std::string(5000, '\x89')},
            {wxT("met_graphdata.txt"), "x"}};
}

void WriteReaderArchive(const wxString& path, uint64_t zip64_limit)
{
    wxFFileOutputStream file(path, "wb");
    CParallelDeflate deflater(2, 65536);
    CZipArchiveWriter zip(file);
    zip.SetZip64Limit(zip64_limit);
    for (const auto& [name, bytes] : ReaderEntries())
        ASSERT_TRUE(zvotest::WriteZipEntry(deflater, zip, name, wxDateTime::Now(), bytes));
    ASSERT_TRUE(zip.Close(wxT("90210")));
}

// Each entry's bytes read to the end, with whether the end was clean (the CRC-32 held).
struct ReadBack
{
    ZipEntries entries;
    bool clean = true;
};

ReadBack ReadThrough(CZipArchiveReader& archive)
{
    ReadBack back;
    for (const auto& entry : archive.GetEntries()) {
        wxZipInputStream* data = archive.OpenEntry(*entry);
        if (!data) {
            back.clean = false;
            continue;
        }
        wxMemoryOutputStream bytes;
        data->Read(bytes);
        back.clean = back.clean && data->GetLastError() != wxSTREAM_READ_ERROR;
        std::string text(bytes.GetSize(), '\0');
        if (!text.empty())
            bytes.CopyTo(&text[0], text.size());
        back.entries.emplace_back(entry->GetName(wxPATH_UNIX), text);
    }
    return back;
}

class ZipArchiveReaderTest : public ::testing::Test
{
protected:
    wxString Path(const wxString& name) const { return m_folder.File(name); }
    zvotest::TempDir m_folder;
};

} // namespace

// With the 32-bit limit as it is the toolkit reads the archive; with it lowered, the
// directory offset is only in the zip64 end record, which the toolkit does not follow.
TEST_F(ZipArchiveReaderTest, ReadsEveryEntryOfPlainAndZip64Archives)
{
    const struct
    {
        uint64_t limit;
        bool zip64;
    } cases[] = {{CZipArchiveWriter::ZIP64_LIMIT, false}, {10000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const wxString path = Path(wxString::Format(wxT("a%llu.zip"), static_cast<unsigned long long>(c.limit)));
        WriteReaderArchive(path, c.limit);
        CZipArchiveReader archive(path, wxConvUTF8);
        ASSERT_TRUE(archive.ReadDirectory());
        EXPECT_EQ(archive.IsZip64Directory(), c.zip64);
        EXPECT_EQ(archive.GetComment(), wxT("90210"));
        const ReadBack back = ReadThrough(archive);
        EXPECT_TRUE(back.clean);
        EXPECT_EQ(back.entries, ReaderEntries());
        unsigned int sum = 0;
        for (const auto& entry : archive.GetEntries())
            sum += static_cast<unsigned int>(entry->GetCrc());
        EXPECT_EQ(sum, zvotest::ReadArchive(Path(wxT("a4294967295.zip"))).CrcSum());
        // A copy of an entry opens in a reader of its own, as the channel threads read.
        CZipArchiveReader other(path, wxConvUTF8);
        std::unique_ptr<wxZipEntry> copy(archive.GetEntries()[2]->Clone());
        wxZipInputStream* data = other.OpenEntry(*copy);
        ASSERT_NE(data, nullptr);
        wxMemoryOutputStream bytes;
        data->Read(bytes);
        EXPECT_EQ(bytes.GetSize(), ReaderEntries()[2].second.size());
    }
}

// A damaged zip64 archive: a changed byte in the channel's data fails its CRC-32 at the
// end of the entry; a file cut short or without its locator has no directory.
// The toolkit's reader gives a plain archive cut inside its end record no entries and no
// error; that is a damaged archive, not an empty one.
TEST_F(ZipArchiveReaderTest, APlainArchiveCutShortHasNoDirectory)
{
    const wxString path = Path(wxT("plain.zip"));
    WriteReaderArchive(path, CZipArchiveWriter::ZIP64_LIMIT);
    const std::string raw = zvotest::FileBytes(path);
    for (size_t cut : {size_t{1}, size_t{5}, size_t{30}}) {
        SCOPED_TRACE(cut);
        {
            std::ofstream out(Path(wxT("cut.zip")).fn_str(), std::ios::binary);
            out.write(raw.data(), static_cast<std::streamsize>(raw.size() - cut));
        }
        CZipArchiveReader archive(Path(wxT("cut.zip")), wxConvUTF8);
        EXPECT_FALSE(archive.ReadDirectory());
        EXPECT_TRUE(archive.GetEntries().empty());
    }
}

TEST_F(ZipArchiveReaderTest, DamagedZip64ArchivesAreReported)
{
    const wxString path = Path(wxT("wide.zip"));
    WriteReaderArchive(path, 10000);
    std::string raw;
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(raw.empty());
    const auto write = [this](const wxString& name, const std::string& content) {
        std::ofstream out(Path(name).fn_str(), std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        return Path(name);
    };
    {
        std::string changed = raw;
        changed[raw.find("CH000.dat") + 9 + 20 + 5000] ^= 0x5A;
        CZipArchiveReader archive(write(wxT("changed.zip"), changed), wxConvUTF8);
        ASSERT_TRUE(archive.ReadDirectory());
        EXPECT_FALSE(ReadThrough(archive).clean);
    }
    for (size_t cut : {size_t{1}, size_t{30}, raw.size() / 2}) {
        SCOPED_TRACE(cut);
        CZipArchiveReader archive(write(wxT("cut.zip"), raw.substr(0, raw.size() - cut)), wxConvUTF8);
        EXPECT_FALSE(archive.ReadDirectory());
    }
    const size_t locator = raw.rfind(std::string("PK\x06\x07", 4));
    ASSERT_NE(locator, std::string::npos);
    std::string lost = raw;
    lost[locator] = 'X';
    CZipArchiveReader archive(write(wxT("lost.zip"), lost), wxConvUTF8);
    EXPECT_FALSE(archive.ReadDirectory());
    EXPECT_FALSE(CZipArchiveReader(Path(wxT("none.zip")), wxConvUTF8).ReadDirectory());
}

namespace {

// The archive's bytes with the size that the directory gives `name` set to `size`.
void PatchDeclaredSize(const wxString& path, const std::string& name, uint32_t size)
{
    std::string bytes = zvotest::FileBytes(path);
    const std::string signature("PK\x01\x02", 4);
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
        const auto name_length = static_cast<size_t>(static_cast<unsigned char>(bytes[at + 28]) |
                                                     (static_cast<unsigned char>(bytes[at + 29]) << 8));
        if (bytes.compare(at + 46, name_length, name) != 0)
            continue;
        for (int k = 0; k < 4; ++k)
            bytes[at + 24 + k] = static_cast<char>((size >> (8 * k)) & 0xFF);
        std::ofstream(path.ToStdString(), std::ios::binary) << bytes;
        return;
    }
    FAIL() << "no directory record of " << name;
}

// What one entry gives through a limit: its bytes and whether it ended cleanly.
struct LimitedRead
{
    size_t bytes = 0;
    bool clean = false;
    bool exceeded = false;
    bool declared = false;
};

LimitedRead ReadLimited(const wxString& path, size_t entry, uint64_t limit)
{
    LimitedRead read;
    CZipArchiveReader archive(path, wxConvUTF8);
    if (!archive.ReadDirectory())
        return read;
    wxZipInputStream* data = archive.OpenEntry(*archive.GetEntries()[entry], limit);
    if (!data)
        return read;
    wxMemoryOutputStream bytes;
    data->Read(bytes);
    read.bytes = bytes.GetSize();
    read.clean = data->GetLastError() != wxSTREAM_READ_ERROR;
    read.exceeded = archive.LimitExceeded();
    read.declared = archive.DeclaredSizeExceeded();
    return read;
}

} // namespace

// An entry unpacks no further than the limit asked for, nor than the size the directory
// gives it: past either it ends as damaged, having given no more than the limit, and the
// reader tells which limit it was. An entry of exactly its limit reads whole.
TEST_F(ZipArchiveReaderTest, EntriesUnpackNoFurtherThanTheirLimit)
{
    const size_t channel = 2;
    const size_t size = ReaderEntries()[channel].second.size();
    for (uint64_t zip64_limit : {CZipArchiveWriter::ZIP64_LIMIT, uint64_t(10000)}) {
        SCOPED_TRACE(zip64_limit);
        const wxString path = Path(wxString::Format(wxT("l%llu.zip"), static_cast<unsigned long long>(zip64_limit)));
        WriteReaderArchive(path, zip64_limit);
        const struct
        {
            uint64_t limit;
            size_t bytes;
            bool clean;
        } cases[] = {{UINT64_MAX, size, true}, {size, size, true}, {size - 1, size - 1, false}, {100, 100, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.limit);
            const LimitedRead read = ReadLimited(path, channel, c.limit);
            EXPECT_EQ(read.bytes, c.bytes);
            EXPECT_EQ(read.clean, c.clean);
            EXPECT_EQ(read.exceeded, !c.clean);
            EXPECT_FALSE(read.declared);
        }
    }
    // A directory that gives the entry less than it holds: the entry stops there.
    const wxString path = Path(wxT("declared.zip"));
    WriteReaderArchive(path, CZipArchiveWriter::ZIP64_LIMIT);
    PatchDeclaredSize(path, "blk0//CH000.dat", static_cast<uint32_t>(size / 2));
    const LimitedRead read = ReadLimited(path, channel, UINT64_MAX);
    EXPECT_EQ(read.bytes, size / 2);
    EXPECT_FALSE(read.clean);
    EXPECT_TRUE(read.declared);
    // The smaller of the two limits is the one that holds.
    const LimitedRead tighter = ReadLimited(path, channel, 1000);
    EXPECT_EQ(tighter.bytes, 1000u);
    EXPECT_TRUE(tighter.exceeded);
    EXPECT_FALSE(tighter.declared);
}
