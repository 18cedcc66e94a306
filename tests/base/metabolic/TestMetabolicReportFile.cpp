// The report template file and the HTML rows of its sections.
#include "CMetabolicReport.h"

#include "ZvoCrampedOutput.h"
#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The report is not const because writing can change it: line feeds in the address are replaced in
// the record itself. EXPECT is used since ASSERT cannot stand in a function that returns a value.
std::string Written(CMetabolicReport& report)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(report.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

// Passes on the result of ReadFile, 0 for a template that was read and 29 for one that was
// refused.
int Read(CMetabolicReport& report, const std::string& text)
{
    zvotest::TextInput in(text);
    return report.ReadFile(in.stream);
}

// A template whose texts hold what a user types: several lines, leading blanks, HTML.
CMetabolicReport Edited()
{
    CMetabolicReport report;
    report.m_logo_filename = wxT("/home/lab/logo.jpg");
    report.m_title = wxString::FromUTF8("Leistungsdiagnostik f\xc3\xbcr Sportler");
    // The address already holds "<br>" and no line feed, so writing leaves it unchanged and it can
    // be compared after the round trip.
    report.m_address = wxT("Sports Lab<br>Main Street 1");
    // Bits 0 to 3 and 23 to 31, unlike the default, so a selection that was not read would show.
    report.m_selection = 0xFF80000Fu;
    report.m_graph_width = -1;
    report.m_sections[0].m_pre_text = wxT("<b>Dear runner</b>,\nthree lines\n\nof text");
    // The writer puts one blank in front of each text. The reader must take away just that one, or
    // these two blanks would shrink or grow with each save.
    report.m_sections[1].m_side_text = wxT("  two leading blanks");
    // The line feed at the end belongs to the text and must not be mixed up with the one the
    // writer adds before the end keyword.
    report.m_sections[2].m_post_text = wxT("ends with a line feed\n");
    report.m_sections[3].m_name = wxT(" Results & more");
    return report;
}

TEST(MetabolicReportFile, TextOfANewTemplate)
{
    CMetabolicReport report;
    const std::string text = Written(report);
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    // The selection is written as an unsigned decimal: 4290971647 is 0xFFC307FF.
    EXPECT_EQ(text.rfind("BEGIN_METABOLIC_REPORT\nMETABOLIC_REPORT_LOGO_FILENAME^\n"
                         "METABOLIC_REPORT_SELECTION^4290971647^\nMETABOLIC_REPORT_GRAPH_WIDTH^300^\n"
                         "METABOLIC_REPORT_TITLE^Fitness Assessment Report\nMETABOLIC_REPORT_ADDRESS^\n"
                         "BEGIN_METABOLIC_SECTION \nMETABOLIC_SECTION_NAME^ Introduction\n"
                         "METABOLIC_SECTION_PRETEXT_BEGIN^\n Congratulations",
                         0),
              0u);
    // Empty texts are written too, as a single blank on a line between their keywords. The blank
    // after the line feed of each end keyword makes the next keyword start with a blank, which the
    // reader has to accept.
    EXPECT_NE(text.find("METABOLIC_SECTION_PRETEXT_END^\n METABOLIC_SECTION_SIDETEXT_BEGIN^\n \n"
                        "METABOLIC_SECTION_SIDETEXT_END^\n METABOLIC_SECTION_POSTTEXT_BEGIN^\n \n"
                        "METABOLIC_SECTION_POSTTEXT_END^\n END_METABOLIC_SECTION \n"),
              std::string::npos);
    size_t sections = 0;
    // The search goes on one character after each hit. The blank and line feed are part of the
    // pattern, so only whole opening lines count.
    for (size_t at = text.find("BEGIN_METABOLIC_SECTION \n"); at != std::string::npos;
         at = text.find("BEGIN_METABOLIC_SECTION \n", at + 1))
        ++sections;
    EXPECT_EQ(sections, 23u);
    const std::string tail = " END_METABOLIC_SECTION \nEND_METABOLIC_REPORT \n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(MetabolicReportFile, AddressIsWrittenOnOneLine)
{
    CMetabolicReport report;
    // A line feed would end the address line of the file, so each break becomes "<br>". A carriage
    // return with its line feed counts as one break, not two.
    report.m_address = wxT("A\nB\r\nC");
    EXPECT_NE(Written(report).find("METABOLIC_REPORT_ADDRESS^A<br>B<br>C\n"), std::string::npos);
    EXPECT_EQ(report.m_address, "A<br>B<br>C");
}

TEST(MetabolicReportFile, WriteReadWriteGivesTheSameText)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        CMetabolicReport report = Edited();
        const std::string text = Written(report);
        CMetabolicReport back;
        // The working file is not part of the template text, so reading has to empty it, or the
        // old logo copy would stay with the new template.
        back.m_logo_working_file = wxT("/tmp/logo.jpg");
        ASSERT_EQ(Read(back, text), 0);
        // Comparing the two texts covers everything that is stored, and the checks below then show
        // which field differs.
        EXPECT_EQ(Written(back), text);
        EXPECT_EQ(back.m_title, report.m_title);
        EXPECT_EQ(back.m_logo_filename, report.m_logo_filename);
        EXPECT_EQ(back.m_logo_working_file, "");
        EXPECT_EQ(back.m_selection, 0xFF80000Fu);
        EXPECT_EQ(back.m_graph_width, -1);
        ASSERT_EQ(back.m_sections.size(), 23u);
        for (size_t i = 0; i < 23; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back.m_sections[i].m_name, report.m_sections[i].m_name);
            EXPECT_EQ(back.m_sections[i].m_pre_text, report.m_sections[i].m_pre_text);
            EXPECT_EQ(back.m_sections[i].m_side_text, report.m_sections[i].m_side_text);
            EXPECT_EQ(back.m_sections[i].m_post_text, report.m_sections[i].m_post_text);
            // The flags are not stored: every section read is editable.
            EXPECT_TRUE(back.m_sections[i].m_side_text_editable);
        }
    });
}

TEST(MetabolicReportFile, ReadingTemplates)
{
    const std::string head = "BEGIN_METABOLIC_REPORT\n";
    // Makes a section with a name and a pre text only. Starting from a std::string lets the
    // literals after it be joined with "+".
    auto section = [](const char* name) {
        return std::string("BEGIN_METABOLIC_SECTION \nMETABOLIC_SECTION_NAME^ ") + name +
               "\nMETABOLIC_SECTION_PRETEXT_BEGIN^\n pre " + name +
               "\nMETABOLIC_SECTION_PRETEXT_END^\n"
               " END_METABOLIC_SECTION \n";
    };
    // Each row gives a file text, the result ReadFile must return and a check of the report
    // afterwards. An ASSERT inside a check leaves only that check, and the loop goes on with the
    // next row.
    struct Case
    {
        const char* what;
        std::string text;
        int result;
        std::function<void(const CMetabolicReport&)> check;
    };
    const std::vector<Case> cases = {
        {"five sections: the others keep their defaults",
         head + section("A") + section("B") + section("C") + section("D") + section("E") + "END_METABOLIC_REPORT \n", 0,
         [](const CMetabolicReport& r) {
             ASSERT_EQ(r.m_sections.size(), 23u);
             // Sections are filled by position and not by name: the fifth one in the file becomes
             // index 4 whatever it is called, and from index 5 on the defaults remain.
             EXPECT_EQ(r.m_sections[4].m_name, "E");
             EXPECT_EQ(r.m_sections[4].m_pre_text, "pre E");
             EXPECT_EQ(r.m_sections[5].m_name, "Graph: RER,VO2,VCO2 vs Time");
             EXPECT_FALSE(r.m_sections[22].m_side_text_editable);
             // The template has no logo line, so the file name set before reading is kept.
             EXPECT_EQ(r.m_logo_filename, "kept.jpg");
         }},
        {"no sections", head + "METABOLIC_REPORT_TITLE^T\nEND_METABOLIC_REPORT \n", 0,
         [](const CMetabolicReport& r) {
             ASSERT_EQ(r.m_sections.size(), 23u);
             EXPECT_EQ(r.m_sections[0].m_name, "Introduction");
             EXPECT_EQ(r.m_title, "T");
             EXPECT_EQ(r.m_address, "");
         }},
        {"numbers that are no numbers keep the defaults",
         head + "METABOLIC_REPORT_SELECTION^all^\nMETABOLIC_REPORT_GRAPH_WIDTH^wide^\n", 0,
         [](const CMetabolicReport& r) {
             EXPECT_EQ(r.m_selection, CMetabolicReport::DEFAULT_SELECTION);
             EXPECT_EQ(r.m_graph_width, 300);
         }},
        {"only the low 32 bits of the selection",
         head + "METABOLIC_REPORT_SELECTION^18446744073709551615^\nMETABOLIC_REPORT_GRAPH_WIDTH^-7^\n", 0,
         [](const CMetabolicReport& r) {
             // The number is 2^64 - 1, which has all 64 bits set, so the lower half comes out as
             // 0xFFFFFFFF.
             EXPECT_EQ(r.m_selection, 0xFFFFFFFFu);
             // A negative width is taken as it stands and is not replaced by the default of 300.
             EXPECT_EQ(r.m_graph_width, -7);
         }},
        {"a title holding a keyword stays the title",
         head +
             "METABOLIC_REPORT_TITLE^METABOLIC_REPORT_ADDRESS and END_METABOLIC_REPORT\nMETABOLIC_REPORT_ADDRESS^X\n",
         0,
         [](const CMetabolicReport& r) {
             // The value begins with one keyword and ends with another. Everything after the "^"
             // belongs to the title, and the real address line after it is still found.
             EXPECT_EQ(r.m_title, "METABOLIC_REPORT_ADDRESS and END_METABOLIC_REPORT");
             EXPECT_EQ(r.m_address, "X");
         }},
        {"a section cut off by the end of the file",
         head + "BEGIN_METABOLIC_SECTION \nMETABOLIC_SECTION_NAME^ Cut\n"
                "METABOLIC_SECTION_SIDETEXT_BEGIN^\n side\nmore",
         0,
         [](const CMetabolicReport& r) {
             EXPECT_EQ(r.m_sections[0].m_name, "Cut");
             // Neither the end keyword nor a last line feed is there, and the lines read so far
             // are kept all the same.
             EXPECT_EQ(r.m_sections[0].m_side_text, "side\nmore");
             // The default pre text of the first section is gone: a section in the file replaces
             // the whole section, not just the texts it names.
             EXPECT_EQ(r.m_sections[0].m_pre_text, "");
         }},
        {"a foreign file leaves the template", "BEGIN_SUBJECT_METABOLIC_DATA:\nMETABOLIC_REPORT_TITLE^Other\n", 29,
         [](const CMetabolicReport& r) {
             // The first line decides. As it is not the opening line of a report, the title line
             // after it is not read and the earlier edits stay.
             EXPECT_EQ(r.m_title, "Mine");
             EXPECT_EQ(r.m_sections[3].m_pre_text, "edited");
         }},
        {"an empty file leaves the template", "", 29, [](const CMetabolicReport& r) { EXPECT_EQ(r.m_title, "Mine"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMetabolicReport report;
        // The edits made before reading show which fields a template replaces and that a refused
        // file changes nothing.
        report.m_title = wxT("Mine");
        report.m_logo_filename = wxT("kept.jpg");
        report.m_sections[3].m_pre_text = wxT("edited");
        EXPECT_EQ(Read(report, c.text), c.result);
        c.check(report);
    }
    CMetabolicReport report;
    report.m_title = wxT("Mine");
    wxMemoryInputStream broken("", 0);
    // This read fails and leaves the stream unusable, so ReadFile has to refuse it before it
    // resets any field.
    broken.GetC();
    EXPECT_EQ(report.ReadFile(broken), 29);
    EXPECT_EQ(report.m_title, "Mine");
    EXPECT_EQ(report.m_sections.size(), 23u);
}

TEST(MetabolicReportFile, WritersReportAStreamThatFails)
{
    CMetabolicReport report = Edited();
    // The full size is measured first so that the last room below is three bytes short and only
    // the end of the text fails.
    const size_t whole = Written(report).size();
    for (size_t room : {size_t{0}, size_t{100}, whole / 2, whole - 3}) {
        SCOPED_TRACE(room);
        zvotest::CrampedOutput out(room);
        EXPECT_EQ(report.WriteFile(out), 28);
    }
    zvotest::CrampedOutput section_room(30);
    // A section reports a failed stream with the same 28 as the whole report.
    EXPECT_EQ(report.m_sections[0].WriteFile(section_room), 28);
}

// The rows belong to a table of four columns. The header, a full row and the spacer span all four,
// and two half cells stand side by side in one row.
const char* const HEADER =
    "<tr>\n<td style='background-color: rgb(66, 139, 202);' colspan='4' rowspan='1' ><big ><big>";
const char* const FULL = "<tr><td  style='background-color:transparent' colspan='4' rowspan='1'>";
// Unlike the full row this does not open a "<tr>", because two of these cells share one.
const char* const HALF = "<td  style='background-color:transparent' colspan='2' rowspan='1'>";
const char* const SPACER =
    "<tr><td  style='background-color:transparent; height: 10px;' colspan='4' rowspan='1'></td></tr>";

TEST(MetabolicReportFile, SectionRows)
{
    // An empty string means that the part is not there. As pre and post text are empty in these
    // rows, "middle" is all that may stand between the header and the spacer.
    struct Case
    {
        const char* what;
        const char* side;
        const char* image;
        const char* table;
        int width;
        std::string middle;
    };
    const std::string full(FULL);
    const std::string half(HALF);
    // A table takes the place of an image when both are given. A side text takes the left half and
    // moves the table or image to the right half; without one they get the full width. Only a
    // width above 0 is written into the image tag, so 0 and -1 both leave the image at its own
    // size.
    const Case cases[] = {
        {"neither", "", "", "", 300, ""},
        {"a table, with the image left out", "", "g.jpg", "<table></table>", 300, full + "<table></table></td></tr>"},
        {"a side text beside a table", "S", "", "<table></table>", 0,
         "<tr>" + half + "S</td>" + half + "<table></table></td></tr>"},
        {"a side text beside an image of given width", "S", "g.jpg", "", 300,
         "<tr>" + half + "S</td><td colspan='2' rowspan='1'><img style='width: 300px;' src='g.jpg'></td></tr>"},
        {"a side text beside an image of its own width", "S", "g.jpg", "", -1,
         "<tr>" + half + "S</td><td colspan='2' rowspan='1'><img src='g.jpg'></td></tr>"},
        {"an image alone, width 0", "", "g.jpg", "", 0, full + "<img src='g.jpg'></td></tr>"},
        {"an image alone, width 250", "", "g.jpg", "", 250, full + "<img style='width: 250px;' src='g.jpg'></td></tr>"},
        {"a side text alone", "S", "", "", 300, full + "S</td></tr>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMetabolicReportSection section;
        section.m_name = wxT("Zones");
        section.m_side_text = c.side;
        EXPECT_EQ(section.GetSectionString(c.image, c.table, c.width),
                  std::string(HEADER) + "Zones</big></big></td>\n</tr>" + c.middle + SPACER);
    }
    CMetabolicReportSection section;
    // The name is plain text, so "&", "<" and ">" are escaped. The pre and post texts are HTML
    // typed by the user and go into the page unchanged, each in a full row of its own.
    section.m_name = wxT("Tom & <Jerry>");
    section.m_pre_text = wxT("<i>pre</i>");
    section.m_post_text = wxT("<u>post</u>");
    EXPECT_EQ(section.GetSectionString("", "", 0),
              std::string(HEADER) + "Tom &amp; &lt;Jerry&gt;</big></big></td>\n</tr>" + FULL + "<i>pre</i></td></tr>" +
                  FULL + "<u>post</u></td></tr>" + SPACER);
    CMetabolicReport report;
    report.m_graph_width = 420;
    // The report looks up the section by index and adds its own graph width, so the caller passes
    // only the image and the table.
    EXPECT_NE(report.GetSectionString(6, "g.jpg", "").find("<img style='width: 420px;' src='g.jpg'>"),
              std::string::npos);
}

TEST(MetabolicReportFile, NormativeRows)
{
    // The std::string keeps its own copy, as the buffer from utf8_str is gone at the end of this
    // statement.
    const std::string html(CMetabolicReportSection().GetNormativeDataString().utf8_str());
    EXPECT_EQ(html.rfind("<tr >\n<td style='background-color: rgb(66, 139, 202);' colspan='4' rowspan='1' ><big ><big>"
                         "Normative data for VO2max",
                         0),
              0u);
    // The "<" of the lowest range is escaped, or a browser could take it for the start of a tag.
    EXPECT_NE(html.find(std::string(FULL) + "Female (values in ml/kg/min) </td></tr><tr><td colspan='4' rowspan='1'>"
                                            "<table border='1' cellpadding='2' cellspacing='2'><tr><th>Age</th>"
                                            "<th>Very Poor</th><th>Poor</th><th>Fair</th><th>Good</th>"
                                            "<th>Excellent</th><th>Superior</th></tr><tr><td>13-19</td>"
                                            "<td>&lt;25.0</td><td>25.0 - 30.9</td>"),
              std::string::npos);
    // The heading for men has no background style, unlike the one for women, and its table tag has
    // two blanks. The text is compared character by character, so both matter.
    EXPECT_NE(html.find("<tr><td colspan='4' rowspan='1'>Male (values in ml/kg/min) </td></tr>"
                        "<tr><td colspan='4' rowspan='1'><table  border='1' cellpadding='2' cellspacing='2'>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td>60+</td><td>&lt;20.5</td><td>20.5 - 26.0</td><td>26.1 - 32.2</td>"
                        "<td>32.3 - 36.4</td><td>36.5 - 44.2</td><td>&gt;44.2</td></tr></table></td></tr>"),
              std::string::npos);
    // The text ends with an empty full row. The 10 is the length of "</td></tr>", which follows
    // the opening part of that row.
    EXPECT_EQ(html.substr(html.size() - std::string(FULL).size() - 10), std::string(FULL) + "</td></tr>");
}

} // namespace
