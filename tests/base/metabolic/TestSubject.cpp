// The subject file: the subject fields and its dated test blocks.
#include "CSubject.h"

#include "ZvoCrampedOutput.h"
#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The casts narrow the int arguments to the unsigned short type that wxDateTime takes for these
// parts. Month and year are fixed, so At(4, 9, 15) is 2021-03-04 09:15:00 with zero milliseconds.
wxDateTime At(int day, int hour, int minute, int second = 0)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, 2021,
                      static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

// The maximum heart rate is the tag of a test: besides the start time it is the only value that
// differs between calls, so MaxHeartRates can tell which tests a read kept.
CSubjectTimedData TestAt(const wxDateTime& start, int max_hr)
{
    CSubjectTimedData test;
    test.m_start_time = start;
    test.m_age = 41;
    test.m_height = 180.5;
    test.m_weight = 77.25;
    test.m_max_hr = max_hr;
    test.m_hr_at_threshold = 150;
    test.m_hr_at_aerobic_base = 120;
    test.m_vo2_at_threshold = 31.5;
    test.m_vo2_max = 44.125;
    test.m_vo2_at_aerobic_base = 20.5;
    test.m_vco2_max = 48.0;
    test.m_vco2_at_threshold = 30.25;
    test.m_vco2_at_aerobic_base = 18.0;
    // Unlike the other fractions here, 0.95 has no exact binary form. ExpectSameTest still
    // compares it for equality, so the digits in the file must be enough to give back the same
    // number.
    test.m_mean_rer = 0.95;
    test.m_mean_ree = 2100.5;
    test.m_mean_mets = 8.5;
    test.m_mean_ve = 60.75;
    test.m_one_minute_recovery_hr = 25;
    test.m_two_minute_recovery_hr = 40;
    return test;
}

// A subject with three earlier tests and a current test.
CSubject Filled()
{
    CSubject subject;
    subject.m_name = wxString::FromUTF8("J\xc3\xb6rg Meier");
    subject.m_age = 41;
    subject.m_sex = 1;
    subject.m_weight = 77.25f;
    subject.m_weight_units = 0;
    subject.m_height = 180.5f;
    subject.m_height_units = 0;
    // The subject's own maximum, 185, differs from the 181 to 184 of its tests, so a mix-up
    // between the subject line and a test block would show.
    subject.m_max_hr = 185;
    subject.m_earlier_tests = {TestAt(At(1, 8, 0), 181), TestAt(At(2, 9, 30), 182), TestAt(At(3, 10, 45), 183)};
    subject.m_current_test = TestAt(At(4, 9, 15), 184);
    return subject;
}

// A failed write is recorded with EXPECT because ASSERT needs a function that returns void; the
// bytes written up to then are still returned.
std::string Written(const CSubject& subject)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(subject.WriteFile(out));
    return zvotest::BytesOf(out);
}

// The start time is passed by value because ReadFile may change the one it is given. A test that
// wants to see that change calls ReadFile directly. The default, an invalid date, stands for no
// test being analysed.
bool Read(CSubject& subject, const std::string& text, wxDateTime current_start = wxDateTime())
{
    zvotest::TextInput in(text);
    return subject.ReadFile(in.stream, current_start);
}

// The tags come back in list order, so one comparison with an expected vector checks the number,
// the identity and the order of the tests.
std::vector<int> MaxHeartRates(const CSubject& subject)
{
    std::vector<int> rates;
    for (const CSubjectTimedData& test : subject.m_earlier_tests)
        rates.push_back(test.m_max_hr);
    return rates;
}

// Numbers are compared without tolerance, since a value must survive writing and reading
// unchanged. EXPECT goes on after a mismatch, so one run names each field that differs. A field
// added to the test data needs a line here and a value in TestAt, or the round trip will not cover
// it.
void ExpectSameTest(const CSubjectTimedData& a, const CSubjectTimedData& b)
{
    EXPECT_TRUE(a.m_start_time.IsEqualTo(b.m_start_time));
    EXPECT_EQ(a.m_age, b.m_age);
    EXPECT_EQ(a.m_height, b.m_height);
    EXPECT_EQ(a.m_weight, b.m_weight);
    EXPECT_EQ(a.m_max_hr, b.m_max_hr);
    EXPECT_EQ(a.m_hr_at_threshold, b.m_hr_at_threshold);
    EXPECT_EQ(a.m_hr_at_aerobic_base, b.m_hr_at_aerobic_base);
    EXPECT_EQ(a.m_vo2_at_threshold, b.m_vo2_at_threshold);
    EXPECT_EQ(a.m_vo2_max, b.m_vo2_max);
    EXPECT_EQ(a.m_vo2_at_aerobic_base, b.m_vo2_at_aerobic_base);
    EXPECT_EQ(a.m_vco2_max, b.m_vco2_max);
    EXPECT_EQ(a.m_vco2_at_threshold, b.m_vco2_at_threshold);
    EXPECT_EQ(a.m_vco2_at_aerobic_base, b.m_vco2_at_aerobic_base);
    EXPECT_EQ(a.m_mean_rer, b.m_mean_rer);
    EXPECT_EQ(a.m_mean_ree, b.m_mean_ree);
    EXPECT_EQ(a.m_mean_mets, b.m_mean_mets);
    EXPECT_EQ(a.m_mean_ve, b.m_mean_ve);
    EXPECT_EQ(a.m_one_minute_recovery_hr, b.m_one_minute_recovery_hr);
    EXPECT_EQ(a.m_two_minute_recovery_hr, b.m_two_minute_recovery_hr);
}

TEST(Subject, TextOfTheDefaultSubject)
{
    // The invalid start time of the current test gives no STARTTIME line, and the unset maximum is
    // written as -1. The 220 less the age that SubjectFields expects is worked out on reading, not
    // here.
    const std::string text = Written(CSubject());
    EXPECT_EQ(text, "BEGIN_SUBJECT_METABOLIC_DATA:\nNAME: Name\nAGE: 25\nSEX: 0\n"
                    "WEIGHT: 1: 200.0000000000000000\nHEIGHT: 1: 72.0000000000000000\nMAXHR: -1\n"
                    "METABOLIC_SUBJECT_TIMED_DATA_BEGIN\n"
                    "AGE_HT_WT^0^0.0000000000000000^0.0000000000000000^\n"
                    "CALCULATIONS^0^0^0^0.0000000000000000^0.0000000000000000^0.0000000000000000^"
                    "0.0000000000000000^0.0000000000000000^0.0000000000000000^0.0000000000000000^"
                    "0.0000000000000000^0.0000000000000000^0.0000000000000000^0^0^\n"
                    "METABOLIC_SUBJECT_TIMED_DATA_END\nEND_SUBJECT_METABOLIC_DATA:\n");
}

TEST(Subject, TestBlockWritesItsValuesInTheFileOrder)
{
    CSubject subject;
    subject.m_current_test = TestAt(At(4, 9, 15), 184);
    const std::string text = Written(subject);
    // The heart rates run maximum, threshold, aerobic base, while for the oxygen values the
    // threshold, 31.5, comes before the maximum, 44.125. All five numbers differ, so two swapped
    // fields would break the search.
    EXPECT_NE(text.find("STARTTIME^2021-03-04^09:15:00\nAGE_HT_WT^41^180.5000000000000000^77.2500000000000000^\n"
                        "CALCULATIONS^184^150^120^31.5000000000000000^44.1250000000000000^"),
              std::string::npos);
    // The closing search ties the last values to the end line: mean ventilation, then the
    // one-minute and two-minute recovery rates.
    EXPECT_NE(text.find("^60.7500000000000000^25^40^\nMETABOLIC_SUBJECT_TIMED_DATA_END\n"), std::string::npos);
}

TEST(Subject, RoundTripLeavesOutTheTestBeingAnalysed)
{
    // Writing and reading both happen inside the callback, so the decimal point must hold in both
    // directions. An ASSERT that fails in here leaves only the lambda, not the whole test.
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        const CSubject subject = Filled();
        const std::string text = Written(subject);
        struct Case
        {
            const char* what;
            wxDateTime current_start;
            std::vector<int> max_hrs;
        };
        // The file keeps whole seconds, so 09:15:00.450 can match the block written as 09:15:00
        // only once its milliseconds are dropped.
        wxDateTime with_millis = At(4, 9, 15);
        with_millis.SetMillisecond(450);
        // The test to leave out is found by its start time and not by its place: the start of day
        // 2 at 09:30 removes 182 from the middle and keeps 184, the block written last.
        const Case cases[] = {
            {"no test being analysed", wxDateTime(), {181, 182, 183, 184}},
            {"another recording", At(5, 12, 0), {181, 182, 183, 184}},
            {"the current test", At(4, 9, 15), {181, 182, 183}},
            {"the current test with milliseconds", with_millis, {181, 182, 183}},
            {"an earlier test", At(2, 9, 30), {181, 183, 184}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CSubject back;
            // A copy is needed because the case is const and ReadFile sets the milliseconds of the
            // start time to zero, which is checked below.
            wxDateTime start = c.current_start;
            zvotest::TextInput in(text);
            ASSERT_TRUE(back.ReadFile(in.stream, start));
            EXPECT_EQ(MaxHeartRates(back), c.max_hrs);
            // An invalid date has no milliseconds to ask for, so the case without a test being
            // analysed skips this check.
            if (start.IsValid())
                EXPECT_EQ(start.GetMillisecond(), 0);
            EXPECT_EQ(back.m_name, subject.m_name);
            EXPECT_EQ(back.m_age, 41);
            EXPECT_EQ(back.m_sex, 1);
            EXPECT_EQ(back.m_weight, 77.25f);
            EXPECT_EQ(back.m_weight_units, 0);
            EXPECT_EQ(back.m_height, 180.5f);
            EXPECT_EQ(back.m_height_units, 0);
            EXPECT_EQ(back.m_max_hr, 185);
        }
        // Day 5 at 12:00 matches no block, so all four tests stay and their values can be compared
        // one by one.
        CSubject back;
        ASSERT_TRUE(Read(back, text, At(5, 12, 0)));
        ASSERT_EQ(back.m_earlier_tests.size(), 4u);
        ExpectSameTest(back.m_earlier_tests[0], subject.m_earlier_tests[0]);
        // The current test is written after the earlier ones, so it comes back as the fourth entry
        // of the list.
        ExpectSameTest(back.m_earlier_tests[3], subject.m_current_test);
        // Reading leaves the current test as it was.
        EXPECT_FALSE(back.m_current_test.m_start_time.IsValid());
    });
}

TEST(Subject, DamagedAndRepeatedTestBlocks)
{
    const std::string head = "BEGIN_SUBJECT_METABOLIC_DATA:\nNAME: A\nAGE: 40\n";
    const std::string tail = "END_SUBJECT_METABOLIC_DATA:\n";
    auto block = [](const std::string& lines) {
        return "METABOLIC_SUBJECT_TIMED_DATA_BEGIN\n" + lines + "METABOLIC_SUBJECT_TIMED_DATA_END\n";
    };
    // The text stops right after the first separator of CALCULATIONS, so each case completes the
    // line with its own maximum, such as "171^".
    const std::string values = "AGE_HT_WT^30^170^70^\nCALCULATIONS^";
    struct Case
    {
        const char* what;
        std::string body;
        std::vector<int> max_hrs;
    };
    // A block counts when its start time reads and it has at least one of the two values lines.
    // Ages and sizes alone are enough and leave the maximum at 0, while a month of 13 loses the
    // block. A start time seen before loses the later block, so 171 stays and 172 goes.
    const Case cases[] = {
        {"two blocks with one start time: the first stays",
         block("STARTTIME^2021-03-01^08:00:00\n" + values + "171^\n") +
             block("STARTTIME^2021-03-01^08:00:00\n" + values + "172^\n"),
         {171}},
        {"no start time", block(values + "173^\n"), {}},
        {"a start time that does not read", block("STARTTIME^2021-13-01^08:00:00\n" + values + "174^\n"), {}},
        {"neither values line", block("STARTTIME^2021-03-01^08:00:00\n"), {}},
        {"ages and sizes only", block("STARTTIME^2021-03-01^08:00:00\nAGE_HT_WT^30^170^70^\n"), {0}},
        {"cut off by the end of the subject",
         "METABOLIC_SUBJECT_TIMED_DATA_BEGIN\nSTARTTIME^2021-03-01^08:00:00\n" + values + "175^\n",
         {}},
        {"cut off by the end of the file",
         block("STARTTIME^2021-03-01^08:00:00\n" + values + "176^\n") +
             "METABOLIC_SUBJECT_TIMED_DATA_BEGIN\nSTARTTIME^2021-03-02^08:00:00\n" + values + "177^\n",
         {176, 177}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSubject subject;
        // The description steers the test: a case whose text contains "file" gets no end line. A
        // new case must avoid that word unless it means to be cut off there. An open block is
        // dropped at the subject's end line but kept at the end of the file, which gives 176 and
        // 177.
        const bool cut_file = std::string(c.what).find("file") != std::string::npos;
        ASSERT_TRUE(Read(subject, head + c.body + (cut_file ? "" : tail)));
        EXPECT_EQ(MaxHeartRates(subject), c.max_hrs);
    }
}

TEST(Subject, ValuesOfATestBlock)
{
    CSubject subject;
    // The first block has sizes below 1 and a CALCULATIONS line that stops after three values; the
    // second has a negative age, an empty height and no calculations at all.
    ASSERT_TRUE(Read(subject, "BEGIN_SUBJECT_METABOLIC_DATA:\nMETABOLIC_SUBJECT_TIMED_DATA_BEGIN\n"
                              "STARTTIME^2021-03-04^09:15:00\nAGE_HT_WT^0^0.5^0^\nCALCULATIONS^180^150^120^\n"
                              "METABOLIC_SUBJECT_TIMED_DATA_END\n"
                              "METABOLIC_SUBJECT_TIMED_DATA_BEGIN\nSTARTTIME^2021-03-05^09:15:00\n"
                              "AGE_HT_WT^-3^^x^\nCALCULATIONS^\nMETABOLIC_SUBJECT_TIMED_DATA_END\n"
                              "END_SUBJECT_METABOLIC_DATA:\n"));
    // The size is asserted because the lines below index both entries.
    ASSERT_EQ(subject.m_earlier_tests.size(), 2u);
    const CSubjectTimedData& first = subject.m_earlier_tests[0];
    EXPECT_TRUE(first.m_start_time.IsEqualTo(At(4, 9, 15)));
    EXPECT_EQ(first.m_age, 0);
    // A height of 0.5 and a weight of 0 both come back as 1.0, the least value a size can take
    // here.
    EXPECT_EQ(first.m_height, 1.0);
    EXPECT_EQ(first.m_weight, 1.0);
    EXPECT_EQ(first.m_max_hr, 180);
    EXPECT_EQ(first.m_hr_at_aerobic_base, 120);
    // Values missing from the end of the line read as 0 and do not spoil the three before them.
    EXPECT_EQ(first.m_vo2_at_threshold, 0.0);
    EXPECT_EQ(first.m_mean_ve, 0.0);
    EXPECT_EQ(first.m_two_minute_recovery_hr, 0);
    const CSubjectTimedData& second = subject.m_earlier_tests[1];
    // The age of -3 is raised to 0, and the empty height becomes 1.0 just like one that is too
    // small.
    EXPECT_EQ(second.m_age, 0);
    EXPECT_EQ(second.m_height, 1.0);
    EXPECT_EQ(second.m_max_hr, 0);
}

TEST(Subject, SubjectFields)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* name;
        int age;
        int sex;
        int max_hr;
    };
    // A maximum of 0, of -1 or with no line at all is replaced: age 40 gives 220 - 40 = 180, and
    // the default age 25 gives 195. Only the first colon of a line ends the keyword, so a name may
    // hold colons and even other keywords.
    const Case cases[] = {
        {"no maximum: 220 less the age", "NAME: A\nAGE: 40\nMAXHR: 0\n", "A", 40, 0, 180},
        {"maximum -1", "AGE: 40\nMAXHR: -1\n", "Name", 40, 0, 180},
        {"maximum kept", "AGE: 40\nMAXHR: 185\n", "Name", 40, 0, 185},
        {"no maximum line, default age", "NAME: B\n", "B", 25, 0, 195},
        {"blanks around the name", "NAME:    Ann Lee   \n", "Ann Lee", 25, 0, 195},
        {"a name that holds keywords", "NAME: SEXTANT MESSAGE AGE\nSEX: 1\n", "SEXTANT MESSAGE AGE", 25, 1, 195},
        {"a name that holds colons", "NAME: Lab 3: Team A: 2021\n", "Lab 3: Team A: 2021", 25, 0, 195},
        {"text before the begin line is skipped", "", "Name", 25, 0, 195},
        {"an age that is no number keeps the default", "AGE: old\n", "Name", 25, 0, 195},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSubject subject;
        // Ages 70 and 90 stand outside the begin and end lines. A case without an age line must
        // still give 25, which shows that neither is picked up.
        ASSERT_TRUE(Read(subject, std::string("NAME: before\nAGE: 70\nBEGIN_SUBJECT_METABOLIC_DATA:\n") + c.text +
                                      "END_SUBJECT_METABOLIC_DATA:\nAGE: 90\n"));
        EXPECT_EQ(subject.m_name, c.name);
        EXPECT_EQ(subject.m_age, c.age);
        EXPECT_EQ(subject.m_sex, c.sex);
        EXPECT_EQ(subject.m_max_hr, c.max_hr);
    }
}

TEST(Subject, NameKeepsTheFileInLines)
{
    CSubject subject;
    // A raw line break would split the name over several lines of the file. Each break character
    // becomes one blank, so "\r\n" leaves two blanks in the name read back.
    subject.m_name = wxT("Two\nlines\r\nand: a colon");
    subject.m_age = 33;
    CSubject back;
    ASSERT_TRUE(Read(back, Written(subject)));
    EXPECT_EQ(back.m_name, "Two lines  and: a colon");
    EXPECT_EQ(back.m_age, 33);
}

TEST(Subject, AForeignFileLeavesTheSubject)
{
    // The subject starts filled, and the same one goes through each failed read, so any field that
    // a read touched before giving up would show.
    CSubject subject = Filled();
    wxDateTime start;
    for (const std::string& text : {std::string(), std::string("NAME: Other\nAGE: 60\nMAXHR: 150\n"),
                                    std::string("BEGIN_METABOLIC_REPORT\nEND_METABOLIC_REPORT \n")}) {
        EXPECT_FALSE(Read(subject, text));
        EXPECT_EQ(subject.m_name, Filled().m_name);
        EXPECT_EQ(subject.m_age, 41);
        EXPECT_EQ(subject.m_max_hr, 185);
        EXPECT_EQ(subject.m_earlier_tests.size(), 3u);
    }
    // Reading a byte from an empty stream puts it in its end-of-file state, so ReadFile is handed
    // a stream that has already failed.
    wxMemoryInputStream broken("", 0);
    broken.GetC();
    EXPECT_FALSE(subject.ReadFile(broken, start));
    EXPECT_EQ(subject.m_earlier_tests.size(), 3u);
}

TEST(Subject, LinesOfASubjectFile)
{
    const CSubject filled = Filled();
    const std::string file = Written(filled);
    // The file with its first test block once more before its end line.
    const size_t block = file.find("METABOLIC_SUBJECT_TIMED_DATA_BEGIN");
    const std::string end_of_block = "METABOLIC_SUBJECT_TIMED_DATA_END\n";
    // The position lies just past the newline of the block's end line, so the copied block is made
    // of whole lines.
    const size_t block_end = file.find(end_of_block, block) + end_of_block.size();
    const size_t end = file.find("END_SUBJECT_METABOLIC_DATA");
    const std::string repeated = file.substr(0, end) + file.substr(block, block_end - block) + file.substr(end);
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
        // A keyword with an empty list must be present without values. An empty outer list means
        // that the read must leave no keyword at all.
        std::vector<std::pair<const char*, std::vector<std::string>>> values;
        size_t tests;
    };
    // ReadLines keeps the lines as text and does not judge them: the age "x" replaces 30, and the
    // repeated block makes 3 + 1 + 1 = 5 tests, although ReadFile would drop it for its start
    // time.
    const Case cases[] = {
        {"a written file",
         file,
         true,
         {{"NAME", {"J\xc3\xb6rg Meier"}},
          {"AGE", {"41"}},
          {"SEX", {"1"}},
          {"WEIGHT", {"0", "77.2500000000000000"}},
          {"HEIGHT", {"0", "180.5000000000000000"}},
          {"MAXHR", {"185"}}},
         4},
        {"the later line of a keyword wins",
         "BEGIN_SUBJECT_METABOLIC_DATA:\nAGE: 30\nAGE: x\n",
         true,
         {{"AGE", {"x"}}},
         0},
        {"a keyword inside a longer field",
         "BEGIN_SUBJECT_METABOLIC_DATA:\nMY_WEIGHT :  1 : 150 \n",
         true,
         {{"WEIGHT", {"1", "150"}}},
         0},
        {"a line without values", "BEGIN_SUBJECT_METABOLIC_DATA:\nSEX\n", true, {{"SEX", {}}}, 0},
        {"lines after the end line",
         "BEGIN_SUBJECT_METABOLIC_DATA:\nEND_SUBJECT_METABOLIC_DATA:\nAGE: 9\n",
         true,
         {},
         0},
        {"repeated tests are all kept", repeated, true, {{"AGE", {"41"}}}, 5},
        {"no begin line", "NAME: A\nAGE: 3\n", false, {}, 0},
        {"an empty text", "", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zvotest::TextInput in(c.text);
        CSubjectFileLines lines;
        // The planted entry must be gone even when ReadLines returns false, so clearing cannot
        // wait for a begin line.
        lines.m_values[wxT("stale")] = {wxT("x")};
        ASSERT_EQ(CSubject::ReadLines(in.stream, lines), c.read);
        EXPECT_EQ(lines.Values(wxT("stale")), nullptr) << "a read starts empty";
        for (const auto& [keyword, expected] : c.values) {
            const std::vector<wxString>* values = lines.Values(wxString::FromUTF8(keyword));
            // The pointer is null for a keyword that was not read, so it is asserted before it is
            // dereferenced.
            ASSERT_NE(values, nullptr) << keyword;
            std::vector<std::string> texts;
            for (const wxString& value : *values)
                texts.push_back(value.ToStdString(wxConvUTF8));
            EXPECT_EQ(texts, expected) << keyword;
        }
        if (c.values.empty())
            EXPECT_TRUE(lines.m_values.empty());
        EXPECT_EQ(lines.m_tests.size(), c.tests);
    }
}

TEST(Subject, WritersReportAStreamThatFails)
{
    const CSubject subject = Filled();
    const size_t whole = Written(subject).size();
    // The sizes stop the writer at the very start, in the first lines, halfway and within the last
    // five bytes. The last one matters because an error there comes after nearly all the writing
    // is done.
    for (size_t room : {size_t{0}, size_t{40}, whole / 2, whole - 5}) {
        SCOPED_TRACE(room);
        zvotest::CrampedOutput out(room);
        EXPECT_FALSE(subject.WriteFile(out));
    }
    // Room for exactly the file's length must do, so the failures above come from the missing
    // bytes alone.
    zvotest::CrampedOutput enough(whole);
    EXPECT_TRUE(subject.WriteFile(enough));
    // Twenty bytes cannot hold even the STARTTIME line of the block, which takes 29 characters, so
    // the block's own writer has to report the failure.
    zvotest::CrampedOutput block(20);
    EXPECT_FALSE(subject.m_current_test.WriteFile(block));
}

} // namespace
