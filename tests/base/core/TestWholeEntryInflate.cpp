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
#include <vector>

namespace {

// One entry as the archive is written. Its place in Entries() is also its place in the reader's
// directory, and the tests pair the two by index.
struct WrittenEntry
{
    wxString name;
    std::string bytes;
    bool stored;
};

// Built anew on each call, so calls must agree with one another. The order matters: the damage
// tests take index 0 as a small deflated entry and the last index as the poorly compressing one,
// and reach the two before it by counting back from the end.
std::vector<WrittenEntry> Entries()
{
    return {{wxT("blk0//CH000.dat"), zvotest::WaveBytes(30000), false},
            {wxT("journal.xml"), "", false},
            {wxT("stored.bin"), std::string(3000, 'x'), true},
            // Entries of several pieces, the last one short.
            {wxT("blk0//CH001.dat"), zvotest::WaveBytes(CWholeEntryInflate::PIECE_BYTES * 5 / 16 + 3), false},
            {wxT("stored-large.bin"), zvotest::WaveBytes(CWholeEntryInflate::PIECE_BYTES / 4 + 1), true},
            // Bytes that do not compress: their deflated data fill several packed pieces.
            {wxT("blk0//CH002.dat"), zvotest::NoiseBytes(CWholeEntryInflate::PACKED_PIECE_BYTES * 5 / 2), false}};
}

void WriteArchive(const wxString& path)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file, 6, wxConvUTF8);
    for (const WrittenEntry& written : Entries()) {
        auto entry = std::make_unique<wxZipEntry>(written.name);
        // The method must be set before PutNextEntry, since the local header written there already
        // names it.
        if (written.stored)
            entry->SetMethod(wxZIP_METHOD_STORE);
        // The zip stream takes ownership of the entry, hence the release.
        zip.PutNextEntry(entry.release());
        zip.Write(written.bytes.data(), written.bytes.size());
    }
    // Close writes the central directory, from which the reader takes each entry's sizes, checksum
    // and offset.
    zip.Close();
}

// An entry whose directory fields a test may change.
class ChangedEntry : public wxZipEntry
{
public:
    // Works on a copy, so the reader's own entry stays as the directory gave it. The using lines
    // below make setters public that the toolkit keeps protected.
    explicit ChangedEntry(const wxZipEntry& entry) : wxZipEntry(entry) {}
    using wxZipEntry::SetCompressedSize;
    using wxZipEntry::SetCrc;
    using wxZipEntry::SetOffset;
};

// The bytes ReadInPieces puts, and the pieces' sizes.
struct Pieces
{
    bool Put(const unsigned char* bytes, size_t size)
    {
        this->bytes.append(reinterpret_cast<const char*>(bytes), size);
        sizes.push_back(size);
        return true;
    }

    CWholeEntryInflate::Put Taker()
    {
        // The taker holds a pointer to this object, which must stay in place until the read has
        // ended.
        return [this](const unsigned char* bytes, size_t size) { return Put(bytes, size); };
    }

    std::string bytes;
    std::vector<size_t> sizes;
};

// The reference the inflated bytes are compared with: the entry read through the toolkit's stream,
// 4096 bytes at a time. A stream that does not open gives an empty string.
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
        // The skip returns from SetUp before the reader is made, and the test body is not run.
        if (!CWholeEntryInflate::Available())
            GTEST_SKIP() << "built without libdeflate";
        WriteArchive(path);
        reader = std::make_unique<CZipArchiveReader>(path, wxConvUTF8);
        ASSERT_TRUE(reader->ReadDirectory());
        // The tests index both lists with one counter, so a differing count has to stop them here.
        ASSERT_EQ(reader->GetEntries().size(), Entries().size());
    }

    zvotest::TempDir dir;
    // Initialised from dir, which must therefore be declared first; dir is also destroyed last,
    // after the reader.
    wxString path = dir.File("whole.zip");
    std::unique_ptr<CZipArchiveReader> reader;
};

TEST_F(WholeEntryInflate, DeflatedStoredAndEmptyEntriesComeOutAsTheStreamReadsThem)
{
    // One object reads all entries in turn, so bytes left over from a long entry would show up in
    // the empty one that follows it.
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

TEST_F(WholeEntryInflate, InPiecesEveryEntryComesOutAsTheStreamReadsIt)
{
    CWholeEntryInflate whole(path);
    for (size_t i = 0; i < Entries().size(); ++i) {
        const wxZipEntry& entry = *reader->GetEntries()[i];
        SCOPED_TRACE(entry.GetName());
        Pieces pieces;
        ASSERT_TRUE(whole.ReadInPieces(entry, pieces.Taker()));
        EXPECT_EQ(pieces.bytes, Entries()[i].bytes);
        EXPECT_EQ(pieces.bytes, StreamBytes(*reader, entry));
        const size_t size = Entries()[i].bytes.size();
        // Rounds up: one byte more than PIECE_BYTES needs 2 pieces, and an empty entry needs 0. It
        // is a lower bound, as pieces may be shorter than the limit.
        const size_t whole_pieces = (size + CWholeEntryInflate::PIECE_BYTES - 1) / CWholeEntryInflate::PIECE_BYTES;
        for (size_t piece : pieces.sizes)
            EXPECT_LE(piece, CWholeEntryInflate::PIECE_BYTES);
        EXPECT_GE(pieces.sizes.size(), whole_pieces);
    }
}

// A piece the taker cannot keep (a full disk) ends the read as a failure.
TEST_F(WholeEntryInflate, InPiecesAPieceRefusedFailsTheRead)
{
    CWholeEntryInflate whole(path);
    // The number of pieces accepted before the refusal: 0 refuses the first piece, 1 the second.
    for (size_t refused : {size_t(0), size_t(1)}) {
        for (size_t i = 0; i < Entries().size(); ++i) {
            // An entry this short may end before the refused piece is reached, and its read could
            // then rightly succeed. For 0 this passes over just the empty entry.
            if (Entries()[i].bytes.size() <= refused * CWholeEntryInflate::PIECE_BYTES)
                continue;
            SCOPED_TRACE(reader->GetEntries()[i]->GetName());
            size_t put = 0;
            EXPECT_FALSE(whole.ReadInPieces(*reader->GetEntries()[i],
                                            [&put, refused](const unsigned char*, size_t) { return put++ < refused; }));
        }
    }
}

// The directory's fields or the data changed one at a time: each leaves the entry to the
// stream, read whole or in pieces.
TEST_F(WholeEntryInflate, AnEntryThatDoesNotComeOutWholeIsNotTaken)
{
    const wxZipEntry& wave = *reader->GetEntries()[0];
    // Deflated data of several packed pieces.
    const wxZipEntry& noise = *reader->GetEntries()[Entries().size() - 1];
    // Makes sure there is a third packed piece for the damage done further down.
    ASSERT_GT(static_cast<size_t>(noise.GetCompressedSize()), 2 * CWholeEntryInflate::PACKED_PIECE_BYTES);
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
        {"the stream cut short", [](ChangedEntry& e) { e.SetCompressedSize(e.GetCompressedSize() - 3); }},
        // The data file harness's out-of-memory input: 256 MiB claimed from a few hundred
        // deflated bytes, which no deflate stream of that length gives.
        {"more declared than its bytes can inflate to", [](ChangedEntry& e) { e.SetSize(wxFileOffset(256) << 20); }},
    };
    // The same object goes through all the failing reads and must still read the sound entry at
    // the end.
    CWholeEntryInflate whole(path);
    for (const wxZipEntry* entry : {&wave, &noise}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << entry->GetName() << ": " << c.what);
            // A fresh copy for each case, so that changes do not add up.
            ChangedEntry changed(*entry);
            c.change(changed);
            EXPECT_FALSE(whole.Read(changed));
            EXPECT_EQ(whole.Size(), 0u);
            Pieces pieces;
            // Only the result is checked: pieces may have been put before the fault shows, for
            // instance when the checksum is compared at the end.
            EXPECT_FALSE(whole.ReadInPieces(changed, pieces.Taker()));
        }
    }
    // The first entry's deflated data with a byte changed in their middle.
    std::string bytes = zvotest::FileBytes(path);
    const auto at = static_cast<size_t>(wave.GetOffset());
    // A two-byte little-endian number: 0x34 0x12 gives 0x1234. Without the unsigned char cast, a
    // byte from 0x80 up could be sign-extended and spoil the sum.
    auto field = [&bytes](size_t i) {
        return static_cast<size_t>(static_cast<unsigned char>(bytes[i])) |
               static_cast<size_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    };
    // The data follow the local header's 30 fixed bytes, the name (length at 26) and the extra
    // field (length at 28). Both lengths are read from the local header because the directory's
    // extra field may have another length.
    const size_t middle = at + 30 + field(at + 26) + field(at + 28) + static_cast<size_t>(wave.GetCompressedSize()) / 2;
    bytes[middle] = static_cast<char>(bytes[middle] ^ 0x55);
    const auto noise_at = static_cast<size_t>(noise.GetOffset());
    // Two full packed pieces are passed over, so the damage lies in the third and the first two
    // are still sound.
    const size_t in_third_piece =
        noise_at + 30 + field(noise_at + 26) + field(noise_at + 28) + 2 * CWholeEntryInflate::PACKED_PIECE_BYTES + 7;
    bytes[in_third_piece] = static_cast<char>(bytes[in_third_piece] ^ 0x55);
    const wxString damaged = dir.File("damaged.zip");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is opened below.
    std::ofstream(damaged.ToStdString(), std::ios::binary) << bytes;
    CWholeEntryInflate from_damaged(damaged);
    Pieces pieces;
    for (const wxZipEntry* entry : {&wave, &noise}) {
        SCOPED_TRACE(entry->GetName());
        EXPECT_FALSE(from_damaged.Read(*entry));
        EXPECT_FALSE(from_damaged.ReadInPieces(*entry, pieces.Taker()));
    }
    // Sound data under another checksum in both headers: found only by the data's own.
    for (size_t i : {size_t(0), Entries().size() - 3, Entries().size() - 2, Entries().size() - 1}) {
        const wxZipEntry& entry = *reader->GetEntries()[i];
        SCOPED_TRACE(entry.GetName());
        std::string other = zvotest::FileBytes(path);
        // The checksum starts at byte 14 of the local header, lowest byte first. Flipping its
        // lowest bit matches the ^ 1u on the directory's value below, so the two headers still
        // agree with each other.
        other[static_cast<size_t>(entry.GetOffset()) + 14] ^= 1;
        const wxString renamed = dir.File("other-checksum.zip");
        std::ofstream(renamed.ToStdString(), std::ios::binary | std::ios::trunc) << other;
        ChangedEntry changed(entry);
        changed.SetCrc(entry.GetCrc() ^ 1u);
        CWholeEntryInflate from_other(renamed);
        EXPECT_FALSE(from_other.Read(changed));
        EXPECT_FALSE(from_other.ReadInPieces(changed, pieces.Taker()));
    }
    // The file itself still reads.
    EXPECT_TRUE(whole.Read(wave));
    EXPECT_TRUE(whole.ReadInPieces(wave, pieces.Taker()));
}

} // namespace
