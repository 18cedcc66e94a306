// The summary values of an analysed exercise test and their HTML results table, with one
// column per earlier test of the subject.
#pragma once

#include "CMetabolicColumns.h"
#include "CSubjectTimedData.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <vector>

// What one pass reads of the analysis: the rows, the threshold and the zones as the dialog
// computed them.
struct CMetabolicResultsInputs
{
    const std::vector<std::vector<double>>* rows = nullptr;
    CMetabolicColumns columns;
    // The rows the threshold and aerobic-base searches look at, from the first.
    int threshold_rows = 0;
    // The zone of each row, 0 to 4, -1 for none.
    const std::vector<int>* row_zone = nullptr;
    // The length of one averaging period in seconds.
    double average_seconds = 1;
    int max_hr = 0;
    int max_hr_row = 0;
    double max_vo2 = 0;
    double max_vco2 = 0;
    // 0 when no threshold was found.
    double vo2_at_threshold = 0;
    double lower_fit_slope = 0;
    double lower_fit_intercept = 0;
    bool has_hr_channel = false;
    wxDateTime test_start;
    const std::vector<CSubjectTimedData>* earlier_tests = nullptr;
    // The text of the results grid's Mean row in the column of a catalog parameter; empty
    // where the grid shows no such column.
    std::function<wxString(int parameter)> mean_text;
};

// One pass of the summary. Every value is computed afresh, so that a pass never reports
// numbers of an earlier, longer recording as this test's.
class CMetabolicResultsTable
{
public:
    static CMetabolicResultsTable Calculate(const CMetabolicResultsInputs& in);

    // The test's fields of the subject record; age, height and weight stay.
    void FillRecord(CSubjectTimedData& test, const CMetabolicResultsInputs& in) const;

    // Empty without a heart-rate channel.
    wxString m_html;
    // -1 without a threshold or a row above it.
    int m_hr_at_threshold = -1;
    // The first threshold-search row in Zone2; -1 and 0 when there is none.
    int m_hr_at_aerobic_base = -1;
    double m_vo2_at_aerobic_base = 0;
    double m_vco2_at_aerobic_base = 0;
    // On the lower V-slope line at the threshold's VO2.
    double m_vco2_at_threshold = 0;
    double m_mean_rer = 0;
    double m_mean_ree = 0;
    double m_mean_mets = 0;
    double m_mean_ve = 0;
    // The maximum heart rate less the heart rate one and two minutes later; 0 and false
    // where the recording ends first or a period lasts longer than a minute.
    int m_one_minute_recovery = 0;
    int m_two_minute_recovery = 0;
    bool m_has_one_minute_recovery = false;
    bool m_has_two_minute_recovery = false;
    // The Mean row's texts of RER, REE, METS and VE as the grid shows them.
    wxString m_mean_texts[4];

    // Rows per minute of recovery: 60 / whole seconds of a period, 0 above a minute.
    static int RowsPerMinute(double average_seconds);

private:
    void FindAerobicBase(const CMetabolicResultsInputs& in);
    void FindHeartRateAtThreshold(const CMetabolicResultsInputs& in);
    void FindRecoveries(const CMetabolicResultsInputs& in);
    void ReadMeans(const CMetabolicResultsInputs& in);
    void WriteTable(const CMetabolicResultsInputs& in);
};
