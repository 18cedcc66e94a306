// The blood-pressure and metabolic parameter catalogs against their English texts, blanks
// included, and their row counts, decimals and graph ranges.
#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = CZvoOnlineCalcData;

// An expected row names its own index into the catalog's parallel lists, so a table may skip rows
// and still compare the right ones.
struct CatalogRow
{
    int row;
    const char* long_label;
    const char* short_label;
    const char* unit;
    int decimals;
};

// Compared as bytes in brackets, so that every blank counts and shows in a failure.
std::string CatalogBytes(const wxString& text)
{
    return "[" + text.utf8_string() + "]";
}
// Overload for the literals of the tables. With the brackets, "Sel " becomes [Sel ] and differs
// visibly from [Sel].
std::string CatalogBytes(const char* text)
{
    return "[" + std::string(text) + "]";
}

// Rows 0 to 33 in full, then samples from the repeated blocks: 34 opens channel 2, 85 closes
// channel 3, 99 lies inside channel 4 and 111 closes it. Rows skipped here, such as 50, are
// derived by the loops of the blood-pressure test.
const CatalogRow BP_TELLING_ROWS[] = {
    {0, "Beat #(#)", "#", "#", 0},
    {1, "Time(sec)", "Time", "sec", 3},
    {2, "Heart Rate (HR)", "HR", "bpm", 0},
    {3, "Systolic Duration", "DURs", "msec", 3},
    {4, "Diastolic Duration", "DURd", "msec", 3},
    {5, "Cycle Duration", "DURc", "msec", 3},
    {6, "Fill Time", "FillT", "msec", 3},
    {7, "Time:ESP-EDP", "T:ES-ED", "msec", 3},
    {8, "P1:Max Pressure (Pmax)", "P1:Pmax", "mmHg", 3},
    {9, "P1:Min Pressure (Pmin)", "P1:Pmin", "mmHg", 3},
    {10, "P1:Max dP/dt (dPmax)", "P1:dPmax", "mmHg/sec", 3},
    {11, "P1:Min dP/dt (dPmin)", "P1:dPmin", "mmHg/sec", 3},
    {12, "P1:Mean Pressure", "P1:Pmean", "mmHg", 3},
    {13, "P1:MAP", "P1:MAP", "mmHg", 3},
    {14, "P1:Contractility Index", "P1:CI", "#", 3},
    {15, "P1:Relaxation Index", "P1:RI", "#", 3},
    {16, "P1:Pulse Height", "P1:PH", "mmHg", 3},
    {17, "P1:End Systolic Pressure", "P1:ESP", "mmHg", 3},
    {18, "P1:End Diastolic Pressure", "P1:EDP", "mmHg", 3},
    {19, "P1:Developed Pressure", "P1:ESP-EDP", "mmHg", 3},
    {20, "P1:LVEDP", "P1:LVEDP", "mmHg", 3},
    {21, "P1:Notch Pressure", "P1:Notch", "mmHg", 3},
    {22, "P1:Tau Weiss", "P1:Tau W", "msec", 3},
    {23, "P1:Tau Logistic", "P1:Tau L", "msec", 3},
    {24, "P1:Tau Glantz", "P1:Tau G", "msec", 3},
    {25, "P1:Tau Mirsky", "P1:Tau M", "msec", 3},
    {26, "P1:Time To Peak", "P1:TT Peak", "msec", 3},
    {27, "P1:Ejection Time", "P1:ET", "msec", 3},
    {28, "P1:Pct Recovery", "P1:%Rec", "%", 3},
    {29, "P1:Tension Time Index", "P1:TTI", "#", 3},
    {30, "P1:Relaxation Time", "P1:RT", "msec", 3},
    {31, "P1:dPdT A", "P1:dPdT A", "mmHg/sec", 3},
    {32, "P1:dPdT B", "P1:dPdT B", "mmHg/sec", 3},
    {33, "P1:IsoVolumetric Time", "P1:IVT", "msec", 3},
    {34, "P2:Max Pressure (Pmax)", "P2:Pmax", "mmHg", 3},
    {85, "P3:IsoVolumetric Time", "P3:IVT", "msec", 3},
    {99, "P4:Notch Pressure", "P4:Notch", "mmHg", 3},
    {111, "P4:IsoVolumetric Time", "P4:IVT", "msec", 3},
    {112, "Mark: Pressure", "Mark:P", "mmHg", 3},
    {113, "Mark: Temp1", "Mark: Temp1", "degC", 1},
    {114, "Mark: Temp2", "Mark: Temp2", "degC", 1},
    {124, "Mark: Temp12", "Mark: Temp12", "degC", 1},
    {125, "Mark: Activity1", "Mark: Act1", "#", 1},
    {126, "Mark: Activity2", "Mark: Act2", "#", 1},
    {136, "Mark: Activity12", "Mark: Act12", "#", 1},
    {137, "Mark", "Mark", "-", 3},
};

// Compares one row across the four parallel lists. The row number indexes them unchecked, so
// callers must assert the list sizes first; the EXPECT checks let one run report each differing
// column.
void ExpectCatalogRow(const std::vector<wxString>& long_labels, const std::vector<wxString>& short_labels,
                      const std::vector<wxString>& units, const std::vector<int32_t>& decimals, const CatalogRow& r)
{
    // Adds the row number to each failure below, since the compared texts alone do not tell which
    // row they came from; the trace ends with this function.
    SCOPED_TRACE(r.row);
    const size_t i = static_cast<size_t>(r.row);
    EXPECT_EQ(CatalogBytes(long_labels[i]), CatalogBytes(r.long_label));
    EXPECT_EQ(CatalogBytes(short_labels[i]), CatalogBytes(r.short_label));
    EXPECT_EQ(CatalogBytes(units[i]), CatalogBytes(r.unit));
    EXPECT_EQ(decimals[i], r.decimals);
}

} // namespace

// Works in two steps: the literal table pins the channel 1 rows, then a loop compares the other
// channels with those rows. A changed channel 1 label therefore has to change in the table and in
// all four blocks.
TEST(BPAndMetabolicCatalogs, BloodPressureRowsAndTheirChannelBlocks)
{
    // The layout adds up to 138: 8 general rows, 4 channels of 26, 1 mark pressure, 12
    // temperatures, 12 activities and 1 mark. ASSERT ends the test on a wrong count, before
    // operator[] could read past a list.
    ASSERT_EQ(C::NUM_BP_PARAMETERS, 138);
    ASSERT_EQ(C::Online_BP_Long_Labels.size(), 138u);
    ASSERT_EQ(C::Online_BP_Short_Labels.size(), 138u);
    ASSERT_EQ(C::Online_BP_Units.size(), 138u);
    ASSERT_EQ(C::BP_Decimal_Resolution.size(), 138u);
    for (const CatalogRow& r : BP_TELLING_ROWS)
        ExpectCatalogRow(C::Online_BP_Long_Labels, C::Online_BP_Short_Labels, C::Online_BP_Units,
                         C::BP_Decimal_Resolution, r);
    // Rows 34 to 111 repeat rows 8 to 33 with the channel number changed in both labels.
    for (int channel = 2; channel <= 4; ++channel) {
        const std::string from = "P1:";
        const std::string to = "P" + std::to_string(channel) + ":";
        for (size_t k = 0; k < 26; ++k) {
            // Channel 2 with k = 0 gives 8 + 26 + 0 = 34, and channel 4 with k = 25 gives 8 + 78 +
            // 25 = 111, the row before the mark pressure.
            const size_t row = 8 + 26 * static_cast<size_t>(channel - 1) + k;
            SCOPED_TRACE(row);
            const std::string long_label = C::Online_BP_Long_Labels[8 + k].utf8_string();
            const std::string short_label = C::Online_BP_Short_Labels[8 + k].utf8_string();
            // Cutting the three characters of "P1:" and putting the new prefix in front turns
            // "P1:Notch Pressure" of row 21 into "P3:Notch Pressure" for row 73.
            EXPECT_EQ(C::Online_BP_Long_Labels[row].utf8_string(), to + long_label.substr(from.size()));
            EXPECT_EQ(C::Online_BP_Short_Labels[row].utf8_string(), to + short_label.substr(from.size()));
            EXPECT_EQ(C::Online_BP_Units[row], C::Online_BP_Units[8 + k]);
            EXPECT_EQ(C::BP_Decimal_Resolution[row], 3);
        }
    }
    // Temperatures and activities 1 to 12, one digit each; every other row but 0 and 2 has three.
    for (int k = 1; k <= 12; ++k) {
        // k = 1 gives rows 113 and 125, k = 12 gives 124 and 136, so the two groups adjoin without
        // overlap.
        const size_t temp = 112 + static_cast<size_t>(k), act = 124 + static_cast<size_t>(k);
        EXPECT_EQ(C::Online_BP_Long_Labels[temp].utf8_string(), "Mark: Temp" + std::to_string(k));
        EXPECT_EQ(C::Online_BP_Short_Labels[act].utf8_string(), "Mark: Act" + std::to_string(k));
        EXPECT_EQ(C::Online_BP_Units[temp], wxT("degC"));
        EXPECT_EQ(C::Online_BP_Units[act], wxT("#"));
    }
    // Covers the rows the table skips as well: 112 expects 3 digits, 113 and 136 expect 1, and 137
    // is back at 3.
    for (size_t i = 0; i < 138; ++i) {
        const int expected = (i == 0 || i == 2) ? 0 : (i >= 113 && i <= 136) ? 1 : 3;
        EXPECT_EQ(C::BP_Decimal_Resolution[i], expected) << i;
    }
}

// Each row is listed, since this catalog has no repeating blocks to derive. The padding differs
// from label to label and belongs to the expected text, down to the blanks around the unit of row
// 15.
TEST(BPAndMetabolicCatalogs, BreathByBreathRows)
{
    const CatalogRow rows[] = {
        {0, "Sel", "Sel ", "#", 0},
        {1, "Time", " Time ", "sec", 3},
        {2, "Abs.VO2", "Abs.VO2", "L/min", 3},
        {3, "Abs.VCO2", "Abs.VCO2", "L/min", 3},
        {4, "Rel.VO2", "Rel.VO2", "ml/kg/min", 3},
        {5, "Rel.VCO2", "Rel.VCO2", "ml/kg/min", 3},
        {6, "RER", " RER ", "#", 2},
        {7, "REE", " REE ", "kcal/24hrs", 2},
        {8, "METS", " METS ", "#", 2},
        {9, "Min O2 conc", "FeO2Min", "%", 1},
        {10, "Max CO2 conc", "FeCO2Max", "%", 1},
        {11, "TV", " TV ", "L", 2},
        {12, "RR", " RR ", "bpm", 2},
        {13, "Inspired Vol.", " VI ", "L/min", 2},
        {14, "Expired Vol.", "VE", "L/min", 2},
        {15, "Watts", " Watts ", " Watts ", 2},
        {16, "Heart Rate (HR)", "  HR  ", "bpm", 0},
        {17, "Fat %", "Fat %", "%", 1},
        {18, "%Carbs", "%Carbs", "%", 1},
        {19, "Calories", "Calories", "kCal/min", 1},
        {20, "Mark", "Mark", "", 0},
    };
    ASSERT_EQ(C::NUM_MB_PARAMETERS, 21);
    // Ties the table to the catalog: a row added to one and not to the other fails here instead of
    // going uncompared.
    ASSERT_EQ(std::size(rows), 21u);
    ASSERT_EQ(C::Online_MB_Long_Labels.size(), 21u);
    ASSERT_EQ(C::Online_MB_Short_Labels.size(), 21u);
    ASSERT_EQ(C::Online_MB_Units.size(), 21u);
    ASSERT_EQ(C::MB_Decimal_Resolution.size(), 21u);
    for (const CatalogRow& r : rows)
        ExpectCatalogRow(C::Online_MB_Long_Labels, C::Online_MB_Short_Labels, C::Online_MB_Units,
                         C::MB_Decimal_Resolution, r);
}

TEST(BPAndMetabolicCatalogs, MixingChamberRowsAndGraphRanges)
{
    struct McRow
    {
        CatalogRow text;
        // Compared exactly, which works because 1.5 and 0.5, the only fractions in the table, have
        // exact binary forms.
        float top, bottom;
    };
    // A range need not span anything: rows 0, 1 and 19 have equal top and bottom (100, 30 and 0),
    // so a check that expects top above bottom would not fit them.
    const McRow rows[] = {
        {{0, "Sel", "Sel", "#", 0}, 100, 100},
        {{1, "Time", " Time ", "sec", 0}, 30, 30},
        {{2, "Abs.VO2", "VO2", "L/min", 2}, 2, 0},
        {{3, "Abs.VCO2", "VCO2", "L/min", 2}, 2, 0},
        {{4, "Rel.VO2", "Rel.VO2", "ml/kg/min", 2}, 80, 0},
        {{5, "Rel.VCO2", "Rel.VCO2", "ml/kg/min", 2}, 80, 0},
        {{6, "RER", "  RER  ", "#", 2}, 1.5f, 0.5f},
        {{7, "REE", "  REE   ", "kcal/day", 0}, 4000, 0},
        {{8, "METS", "  METS ", "#", 2}, 2000, 0},
        {{9, "%Fat", "%Fat", "%", 1}, 100, 0},
        {{10, "%Carbs", "%Carbs", "%", 1}, 100, 0},
        {{11, "Calories", "Calories", "kCal/min", 1}, 4000, 0},
        {{12, "Min O2 conc", "FeO2", "%", 2}, 21, 11},
        {{13, "Max CO2 conc", "FeCO2", "%", 2}, 10, 0},
        {{14, "Expired Vol.", "  VE  ", "L/min", 1}, 200, 0},
        {{15, "Watts", " Watts ", "Watts", 1}, 1000, 0},
        {{16, "Heart Rate (HR)", "  HR  ", "bpm", 0}, 200, 50},
        {{17, "Resp Rate", "Resp", "bpm", 0}, 20, 0},
        {{18, "Lactate", "Lactate", "#", 1}, 10, 0},
        {{19, "Mark", "Mark", "", 0}, 0, 0},
    };
    ASSERT_EQ(C::NUM_MC_PARAMETERS, 20);
    ASSERT_EQ(std::size(rows), 20u);
    ASSERT_EQ(C::Online_MC_Long_Labels.size(), 20u);
    ASSERT_EQ(C::Online_MC_Short_Labels.size(), 20u);
    ASSERT_EQ(C::Online_MC_Units.size(), 20u);
    ASSERT_EQ(C::MC_Decimal_Resolution.size(), 20u);
    ASSERT_EQ(C::Online_MC_YMAX.size(), 20u);
    ASSERT_EQ(C::Online_MC_YMIN.size(), 20u);
    for (const McRow& r : rows) {
        ExpectCatalogRow(C::Online_MC_Long_Labels, C::Online_MC_Short_Labels, C::Online_MC_Units,
                         C::MC_Decimal_Resolution, r.text);
        // The helper's trace is gone by now, so these checks stream the row number themselves.
        EXPECT_EQ(C::Online_MC_YMAX[static_cast<size_t>(r.text.row)], r.top) << r.text.row;
        EXPECT_EQ(C::Online_MC_YMIN[static_cast<size_t>(r.text.row)], r.bottom) << r.text.row;
    }
    // The two metabolic catalogs spell the fat row and the REE unit differently.
    EXPECT_EQ(C::Online_MB_Long_Labels[17], wxT("Fat %"));
    EXPECT_EQ(C::Online_MC_Long_Labels[9], wxT("%Fat"));
    // Row 7 is REE in both catalogs, "kcal/24hrs" in one and "kcal/day" in the other. Code that
    // matches labels or units across the catalogs by text would miss such pairs.
    EXPECT_NE(C::Online_MB_Units[7], C::Online_MC_Units[7]);
}
