/*
 * Exercises the mark list of a block: adding by sample or by time, editing by identifier, exchange
 * with a document-wide list, text search, and artifact regions kept as begin and end marks in that
 * same list. Each test starts from a fresh MarkBlock and compares m_marks through PlacedMarks or
 * KindsAndIndices. Both helpers keep the stored order, so the expected lists pin the order of the
 * marks as well as their content.
 */
#include "BlockFixtures.h"
#include "ZvoErrorCodes.h"
#include "CBlock.h"

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

using zvotest::Settings;

namespace {

// Expected when the block number passed differs from the block's own, even if the identifier
// belongs to one of its marks.
constexpr int INVALID_BLOCK = 37;
// Expected when the block number matches but no mark carries the identifier.
constexpr int INVALID_MARK = 42;

using Placed = std::tuple<std::string, int64_t, int>; // text, sample index, channel

// A non-zero `from` compares just the marks added after the first ones; a value at or past the end
// gives an empty list.
std::vector<Placed> PlacedMarks(const CBlock& block, size_t from = 0)
{
    std::vector<Placed> placed;
    for (size_t i = from; i < block.m_marks.size(); ++i) {
        const CMark& m = block.m_marks[i];
        placed.emplace_back(m.m_text.utf8_string(), m.m_sample_index, m.m_channel);
    }
    return placed;
}

// Block 3 at 100 samples per second with 1000 points.
CBlock MarkBlock()
{
    // No stores are created here. Tests that need channel data or an online buffer call
    // SetupDataChannels themselves or fill m_display_data.
    CBlock block(3);
    block.m_acq_settings = Settings(2, 0, 0, {0, 1});
    block.m_acq_settings.m_num_points = 1000;
    return block;
}

// Leaves out channel and text. In the expected lists 900 is an artifact begin, 901 an artifact end
// and 0 an ordinary mark.
std::vector<std::pair<int, int64_t>> KindsAndIndices(const CBlock& block)
{
    std::vector<std::pair<int, int64_t>> marks;
    for (const CMark& m : block.m_marks)
        marks.emplace_back(m.m_type, m.m_sample_index);
    return marks;
}

} // namespace

TEST(BlockMarks, AddMarkPlacesOneMarkPerSuffix)
{
    struct Case
    {
        const char* text;
        long index;
        int channel;
        std::vector<Placed> expected;
    };
    // Each suffix gives one mark, one sample after the previous. Numbers count from 1 above a base
    // set by the letter: A2 is channel 1, C1 is 128. An empty suffix between others repeats the
    // previous channel, so S^S1^^D2 gives 65, 65, 97. An unknown letter is cut from the text but
    // keeps the channel passed in, while a text ending in bare carets stays whole. C2147483600
    // fits 32 bits by itself, but the 127 added for C would take it past 2147483647, so channel 4
    // stays.
    const std::vector<Case> cases = {
        {"Stim^A1^A2", 100, -1, {{"Stim", 100, 0}, {"Stim", 101, 1}}},
        {"Event^A2^C1", 50, -1, {{"Event", 50, 1}, {"Event", 51, 128}}},
        {"S^S1^^D2", 0, -1, {{"S", 0, 65}, {"S", 1, 65}, {"S", 2, 97}}},
        {"X^Q1", 10, 5, {{"X", 10, 5}}},
        {"X^", 10, 5, {{"X^", 10, 5}}},
        {"X^^", 10, 5, {{"X^^", 10, 5}}},
        {"Solo^A2", 7, 3, {{"Solo", 7, 1}}},
        {"Note", 7, -1, {{"Note", 7, -1}}},
        {"Name^A4", 7, -1, {{"Name", 7, 3}}},
        // A number beyond 32 bits names no channel: the previous one stays.
        {"Y^A2^A99999999999", 0, 4, {{"Y", 0, 1}, {"Y", 1, 1}}},
        {"Z^C2147483600", 0, 4, {{"Z", 0, 4}}},
        // Positions beyond 32 bits.
        {"Late^A1^A2", 6000000000L, -1, {{"Late", 6000000000L, 0}, {"Late", 6000000001L, 1}}},
    };
    for (const Case& c : cases) {
        CBlock block = MarkBlock();
        EXPECT_EQ(block.AddMark(wxString::FromUTF8(c.text), c.index, c.channel), 0);
        EXPECT_EQ(PlacedMarks(block), c.expected) << c.text;
        for (const CMark& m : block.m_marks) {
            EXPECT_EQ(m.m_block_number, 3) << c.text;
            EXPECT_EQ(m.m_type, MARK_ORDINARY) << c.text;
        }
    }
}

TEST(BlockMarks, EmptyTextCountsTheMarksAndMarksGetFreshIdentifiers)
{
    CBlock block = MarkBlock();
    for (long i = 0; i < 3; ++i)
        block.AddMark(wxT("m"), i, -1);
    block.AddMark(wxString(), 40L, 2);
    // The number is the count of marks before the addition: three exist, so the fourth is "mark
    // #3".
    EXPECT_EQ(PlacedMarks(block, 3), (std::vector<Placed>{{"mark #3", 40, 2}}));
    // Identifiers must rise strictly in order of adding, since the edit methods find a mark by its
    // identifier alone.
    for (size_t i = 1; i < block.m_marks.size(); ++i)
        EXPECT_GT(block.m_marks[i].m_mark_id, block.m_marks[i - 1].m_mark_id);
}

TEST(BlockMarks, AddMarkAtTimeAppendsToAMarkAtThatSample)
{
    CBlock block = MarkBlock();
    block.AddMark(wxT("first"), 150L, 1);
    // A double selects the overload that takes seconds, whereas 150L above is a sample index. The
    // sample is already occupied, so the text is joined to the mark there.
    EXPECT_EQ(block.AddMark(wxT("more"), 1.505, 0), 0); // sample 150
    // Empty text on an occupied sample changes nothing: no separator is appended and no numbered
    // mark is created.
    EXPECT_EQ(block.AddMark(wxString(), 1.5, 0), 0);
    EXPECT_EQ(block.AddMark(wxT("new^A2"), 2.0, -1), 0);
    // The joined mark keeps its channel 1 although both later calls passed 0. The new one lands on
    // sample 2.0 * 100 = 200, and its suffix sets the channel.
    EXPECT_EQ(PlacedMarks(block), (std::vector<Placed>{{"first; more", 150, 1}, {"new", 200, 1}}));

    // Three hours at 200 000 samples per second lie beyond a 32-bit position.
    block.m_acq_settings.m_speed = 200000;
    // 10800 * 200000 = 2160000000, just above the 32-bit limit of 2147483647.
    block.AddMark(wxT("late"), 10800.0, -1);
    EXPECT_EQ(block.m_marks.back().m_sample_index, 2160000000LL);
    // A time that is not a number still adds a mark, placed at sample 0.
    block.AddMark(wxT("bad"), std::nan(""), -1);
    EXPECT_EQ(block.m_marks.back().m_sample_index, 0);
}

TEST(BlockMarks, EditsByIdentifier)
{
    CBlock block = MarkBlock();
    block.AddMark(wxT("a"), 10L, 1);
    block.AddMark(wxT("b"), 20L, 1);
    const int a = static_cast<int>(block.m_marks[0].m_mark_id);
    const int b = static_cast<int>(block.m_marks[1].m_mark_id);
    // Larger than both identifiers in the list, so it matches neither mark.
    const int unknown = b + 1000;

    EXPECT_EQ(block.EditMark(2, a, 0, 0.25), INVALID_BLOCK);
    EXPECT_EQ(block.SetMarkText(4, a, wxT("x")), INVALID_BLOCK);
    EXPECT_EQ(block.DeleteMark(-1, a), INVALID_BLOCK);
    EXPECT_EQ(block.EditMark(3, unknown, 0, 0.25), INVALID_MARK);
    EXPECT_EQ(block.SetMarkText(3, unknown, wxT("x")), INVALID_MARK);
    EXPECT_EQ(block.DeleteMark(3, unknown), INVALID_MARK);
    // None of the six refused calls may have touched the list.
    EXPECT_EQ(PlacedMarks(block), (std::vector<Placed>{{"a", 10, 1}, {"b", 20, 1}}));

    EXPECT_EQ(block.EditMark(3, a, 0, 0.25), 0);
    EXPECT_EQ(block.m_marks[0].m_channel, 0);
    EXPECT_EQ(block.m_marks[0].m_y_position, 0.25);
    // Channel -1 has no vertical position: the 0.75 passed in is dropped and -1 is stored.
    EXPECT_EQ(block.EditMark(3, a, -1, 0.75), 0);
    EXPECT_EQ(block.m_marks[0].m_y_position, -1);
    EXPECT_EQ(block.SetMarkText(3, b, wxT("longer")), 0);
    EXPECT_EQ(block.m_marks[1].m_display_length, 6);
    EXPECT_EQ(block.DeleteMark(3, a), 0);
    EXPECT_EQ(PlacedMarks(block), (std::vector<Placed>{{"longer", 20, 1}}));

    // A copy in another vector, so the block must find its own mark from the content of the entry,
    // not from its address.
    std::vector<CMark> shown = {block.m_marks[0]};
    // A foreign block number is ignored without an error; the next call, with number 3, resets
    // channel and position to -1.
    block.ResetMarkLocation(2, shown.cbegin());
    EXPECT_EQ(block.m_marks[0].m_channel, 1);
    block.ResetMarkLocation(3, shown.cbegin());
    EXPECT_EQ(block.m_marks[0].m_channel, -1);
    EXPECT_EQ(block.m_marks[0].m_y_position, -1);
}

TEST(BlockMarks, DocumentListCarriesRunningTimesAndTakesEditsBack)
{
    CBlock block = MarkBlock();
    block.SetupDataChannels();
    // Sample i holds i + 0.5, which gives the 250.5 expected for the mark at sample 250.
    zvotest::Fill(block.m_analog_channels[0], 1000, 0.5);
    CAcquisitionSettings document = block.m_acq_settings;
    block.UpdateChannelData(document, nullptr);
    block.m_acq_settings.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
    block.AddMark(wxT("value"), 250L, 0);
    block.AddMark(wxT("no store"), 300L, 9);
    // Index 1000 is one past the last sample, 999. This mark is left out of the list below, which
    // therefore grows by two entries, not three.
    block.AddMark(wxT("at end"), 1000L, 0);

    std::vector<MarkValueTime> entries(1); // kept: the list is not emptied
    // Running time of the document: the call takes it as the start of this block and moves it on
    // by the block's length, 10 + 1000 / 100 = 20.
    double time = 10;
    block.GetMarkValuesAndTimes(entries, time);
    EXPECT_EQ(time, 20);
    EXPECT_EQ(block.m_file_time_offset, 10);
    ASSERT_EQ(entries.size(), 3u);
    // 10 + 250 / 100. The time of day further down counts from the block's own start instead, so
    // it is just 2.5 seconds after ten o'clock.
    EXPECT_EQ(entries[1].m_time, 12.5);
    EXPECT_EQ(entries[1].m_channel_value, 250.5);
    EXPECT_EQ(entries[1].m_time_of_day, wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 2, 500));
    EXPECT_EQ(entries[1].m_mark_id, block.m_marks[0].m_mark_id);
    // Channel 9 has no store, so the value falls back to 0 and the mark is still listed.
    EXPECT_EQ(entries[2].m_channel_value, 0);

    // Edits come back by identifier for entries inside this block's time.
    entries[1].m_text = wxT("edited");
    entries[1].m_colour_index = 4;
    entries[2].m_time_of_day = wxInvalidDateTime; // deletes its mark
    std::vector<MarkValueTime> elsewhere = entries;
    elsewhere[1].m_text = wxT("other block");
    // 112.5 lies outside this block's span of 10 to 20, so the new text must be ignored although
    // the identifier matches.
    elsewhere[1].m_time += 100;
    time = 10;
    block.SetMarkValuesAndTimes(elsewhere, time);
    EXPECT_EQ(time, 20);
    EXPECT_EQ(block.m_marks[0].m_text, "value");
    // The previous call moved the time on to 20; without this reset the entries would fall before
    // the block.
    time = 10;
    block.SetMarkValuesAndTimes(entries, time);
    // The mark at 1000 survives although no entry stands for it: a mark missing from the list is
    // not deleted.
    EXPECT_EQ(PlacedMarks(block), (std::vector<Placed>{{"edited", 250, 0}, {"at end", 1000, 0}}));
    EXPECT_EQ(block.m_marks[0].m_colour_index, 4);
}

TEST(BlockMarks, SearchAndTheImageOrColourShown)
{
    CBlock block = MarkBlock();
    block.AddMark(wxT("Stim one"), 5L, 2);
    block.AddMark(wxT("Stim"), 8L, 4);
    wxString text = wxT("stale");
    int channel = 0;
    EXPECT_EQ(block.FindMark(0, wxT("Stim"), text, channel, false), 5);
    EXPECT_EQ(text, "Stim one");
    EXPECT_EQ(channel, 2);
    // The last argument asks for the whole text to match, so "Stim one" at 5 is passed over.
    EXPECT_EQ(block.FindMark(0, wxT("Stim"), text, channel, true), 8);
    // The search begins after the given index: the mark at 8 itself is not found, and the text is
    // cleared.
    EXPECT_EQ(block.FindMark(8, wxT("Stim"), text, channel, false), -1);
    EXPECT_TRUE(text.empty());

    block.m_marks.emplace_back(wxT("face.png"), 3, 10L, -1, true, MARK_IMAGE);
    block.m_marks.emplace_back(wxT("Red"), 3, 20L, -1, true, MARK_COLOUR);
    struct Case
    {
        long index;
        const char* text;
        bool image; // the flag after the call, starting from true
    };
    // The latest image or colour mark before the index wins. A mark on the index itself does not
    // count yet, so 10 gives an empty text.
    for (const Case& c : {Case{25, "Red", false}, Case{15, "face.png", true}, Case{10, "", true}}) {
        bool image = true;
        EXPECT_EQ(block.FindImageDisplayedAtIndex(c.index, image), c.text) << c.index;
        EXPECT_EQ(image, c.image) << c.index;
    }
}

TEST(BlockMarks, ArtifactRegionsAsMarkPairs)
{
    struct Region
    {
        int64_t first, last;
        int channel;
    };
    struct Query
    {
        int64_t index;
        int channel;
        bool inside;
        int begin_mark; // position in the list of the region's begin mark, when inside
    };
    struct Case
    {
        const char* name;
        std::vector<Region> regions;
        std::vector<std::pair<int, int64_t>> marks; // kind and index after the additions
        std::vector<Query> queries;
    };
    // Both ends of a region are inside it: 200 is in, 201 is not. Adding 150 to 300 over 100 to
    // 200 removes the end at 200, so both begins share the end at 300. A region nested in another
    // removes nothing. Channel -1 matches any channel, both in a region and in a query, and a last
    // index of -1 stands for the number of points, here 1000.
    const std::vector<Case> cases = {
        {"one region",
         {{100, 200, 0}},
         {{900, 100}, {901, 200}},
         {{100, 0, true, 0}, {150, 0, true, 0}, {200, -1, true, 0}, {201, 0, false, -1}, {150, 1, false, -1}}},
        {"overlap replaces the older end",
         {{100, 200, 0}, {150, 300, 0}},
         {{900, 100}, {900, 150}, {901, 300}},
         {{250, 0, true, 1}, {120, 0, true, 0}, {301, 0, false, -1}}},
        {"nested regions",
         {{100, 400, 0}, {200, 300, 0}},
         {{900, 100}, {901, 400}, {900, 200}, {901, 300}},
         {{150, 0, true, 0}, {350, 0, true, 0}, {250, 0, true, 0}}},
        {"all channels",
         {{10, 20, -1}},
         {{900, 10}, {901, 20}},
         {{15, 0, true, 0}, {15, 7, true, 0}, {15, -1, true, 0}, {21, 7, false, -1}}},
        {"other channels stay",
         {{10, 20, 1}, {15, 30, 2}},
         {{900, 10}, {901, 20}, {900, 15}, {901, 30}},
         {{25, 2, true, 2}, {25, 1, false, -1}}},
        {"whole block", {{0, -1, -1}}, {{900, 0}, {901, 1000}}, {{1000, 3, true, 0}}},
        {"positions beyond 32 bits",
         {{3000000000LL, 4000000000LL, 0}},
         {{900, 3000000000LL}, {901, 4000000000LL}},
         {{3500000000LL, 0, true, 0}, {4000000001LL, 0, false, -1}}},
    };
    for (const Case& c : cases) {
        CBlock block = MarkBlock();
        for (const Region& r : c.regions)
            EXPECT_EQ(block.AddArtifactRegion(r.first, r.last, r.channel), 0) << c.name;
        EXPECT_EQ(KindsAndIndices(block), c.marks) << c.name;
        for (const CMark& m : block.m_marks)
            EXPECT_EQ(m.m_text, m.m_type == MARK_ARTIFACT_BEGIN ? "Artifact_Begin" : "Artifact_End") << c.name;
        for (const Query& q : c.queries) {
            int64_t begin_id = -5;
            int64_t end_id = -5;
            EXPECT_EQ(block.IsPointInArtifactRegion(q.index, q.channel, begin_id, end_id), q.inside)
                << c.name << " at " << q.index;
            if (q.inside) {
                // Shows which begin is reported where regions meet: sample 250 gives the later
                // begin in the overlap case but the outer one in the nested case.
                EXPECT_EQ(begin_id, block.m_marks[q.begin_mark].m_mark_id) << c.name << " at " << q.index;
            }
        }
    }
}

TEST(BlockMarks, ArtifactSpansAndDeletion)
{
    CBlock block = MarkBlock();
    // Lies inside the first region on the same channel, so it shows that deleting a region spares
    // ordinary marks.
    block.AddMark(wxT("plain"), 150L, 0);
    block.AddArtifactRegion(100, 200, 0);
    block.AddArtifactRegion(500, 600, -1);
    struct Span
    {
        int64_t first, last;
        int channel;
        bool artifact;
    };
    // One shared sample is enough: 50 to 100 touches the region at 100, while 90 to 99 stops just
    // short. The last span encloses a whole region without either end lying in it.
    for (const Span& s :
         {Span{120, 150, 0, true}, Span{50, 100, 0, true}, Span{210, 300, 0, false}, Span{90, 99, 0, false},
          Span{120, 150, 1, false}, Span{550, 560, 4, true}, Span{0, 1000, 3, true}})
        EXPECT_EQ(block.DoesRegionContainArtifact(s.first, s.last, s.channel), s.artifact)
            << s.first << "-" << s.last << " on " << s.channel;

    EXPECT_FALSE(block.DeleteArtifactRegion(300, 0));
    EXPECT_EQ(block.m_marks.size(), 5u);
    // Any sample within the region selects it, and its begin and end marks go together.
    EXPECT_TRUE(block.DeleteArtifactRegion(150, 0));
    EXPECT_EQ(KindsAndIndices(block), (std::vector<std::pair<int, int64_t>>{{0, 150}, {900, 500}, {901, 600}}));
    block.AddArtifactRegion(700, 800, 2);
    block.DeleteAllArtifacts();
    EXPECT_EQ(KindsAndIndices(block), (std::vector<std::pair<int, int64_t>>{{0, 150}}));
}

TEST(BlockMarks, AutomaticArtifactRegions)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::deque<float> samples;
        std::vector<std::pair<int, int64_t>> marks;
    };
    // Only values strictly beyond the limits are bad, so 5 and -5 are good. A run ends on the
    // first good sample after it: samples 1 and 2 give 1 and 3. A run reaching the end of the
    // store has none, so it ends on the last sample, as 4 and 4 do.
    const std::vector<Case> cases = {
        {"runs and one at the end", {0, 6, 7, 0, -9}, {{900, 1}, {901, 3}, {900, 4}, {901, 4}}},
        {"not a number counts as good", {6, nan, 6, 6}, {{900, 0}, {901, 1}, {900, 2}, {901, 3}}},
        {"all good", {0, 5, -5, nan}, {}},
        {"empty store", {}, {}},
    };
    for (const Case& c : cases) {
        CBlock block = MarkBlock();
        block.m_display_data.assign(256, nullptr);
        // The table holds a plain pointer to the case's samples, which outlive the block made in
        // this loop pass.
        block.m_display_data[3] = &c.samples;
        EXPECT_EQ(block.AddAutoChannelArtifactRegion(5, -5, 3), 0) << c.name;
        EXPECT_EQ(KindsAndIndices(block), c.marks) << c.name;
        for (const CMark& m : block.m_marks)
            EXPECT_EQ(m.m_channel, 3) << c.name;
        // No store for the channel: nothing happens.
        EXPECT_EQ(block.AddAutoChannelArtifactRegion(5, -5, 4), 0);
        // Past the 256 entries of the table, unlike channel 4, whose entry exists but is null.
        EXPECT_EQ(block.AddAutoChannelArtifactRegion(5, -5, 300), 0);
        EXPECT_EQ(KindsAndIndices(block), c.marks) << c.name;
    }
}

TEST(BlockMarks, AutomaticDetectionRefusesABlockBeingRecorded)
{
    CBlock block = MarkBlock();
    block.SetupDataChannels();
    // Both values exceed the limit of 5, so a detection that ran would leave marks; the empty list
    // shows that the refusal comes first.
    const std::deque<float> samples = {9, 9};
    block.m_display_data.assign(256, nullptr);
    block.m_display_data[0] = &samples;
    block.m_analog_channels[0].CreateOnlineCircularBuffer(10, 1);
    EXPECT_EQ(block.AddAutoChannelArtifactRegion(5, -5, 0), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_TRUE(block.m_marks.empty());
    block.m_analog_channels[0].DeleteOnlineCircularBuffer();
}
