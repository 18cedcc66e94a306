// "marksexport_probe write <folder>": with the C library's locale set to de_DE.UTF-8, the
// marks below go to <folder>/marks.csv (comma-separated), <folder>/marks.txt (tab-separated)
// and <folder>/marks.html (the printed table). Prints, as one JSON object, the title and,
// per mark, what it was given: the text, the seconds since the file start, the clock time
// (hours, minutes, seconds, milliseconds), the channel label and the channel value.
#include "../ProbeMain.h"

#include "CMarkListModel.h"
#include "CMarksExport.h"
#include "CMarksHtml.h"

#include <clocale>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Exports a fixed table of marks in three formats while a decimal-comma locale is active, then
// prints the inputs and the model's cells as JSON for comparison. The table fills a list model,
// whose rows feed both separated-text exports and whose cell texts feed the HTML table. The locale
// is process-wide state: it has to be set before the model formats anything and put back to "C"
// before the JSON is printed.
const char* const MARKS_PROBE_LOCALE = "de_DE.UTF-8";

struct ProbeMark
{
    const char* text;
    int seconds;
    int milliseconds;
    int channel;
    const char* label;
    double value;
};

// The texts contain the characters each format must handle: comma, quote, line feed, tab, markup
// and non-ASCII letters. The labels of channels 2 and 128 must agree with the map given to the
// model in WriteMarks, because the JSON reports them from here.
const ProbeMark PROBE_MARKS[] = {
    {"Start", 1, 500, 2, "A3:ECG", -0.25},      {"a, b", 2, 0, -1, "All", 1234.5},
    {"say \"hi\"", 3, 250, 128, "C1:Rate", 0},  {"two\nlines", 4, 0, 2, "A3:ECG", 1e-7},
    {"tab\there", 5, 5, -1, "All", -99999.125}, {"Grüße <b>&amp; x</b>", 6, 999, 128, "C1:Rate", 7},
};

const char* const PROBE_TITLE = "/data/Run <1> & more.zvodata";

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int WriteMarks(const wxString& folder)
{
    if (std::setlocale(LC_ALL, MARKS_PROBE_LOCALE) == nullptr) {
        std::fprintf(stderr, "the locale %s is not installed (tools/install-deps.sh makes it)\n", MARKS_PROBE_LOCALE);
        return 1;
    }
    const wxDateTime start(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
    std::vector<MarkValueTime> marks;
    for (const ProbeMark& probe : PROBE_MARKS) {
        MarkValueTime mark;
        // Dividing by 1000.0 keeps the fraction: 1 s and 500 ms give 1.5, where integer division
        // would give 1.
        mark.m_time = probe.seconds + probe.milliseconds / 1000.0;
        mark.m_text = wxString::FromUTF8(probe.text);
        mark.m_channel = probe.channel;
        // The length counts the characters of the converted string, not the UTF-8 bytes of the
        // source text.
        mark.m_display_length = static_cast<int32_t>(mark.m_text.length());
        mark.m_time_of_day = start + wxTimeSpan::Milliseconds(probe.seconds * 1000L + probe.milliseconds);
        mark.m_channel_value = probe.value;
        marks.push_back(mark);
    }
    CMarkListModel model;
    // The label map has no entry for channel -1, so the model gets no label for those marks from
    // here.
    model.Fill(marks, {{2, wxT("A3:ECG")}, {128, wxT("C1:Rate")}}, start);
    std::vector<int> rows;
    std::vector<std::vector<wxString>> cells;
    // Rows are taken in model order, and the JSON loop below uses the same index for PROBE_MARKS.
    // Both therefore rely on the model holding one row per mark in the order given.
    for (int row = 0; row < model.RowCount(); ++row) {
        rows.push_back(row);
        cells.push_back({model.Cell(row, CMarkListModel::COL_MARK), model.Cell(row, CMarkListModel::COL_FILE_TIME),
                         model.Cell(row, CMarkListModel::COL_TIME), model.Cell(row, CMarkListModel::COL_CHANNEL),
                         model.Cell(row, CMarkListModel::COL_VALUE)});
    }
    // The chain stops at the first failed write, leaving the later files unwritten and no JSON
    // printed.
    const bool written =
        CMarksExport::WriteFile(folder + wxT("/marks.csv"),
                                CMarksExport::Text(model, rows, CMarksExport::COMMA_SEPARATED)) &&
        CMarksExport::WriteFile(folder + wxT("/marks.txt"),
                                CMarksExport::Text(model, rows, CMarksExport::TAB_SEPARATED)) &&
        CMarksExport::WriteFile(folder + wxT("/marks.html"),
                                std::string(CMarksHtml::Table(wxString::FromUTF8(PROBE_TITLE),
                                                              {wxT("MarkValue"), wxT("File Time"), wxT("Real Time"),
                                                               wxT("Channel"), wxT("Ch Value")},
                                                              cells)
                                                .utf8_str()));
    if (!written)
        return 1;
    // Under the German locale printf would write -0.25 as -0,25, which is not a JSON number.
    std::setlocale(LC_ALL, "C");
    std::printf("{\"title\": %s, \"marks\": [", Json(PROBE_TITLE).c_str());
    const char* separator = "";
    for (size_t k = 0; k < rows.size(); ++k) {
        const ProbeMark& probe = PROBE_MARKS[k];
        // Seventeen significant digits let a reader recover the exact double; 1e-7 appears as
        // 9.9999999999999995e-08.
        std::printf("%s{\"text\": %s, \"seconds\": %d, \"ms\": %d, \"label\": %s, \"value\": %.17g, \"cells\": [",
                    separator, Json(probe.text).c_str(), probe.seconds, probe.milliseconds, Json(probe.label).c_str(),
                    probe.value);
        const char* comma = "";
        for (const wxString& cell : cells[k]) {
            std::printf("%s%s", comma, Json(std::string(cell.utf8_str())).c_str());
            comma = ", ";
        }
        std::printf("]}");
        separator = ", ";
    }
    std::printf("]}\n");
    return 0;
}

// Fills the reader slot that probe::Run takes; it opens nothing and returns 2.
int ReadNoMarksFile(const wxString&, const wxString&)
{
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "marksexport_probe", WriteMarks, ReadNoMarksFile);
}
