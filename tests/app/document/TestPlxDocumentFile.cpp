// The data file and the settings file: what the document writes, what it reads back, and
// what it does with damaged files and failed saves.
#include "CDiscardedFolders.h"
#include "CPlxDocument.h"

#include "CParallelZipOutput.h"
#include "CSafeFileSave.h"
#include "ZvoErrorCodes.h"
#include "CZipArchiveReader.h"

#include "../../base/datamodule/PreferencesTables.h"
#include "AnalysisSettingsFill.h"
#include "DataFileDocument.h"
#include "DocumentUiRecorder.h"
#include "ZvoTestSupport.h"
#include "ZvoRecordText.h"
#include "ZvoZipTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>
#include <functional>

namespace {

using P = CDataModuleTestPeer;
using zvotest::Samples;
using zvotest::SEP;

using Document = zvotest::TestDocument;

// Two documents share one temporary folder: saved is filled in the constructor, loaded starts
// without blocks. The members are built in the order written, so dir has to stand first: both
// documents take their folders from it.
struct PlxDocumentFile : public ::testing::Test
{
    // The constructor body runs once dir, saved and loaded exist, so the filling works on a
    // finished document and its own user folder.
    PlxDocumentFile() { zvotest::FillDocument(saved.doc, dir.File("saved")); }

    wxString Path(const char* name) const { return dir.File(name); }

    zvotest::TempDir dir;
    Document saved{dir.File("saved")};
    Document loaded{dir.File("loaded")};
};

// The bytes of a file named with any characters; empty for what is not a file.
std::string Bytes(const wxString& path)
{
    // A missing file and a folder give the same empty string as an empty file. The failed-save
    // test relies on that to compare a target before and after even when it is no file.
    if (!wxFileExists(path))
        return std::string();
    wxFFile file(path, "rb");
    std::string bytes;
    if (file.IsOpened()) {
        bytes.resize(static_cast<size_t>(file.Length()));
        // The read is skipped for an empty file, which has no first byte to point at.
        if (!bytes.empty())
            file.Read(&bytes[0], bytes.size());
    }
    return bytes;
}

// Reduces a block's marks to text and sample index in list order, for example {"m10", 10}. Two
// blocks then compare with one EXPECT_EQ, and a changed order counts as a difference.
std::vector<std::pair<wxString, long>> Marks(const CBlock& block)
{
    std::vector<std::pair<wxString, long>> marks;
    for (const CMark& mark : block.m_marks)
        marks.emplace_back(mark.m_text, static_cast<long>(mark.m_sample_index));
    return marks;
}

// Turns the settings into the text their own WriteFile produces, so one string comparison covers
// every field that gets written, and a newly written field is covered without a change here.
std::string SettingsText(CAcquisitionSettings& settings)
{
    wxMemoryOutputStream out;
    settings.WriteFile(out, -1, -1, -1);
    return zvotest::BytesOf(out);
}

// Runs the document through three files: the filled document writes first, its reader writes
// second, and the reader of second writes third. The comparison is between second and third,
// because the first load may still adjust values.
TEST_F(PlxDocumentFile, ADataFileOpenedAndSavedAgainHoldsTheSameTextEntries)
{
    // Decimal values that a reader one unit in the last place off would move on every save.
    P::m_events(saved.Module()).push_back(CEvent(1000, 1, 1, 2.7, 0.1, true, 50));
    for (auto& block : P::m_block_list(saved.Module()))
        for (CChannelUnitsSettings& units : block->m_acq_settings.m_ain_calibration) {
            // Neither 2.7 nor one third has an exact binary form, so both depend on enough digits
            // being written and on the reader rounding to the nearest value.
            units.m_slope = 2.7;
            units.m_offset = 1.0 / 3.0;
        }
    saved.doc.MainWindowViews().back().m_view_dspl_time = 86399.99975;
    ASSERT_EQ(saved.doc.SaveFile(Path("first.zvodata"), false, true), 0);
    // The first opening also settles what a load sets right (cursors inside the data, the
    // frame's own toolbar bits, completed records); from then on a save holds what it read.
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(Path("first.zvodata"), mismatch, true, false), 0);
    ASSERT_EQ(loaded.doc.SaveFile(Path("second.zvodata"), false, true), 0);
    // A fresh document takes the second load, so nothing left over from reading first.zvodata can
    // hide a value that second.zvodata lacks.
    Document again{dir.File("again")};
    ASSERT_EQ(again.doc.LoadFile(Path("second.zvodata"), mismatch, true, false), 0);
    ASSERT_EQ(again.doc.SaveFile(Path("third.zvodata"), false, true), 0);

    const zvotest::Archive a = zvotest::ReadArchive(Path("second.zvodata"));
    const zvotest::Archive b = zvotest::ReadArchive(Path("third.zvodata"));
    // With equal name lists, walking the entries of one archive is enough: an entry found in just
    // one of them has already ended the test here.
    ASSERT_EQ(a.Names(), b.Names());
    int text_entries = 0;
    for (const zvotest::ArchiveEntry& entry : a.entries) {
        if (!entry.name.EndsWith(wxT(".txt")))
            continue;
        SCOPED_TRACE(entry.name);
        ++text_entries;
        // Find gives a null pointer for a name it lacks, and the next line dereferences the
        // result, hence ASSERT instead of EXPECT.
        ASSERT_NE(b.Find(entry.name), nullptr);
        EXPECT_EQ(b.Find(entry.name)->bytes, entry.bytes);
    }
    // Guards against a loop that compared nothing: with no .txt entries the expectations above
    // would not run at all.
    EXPECT_GE(text_entries, 4);
    // A missing event entry becomes an empty string, so the next check fails with a readable
    // message instead of a null dereference.
    const std::string events = a.Find(wxT("event.txt")) ? a.Find(wxT("event.txt"))->bytes : std::string();
    // 2.7 written with 16 fraction digits is 2.7000000000000002. Finding these digits shows that
    // the value went out in full and was not shortened to 2.7.
    EXPECT_NE(events.find("2.7000000000000002"), std::string::npos) << events;
}

// The full round trip. Most values are compared between the two documents, and some also against
// literals, because two documents that lost the same thing would still agree with each other.
TEST_F(PlxDocumentFile, ADataFileComesBackWithItsBlocksMarksSettingsViewsAndFiles)
{
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    EXPECT_EQ(saved.Module().GetChangedFlags() & 1, 0) << "a saved data file counts as unchanged";
    EXPECT_EQ(P::m_file_history(saved.Module()).front(), path);

    // Starts as true so that the check for false below can pass only if LoadFile itself cleared
    // it. The other tests that check for false start it the same way.
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch);
    // The streamed front() is evaluated only when the expectation fails, that is when the list
    // holds a message, so it is not called on an empty list.
    EXPECT_TRUE(loaded.ui->messages.empty()) << loaded.ui->messages.front();
    EXPECT_EQ(loaded.ui->busy_depth, 0);
    EXPECT_EQ(loaded.Module().GetChangedFlags(), 0);

    auto& before = P::m_block_list(saved.Module());
    auto& after = P::m_block_list(loaded.Module());
    // The loop below moves both iterators but tests only the one of the saved list, so unequal
    // sizes have to end the test here.
    ASSERT_EQ(after.size(), before.size());
    for (auto b = before.begin(), a = after.begin(); b != before.end(); ++b, ++a) {
        SCOPED_TRACE((*b)->m_block_number);
        EXPECT_EQ((*a)->m_block_number, (*b)->m_block_number);
        EXPECT_EQ((*a)->m_acq_settings.m_speed, (*b)->m_acq_settings.m_speed);
        EXPECT_EQ((*a)->m_acq_settings.m_num_points, (*b)->m_acq_settings.m_num_points);
        // The channel index runs to the saved block's size and is used on both blocks, so the
        // sizes must agree first.
        ASSERT_EQ((*a)->m_all_channels.size(), (*b)->m_all_channels.size());
        for (size_t c = 0; c < (*b)->m_all_channels.size(); ++c)
            EXPECT_EQ(Samples(*(*a)->m_all_channels[c]), Samples(*(*b)->m_all_channels[c])) << c;
        EXPECT_EQ(Marks(**a), Marks(**b));
        // The expected folder is computed from the loaded module, not copied from the saved block:
        // an opened file is unpacked into the reading document's own working folder.
        EXPECT_EQ((*a)->m_block_folder, zvotest::BlockFolder(loaded.Module(), (*b)->m_block_number));
    }
    // Pins the marks to literal values. The comparison in the loop would also pass if both
    // documents had lost their marks.
    EXPECT_EQ(Marks(*before.front()),
              (std::vector<std::pair<wxString, long>>{{"m10", 10}, {"m400", 400}, {"m2500", 2500}}));
    EXPECT_EQ(SettingsText(loaded.Module().GetAcquisitionSettings()),
              SettingsText(saved.Module().GetAcquisitionSettings()));

    const CSettingInfo& info = P::m_setting_info(loaded.Module());
    EXPECT_EQ(info.m_author, "Lab team");
    // The line breaks inside and at the end of the text must survive. In the entry the text is
    // followed by one more line break before END_AIM, and that one must not come back as part of
    // the text.
    EXPECT_EQ(info.m_aim, "Heart rate at rest.\nAnd after exercise.\n");
    EXPECT_EQ(info.m_notes, "Electrodes on both wrists.\n");
    EXPECT_EQ(info.m_difficulty, 4);

    // The loops below index both views, and the following line reads the second, so the count has
    // to be exact before going on.
    ASSERT_EQ(loaded.doc.MainWindowViews().size(), 2u);
    EXPECT_EQ(loaded.doc.MainWindowViews()[1].m_view_name, "Breathing");
    for (size_t v = 0; v < 2; ++v) {
        const auto& a = loaded.doc.MainWindowViews()[v].m_chart_channels;
        const auto& b = saved.doc.MainWindowViews()[v].m_chart_channels;
        ASSERT_EQ(a.size(), b.size()) << v;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].m_ch_index, b[i].m_ch_index);
    }
    EXPECT_EQ(loaded.doc.CurrentViewIndex(), 1);
    EXPECT_EQ(loaded.doc.DisplayStart(), 1.5);
    EXPECT_EQ(loaded.doc.UndoDisplayStart(), 1.5);
    // The file stores the toolbar bits as decimal 17, which is 0x11. Loading adds bits 14 to 17
    // (0x3C000) on top, so the result is 0x3C011 and differs from the stored number.
    EXPECT_EQ(loaded.doc.ToolbarVisibility(), 0x11u | 0x3C000u) << "the low 32 bits, with the fixed toolbars";
    EXPECT_EQ(loaded.doc.VoltmeterPanelSize(), 321u);
    EXPECT_EQ(loaded.doc.ExportIndices(CPlxDocument::ECG_EXPORT), 5u);
    EXPECT_EQ(loaded.Module().GetTimeMode(), 2);

    const wxString user = dir.File("loaded");
    // Compared inside EXPECT_TRUE, so a mismatch reports false without printing the picture's raw
    // bytes.
    EXPECT_TRUE(Bytes(loaded.Module().GetMediaFolder() + SEP + zvotest::MediaName()) == zvotest::MEDIA_BYTES);
    EXPECT_EQ(zvotest::FileBytes(loaded.Module().GetMacroSheetFolder() + SEP + zvotest::SHEET_NAME),
              zvotest::SHEET_BYTES);
    // The two journal files lie directly in the user folder, unlike the media and macro sheets,
    // which have folders of their own asked from the module.
    EXPECT_EQ(zvotest::FileBytes(user + SEP + JOURNAL_FILE), zvotest::JOURNAL_BYTES);
    EXPECT_EQ(zvotest::FileBytes(user + SEP + JOURNAL_TABLE_FILE), zvotest::JOURNAL_TABLE_BYTES);
    // This line was recorded in the saved document, so finding it in the loaded one's audit file
    // shows that the trail travelled with the data file.
    const std::string audit = zvotest::FileBytes(loaded.Module().GetAuditFilename());
    EXPECT_NE(audit.find("Recording Started: Chartmode"), std::string::npos) << audit;
}

// ---- What the writer puts into the archive.

// The entry names with each block's channel files in channel order (the folder listing
// gives them in any order).
std::vector<wxString> OrderedNames(const zvotest::Archive& archive)
{
    std::vector<wxString> names = archive.Names();
    // Sorts each run of neighbouring .dat names and leaves the other entries in place. For
    // settings, CH001.dat, CH000.dat, marks: the first step finds an empty run and moves on by
    // one, the second sorts the two channels and goes on at marks.
    for (auto first = names.begin(); first != names.end();) {
        auto last = std::find_if_not(first, names.end(), [](const wxString& n) { return n.EndsWith(".dat"); });
        std::sort(first, last);
        // An empty run means that first stands on a name that is no .dat file, so it must advance
        // by one or the loop would not end. The step stays in range because first is not the end
        // here.
        first = last == first ? last + 1 : last;
    }
    return names;
}

// Converts from UTF-8 explicitly, so the expected picture name with its two non-ASCII letters does
// not depend on the locale the tests run under.
std::vector<wxString> Strings(std::initializer_list<const char*> texts)
{
    std::vector<wxString> strings;
    for (const char* text : texts)
        strings.push_back(wxString::FromUTF8(text));
    return strings;
}

// Fixes the layout of a data file: the order of the entries, the archive comment, the zip flags
// and the exact text of several entries. A deliberate change to the writer has to be carried over
// here.
TEST_F(PlxDocumentFile, EntriesComeInTheWritersOrderWithTheSumOfTheirChecksumsAsComment)
{
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    ASSERT_TRUE(archive.readable);
    // The double slash in the block entries is part of the stored name. The picture name is split
    // into two literals because a hex escape takes in every hex digit that follows, and the e of
    // "e.png" is one.
    EXPECT_EQ(OrderedNames(archive), Strings({"info.txt",
                                              "Views.txt",
                                              "import.txt",
                                              "acq_setting.txt",
                                              "journal.xml",
                                              "jrnl_table.txt",
                                              "audit.txt",
                                              "out_seq.txt",
                                              "eeg_montage.txt",
                                              "blk0//blk_setting.txt",
                                              "blk0//CH000.dat",
                                              "blk0//CH001.dat",
                                              "blk0//marks.txt",
                                              "blk1//blk_setting.txt",
                                              "blk1//CH000.dat",
                                              "blk1//CH001.dat",
                                              "blk1//CH002.dat",
                                              "blk1//marks.txt",
                                              "Media/Gr\xc3\xbc\xc3\x9f"
                                              "e.png",
                                              "metabolic_protocol.txt",
                                              "macro.txt",
                                              "event.txt",
                                              "MacroFile/protocol sheet.csv",
                                              "met_graphdata.txt"}));
    // The comment is the sum of the entries' checksums as a decimal number. LoadFile compares
    // against it: the damaged-file test gives a wrong number and gets the checksum warning.
    EXPECT_EQ(archive.comment, wxString::Format("%u", archive.CrcSum()));
    for (const zvotest::ArchiveEntry& entry : archive.entries) {
        SCOPED_TRACE(std::string(entry.name.utf8_str()));
        // 0x800 is bit 11 of the zip flags, which marks a name as UTF-8. The comparison works both
        // ways: the picture must have the bit, and plain ASCII names must not.
        EXPECT_EQ((entry.flags & 0x800) != 0, entry.name.StartsWith("Media/")) << "UTF-8 flag only where needed";
        // Deflate is demanded only above 100 bytes. For shorter entries the method is left open.
        if (entry.bytes.size() > 100) {
            EXPECT_EQ(entry.method, wxZIP_METHOD_DEFLATE);
        }
    }
    // The aim and the notes already end in a line break and the writer adds another, which gives
    // the empty line before END_AIM and END_NOTES.
    EXPECT_EQ(archive.Find("info.txt")->bytes, "BEGIN_DOC_INFO \nAUTHOR^ Lab team\nBEGIN_AIM\nHeart rate at rest.\n"
                                               "And after exercise.\n\nEND_AIM\nBEGIN_NOTES\nElectrodes on both "
                                               "wrists.\n\nEND_NOTES\nDIFFICULTY^ 4\nEND_DOC_INFO \n");
    // The expected head of the views entry, up to the first view. 1.5 appears with 16 fraction
    // digits, and the toolbars as 17 without the bits that loading adds.
    const std::string outer = "DISPLAY_START: 1.5000000000000000\nTOOLBAR_VISIBLE_SETTINGS: 17\n"
                              "VOLTMETER_PANEL_SIZE: 321\nSPIRO_CAL_EXPORT_INDICES: 4294967295\n"
                              "ECG_CAL_EXPORT_INDICES: 5\nBP_CAL_EXPORT_INDICES: 4294967295\n"
                              "PEAK_CAL_EXPORT_INDICES: 4294967295\nCURRENT_VIEW_INDEX: 1\nFILE_TIME_MODE: 2\n"
                              "NUM_VIEWS 2\nBEGIN_VIEW";
    const std::string& views = archive.Find("Views.txt")->bytes;
    EXPECT_EQ(views.substr(0, outer.size()), outer);
    EXPECT_NE(views.find("END_VIEW"), std::string::npos);
    EXPECT_NE(views.find("END_MAIN_VIEWS \nNUM_AWIN_FN_STRUCT "), std::string::npos) << "the preferences follow";
    // The text-import record closes the entry, and is the whole of its own entry.
    const std::string record = archive.Find("import.txt")->bytes;
    // Searching backwards from position 0 can match only at position 0, so this asks whether the
    // record starts with that line.
    EXPECT_EQ(record.rfind("BEGIN_TEXT_IMPORT_PARAMETERS\n", 0), 0u);
    // Takes exactly as many bytes from the end as "END_FILE" with its line break (9) and the
    // record together have. Nothing may stand between the two or after the record.
    EXPECT_EQ(views.substr(views.size() - record.size() - std::string("END_FILE\n").size()), "END_FILE\n" + record);
    const std::string& marks = archive.Find("blk0//marks.txt")->bytes;
    // Marks are written by rising position: sample 10, then 400, then 2500.
    EXPECT_LT(marks.find("m10"), marks.find("m400"));
    EXPECT_LT(marks.find("m400"), marks.find("m2500"));
    // A block without marks still gets its entry, holding just the header line.
    EXPECT_EQ(archive.Find("blk1//marks.txt")->bytes, "MarkValue,\tBlockNumber,\tDatapointIndex,\tChannel,\tPosition,"
                                                      "\tWidth,\n");
    EXPECT_TRUE(archive.Find("Media/" + zvotest::MediaName())->bytes == zvotest::MEDIA_BYTES);
}

// A document without a block still writes every document-wide entry, in the writer's
// order, with the sum of their checksums; the data file opens again.
TEST_F(PlxDocumentFile, ADataFileWithoutABlockHoldsTheDocumentWideEntries)
{
    const wxString path = Path("empty.zvodata");
    // The roles are swapped here: loaded, which has no blocks, does the writing, and the filled
    // document reads the result.
    ASSERT_EQ(loaded.doc.SaveFile(path, false, true), 0);
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    ASSERT_TRUE(archive.readable);
    // These are the names of the full data file without the blk, Media and MacroFile entries. The
    // journal table and the audit trail are there even without a block.
    EXPECT_EQ(archive.Names(), Strings({"info.txt", "Views.txt", "import.txt", "acq_setting.txt", "journal.xml",
                                        "jrnl_table.txt", "audit.txt", "out_seq.txt", "eeg_montage.txt",
                                        "metabolic_protocol.txt", "macro.txt", "event.txt", "met_graphdata.txt"}));
    EXPECT_EQ(archive.comment, wxString::Format("%u", archive.CrcSum()));
    bool mismatch = true;
    EXPECT_EQ(saved.doc.LoadFile(path, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch);
    // The reading document had blocks of its own before, so the empty list shows that opening a
    // file drops them instead of adding to them.
    EXPECT_TRUE(P::m_block_list(saved.Module()).empty());
}

// The second argument of SaveFile selects a settings file, the third whether the output sequences
// go in. Each case sets the change flag first, to see that this kind of save leaves it set.
TEST_F(PlxDocumentFile, ASettingsFileHoldsNoBlockAuditOrJournalTableEntry)
{
    struct Case
    {
        bool with_sequences;
        const char* name;
    };
    for (const Case c : {Case{true, "with.zvoset"}, Case{false, "without.zvoset"}}) {
        SCOPED_TRACE(c.name);
        saved.Module().SetChangedFlag(1);
        ASSERT_EQ(saved.doc.SaveFile(Path(c.name), true, c.with_sequences), 0);
        EXPECT_EQ(saved.Module().GetChangedFlags() & 1, 1) << "a settings file does not save the data";
        std::vector<wxString> expected = Strings(
            {"info.txt", "Views.txt", "import.txt", "acq_setting.txt", "journal.xml", "out_seq.txt", "eeg_montage.txt",
             "Media/Gr\xc3\xbc\xc3\x9f"
             "e.png",
             "metabolic_protocol.txt", "macro.txt", "event.txt", "MacroFile/protocol sheet.csv", "met_graphdata.txt"});
        // Position 5 is out_seq.txt, counted from info.txt at 0. The index has to follow whenever
        // the list above changes.
        if (!c.with_sequences)
            expected.erase(expected.begin() + 5);
        EXPECT_EQ(zvotest::ReadArchive(Path(c.name)).Names(), expected);
    }
    // The current settings go to the user folder.
    saved.doc.SaveCurrentSettings();
    const zvotest::Archive current = zvotest::ReadArchive(dir.File("saved") + SEP + CURSET_FILE);
    EXPECT_TRUE(current.readable);
    // Thirteen is the length of the list above with the sequences included, so the current
    // settings are stored with out_seq.txt.
    EXPECT_EQ(current.Names().size(), 13u);
}

// A new file goes through the current-settings file: the blocks go, the settings, views,
// media and macro sheets come back. A current-settings file that is no archive is written
// anew from the emptied document and read again: the settings come back, but the media
// and macro sheets went with the current-file folder before the file was rewritten.
TEST_F(PlxDocumentFile, ANewFileKeepsTheSettingsThroughTheCurrentSettingsFile)
{
    const wxString current = dir.File("saved") + SEP + CURSET_FILE;
    // The order of the two passes matters. The first brings the media and sheets back, so the
    // second starts with them and can show their loss; the other way round, the first pass would
    // already have removed them.
    for (bool save_first : {true, false}) {
        SCOPED_TRACE(save_first);
        if (!save_first)
            zvotest::WriteBytes(current, "not an archive");
        EXPECT_EQ(saved.doc.NewFile(save_first), 0);
        // In the second pass this shows that the plain text put there above has been replaced by a
        // real archive.
        EXPECT_TRUE(zvotest::ReadArchive(current).readable);
        EXPECT_TRUE(P::m_block_list(saved.Module()).empty());
        // The document counts as unchanged after a new file, although settings and views were just
        // read into it.
        EXPECT_EQ(saved.Module().GetChangedFlags(), 0);
        EXPECT_EQ(saved.Module().GetAcquisitionSettings().m_speed, 250);
        EXPECT_EQ(saved.Module().GetAcquisitionSettings().m_ain_calibration.size(), 3u);
        EXPECT_EQ(saved.doc.MainWindowViews().size(), 2u);
        // The second pass expects empty strings, which is what Bytes gives for a file that no
        // longer exists.
        const std::string media = save_first ? zvotest::MEDIA_BYTES : std::string();
        const std::string sheet = save_first ? zvotest::SHEET_BYTES : std::string();
        EXPECT_EQ(Bytes(saved.Module().GetMediaFolder() + SEP + zvotest::MediaName()), media);
        EXPECT_EQ(zvotest::FileBytes(saved.Module().GetMacroSheetFolder() + SEP + zvotest::SHEET_NAME), sheet);
    }
}

// ---- Damaged input.

// Every file under folder, with its path relative to it.
std::vector<wxString> FilesBelow(const wxString& folder)
{
    wxArrayString found;
    // An empty file pattern matches every name. wxDIR_DIRS makes the search go into subfolders,
    // and wxDIR_HIDDEN keeps a stray dot file from going unnoticed.
    wxDir::GetAllFiles(folder, &found, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<wxString> files;
    for (const wxString& path : found) {
        wxFileName name(path);
        name.MakeRelativeTo(folder);
        files.push_back(name.GetFullPath());
    }
    // A folder listing comes in no fixed order, and the callers compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
}

// Puts one name on each line as UTF-8, so a failed EXPECT_EQ shows two readable lists instead of
// raw wxString vectors.
std::string Joined(const std::vector<wxString>& names)
{
    std::string text;
    for (const wxString& name : names)
        text += std::string(name.utf8_str()) + "\n";
    return text;
}

using Entries = zvotest::ZipEntries;
using zvotest::EntriesOf;

// Changes one byte, counted from the start of the first place the marker occurs, and keeps the
// file's length. The name "blk0//CH001.dat" has 15 characters, so a distance of 300 lands 285
// bytes past its end, beyond the entry's header.
void FlipByteAfter(const wxString& path, const std::string& marker, size_t distance)
{
    std::string bytes = zvotest::FileBytes(path);
    const size_t at = bytes.find(marker);
    // A failed ASSERT here leaves this helper only; the calling test goes on and then reports its
    // own mismatch.
    ASSERT_NE(at, std::string::npos);
    ASSERT_LT(at + distance, bytes.size());
    // Exclusive or with a value other than zero changes the byte whatever it held, so the damage
    // cannot turn out to be nothing.
    bytes[at + distance] = static_cast<char>(bytes[at + distance] ^ 0x5A);
    zvotest::WriteBytes(path, bytes);
}

// Each case builds one damaged file, loads it into a fresh document with a block of its own, and
// checks the code, the mismatch flag, the messages and every file that appeared on disk.
TEST_F(PlxDocumentFile, DamagedFilesGiveAClearCodeOrOneWarningAndWriteNothingOutsideTheCurrentFileFolder)
{
    const wxString good = Path("good.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(good, false, true), 0);
    const zvotest::Archive archive = zvotest::ReadArchive(good);
    const wxString sum = archive.comment;
    const wxString warning = wxT("Warning!!! This File was created by a later version");
    struct Case
    {
        const char* what;
        std::function<void(const wxString& path)> make;
        int code;
        bool mismatch;
        wxString message; // a part of the one message, or empty for none
        bool untouched;   // the open document stays as it was
    };
    const Entries entries = EntriesOf(archive);
    // Gives a maker that writes the entries of the good file followed by the extra ones. The inner
    // function runs after this call has returned, so it keeps its own copies of extra, comment and
    // entries.
    auto with = [&](Entries extra, const wxString& comment) {
        return [extra, comment, entries](const wxString& path) {
            Entries all = entries;
            all.insert(all.end(), extra.begin(), extra.end());
            zvotest::WriteArchive(path, all, comment);
        };
    };
    // Gives a maker that copies a ready file, for archives whose headers do not match their
    // content and so come from another writer.
    auto copy_seed = [](const char* name) {
        return [name](const wxString& path) {
            ASSERT_TRUE(wxCopyFile(wxString(ZVO_TEST_SOURCE_DIR) + "/fuzz/corpus/DataFile/" + name, path));
        };
    };
    // Code 16 means the archive could not be read and the open document stays. Code 0 with a
    // message means it opened with a warning. An empty comment skips the checksum comparison.
    // Block 2147483648 is one past the largest signed 32-bit number, and the twenty nines exceed
    // 64 bits, so both count as unknown names. The folder name in the last case has 304
    // characters, more than common file systems take, while its number is just 1.
    const Case cases[] = {
        {"truncated",
         [&](const wxString& path) {
             // Half the bytes lack the directory, which a zip file keeps at its end, and stop in
             // the middle of an entry.
             zvotest::WriteBytes(path, zvotest::FileBytes(good).substr(0, zvotest::FileBytes(good).size() / 2));
         },
         16, true, wxT("(the file ends inside "), true},
        {"not a zip", [&](const wxString& path) { zvotest::WriteBytes(path, "BEGIN_DOC_INFO \nplain text\n"); }, 16,
         true, wxT("(the file is not a data file)"), true},
        {"a flipped byte in a channel entry",
         [&](const wxString& path) {
             wxCopyFile(good, path);
             FlipByteAfter(path, "blk0//CH001.dat", 300);
         },
         16, true, wxT("(blk0/CH001.dat: "), true},
        {"a wrong comment", with({}, wxT("12345")), 0, true, wxT("Warning!!! The checksum"), false},
        {"an empty comment", with({}, wxString()), 0, false, wxString(), false},
        {"two unknown entries", with({{"later/feature.txt", "x"}, {"other.bin", "y"}}, wxString()), 0, false, warning,
         false},
        {"zip-slip names",
         with({{"Media/../../escaped.png", "x"},
               {"MacroFile/../../../escaped.csv", "x"},
               {"blk0/../../escaped.dat", "x"},
               {"blkX/CH000.dat", "x"},
               {"blk2147483648/CH000.dat", "x"},
               {"blk99999999999999999999/CH000.dat", "x"}},
              wxString()),
         0, false, warning, false},
        {"a picture named like a block", with({{"Media/blk1.png", "png"}}, wxString()), 0, false, wxString(), false},
        {"absolute names, drive letters, backslashes and parent steps",
         with({{"/escape.txt", "x"},
               {"a/../../escape.txt", "x"},
               {"C:/escape.txt", "x"},
               {"C:escape.txt", "x"},
               {"..\\..\\escape.txt", "x"},
               {"blk0/../../../escape.dat", "x"}},
              wxString()),
         0, false, warning, false},
        // Archives of the fuzz corpus, written by python3's zipfile: entries whose headers
        // claim 4 GB from 1 kB of deflated zeros.
        {"a channel entry claiming 4 GB", copy_seed("bomb-block.zvodata"), 16, true,
         wxT("(blk0/ch0.dat: its header declares 4294967294 bytes, it holds 1024)"), true},
        {"a media entry claiming 4 GB", copy_seed("bomb-media.zvodata"), 16, true,
         wxT("(Media/picture.png: its header declares 4294967294 bytes, it holds 1024)"), true},
        {"a block folder that cannot be made",
         with({{"blk" + std::string(300, '0') + "1/marks.txt", "header\n"}}, wxString()), 45, false,
         wxT(" (Error: Creating Folder"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = Path("damaged.zvodata");
        c.make(path);
        // The address of the case makes the folder name different for each case, so no document
        // finds files of an earlier one.
        Document target(dir.File(wxString::Format("target_%p", static_cast<const void*>(&c))));
        // The open document gets a block numbered 7, a number the file does not use, which tells a
        // kept block from a loaded one.
        zvotest::AddRecordedBlock(target.Module(), 7, 100, 50, 1, {});
        // Taken after the damaged file and the target document exist, so whatever is new later on
        // comes from LoadFile.
        const std::vector<wxString> files_before = FilesBelow(dir.Path());
        bool mismatch = true;
        EXPECT_EQ(target.doc.LoadFile(path, mismatch, true, false), c.code);
        // A file refused with code 16 leaves the value true from above, and so does a wrong
        // checksum. An opened file without a checksum sets it to false.
        EXPECT_EQ(mismatch, c.mismatch) << "set only once the file has opened";
        if (c.message.empty()) {
            EXPECT_TRUE(target.ui->messages.empty()) << target.ui->messages.front();
        } else {
            ASSERT_EQ(target.ui->messages.size(), 1u);
            EXPECT_TRUE(target.ui->messages[0].Contains(c.message)) << target.ui->messages[0];
        }
        EXPECT_EQ(target.ui->busy_depth, 0);
        auto& blocks = P::m_block_list(target.Module());
        const wxString audit = wxFileName(target.Module().GetAuditFilename()).GetFullName();
        if (c.untouched) {
            // Only the audit trail notes the attempt.
            std::vector<wxString> expected = files_before;
            expected.push_back(wxFileName(target.Module().GetUserFolder()).GetFullName() + SEP +
                               CURRENT_TEMP_FILE_FOLDER + SEP + audit);
            // The audit path was appended at the end, while FilesBelow returns a sorted list.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Joined(FilesBelow(dir.Path())), Joined(expected));
            ASSERT_EQ(blocks.size(), 1u);
            EXPECT_EQ(blocks.front()->m_block_number, 7);
        } else {
            // Whatever was written lies in the document's current-file folder, once the
            // working copy it replaced is deleted (in the background, after the read).
            if (auto& discarded = P::m_discarded_folders(target.Module()))
                discarded->Wait();
            // Both prefixes are relative to the temporary folder, like the names FilesBelow
            // returns: the target's folder name, then the current-file folder inside it.
            const wxString cur = CURRENT_TEMP_FILE_FOLDER + SEP;
            const wxString target_folder = wxFileName(target.Module().GetUserFolder()).GetFullName() + SEP;
            for (const wxString& file : FilesBelow(dir.Path())) {
                if (std::find(files_before.begin(), files_before.end(), file) != files_before.end())
                    continue;
                // New files may lie in the current-file folder. The two exceptions are the journal
                // and its table, which belong directly in the user folder.
                EXPECT_TRUE(file.StartsWith(target_folder + cur) || file == target_folder + JOURNAL_FILE ||
                            file == target_folder + JOURNAL_TABLE_FILE)
                    << file;
            }
            EXPECT_FALSE(wxFileExists(dir.File("escaped.png")));
            // FilesBelow sees just the temporary folder, so places further up that the parent
            // steps and the absolute name could reach are checked one by one.
            for (const wxString& outside : {wxFileName::GetTempDir() + "/escape.txt", wxString("/escape.txt"),
                                            wxFileName::GetTempDir() + "/escape.dat"})
                EXPECT_FALSE(wxFileExists(outside)) << outside;
            // After a successful load the two blocks of the file have replaced block 7. For a
            // failing code the count is left open: the size is compared with itself.
            EXPECT_EQ(blocks.size(), c.code == 0 ? 2u : blocks.size());
        }
        // Built as a wxString so that the text is compared and not two pointers. A picture named
        // blk1.png must end up among the media and not be taken for a file of block 1.
        if (wxString(c.what) == "a picture named like a block") {
            EXPECT_EQ(Bytes(target.Module().GetMediaFolder() + SEP + "blk1.png"), "png");
        }
    }
}

// An archive of the fuzz corpus written by python3's zipfile, whose names the toolkit's
// writer would have cleaned: "/escape.txt", drive letters, backslashes and parent steps,
// with a matching CRC sum. The file opens with the one warning, and no file leaves the
// current-file folder.
TEST_F(PlxDocumentFile, EntryNamesLeadingOutOfTheWorkingFolderWriteNothingThere)
{
    const wxString path = Path("names.zvodata");
    ASSERT_TRUE(wxCopyFile(wxString(ZVO_TEST_SOURCE_DIR) + "/fuzz/corpus/DataFile/names.zvodata", path));
    bool mismatch = true;
    EXPECT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch);
    ASSERT_EQ(loaded.ui->messages.size(), 1u);
    EXPECT_TRUE(loaded.ui->messages[0].StartsWith(wxT("Warning!!! This File was created by a later version")));
    const wxString target = wxFileName(loaded.Module().GetUserFolder()).GetFullName() + SEP;
    for (const wxString& file : FilesBelow(dir.Path())) {
        EXPECT_FALSE(file.EndsWith(wxT("escape.txt")) || file.EndsWith(wxT("escape.dat"))) << file;
        // Three places are allowed: the loading document's user folder, the folder of the filled
        // document from the fixture, and the archive itself.
        EXPECT_TRUE(file.StartsWith(target) || file.StartsWith(wxT("saved")) || file == wxT("names.zvodata")) << file;
    }
    for (const wxString& outside :
         {wxFileName::GetTempDir() + "/escape.txt", wxString("/escape.txt"), wxFileName::GetTempDir() + "/escape.dat"})
        EXPECT_FALSE(wxFileExists(outside)) << outside;
}

// ---- Failed saves.

// A media file that cannot be opened (here a link to nothing) is left out; the rest is saved.
TEST_F(PlxDocumentFile, AMediaFileThatCannotBeOpenedAddsNoEntry)
{
    const wxString media = saved.Module().GetMediaFolder();
    // The link shows up in the media folder's listing, but opening it fails because nowhere.png
    // does not exist there.
    ASSERT_EQ(symlink("nowhere.png", (media + SEP + "lost.png").fn_str()), 0);
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    const std::vector<wxString> names = zvotest::ReadArchive(path).Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), MEDIA + "/lost.png"), 0);
    // The picture that can be read is still stored exactly once, so the bad neighbour did not end
    // the walk through the folder.
    EXPECT_EQ(std::count(names.begin(), names.end(), MEDIA + "/" + zvotest::MediaName()), 1);
}

// Checks that a save which cannot finish changes nothing the user can see. Code 15 stands for a
// target that cannot be written, code 16 for a source file that is gone.
TEST_F(PlxDocumentFile, AFailedSaveLeavesTheOldFileTheChangeFlagAndTheHistoryAsTheyWere)
{
    const wxString old_file = Path("kept.zvodata");
    zvotest::WriteBytes(old_file, "the old file");
    const wxString channel = zvotest::BlockFolder(saved.Module(), 1) + SEP + "CH002.dat";
    struct Case
    {
        const char* what;
        wxString target;
        std::function<void()> prepare;
        int code;
    };
    // The cases share one document, and the removed channel file stays removed. That case
    // therefore has to come last, or the two before it would fail for the wrong reason.
    const Case cases[] = {
        {"a missing target folder", dir.File("missing") + SEP + "run.zvodata", [] {}, 15},
        {"a target that is a folder", dir.File("saved"), [] {}, 15},
        {"a channel file removed before the save", old_file, [&] { wxRemoveFile(channel); }, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        saved.Module().SetChangedFlag(1);
        const auto history = P::m_file_history(saved.Module());
        // For the missing folder and for the target that is a folder this is an empty string, so
        // the content comparison carries weight only for the old file. The folder gets its own
        // check at the end.
        const std::string before = Bytes(c.target);
        EXPECT_EQ(saved.doc.SaveFile(c.target, false, true), c.code);
        EXPECT_EQ(Bytes(c.target), before);
        EXPECT_FALSE(wxFileExists(c.target + ".tmp"));
        EXPECT_EQ(saved.Module().GetChangedFlags() & 1, 1);
        EXPECT_EQ(P::m_file_history(saved.Module()), history);
    }
    EXPECT_EQ(zvotest::FileBytes(old_file), "the old file");
    EXPECT_TRUE(wxDirExists(dir.File("saved")));
}

// ---- Loading into the open document.

TEST_F(PlxDocumentFile, ImportedSettingsKeepTheOpenDocumentsBlocksInformationMediaAndAuditTrail)
{
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    // The open document's own block has 80 points, which tells it apart from the blocks in the
    // file when the list is checked below.
    zvotest::AddRecordedBlock(loaded.Module(), 0, 100, 80, 1, {5});
    P::m_setting_info(loaded.Module()).m_author = wxT("Someone else");
    loaded.Module().WriteAuditData(0, wxT("Own line"));
    bool mismatch = true;
    // With the last two arguments as false and true, the file is imported into the open document
    // instead of replacing it.
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, false, true), 0);
    EXPECT_FALSE(mismatch);
    auto& blocks = P::m_block_list(loaded.Module());
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks.front()->m_acq_settings.m_num_points, 80);
    EXPECT_EQ(P::m_setting_info(loaded.Module()).m_author, "Someone else");
    EXPECT_EQ(loaded.Module().GetAcquisitionSettings().m_speed, 250) << "the file's settings come in";
    EXPECT_EQ(loaded.doc.MainWindowViews().size(), 2u) << "and its views";
    const std::string audit = zvotest::FileBytes(loaded.Module().GetAuditFilename());
    EXPECT_NE(audit.find("Own line"), std::string::npos);
    // The import is noted in the document's own trail, while the recording lines of the imported
    // file stay out of it.
    EXPECT_NE(audit.find("Load File: "), std::string::npos);
    EXPECT_EQ(audit.find("Recording Started"), std::string::npos);
    EXPECT_FALSE(wxDirExists(loaded.Module().GetMediaFolder())) << "media are not imported";
    // Macro sheets do come in with the settings, unlike the pictures and the journal.
    EXPECT_EQ(zvotest::FileBytes(loaded.Module().GetMacroSheetFolder() + SEP + zvotest::SHEET_NAME),
              zvotest::SHEET_BYTES);
    EXPECT_FALSE(wxFileExists(dir.File("loaded") + SEP + JOURNAL_FILE)) << "nor the journal";
}

// The loaded blocks hold the saved ones' samples and point counts (and marks).
void ExpectSameBlocks(CDataModule& saved, CDataModule& loaded, bool with_marks)
{
    auto& before = P::m_block_list(saved);
    auto& after = P::m_block_list(loaded);
    // Unequal sizes end the comparison here, before the loop walks the second list past its end.
    // The failure returns from this helper only, so callers should make it their last step.
    ASSERT_EQ(after.size(), before.size());
    for (auto b = before.begin(), a = after.begin(); b != before.end(); ++b, ++a) {
        ASSERT_EQ((*a)->m_all_channels.size(), (*b)->m_all_channels.size());
        for (size_t c = 0; c < (*b)->m_all_channels.size(); ++c)
            EXPECT_EQ(Samples(*(*a)->m_all_channels[c]), Samples(*(*b)->m_all_channels[c]));
        EXPECT_EQ((*a)->m_acq_settings.m_num_points, (*b)->m_acq_settings.m_num_points);
        // The caller passes false where the archive holds no marks, as with a stored current-file
        // folder.
        if (with_marks) {
            EXPECT_EQ(Marks(**a), Marks(**b));
        }
    }
}

TEST_F(PlxDocumentFile, ChannelFilesBeforeTheirSettingsAreLoadedOnceTheLastEntryIsRead)
{
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    // Another writer's order, single separators, no comment.
    Entries entries;
    for (const zvotest::ArchiveEntry& entry : zvotest::ReadArchive(path).entries) {
        wxString name = entry.name;
        // The writer puts two slashes after the block folder. Reducing them to one shows that the
        // reader accepts both spellings.
        name.Replace("//", "/");
        // Each channel file goes to the very front, so they stand ahead of all other entries and
        // in reverse order. The reader meets samples before it knows the settings of their block
        // and has to keep them until it does.
        if (name.EndsWith(".dat"))
            entries.insert(entries.begin(), {name, entry.bytes});
        else
            entries.emplace_back(name, entry.bytes);
    }
    const wxString reordered = Path("reordered.zvodata");
    zvotest::WriteArchive(reordered, entries, wxString());
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(reordered, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch);
    ExpectSameBlocks(saved.Module(), loaded.Module(), true);
}

// A data file past 4 GiB has its directory only in the zip64 end record, which the
// toolkit's reader does not follow: a lowered limit gives a small file the same records,
// and it opens with every sample, mark and the checksum as it was saved.
TEST_F(PlxDocumentFile, AnArchiveWithZip64RecordsOpensWithEverySample)
{
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    // The archive is written in its own scope: the zip output and the file stream are gone, and
    // the data is on disk, before the reader opens the file.
    const wxString wide = Path("wide.zvodata");
    {
        wxFFileOutputStream file(wide, "wb");
        CParallelZipOutput zip(file, 2);
        // Entries or offsets past 10000 now count as too large for the ordinary records, so a
        // small file gets what otherwise takes more than 4 GiB.
        zip.SetZip64Limit(10000);
        for (const zvotest::ArchiveEntry& entry : archive.entries) {
            uint32_t crc = 0;
            ASSERT_TRUE(zip.OpenEntry(entry.name, wxDateTime::Now()));
            zip.Write(entry.bytes.data(), entry.bytes.size());
            ASSERT_TRUE(zip.CloseEntry(crc));
        }
        // The checksums cover the uncompressed content, which is the same, so the comment of the
        // first archive still fits.
        ASSERT_TRUE(zip.Close(archive.comment));
    }
    CZipArchiveReader reader(wide, wxConvUTF8);
    ASSERT_TRUE(reader.ReadDirectory());
    // Makes sure that the lowered limit took effect. Without it the test could pass on an ordinary
    // archive and prove nothing about zip64.
    ASSERT_TRUE(reader.IsZip64Directory());
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(wide, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch);
    ExpectSameBlocks(saved.Module(), loaded.Module(), true);
}

// The save's progress window follows the bytes of the files stored whole, up to its end,
// and is gone when the save returns.
TEST_F(PlxDocumentFile, TheSaveShowsItsProgressUpToTheEnd)
{
    ASSERT_EQ(saved.doc.SaveFile(Path("run.zvodata"), false, true), 0);
    ASSERT_EQ(saved.ui->progresses.size(), 1u);
    const zvotest::DocumentUiRecorder::Progress& shown = saved.ui->progresses[0];
    EXPECT_FALSE(shown.open);
    // back() below needs at least one value.
    ASSERT_FALSE(shown.values.empty());
    // The bar may pause but must not run backwards.
    EXPECT_TRUE(std::is_sorted(shown.values.begin(), shown.values.end()));
    EXPECT_EQ(shown.values.back(), shown.range);
    EXPECT_EQ(saved.doc.SaveFile(Path("settings.zvoset"), true, true), 0);
    // The count is still the one window of the data file saved before.
    EXPECT_EQ(saved.ui->progresses.size(), 1u) << "a settings file is saved without a progress window";
}

// The stop button of the save's progress window, pressed at either update during the
// channel files, ends the save: the old file stays byte for byte, no temporary file is
// left, the change flags and the file history are as they were, and the window is gone.
TEST_F(PlxDocumentFile, AStoppedSaveLeavesTheOldFileAndTheFlags)
{
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    const std::string before = zvotest::FileBytes(path);
    // The stops below come at updates 1 and 2. With at least three updates, both fall before the
    // last one, while the save still has work to do.
    ASSERT_GE(saved.ui->progresses.at(0).values.size(), 3u) << "two updates before the last";
    const std::deque<wxString> history = P::m_file_history(saved.Module());
    for (int stop_at : {1, 2}) {
        // The first save cleared the flag, so it is set again; otherwise unchanged flags would
        // also fit a save that cleared them.
        saved.Module().SetChangedFlag(1);
        const int flags = saved.Module().GetChangedFlags();
        saved.ui->stop_at_update = stop_at;
        EXPECT_EQ(saved.doc.SaveFile(path, false, true), CODE_STOPPED_BY_USER) << stop_at;
        EXPECT_EQ(zvotest::FileBytes(path), before) << stop_at;
        // Asks the saving class for the name of its temporary file, so the check follows if the
        // naming changes.
        EXPECT_FALSE(wxFileExists(CSafeFileSave::TemporaryPath(path))) << stop_at;
        EXPECT_EQ(saved.Module().GetChangedFlags(), flags) << stop_at;
        EXPECT_EQ(P::m_file_history(saved.Module()), history) << stop_at;
        // Every save adds a window to the list, so the last one belongs to the save just stopped.
        EXPECT_FALSE(saved.ui->progresses.back().open) << stop_at;
    }
}

// The crash data file is the current-file folder stored as a tree ("cur_file/blk0/...",
// folder entries, no comment); the same reader opens it with its samples.
TEST_F(PlxDocumentFile, AStoredCurrentFileFolderOpensWithItsSamples)
{
    // ZipDirectory stores what lies on disk, and the reader needs the settings of each block, so
    // they are written into the block folders first.
    for (const auto& block : P::m_block_list(saved.Module())) {
        wxFFileOutputStream file(block->m_block_folder + SEP + BLK_SETTING_FILE);
        block->m_acq_settings.WriteFile(file, -1, -1, -1);
    }
    const wxString path = Path("crash_data.zvodata");
    const wxString cwd = wxGetCwd();
    // The folder is given by its relative name so that the entries begin with it and not with the
    // whole path. That works only while its parent is the working directory.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.File("saved")));
    {
        wxFFileOutputStream file(path, "wb");
        CParallelZipOutput zip(file);
        EXPECT_TRUE(saved.doc.ZipDirectory(zip, CURRENT_TEMP_FILE_FOLDER, nullptr, 0));
        EXPECT_TRUE(zip.Close(wxString()));
    }
    // The working directory belongs to the whole process, so it is put back before anything else
    // uses a relative path.
    wxSetWorkingDirectory(cwd);
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, false, false), 0);
    EXPECT_FALSE(mismatch);
    // The marks live in memory only until a recording writes them.
    ExpectSameBlocks(saved.Module(), loaded.Module(), false);
    EXPECT_EQ(zvotest::FileBytes(loaded.Module().GetMacroSheetFolder() + SEP + zvotest::SHEET_NAME),
              zvotest::SHEET_BYTES);
}

// Exchanges the views entry for short or inconsistent texts and checks how many views and which
// toolbar bits result.
TEST_F(PlxDocumentFile, TheViewsEntryIsReadAsFarAsItGoes)
{
    const wxString path = Path("run.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    const Entries entries = EntriesOf(zvotest::ReadArchive(path));
    // Entry 1 is Views.txt, the second in the writer's order. The two cuts keep one whole record,
    // from the first BEGIN_VIEW through the END_VIEW line.
    std::string one_view = entries[1].second.substr(entries[1].second.find("BEGIN_VIEW"));
    one_view = one_view.substr(0, one_view.find("END_VIEW") + std::string("END_VIEW\n").size());
    struct Case
    {
        const char* what;
        std::string views;
        size_t views_after;
        uint64_t toolbars;
    };
    // A toolbar line with 0 gives 0x3C000, the bits added on loading. Without such a line the 0
    // set before the load stays. 4294967295 already has every one of the 32 bits. A count of two
    // billion with one record yields one view, so the records decide and not the count.
    const Case cases[] = {
        {"no view count keeps the views", "DISPLAY_START: 2.0\nTOOLBAR_VISIBLE_SETTINGS: 0\n", 3, 0x3C000},
        {"a count beyond the records", "NUM_VIEWS 2000000000\n" + one_view + "END_MAIN_VIEWS \n", 1, 0},
        // No view read: the default view is made anew for the channels.
        {"a negative count", "TOOLBAR_VISIBLE_SETTINGS: 4294967295\nNUM_VIEWS -3\n" + one_view, 1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a copy of the good entries, so the exchange in one does not reach
        // the next.
        Entries changed = entries;
        changed[1].second = c.views;
        // The comment is left empty because the sum of the first file would no longer fit the
        // exchanged entry.
        zvotest::WriteArchive(Path("views.zvodata"), changed, wxString());
        // Importing keeps the document's own views unless the entry replaces them.
        loaded.doc.MainWindowViews().assign(3, CMainWinChView());
        // The document is used again for each case, so the bits from the case before have to be
        // cleared.
        loaded.doc.SetToolbarVisibility(0);
        bool mismatch = true;
        ASSERT_EQ(loaded.doc.LoadFile(Path("views.zvodata"), mismatch, false, true), 0);
        EXPECT_EQ(loaded.doc.ToolbarVisibility(), c.toolbars);
        EXPECT_EQ(loaded.doc.MainWindowViews().size(), c.views_after);
    }
}

// ---- A folder tree into an archive.

TEST_F(PlxDocumentFile, AFolderTreeIsStoredWithFilesFoldersAndHiddenItemsButNoLinks)
{
    const wxString tree = dir.File("tree");
    zvotest::WriteBytes(tree + SEP + "a.txt", "a");
    zvotest::WriteBytes(tree + SEP + ".hidden", "h");
    zvotest::WriteBytes(tree + SEP + "sub" + SEP + "b.dat", std::string(5000, 'b'));
    zvotest::WriteBytes(dir.File("outside") + SEP + "secret.txt", "s");
    // The link inside the tree leads to a folder outside it. If it were followed, secret.txt would
    // turn up among the names.
    ASSERT_EQ(symlink(dir.File("outside").fn_str(), (tree + SEP + "link").fn_str()), 0);
    const wxString path = Path("tree.zip");
    {
        wxFFileOutputStream file(path, "wb");
        CParallelZipOutput zip(file);
        EXPECT_TRUE(saved.doc.ZipDirectory(zip, tree, nullptr, 0));
        // A missing folder gives false and adds no entry, and the archive can still be closed as a
        // valid one.
        EXPECT_FALSE(saved.doc.ZipDirectory(zip, dir.File("no such folder"), nullptr, 0));
        EXPECT_TRUE(zip.Close(wxString()));
    }
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    ASSERT_TRUE(archive.readable);
    std::vector<wxString> names = archive.Names();
    std::sort(names.begin(), names.end());
    // The stored names are the full path without its leading slash, for example tmp/x/tree for
    // /tmp/x/tree.
    const wxString root = wxFileName(tree).GetFullPath().Mid(1);
    // The subfolder has an entry of its own with a trailing slash, while the folder the walk
    // starts from has none.
    EXPECT_EQ(Joined(names), Joined({root + "/.hidden", root + "/a.txt", root + "/sub/", root + "/sub/b.dat"}));
    EXPECT_EQ(archive.Find(root + "/sub/b.dat")->bytes, std::string(5000, 'b'));
}

TEST_F(PlxDocumentFile, TheTablesAfterTheViewsComeBack)
{
    zvotest::Fill(saved.Module());
    const wxString path = Path("tables.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
    EXPECT_TRUE(loaded.ui->messages.empty()) << loaded.ui->messages.front();
    EXPECT_EQ(loaded.doc.MainWindowViews().size(), saved.doc.MainWindowViews().size());
    const std::string expected = zvotest::SavedPreferences(saved.Module());
    // Shows that the filled tables really reach the text. Without this, two equally empty texts
    // would satisfy the last comparison.
    EXPECT_NE(expected.find("SWEEP_GROUP_SETTING: Control: 0: 2: 5: \n"), std::string::npos);
    EXPECT_EQ(zvotest::SavedPreferences(loaded.Module()), expected);
}

// The fifteen analysis settings records, all different, come back each under its own type,
// the two without a module (11 and 14) included. Opened from a settings file, which holds
// no blocks, the electroretinogram record keeps only its first channel and loses its texts
// and selections.
TEST_F(PlxDocumentFile, TheFifteenAnalysisSettingsRecordsComeBackEachUnderItsType)
{
    zvotest::FillAnalysisSettings(saved.Module());
    for (const char* name : {"analysis.zvodata", "analysis.zvoset"}) {
        SCOPED_TRACE(name);
        const bool settings_file = wxString(name).EndsWith(".zvoset");
        ASSERT_EQ(saved.doc.SaveFile(Path(name), settings_file, true), 0);
        Document opened{dir.File(settings_file ? "opened_settings" : "opened_data")};
        // Puts a channel list into each record that the file does not contain, so a record the
        // load skipped would still show 99.
        for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t)
            opened.Module().GetAdvAnalysisTableSettings(t).m_channels = {99};
        bool mismatch = true;
        ASSERT_EQ(opened.doc.LoadFile(Path(name), mismatch, true, false), 0);
        EXPECT_TRUE(opened.ui->messages.empty()) << opened.ui->messages.front();
        EXPECT_EQ(P::m_block_list(opened.Module()).empty(), settings_file);
        for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t) {
            SCOPED_TRACE(t);
            // A copy, because the expected values are trimmed below and the saved document is
            // needed again for the second file.
            COfflineCalcData expected = saved.Module().GetAdvAnalysisTableSettings(t);
            // Record 8 is the one that loses data when no blocks are there, so the expectation is
            // cut down in the same way.
            if (settings_file && t == 8) {
                expected.m_channels.resize(1);
                expected.m_text_parameters.Clear();
                expected.m_sweep_selection.clear();
                expected.m_group_selection.clear();
            }
            const COfflineCalcData& back = opened.Module().GetAdvAnalysisTableSettings(t);
            EXPECT_EQ(back.m_analysis_type, t);
            // The fill gives every record its own number, 1000 plus the type, so two records that
            // changed places would be noticed.
            EXPECT_EQ(back.m_reserved, 1000u + static_cast<unsigned>(t));
            // The same text block: every field the same, numbers to their 16 fraction digits.
            EXPECT_EQ(zvotest::WrittenText(back), zvotest::WrittenText(expected));
            ASSERT_EQ(back.m_parameters.size(), 2u);
            // The value is a fraction such as -1/3 for type 2. Written with 16 fraction digits it
            // is off by at most half of the last digit, which is within the tolerance.
            EXPECT_NEAR(back.m_parameters[1], -1.0 / (t + 1), 1e-16);
        }
        const COfflineCalcData& eleven = opened.Module().GetAdvAnalysisTableSettings(11);
        // An empty list has to replace the 99 set before the load, so emptiness must be read as a
        // value and not passed over.
        EXPECT_TRUE(eleven.m_channels.empty());
        EXPECT_FALSE(eleven.m_column_mask[77]);
        const COfflineCalcData& fourteen = opened.Module().GetAdvAnalysisTableSettings(14);
        ASSERT_EQ(fourteen.m_text_parameters.size(), 3u);
        // A line break inside a text must not split it into two, and the empty text after it must
        // keep its place, or the count of three would change.
        EXPECT_EQ(fourteen.m_text_parameters[0], "type 14\nsecond line");
        EXPECT_EQ(fourteen.m_text_parameters[1], "");
        EXPECT_EQ(fourteen.m_sweep_selection.size(), 44u);
    }
}

} // namespace
