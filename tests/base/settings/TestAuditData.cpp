// Reading the audit file back: one entry per line, four fields at 0x1D, the time parsed.
#include "CAuditData.h"
#include "ZvoScopedTimeZone.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string GS = "\x1D";

void WriteAuditBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

struct AuditFields
{
    std::string user, time, category, message;
};

std::vector<AuditFields> ReadAuditEntries(const std::string& bytes)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("audit.txt");
    WriteAuditBytes(path, bytes);
    CAuditData trail;
    EXPECT_TRUE(trail.ReadAuditDataFile(path));
    std::vector<AuditFields> entries;
    for (const CAuditDataItem& item : trail.m_items)
        entries.push_back({item.m_user_name.utf8_string(), item.m_time_text.utf8_string(),
                           item.m_category.utf8_string(), item.m_message.utf8_string()});
    return entries;
}

} // namespace

TEST(AuditDataRead, LinesSplitIntoFourFieldsAsWritten)
{
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<AuditFields> entries;
    } cases[] = {
        {"three lines",
         "Ada" + GS + "Mon Mar  4 10:00:00 2024" + GS + "File" + GS + "Load File: /a.zvodata\n" + "Ada" + GS + "t" +
             GS + "Mark" + GS + "Added Mark:  x \n" + "Bo" + GS + "t" + GS + "Gossip" + GS + "hand-edited\n",
         {{"Ada", "Mon Mar  4 10:00:00 2024", "File", "Load File: /a.zvodata"},
          {"Ada", "t", "Mark", "Added Mark:  x "},
          {"Bo", "t", "Gossip", "hand-edited"}}},
        {"empty time, five fields, trailing separator",
         "Ada" + GS + GS + "File" + GS + "m" + GS + "cut\n" + "Ada" + GS + "t" + GS + "File" + GS + "m" + GS + "\n",
         {{"Ada", "", "File", "m"}, {"Ada", "t", "File", "m"}}},
        {"short and empty lines, no final line end",
         "Ada" + GS + "t\n\nlast" + GS + "t" + GS + "Mark" + GS + "100% \xc3\xa9",
         {{"Ada", "t", "", ""}, {"", "", "", ""}, {"last", "t", "Mark", "100% \xc3\xa9"}}},
        {"CR and CRLF end lines", "a\rb\r\nc\n", {{"a", "", "", ""}, {"b", "", "", ""}, {"c", "", "", ""}}},
        {"byte-order mark",
         "\xef\xbb\xbf"
         "Ada" +
             GS + "t\n",
         {{"Ada", "t", "", ""}}},
        {"bytes that are not UTF-8 read as Latin-1", "J\xf6rg" + GS + "t\n", {{"J\xc3\xb6rg", "t", "", ""}}},
        {"a line end written inside a message stays in the field",
         "Ada" + GS + "t" + GS + "Mark" + GS + "one\x1Ctwo\n",
         {{"Ada", "t", "Mark", "one\x1Ctwo"}}},
        {"a long line",
         "Ada" + GS + "t" + GS + "Mark" + GS + std::string(200000, 'x') + "\n",
         {{"Ada", "t", "Mark", std::string(200000, 'x')}}},
        {"a line of separators only", GS + GS + GS + "\n", {{"", "", "", ""}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<AuditFields> entries = ReadAuditEntries(c.bytes);
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t k = 0; k < entries.size(); ++k) {
            EXPECT_EQ(entries[k].user, c.entries[k].user);
            EXPECT_EQ(entries[k].time, c.entries[k].time);
            EXPECT_EQ(entries[k].category, c.entries[k].category);
            EXPECT_EQ(entries[k].message, c.entries[k].message);
        }
    }
}

TEST(AuditDataRead, TimeTextIsParsedOrLeftAtTheReadingMoment)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("audit.txt");
    WriteAuditBytes(path, "A" + GS + "Mon Mar  4 10:05:09 2024" + GS + "File" + GS + "m\n" + "A" + GS + GS + "File" +
                              GS + "m\n" + "A" + GS + "Mon Feb 31 10:05:09 2024" + GS + "File" + GS + "m\n");
    const wxDateTime before = wxDateTime::Now();
    CAuditData trail;
    ASSERT_TRUE(trail.ReadAuditDataFile(path));
    ASSERT_EQ(trail.m_items.size(), 3u);
    EXPECT_EQ(trail.m_items[0].m_time, wxDateTime(4, wxDateTime::Mar, 2024, 10, 5, 9));
    for (size_t k : {1u, 2u}) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(trail.m_items[k].m_time.IsEarlierThan(before - wxTimeSpan::Second()));
    }
}

// Times of a day on which the clocks change are local times too, before and after the change.
TEST(AuditDataRead, TimesOnTheDayOfAClockChangeAreLocal)
{
    const zvotest::ScopedTimeZone berlin("Europe/Berlin");
    zvotest::TempDir dir;
    const wxString path = dir.File("audit.txt");
    const char* const texts[] = {"Sun Mar 31 01:30:00 2024", "Sun Mar 31 03:30:00 2024", "Sun Oct 27 04:00:00 2024",
                                 "Mon Apr  1 12:00:00 2024"};
    std::string bytes;
    for (const char* text : texts)
        bytes += "A" + GS + text + GS + "Mark" + GS + "m\n";
    WriteAuditBytes(path, bytes);
    CAuditData trail;
    ASSERT_TRUE(trail.ReadAuditDataFile(path));
    ASSERT_EQ(trail.m_items.size(), 4u);
    EXPECT_EQ(trail.m_items[0].m_time, wxDateTime(31, wxDateTime::Mar, 2024, 1, 30, 0));
    EXPECT_EQ(trail.m_items[1].m_time, wxDateTime(31, wxDateTime::Mar, 2024, 3, 30, 0));
    EXPECT_EQ(trail.m_items[1].m_time - trail.m_items[0].m_time, wxTimeSpan::Hour());
    EXPECT_EQ(trail.m_items[2].m_time, wxDateTime(27, wxDateTime::Oct, 2024, 4, 0, 0));
    EXPECT_EQ(trail.m_items[3].m_time, wxDateTime(1, wxDateTime::Apr, 2024, 12, 0, 0));
}

TEST(AuditDataRead, RereadingReplacesAndMissingFilesGiveNoEntries)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("audit.txt");
    WriteAuditBytes(path, "A" + GS + "t" + GS + "File" + GS + "m\n");
    CAuditData trail;
    ASSERT_TRUE(trail.ReadAuditDataFile(path));
    ASSERT_TRUE(trail.ReadAuditDataFile(path));
    EXPECT_EQ(trail.m_items.size(), 1u);
    EXPECT_TRUE(trail.ReadAuditDataFile(dir.File("none.txt")));
    EXPECT_TRUE(trail.m_items.empty());
    ASSERT_TRUE(trail.ReadAuditDataFile(path));
    EXPECT_FALSE(trail.ReadAuditDataFile(wxString()));
    EXPECT_TRUE(trail.m_items.empty());
    // A folder cannot be read as a file.
    EXPECT_TRUE(trail.ReadAuditDataFile(dir.Path()));
    EXPECT_TRUE(trail.m_items.empty());
}
