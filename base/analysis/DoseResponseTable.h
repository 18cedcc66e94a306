// The concentration table of the dose-response module as its settings record keeps it.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

class COfflineCalcData;

// The settings before the table in the record's numbers; [12] holds the table's row count.
constexpr size_t DR_SETTING_COUNT = 13;
constexpr size_t DR_SETTING_ROW_COUNT = 12;
// The texts before the labels: compound name, units and mark text.
constexpr size_t DR_TEXT_SETTING_COUNT = 3;

// One row of the table as the user typed it.
struct DoseResponseTableRow
{
    wxString concentration;
    wxString label;
};

// The table read for a save.
struct DoseResponseTableRead
{
    // One per row: the concentration, 0 for a row whose cell is not a number.
    std::vector<double> concentrations;
    // One per row: the identifying label as typed.
    std::vector<wxString> labels;
    // The rows whose cell is a number, in row order: the rows the record keeps.
    std::vector<size_t> kept_rows;
    // The last row whose concentration is exactly 0, which takes a hundredth of the smallest
    // positive concentration (of 1e9 when there is none) so that it has a logarithm; -1 when
    // there is no such row.
    int replaced_zero_row = -1;
};

// True when the whole text (blanks around it allowed) is a finite number, read with a decimal
// point whatever the locale.
bool DoseResponseConcentrationValue(const wxString& text, double& value);

// Reads the concentration rows (not the spare row) and replaces the zero row.
DoseResponseTableRead ReadDoseResponseTable(const std::vector<DoseResponseTableRow>& rows);

// Writes the table into a record whose numbers hold the 13 settings and whose texts hold the
// compound name, units and mark text: [12] = the number of rows kept, then each kept row's
// concentration, and each kept row's label after the texts. A row that is not a number
// leaves out its concentration, label and colour together, so that nothing after it shifts.
void StoreDoseResponseTable(const DoseResponseTableRead& table, COfflineCalcData& record);

// Appends the two graph colours, each kept row's colour and then the spare row's colour (the
// last of row_colours, which holds one per row and the spare row's), as the record's last
// texts, after the channel titles.
void StoreDoseResponseColours(const DoseResponseTableRead& table, const std::vector<wxString>& graph_colours,
                              const std::vector<wxString>& row_colours, COfflineCalcData& record);

// The table as a record gives it back.
struct DoseResponseTableLoad
{
    // The number of rows, 0 for a record with fewer than 13 numbers.
    size_t rows = 0;
    // One per row; 0 for a row whose number the record lacks.
    std::vector<double> concentrations;
    // Whether the record holds row j's number.
    std::vector<bool> has_concentration;
    // One per row; empty for a row whose label the record lacks.
    std::vector<wxString> labels;
    // The two graph colours; empty when the record's texts are too short for colours.
    std::vector<wxString> graph_colours;
    // rows + 1 colours (the spare row's last); empty texts where the record has none.
    std::vector<wxString> row_colours;
};

// Reads the table back; channel_count is the number of channel titles stored after the labels.
DoseResponseTableLoad LoadDoseResponseTable(const COfflineCalcData& record, size_t channel_count);
