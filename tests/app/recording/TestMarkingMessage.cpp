// Messages of local marking clients: which are taken, as which command, with which text.
#include "CMarkingMessage.h"

#include <gtest/gtest.h>

#include <string>

TEST(MarkingMessage, CommandsTextsAndRefusals)
{
    using C = CMarkingMessage::Command;
    struct Row
    {
        std::string bytes;
        bool taken;
        C command;
        const char* text;
        int64_t milliseconds;
    };
    const Row rows[] = {
        {"markonly^Drug A", true, C::MARK_ONLY, "Drug A", 0},
        {"xmarkonlyx^Drug A\n", true, C::MARK_ONLY, "Drug A", 0},
        {"mark^1500^Stimulus", true, C::MARK, "Stimulus: time = 1500 msec", 1500},
        // The second field stands in the text exactly as received.
        {"mark^0042xyz^Stim", true, C::MARK, "Stim: time = 0042xyz msec", 42},
        {"markChannel^2000^X", true, C::MARK_CHANNEL, "X", 2000},
        {"cmdstop^60000\r\n", true, C::STOP, "Experiment Completed", 60000},
        {"hello^world", true, C::PLAIN, "hello^world", 0},
        {"Mark^1", true, C::PLAIN, "Mark^1", 0},
        {"cmdstart^10:00:00^250000", true, C::START, "Experiment Started", 0},
        // Refused: nothing readable, damaged numbers or times, control characters.
        {"", false, C::PLAIN, "", 0},
        {"\n", false, C::PLAIN, "", 0},
        {"\xff\xfe mark", false, C::PLAIN, "", 0},
        {"markonly^a\x01"
         "b",
         false, C::PLAIN, "", 0},
        {"markonly^ab\n\n", false, C::PLAIN, "", 0},
        // Only well-formed UTF-8: no encoded surrogate, no overlong form, no cut character,
        // nothing past U+10FFFF; the characters at the edges of each length are taken.
        {"markonly^\xED\xA0\x80", false, C::PLAIN, "", 0},
        {"markonly^\xED\xBF\xBF", false, C::PLAIN, "", 0},
        {"markonly^\xC0\xAF", false, C::PLAIN, "", 0},
        {"markonly^\xE0\x80\xAF", false, C::PLAIN, "", 0},
        {"markonly^\xF0\x80\x80\xAF", false, C::PLAIN, "", 0},
        {"markonly^\xF4\x90\x80\x80", false, C::PLAIN, "", 0},
        {"markonly^\xC3", false, C::PLAIN, "", 0},
        {"markonly^\xE2\x82", false, C::PLAIN, "", 0},
        {"markonly^\x80", false, C::PLAIN, "", 0},
        {"markonly^\xC2\xA0\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true,
         C::MARK_ONLY, "\xC2\xA0\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", 0},
        {"markonly^", false, C::PLAIN, "", 0},
        {"mark^abc^Stim", false, C::PLAIN, "", 0},
        // A missing field reads as an empty text.
        {"mark^1500", true, C::MARK, ": time = 1500 msec", 1500},
        {"cmdstop", false, C::PLAIN, "", 0},
        {"cmdstop^99999999999999999999999", false, C::PLAIN, "", 0},
        {"cmdstart^10:00:00", false, C::PLAIN, "", 0},
        {"cmdstart^10:00:00^1000000", false, C::PLAIN, "", 0},
        {"cmdstart^teatime^0", false, C::PLAIN, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        CMarkingMessage message;
        ASSERT_EQ(message.Parse(row.bytes.data(), row.bytes.size()), row.taken);
        if (!row.taken)
            continue;
        EXPECT_EQ(message.m_command, row.command);
        EXPECT_EQ(message.m_mark_text, wxString::FromUTF8(row.text));
        EXPECT_EQ(message.m_milliseconds, row.milliseconds);
    }
    // The text ends at the first zero byte.
    const char zero[] = "markonly^A\0B";
    CMarkingMessage cut;
    ASSERT_TRUE(cut.Parse(zero, sizeof zero - 1));
    EXPECT_EQ(cut.m_mark_text, wxT("A"));
    // The start's clock time today, to the millisecond.
    CMarkingMessage start;
    const std::string text = "cmdstart^10:00:09^250999";
    ASSERT_TRUE(start.Parse(text.data(), text.size()));
    EXPECT_EQ(start.m_start_time.GetHour(), 10);
    EXPECT_EQ(start.m_start_time.GetSecond(), 9);
    EXPECT_EQ(start.m_start_time.GetMillisecond(), 250);
    EXPECT_TRUE(start.m_start_time.IsSameDate(wxDateTime::Today()));
}

TEST(MarkingMessage, FieldsSplitAtEveryCaret)
{
    struct Row
    {
        const char* text;
        std::vector<wxString> fields;
    };
    const Row rows[] = {
        {"a^b", {wxT("a"), wxT("b")}},
        {"a^^b", {wxT("a"), wxT(""), wxT("b")}},
        {"a^", {wxT("a")}},
        {"a^^", {wxT("a"), wxT("")}},
        {"^", {wxT("")}},
        {"abc", {wxT("abc")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CMarkingMessage::SplitFields(wxString::FromUTF8(row.text)), row.fields);
    }
}
