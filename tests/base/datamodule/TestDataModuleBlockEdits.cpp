// Edits of the stored blocks with the user's answers: each Edit Block choice, down-sampling
// a block or the file, cropping the file, what a failed block operation leaves, and the
// refusals.
#include "../display/DisplayChannelTestSupport.h"
#include "DataModuleTestPeer.h"
#include "RecordedBlocks.h"

#include "CDataChannel.h"
#include "CPlurimondConstants.h"
#include "ZvoPromptRecorder.h"
#include "ZvoTestSupport.h"
#include "ZvoUiRecorder.h"
#include "ZvoLogCapture.h"
#include "ZvoZipTestSupport.h"

#include <wx/defs.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using Groups = std::vector<std::set<int32_t>>;
using Texts = std::vector<wxString>;

// What the user is shown through the toolkit's log meanwhile (its debug lines, such as an
// event queued after an earlier test's application object went, are not shown).
Texts ShownLog(const zvotest::LogCapture& log)
{
    // In wxWidgets a lower level is more severe, so the limit lets errors, warnings and messages
    // through and leaves out status, info and debug lines.
    Texts texts;
    for (const zvotest::LogCapture::Entry& entry : log.entries) {
        if (entry.level <= wxLOG_Message)
            texts.push_back(entry.text);
    }
    return texts;
}

// Three blocks with working folders: 10 s at 100/s with marks at samples 100 and 900, 5 s
// at 200/s with marks at 100 and 900, and 10 s at 50/s; 25 s of file time. The groups
// {0, 1, 2}, {1} and {2}. The display shows the whole file at 200 points per second.
class BlockEdits : public ::testing::Test
{
protected:
    // The setup lives in Rebuild so that loops over cases can start each one from the same three
    // untouched blocks.
    void SetUp() override { Rebuild(); }
    void TearDown() override
    {
        module.reset();
        zvodisplaytest::ResetSharedState();
    }
    void Rebuild()
    {
        // The old module is destroyed first. Assigning the new one directly would construct it
        // while the old one was still alive, with the shared display state not yet reset between
        // them.
        module.reset();
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
        // A new folder for every build. The edits and BlockPath leave files and folders behind,
        // such as those ending in _a or _c, and a second case in the same place would run into
        // them.
        zvotest::UseUserFolder(*module, dir.File(wxString::Format("user%d", ++m_builds)));
        zvotest::AddRecordedBlock(*module, 0, 100, 1000, 2, {100, 900});
        zvotest::AddRecordedBlock(*module, 1, 200, 1000, 2, {100, 900});
        zvotest::AddRecordedBlock(*module, 2, 50, 500, 2, {});
        zvotest::RecordedSettings(module->GetAcquisitionSettings(), 200, 0, 2);
        module->OnAcquisitionSettingsChanged(false);
        // Needs the blocks to be in the list already: names and file times are derived from them
        // here.
        module->UpdateBlockList();
        // The sets hold block numbers. One group has all the blocks and two have a single one, so
        // deleting, splitting and renumbering each leave a visible trace.
        for (const std::set<int32_t>& members : Groups{{0, 1, 2}, {1}, {2}}) {
            CSweepGroup group;
            group.m_sweeps = members;
            P::m_sweep_groups(*module).push_back(group);
        }
        module->SetProgressSink(&ui);
        // Last step, so that a test sees only the flags its own edit sets and not those of the
        // setup.
        P::m_changed_flags(*module) = 0;
    }
    // The cursors at file times t1 and t2 (a negative t2 leaves one cursor).
    void Cursors(double t1, double t2)
    {
        // Asks for the whole 25 s from 0 with the speed left open; the call fills in the speed,
        // which must be 200 because the cursor positions below are computed with it.
        double start = 0;
        double time = 25;
        float speed = 0;
        ASSERT_EQ(module->SetDisplayTime(start, time, speed), 0);
        ASSERT_EQ(speed, 200.0f);
        module->GetDisplayWindow().m_num_cursors = t2 < 0 ? 1 : 2;
        // Cursors are stored as display points, not times: 11 s becomes 2200 and 13 s becomes
        // 2600.
        module->GetDisplayWindow().m_cursor1_point_index = std::lround(t1 * 200);
        module->GetDisplayWindow().m_cursor2_point_index = t2 < 0 ? -1 : std::lround(t2 * 200);
        // Showing the window is no edit.
        P::m_changed_flags(*module) = 0;
    }
    // Walks to the k-th block in file order; k must be below the number of blocks. After a
    // deletion or split the same k can mean another block.
    COnlineBlock& Block(size_t k) { return **std::next(P::m_block_list(*module).begin(), static_cast<long>(k)); }
    std::vector<int64_t> Points()
    {
        std::vector<int64_t> points;
        for (const auto& block : P::m_block_list(*module))
            points.push_back(block->m_acq_settings.m_num_points);
        return points;
    }
    std::vector<double> Speeds()
    {
        std::vector<double> speeds;
        for (const auto& block : P::m_block_list(*module))
            speeds.push_back(block->m_acq_settings.m_speed);
        return speeds;
    }
    // Group members in group order. A group that lost all its blocks still appears, as an empty
    // set.
    Groups GroupSets()
    {
        Groups groups;
        for (const CSweepGroup& group : P::m_sweep_groups(*module))
            groups.push_back(group.m_sweeps);
        return groups;
    }
    Texts Names() { return zvotest::Names(module->GetBlockNameVector()); }
    // The texts of the audit lines, after the user, time and category fields.
    Texts Audit()
    {
        // The message is the last field and the writer turns any 0x1D inside it into a blank, so
        // everything after the last separator is the whole text.
        Texts texts;
        wxStringTokenizer lines(wxString::FromUTF8(zvotest::FileBytes(module->GetAuditFilename())), "\n");
        while (lines.HasMoreTokens())
            texts.push_back(lines.GetNextToken().AfterLast(wxUniChar(0x1D)));
        return texts;
    }
    // Channel 0's samples of a block.
    std::vector<float> Samples(size_t k) { return zvotest::Samples(Block(k).m_analog_channels.at(0)); }
    static std::vector<float> Recorded(int block, int64_t first, int64_t end)
    {
        // The expected samples of channel 0 for the half-open range from first to end. The block
        // is the number it was recorded under, which stays the right argument even after the block
        // has been renumbered.
        std::vector<float> values;
        for (int64_t i = first; i < end; ++i)
            values.push_back(static_cast<float>(zvotest::RecordedRaw(block, 0, i)));
        return values;
    }
    std::vector<long> MarkIndices(size_t k)
    {
        // Lists every stored mark, including those beyond the block's last sample.
        std::vector<long> indices;
        for (const CMark& mark : Block(k).m_marks)
            indices.push_back(static_cast<long>(mark.m_sample_index));
        return indices;
    }
    // A plain file where a block operation wants to create its folder or staging folder.
    void BlockPath(const wxString& path)
    {
        // A folder cannot be created under a name that a plain file already has, which makes the
        // operation fail without changing permissions. The file closes when the function returns.
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.IsOpened()) << path;
        file.Write(wxString("in the way"));
    }

    zvotest::TempDir dir;
    zvotest::PromptRecorder prompts;
    zvotest::UiRecorder ui;
    zvotest::LogCapture log;
    std::unique_ptr<CDataModule> module;

private:
    // Counts the builds within one test to give each its own user folder.
    int m_builds = 0;
};

// The order matters: the recorder answers with an index into this list. The first three entries
// need no second cursor and are the ones offered when there is just one.
const Texts EDIT_CHOICES = {"Edit Block Name",           "Delete All Data in Block",  "Delete To First Cursor",
                            "Delete From Second Cursor", "Crop data between Cursors", "Delete data between Cursors"};

TEST_F(BlockEdits, EachEditBlockChoiceChangesTheBlockOfTheEarlierCursor)
{
    // The choice is an index into EDIT_CHOICES, with -1 for cancel. A box of 0 or an empty title
    // means that no such answer is prepared.
    struct Case
    {
        const char* what;
        double t1, t2;
        int choice;
        int box;
        const char* title;
        std::vector<int64_t> points;
        Texts audit;
        Groups groups;
        Texts names;
    };
    const Groups same = {{0, 1, 2}, {1}, {2}};
    // The second block starts at 10 s and runs at 200/s, so cursors at 11 s and 13 s fall on its
    // samples 200 and 600. That leaves 800 after deleting to the first, 600 before the second, 400
    // between them, or 200 and 400 around the gap. Groups follow the numbering: deleting block 1
    // turns {2} into {1}, splitting it turns {1} into {1, 2} and {2} into {3}.
    const Case cases[] = {
        {"rename", 11, 13, 0, 0, "Rest", {1000, 1000, 500}, {}, same, {"1", "Rest", "3"}},
        {"delete the block",
         11,
         13,
         1,
         wxYES,
         "",
         {1000, 500},
         {"Delete All Data in Block2"},
         {{0, 1}, {}, {1}},
         {"1", "2"}},
        {"delete answered No", 11, 13, 1, wxNO, "", {1000, 1000, 500}, {}, same, {"1", "2", "3"}},
        // 1 s into the block; the second cursor 2 s later.
        {"delete to the first cursor",
         11,
         13,
         2,
         0,
         "",
         {1000, 800, 500},
         {"Crop data between cursors in Block2"},
         same,
         {"1", "2", "3"}},
        {"delete from the second cursor",
         11,
         13,
         3,
         0,
         "",
         {1000, 600, 500},
         {"Crop data between cursors in Block2"},
         same,
         {"1", "2", "3"}},
        {"crop between the cursors",
         11,
         13,
         4,
         0,
         "",
         {1000, 400, 500},
         {"Crop data between cursors in Block2"},
         same,
         {"1", "2", "3"}},
        {"delete between the cursors",
         11,
         13,
         5,
         0,
         "",
         {1000, 200, 400, 500},
         {"Delete data between cursors in Block2"},
         {{0, 1, 2, 3}, {1, 2}, {3}},
         {"1", "2", "3", "4"}},
        {"one cursor: delete to it",
         11,
         -1,
         2,
         0,
         "",
         {1000, 800, 500},
         {"Crop data between cursors in Block2"},
         same,
         {"1", "2", "3"}},
        {"cancelled", 11, 13, -1, 0, "", {1000, 1000, 500}, {}, same, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        // The recorder outlives the rebuilt module, so the questions of the previous case have to
        // be dropped before asked[0] is checked.
        prompts.asked.clear();
        prompts.choice_answers = {c.choice};
        if (c.box != 0)
            prompts.box_answers = {c.box};
        if (*c.title)
            prompts.text_answers = {c.title};
        // Must follow Rebuild, which replaces the module and its display window.
        Cursors(c.t1, c.t2);
        // The result is 0 for a cancelled choice and a No as well; what happened shows only in the
        // blocks, the audit trail and the flags.
        EXPECT_EQ(module->EditBlock(), 0);
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ(prompts.asked[0].text, "Choose the operation you would like to perform");
        EXPECT_EQ(prompts.asked[0].caption, "Edit Block");
        const size_t offered = c.t2 < 0 ? 3 : 6;
        EXPECT_EQ(zvotest::Names(prompts.asked[0].choices),
                  Texts(EDIT_CHOICES.begin(), EDIT_CHOICES.begin() + offered));
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(Audit(), c.audit);
        EXPECT_EQ(GroupSets(), c.groups);
        EXPECT_EQ(Names(), c.names);
        // Renaming leaves the points alone, so a title given in the case counts as a change too.
        const bool changed = c.points != std::vector<int64_t>{1000, 1000, 500} || *c.title;
        EXPECT_EQ(P::m_changed_flags(*module) & 1, changed ? 1 : 0);
        // Back at zero means that each busy state begun was also ended, on the cancelled paths as
        // well.
        EXPECT_EQ(ui.busy_depth, 0);
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(ShownLog(log).empty()) << ShownLog(log).front();
    }
}

TEST_F(BlockEdits, QuestionsOfTheEditsAskWhatThePartsSay)
{
    // Answers for two edits in a row: rename, then delete. No answer is prepared for the
    // confirmation, and the block count at the end shows that this works as a cancel.
    prompts.choice_answers = {0, 1};
    prompts.text_answers = {"Rest"};
    Cursors(11, 13);
    module->EditBlock();
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].kind, 't');
    EXPECT_EQ(prompts.asked[1].text, "Please enter the new title");
    EXPECT_EQ(prompts.asked[1].caption, "Edit Block Name Dialog");
    // The field starts with the name the block has now, the default name of the second block.
    EXPECT_EQ(prompts.asked[1].initial, "2");
    EXPECT_EQ(Block(1).m_acq_settings.m_sweep_title, "Rest");
    // An edit brings the cursors back to where the file had them.
    Cursors(11, 13);
    module->EditBlock();
    // The list keeps growing over both edits: two questions for the rename, then the choice and
    // the confirmation of the delete.
    ASSERT_EQ(prompts.asked.size(), 4u);
    EXPECT_EQ(prompts.asked[3].text, "Are you sure you want to delete all data in Block?");
    EXPECT_EQ(prompts.asked[3].caption, "Delete Block");
    EXPECT_EQ(prompts.asked[3].style, wxYES_NO | wxCANCEL | wxICON_QUESTION);
    EXPECT_EQ(Points().size(), 3u) << "cancelled";
}

// The span between the cursors goes; the samples and marks on both sides stay, each half in
// a working folder of its own.
TEST_F(BlockEdits, DeletingBetweenTheCursorsSplitsTheBlockWithoutLosingASample)
{
    prompts.choice_answers = {5};
    Cursors(11, 13);
    module->EditBlock();
    // Samples 200 to 599 are removed from the second block: 200 stay before the gap and 400 after
    // it.
    ASSERT_EQ(Points(), (std::vector<int64_t>{1000, 200, 400, 500}));
    EXPECT_EQ(Samples(1), Recorded(1, 0, 200));
    EXPECT_EQ(Samples(2), Recorded(1, 600, 1000));
    // Each half keeps the marks from its first sample on; the first half's later mark lies
    // beyond its end, unshown, as after any cut to an end.
    EXPECT_EQ(MarkIndices(1), (std::vector<long>{100, 900}));
    // The mark at 900 moves with its sample to 900 - 600 = 300; the one at 100 lies before the
    // second half and is not carried into it.
    EXPECT_EQ(MarkIndices(2), std::vector<long>{300});
    EXPECT_EQ(Block(1).m_block_folder, zvotest::BlockFolder(*module, 1) + "_a");
    EXPECT_EQ(Block(2).m_block_folder, zvotest::BlockFolder(*module, 1) + "_b");
    // The numbers must run without a gap again, so the former third block is now number 3.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(Block(k).m_block_number, static_cast<int>(k));
    // The second half begins at the old sample 600, and 600 / 200 = 3 s after the block's start.
    // The deleted time remains as a gap between the start times.
    EXPECT_EQ(Block(2).m_acq_settings.m_start_time, Block(1).m_acq_settings.m_start_time + wxTimeSpan::Seconds(3));
    // 10 + 1 + 2 + 10 s; the 2 s between the cursors are missing from the original 25.
    EXPECT_DOUBLE_EQ(module->GetTotalRecordedTime(), 23);
    // The halves' working folders hold what they show.
    for (size_t k : {1, 2}) {
        // Works on a copy with its data cleared, so the samples compared below come from the
        // folder and not from memory.
        CDataChannel reread(Block(k).m_analog_channels.at(0));
        reread.ClearChannelData();
        int64_t count = 0;
        ASSERT_EQ(reread.ReadChannelDataFromFolder(Block(k).m_block_folder, count, nullptr), 0);
        EXPECT_EQ(zvotest::Samples(reread), Samples(k)) << k;
    }
}

// A block operation that fails is shown with its code's text and leaves no audit line; a
// split whose either half cannot be made leaves the block whole and no copy beside it.
TEST_F(BlockEdits, AFailedBlockOperationIsShownAndLeavesTheBlockAsItWas)
{
    struct Case
    {
        const char* what;
        int choice;
        const char* blocked_suffix;
    };
    // Cropping builds its result in a folder ending in _c, splitting in _a and _b. Blocking each
    // half in turn covers the case where the other half could be made and has to be dropped again.
    const Case cases[] = {
        {"crop", 4, "_c"},
        {"delete to the first cursor", 2, "_c"},
        {"split, second half", 5, "_b"},
        {"split, first half", 5, "_a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        log.entries.clear();
        // After Rebuild, because the path depends on the user folder of the current module.
        BlockPath(zvotest::BlockFolder(*module, 1) + c.blocked_suffix);
        prompts.choice_answers = {c.choice};
        Cursors(11, 13);
        // The failure is shown in the log but not returned; callers see 0 here as after a
        // successful edit.
        EXPECT_EQ(module->EditBlock(), 0);
        EXPECT_EQ(ShownLog(log), Texts{"Error: Creating Folder to Save Online data"});
        EXPECT_EQ(Points(), (std::vector<int64_t>{1000, 1000, 500}));
        EXPECT_EQ(Samples(1), Recorded(1, 0, 1000));
        EXPECT_EQ(MarkIndices(1), (std::vector<long>{100, 900}));
        // The block still points at its original folder, not at one of the copies.
        EXPECT_EQ(Block(1).m_block_folder, zvotest::BlockFolder(*module, 1));
        EXPECT_TRUE(Audit().empty());
        // Compares the whole value and not just bit 0: a failed edit must leave no change flag of
        // any kind.
        EXPECT_EQ(P::m_changed_flags(*module), 0);
    }
}

TEST_F(BlockEdits, EditsWithoutAPlaceOrWhileLiveAreRefused)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        int result;
        Texts logged;
    };
    // Each case makes one thing wrong. For the span across blocks, 8 s lies in the first block and
    // 12 s in the second, which starts at 10 s.
    const Case cases[] = {
        {"no cursor",
         [this] { module->GetDisplayWindow().m_num_cursors = 0; },
         0,
         {"Please position the cursors properly."}},
        {"across blocks", [this] { Cursors(8, 12); }, 0, {"Selection across multiple Blocks."}},
        {"an empty file",
         [this] {
             // The cursors are placed while there are still blocks, so the refusal comes from the
             // emptied list and not from cursors that were never set.
             Cursors(1, 2);
             P::m_block_list(*module).clear();
             module->UpdateBlockList();
         },
         0,
         {"Please position the cursors properly."}},
        {"while a worker exists",
         [this] {
             // A position that would otherwise be accepted, so only the recording state can cause
             // the refusal.
             Cursors(11, 13);
             P::m_record(*module) = CDataModule::RECORD_LIVE;
         },
         47,
         {"Error: Recording should be stopped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        c.prepare();
        // Counted after the preparation, since one case empties the list itself.
        const size_t blocks = P::m_block_list(*module).size();
        log.entries.clear();
        prompts.asked.clear();
        // The answers would delete the block and confirm it. If a refusal did not hold, the
        // question would be recorded and the block count would drop.
        prompts.choice_answers = {1};
        prompts.box_answers = {wxYES};
        EXPECT_EQ(module->EditBlock(), c.result);
        EXPECT_EQ(ShownLog(log), c.logged);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_EQ(P::m_block_list(*module).size(), blocks);
        // Taken back before the next Rebuild destroys this module, so that it is not torn down in
        // a recording state it never really entered.
        P::m_record(*module) = 0;
    }
}

// ---- Down-sample.

const Texts SPEEDS_BELOW_200 = {"1", "2", "5", "10", "20", "50", "100"};

// The choice is an index into the offered speeds: 6 is 100/s and 4 is 20/s. The list stops below
// the block's own speed, so the block at 100/s is offered no more than 50. Points shrink by the
// same ratio: 1000 at 200/s become 500 at 100/s, and 1000 at 100/s become 200 at 20/s.
TEST_F(BlockEdits, TheCurrentBlockIsDownSampledToASpeedBelowItsOwn)
{
    struct Case
    {
        const char* what;
        double t1, t2;
        int answer;
        int choice;
        Texts offered;
        std::vector<double> speeds;
        std::vector<int64_t> points;
        Texts audit;
    };
    const Case cases[] = {
        {"the cursors' block",
         11,
         13,
         wxNO,
         6,
         SPEEDS_BELOW_200,
         {100, 100, 50},
         {1000, 500, 500},
         {"Downsample Block2 to 100"}},
        // With one cursor the block at the window's left edge: the first, at 100/s.
        {"one cursor",
         11,
         -1,
         wxNO,
         4,
         {"1", "2", "5", "10", "20", "50"},
         {20, 200, 50},
         {200, 1000, 500},
         {"Downsample Block1 to 20"}},
        {"speed not chosen", 11, 13, wxNO, -1, SPEEDS_BELOW_200, {100, 200, 50}, {1000, 1000, 500}, {}},
        {"question cancelled", 11, 13, wxCANCEL, 0, {}, {100, 200, 50}, {1000, 1000, 500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        prompts.asked.clear();
        prompts.box_answers = {c.answer};
        prompts.choice_answers = {c.choice};
        Cursors(c.t1, c.t2);
        EXPECT_EQ(module->DownSampleBlock(), 0);
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ(prompts.asked[0].text,
                  "Press Yes to downsample complete file.\n Press No to downsample the current block.");
        EXPECT_EQ(prompts.asked[0].caption, "Downsample File");
        // An empty list stands for the cancelled first question, after which the speed must not be
        // asked for at all.
        if (!c.offered.empty()) {
            ASSERT_EQ(prompts.asked.size(), 2u);
            EXPECT_EQ(prompts.asked[1].text, "Choose the new Sampling Speed");
            EXPECT_EQ(prompts.asked[1].caption, "DownSample Block");
            EXPECT_EQ(zvotest::Names(prompts.asked[1].choices), c.offered);
        } else {
            EXPECT_EQ(prompts.asked.size(), 1u);
        }
        EXPECT_EQ(Speeds(), c.speeds);
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(Audit(), c.audit);
        // A down-sampled block leaves both an audit line and the change flag, a cancelled one
        // neither.
        EXPECT_EQ(P::m_changed_flags(*module) & 1, c.audit.empty() ? 0 : 1);
    }
}

// Only the blocks faster than the chosen speed are down-sampled, each with its audit line;
// the settings take the chosen speed.
TEST_F(BlockEdits, TheWholeFileIsDownSampledWhereItIsFasterThanTheChosenSpeed)
{
    struct Case
    {
        int choice;
        std::vector<double> speeds;
        std::vector<int64_t> points;
        Texts audit;
    };
    // At 100/s only the second block is faster and changes. At 20/s the steps are 100/20 = 5,
    // 200/20 = 10 and, for the third, 50/20 = 2.5, which is cut to 2.
    const Case cases[] = {
        {6, {100, 100, 50}, {1000, 500, 500}, {"Downsample Block2 to 100"}},
        // 50/s does not divide into 20/s: every second sample is kept, at 25/s.
        {4,
         {20, 20, 25},
         {200, 100, 250},
         {"Downsample Block1 to 20", "Downsample Block2 to 20", "Downsample Block3 to 20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Rebuild();
        prompts.asked.clear();
        prompts.box_answers = {wxYES};
        prompts.choice_answers = {c.choice};
        Cursors(11, 13);
        EXPECT_EQ(module->DownSampleBlock(), 0);
        ASSERT_EQ(prompts.asked.size(), 2u);
        // For the whole file the list reaches up to just below 200, the fastest block's speed,
        // although the other blocks are slower than some of the choices.
        EXPECT_EQ(zvotest::Names(prompts.asked[1].choices), SPEEDS_BELOW_200);
        EXPECT_EQ(Speeds(), c.speeds);
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(Audit(), c.audit);
        // The settings take exactly the chosen speed, even where a block ended up at another one,
        // as the third does with 25 instead of 20.
        EXPECT_EQ(module->GetAcquisitionSettings().m_speed, CPlurimondConstants::m_speed_combo_values[c.choice]);
    }
}

TEST_F(BlockEdits, DownSamplingRefusesWithoutDataAndShowsAFailure)
{
    // No data: one box, nothing else asked.
    P::m_block_list(*module).clear();
    module->UpdateBlockList();
    EXPECT_EQ(module->DownSampleBlock(), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "No Data has been recorded");
    EXPECT_EQ(prompts.asked[0].caption, "DownSample Block");
    EXPECT_EQ(prompts.asked[0].style, wxOK);

    // A block whose down-sampled files cannot be written keeps its speed; no audit line.
    Rebuild();
    prompts.asked.clear();
    // Here the obstacle sits inside the block's own folder, where the down-sampled files are
    // staged, so the error is about opening a file and not about creating a folder.
    BlockPath(zvotest::BlockFolder(*module, 1) + zvotest::SEP + "temp_downsample");
    prompts.box_answers = {wxNO};
    prompts.choice_answers = {6};
    Cursors(11, 13);
    EXPECT_EQ(module->DownSampleBlock(), 0);
    EXPECT_EQ(ShownLog(log), Texts{"Error: Opening File for Writing"});
    EXPECT_EQ(Speeds(), (std::vector<double>{100, 200, 50}));
    // The samples are checked as well as the speed: a block with the old speed but already thinned
    // data would play back wrongly.
    EXPECT_EQ(Samples(1), Recorded(1, 0, 1000));
    EXPECT_TRUE(Audit().empty());

    // While a worker exists nothing is asked.
    prompts.asked.clear();
    // Set directly, without any real recording; the call must return 47 before it shows its first
    // question.
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    EXPECT_EQ(module->DownSampleBlock(), 47);
    P::m_record(*module) = 0;
    EXPECT_TRUE(prompts.asked.empty());
}

// ---- Crop the file.

TEST_F(BlockEdits, TheFileIsCroppedToTheSpanBetweenTheCursorsAcrossBlocks)
{
    struct Case
    {
        const char* what;
        double t1, t2;
        std::vector<int64_t> points;
        std::vector<double> speeds;
        Texts audit;
        Texts status;
        Groups groups;
    };
    // The blocks start at 0, 10 and 15 s. Cutting at 8 s leaves 2 s at 100/s, 200 points, and
    // cutting at 18 s leaves 3 s at 50/s, 150 points. Audit lines name a block by its number
    // before the crop, while the number in the status text counts the deletions: removing the
    // second and third blocks reports 1 and 2. Cropping to the whole file writes no audit line,
    // though both status texts still appear.
    const Case cases[] = {
        {"from the first block into the third",
         8,
         18,
         {200, 1000, 150},
         {100, 200, 50},
         {"Crop data between cursors in Block1", "Crop data between cursors in Block3"},
         {"Deleting Data Before First Cursor", "Deleting Data After Second Cursor"},
         {{0, 1, 2}, {1}, {2}}},
        {"both cursors in the third block",
         16,
         20,
         {200},
         {50},
         {"Crop data between cursors in Block3", "Delete All Data in Block1", "Delete All Data in Block2"},
         {"Deleting Data Before First Cursor", "Deleting Data Before First Cursor: Deleting Block# 1",
          "Deleting Data Before First Cursor: Deleting Block# 2"},
         {{0}, {}, {0}}},
        {"both cursors in the first block",
         2,
         4,
         {200},
         {100},
         {"Crop data between cursors in Block1", "Delete All Data in Block2", "Delete All Data in Block3"},
         {"Deleting Data Before First Cursor", "Deleting Data After Second Cursor: Deleting Block# 1",
          "Deleting Data After Second Cursor: Deleting Block# 2"},
         {{0}, {}, {}}},
        {"the whole file",
         0,
         25,
         {1000, 1000, 500},
         {100, 200, 50},
         {},
         {"Deleting Data Before First Cursor", "Deleting Data After Second Cursor"},
         {{0, 1, 2}, {1}, {2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        Cursors(c.t1, c.t2);
        // Cleared after the cursors are placed, so the list holds only what the crop itself
        // reports.
        ui.texts.clear();
        EXPECT_EQ(module->CropData(), 0);
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(Speeds(), c.speeds);
        EXPECT_EQ(Audit(), c.audit);
        // The blocks' own crops report on the status bar too.
        Texts status;
        for (const wxString& text : ui.texts) {
            if (text.StartsWith("Deleting"))
                status.push_back(text);
        }
        EXPECT_EQ(status, c.status);
        ASSERT_FALSE(ui.texts.empty());
        // The reload is the last thing reported, after the cuts and deletions are done.
        EXPECT_EQ(ui.texts.back(), "Loading Cropped Data");
        EXPECT_EQ(GroupSets(), c.groups);
        EXPECT_EQ(ui.busy_depth, 0);
        EXPECT_TRUE(prompts.asked.empty());
    }
    // The kept span's samples: 16 s to 20 s is 1 s to 5 s into the third block.
    Rebuild();
    Cursors(16, 20);
    module->CropData();
    // The third block starts at 15 s, so the span covers its samples 1 × 50 = 50 up to, but not
    // including, 5 × 50 = 250.
    EXPECT_EQ(Samples(0), Recorded(2, 50, 250));
    // The remaining block was number 2 and is renumbered to 0, which is why Samples(0) above is
    // compared with the data of recorded block 2.
    EXPECT_EQ(Block(0).m_block_number, 0);
}

TEST_F(BlockEdits, ACropThatFailsRemovesNoBlockAndMissingCursorsChangeNothing)
{
    // Blocks the cut at the second cursor only; the cut at the first one, in another block, can
    // still succeed.
    BlockPath(zvotest::BlockFolder(*module, 2) + "_c");
    Cursors(8, 18);
    EXPECT_EQ(module->CropData(), 0);
    EXPECT_EQ(ShownLog(log), Texts{"Error: Creating Folder to Save Online data"});
    // The first block was cut and written to the audit trail; the third stays whole and no
    // block is removed.
    EXPECT_EQ(Points(), (std::vector<int64_t>{200, 1000, 500}));
    EXPECT_EQ(Audit(), Texts{"Crop data between cursors in Block1"});

    // A single cursor, and two cursors on the same point: neither gives a span to keep.
    for (const auto& [first, second] : std::vector<std::pair<double, double>>{{11, -1}, {12, 12}}) {
        Rebuild();
        log.entries.clear();
        Cursors(first, second);
        EXPECT_EQ(module->CropData(), 0);
        EXPECT_EQ(ShownLog(log), Texts{"Please position the cursors properly."});
        EXPECT_EQ(Points(), (std::vector<int64_t>{1000, 1000, 500}));
    }
    Rebuild();
    Cursors(8, 18);
    // The cursors are valid and the file would be cropped, so the unchanged points below depend on
    // the recording state alone.
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    EXPECT_EQ(module->CropData(), 47);
    P::m_record(*module) = 0;
    EXPECT_EQ(Points(), (std::vector<int64_t>{1000, 1000, 500}));
}

} // namespace
