// The archive written from entries deflated on every core: what the toolkit's zip stream
// writes for the same entries, and a failing output.
#include "CParallelDeflate.h"
#include "CToolkitZipOutput.h"
#include "CZipArchiveWriter.h"
#include "CZipEntryOutput.h"

#include "ZvoCrampedOutput.h"
#include "ZvoTestBytes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"
#include "ZvoZipWriterEntry.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::NoiseBytes;
using zvotest::WaveBytes;
using zvotest::ZipEntries;

// The entries cover the awkward cases: an empty one, a name with a double slash, a name with
// letters beyond ASCII, and two sizes on either side of STORE_BELOW_BYTES, where the choice
// between storing and deflating can change.
ZipEntries SampleEntries()
{
    return {{wxT("info.txt"), "BEGIN_INFO\nEND_INFO\n"},
            {wxT("journal.xml"), ""},
            {wxT("blk0//CH000.dat"), WaveBytes(40000)},
            {wxT("Media/Gr\u00fc\u00dfe.png"), std::string(5000, '\x89')},
            {wxT("MacroFile/a.bin"), NoiseBytes(3000)},
            {wxT("MacroFile/b.bin"), NoiseBytes(200000)},
            {wxT("MacroFile/c.bin"), NoiseBytes(CZipArchiveWriter::STORE_BELOW_BYTES - 1)},
            {wxT("MacroFile/d.bin"), NoiseBytes(CZipArchiveWriter::STORE_BELOW_BYTES)},
            {wxT("met_graphdata.txt"), "x"}};
}

// Every entry deflated on a pool into our writer, small ones that deflate cannot shrink
// stored; false when a call failed.
bool WriteDeflated(wxOutputStream& out, const ZipEntries& entries, const wxDateTime& date, const wxString& comment,
                   uint64_t zip64_limit = CZipArchiveWriter::ZIP64_LIMIT)
{
    CParallelDeflate deflater(2, 65536);
    CZipArchiveWriter zip(out);
    zip.SetZip64Limit(zip64_limit);
    for (const auto& [name, bytes] : entries)
        if (!zvotest::WriteZipEntry(deflater, zip, name, date, bytes))
            return false;
    // Close has its own result, so a failure that shows up only while the end of the archive is
    // written still makes this return false.
    return zip.Close(comment);
}

// The function returns void because ASSERT_TRUE needs that. A failed assertion leaves this
// function alone, and the calling test goes on.
void WriteWithToolkit(const wxString& path, const ZipEntries& entries, const wxDateTime& date, const wxString& comment)
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    CToolkitZipOutput output(zip);
    unsigned int sum = 0;
    for (const auto& [name, bytes] : entries) {
        CZipEntryOutput entry(output);
        ASSERT_TRUE(entry.Open(name, date));
        // The bytes go straight to the zip stream, so they must be written between Open and Close
        // of the entry.
        zip.Write(bytes.data(), bytes.size());
        ASSERT_TRUE(entry.Close(sum));
    }
    // The comment has to be set before Close, which writes it at the end of the archive.
    zip.SetComment(comment);
    ASSERT_TRUE(zip.Close());
}

// The directory fields a reader sees of each entry.
std::vector<std::string> DirectoryFields(const wxString& path)
{
    // One line of text per entry, so that a mismatch prints readably; info.txt, for instance,
    // gives "size 20". The compressed size is left out, so two archives whose deflated bytes
    // differ in length still compare equal.
    std::vector<std::string> fields;
    zvotest::ForEachEntry(path, [&fields](wxZipInputStream&, const wxZipEntry& entry) {
        fields.push_back(std::string(entry.GetName(wxPATH_UNIX).utf8_str()) + " method " +
                         std::to_string(entry.GetMethod()) + " flags " + std::to_string(entry.GetFlags()) + " crc " +
                         std::to_string(entry.GetCrc()) + " size " + std::to_string(entry.GetSize()) + " made by " +
                         std::to_string(entry.GetSystemMadeBy()) + " attributes " +
                         std::to_string(entry.GetExternalAttributes()) + " date " +
                         std::string(entry.GetDateTime().FormatISOCombined().utf8_str()));
    });
    return fields;
}

class ZipArchiveWriterTest : public ::testing::Test
{
protected:
    wxString Path(const wxString& name) const { return m_folder.File(name); }

    zvotest::TempDir m_folder;
    // The seconds are even because the DOS time in a zip entry counts in steps of two seconds; an
    // odd value could not be held exactly there.
    const wxDateTime m_date = wxDateTime(17, wxDateTime::Dec, 2026, 9, 41, 26);
};

} // namespace

TEST_F(ZipArchiveWriterTest, ReadersSeeWhatTheToolkitsZipStreamWrites)
{
    const ZipEntries entries = SampleEntries();
    {
        // The inner scope closes the file before it is read back below.
        wxFFileOutputStream file(Path(wxT("ours.zip")), "wb");
        ASSERT_TRUE(WriteDeflated(file, entries, m_date, wxT("1234567")));
    }
    WriteWithToolkit(Path(wxT("toolkit.zip")), entries, m_date, wxT("1234567"));
    // The lists are compared in order, so entries in another sequence would fail too.
    EXPECT_EQ(DirectoryFields(Path(wxT("ours.zip"))), DirectoryFields(Path(wxT("toolkit.zip"))));
    const zvotest::Archive ours = zvotest::ReadArchive(Path(wxT("ours.zip")));
    EXPECT_TRUE(ours.readable);
    EXPECT_EQ(ours.comment, wxT("1234567"));
    EXPECT_EQ(zvotest::EntriesOf(ours), entries);
}

// A full disk at any point: the writer says so, from that call on.
TEST_F(ZipArchiveWriterTest, FailingOutputIsReported)
{
    const ZipEntries entries = SampleEntries();
    // The fixed part of a zip entry's local header takes 30 bytes, so 20 ends inside the first
    // header. The larger values end later, yet far below the size of the whole archive.
    for (size_t room : {size_t{0}, size_t{20}, size_t{200}, size_t{4000}}) {
        SCOPED_TRACE(room);
        zvotest::CrampedOutput cramped(room);
        EXPECT_FALSE(WriteDeflated(cramped, entries, m_date, wxT("1")));
    }
}
