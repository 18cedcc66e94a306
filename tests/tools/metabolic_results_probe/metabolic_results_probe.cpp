// "metabolic_results_probe" reads passes from standard input, all into one subject record:
// first the number of passes, then per pass a line "<n> <threshold rows> <average seconds>
// <max hr> <max hr row> <max VO2> <max VCO2> <threshold VO2> <slope> <intercept> <hr channel
// 0/1> <earlier tests>", n lines "<VO2> <VCO2> <heart rate> <zone>", one line per earlier test
// "<day of January 2026> <max hr> <mean RER>" and a line of the four Mean-row texts (RER,
// REE, METS, VE; "-" for an empty cell). Per pass it prints "record" with the record's
// fields after the pass and "html" with the table on one line (line feeds as "|").
#include "CMetabolicResultsTable.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main()
{
    int passes = 0;
    if (!(std::cin >> passes))
        return 2;
    CSubjectTimedData record;
    for (int p = 0; p < passes; ++p) {
        size_t n = 0;
        int hr_channel = 0;
        size_t earlier_count = 0;
        CMetabolicResultsInputs in;
        in.columns = CMetabolicColumns::ForMode(0);
        if (!(std::cin >> n >> in.threshold_rows >> in.average_seconds >> in.max_hr >> in.max_hr_row >> in.max_vo2 >>
              in.max_vco2 >> in.vo2_at_threshold >> in.lower_fit_slope >> in.lower_fit_intercept >> hr_channel >>
              earlier_count))
            return 2;
        std::vector<std::vector<double>> rows(n, std::vector<double>(20, 0.0));
        std::vector<int> zones(n, -1);
        for (size_t i = 0; i < n; ++i)
            if (!(std::cin >> rows[i][size_t(in.columns.rel_vo2)] >> rows[i][size_t(in.columns.rel_vco2)] >>
                  rows[i][size_t(in.columns.hr)] >> zones[i]))
                return 2;
        std::vector<CSubjectTimedData> earlier(earlier_count);
        for (CSubjectTimedData& t : earlier) {
            int day = 0;
            if (!(std::cin >> day >> t.m_max_hr >> t.m_mean_rer))
                return 2;
            t.m_start_time = wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Jan, 2026, 9, 0, 0);
        }
        std::string texts[4];
        for (std::string& text : texts) {
            if (!(std::cin >> text))
                return 2;
            if (text == "-")
                text.clear();
        }
        in.rows = &rows;
        in.row_zone = &zones;
        in.has_hr_channel = hr_channel != 0;
        in.test_start = wxDateTime(4, wxDateTime::Mar, 2026, 10, 15, 30);
        in.earlier_tests = &earlier;
        in.mean_text = [&](int parameter) {
            const int order[4] = {in.columns.rer, in.columns.ree, in.columns.mets, in.columns.ve};
            for (size_t k = 0; k < 4; ++k)
                if (order[k] == parameter)
                    return wxString::FromUTF8(texts[k]);
            return wxString();
        };
        const CMetabolicResultsTable table = CMetabolicResultsTable::Calculate(in);
        table.FillRecord(record, in);
        std::printf("record %d %d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %d %d\n", record.m_max_hr,
                    record.m_hr_at_threshold, record.m_hr_at_aerobic_base, record.m_vo2_at_aerobic_base,
                    record.m_vco2_at_aerobic_base, record.m_vco2_at_threshold, record.m_mean_rer, record.m_mean_ree,
                    record.m_mean_mets, record.m_mean_ve, record.m_one_minute_recovery_hr,
                    record.m_two_minute_recovery_hr);
        wxString html = table.m_html;
        html.Replace(wxT("\n"), wxT("|"));
        std::printf("html %s\n", static_cast<const char*>(html.utf8_str()));
    }
    return 0;
}
