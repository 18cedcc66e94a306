// The marks export file and the printed table: the byte layout for both separators, the
// file kind and extension from the chosen filter and name, fields that would break a row,
// numbers under a decimal-comma locale, and HTML escaping.
#include "ZvoTestSupport.h"

#include "CMarkListModel.h"
#include "CMarksExport.h"
#include "CMarksHtml.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using Export = CMarksExport;

// Both the model's start and the entries' times of day count from this moment, so a mark at 1.5 s
// has to print a real time of 10:00:01.500.
const wxDateTime EXPORT_START(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);

MarkValueTime ExportEntry(double time, const wxString& text, int channel, double value)
{
    MarkValueTime entry;
    entry.m_time = time;
    entry.m_text = text;
    entry.m_channel = channel;
    entry.m_display_length = 1;
    entry.m_channel_value = value;
    // The cast drops what is left below a whole millisecond. The times used here, 1.5 and 3 s,
    // give exactly 1500 and 3000 ms, so the printed times do not depend on rounding.
    entry.m_time_of_day = EXPORT_START + wxTimeSpan::Milliseconds(static_cast<long>(time * 1000));
    return entry;
}

// Channel 2 is the one channel with a name. An entry on channel -1 needs none, since the export
// prints it as All.
CMarkListModel ExportModel(const std::vector<MarkValueTime>& entries)
{
    CMarkListModel model;
    model.Fill(entries, {{2, wxT("A3:ECG")}}, EXPORT_START);
    return model;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

TEST(MarksExport, RowsByteExactForBothSeparators)
{
    // The two entries differ in channel and sign, so one model covers a named channel, the All
    // case and a negative value.
    const CMarkListModel model =
        ExportModel({ExportEntry(1.5, wxT("Start"), 2, -0.25), ExportEntry(3, wxT("Stop"), -1, 12)});
    // The separator follows the last cell too, so the header and the rows end in a tab before the
    // newline.
    EXPECT_EQ((Export::Text(model, {0, 1}, Export::TAB_SEPARATED)),
              "MarkValue\tFile Time\tReal Time\tChannel\tCh Value\t\n"
              "Start\t1.500000\t10:00:01.500\tA3:ECG\t-0.250000\t\n"
              "Stop\t3.000000\t10:00:03.000\tAll\t12.000000\t\n");
    // The comma separator is a comma and a space. The list holds row indices: {1} exports Stop
    // alone, and the empty list below still gives the header.
    EXPECT_EQ((Export::Text(model, {1}, Export::COMMA_SEPARATED)),
              "MarkValue, File Time, Real Time, Channel, Ch Value, \n"
              "Stop, 3.000000, 10:00:03.000, All, 12.000000, \n");
    EXPECT_EQ((Export::Text(model, {}, Export::COMMA_SEPARATED)),
              "MarkValue, File Time, Real Time, Channel, Ch Value, \n");
}

// The numbers keep their point under a decimal-comma locale, so a comma file keeps its
// columns; the grid shows the user's separator.
TEST(MarksExport, NumbersCarryAPointUnderADecimalCommaLocale)
{
    // The name has to be copied, because the next setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const CMarkListModel model = ExportModel({ExportEntry(1.5, wxT("Start"), 2, -0.25)});
    const std::string text = (Export::Text(model, {0}, Export::COMMA_SEPARATED));
    // The cell is read while the German locale is still active. Reading it after the restore would
    // show a point and prove nothing about the grid.
    EXPECT_EQ(model.Cell(0, CMarkListModel::COL_VALUE), "-0,250000");
    // The locale belongs to the whole process, so it is put back before the last check and before
    // other tests run.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(text, "MarkValue, File Time, Real Time, Channel, Ch Value, \n"
                    "Start, 1.500000, 10:00:01.500, A3:ECG, -0.250000, \n");
}

TEST(MarksExport, FieldsThatWouldBreakARow)
{
    // A comma field is quoted when it holds a comma, a quote or a line break, and inner quotes are
    // doubled. A tab field is never quoted here: a tab, a carriage return and a newline each
    // become one space, so "cr\r\nlf" ends up with two.
    struct Case
    {
        const char* text;
        const char* comma;
        const char* tab;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"a, b", "\"a, b\"", "a, b"},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
        {"two\nlines", "\"two\nlines\"", "two lines"},
        {"tab\there", "tab\there", "tab here"},
        {"cr\r\nlf", "\"cr\r\nlf\"", "cr  lf"},
        {"Grüße", "Grüße", "Grüße"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The literals are UTF-8, so they are converted explicitly and compared as UTF-8 bytes. An
        // implicit conversion would depend on the current locale.
        const wxString text = wxString::FromUTF8(c.text);
        EXPECT_EQ(Utf8(Export::Field(text, Export::COMMA_SEPARATED)), c.comma);
        EXPECT_EQ(Utf8(Export::Field(text, Export::TAB_SEPARATED)), c.tab);
    }
}

// The first filter or a name whose extension holds txt makes a tab file; the extension
// then becomes that of the kind.
TEST(MarksExport, KindAndExtensionFromFilterAndName)
{
    // Filter 0 decides by itself, even against a csv name. With filter 1 the name decides: x.txtx
    // contains txt, so it is a tab file, and its extension is then replaced, giving x.txt.
    struct Case
    {
        int filter;
        const char* name;
        Export::Kind kind;
        const char* path;
    } cases[] = {
        {0, "/d/x.csv", Export::TAB_SEPARATED, "/d/x.txt"},
        {1, "/d/x.txt", Export::TAB_SEPARATED, "/d/x.txt"},
        {1, "/d/x", Export::COMMA_SEPARATED, "/d/x.csv"},
        {1, "/d/x.dat", Export::COMMA_SEPARATED, "/d/x.csv"},
        {0, "/d/MarksData", Export::TAB_SEPARATED, "/d/MarksData.txt"},
        {1, "/d/x.txtx", Export::TAB_SEPARATED, "/d/x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Export::KindOf(c.filter, c.name), c.kind);
        EXPECT_EQ(Export::PathFor(c.name, c.kind), c.path);
    }
}

TEST(MarksExport, WriteFileReportsAFileThatCannotBeWritten)
{
    zvotest::TempDir folder;
    const wxString path = folder.File(wxT("m.txt"));
    ASSERT_TRUE(Export::WriteFile(path, "Grüße\t\n"));
    // Binary mode keeps the bytes as written, and the UTF-8 conversion shows which encoding
    // WriteFile used.
    wxFFile file(path, "rb");
    wxString content;
    ASSERT_TRUE(file.ReadAll(&content, wxConvUTF8));
    EXPECT_EQ(content, wxString::FromUTF8("Grüße\t\n"));
    // The parent folder does not exist, and WriteFile returns false instead of creating it.
    EXPECT_FALSE(Export::WriteFile(folder.File(wxT("missing/m.txt")), "x"));
}

TEST(MarksHtml, TableWithEscapedTitleAndCells)
{
    // The ampersand has to be escaped before the angle brackets or in the same pass. Done
    // afterwards, it would turn &lt; into &amp;lt;.
    EXPECT_EQ(CMarksHtml::Table(wxT("/data/a&b.zvodata"), {wxT("Fn Key"), wxT("Preset Mark Text")},
                                {{wxT("F1"), wxT("<b>Rest</b>")}, {wxT("F2"), wxT("x > 1 & y")}}),
              "<html><body>\n<h2>/data/a&amp;b.zvodata</h2><table border='1'>"
              "<tr><th>Fn Key</th><th>Preset Mark Text</th></tr>\n"
              "<tr><td>F1</td><td>&lt;b&gt;Rest&lt;/b&gt;</td></tr>\n"
              "<tr><td>F2</td><td>x &gt; 1 &amp; y</td></tr>\n"
              "</table>\n</body>\n</html>\n");
    // Without columns or rows the heading and an empty header row remain, so the page is still
    // complete.
    EXPECT_EQ(CMarksHtml::Table(wxT(""), {}, {}),
              "<html><body>\n<h2></h2><table border='1'><tr></tr>\n</table>\n</body>\n</html>\n");
}

} // namespace
