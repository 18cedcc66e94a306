// The results summary of a metabolic test: the metric values, the patient panel's rows and
// their optional blood pressure, the test conditions with the channel rows by the count of
// extra parameters, the barometric pressure rule and the escaped subject texts.
#include "CMetabolicSummaryHtml.h"

#include <gtest/gtest.h>

namespace {

// Checks the HTML and the numbers that CMetabolicSummaryHtml::Build makes from one input record.
// Most tests take a fresh record from Inputs(), change the fields one rule depends on and build
// again, so no state passes between tests. Whole strings are compared where the order of rows
// matters, and Has() looks for a fragment where one row matters. The pressure rule is also called
// directly, because its result decides the printed pressure and the volume factor.
CMetabolicSummaryInputs Inputs()
{
    CMetabolicSummaryInputs in;
    in.name = wxT("Ann Lee");
    in.protocol = wxT("Ramp 25 W/min");
    in.sex = wxT("Female");
    in.age = 41;
    in.height = 170;
    in.weight = 62;
    in.average_seconds = 30;
    in.inspired_o2 = 20.93;
    in.inspired_co2 = 0.03;
    in.flow_rate = 0;
    in.test_time = wxDateTime(4, wxDateTime::Mar, 2026, 10, 15, 30);
    return in;
}

bool Has(const wxString& text, const char* part)
{
    return text.Contains(wxString::FromUTF8(part));
}

TEST(MetabolicSummaryHtml, ThePatientPanelInItsOrderWithMetricUnits)
{
    CMetabolicSummaryInputs in = Inputs();
    in.height = 70;
    in.height_in_inches = true;
    in.weight = 180;
    in.weight_in_pounds = true;
    const CMetabolicSummaryHtml s = CMetabolicSummaryHtml::Build(in);
    EXPECT_EQ(s.age, 41);
    // 70 in x 2.54 = 177.8 cm.
    EXPECT_DOUBLE_EQ(s.height_cm, 177.8);
    // The divisor is 2.2 exactly: a finer pound factor such as 2.20462 would give about 81.65
    // instead of 81.8182 and fail here.
    EXPECT_DOUBLE_EQ(s.weight_kg, 180 / 2.2);
    // Height and weight show the converted metric value first, then the number as entered with its
    // own unit.
    EXPECT_EQ(s.patient,
              "<div class='panel panel-primary'>\n<div class='panel-heading'><h3 class='panel-title'>Patient "
              "Information</h3></div>\n<div class='panel-body'><table style='width: 100%;' border='1' "
              "cellpadding='1' cellspacing='1'>\n<tr><td>Name</td><td>Ann Lee</td></tr>\n<tr><td>Age</td><td>41</td>"
              "</tr>\n<tr><td>Sex</td><td>Female</td></tr>\n<tr><td>Height</td><td>177.8 (cm) 70 (in)</td></tr>\n"
              "<tr><td>Weight</td><td>81.8182 (kg) 180 (lb)</td></tr>\n</table></div></div>\n");
    // FormatDate() follows the locale, so the expected text calls it too instead of spelling out a
    // date.
    EXPECT_EQ(s.heading, "<h1>Metabolic Results <small>Date: " + in.test_time.FormatDate() + "</small></h1>\n");
}

TEST(MetabolicSummaryHtml, TheBloodPressureRowOnlyAboveTenBoth)
{
    CMetabolicSummaryInputs in = Inputs();
    in.systolic = 120;
    // A diastolic of exactly 10 is not enough, even beside a systolic of 120.
    in.diastolic = 10;
    EXPECT_FALSE(Has(CMetabolicSummaryHtml::Build(in).patient, "Blood Pressure"));
    in.diastolic = 80;
    // The closing tags belong to the fragment: they prove that this row is the last of the table.
    EXPECT_TRUE(Has(CMetabolicSummaryHtml::Build(in).patient,
                    "<tr><td>Blood Pressure</td><td>120 / 80 </td></tr>\n</table></div></div>\n"));
}

TEST(MetabolicSummaryHtml, TheTestConditionsWithoutAChannel)
{
    CMetabolicSummaryInputs in = Inputs();
    CMetabolicSummaryHtml s = CMetabolicSummaryHtml::Build(in);
    EXPECT_EQ(s.test, "Protocol:\tRamp 25 W/min<br>\nAverage Every:\t30 (sec)<br>\n<table border='1' cellpadding='1' "
                      "cellspacing='1'>\n<tr><td>Insp. O2</td><td>20.93 %</td></tr>\n<tr><td>Insp. CO2</td><td>0.03 "
                      "%</td></tr>\n</table>\n");
    EXPECT_FALSE(s.has_volume_factor);
    // A flow rate of 1 or more has its row, in either mode; a channel with two extra
    // parameters has no rows.
    in.flow_rate = 1.4;
    in.mode = 0;
    in.has_channel = true;
    // Two values are too few; the channel rows appear with three, as the next test shows.
    in.extra_parameters = {745, 22};
    s = CMetabolicSummaryHtml::Build(in);
    // 1.4 is printed as a whole number, and the closing table tag right behind it shows that no
    // channel row follows.
    EXPECT_TRUE(Has(s.test, "<tr><td>Gas Analyzer flow rate</td><td>1 (ml/min)</td></tr>\n</table>\n"));
    EXPECT_FALSE(s.has_volume_factor);
    // Rounded, 0.9 would print as 1, but the raw value is what is compared with 1, so the row is
    // dropped.
    in.flow_rate = 0.9;
    EXPECT_FALSE(Has(CMetabolicSummaryHtml::Build(in).test, "flow rate"));
}

TEST(MetabolicSummaryHtml, TheChannelRowsAndTheVolumeFactor)
{
    CMetabolicSummaryInputs in = Inputs();
    in.has_channel = true;
    // In order: pressure, temperature, humidity. 12.25 is exact in binary, so the expected 12.2
    // relies on a tie rounding to the even digit.
    in.extra_parameters = {745, 21.5, 12.25};
    CMetabolicSummaryHtml s = CMetabolicSummaryHtml::Build(in);
    EXPECT_TRUE(Has(s.test, "<tr><td>Baro. Pressure</td><td>745.0 mmHg</td></tr>\n<tr><td>Insp. Temp</td><td>21.5 "
                            "deg </td></tr>\n<tr><td>Insp. Humidity</td><td>12.2 mmHg</td></tr>\n<tr><td>STPD to "
                            "BTPS</td><td>1.067</td></tr>\n</table>\n"));
    ASSERT_TRUE(s.has_volume_factor);
    // The factor is P / (P - 47): 745 / 698 = 1.0673, shown as 1.067.
    EXPECT_DOUBLE_EQ(s.volume_factor, 745.0 / 698.0);
    // Mode 0 swaps the "Insp." labels of temperature and humidity for "Chamber".
    in.mode = 0;
    s = CMetabolicSummaryHtml::Build(in);
    EXPECT_TRUE(Has(s.test, "<tr><td>Chamber Temp</td><td>21.5 deg </td></tr>\n<tr><td>Chamber Humidity</td>"));

    // Twelve parameters with the eleventh set: the stored pressure, sea level when none was
    // measured.
    in.extra_parameters.assign(12, 0.0);
    // 700 differs from both 745 and 760, so the printed pressure tells which source was used.
    in.extra_parameters[0] = 700;
    in.extra_parameters[11] = 1;
    in.stored_pressure = -1;
    s = CMetabolicSummaryHtml::Build(in);
    EXPECT_TRUE(Has(s.test, "<td>760.0 mmHg</td>"));
    // 760 / (760 - 47) = 1.0659: the factor follows the substituted pressure, not the entered 700.
    EXPECT_TRUE(Has(s.test, "<td>1.066</td>"));
    in.stored_pressure = 745;
    EXPECT_TRUE(Has(CMetabolicSummaryHtml::Build(in).test, "<td>745.0 mmHg</td>"));
    // Eleven parameters: parameter 11 is not there to consult.
    in.extra_parameters.resize(11);
    // The stored pressure is still 745 here, yet the entered 700 is used because the flag at index
    // 11 is gone.
    EXPECT_TRUE(Has(CMetabolicSummaryHtml::Build(in).test, "<td>700.0 mmHg</td>"));
}

TEST(MetabolicSummaryHtml, AnEnteredPressureOf400OrLessCountsAsSeaLevel)
{
    // 47 mmHg would divide by zero, less would turn every volume negative.
    for (double entered : {47.0, 0.0, -5.0, 400.0}) {
        SCOPED_TRACE(entered);
        EXPECT_EQ(CMetabolicSummaryHtml::Pressure({entered, 20, 10}, -1), 760.0);
    }
    // The limit is strict: 400 is replaced, 400.5 is kept unchanged.
    EXPECT_EQ(CMetabolicSummaryHtml::Pressure({400.5, 20, 10}, -1), 400.5);
    // With an empty list there is neither an entered value nor a flag, so the 745 passed as stored
    // pressure is not used.
    EXPECT_EQ(CMetabolicSummaryHtml::Pressure({}, 745), 760.0);
}

TEST(MetabolicSummaryHtml, TheSubjectTextsAreEscaped)
{
    CMetabolicSummaryInputs in = Inputs();
    in.name = wxT("<b>Smith & \"Jones\"</b>");
    in.protocol = wxT("Bruce's <script>");
    in.sex = wxT("M<F");
    const CMetabolicSummaryHtml s = CMetabolicSummaryHtml::Build(in);
    // The ampersand has to be escaped before the other characters; done later, it would turn
    // "&lt;" into "&amp;lt;".
    EXPECT_TRUE(Has(s.patient, "<td>&lt;b&gt;Smith &amp; &quot;Jones&quot;&lt;/b&gt;</td>"));
    EXPECT_TRUE(Has(s.patient, "<td>M&lt;F</td>"));
    EXPECT_TRUE(s.test.StartsWith("Protocol:\tBruce&#39;s &lt;script&gt;<br>\n"));
}

} // namespace
