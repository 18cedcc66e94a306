// The body of an analysis results table: units row, cycle rows and statistics rows.
#pragma once

#include <wx/string.h>

#include <bitset>
#include <cstdint>
#include <vector>

// The texts of every cell of the results grid as the fill writes them, with the row labels
// of the units and cycle rows. Column 0 is "Sel" (parameter 0), column k the k-th shown
// parameter of the display mask. A cycle row shorter than a parameter, or a cycle without a
// text, gives an empty cell that is not counted; a parameter's text column (of the blood
// pressure, metabolic and electroretinogram modules) is that parameter's own column.
class CResultsTableBody
{
public:
    using Mask = std::bitset<256>;
    // The blank row and the "#", "Mean", "SD", "Max" and "Min" rows.
    static constexpr int NUM_STATISTICS_ROWS = 6;

    // What a fill reads; the containers are the dialog's own and must outlive the fill.
    struct Source
    {
        const std::vector<std::vector<double>>* values = nullptr;
        const std::vector<wxString>* texts = nullptr;
        const std::vector<wxString>* units = nullptr;
        // Check marks of the cycle list; a missing entry is an unchecked cycle.
        std::vector<bool> checked;
        int num_cycles = 0;
        int num_parameters = 0;
        // num_parameters digit counts; none gives 0 digits.
        const int32_t* decimals = nullptr;
        Mask display_mask;
        Mask no_value_mask;
        int time_display_mode = 0;
        int64_t start_date_time = INT64_MIN;
        int analysis_type = 0;
    };

    // The parameter of the type whose cells are the cycles' texts, or -1.
    static int TextParameter(int analysis_type);
    // The parameters with a column, column 0 first: bit 0 always, bits from N never.
    static std::vector<int> ShownParameters(const Mask& display_mask, int num_parameters);

    // Rebuilds every cell; with_statistics adds the six statistics rows under the cycles.
    void Fill(const Source& source, bool with_statistics);

    const wxString& Cell(int row, int column) const
    {
        return m_cells[size_t(row) * size_t(m_columns) + size_t(column)];
    }

    int m_units_row = 0;
    int m_rows = 0;
    int m_columns = 0;
    // m_rows x m_columns texts, row after row.
    std::vector<wxString> m_cells;
    // The labels of the units row ("units") and of the cycle rows (their numbers from 1); the
    // statistics rows keep the grid's own.
    std::vector<wxString> m_row_labels;

private:
    // What a column shows and how its numbers are written.
    struct ResultsColumn
    {
        enum Kind
        {
            SEL,
            TIME,
            NUMBER,
            TEXT
        };
        Kind kind = NUMBER;
        int parameter = 0;
        int decimals = 0;
        bool no_value = false;
    };

    wxString& At(int row, int column) { return m_cells[size_t(row) * size_t(m_columns) + size_t(column)]; }
    std::vector<ResultsColumn> ColumnsOf(const Source& source, const std::vector<int>& shown) const;
    void WriteUnitsRow(const Source& source, const std::vector<int>& shown);
    void WriteStatisticsLabels(int first);
    void WriteCycleCell(const Source& source, const ResultsColumn& column, int cycle, int k);
    void WriteStatistics(const Source& source, const ResultsColumn& column, int k);
    int Decimals(const Source& source, int parameter) const;
};
