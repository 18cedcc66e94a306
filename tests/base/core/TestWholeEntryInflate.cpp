// Zip entries inflated whole where the directory gives their sizes: the same bytes as the
// toolkit's stream, and nothing taken from an entry that does not come out whole.
#include "CWholeEntryInflate.h"
#include "CZipArchiveReader.h"

#include "ZvoTestBytes.h"
#include "ZvoTestSupport.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

struct WrittenEntry
{
    wxString name;
    std::string bytes;
    bool stored;
};

std::vector<WrittenEntry> Entries()
{
    return {{wxT("blk0//CH000.dat"), zvotest::WaveBytes(30000), false},
            {wxT("journal.xml"), "", false},
            {wxT("stored.bin"), std::string(3000, 'x'), true}};
}

void WriteArchive(const wxString& path)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file, 6, wxConvUTF8);
    for (const WrittenEntry& written : Entries()) {
        auto entry = std::make_unique<wxZipEntry>(written.name);
        if (written.stored)
            entry->SetMethod(wxZIP_METHOD_STORE);
        zip.PutNextEntry(entry.release());
        zip.Write(written.bytes.data(), written.bytes.size());
    }
    zip.Close();
}

// An entry whose directory fields a test may change.
class ChangedEntry : public wxZipEntry
{
public:
    explicit ChangedEntry(const wxZipEntry& entry) : wxZipEntry(entry) {}
    using wxZipEntry::SetCompressedSize;
    using wxZipEntry::SetCrc;
    using wxZipEntry::SetOffset;
};

std::string StreamBytes(CZipArchiveReader& archive, const wxZipEntry& entry)
{
    wxZipInputStream* in = archive.OpenEntry(entry);
    std::string bytes;
    char buffer[4096];
    while (in && in->IsOk()) {
        const size_t got = in->Read(buffer, sizeof buffer).LastRead();
        bytes.append(buffer, got);
        if (got == 0)
            break;
    }
    return bytes;
}

class WholeEntryInflate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!CWholeEntryInflate::Available())
            GTEST_SKIP() << "built without libdeflate";
        WriteArchive(path);
        reader = std::make_unique<CZipArchiveReader>(path, wxConvUTF8);
        ASSERT_TRUE(reader->ReadDirectory());
        ASSERT_EQ(reader->GetEntries().size(), Entries().size());
    }

    zvotest::TempDir dir;
    wxString path = dir.File("whole.zip");
    std::unique_ptr<CZipArchiveReader> reader;
};

TEST_F(WholeEntryInflate, DeflatedStoredAndEmptyEntriesComeOutAsTheStreamReadsThem)
{
    CWholeEntryInflate whole(path);
    for (size_t i = 0; i < Entries().size(); ++i) {
        const wxZipEntry& entry = *reader->GetEntries()[i];
        SCOPED_TRACE(entry.GetName());
        ASSERT_TRUE(whole.Read(entry));
        const std::string bytes(reinterpret_cast<const char*>(whole.Data()), whole.Size());
        EXPECT_EQ(bytes, Entries()[i].bytes);
        EXPECT_EQ(bytes, StreamBytes(*reader, entry));
    }
}

// The directory's fields or the data changed one at a time: each leaves the entry to the
// stream.
TEST_F(WholeEntryInflate, AnEntryThatDoesNotComeOutWholeIsNotTaken)
{
    const wxZipEntry& wave = *reader->GetEntries()[0];
    struct Case
    {
        const char* what;
        void (*change)(ChangedEntry&);
    };
    const Case cases[] = {
        {"one byte more declared", [](ChangedEntry& e) { e.SetSize(e.GetSize() + 1); }},
        {"one byte fewer declared", [](ChangedEntry& e) { e.SetSize(e.GetSize() - 1); }},
        {"another checksum", [](ChangedEntry& e) { e.SetCrc(e.GetCrc() ^ 1u); }},
        {"no local header there", [](ChangedEntry& e) { e.SetOffset(e.GetOffset() + 1); }},
        {"stored, not deflated", [](ChangedEntry& e) { e.SetMethod(wxZIP_METHOD_STORE); }},
        {"data past the file's end", [](ChangedEntry& e) { e.SetCompressedSize(e.GetCompressedSize() + (1 << 20)); }},
        // The data file harness's out-of-memory input: 256 MiB claimed from a few hundred
        // deflated bytes, which no deflate stream of that length gives.
        {"more declared than its bytes can inflate to", [](ChangedEntry& e) { e.SetSize(wxFileOffset(256) << 20); }},
    };
    CWholeEntryInflate whole(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedEntry changed(wave);
        c.change(changed);
        EXPECT_FALSE(whole.Read(changed));
        EXPECT_EQ(whole.Size(), 0u);
    }
    // The first entry's deflated data with a byte changed in their middle.
    std::string bytes = zvotest::FileBytes(path);
    const auto at = static_cast<size_t>(wave.GetOffset());
    auto field = [&bytes](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(bytes[i])) |
                                             static_cast<size_t>(static_cast<unsigned char>(bytes[i + 1])) << 8; };
    const size_t middle = at + 30 + field(at + 26) + field(at + 28) + static_cast<size_t>(wave.GetCompressedSize()) / 2;
    bytes[middle] = static_cast<char>(bytes[middle] ^ 0x55);
    const wxString damaged = dir.File("damaged.zip");
    std::ofstream(damaged.ToStdString(), std::ios::binary) << bytes;
    CWholeEntryInflate from_damaged(damaged);
    EXPECT_FALSE(from_damaged.Read(wave));
    // The file itself still reads.
    EXPECT_TRUE(whole.Read(wave));
}

} // namespace
