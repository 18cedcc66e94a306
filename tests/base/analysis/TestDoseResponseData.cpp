// The dose-response selection record: its defaults and copies, its text block written and
// read back over a table of records (start times to the millisecond in local time, numbers
// to 16 digits, texts with line ends and separators), and streams without a begin or an
// end line.
#include "CDoseResponseData.h"

#include "ZvoRecordText.h"
#include "ZvoScopedTimeZone.h"
#include "ZvoTestSupport.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zvotest::TextInput;

std::string WrittenDose(const CDoseResponseData& record)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(record.WriteFile(out));
    return zvotest::BytesOf(out);
}

// Expects ReadFile to return true for every text given here, including an empty one or one without
// a begin line, so the result does not tell whether a block was found.
CDoseResponseData ReadDose(const std::string& text)
{
    CDoseResponseData record;
    // A value other than the default 0: without the reset, the cases below that expect
    // concentration 0 would find 99.
    record.m_concentration = 99; // ReadFile resets first
    TextInput in(text);
    EXPECT_TRUE(record.ReadFile(in.stream));
    return record;
}

// Splits at line feeds and drops them. "a\nb" and "a\nb\n" both give two lines, while an empty
// line in the middle is kept as an empty string. A carriage return would stay in its line.
std::vector<std::string> DoseLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// Every written field of b equals a's; the colours are not written.
void ExpectSameDose(const CDoseResponseData& a, const CDoseResponseData& b)
{
    EXPECT_EQ(a.m_data, b.m_data);
    EXPECT_EQ(a.m_start_index, b.m_start_index);
    EXPECT_EQ(a.m_concentration, b.m_concentration);
    EXPECT_EQ(a.m_baseline, b.m_baseline);
    EXPECT_EQ(a.m_response, b.m_response);
    EXPECT_EQ(a.m_compound_name, b.m_compound_name);
    EXPECT_EQ(a.m_compound_units, b.m_compound_units);
    EXPECT_EQ(a.m_response_units, b.m_response_units);
    EXPECT_EQ(a.m_sampling_rate, b.m_sampling_rate);
    EXPECT_EQ(a.m_data_max, b.m_data_max);
    EXPECT_EQ(a.m_data_min, b.m_data_min);
    EXPECT_EQ(a.m_included, b.m_included);
    // The comparison includes the milliseconds, so the message prints them as well (%l); otherwise
    // two times that differ only there would look the same in the output.
    EXPECT_TRUE(a.m_start_time.IsEqualTo(b.m_start_time))
        << a.m_start_time.Format("%F %T.%l") << " / " << b.m_start_time.Format("%F %T.%l");
    EXPECT_EQ(a.m_mark_strings, b.m_mark_strings);
    EXPECT_EQ(a.m_mark_positions, b.m_mark_positions);
}

// A number as the block's text holds it.
double DoseRounded(double v)
{
    // Sends the value through text and back, always with a point as the decimal separator. Digits
    // behind the 16th decimal place are lost: 4e-17 comes back as 0.
    return wxCLocaleTextInputStream::String2Double(wxCLocaleTextOutputStream::FormatDouble(v), '.');
}

// The parts are taken as local time, so a test that needs a certain zone must set it before
// calling this. The casts are there because wxDateTime takes its parts as unsigned short.
wxDateTime DoseLocal(int day, wxDateTime::Month month, int year, int h, int m, int s, int ms)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year, static_cast<wxDateTime::wxDateTime_t>(h),
                      static_cast<wxDateTime::wxDateTime_t>(m), static_cast<wxDateTime::wxDateTime_t>(s),
                      static_cast<wxDateTime::wxDateTime_t>(ms));
}

TEST(DoseResponseData, DefaultsResetAndCopies)
{
    // Taken before the record is made. Now() counts in whole seconds, so a record made within the
    // same second has an equal start time, which is not earlier.
    const wxDateTime before = wxDateTime::Now();
    CDoseResponseData record;
    EXPECT_TRUE(record.m_data.empty());
    EXPECT_EQ(record.m_compound_name, "drug");
    EXPECT_EQ(record.m_compound_units, "uM");
    EXPECT_EQ(record.m_response_units, "N");
    EXPECT_EQ(record.m_sampling_rate, 100);
    EXPECT_EQ(record.m_included, 1);
    EXPECT_EQ(record.m_start_time.GetMillisecond(), 0);
    EXPECT_FALSE(record.m_start_time.IsEarlierThan(before));
    EXPECT_EQ(record.m_colour, CZvoColour(0, 0, 255));
    EXPECT_EQ(record.m_alt_colour, CZvoColour(192, 192, 192));

    // Values unlike the defaults, so that a field left out by the copy would show.
    record.m_data = {1, 2};
    record.m_concentration = 3;
    record.m_colour = CZvoColour(1, 2, 3);
    record.m_mark_strings = {"m"};
    record.m_mark_positions = {7};
    CDoseResponseData copy(record);
    ExpectSameDose(record, copy);
    // Checked separately because ExpectSameDose leaves the colours out.
    EXPECT_EQ(copy.m_colour, CZvoColour(1, 2, 3));
    CDoseResponseData& same = copy;
    // Assigns the record to itself through the reference. An assignment that emptied its own lists
    // before copying would lose them here.
    copy = same;
    ExpectSameDose(record, copy);

    copy.Reset();
    EXPECT_TRUE(copy.m_data.empty());
    EXPECT_TRUE(copy.m_mark_strings.empty());
    EXPECT_TRUE(copy.m_mark_positions.empty());
    EXPECT_EQ(copy.m_concentration, 0);
    EXPECT_EQ(copy.m_colour, CZvoColour(0, 0, 255));
}

// The layout of the block, line by line.
TEST(DoseResponseData, WritesTheKeyedLines)
{
    // Must come before DoseLocal below and stay in force while writing, since the start-time line
    // holds local time.
    zvotest::ScopedTimeZone zone("Europe/Berlin");
    CDoseResponseData record;
    // Each number of the DRDATA_PARAM line has its own value, so fields in the wrong order would
    // show. The order is concentration, baseline, response, sampling rate, start index, included
    // flag, maximum, minimum; the flag is the default 1.
    record.m_concentration = 0.25;
    record.m_baseline = -1.5;
    record.m_response = 2;
    record.m_sampling_rate = 1000;
    record.m_start_index = 120;
    record.m_data_max = 3;
    record.m_data_min = -4;
    record.m_compound_name = "Histamine";
    // Small parts on purpose: they must be padded, month 3 to "03", hour 9 to "09" and 45 ms to
    // "045". Without the padding, "45" could be taken for 450 ms.
    record.m_start_time = DoseLocal(5, wxDateTime::Mar, 2024, 9, 5, 7, 45);
    record.m_mark_strings = {"dose 1", "wash"};
    record.m_mark_positions = {0, 250};
    record.m_data = {0.5, -0.25};
    // Mark texts and samples stand one to a line between their begin and end lines, while the mark
    // positions share a single line with their key.
    const std::vector<std::string> expected = {
        "BEGIN_DOSERESPONSE_DATA",
        "  DRDATA_PARAM^ 0.2500000000000000^ -1.5000000000000000^ 2.0000000000000000^ 1000.0000000000000000^ 120^ "
        "1^ 3.0000000000000000^ -4.0000000000000000^ ",
        "  DRDATA_CMPD_NAME^ Histamine^ ",
        "  DRDATA_CMPD_UNITS^ uM^ ",
        "  DRDATA_RESPONSE_UNITS^ N^ ",
        "DRDATA_STARTTIME^ 2024-03-05^09:05:07^045",
        "DRDATA_BEGIN_MARK_STRING^",
        "dose 1",
        "wash",
        "DRDATA_END_MARK_STRING^",
        "DRDATA_BEGIN_MARK_INT^ 0^ 250^ ",
        "DRDATA_BEGIN_DATA_VECTOR^",
        "0.5000000000000000",
        "-0.2500000000000000",
        "DRDATA_END_DATA_VECTOR^",
        "END_DOSERESPONSE_DATA",
    };
    // The same lines are expected under every locale tried: the decimal separator must remain a
    // point even where the locale writes a comma.
    zvotest::InEachNumericLocale([&](const char*) { EXPECT_EQ(DoseLines(WrittenDose(record)), expected); });
}

TEST(DoseResponseData, RecordsReadBackAsWritten)
{
    // This zone is one hour ahead of UTC in March and December and two in July, so the start times
    // below cover both standard and summer time.
    zvotest::ScopedTimeZone zone("Europe/Berlin");
    struct Case
    {
        const char* what;
        // Gets a fresh default record and changes only what the case is about; the other fields go
        // through the round trip with their defaults.
        std::function<void(CDoseResponseData&)> fill;
    };
    const std::vector<Case> cases = {
        {"2500 values, two marks, a nine-letter compound",
         [](CDoseResponseData& r) {
             // Multiples of 1/8 from -3 (i = 0) to 9 (i = 96), which binary numbers and the text
             // both hold exactly.
             for (int i = 0; i < 2500; ++i)
                 r.m_data.push_back(static_cast<double>(i % 97) / 8.0 - 3.0);
             r.m_mark_strings = {"Dose A", "Dose B"};
             r.m_mark_positions = {0, 250};
             r.m_concentration = 0.25;
             r.m_compound_name = "Histamine";
         }},
        {"empty lists", [](CDoseResponseData& r) { r.m_compound_name = "x"; }},
        {"the start time of 5 March 2024, 09:05:07.045",
         [](CDoseResponseData& r) { r.m_start_time = DoseLocal(5, wxDateTime::Mar, 2024, 9, 5, 7, 45); }},
        {"a zero millisecond part",
         [](CDoseResponseData& r) { r.m_start_time = DoseLocal(1, wxDateTime::Jul, 2025, 14, 0, 0, 0); }},
        {"a second before midnight",
         [](CDoseResponseData& r) { r.m_start_time = DoseLocal(31, wxDateTime::Dec, 2023, 23, 59, 59, 999); }},
        {"numbers with 16 digits",
         [](CDoseResponseData& r) {
             r.m_concentration = 0.1234567890123456;
             r.m_baseline = -9.8765432109876543;
             // Neighbouring doubles near 123456 are about 1.5e-11 apart, so the final 1 is already
             // lost in the literal and the stored value is 123456.
             r.m_response = 123456.0000000000001;
             r.m_sampling_rate = 20000;
             // 1e-16 is one unit of the last decimal place the text has; the minimum below is 12
             // such units, with a minus sign.
             r.m_data_max = 1e-16;
             r.m_data_min = -0.0000000000000012;
             r.m_data = {0.1, 1.0 / 3.0, -2.5e-9};
             // A negative index and a cleared flag: neither may fall back to its default or lose
             // its sign.
             r.m_start_index = -7;
             r.m_included = 0;
         }},
        {"an empty and a blank mark text",
         [](CDoseResponseData& r) {
             // In the block these are an empty line and a line with one blank. A reader that
             // skipped or trimmed such lines would return fewer or different texts.
             r.m_mark_strings = {"", " "};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDoseResponseData record;
        c.fill(record);
        zvotest::InEachNumericLocale([&](const char*) {
            // Writing and reading happen under the same locale, once for each locale tried.
            const CDoseResponseData back = ReadDose(WrittenDose(record));
            // Numbers read back to the 16 fraction digits of the text.
            CDoseResponseData rounded = record;
            // Pointers, so that the loop changes the fields of rounded itself. The start index and
            // the included flag are whole numbers and need no rounding.
            for (double* v : {&rounded.m_concentration, &rounded.m_baseline, &rounded.m_response,
                              &rounded.m_sampling_rate, &rounded.m_data_max, &rounded.m_data_min})
                *v = DoseRounded(*v);
            for (double& v : rounded.m_data)
                v = DoseRounded(v);
            ExpectSameDose(rounded, back);
            // The record read back has the default colour, since the text carries none.
            EXPECT_EQ(back.m_colour, CZvoColour(0, 0, 255));
        });
    }
}

// Without a valid start time no start-time line is written, and the record read back has
// the time of reading.
TEST(DoseResponseData, AnInvalidStartTimeReadsBackAsTheTimeOfReading)
{
    CDoseResponseData record;
    record.m_start_time = wxInvalidDateTime;
    const std::string text = WrittenDose(record);
    EXPECT_EQ(text.find("DRDATA_STARTTIME"), std::string::npos);
    wxDateTime before = wxDateTime::Now();
    // The record's time has whole seconds. Against a limit of 12:00:05.300, a time of 12:00:05.000
    // taken in the same second would count as earlier and fail the test.
    before.SetMillisecond(0);
    const CDoseResponseData back = ReadDose(text);
    EXPECT_TRUE(back.m_start_time.IsValid());
    // The time must lie between the moment before reading and now; the exact second is not known
    // in advance.
    EXPECT_FALSE(back.m_start_time.IsEarlierThan(before));
    EXPECT_FALSE(back.m_start_time.IsLaterThan(wxDateTime::Now()));
}

// Line ends inside the mark texts and the compound texts stay inside their lines (written
// as 0x1C, read back as line feeds); a "^" of a compound text becomes a blank, so the
// fields after it stay in place.
TEST(DoseResponseData, TextsWithLineEndsAndSeparatorsKeepTheirLines)
{
    CDoseResponseData record;
    record.m_compound_name = wxString::FromUTF8("Acetyl^choline\nchlorid \u00e4");
    // A CR LF pair becomes a single 0x1C and comes back as a single line feed, so the carriage
    // return does not survive: "mg\r\nper L" returns as "mg\nper L".
    record.m_compound_units = "mg\r\nper L";
    record.m_response_units = "g^";
    // The third text looks like a key line of the block. It must stay a mark text, as everything
    // up to DRDATA_END_MARK_STRING^ does, and its 5 must not get into the samples.
    record.m_mark_strings = {"first\nsecond", "x\r\ny", "DRDATA_BEGIN_DATA_VECTOR^ 5"};
    // One position for three texts: the two lists are stored separately and need not have the same
    // length.
    record.m_mark_positions = {3};
    record.m_data = {1.5};
    const std::string text = WrittenDose(record);
    // The literal is split behind \x1c because a hex escape takes in every hex digit that follows,
    // and the c of "chlorid" is one. The bytes c3 a4 are the ä in UTF-8.
    EXPECT_NE(text.find("  DRDATA_CMPD_NAME^ Acetyl choline\x1c"
                        "chlorid \xc3\xa4^ \n"),
              std::string::npos);
    EXPECT_NE(text.find("  DRDATA_CMPD_UNITS^ mg\x1cper L^ \n"), std::string::npos);
    EXPECT_NE(text.find("  DRDATA_RESPONSE_UNITS^ g ^ \n"), std::string::npos);
    EXPECT_NE(text.find("\nfirst\x1csecond\nx\x1cy\n"), std::string::npos);
    const CDoseResponseData back = ReadDose(text);
    EXPECT_EQ(back.m_compound_name, wxString::FromUTF8("Acetyl choline\nchlorid \u00e4"));
    EXPECT_EQ(back.m_compound_units, "mg\nper L");
    // The blank that replaced the "^" stays at the end of the text; only the separator behind it
    // is cut off.
    EXPECT_EQ(back.m_response_units, "g ");
    EXPECT_EQ(back.m_mark_strings, (std::vector<wxString>{"first\nsecond", "x\ny", "DRDATA_BEGIN_DATA_VECTOR^ 5"}));
    EXPECT_EQ(back.m_mark_positions, std::vector<int32_t>{3});
    EXPECT_EQ(back.m_data, std::vector<double>{1.5});
}

TEST(DoseResponseData, StreamsWithoutABeginOrAnEndLine)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::function<void(const CDoseResponseData&)> check;
    };
    const std::vector<Case> cases = {
        {"nothing", "", [](const CDoseResponseData& r) { EXPECT_EQ(r.m_concentration, 0); }},
        {"no begin line", "  DRDATA_PARAM^ 5^ 1^ 2^ 10^ 3^ 0^ 1^ 0^ \nEND_DOSERESPONSE_DATA\n",
         [](const CDoseResponseData& r) {
             // The parameter line in this text says 5, 10 and 0 for these three fields. Getting
             // the defaults shows that nothing in front of a begin line is taken.
             EXPECT_EQ(r.m_concentration, 0);
             EXPECT_EQ(r.m_sampling_rate, 100);
             EXPECT_EQ(r.m_included, 1);
         }},
        {"only the begin and end lines", "BEGIN_DOSERESPONSE_DATA\nEND_DOSERESPONSE_DATA\n",
         [](const CDoseResponseData& r) {
             // A block without any keys is valid and leaves each field at its default.
             EXPECT_EQ(r.m_concentration, 0);
             EXPECT_EQ(r.m_compound_name, "drug");
             EXPECT_TRUE(r.m_data.empty());
         }},
        {"no end line: read to the end of the stream",
         "BEGIN_DOSERESPONSE_DATA\n  DRDATA_PARAM^ 5^ 1^ 2^ 10^ 3^ 0^ 1^ 0^ \nDRDATA_BEGIN_MARK_STRING^\nm1\n"
         "DRDATA_END_MARK_STRING^\nDRDATA_BEGIN_DATA_VECTOR^\n1.5\n\n-2",
         [](const CDoseResponseData& r) {
             EXPECT_EQ(r.m_concentration, 5);
             EXPECT_EQ(r.m_sampling_rate, 10);
             EXPECT_EQ(r.m_start_index, 3);
             // 0 comes from the sixth number of the parameter line; the default would be 1.
             EXPECT_EQ(r.m_included, 0);
             EXPECT_EQ(r.m_mark_strings, std::vector<wxString>{"m1"});
             // The empty line counts as a sample of 0 instead of being skipped, which keeps the
             // later samples at their index. The last line counts although no line feed ends it.
             EXPECT_EQ(r.m_data, (std::vector<double>{1.5, 0, -2}));
         }},
        {"a second block after the first is not read",
         "x\nBEGIN_DOSERESPONSE_DATA\n  DRDATA_CMPD_NAME^ one^ \nEND_DOSERESPONSE_DATA\n"
         "BEGIN_DOSERESPONSE_DATA\n  DRDATA_CMPD_NAME^ two^ \nEND_DOSERESPONSE_DATA\n",
         [](const CDoseResponseData& r) { EXPECT_EQ(r.m_compound_name, "one"); }},
        {"a damaged start time and mark positions that are no numbers",
         "BEGIN_DOSERESPONSE_DATA\nDRDATA_STARTTIME^ 2024-13-45^25:00:00^0\nDRDATA_BEGIN_MARK_INT^ 4^ x^ ^ -2^ \n"
         "END_DOSERESPONSE_DATA\n",
         [](const CDoseResponseData& r) {
             // Month 13, day 45 and hour 25 give no date, yet the record must not be left with an
             // invalid start time.
             EXPECT_TRUE(r.m_start_time.IsValid());
             // "x" and the blank field are dropped without a placeholder, so -2 moves up from the
             // fourth place to the second.
             EXPECT_EQ(r.m_mark_positions, (std::vector<int32_t>{4, -2}));
         }},
        {"CR LF line ends", "BEGIN_DOSERESPONSE_DATA\r\n  DRDATA_CMPD_UNITS^ mM^ \r\nEND_DOSERESPONSE_DATA\r\n",
         [](const CDoseResponseData& r) { EXPECT_EQ(r.m_compound_units, "mM"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(ReadDose(c.text));
    }
}

TEST(DoseResponseData, CalculateDoseParametersChangesNothing)
{
    CDoseResponseData record;
    record.m_data = {1, 2, 3};
    record.m_concentration = 4;
    // A copy and not a second default record: ExpectSameDose compares the start times, and two
    // records made one after the other may differ there.
    const CDoseResponseData before = record;
    std::vector<double> parameters = {5, 6};
    record.CalculateDoseParameters(parameters);
    ExpectSameDose(before, record);
    // The vector is checked too, so neither the record nor the argument may be changed by the
    // call.
    EXPECT_EQ(parameters, (std::vector<double>{5, 6}));
}

} // namespace
