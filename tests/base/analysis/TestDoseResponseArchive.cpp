// The dose-response data file: one entry per record in order, each the record's text; the
// loader appends, skips foreign entries and damaged members, and adds nothing from a
// stream that is no archive.
#include "DoseResponseArchive.h"

#include "CDoseResponseData.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <vector>

namespace {

// Sample i is 0.5 * i + concentration, so concentration 2 gives 2, 2.5, 3 and so on. Records of
// different concentration therefore differ in their data too, and a mixed-up entry shows in the
// sample comparison.
CDoseResponseData ArchiveRecordOf(double concentration, double response, size_t samples)
{
    CDoseResponseData record;
    record.m_concentration = concentration;
    record.m_response = response;
    record.m_sampling_rate = 1000;
    // The µ lies outside ASCII, so comparing the names after loading also covers the text encoding
    // on the way out and in.
    record.m_compound_name = wxT("Histamine µM");
    record.m_mark_strings = {wxString::Format("dose %g", concentration)};
    for (size_t i = 0; i < samples; ++i)
        record.m_data.push_back(0.5 * static_cast<double>(i) + concentration);
    return record;
}

// Uses the record's own WriteFile, so an entry is compared with what the record writes by itself,
// not with a fixed layout.
std::string ArchiveRecordText(const CDoseResponseData& record)
{
    wxMemoryOutputStream out;
    record.WriteFile(out);
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    return text;
}

std::string ArchiveBytes(const std::vector<CDoseResponseData>& records)
{
    wxMemoryOutputStream out;
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand in a
    // function that returns a string.
    EXPECT_TRUE(WriteDoseResponseArchive(out, records));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Every entry of an archive: name and content.
std::vector<std::pair<std::string, std::string>> ArchiveEntries(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZipInputStream zip(in);
    std::vector<std::pair<std::string, std::string>> entries;
    // GetNextEntry hands over ownership of the entry, hence the delete at the end of the loop,
    // after the last use of its name. A null pointer ends the archive.
    while (wxZipEntry* entry = zip.GetNextEntry()) {
        std::string content;
        char buffer[1024];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            content.append(buffer, zip.LastRead());
        // End of file is the good outcome here: an entry whose check sum or length does not match
        // ends in a read error instead.
        EXPECT_EQ(zip.GetLastError(), wxSTREAM_EOF) << entry->GetName();
        EXPECT_EQ(entry->GetMethod(), wxZIP_METHOD_DEFLATE);
        entries.emplace_back(entry->GetName().utf8_string(), content);
        delete entry;
    }
    return entries;
}

// Appends to records and returns how many were added by this call, not the size of the vector.
size_t ReadArchiveBytes(const std::string& bytes, std::vector<CDoseResponseData>& records)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ReadDoseResponseArchive(in, records);
}

// An archive of the given entries, stored as they are.
std::string ForeignArchive(const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxMemoryOutputStream out;
    {
        // The zip stream needs its own scope: its destructor closes the archive and writes the
        // central directory, which must be in the memory stream before its length is taken below.
        wxZipOutputStream zip(out);
        for (const auto& [name, content] : entries) {
            zip.PutNextEntry(wxString::FromUTF8(name));
            zip.Write(content.data(), content.size());
        }
    }
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

TEST(DoseResponseArchive, OneEntryPerRecordInOrderHoldingItsText)
{
    // Count 0 covers an archive without entries, which must still be written successfully and load
    // as nothing.
    for (const size_t count : {size_t(0), size_t(1), size_t(3)}) {
        SCOPED_TRACE(count);
        std::vector<CDoseResponseData> records;
        for (size_t i = 0; i < count; ++i)
            records.push_back(ArchiveRecordOf(std::pow(10.0, double(i)), 5.0 * double(i + 1), 200 + i));
        const std::string bytes = ArchiveBytes(records);
        const auto entries = ArchiveEntries(bytes);
        ASSERT_EQ(entries.size(), count);
        for (size_t i = 0; i < count; ++i) {
            // Names count from 1: records[0] is "drdata,1".
            EXPECT_EQ(entries[i].first, "drdata," + std::to_string(i + 1));
            EXPECT_EQ(entries[i].second, ArchiveRecordText(records[i]));
        }
        // Read back, twice: every record appended again after those there.
        std::vector<CDoseResponseData> loaded;
        EXPECT_EQ(ReadArchiveBytes(bytes, loaded), count);
        EXPECT_EQ(ReadArchiveBytes(bytes, loaded), count);
        ASSERT_EQ(loaded.size(), 2 * count);
        for (size_t i = 0; i < 2 * count; ++i) {
            const CDoseResponseData& a = loaded[i];
            // With 3 records, loaded[4] is compared with records[1]. For count 0 the loop body
            // does not run, so there is no modulo by 0.
            const CDoseResponseData& b = records[i % count];
            EXPECT_EQ(a.m_concentration, b.m_concentration);
            EXPECT_EQ(a.m_response, b.m_response);
            EXPECT_EQ(a.m_data, b.m_data);
            EXPECT_EQ(a.m_compound_name, b.m_compound_name);
            EXPECT_EQ(a.m_mark_strings, b.m_mark_strings);
        }
    }
}

TEST(DoseResponseArchive, LoaderSkipsForeignEntriesAndDamagedMembers)
{
    const CDoseResponseData one = ArchiveRecordOf(1, 10, 50);
    const CDoseResponseData two = ArchiveRecordOf(2, 20, 50);
    // Archive order, not the numbers of the names; entries without "drdata" are skipped.
    std::vector<CDoseResponseData> loaded;
    // The content of notes.txt has the begin and end lines of a record, so its name alone must
    // keep it out. The third name shows that "drdata" need not stand at the start.
    const std::string foreign = ForeignArchive({{"notes.txt", "BEGIN_DOSERESPONSE_DATA\nEND_DOSERESPONSE_DATA\n"},
                                                {"drdata,2", ArchiveRecordText(two)},
                                                {"old drdata,1", ArchiveRecordText(one)}});
    EXPECT_EQ(ReadArchiveBytes(foreign, loaded), 2u);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].m_concentration, 2);
    EXPECT_EQ(loaded[1].m_concentration, 1);

    // A member whose bytes were damaged fails its check and adds nothing; the others stay.
    std::string damaged = ArchiveBytes({one, two, one});
    const std::string text = ArchiveRecordText(two);
    // The name occurs twice in the archive; the first hit is the header in front of the entry's
    // data, the later one belongs to the central directory.
    const size_t second = damaged.find("drdata,2");
    ASSERT_NE(second, std::string::npos);
    // 8 is the length of "drdata,2", so the changed byte lies 40 bytes behind the name. XOR with a
    // value other than 0 changes the byte whatever it was.
    damaged[second + 8 + 40] = char(damaged[second + 8 + 40] ^ 0x5a);
    loaded.clear();
    EXPECT_EQ(ReadArchiveBytes(damaged, loaded), 2u);
    ASSERT_EQ(loaded.size(), 2u);
    // Both records left have concentration 1, so the one lost is the middle one, and the entry
    // after it was still reached.
    EXPECT_EQ(loaded[0].m_concentration, 1);
    EXPECT_EQ(loaded[1].m_concentration, 1);

    // Bytes that are no archive add nothing.
    loaded.clear();
    // The text begins like a record, which shows that the loader does not fall back to reading
    // plain text.
    EXPECT_EQ(ReadArchiveBytes("BEGIN_DOSERESPONSE_DATA\nnot a zip\n", loaded), 0u);
    EXPECT_EQ(ReadArchiveBytes(std::string(), loaded), 0u);
    EXPECT_TRUE(loaded.empty());
}
