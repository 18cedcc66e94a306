// The summary of an hour of breath rows, one a second (aerobic base, heart rate at the
// threshold, recoveries, the means' texts, the HTML table with three earlier tests), against
// a plain loop over the same columns writing the same cells with snprintf. Microseconds.
#include "CMetabolicResultsTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times a results calculation on synthetic test rows beside a hand-written loop that reads the
// same fixture. The constructor fills the rows, zones and earlier tests once, then points the
// inputs at them, and both benchmarks borrow that one read-only instance. The loop takes its
// limits and threshold from the same inputs, so a change to the fixture shifts both timings.
struct ResultsBench
{
    ResultsBench()
    {
        const CMetabolicColumns c = CMetabolicColumns::ForMode(1);
        rows.assign(3600, std::vector<double>(21, 0.0));
        zones.assign(rows.size(), -1);
        for (size_t i = 0; i < rows.size(); ++i) {
            // Climbs to 1 at row 3000, then falls by 1/1200 a row to about 0.5 at the last one.
            // The peak row thus gives VO2 50, VCO2 51 and heart rate 185, which the maxima set
            // below must match.
            const double ramp = i < 3000 ? double(i) / 3000.0 : 1.0 - double(i - 3000) / 1200.0;
            rows[i][size_t(c.rel_vo2)] = 5 + 45 * ramp;
            rows[i][size_t(c.rel_vco2)] = 4 + 47 * ramp;
            rows[i][size_t(c.hr)] = 70 + 115 * ramp;
            // Zone2 comes late, so that the search walks most of the rows.
            zones[i] = i > 2500 ? 1 : 0;
        }
        for (int k = 0; k < 3; ++k) {
            CSubjectTimedData t;
            t.m_start_time = wxDateTime(wxDateTime::wxDateTime_t(3 + k), wxDateTime::Jan, 2026);
            t.m_max_hr = 180 + k;
            earlier.push_back(t);
        }
        // These pointers refer to this object's own vectors, so a copied ResultsBench would still
        // read the original's data.
        in.rows = &rows;
        in.columns = c;
        in.threshold_rows = 3000;
        in.row_zone = &zones;
        in.average_seconds = 1;
        in.max_hr = 185;
        in.max_hr_row = 3000;
        in.max_vo2 = 50;
        in.max_vco2 = 51;
        in.vo2_at_threshold = 48.5;
        in.lower_fit_slope = 0.9;
        in.lower_fit_intercept = 0.5;
        in.has_hr_channel = true;
        in.test_start = wxDateTime(4, wxDateTime::Mar, 2026);
        in.earlier_tests = &earlier;
        in.mean_text = [](int) { return wxString(wxT("0.91")); };
    }
    std::vector<std::vector<double>> rows;
    std::vector<int> zones;
    std::vector<CSubjectTimedData> earlier;
    CMetabolicResultsInputs in;
};

const ResultsBench& Bench()
{
    // Built on the first call, which both benchmarks make before their timed loop, so filling the
    // rows is not measured.
    static const ResultsBench bench;
    return bench;
}

void MetabolicResultsTable3600(benchmark::State& state)
{
    const ResultsBench& b = Bench();
    for (auto _ : state) {
        CMetabolicResultsTable table = CMetabolicResultsTable::Calculate(b.in);
        CSubjectTimedData record;
        table.FillRecord(record, b.in);
        benchmark::DoNotOptimize(table.m_html.length());
    }
}
BENCHMARK(MetabolicResultsTable3600)->Unit(benchmark::kMicrosecond);

void PlainLoopSameColumns3600(benchmark::State& state)
{
    const ResultsBench& b = Bench();
    const std::vector<std::vector<double>>& rows = b.rows;
    const CMetabolicColumns& c = b.in.columns;
    for (auto _ : state) {
        int base_hr = -1;
        double base_vo2 = 0;
        // Stops at the first zone 1 row, 2501, where the heart rate of 165.9 is cut to 165.
        for (int i = 0; i < b.in.threshold_rows; ++i)
            if (b.zones[size_t(i)] == 1) {
                base_hr = int(rows[size_t(i)][size_t(c.hr)]);
                base_vo2 = rows[size_t(i)][size_t(c.rel_vo2)];
                break;
            }
        int at_hr = -1;
        // Starts at 1 because the crossing also reads the row before it.
        for (int i = 1; i < b.in.threshold_rows; ++i)
            if (rows[size_t(i)][size_t(c.rel_vo2)] > b.in.vo2_at_threshold) {
                // Only the earlier heart rate is truncated before averaging: 181 and about 181.2
                // give 181.1, stored as 181.
                at_hr = int((int(rows[size_t(i) - 1][size_t(c.hr)]) + rows[size_t(i)][size_t(c.hr)]) * 0.5);
                break;
            }
        // Rows 3060 and 3120 must exist, as the index is not checked. Their heart rates, 179.25
        // and 173.5, give drops of 6 and 12.
        const int one = b.in.max_hr - int(rows[size_t(b.in.max_hr_row + 60)][size_t(c.hr)]);
        const int two = b.in.max_hr - int(rows[size_t(b.in.max_hr_row + 120)][size_t(c.hr)]);
        double mean = 0;
        // Parses the same text that the fixture's mean_text returns, so the loop pays for a
        // text-to-number conversion too.
        std::sscanf("0.91", "%lf", &mean);
        // The same cells: 15 rows of a label, three earlier cells and this test's.
        std::string html;
        char cell[64];
        for (int row = 0; row < 15; ++row) {
            html += "<tr><td>label</td><td>";
            for (const CSubjectTimedData& t : b.earlier) {
                std::snprintf(cell, sizeof cell, "%.1f</td><td>", double(t.m_max_hr));
                html += cell;
            }
            std::snprintf(cell, sizeof cell, "%d %d %d %.1f %.1f</td></tr>\n", base_hr, at_hr, one + two, base_vo2,
                          mean);
            html += cell;
        }
        benchmark::DoNotOptimize(html.length());
    }
}
BENCHMARK(PlainLoopSameColumns3600)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
