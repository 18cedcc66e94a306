// Marks through the data module: preset texts, marks at the cursor, the displayed-mark
// index, edits and the list of marks with their times, artifact regions over several
// blocks, lactate marks and automarks.
#include "TimelineFixture.h"

#include "CAutoMarkData.h"
#include "PlurimondDefines.h"
#include "ZvoTestSupport.h"

#include <wx/tokenzr.h>

namespace {

using timeline::P;
using timeline::TimelineTest;

// Adds, edits and deletes marks in a recording of three blocks and checks the resulting texts,
// samples and return codes. The blocks last 10 s, 5 s and 20 s at 100, 1000 and 200 samples per
// second, so a file time must be turned into a block and a sample at that block's rate. Tests that
// use cursors show a window first, since cursors count from its left edge. Results are read back
// from the blocks, the audit file or the list of mark times.
class Marks : public TimelineTest
{
public:
    void SetUp() override
    {
        TimelineTest::SetUp();
        // Audit() reads the audit file from dir, so the module has to write to that folder before
        // the first mark is added.
        P::m_current_file_folder(*module) = dir.Path();
        Build(timeline::ThreeBlocks());
    }
    // The texts of the audit lines written so far.
    std::vector<wxString> Audit()
    {
        std::vector<wxString> texts;
        const std::string bytes = zvotest::FileBytes(dir.File(AUDIT_FILE));
        wxStringTokenizer rows(wxString::FromUTF8(bytes.data(), bytes.size()), "\n");
        while (rows.HasMoreTokens()) {
            // The '\0' escape turns off wxSplit's backslash handling, so texts stay as written. A
            // row without exactly four fields is passed over, never indexed.
            const wxArrayString fields = wxSplit(rows.GetNextToken(), wxChar(0x1D), '\0');
            if (fields.size() == 4)
                texts.push_back(fields[3]);
        }
        return texts;
    }
    // (text, sample) of each mark of a block, in list order.
    std::vector<std::pair<wxString, int64_t>> MarksOf(size_t b)
    {
        std::vector<std::pair<wxString, int64_t>> marks;
        for (const CMark& mark : Block(b).m_marks)
            marks.emplace_back(mark.m_text, mark.m_sample_index);
        return marks;
    }
    std::vector<std::pair<int64_t, int>> Artifacts(size_t b)
    {
        std::vector<std::pair<int64_t, int>> regions;
        for (const CMark& mark : Block(b).m_marks) {
            if (mark.m_type == MARK_ARTIFACT_BEGIN || mark.m_type == MARK_ARTIFACT_END)
                regions.emplace_back(mark.m_sample_index, static_cast<int>(mark.m_type));
        }
        return regions;
    }

    zvotest::TempDir dir;
};

using MarkEntry = std::pair<wxString, int64_t>;

TEST_F(Marks, PresetTextsComeFromTheListOrTheKeys)
{
    struct Case
    {
        int preset;
        const char* text;
    };
    // Without a list, presets 0 to 11 give F1 to F12 and 12 to 21 give Alt0 to Alt9. Beyond these
    // the name counts from one: 22 is "Mark23".
    for (const Case& c : {Case{0, "F1"}, Case{11, "F12"}, Case{12, "Alt0"}, Case{21, "Alt9"}, Case{22, "Mark23"}}) {
        SCOPED_TRACE(c.preset);
        EXPECT_EQ(module->GetPresetMarkText(c.preset), c.text);
    }
    wxArrayString presets;
    presets.Add("Drug in");
    presets.Add("Wash");
    presets.Add("");
    module->SetPresetMarksVector(presets);
    EXPECT_EQ(module->GetPresetMarkText(1), "Wash");
    // An empty entry counts as an entry. The key name returns once the index is past the list,
    // here 3 with three entries.
    EXPECT_EQ(module->GetPresetMarkText(2), "");
    EXPECT_EQ(module->GetPresetMarkText(3), "F4");
}

TEST_F(Marks, MarksAtTheCursorJoinAMarkOnTheSameSample)
{
    ShowWindow(8, 4);
    // Cursors are milliseconds from the window's start: 8 s + 2.5 s = 10.5 s, which is 0.5 s into
    // the second block, its sample 500.
    Cursors(2500, 3000);
    EXPECT_EQ(module->AddOfflineMark("first", -1), 0);
    EXPECT_EQ(module->AddOfflineMark("second", -1), 0);
    EXPECT_EQ(module->OnAddPresetMark(3), 0);
    EXPECT_EQ(MarksOf(1), (std::vector<MarkEntry>{{"first; second; F4", 500}}));
    const std::vector<MarkValueTime>& times = *module->GetMarkTimeVector(false);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_DOUBLE_EQ(times[0].m_time, 10.5);

    Cursors(-1, -1);
    EXPECT_EQ(module->AddOfflineMark("nowhere", -1), 48);
    // A preset writes two lines. The mark refused with 48 is logged too, so an audit line does not
    // prove that a mark was stored.
    EXPECT_EQ(Audit(), (std::vector<wxString>{"Added Mark: first", "Added Mark: second", "Added Mark: F4",
                                              "Added PresetMark: F4", "Added Mark: nowhere"}));
}

// A displayed mark is addressed by a count that starts at -1 and rises at a drawn mark for all
// channels. Hidden marks and channel marks share the count of the mark before them, and the
// earlier one is edited: 0 means "all", not "channel".
TEST_F(Marks, TheDisplayedMarkIndexCountsDrawnAllChannelMarks)
{
    COnlineBlock& block = Block(0);
    block.AddMark(wxT("hidden"), 100L, -1);
    block.AddMark(wxT("all"), 200L, -1);
    block.AddMark(wxT("channel"), 300L, 0);
    block.AddMark(wxT("last"), 400L, -1);
    block.m_marks[0].ShowMark(0, false);
    block.m_marks[2].SetChYPos(0.3);
    ShowWindow(0, 5);
    ASSERT_EQ(module->GetMarkContainer().size(), 4u);

    // "hidden" comes before the first counted mark (-1); "channel" follows "all" (0).
    wxString text = "H";
    // The new text shows the mark again, yet the numbers hold until the next window: 1 still
    // reaches "last" and 0 reaches "all".
    EXPECT_EQ(module->SetMarkText(-1, text), 0);
    text = "L";
    EXPECT_EQ(module->SetMarkText(1, text), 0);
    EXPECT_EQ(module->SetMarkPosition(0, 1, 0.75), 0);
    EXPECT_EQ(MarksOf(0), (std::vector<MarkEntry>{{"H", 100}, {"all", 200}, {"channel", 300}, {"L", 400}}));
    EXPECT_EQ(block.m_marks[1].m_channel, 1);
    EXPECT_EQ(block.m_marks[1].m_y_position, 0.75);
    EXPECT_EQ(module->SetMarkPosition(5, 1, 0.75), 42);

    // Nothing is edited while recording.
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    text = "live";
    // A skipped edit returns 0 as well, so only the unchanged text shows that nothing was done.
    EXPECT_EQ(module->SetMarkText(1, text), 0);
    P::m_record(*module) = 0;
    EXPECT_EQ(block.m_marks[3].m_text, "L");

    // The channel marks go back to all channels.
    module->ResetDisplayedMarksLocation();
    EXPECT_EQ(block.m_marks[1].m_channel, -1);
    EXPECT_EQ(block.m_marks[2].m_channel, -1);
    EXPECT_EQ(block.m_marks[2].m_y_position, -1);

    // A new text shows a mark again: "H" is hidden once more before the next window.
    block.m_marks[0].ShowMark(0, false);
    ShowWindow(0, 5);
    EXPECT_EQ(module->DeleteMark(0), 0);
    EXPECT_EQ(MarksOf(0), (std::vector<MarkEntry>{{"H", 100}, {"channel", 300}, {"L", 400}}));
    EXPECT_EQ(module->DeleteMark(9), 0);
    EXPECT_EQ(module->GetMarkTimeVector(false)->size(), 3u);
}

TEST_F(Marks, AMarkOfTheBlockBeingRecordedIsEditedInPlace)
{
    COnlineBlock& recording = Block(2);
    recording.AddMark(wxT("live mark"), 50L, -1);
    CMark shown = recording.m_marks.back();
    shown.m_block_number = -1;
    // The move has to reach two objects, the block's own mark and this displayed copy. Block
    // number -1 stands for the block being recorded.
    P::m_mark_container(*module) = {shown};
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    EXPECT_EQ(module->SetMarkPosition(0, 0, 0.5), 0);
    P::m_record(*module) = 0;
    EXPECT_EQ(recording.m_marks.back().m_channel, 0);
    EXPECT_EQ(recording.m_marks.back().m_y_position, 0.5);
    EXPECT_EQ(module->GetMarkContainer().front().m_channel, 0);
    EXPECT_EQ(module->GetMarkContainer().front().m_y_position, 0.5);
}

TEST_F(Marks, EditedListOfMarksGoesBackIntoTheBlocks)
{
    Block(0).AddMark(wxT("keep"), 100L, -1);
    Block(1).AddMark(wxT("rename"), 1000L, -1);
    Block(2).AddMark(wxT("drop"), 10L, -1);
    std::vector<MarkValueTime>& times = *module->GetMarkTimeVector(true);
    ASSERT_EQ(times.size(), 3u);
    // A time is the block's start plus sample over rate: 10 + 1000/1000 = 11 s and 15 + 10/200 =
    // 15.05 s.
    EXPECT_DOUBLE_EQ(times[1].m_time, 11);
    EXPECT_DOUBLE_EQ(times[2].m_time, 15.05);
    times[1].m_text = "renamed";
    // An invalid time of day marks the entry for deletion when the list is written back.
    times[2].m_time_of_day = wxDateTime();
    module->UpdateMarksinBlocks();
    EXPECT_EQ(MarksOf(1), (std::vector<MarkEntry>{{"renamed", 1000}}));
    EXPECT_TRUE(MarksOf(2).empty());
    ASSERT_EQ(module->GetMarkTimeVector(false)->size(), 2u);
    EXPECT_EQ((*module->GetMarkTimeVector(false))[1].m_text, "renamed");
}

TEST_F(Marks, ArtifactRegionsSpanTheBlocksBetweenTheCursors)
{
    ShowWindow(0, 35);
    // 2 s before the end of the first block to 3 s into the third.
    Cursors(18000, 8000);
    // The cursors are given right to left and still span 8 s to 18 s. Each block gets a closed
    // pair at its own rate: 8 to 10 s is 800 to 1000, and 15 to 18 s is 0 to 600. A region that
    // runs to a block's end stops at the sample count, one past the last sample.
    EXPECT_EQ(module->AddArtifactRegion(-1), 0);
    const int B = MARK_ARTIFACT_BEGIN;
    const int E = MARK_ARTIFACT_END;
    using Region = std::vector<std::pair<int64_t, int>>;
    EXPECT_EQ(Artifacts(0), (Region{{800, B}, {1000, E}}));
    EXPECT_EQ(Artifacts(1), (Region{{0, B}, {5000, E}}));
    EXPECT_EQ(Artifacts(2), (Region{{0, B}, {600, E}}));

    // Within one block, at the block's own speed; the region under the cursor goes again.
    Cursors(11000, 12000);
    EXPECT_EQ(module->AddArtifactRegion(0), 0);
    EXPECT_EQ(Artifacts(1), (Region{{0, B}, {5000, E}, {1000, B}, {2000, E}}));
    // Both pairs cover the cursor at sample 1000; the one listed first goes.
    EXPECT_EQ(module->DeleteArtifactRegion(0), 0);
    EXPECT_EQ(Artifacts(1), (Region{{1000, B}, {2000, E}}));
    Cursors(11000, -1);
    EXPECT_EQ(module->AddArtifactRegion(0), 0);
    EXPECT_EQ(module->DeleteArtifactRegion(0), 0);
    EXPECT_EQ(Artifacts(1).size(), 2u);

    EXPECT_EQ(module->DeleteAllArtifacts(), 0);
    for (size_t b = 0; b < 3; ++b)
        EXPECT_TRUE(Artifacts(b).empty());
}

TEST_F(Marks, ChannelLimitsFlagEveryBlock)
{
    // Channel 0 holds each block's milliseconds: above 4000 ms is flagged.
    EXPECT_EQ(module->AddAutoChannelArtifactRegion(4000, -1, 0), 0);
    const int B = MARK_ARTIFACT_BEGIN;
    const int E = MARK_ARTIFACT_END;
    using Region = std::vector<std::pair<int64_t, int>>;
    // A value equal to the limit is not flagged: at 10 ms per sample, 400 is exactly 4000 ms, so
    // the region begins at 401. Its end is the last flagged sample, 999, not the sample count as
    // in the cursor regions.
    EXPECT_EQ(Artifacts(0), (Region{{401, B}, {999, E}}));
    EXPECT_EQ(Artifacts(1), (Region{{4001, B}, {4999, E}}));
    EXPECT_EQ(Artifacts(2), (Region{{801, B}, {3999, E}}));
}

TEST_F(Marks, LactateMarksGoToTheLastBlock)
{
    // Keys are seconds into the last block: 0.5 × 200 = sample 100 and 2.5 × 200 = 500. The map
    // sorts them, so the marks come in time order.
    std::map<float, float> lactate{{2.5f, 4.2f}, {0.5f, 1.25f}};
    module->AddLactateMarks(lactate);
    EXPECT_EQ(MarksOf(2), (std::vector<MarkEntry>{{"Lactate = 1.25 mmol/L", 100}, {"Lactate = 4.2 mmol/L", 500}}));
    EXPECT_EQ(Block(2).m_marks[1].m_channel, -1);
    EXPECT_TRUE(MarksOf(0).empty());
    const std::vector<MarkValueTime>& times = *module->GetMarkTimeVector(false);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[1].m_time, 17.5);

    P::m_block_list(*module).clear();
    module->AddLactateMarks(lactate);
}

TEST_F(Marks, AutomarksRunFromTheStartMarkToTheStopMarkAcrossBlocks)
{
    Block(0).AddMark(wxT("start"), 500L, -1);
    Block(1).AddMark(wxT("stop"), 2000L, -1);
    CAutoMarkData data;
    data.m_start_mark = Block(0).m_marks.back().m_mark_id;
    data.m_stop_mark = Block(1).m_marks.back().m_mark_id;
    data.m_channel = 0;
    data.m_peak_number = 1;
    data.m_mark_flags = CAutoMarkData::READY | CAutoMarkData::MARK_MAXIMUM;
    // Windows of 1 s each, from the block start on (stop at the window start plus 1 s).
    data.m_selection_settings = {5, 0, 4, 1, 0, 0, 75, 50, 25};
    wxString report;
    EXPECT_EQ(module->AddAutomarks(data, report), 0);
    EXPECT_TRUE(report.empty());
    // The first block from its start mark (5 s): the windows that end before its end.
    std::vector<MarkEntry> first;
    for (const MarkEntry& mark : MarksOf(0)) {
        if (mark.first.StartsWith("Peak_Max#"))
            first.push_back(mark);
    }
    // Channel 0 rises through a block, so a window's maximum is its last sample: 500 to 599 gives
    // 599. The window from 900 would end at the block's end and is not used.
    EXPECT_EQ(first,
              (std::vector<MarkEntry>{{"Peak_Max#1", 599}, {"Peak_Max#2", 699}, {"Peak_Max#3", 799}, {"Peak_Max#4", 899}}));
    // The second block up to its stop mark at 2 s: one window.
    std::vector<MarkEntry> second;
    for (const MarkEntry& mark : MarksOf(1)) {
        if (mark.first.StartsWith("Peak_Max#"))
            second.push_back(mark);
    }
    // The window from 1000 would end on the stop mark and is left out. Numbering runs on across
    // blocks, and m_peak_number ends at the next free number.
    EXPECT_EQ(second, (std::vector<MarkEntry>{{"Peak_Max#5", 999}}));
    EXPECT_EQ(MarksOf(2).size(), 0u);
    EXPECT_EQ(data.m_peak_number, 6);
    EXPECT_TRUE(data.Has(CAutoMarkData::STOP_FOUND));
    EXPECT_EQ(module->GetMarkTimeVector(false)->size(), 7u);
}

} // namespace
