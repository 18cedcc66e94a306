// The output-sequence file and the output sequences in data files: what the document
// writes, what opening such files makes of them, and failed saves.
#include "CPlxDocument.h"

#include "DataFileDocument.h"
#include "DocumentUiRecorder.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/filename.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using zvotest::SEP;

using Document = zvotest::TestDocument;

void AddSequences(CDataModule& module)
{
    COutputSequence train;
    train.m_name = wxT("Train");
    train.m_repeat = 2;
    train.m_states = {0, 35000, 1};
    COutputSequence lights;
    lights.m_name = wxT("Lights");
    lights.m_states = {44002};
    COutputSequence wait;
    wait.m_name = wxT("Wait");
    wait.m_states = {48000, 48100};
    P::m_output_sequences(module) = {train, lights, wait};
    P::m_output_states(module)[36001] = COutputState(36, 1, wxT("Breathe in"), wxT("Breathe in"));
    P::m_preset_marks(module).Add(wxT("Drug A"));
}

std::string SequenceText(CDataModule& module)
{
    wxMemoryOutputStream out;
    module.WriteSequenceFile(out);
    return zvotest::BytesOf(out);
}

std::vector<wxString> MacroNames(CDataModule& module)
{
    std::vector<wxString> names;
    for (const CMacroSequence& macro : P::m_macros(module))
        names.push_back(macro.m_name);
    return names;
}

struct PlxDocumentSequences : public ::testing::Test
{
    PlxDocumentSequences() { AddSequences(saved.Module()); }
    wxString Path(const char* name) const { return dir.File(name); }

    zvotest::TempDir dir;
    Document saved{dir.File("saved")};
    Document loaded{dir.File("loaded")};
};

TEST_F(PlxDocumentSequences, AnOutputSequenceFileHoldsOnlyItsEntryWithoutCommentAndOpensAsMacros)
{
    const wxString path = Path("lab.zvoseq");
    P::m_changed_flags(saved.Module()) = 0x5;
    ASSERT_EQ(saved.doc.SaveOutputSeqFile(path), 0);
    EXPECT_EQ(P::m_changed_flags(saved.Module()), 0x1) << "only the sequences count as saved";
    EXPECT_EQ(saved.ui->busy_depth, 0);
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    ASSERT_TRUE(archive.readable);
    EXPECT_EQ(archive.Names(), (std::vector<wxString>{OUT_SEQ_FILE}));
    EXPECT_TRUE(archive.comment.empty());
    EXPECT_EQ(archive.entries[0].bytes, SequenceText(saved.Module()));
    EXPECT_FALSE(wxFileExists(path + ".tmp"));

    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch) << "no comment, no checksum test";
    EXPECT_TRUE(loaded.ui->messages.empty());
    EXPECT_EQ(SequenceText(loaded.Module()), SequenceText(saved.Module()));
    EXPECT_EQ(MacroNames(loaded.Module()), (std::vector<wxString>{"Train", "Lights", "Wait"}));
    EXPECT_EQ(loaded.Module().GetChangedFlags(), 0);
}

TEST_F(PlxDocumentSequences, AFailedSaveKeepsTheOldFileAndTheChangeFlags)
{
    const wxString old_file = Path("kept.zvoseq");
    zvotest::WriteBytes(old_file, "the old file");
    struct Case
    {
        const char* what;
        wxString target;
        std::function<int()> save;
    };
    const Case cases[] = {{"an output-sequence file in a missing folder", dir.File("missing") + SEP + "x.zvoseq",
                           [&] { return saved.doc.SaveOutputSeqFile(dir.File("missing") + SEP + "x.zvoseq"); }},
                          {"an output-sequence file over a folder", dir.File("saved"),
                           [&] { return saved.doc.SaveOutputSeqFile(dir.File("saved")); }},
                          // The blocks come after the sequences in a data file, so their writer has already
                          // cleared its bit when the save fails.
                          {"a data file whose channel file is gone", old_file, [&] {
                               zvotest::AddRecordedBlock(saved.Module(), 0, 1000, 300, 1, {});
                               wxRemoveFile(zvotest::BlockFolder(saved.Module(), 0) + SEP + "CH000.dat");
                               return saved.doc.SaveFile(old_file, false, true);
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P::m_changed_flags(saved.Module()) = 0x5;
        EXPECT_NE(c.save(), 0);
        EXPECT_EQ(P::m_changed_flags(saved.Module()), 0x5);
        EXPECT_FALSE(wxFileExists(c.target + ".tmp"));
        EXPECT_EQ(saved.ui->busy_depth, 0);
    }
    EXPECT_EQ(saved.doc.SaveOutputSeqFile(dir.File("missing") + SEP + "x.zvoseq"), 15);
    EXPECT_EQ(zvotest::FileBytes(old_file), "the old file");
}

TEST_F(PlxDocumentSequences, SequencesOfADataFileBecomeMacrosOnceAndNotAgainAfterASaveAndReload)
{
    zvotest::FillDocument(saved.doc, dir.File("saved"));
    const wxString path = Path("old.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
    ASSERT_EQ(MacroNames(loaded.Module()), (std::vector<wxString>{"Train", "Lights", "Wait"}));
    EXPECT_EQ(P::m_output_sequences(loaded.Module()).size(), 3u);
    EXPECT_EQ(loaded.Module().GetChangedFlags(), 0);

    // The user edits the macros; the file now holds them and its sequences as they were.
    P::m_macros(loaded.Module()).pop_back();
    P::m_macros(loaded.Module())[0].m_name = wxT("Train, edited");
    const wxString again = Path("again.zvodata");
    ASSERT_EQ(loaded.doc.SaveFile(again, false, true), 0);
    const zvotest::Archive archive = zvotest::ReadArchive(again);
    ASSERT_NE(archive.Find(MACRO_DATA_FILE), nullptr);
    ASSERT_FALSE(archive.Find(MACRO_DATA_FILE)->bytes.empty());
    Document reloaded{dir.File("reloaded")};
    ASSERT_EQ(reloaded.doc.LoadFile(again, mismatch, true, false), 0);
    EXPECT_EQ(MacroNames(reloaded.Module()), (std::vector<wxString>{"Train, edited", "Lights"}));
    EXPECT_EQ(P::m_output_sequences(reloaded.Module()).size(), 3u);
}

} // namespace
