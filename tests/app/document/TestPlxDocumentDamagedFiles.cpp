// A saved data file damaged in every way a disk, a cut copy or a bad transfer can damage
// it: the open document, its unsaved changes and its working copy stay as they were, the
// one message names the reason, and the file itself is left byte for byte.
#include "CPlxDocument.h"

#include "CTextImportParameters.h"
#include "ZvoErrorCodes.h"

#include "DataFileDocument.h"
#include "DocumentUiRecorder.h"
#include "ZvoTestFiles.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using Document = zvotest::TestDocument;

// Builds a little-endian number from count bytes at at, starting with the highest: the bytes 34 12
// give 0x1234. The cast to unsigned char keeps a byte of 0x80 or more from spreading its sign over
// the value. The range is not checked, so it has to lie within bytes.
uint64_t Field(const std::string& bytes, size_t at, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

void SetField(std::string& bytes, size_t at, int count, uint64_t value)
{
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Where each entry of the archive lies, from its end record and directory.
struct EntryPlace
{
    std::string name;
    size_t local = 0;   // its local header
    size_t data = 0;    // its deflated bytes
    size_t end = 0;     // after them
    size_t central = 0; // its directory header
};

// Offsets into the undamaged bytes. They hold in a damaged copy too, because a damage either cuts
// the end or overwrites bytes in place and moves nothing.
struct Layout
{
    std::vector<EntryPlace> entries;
    size_t directory = 0;
    size_t end_record = 0;
};

// Goes from the end record to the directory and from there to each local header. Signatures and
// lengths are taken as they are, so this needs an intact archive and has to run before the damage
// is made.
Layout LayoutOf(const std::string& bytes)
{
    Layout layout;
    layout.end_record = bytes.rfind(std::string("PK\x05\x06", 4));
    const uint64_t count = Field(bytes, layout.end_record + 10, 2);
    layout.directory = static_cast<size_t>(Field(bytes, layout.end_record + 16, 4));
    size_t at = layout.directory;
    for (uint64_t n = 0; n < count; ++n) {
        EntryPlace place;
        place.central = at;
        const size_t name_bytes = static_cast<size_t>(Field(bytes, at + 28, 2));
        place.name = bytes.substr(at + 46, name_bytes);
        place.local = static_cast<size_t>(Field(bytes, at + 42, 4));
        const size_t compressed = static_cast<size_t>(Field(bytes, at + 20, 4));
        // The name and extra field lengths come from the local header, not the directory: the two
        // extra fields may differ in length, and data would then point to the wrong byte.
        place.data = place.local + 30 + static_cast<size_t>(Field(bytes, place.local + 26, 2)) +
                     static_cast<size_t>(Field(bytes, place.local + 28, 2));
        place.end = place.data + compressed;
        at += 46 + name_bytes + static_cast<size_t>(Field(bytes, at + 30, 2)) +
              static_cast<size_t>(Field(bytes, at + 32, 2));
        layout.entries.push_back(place);
    }
    return layout;
}

// An entry's name as messages show it: the writer doubles the folder separators.
wxString Shown(const std::string& name)
{
    // One pass is not enough for a longer run: three separators become two in the first pass and
    // one in the second.
    wxString shown = wxString::FromUTF8(name);
    while (shown.Replace(wxT("//"), wxT("/")) > 0) {
    }
    return shown;
}

// What a file cut after `length` bytes is missing, in the reader's words.
wxString CutReason(const Layout& layout, size_t length)
{
    if (length == 0)
        return wxT("the file is empty");
    // Relies on the directory listing the entries in the order they lie in the file. With data at
    // 50 and end at 80, a cut after 49 bytes ends in the header, after 50 to 79 in the entry, and
    // after 80 in whatever comes next.
    for (const EntryPlace& place : layout.entries) {
        if (length < place.data)
            return wxT("the file ends inside the header of an entry");
        if (length < place.end)
            return wxT("the file ends inside entry ") + Shown(place.name);
    }
    return wxT("the file ends inside its directory");
}

// Every file below folder with its bytes.
std::map<wxString, std::string> FilesWithBytes(const wxString& folder)
{
    std::map<wxString, std::string> files;
    wxArrayString paths;
    // wxDIR_DIRS takes the search into subfolders, but only files are listed, so an empty folder
    // leaves no trace in the map. A folder that does not exist gives an empty map.
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &paths, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& path : paths)
        files[path] = zvotest::FileBytes(path);
    return files;
}

struct Damage
{
    std::string what;
    std::function<void(std::string& bytes)> make;
    // The message names one of these reasons.
    std::vector<wxString> reasons;
};

class PlxDocumentDamagedFiles : public ::testing::Test
{
protected:
    PlxDocumentDamagedFiles() { zvotest::FillDocument(saved.doc, dir.File("saved")); }

    std::vector<Damage> Damages(const std::string& good) const
    {
        const Layout layout = LayoutOf(good);
        std::vector<Damage> damages;
        const size_t size = good.size();
        // A cut after 22 bytes ends in the first local header, whose fixed part alone has 30. size
        // - 22 takes off just the end record if the archive has no comment, and size - 1 leaves
        // that record one byte short. The cuts between fall where the entry sizes put them, so
        // CutReason works out their reason.
        for (size_t cut : {size_t{0}, size_t{22}, size_t{100}, size / 4, size / 2, size * 3 / 4, size - 22, size - 1})
            damages.push_back({"cut after " + std::to_string(cut) + " bytes",
                               [cut](std::string& bytes) { bytes.resize(cut); }, {CutReason(layout, cut)}});
        for (const EntryPlace& place : layout.entries) {
            if (place.end == place.data)
                continue;
            const wxString name = Shown(place.name);
            const size_t at = place.data + (place.end - place.data) / 2;
            // XOR with a nonzero value changes the byte whatever it was. Its place in the stream
            // decides whether inflating fails or yields other bytes, so either reason is accepted.
            damages.push_back({"a flipped byte in the deflated data of " + place.name,
                               [at](std::string& bytes) { bytes[at] = static_cast<char>(bytes[at] ^ 0x5A); },
                               {name + wxT(": checksum does not match"), name + wxT(": its compressed data are damaged")}});
        }
        // Both refer into layout, which is gone when the damages are made; the lambdas below
        // therefore capture them by value and keep their own copies.
        const EntryPlace& channel = PlaceOf(layout, "blk0/CH001.dat");
        const EntryPlace& settings = PlaceOf(layout, "acq_setting.txt");
        // Here and in the next case the data are intact and one of the two stored checksums is
        // wrong, so the reader has to compare both with the data.
        damages.push_back({"a wrong CRC in the local header of blk0/CH001.dat",
                           [channel](std::string& bytes) { bytes[channel.local + 14] ^= 0x01; },
                           {wxT("blk0/CH001.dat: checksum does not match")}});
        damages.push_back({"a wrong CRC in the directory's header of acq_setting.txt",
                           [settings](std::string& bytes) { bytes[settings.central + 16] ^= 0x01; },
                           {wxT("acq_setting.txt: checksum does not match")}});
        // Both headers get the same size, so comparing them with each other finds nothing; the
        // inflated data have to show it. The reason stops before the number of bytes really held,
        // since the test looks for contained text.
        damages.push_back({"a declared size of 0xFFFFFFF0 for blk0/CH001.dat",
                           [channel](std::string& bytes) {
                               SetField(bytes, channel.local + 22, 4, 0xFFFFFFF0u);
                               SetField(bytes, channel.central + 24, 4, 0xFFFFFFF0u);
                           },
                           {wxT("blk0/CH001.dat: its header declares 4294967280 bytes, it holds ")}});
        // With the second header damaged, the first is still good and the damage shows on the way
        // through the directory. This needs at least two entries.
        const size_t second = layout.entries[1].central;
        damages.push_back({"a damaged signature in the directory",
                           [second](std::string& bytes) { bytes[second + 1] = 'X'; },
                           {wxT("the file's directory is damaged")}});
        const size_t end = layout.end_record;
        // Moved by 7, the offset points into the first directory header, where no signature
        // begins.
        damages.push_back({"a wrong directory offset in the end record",
                           [end](std::string& bytes) { SetField(bytes, end + 16, 4, Field(bytes, end + 16, 4) + 7); },
                           {wxT("the file's directory is damaged")}});
        damages.push_back({"a damaged end record signature",
                           [end](std::string& bytes) { bytes[end + 2] = 'X'; },
                           {wxT("the file's directory is damaged")}});
        return damages;
    }

    // Compares names as Shown gives them, so doubled separators in the archive still match. The
    // result refers into layout and must not outlive it.
    static const EntryPlace& PlaceOf(const Layout& layout, const std::string& name)
    {
        for (const EntryPlace& place : layout.entries) {
            if (Shown(place.name) == wxString(name))
                return place;
        }
        ADD_FAILURE() << "no entry " << name;
        return layout.entries.front();
    }

    zvotest::TempDir dir;
    Document saved{dir.File("saved")};
};

// One open document goes through all damages in turn, so anything a refused load left behind would
// also show in the rounds after it.
TEST_F(PlxDocumentDamagedFiles, ARefusedFileLeavesTheOpenDocumentItsChangesAndItsWorkingCopyAndSaysWhy)
{
    const wxString good = dir.File("good.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(good, false, true), 0);
    const std::string good_bytes = zvotest::FileBytes(good);
    const std::vector<Damage> damages = Damages(good_bytes);
    ASSERT_GT(damages.size(), 12u);
    // The open document: a recorded block whose data are not saved yet.
    Document open(dir.File("open"));
    zvotest::AddRecordedBlock(open.Module(), 7, 100, 50, 1, {3});
    open.Module().UpdateBlockList();
    open.Module().SetChangedFlag(1);
    const wxString working = open.Module().GetUserFolder();
    const wxString audit = open.Module().GetAuditFilename();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string bytes = good_bytes;
        damage.make(bytes);
        const wxString path = dir.File("damaged.zvodata");
        ASSERT_TRUE(zvotest::WriteFileBytes(path, bytes));
        std::map<wxString, std::string> before = FilesWithBytes(working);
        // The audit file is left out of both maps: a load attempt may write to it, while the other
        // working files must stay the same.
        before.erase(audit);
        open.ui->messages.clear();
        bool mismatch = false;
        EXPECT_EQ(open.doc.LoadFile(path, mismatch, true, false), ERROR_OPENING_FOR_READING);
        EXPECT_FALSE(open.doc.LoadReplacedDocument());
        ASSERT_EQ(open.ui->messages.size(), 1u);
        const wxString message = open.ui->messages[0];
        EXPECT_TRUE(message.StartsWith(wxT("Error! Loading file: ") + path + wxT(" ("))) << message;
        bool named = false;
        // With the bracket in front, the reason has to open the bracketed part of the message; the
        // same words further on do not count.
        for (const wxString& reason : damage.reasons)
            named = named || message.Contains(wxT("(") + reason);
        EXPECT_TRUE(named) << message << "\nexpected: " << damage.reasons.front();
        EXPECT_EQ(open.ui->busy_depth, 0);
        const auto& blocks = P::m_block_list(open.Module());
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks.front()->m_block_number, 7);
        EXPECT_EQ(blocks.front()->m_acq_settings.m_num_points, 50);
        EXPECT_EQ(zvotest::Samples(blocks.front()->m_analog_channels[0]).size(), 50u);
        EXPECT_EQ(blocks.front()->m_marks.size(), 1u);
        EXPECT_EQ(open.Module().GetChangedFlags() & 1, 1);
        std::map<wxString, std::string> after = FilesWithBytes(working);
        after.erase(audit);
        EXPECT_TRUE(after == before) << "the working copy changed";
        EXPECT_TRUE(zvotest::FileBytes(path) == bytes) << "the file itself changed";
    }
    // The same file undamaged replaces the document.
    bool mismatch = true;
    open.ui->messages.clear();
    EXPECT_EQ(open.doc.LoadFile(good, mismatch, true, false), 0);
    EXPECT_TRUE(open.doc.LoadReplacedDocument());
    // mismatch went in as true, so it was the load that made it false.
    EXPECT_FALSE(mismatch);
    EXPECT_EQ(P::m_block_list(open.Module()).size(), 2u);
}

// A text import that fails on the way (here: its block folder cannot be made) leaves the
// open document's blocks, its acquisition settings and its changed flags as they were.
TEST_F(PlxDocumentDamagedFiles, AFailedTextImportGivesBackTheSettingsAndTheChanges)
{
    Document open(dir.File("open"));
    CDataModule& dm = open.Module();
    zvotest::AddRecordedBlock(dm, 0, 100, 50, 2, {});
    zvotest::RecordedSettings(dm.GetAcquisitionSettings(), 100, 0, 2);
    // This title, the two channels and the speed of 100 differ from what the import carries (a to
    // c, three channels, 1000), so a setting left over from it would show.
    dm.GetAcquisitionSettings().m_ain_calibration[1].SetTitle(wxT("Pressure"));
    dm.UpdateBlockList();
    dm.OnAcquisitionSettingsChanged(false);
    // The setup may set flags itself; clearing them last means that a flag found at the end came
    // from the import.
    dm.ClearChangedFlag(~0);
    const wxString text = dir.File("in.txt");
    ASSERT_TRUE(zvotest::WriteFileBytes(text, "1 2 3\n4 5 6\n7 8 9\n"));
    CTextImportParameters parameters;
    parameters.m_file_name = text;
    parameters.m_num_import_channels = 3;
    parameters.m_delimiters = wxT(" ");
    parameters.m_block_speed = 1000;
    parameters.m_titles = {wxT("a"), wxT("b"), wxT("c")};
    parameters.m_units = {wxT("V"), wxT("V"), wxT("V")};
    parameters.m_import_mode = CTextImportParameters::APPEND_DATA;
    // A plain file where the block folders would go.
    const wxString plain = dir.File("plain");
    ASSERT_TRUE(zvotest::WriteFileBytes(plain, "x"));
    // No folder can be made below a plain file, so the import fails at this step. The path is
    // swapped after the setup, which ran with the normal folder.
    P::m_current_file_folder(dm) = plain;
    EXPECT_EQ(open.doc.ImportFile(parameters), ERROR_CREATING_ONLINE_FOLDER);
    ASSERT_EQ(P::m_block_list(dm).size(), 1u);
    EXPECT_EQ(P::m_block_list(dm).front()->m_acq_settings.m_num_points, 50);
    const CAcquisitionSettings& settings = dm.GetAcquisitionSettings();
    EXPECT_EQ(settings.m_speed, 100);
    EXPECT_EQ(settings.m_ain_used.count(), 2u);
    EXPECT_EQ(settings.m_ain_calibration[1].GetTitle(), wxT("Pressure"));
    EXPECT_EQ(settings.m_ain_calibration[0].m_mode_index, 0);
    EXPECT_EQ(dm.GetChangedFlags(), 0);
    EXPECT_EQ(zvotest::FileBytes(plain), "x");
}

} // namespace
