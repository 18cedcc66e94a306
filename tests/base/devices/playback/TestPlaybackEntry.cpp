// The playback entry: its header keys and values, the sample words, and entries that
// cannot be played.
#include "CPlaybackEntry.h"
#include "PlaybackTestSupport.h"
#include "ZvoTestSupport.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<wxString> Names(const CPlaybackEntry& entry)
{
    return std::vector<wxString>(entry.m_names.begin(), entry.m_names.end());
}

} // namespace

TEST(PlaybackEntry, HeaderKeysAndValues)
{
    struct Case
    {
        const char* name;
        std::string text;
        int speed;
        int repeat_count;
        int num_channels;
        std::vector<wxString> names;
    };
    const Case cases[] = {
        {"the four keys", "SPEED 1000\nNUM_CHANNELS 2\nCH_OPTIONS A B\nEND_HEADER\n1 2\n", 1000, 0, 2, {"A", "B"}},
        {"defaults", "END_HEADER\n1 2 3 4\n", 1000, 0, 4, {}},
        {"keys in any order",
         "CH_OPTIONS X\nREPEAT_COUNT 3\nNUM_CHANNELS 1\nSPEED 250\nEND_HEADER\n1\n",
         250,
         3,
         1,
         {"X"}},
        {"a fraction gives its whole part", "SPEED 1000.5\nEND_HEADER\n1 2 3 4\n", 1000, 0, 4, {}},
        {"a sign", "REPEAT_COUNT -2\nSPEED +40\nEND_HEADER\n1 2 3 4\n", 40, -2, 4, {}},
        {"a later value overrides", "SPEED 200\nSPEED 300\nEND_HEADER\n1 2 3 4\n", 300, 0, 4, {}},
        {"further names follow",
         "NUM_CHANNELS 3\nCH_OPTIONS A\nCH_OPTIONS B C\nEND_HEADER\n1 2 3\n",
         1000,
         0,
         3,
         {"A", "B", "C"}},
        {"runs of blanks are one separator",
         "   SPEED    60\nCH_OPTIONS   A    B\nEND_HEADER\n1 2 3 4\n",
         60,
         0,
         4,
         {"A", "B"}},
        {"a tab joins key and value", "SPEED\t500\nEND_HEADER\n1 2 3 4\n", 1000, 0, 4, {}},
        {"a tab stays in a name", "NUM_CHANNELS 1\nCH_OPTIONS A\tB\nEND_HEADER\n1\n", 1000, 0, 1, {"A\tB"}},
        {"SPEED is tested before CH_OPTIONS", "CH_OPTIONS 25SPEED B\nEND_HEADER\n1 2 3 4\n", 25, 0, 4, {}},
        {"the value is the second token", "X SPEED 5\nNUM_CHANNELS=9 2\nEND_HEADER\n1 2\n", 1000, 0, 2, {}},
        {"a value without digits leaves the key", "SPEED fast\nNUM_CHANNELS\nEND_HEADER\n1 2 3 4\n", 1000, 0, 4, {}},
        {"lines without a key are skipped", "Recorded on Tuesday\nSPEED 10\nEND_HEADER\n1 2 3 4\n", 10, 0, 4, {}},
        {"the header ends with the line that holds the key",
         "SPEED 10 END_HEADER\nSPEED 20\n1 2 3 4\n",
         1000,
         0,
         4,
         {}},
        {"line ends CR and CR LF", "SPEED 10\rNUM_CHANNELS 1\r\nCH_OPTIONS dP\rEND_HEADER\r\n1\r2\n", 10, 0, 1, {"dP"}},
        {"UTF-8 names",
         "NUM_CHANNELS 1\nCH_OPTIONS \xce\x94p\nEND_HEADER\n1\n",
         1000,
         0,
         1,
         {wxString::FromUTF8("\xce\x94p")}},
        {"the largest channel count", "NUM_CHANNELS 65\nEND_HEADER\n1\n", 1000, 0, 65, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlaybackEntry entry;
        entry.Parse(c.text);
        EXPECT_TRUE(entry.HasValidHeader());
        EXPECT_EQ(entry.m_speed, c.speed);
        EXPECT_EQ(entry.m_repeat_count, c.repeat_count);
        EXPECT_EQ(entry.m_num_channels, c.num_channels);
        EXPECT_EQ(Names(entry), c.names);
    }
}

TEST(PlaybackEntry, SampleWordsFormRows)
{
    struct Case
    {
        const char* name;
        std::string text;
        int code;
        std::vector<float> samples;
        int rows;
    };
    const Case cases[] = {
        {"six numbers, two columns", "NUM_CHANNELS 2\nEND_HEADER\n1 2 3 4 5 6\n", 0, {1, 2, 3, 4, 5, 6}, 3},
        {"line breaks carry no meaning", "NUM_CHANNELS 2\nEND_HEADER\n1\n2 3\t4\r\n5\r6", 0, {1, 2, 3, 4, 5, 6}, 3},
        {"a word that is no number is skipped and shifts the rest",
         "NUM_CHANNELS 2\nEND_HEADER\n1 -- 2 3 4\n",
         0,
         {1, 2, 3, 4},
         2},
        {"words that are numbers only in part are skipped", "NUM_CHANNELS 1\nEND_HEADER\n2.5x 1,5 7\n", 0, {7}, 1},
        {"exponents, signs and fractions",
         "NUM_CHANNELS 4\nEND_HEADER\n1e3 -.5 +2.25 -0\n",
         0,
         {1000, -0.5f, 2.25f, 0},
         1},
        {"a trailing partial row is dropped", "NUM_CHANNELS 3\nEND_HEADER\n1 2 3 4 5 6 7\n", 0, {1, 2, 3, 4, 5, 6}, 2},
        {"samples start on the line after END_HEADER", "NUM_CHANNELS 1\nEND_HEADER 9\n8\n", 0, {8}, 1},
        {"no END_HEADER: no samples", "NUM_CHANNELS 1\n1 2 3\n", 7, {}, 0},
        {"nothing numeric after the header", "END_HEADER\nabc --\n", 7, {}, 0},
        {"fewer samples than one row", "END_HEADER\n1 2 3\n", 7, {}, 0},
        {"an empty entry", "", 7, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlaybackEntry entry;
        EXPECT_EQ(entry.Parse(c.text), c.code);
        EXPECT_TRUE(entry.HasValidHeader());
        EXPECT_EQ(entry.m_samples, c.samples);
        EXPECT_EQ(entry.GetRowCount(), c.rows);
    }
}

// The header values that cannot be played: a rate of 0 or below, no channel or more than
// the mapped channel index addresses.
// The speed stops at the engine's top sampling speed, since the recording takes it.
TEST(PlaybackEntry, HeadersThatCannotBePlayed)
{
    struct Case
    {
        std::string header;
        bool valid;
    };
    const Case cases[] = {{"SPEED 0\n", false},        {"SPEED -5\n", false},        {"SPEED 1\n", true},
                          {"NUM_CHANNELS 0\n", false}, {"NUM_CHANNELS 66\n", false}, {"NUM_CHANNELS -1\n", false},
                          {"SPEED 2000000\n", true},   {"SPEED 2000001\n", false},   {"SPEED 99999999999\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        CPlaybackEntry entry;
        EXPECT_EQ(entry.Parse(c.header + "END_HEADER\n1 2 3 4\n"), c.valid ? 0 : 7);
        EXPECT_EQ(entry.HasValidHeader(), c.valid);
        EXPECT_EQ(entry.m_samples.empty(), !c.valid);
    }
}

// The samples are read with a point as decimal separator whatever the user's locale.
TEST(PlaybackEntry, SamplesDoNotDependOnTheLocale)
{
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CPlaybackEntry entry;
    EXPECT_EQ(entry.Parse("NUM_CHANNELS 2\nEND_HEADER\n1.5 -2.25 3,5 4\n"), 0);
    EXPECT_EQ(entry.m_samples, (std::vector<float>{1.5f, -2.25f}));
}

TEST(PlaybackEntry, ReadFromAnArchiveEntry)
{
    const std::string archive = zvotest::PlaybackArchive("SPEED 20\nNUM_CHANNELS 2\nEND_HEADER\n1 2\n3 4\n");
    wxMemoryInputStream in(archive.data(), archive.size());
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> header(zip.GetNextEntry());
    ASSERT_TRUE(header);
    CPlaybackEntry entry;
    EXPECT_EQ(entry.Read(zip), 0);
    EXPECT_EQ(entry.m_speed, 20);
    EXPECT_EQ(entry.m_samples, (std::vector<float>{1, 2, 3, 4}));
}

// An entry whose stored bytes are damaged holds no replay: not the part that could be read.
TEST(PlaybackEntry, ADamagedEntryIsNoReplay)
{
    const std::string text = "SPEED 20\nNUM_CHANNELS 1\nEND_HEADER\n1 2 3 4 5 6 7 8\n";
    wxMemoryOutputStream bytes;
    {
        wxZipOutputStream zip(bytes, 0, wxConvUTF8);
        zip.PutNextEntry(wxT("playback.txt"));
        zip.Write(text.data(), text.size());
        zip.CloseEntry();
        zip.Close();
    }
    std::string archive(bytes.GetSize(), '\0');
    bytes.CopyTo(&archive[0], archive.size());
    const size_t at = archive.find("5 6 7");
    ASSERT_NE(at, std::string::npos) << "the entry is stored";
    archive[at] = '9';

    wxLogNull quiet;
    wxMemoryInputStream in(archive.data(), archive.size());
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> header(zip.GetNextEntry());
    ASSERT_TRUE(header);
    CPlaybackEntry entry;
    EXPECT_EQ(entry.Read(zip), 7);
    EXPECT_FALSE(entry.HasValidHeader());
    EXPECT_TRUE(entry.m_samples.empty());
}
