/*
 * Derives the summary figures of one exercise test from its result rows and writes them beside
 * those of earlier tests as an HTML table. Calculate runs the steps: the searches and the means
 * fill the members, and WriteTable comes last because it prints them. Without a heart-rate channel
 * only the VCO2 at threshold is computed and no table is written. FillRecord copies the figures
 * into a record of the same type as the earlier tests.
 */
#include "CMetabolicResultsTable.h"

#include "CMetabolicSummaryHtml.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int AEROBIC_BASE_ZONE = 1;

const std::vector<std::vector<double>>& RowsOf(const CMetabolicResultsInputs& in)
{
    // Static because a reference to it is returned; a null rows pointer then behaves like a test
    // without rows.
    static const std::vector<std::vector<double>> none;
    return in.rows ? *in.rows : none;
}

// The rows the threshold searches may look at: never more than there are.
size_t SearchRows(const CMetabolicResultsInputs& in)
{
    // A negative limit becomes 0 before the conversion, which would otherwise turn it into a huge
    // count. With 40 rows, a limit of 100 gives 40 and -1 gives 0.
    return std::min(RowsOf(in).size(), size_t(std::max(in.threshold_rows, 0)));
}

int WholeHeartRate(const std::vector<double>& row, const CMetabolicColumns& columns)
{
    // A row without the column hands NaN to the cast, not a 0 that would look like a reading.
    return SaturatingCast<int>(CMetabolicColumns::Cell(row, columns.hr, std::nan("")));
}

// A row of the table: the label, one cell per earlier test, then this test's cell.
template <typename Field, typename Value>
wxString TableRow(const CMetabolicResultsInputs& in, const wxChar* label, const wxChar* earlier_format, Field field,
                  const wxChar* own_format, Value value)
{
    // The strings carry the cell markup: the label opens the first value cell, each earlier format
    // closes its cell and opens the next, and the own format ends the row. A translation therefore
    // has to keep both the markup and the single placeholder.
    wxString row = wxGetTranslation(label);
    const wxString earlier = wxGetTranslation(earlier_format);
    if (in.earlier_tests)
        for (const CSubjectTimedData& test : *in.earlier_tests)
            row += wxString::Format(earlier, field(test));
    return row + wxString::Format(wxGetTranslation(own_format), value);
}

} // namespace

// Whole averaging periods in a minute, rounded down: 15 seconds gives 4, 7 gives 8 and 90 gives 0.
// A period that is 0 or less as an integer also gives 0, which avoids the division by zero.
int CMetabolicResultsTable::RowsPerMinute(double average_seconds)
{
    const int seconds = SaturatingCast<int>(average_seconds);
    return seconds > 0 ? 60 / seconds : 0;
}

CMetabolicResultsTable CMetabolicResultsTable::Calculate(const CMetabolicResultsInputs& in)
{
    CMetabolicResultsTable table;
    // Reads the lower fit line at the threshold: VO2 30, slope 0.9 and intercept 1 give 28. It
    // needs no heart rate, so it is set before the early return.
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

// Takes the first row that lies in the zone, not a mean over the zone. Without such a row the
// three members stay as they were constructed.
void CMetabolicResultsTable::FindAerobicBase(const CMetabolicResultsInputs& in)
{
    const auto& rows = RowsOf(in);
    const size_t zones = in.row_zone ? in.row_zone->size() : 0;
    // Bounded by both lists, since the loop indexes the zones and the rows with the same i.
    const size_t n = std::min(SearchRows(in), zones);
    for (size_t i = 0; i < n; ++i) {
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
    // Stays -1 when there is no positive threshold or no searched row exceeds it.
    m_hr_at_threshold = -1;
    // Written as a negation so that a NaN threshold is turned away too.
    if (!(in.vo2_at_threshold > 0))
        return;
    const auto& rows = RowsOf(in);
    const size_t n = SearchRows(in);
    for (size_t i = 0; i < n; ++i) {
        const int hr = WholeHeartRate(rows[i], in.columns);
        // The NaN fallback compares false, so a row without the column cannot count as the
        // crossing.
        if (CMetabolicColumns::Cell(rows[i], in.columns.rel_vo2, std::nan("")) > in.vo2_at_threshold) {
            // The crossing lies between this row and the one before; the first row has none
            // before it and gives its own heart rate.
            const double before = i > 0 ? double(WholeHeartRate(rows[i - 1], in.columns)) : double(hr);
            // This rate keeps its fraction until the mean is cast, while the one before is already
            // whole: 150 and 153.6 average to 151.8 before the cast.
            const double hr_here = CMetabolicColumns::Cell(rows[i], in.columns.hr, std::nan(""));
            m_hr_at_threshold = SaturatingCast<int>((before + hr_here) * 0.5);
            return;
        }
    }
}

void CMetabolicResultsTable::FindRecoveries(const CMetabolicResultsInputs& in)
{
    const auto& rows = RowsOf(in);
    const int per_minute = RowsPerMinute(in.average_seconds);
    // A period longer than a minute has no row one minute after the peak.
    if (per_minute <= 0 || in.max_hr_row < 0)
        return;
    // At 15 seconds a row and with the peak in row 20, these are rows 24 and 28. The 64-bit sums
    // cannot overflow for a large row number.
    const int64_t one = int64_t(in.max_hr_row) + per_minute;
    const int64_t two = int64_t(in.max_hr_row) + 2 * int64_t(per_minute);
    if (one < int64_t(rows.size())) {
        // The figure is the fall from the maximum, not the rate itself: 180 down to 150 gives 30.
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
    // The order matches the field pointers on the next line; WriteTable repeats the same order.
    const int parameters[4] = {in.columns.rer, in.columns.ree, in.columns.mets, in.columns.ve};
    double* fields[4] = {&m_mean_rer, &m_mean_ree, &m_mean_mets, &m_mean_ve};
    for (size_t k = 0; k < 4; ++k) {
        double value = 0;
        // ToCDouble expects a decimal point in every locale and fails on trailing blanks, hence
        // the strip. Text that is no finite number leaves the member unchanged, which is why the
        // parse goes into a local first.
        if (in.mean_text(parameters[k]).Strip(wxString::both).ToCDouble(&value) && std::isfinite(value))
            *fields[k] = value;
    }
}

void CMetabolicResultsTable::WriteTable(const CMetabolicResultsInputs& in)
{
    m_html = wxT("<br><table border='1' cellpadding='1' cellspacing='1'>");
    m_html += wxT("<tr><th>Calculation</th><th>");
    // Each date closes its heading cell and opens the next, so the columns run from the label
    // through the earlier tests to this test and the units.
    if (in.earlier_tests)
        for (const CSubjectTimedData& test : *in.earlier_tests)
            m_html += test.m_start_time.FormatISODate() + wxT("</th><th>");
    m_html +=
        (in.test_start.IsValid() ? in.test_start.FormatISODate() : wxString()) + wxT("</th><th>Units</th></tr>\n");

    // The first two formats are for earlier tests and leave a new cell open; the other two add the
    // unit and end the row.
    const wxChar* const DECIMAL = wxT("%.1f</td><td>");
    const wxChar* const WHOLE = wxT("%d</td><td>");
    const wxChar* const VOLUME = wxT("%.1f </td><td>ml/kg/min</td></tr>\n");
    const wxChar* const BEATS = wxT("%d </td><td>beats per min</td></tr>\n");
    using T = const CSubjectTimedData&;
    // The lambdas convert to int because the %d placeholder requires exactly that type.
    m_html += TableRow(
        in, wxT("<tr><td>Maximum Heartrate</td><td>"), WHOLE, [](T t) { return int(t.m_max_hr); },
        wxT("%d</td><td>beats per min</td></tr>\n"), in.max_hr);
    m_html += TableRow(
        in, wxT("<tr><td>Heartrate at Threshold</td><td>"), WHOLE, [](T t) { return int(t.m_hr_at_threshold); }, BEATS,
        m_hr_at_threshold);
    m_html += TableRow(
        in, wxT("<tr><td>Heartrate at aerobic base</td><td>"), WHOLE, [](T t) { return int(t.m_hr_at_aerobic_base); },
        BEATS, m_hr_at_aerobic_base);
    m_html += TableRow(
        in, wxT("<tr><td>VO2 max</td><td>"), DECIMAL, [](T t) { return t.m_vo2_max; }, VOLUME, in.max_vo2);
    m_html += TableRow(
        in, wxT("<tr><td>VO2 at Threshold</td><td>"), DECIMAL, [](T t) { return t.m_vo2_at_threshold; }, VOLUME,
        in.vo2_at_threshold);
    m_html += TableRow(
        in, wxT("<tr><td>VO2 at aerobic base</td><td>"), DECIMAL, [](T t) { return t.m_vo2_at_aerobic_base; }, VOLUME,
        m_vo2_at_aerobic_base);
    m_html += TableRow(
        in, wxT("<tr><td>VCO2 max</td><td>"), DECIMAL, [](T t) { return t.m_vco2_max; }, VOLUME, in.max_vco2);
    m_html += TableRow(
        in, wxT("<tr><td>VCO2 at Threshold</td><td>"), DECIMAL, [](T t) { return t.m_vco2_at_threshold; }, VOLUME,
        m_vco2_at_threshold);
    m_html += TableRow(
        in, wxT("<tr><td>VCO2 at aerobic base</td><td>"), DECIMAL, [](T t) { return t.m_vco2_at_aerobic_base; }, VOLUME,
        m_vco2_at_aerobic_base);

    // This test's means as the results grid shows them.
    const int parameters[4] = {in.columns.rer, in.columns.ree, in.columns.mets, in.columns.ve};
    const wxChar* const labels[4] = {wxT("<tr><td>Mean RER</td><td>"), wxT("<tr><td>Mean REE</td><td>"),
                                     wxT("<tr><td>Mean METS</td><td>"), wxT("<tr><td>Mean VE</td><td>")};
    // Member pointers let the loop pick the k-th mean of a record; labels, parameters and pointers
    // have to stay in step.
    double CSubjectTimedData::*const means[4] = {&CSubjectTimedData::m_mean_rer, &CSubjectTimedData::m_mean_ree,
                                                 &CSubjectTimedData::m_mean_mets, &CSubjectTimedData::m_mean_ve};
    for (size_t k = 0; k < 4; ++k) {
        m_html += wxGetTranslation(labels[k]);
        if (in.earlier_tests)
            for (const CSubjectTimedData& test : *in.earlier_tests)
                m_html += wxString::Format(wxGetTranslation(DECIMAL), test.*means[k]);
        // Shows the supplied text itself, not the parsed mean, so a text that is no number still
        // appears. It is escaped because it comes in as plain text.
        const wxString text = in.mean_text ? in.mean_text(parameters[k]) : wxString();
        m_html += CMetabolicSummaryHtml::Escape(text) + wxT("</td><td></td></tr>\n");
    }

    // This test's flag decides on the whole row, so without a recovery of its own the earlier
    // tests' values are left out as well.
    if (m_has_one_minute_recovery)
        m_html += TableRow(
            in, wxT("<tr><td>One Minute Recovery Heartrate</td><td>"), WHOLE,
            [](T t) { return int(t.m_one_minute_recovery_hr); }, BEATS, m_one_minute_recovery);
    if (m_has_two_minute_recovery)
        m_html += TableRow(
            in, wxT("<tr><td>Two Minute Recovery Heartrate</td><td>"), WHOLE,
            [](T t) { return int(t.m_two_minute_recovery_hr); }, BEATS, m_two_minute_recovery);
    m_html += wxT("</table>\n");
}

// Expects the inputs that were given to Calculate: the maxima, the start time and the VO2 at
// threshold come from them, the rest from the members.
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
    // The flags are not copied, so a recovery that was not found goes into the record as the
    // member's initial value.
    test.m_one_minute_recovery_hr = m_one_minute_recovery;
    test.m_two_minute_recovery_hr = m_two_minute_recovery;
}
