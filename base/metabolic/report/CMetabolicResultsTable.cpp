/*
 * Works out a test's threshold, aerobic-base, recovery and mean values from the analysed rows and
 * sets them beside the subject's earlier tests in an HTML table. Calculate fills a fresh object
 * step by step: the searches and the means come first, because the table writer reads the fields
 * they leave. Without a heart-rate channel it stops after the VCO2 at threshold, and the table
 * text stays empty. FillRecord then copies the results into a subject record, the same type the
 * earlier columns are read from.
 */
#include "CMetabolicResultsTable.h"

#include "CMetabolicSummaryHtml.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Zones count from 0, so 1 is the second zone, the one headed Zone2 in the zone table.
constexpr int AEROBIC_BASE_ZONE = 1;
// Fallback for a cell without a value. Comparisons with NaN using > are false, so such a row can't
// count as lying above the threshold.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// A null rows pointer reads as an empty recording. The empty vector is static because a reference
// to it is returned; otherwise the result refers to the caller's vector and holds only as long as
// that does.
const std::vector<std::vector<double>>& RowsOf(const CMetabolicResultsInputs& in)
{
    static const std::vector<std::vector<double>> none;
    return in.rows ? *in.rows : none;
}

// The rows the threshold searches may look at: never more than there are.
size_t SearchRows(const CMetabolicResultsInputs& in)
{
    // The negative case is cut to 0 before the cast, as -1 turned into size_t would be a huge
    // count. With 300 rows, a threshold_rows of 500 gives 300 and one of -1 gives 0.
    return std::min(RowsOf(in).size(), size_t(std::max(in.threshold_rows, 0)));
}

int WholeHeartRate(const std::vector<double>& row, const CMetabolicColumns& columns)
{
    return SaturatingCast<int>(CMetabolicColumns::Cell(row, columns.hr, NOT_A_NUMBER));
}

// The table as UTF-8 text: each literal and format passes through the message catalog once
// per pass, and the cells are written with the C library's formatting, which a table of
// a few hundred cells needs no more than.
class HtmlText
{
public:
    // A translated literal or format in the catalog's language, as UTF-8.
    static std::string Translated(const wxChar* text) { return std::string(wxGetTranslation(text).utf8_str()); }
    // The two overloads differ in more than type: narrow text is appended as it stands, while a
    // wide literal is looked up in the message catalog first. Dates, grid texts and already
    // translated pieces must therefore come as std::string.
    void Add(const std::string& text) { m_text += text; }
    void Add(const wxChar* literal) { m_text += Translated(literal); }
    // The value goes to a C variadic call that doesn't convert it, so its type must fit the
    // format: int for %d, double for %.1f. That is why the field lambdas for heart rates cast to
    // int.
    template <typename Value> void Format(const std::string& format, Value value)
    {
        char cell[128];
        // The return value is the length the full text would have needed, not what was stored. It
        // is capped at 127, the buffer less its terminator; a negative result (a formatting
        // failure) adds nothing.
        const int n = std::snprintf(cell, sizeof cell, format.c_str(), value);
        if (n > 0)
            m_text.append(cell, size_t(std::min(n, int(sizeof cell) - 1)));
    }
    wxString Text() const { return wxString::FromUTF8(m_text.data(), m_text.size()); }

private:
    std::string m_text;
};

// A row of the table: the label, one cell per earlier test, then this test's cell.
template <typename Field, typename Value>
void TableRow(HtmlText& html, const CMetabolicResultsInputs& in, const wxChar* label, const std::string& earlier,
              Field field, const std::string& own, Value value)
{
    // The label opens the first value cell, and the earlier format closes its own cell and opens
    // the next, so any number of earlier tests chains up. The own format must end the row. With
    // earlier values 180 and 175 and an own value of 170, the cells read 180, 175, 170, then the
    // unit.
    html.Add(label);
    if (in.earlier_tests)
        for (const CSubjectTimedData& test : *in.earlier_tests)
            html.Format(earlier, field(test));
    html.Format(own, value);
}

} // namespace

// The integer division rounds down: 15 s gives 4 rows, 25 s gives 2 and 90 s gives 0. Testing for
// more than 0 first keeps a period of zero seconds from dividing by zero.
int CMetabolicResultsTable::RowsPerMinute(double average_seconds)
{
    const int seconds = SaturatingCast<int>(average_seconds);
    return seconds > 0 ? 60 / seconds : 0;
}

CMetabolicResultsTable CMetabolicResultsTable::Calculate(const CMetabolicResultsInputs& in)
{
    CMetabolicResultsTable table;
    // Needs no heart rate, so it is set ahead of the early return. For a VO2 of 20, a slope of 0.9
    // and an intercept of 1 it is 19.
    table.m_vco2_at_threshold = in.vo2_at_threshold * in.lower_fit_slope + in.lower_fit_intercept;
    if (!in.has_hr_channel)
        return table;
    table.FindAerobicBase(in);
    table.FindHeartRateAtThreshold(in);
    table.FindRecoveries(in);
    table.ReadMeans(in);
    table.WriteTable(in);
    return table;
}

void CMetabolicResultsTable::FindAerobicBase(const CMetabolicResultsInputs& in)
{
    const auto& rows = RowsOf(in);
    const size_t zones = in.row_zone ? in.row_zone->size() : 0;
    // The zone list may be shorter than the rows or absent, so the loop stops at the smaller count
    // and both index accesses stay in range.
    const size_t n = std::min(SearchRows(in), zones);
    for (size_t i = 0; i < n; ++i) {
        // The first match wins: the heart rate, VO2 and VCO2 all come from that one row, and later
        // rows of the zone are not looked at.
        if ((*in.row_zone)[i] != AEROBIC_BASE_ZONE)
            continue;
        m_hr_at_aerobic_base = WholeHeartRate(rows[i], in.columns);
        m_vo2_at_aerobic_base = CMetabolicColumns::Cell(rows[i], in.columns.rel_vo2);
        m_vco2_at_aerobic_base = CMetabolicColumns::Cell(rows[i], in.columns.rel_vco2);
        return;
    }
}

void CMetabolicResultsTable::FindHeartRateAtThreshold(const CMetabolicResultsInputs& in)
{
    m_hr_at_threshold = -1;
    // Written as a negated comparison so that NaN is turned away along with 0 and negative values,
    // leaving the -1 marker.
    if (!(in.vo2_at_threshold > 0))
        return;
    const auto& rows = RowsOf(in);
    const size_t n = SearchRows(in);
    for (size_t i = 0; i < n; ++i) {
        // Strictly above: a row exactly at the threshold is passed over. The negation also skips
        // rows whose VO2 is NaN.
        if (!(CMetabolicColumns::Cell(rows[i], in.columns.rel_vo2, NOT_A_NUMBER) > in.vo2_at_threshold))
            continue;
        // The crossing lies between this row and the one before; the first row has none
        // before it and gives its own heart rate.
        const double here = CMetabolicColumns::Cell(rows[i], in.columns.hr, NOT_A_NUMBER);
        // The earlier heart rate is made whole before averaging, while this row's keeps its
        // fraction. With 141 before and 144 here the mean is 142.5, which is then cast to int.
        const double before =
            i > 0 ? double(WholeHeartRate(rows[i - 1], in.columns)) : double(SaturatingCast<int>(here));
        m_hr_at_threshold = SaturatingCast<int>((before + here) * 0.5);
        return;
    }
}

void CMetabolicResultsTable::FindRecoveries(const CMetabolicResultsInputs& in)
{
    const auto& rows = RowsOf(in);
    const int per_minute = RowsPerMinute(in.average_seconds);
    // A period longer than a minute has no row one minute after the peak.
    if (per_minute <= 0 || in.max_hr_row < 0)
        return;
    // Summed in 64 bits so that a large row index can't overflow. With 15 s periods and the peak
    // in row 40, the two rows are 44 and 48.
    const int64_t one = int64_t(in.max_hr_row) + per_minute;
    const int64_t two = int64_t(in.max_hr_row) + 2 * int64_t(per_minute);
    // Each minute is checked by itself, since a recording may reach the first row and end before
    // the second. Both drops are taken from the peak: 180 falling to 150 and then 130 gives 30 and
    // 50.
    if (one < int64_t(rows.size())) {
        m_one_minute_recovery = in.max_hr - WholeHeartRate(rows[size_t(one)], in.columns);
        m_has_one_minute_recovery = true;
    }
    if (two < int64_t(rows.size())) {
        m_two_minute_recovery = in.max_hr - WholeHeartRate(rows[size_t(two)], in.columns);
        m_has_two_minute_recovery = true;
    }
}

void CMetabolicResultsTable::ReadMeans(const CMetabolicResultsInputs& in)
{
    if (!in.mean_text)
        return;
    // The order RER, REE, METS, VE is shared with the target fields, m_mean_texts, and the labels
    // and member pointers in WriteTable. Change them together, or values land under the wrong
    // label.
    const int parameters[4] = {in.columns.rer, in.columns.ree, in.columns.mets, in.columns.ve};
    double* fields[4] = {&m_mean_rer, &m_mean_ree, &m_mean_mets, &m_mean_ve};
    for (size_t k = 0; k < 4; ++k) {
        // The text is kept even when it isn't a number, because the table prints it as it is; only
        // the numeric field then stays 0.
        m_mean_texts[k] = in.mean_text(parameters[k]);
        double value = 0;
        // ToCDouble expects a decimal point whatever the locale and fails on an empty text or
        // trailing characters. The finite check keeps a parsed infinity or NaN out of the record.
        if (wxString(m_mean_texts[k]).Strip(wxString::both).ToCDouble(&value) && std::isfinite(value))
            *fields[k] = value;
    }
}

void CMetabolicResultsTable::WriteTable(const CMetabolicResultsInputs& in)
{
    HtmlText html;
    html.Add(wxT("<br><table border='1' cellpadding='1' cellspacing='1'>"));
    html.Add(wxT("<tr><th>Calculation</th><th>"));
    if (in.earlier_tests)
        for (const CSubjectTimedData& test : *in.earlier_tests)
            html.Add(std::string(test.m_start_time.FormatISODate().utf8_str()) + "</th><th>");
    // An unset start time gives an empty heading cell, so the columns still line up with the rows
    // below.
    html.Add(std::string(in.test_start.IsValid() ? in.test_start.FormatISODate().utf8_str() : "") +
             "</th><th>Units</th></tr>\n");

    // Translated once here rather than per cell. The first two formats end by opening the next
    // cell, for earlier tests; the other two write the unit and close the row, for this test.
    const std::string decimal = HtmlText::Translated(wxT("%.1f</td><td>"));
    const std::string whole = HtmlText::Translated(wxT("%d</td><td>"));
    const std::string volume = HtmlText::Translated(wxT("%.1f </td><td>ml/kg/min</td></tr>\n"));
    const std::string beats = HtmlText::Translated(wxT("%d </td><td>beats per min</td></tr>\n"));
    using T = const CSubjectTimedData&;
    TableRow(
        html, in, wxT("<tr><td>Maximum Heartrate</td><td>"), whole, [](T t) { return int(t.m_max_hr); },
        HtmlText::Translated(wxT("%d</td><td>beats per min</td></tr>\n")), in.max_hr);
    TableRow(
        html, in, wxT("<tr><td>Heartrate at Threshold</td><td>"), whole, [](T t) { return int(t.m_hr_at_threshold); },
        beats, m_hr_at_threshold);
    TableRow(
        html, in, wxT("<tr><td>Heartrate at aerobic base</td><td>"), whole,
        [](T t) { return int(t.m_hr_at_aerobic_base); }, beats, m_hr_at_aerobic_base);
    TableRow(
        html, in, wxT("<tr><td>VO2 max</td><td>"), decimal, [](T t) { return t.m_vo2_max; }, volume, in.max_vo2);
    TableRow(
        html, in, wxT("<tr><td>VO2 at Threshold</td><td>"), decimal, [](T t) { return t.m_vo2_at_threshold; }, volume,
        in.vo2_at_threshold);
    TableRow(
        html, in, wxT("<tr><td>VO2 at aerobic base</td><td>"), decimal, [](T t) { return t.m_vo2_at_aerobic_base; },
        volume, m_vo2_at_aerobic_base);
    TableRow(
        html, in, wxT("<tr><td>VCO2 max</td><td>"), decimal, [](T t) { return t.m_vco2_max; }, volume, in.max_vco2);
    TableRow(
        html, in, wxT("<tr><td>VCO2 at Threshold</td><td>"), decimal, [](T t) { return t.m_vco2_at_threshold; }, volume,
        m_vco2_at_threshold);
    TableRow(
        html, in, wxT("<tr><td>VCO2 at aerobic base</td><td>"), decimal, [](T t) { return t.m_vco2_at_aerobic_base; },
        volume, m_vco2_at_aerobic_base);

    // This test's means as the results grid shows them.
    const wxChar* const labels[4] = {wxT("<tr><td>Mean RER</td><td>"), wxT("<tr><td>Mean REE</td><td>"),
                                     wxT("<tr><td>Mean METS</td><td>"), wxT("<tr><td>Mean VE</td><td>")};
    // Member pointers let one loop read the matching mean from each earlier record.
    double CSubjectTimedData::*const means[4] = {&CSubjectTimedData::m_mean_rer, &CSubjectTimedData::m_mean_ree,
                                                 &CSubjectTimedData::m_mean_mets, &CSubjectTimedData::m_mean_ve};
    for (size_t k = 0; k < 4; ++k) {
        html.Add(labels[k]);
        if (in.earlier_tests)
            for (const CSubjectTimedData& test : *in.earlier_tests)
                html.Format(decimal, test.*means[k]);
        // Grid text is not under this code's control as a formatted number is, so it is escaped.
        // The unit cell stays blank.
        html.Add(std::string(CMetabolicSummaryHtml::Escape(m_mean_texts[k]).utf8_str()) + "</td><td></td></tr>\n");
    }

    // This test's flag decides for the whole row: when its recording ends too early, the earlier
    // tests' recoveries are left out as well.
    if (m_has_one_minute_recovery)
        TableRow(
            html, in, wxT("<tr><td>One Minute Recovery Heartrate</td><td>"), whole,
            [](T t) { return int(t.m_one_minute_recovery_hr); }, beats, m_one_minute_recovery);
    if (m_has_two_minute_recovery)
        TableRow(
            html, in, wxT("<tr><td>Two Minute Recovery Heartrate</td><td>"), whole,
            [](T t) { return int(t.m_two_minute_recovery_hr); }, beats, m_two_minute_recovery);
    html.Add(std::string("</table>\n"));
    m_html = html.Text();
}

// Takes the inputs again because the maxima, the start time and the threshold VO2 are not kept in
// this object; pass the same ones Calculate was given. Markers are copied too: -1 for a heart rate
// not found, and 0 for a missing recovery, whose flag is not stored.
void CMetabolicResultsTable::FillRecord(CSubjectTimedData& test, const CMetabolicResultsInputs& in) const
{
    test.m_start_time = in.test_start;
    test.m_vo2_at_threshold = in.vo2_at_threshold;
    test.m_max_hr = in.max_hr;
    test.m_hr_at_threshold = m_hr_at_threshold;
    test.m_hr_at_aerobic_base = m_hr_at_aerobic_base;
    test.m_vo2_max = in.max_vo2;
    test.m_vo2_at_aerobic_base = m_vo2_at_aerobic_base;
    test.m_vco2_max = in.max_vco2;
    test.m_vco2_at_threshold = m_vco2_at_threshold;
    test.m_vco2_at_aerobic_base = m_vco2_at_aerobic_base;
    test.m_mean_rer = m_mean_rer;
    test.m_mean_ree = m_mean_ree;
    test.m_mean_mets = m_mean_mets;
    test.m_mean_ve = m_mean_ve;
    test.m_one_minute_recovery_hr = m_one_minute_recovery;
    test.m_two_minute_recovery_hr = m_two_minute_recovery;
}
