/*
 * Checks that an exercise record keeps its text form when written and read back. A record is
 * filled by hand or from a text, passed through a stream in memory, and compared by its fields or
 * its exact bytes. The same example serves the writing test, the reading table and the list test,
 * so the form is fixed in one constant. The last tests read several records in turn from one
 * stream and a name outside ASCII.
 */
#include "CPlaybackExerciseSettings.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <string>
#include <vector>

namespace {

// WriteFile reports success with 0, while ReadFile reports it with true, so the two results are
// tested the opposite way round.
std::string Written(const CPlaybackExerciseSettings& record)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(record.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

// The two lists belong together by position: block 0 has flag 0 and block 2 has flag 1. The header
// value is left at its default of 1, which the first line of the text shows.
CPlaybackExerciseSettings HeartSounds()
{
    CPlaybackExerciseSettings record;
    record.m_name = wxT("Heart sounds");
    record.m_block_index = {0, 2};
    record.m_block_loopback = {0, 1};
    return record;
}

// A number in the lists is followed by " : ", the last one too, so these lines end in a blank. The
// text has to change together with HeartSounds.
const char* const HEART_SOUNDS_TEXT = "BEGIN_EXERCISE: 1\n"
                                      "Heart sounds\n"
                                      "EXERCISE_BLOCK_INDEX: 0 : 2 : \n"
                                      "EXERCISE_BLOCK_LOOPBACK: 0 : 1 : \n"
                                      "END_EXERCISE: \n";

} // namespace

TEST(PlaybackExerciseSettings, WritesTheFiveLineRecord)
{
    EXPECT_EQ(Written(HeartSounds()), HEART_SOUNDS_TEXT);
    // An empty name still gets its line, because the reader takes the line behind BEGIN_EXERCISE
    // as the name whatever it holds.
    EXPECT_EQ(Written(CPlaybackExerciseSettings()), "BEGIN_EXERCISE: 1\n\n"
                                                    "EXERCISE_BLOCK_INDEX: \n"
                                                    "EXERCISE_BLOCK_LOOPBACK: \n"
                                                    "END_EXERCISE: \n");
}

// One text and what the record must hold after it. The fields are compared for a false result as
// well, since what was read before the text ran out stays in the record.
struct ReadCase
{
    const char* what;
    std::string text;
    bool result;
    wxString name;
    int header;
    std::vector<int> index;
    std::vector<int> loopback;
};

TEST(PlaybackExerciseSettings, ReadsRecordsTable)
{
    // Missing flags are filled with 0 when the END line is reached, so the text without one gives
    // blocks 8 and 9 and no flags. The header takes leading digits, "2junk" being 2, and stays 1
    // for "x", but a list piece such as "3x" is dropped whole. 4294967297 is 2^32 + 1, which would
    // turn into 1 if it were cut to 32 bits.
    const ReadCase cases[] = {
        {"example", HEART_SOUNDS_TEXT, true, wxT("Heart sounds"), 1, {0, 2}, {0, 1}},
        {"empty lists",
         "BEGIN_EXERCISE: 1\nx\nEXERCISE_BLOCK_INDEX: \nEXERCISE_BLOCK_LOOPBACK: \nEND_EXERCISE: \n",
         true,
         wxT("x"),
         1,
         {},
         {}},
        {"missing loop-back line fills zeros",
         "BEGIN_EXERCISE: 7\nA\nEXERCISE_BLOCK_INDEX: 4 : 5 : 6 : \nEND_EXERCISE: \n",
         true,
         wxT("A"),
         7,
         {4, 5, 6},
         {0, 0, 0}},
        {"extra flags are kept",
         "BEGIN_EXERCISE: 1\nA\nEXERCISE_BLOCK_INDEX: 3 : \n"
         "EXERCISE_BLOCK_LOOPBACK: 1 : 0 : 1 : \nEND_EXERCISE: \n",
         true,
         wxT("A"),
         1,
         {3},
         {1, 0, 1}},
        {"pieces without a number and numbers an int cannot hold are passed over",
         "BEGIN_EXERCISE: x\nA\nEXERCISE_BLOCK_INDEX: 1 :: two : 3x : -4 :99999999999999999999: 4294967297 : 5\n"
         "END_EXERCISE: \n",
         true,
         wxT("A"),
         1,
         {1, -4, 5},
         {0, 0, 0}},
        {"list lines append, CR LF line ends",
         "BEGIN_EXERCISE: 2junk\r\nN\r\nEXERCISE_BLOCK_INDEX: 1 : \r\nEXERCISE_BLOCK_INDEX: 2 : \r\nEND_EXERCISE: \r\n",
         true,
         wxT("N"),
         2,
         {1, 2},
         {0, 0}},
        {"the name line is not tested for keywords",
         "BEGIN_EXERCISE: 1\nEND_EXERCISE\nEXERCISE_BLOCK_INDEX: 8 : \nEND_EXERCISE: \n",
         true,
         wxT("END_EXERCISE"),
         1,
         {8},
         {0}},
        {"a second BEGIN line replaces the name only",
         "BEGIN_EXERCISE: 1\nA\nEXERCISE_BLOCK_INDEX: 8 : \nBEGIN_EXERCISE: 3\nB\nEND_EXERCISE: \n",
         true,
         wxT("B"),
         3,
         {8},
         {0}},
        {"missing END_EXERCISE",
         "BEGIN_EXERCISE: 1\nA\nEXERCISE_BLOCK_INDEX: 8 : 9 : \n",
         false,
         wxT("A"),
         1,
         {8, 9},
         {}},
        {"END line without a line feed", "BEGIN_EXERCISE: 1\nA\nEND_EXERCISE:", true, wxT("A"), 1, {}, {}},
        {"empty stream", "", false, wxEmptyString, 1, {}, {}},
    };
    for (const ReadCase& c : cases) {
        wxMemoryInputStream in(c.text.data(), c.text.size());
        CPlaybackExerciseSettings record;
        record.m_block_index = {42}; // reading starts from the reset record
        EXPECT_EQ(record.ReadFile(in), c.result) << c.what;
        EXPECT_EQ(record.m_name, c.name) << c.what;
        EXPECT_EQ(record.m_header_value, c.header) << c.what;
        EXPECT_EQ(record.m_block_index, c.index) << c.what;
        EXPECT_EQ(record.m_block_loopback, c.loopback) << c.what;
    }
}

// The list reader of the playback piece: one scratch record, a copy kept per true result.
TEST(PlaybackExerciseSettings, PieceOfTwoRecordsReadsIntoAList)
{
    CPlaybackExerciseSettings second;
    second.m_name = wxT("Reflexes");
    second.m_block_index = {5};
    second.m_block_loopback = {1};
    // The first line belongs to no record, so the reader has to pass over lines until
    // BEGIN_EXERCISE, and it must stop behind END_EXERCISE to leave the second record for the next
    // call.
    const std::string piece =
        "BEGIN_PLAYBACK_SETTINGS: \n" + Written(HeartSounds()) + Written(second) + "END_PLAYBACK_SETTINGS\n";

    wxMemoryInputStream in(piece.data(), piece.size());
    std::vector<CPlaybackExerciseSettings> list;
    CPlaybackExerciseSettings scratch;
    while (!in.Eof()) {
        // After two records only the closing line is left. The third call finds no END_EXERCISE
        // and returns false, and without the break a third, empty record would be added.
        if (!scratch.ReadFile(in))
            break;
        list.push_back(scratch);
    }
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Written(list[0]), HEART_SOUNDS_TEXT);
    EXPECT_EQ(list[1].m_name, wxT("Reflexes"));
    // A single 5 shows that scratch was reset before the second reading; otherwise the blocks 0
    // and 2 would stand before it.
    EXPECT_EQ(list[1].m_block_index, std::vector<int>{5});
    EXPECT_EQ(list[1].m_block_loopback, std::vector<int>{1});
}

TEST(PlaybackExerciseSettings, NonAsciiNameRoundTripsAsUtf8)
{
    CPlaybackExerciseSettings record = HeartSounds();
    // The bytes C3 B6 are one character, and the comma and the blank belong to the name, which is
    // the whole line.
    record.m_name = wxString::FromUTF8("Herzt\xC3\xB6ne 1,5");
    const std::string text = Written(record);
    wxMemoryInputStream in(text.data(), text.size());
    CPlaybackExerciseSettings back;
    ASSERT_TRUE(back.ReadFile(in));
    EXPECT_EQ(back.m_name, record.m_name);
    EXPECT_EQ(back.m_block_index, record.m_block_index);
}
