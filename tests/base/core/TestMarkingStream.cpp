// A marking client's bytes cut into messages: line ends, pauses, overlong lines and floods.
#include "CMarkingStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Messages = std::vector<std::string>;

// Every message of the text fed in pieces of `piece` bytes at time 0, then the rest taken
// after a pause.
Messages InPieces(const std::string& text, size_t piece)
{
    CMarkingStream stream;
    Messages got;
    for (size_t at = 0; at < text.size(); at += piece)
        stream.Feed(text.data() + at, std::min(piece, text.size() - at), 0, got);
    stream.TakeRest(CMarkingStream::QUIET_MS, false, got);
    return got;
}

} // namespace

// Whatever the reads cut, the same messages come out: line ends of every kind, empty lines
// that are none, and a last message without a line end taken at the pause.
TEST(CMarkingStream, MessagesDoNotDependOnHowTheReadsCutThem)
{
    struct Row
    {
        const char* text;
        Messages expected;
    };
    const std::string long_mark = "markonly^" + std::string(2000, 'a') + "\xC3\xA9" + "b";
    const Row rows[] = {
        {"mark^1^A\nmark^2^B\n", {"mark^1^A", "mark^2^B"}},
        {"mark^1^A\r\nmark^2^B\r\n", {"mark^1^A", "mark^2^B"}},
        {"mark^1^A\rmark^2^B", {"mark^1^A", "mark^2^B"}},
        {"\n\r\n\n\nmarkonly^x\n\n", {"markonly^x"}},
        {"cmdstart^10:00:00^0", {"cmdstart^10:00:00^0"}},
        {"", {}},
        {"\r\n", {}},
    };
    for (const Row& row : rows) {
        for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(5000)}) {
            SCOPED_TRACE(::testing::Message() << row.text << " in pieces of " << piece);
            EXPECT_EQ(InPieces(row.text, piece), row.expected);
        }
    }
    // A mark longer than a read of 2000 bytes, its "é" across the reads' boundary.
    for (size_t piece : {size_t(2010), size_t(2000), size_t(2009), size_t(1)})
        EXPECT_EQ(InPieces(long_mark + "\n", piece), Messages{long_mark}) << piece;
}

// Text without a line end waits while the client keeps sending or pauses less than the
// quiet time; it is a message after the pause, or at the connection's end at once.
TEST(CMarkingStream, TextWithoutALineEndIsAMessageAfterAPauseOrAtTheEnd)
{
    CMarkingStream stream;
    Messages got;
    stream.Feed("markonly^A", 10, 1000, got);
    stream.TakeRest(1000 + CMarkingStream::QUIET_MS - 1, false, got);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(stream.HasRest());
    stream.Feed("B", 1, 1040, got);
    stream.TakeRest(1040 + CMarkingStream::QUIET_MS - 1, false, got);
    EXPECT_TRUE(got.empty());
    stream.TakeRest(1040 + CMarkingStream::QUIET_MS, false, got);
    EXPECT_EQ(got, Messages{"markonly^AB"});
    EXPECT_FALSE(stream.HasRest());

    got.clear();
    stream.Feed("markonly^C", 10, 2000, got);
    stream.TakeRest(2000, true, got);
    EXPECT_EQ(got, Messages{"markonly^C"});
    // Nothing is taken twice.
    stream.TakeRest(9000, true, got);
    EXPECT_EQ(got.size(), 1u);
}

// A line longer than the limit goes whole, however it is cut, with one report; the lines
// around it come through. A line of exactly the limit is kept.
TEST(CMarkingStream, AnOverlongLineIsDroppedWholeAndReportedOnce)
{
    const std::string at_limit(CMarkingStream::LINE_LIMIT, 'x');
    for (size_t piece : {size_t(1), size_t(1000), size_t(4096), size_t(65536)}) {
        SCOPED_TRACE(piece);
        CMarkingStream stream;
        Messages got;
        const std::string text = "markonly^before\n" + std::string(3 * CMarkingStream::LINE_LIMIT + 1, 'A') + "\n" +
                                 std::string(CMarkingStream::LINE_LIMIT + 1, 'B') + "\n" + at_limit +
                                 "\nmarkonly^after\n";
        for (size_t at = 0; at < text.size(); at += piece)
            stream.Feed(text.data() + at, std::min(piece, text.size() - at), 0, got);
        EXPECT_EQ(got, (Messages{"markonly^before", at_limit, "markonly^after"}));
        EXPECT_TRUE(stream.TakeNews().line_dropped);
        EXPECT_FALSE(stream.TakeNews().line_dropped);
    }
    // A line being dropped holds nothing back: it ends at the pause as a message would,
    // and what comes after the pause is a message again.
    CMarkingStream stream;
    Messages got;
    const std::string flood(10 * CMarkingStream::LINE_LIMIT, 'A');
    stream.Feed(flood.data(), flood.size(), 0, got);
    EXPECT_TRUE(stream.HasRest());
    stream.TakeRest(CMarkingStream::QUIET_MS, false, got);
    EXPECT_FALSE(stream.HasRest());
    stream.Feed("markonly^next\n", 14, 100, got);
    EXPECT_EQ(got, Messages{"markonly^next"});
}

// No more messages than the limit within a second; the next second takes them again. The
// drop is reported once a connection.
TEST(CMarkingStream, MessagesBeyondTheRateOfASecondAreDropped)
{
    CMarkingStream stream;
    Messages got;
    std::string burst;
    for (int n = 0; n < CMarkingStream::MESSAGES_PER_SECOND + 20; ++n)
        burst += "markonly^" + std::to_string(n) + "\n";
    stream.Feed(burst.data(), burst.size(), 5000, got);
    ASSERT_EQ(got.size(), size_t(CMarkingStream::MESSAGES_PER_SECOND));
    EXPECT_EQ(got.front(), "markonly^0");
    EXPECT_EQ(got.back(), "markonly^" + std::to_string(CMarkingStream::MESSAGES_PER_SECOND - 1));
    EXPECT_TRUE(stream.TakeNews().messages_dropped);

    stream.Feed("markonly^late\n", 14, 5999, got);
    EXPECT_EQ(got.size(), size_t(CMarkingStream::MESSAGES_PER_SECOND));
    stream.Feed("markonly^later\n", 15, 6000, got);
    EXPECT_EQ(got.back(), "markonly^later");
    stream.Feed(burst.data(), burst.size(), 7000, got);
    EXPECT_FALSE(stream.TakeNews().messages_dropped);
}
