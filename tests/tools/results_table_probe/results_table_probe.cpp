// "results_table_probe write <folder>": fills the body of a blood-pressure-like results table
// (a units row, a hidden parameter, a no-value entry, the text column with marks that need
// escaping) and writes into folder:
// - grid.txt: the shown labels on the first line, then one line per grid row, fields apart
//   by 0x1F;
// - results.csv and results.txt: the results text, comma- and tab-separated;
// - results.html and heading.html: the HTML table without and with its heading.
// "read" is not used by this probe.
#include "../ProbeMain.h"
#include "CGridTextForm.h"
#include "CResultsHtmlTable.h"
#include "CResultsTableBody.h"
#include "CResultsText.h"

#include <wx/ffile.h>

#include <cstdio>

namespace {

const wxString PROBE_LABELS[] = {"Sel", "Time", "HR", "Systolic", "Diastolic", "Mark"};

bool WriteProbeFile(const wxString& path, const wxString& text)
{
    wxFFile file(path, "wb");
    const wxScopedCharBuffer bytes = text.utf8_str();
    return file.IsOpened() && file.Write(bytes.data(), bytes.length()) == bytes.length() && file.Close();
}

int WriteResultsTable(const wxString& folder)
{
    // Type 3 (metabolic, breath by breath) has its text parameter last; a catalog of 21.
    const int n = 21;
    std::vector<std::vector<double>> values;
    for (int j = 0; j < 4; ++j) {
        std::vector<double> row(size_t(n), 0.0);
        row[0] = j + 1;
        row[1] = 0.75 * j;
        row[2] = 60 + 2.5 * j;
        row[3] = 120 + j;
        row[4] = j == 2 ? -1 : 80 - j;
        values.push_back(row);
    }
    const std::vector<wxString> texts = {"<b>&\"x\"", "", wxString::FromUTF8("Reiz 2 µA; Ω"), "end"};
    std::vector<wxString> units(static_cast<size_t>(n));
    units[1] = "s";
    units[2] = "bpm";
    units[4] = "mmHg";
    std::vector<int32_t> decimals(size_t(n), 1);
    decimals[1] = 3;
    CResultsTableBody::Source source;
    source.values = &values;
    source.texts = &texts;
    source.units = &units;
    source.checked = {true, true, false, true};
    source.num_cycles = 4;
    source.num_parameters = n;
    source.decimals = decimals.data();
    source.analysis_type = 3;
    source.no_value_mask.set(4);
    for (size_t bit : {0, 1, 2, 4, 20})
        source.display_mask.set(bit);
    CResultsTableBody body;
    body.Fill(source, true);

    // Parameter 3 is hidden; parameter 20 is the text parameter.
    const std::vector<wxString> labels = {PROBE_LABELS[0], PROBE_LABELS[1], PROBE_LABELS[2], PROBE_LABELS[4],
                                          PROBE_LABELS[5]};
    wxString grid;
    for (size_t k = 0; k < labels.size(); ++k)
        grid << (k ? wxT("\x1f") : wxT("")) << labels[k];
    std::vector<CGridTextCell> cells;
    for (int r = 0; r < body.m_rows; ++r) {
        grid << wxT("\n");
        for (int c = 0; c < body.m_columns; ++c) {
            grid << (c ? wxT("\x1f") : wxT("")) << body.Cell(r, c);
            cells.push_back({r, c, body.Cell(r, c)});
        }
    }
    wxString table = CResultsText::TableHeader(labels);
    CGridTextForm::Append(table, cells, wxT('\t'));
    const wxString text =
        CResultsText::Compose("Probe Calculations : rat 12", "Channel: ECG\n", "Sel", table, "HR 62.5\tbpm\n", "end");
    const bool written =
        WriteProbeFile(folder + "/grid.txt", grid) && WriteProbeFile(folder + "/results.txt", text) &&
        WriteProbeFile(folder + "/results.csv", CResultsText::ToCsv(text)) &&
        WriteProbeFile(folder + "/results.html",
                       CResultsHtmlTable::Write(labels, body.m_cells, false, "Results Table")) &&
        WriteProbeFile(folder + "/heading.html", CResultsHtmlTable::Write(labels, body.m_cells, true, "Results Table"));
    return written ? 0 : 1;
}

int ReadResultsTable(const wxString&, const wxString&)
{
    std::fprintf(stderr, "results_table_probe reads nothing\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "results_table_probe", WriteResultsTable, ReadResultsTable);
}
