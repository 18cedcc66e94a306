// The parameter catalogs of the calcium-transient, ECG, evoked-potential and
// electroretinogram analyses: every entry of every table as the modules show it, blanks
// included, and their English texts under another interface language.
#include "CZvoOnlineCalcData.h"

#include "ModuleCatalogTable.h"
#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <vector>

namespace {

using C = CZvoOnlineCalcData;

using WaveformCatalog = onlinecalctest::ModuleCatalog;

// Gives the expected contents of the four parameter catalogs, one row for each parameter index.
// The position in the list is the index that the other checks use: " Max " stands fourth among the
// calcium transients, so it is entry 3 of their label tables. A new parameter therefore has to be
// inserted at its own index, since a row put elsewhere shifts every row after it.
const std::vector<WaveformCatalog>& WaveformCatalogs()
{
    // Each catalog holds a name, the parameter count, pointers to the long labels, short labels,
    // units and decimals, and then the expected rows with their columns in that same order. The
    // pointers refer to the live static tables of the class, so the checks see their present
    // contents and not a copy. A null pointer marks a column the catalog does not list, and its
    // rows then hold null in the same place: the ECG rows have no unit, the electroretinogram rows
    // no long label. An empty text is different: it expects a blank entry in a table that exists.
    static const std::vector<WaveformCatalog> catalogs = {
        {"calcium transients",
         C::NUM_CA_PARAMETERS,
         &C::Online_CA_Long_Labels,
         &C::Online_CA_Short_Labels,
         &C::Online_CA_Units,
         &C::CA_Decimal_Resolution,
         {
             {"Cycle #(#)", "#", "#", 0},
             {"Time(sec)", "Time", "sec", 3},
             {"Frequency", "Freq", "bpm", 0},
             {" Max ", " Max ", "uM", 3},
             {" Min ", " Min ", "uM", 3},
             {"Max Slope", "Max Slope", "uM/sec", 3},
             {"Min Slope", "Min Slope", "uM/sec", 3},
             {"Mean ", "Mean ", "uM", 3},
             {"Pulse Amplitude", "Amplitude", "uM", 3},
             {"Rise Time", "Rise", "msec", 3},
             {"Fall Time", "Fall", "msec", 3},
             {"Cycle Duration", "Period", "msec", 3},
             {"Area", "Area", "uM*sec", 3},
             {"Tau Weiss", "Tau W", "msec", 3},
             {"Tau Logistic", "Tau L", "msec", 3},
             {"Tau Glantz", "Tau G", "msec", 3},
             {"Tau Mirsky", "Tau M", "msec", 3},
             {"dPdT A", "dPdT A", "uM/sec", 3},
             {"dPdT B", "dPdT B", "uM/sec", 3},
         }},
        {"ECG",
         C::NUM_ECG_PARAMETERS,
         &C::Online_ECG_Long_Labels,
         &C::Online_ECG_Short_Labels,
         nullptr,
         &C::ECG_Decimal_Resolution,
         {
             {"Beat #(#)", "#", nullptr, 0},
             {"Time @R", "Time @R", nullptr, 3},
             {"Heart Rate ", "HR", nullptr, 0},
             {"R-R Interval", "R-R Interval", nullptr, 3},
             {"Delta RR ", "Delta RR ", nullptr, 3},
             {"PR", "PR", nullptr, 3},
             {"QRS", "QRS", nullptr, 3},
             {"QT", "QT", nullptr, 3},
             {"QTc", "QTc", nullptr, 3},
             {"QR", "QR", nullptr, 3},
             {"ST", "ST", nullptr, 3},
             {"T Duration", "T Duration", nullptr, 3},
             {"P Duration", "P Duration", nullptr, 3},
             {"TP Duration", "TP Duration", nullptr, 3},
             {"P Amplitude", "P Amp.", nullptr, 3},
             {"Q Amplitude", "Q Amp.", nullptr, 3},
             {"R Amplitude", "R Amp.", nullptr, 3},
             {"S Amplitude", "S Amp.", nullptr, 3},
             {"T Amplitude", "T Amp.", nullptr, 3},
             {"ST Height", "ST Ht.", nullptr, 3},
             {"QR Amp.", "QR Amp.", nullptr, 3},
             {"T Area", "T Area", nullptr, 3},
             {"QAT", "QAT", nullptr, 3},
             {"QATN", "QATN", nullptr, 3},
             {"Max dRdt", "Max dRdt", nullptr, 3},
             {"Pb-R Interval", "Pb-R", nullptr, 3},
             {"P-R Interval", "P-R", nullptr, 3},
             {"Pe-R Interval", "Pe-R", nullptr, 3},
             {"Qb-R Interval", "Qb-R", nullptr, 3},
             {"Q-R Interval", "Q-R", nullptr, 3},
             {"S-R Interval", "S-R", nullptr, 3},
             {"Se-R Interval", "Se-R", nullptr, 3},
             {"Tb-R Interval", "Tb-R", nullptr, 3},
             {"T-R Interval", "T-R", nullptr, 3},
             {"Te-R Interval", "Te-R", nullptr, 3},
             {"IsoElectric Amp", "IsoAmp", nullptr, 3},
         }},
        {"evoked potentials",
         C::NUM_ERP_PARAMETERS,
         &C::Online_ERP_Long_Labels,
         nullptr,
         nullptr,
         &C::ERP_Decimal_Resolution,
         {
             {"Stim #(#)", nullptr, nullptr, 0},
             {"Max", nullptr, nullptr, 3},
             {"Time @Max", nullptr, nullptr, 3},
             {"Min", nullptr, nullptr, 3},
             {"Time @Min ", nullptr, nullptr, 3},
             {"Max-Min", nullptr, nullptr, 3},
             {"C1 val", nullptr, nullptr, 3},
             {"C1 time", nullptr, nullptr, 3},
             {"C2 val", nullptr, nullptr, 3},
             {"C2 time", nullptr, nullptr, 3},
             {"C3 val", nullptr, nullptr, 3},
             {"C3 time", nullptr, nullptr, 3},
             {"C4 val", nullptr, nullptr, 3},
             {"C4 time", nullptr, nullptr, 3},
             {"C5 val", nullptr, nullptr, 3},
             {"C5 time", nullptr, nullptr, 3},
             {"C6 val", nullptr, nullptr, 3},
             {"C6 time", nullptr, nullptr, 3},
         }},
        {"electroretinogram",
         C::NUM_ERG_PARAMETERS,
         nullptr,
         &C::Online_ERG_Short_Labels,
         &C::Online_ERG_Units,
         &C::ERG_Decimal_Resolution,
         {
             {nullptr, "Sel #(#)", "#", 0}, {nullptr, "B-wave", "uV", 3}, {nullptr, "T(B)", "ms", 3},
             {nullptr, "A-wave", "uV", 3},  {nullptr, "T(A)", "ms", 3},   {nullptr, "Delay BS", "ms", 3},
             {nullptr, "Notes", "", 0},     {nullptr, "P1", "uV", 3},     {nullptr, "T(P1)", "ms", 3},
             {nullptr, "N2", "uV", 3},      {nullptr, "T(N2)", "ms", 3},  {nullptr, "P3", "uV", 3},
             {nullptr, "T(P3)", "ms", 3},   {nullptr, "N4", "uV", 3},     {nullptr, "T(N4)", "ms", 3},
             {nullptr, "P5", "uV", 3},      {nullptr, "T(P5)", "ms", 3},  {nullptr, "N6", "uV", 3},
             {nullptr, "T(N6)", "ms", 3},   {nullptr, "P7", "uV", 3},     {nullptr, "T(P7)", "ms", 3},
             {nullptr, "N8", "uV", 3},      {nullptr, "T(N8)", "ms", 3},  {nullptr, "P9", "uV", 3},
             {nullptr, "T(P9)", "ms", 3},   {nullptr, "N10", "uV", 3},    {nullptr, "T(N10)", "ms", 3},
             {nullptr, "P11", "uV", 3},     {nullptr, "T(P11)", "ms", 3},
         }},
    };
    // The list is a local static, built once on the first call, so the reference stays valid after
    // the return. Spaces inside the quotes, as in " Max " or "Heart Rate ", are part of the
    // expected text and must not be trimmed.
    return catalogs;
}

} // namespace

// The units list of the calcium transients holds one unit for each of the 19 parameters,
// so that a results table shows its units row.
TEST(WaveformModuleCatalogs, EveryEntryOfEveryTable)
{
    // One pass covers all four catalogs, so a module added to the list above is checked here
    // without another test.
    for (const WaveformCatalog& catalog : WaveformCatalogs())
        onlinecalctest::ExpectCatalog(catalog);
    // Compares the two tables with each other and not with a number, so a label added without its
    // unit fails here even if both the count and the expected rows were changed to match.
    EXPECT_EQ(C::Online_CA_Units.size(), C::Online_CA_Long_Labels.size());
    // Entry 6 is "Notes", the one electroretinogram row whose unit is blank. The blank has to stay
    // in the table as a placeholder: dropping it would move the unit of P1 and of every later
    // entry up by one.
    EXPECT_TRUE(C::Online_ERG_Units[6].empty());
}

// The catalogs were built at program load, before any message catalog: under another
// interface language the lookup translates while the tables keep their English texts.
TEST(WaveformModuleCatalogs, StayEnglishUnderAnotherInterfaceLanguage)
{
    // The translation is tied to the lifetime of this object, so it has to stay in scope until the
    // last check of the test.
    zvotest::ScopedTestCatalog catalog;
    // Stops the test when the catalog cannot be loaded. Without a translation the lookups below
    // would return their English keys and say nothing about the tables.
    ASSERT_TRUE(catalog.Loaded());
    // The two lookups prove that a translation is active for texts the tables really hold. Without
    // them the checks that follow would also pass when nothing is translated. The key must match
    // exactly, with its spaces: " Max " and "Max" are different messages.
    EXPECT_EQ(_(" Max "), " Maximum ");
    EXPECT_EQ(_("bpm"), "S/min");
    // The same texts read from the tables are still the English ones, for a long label, a short
    // label and a unit. Code that wants them translated has to look them up when it shows them.
    EXPECT_EQ(C::Online_CA_Long_Labels[3], " Max ");
    EXPECT_EQ(C::Online_CA_Short_Labels[3], " Max ");
    EXPECT_EQ(C::Online_CA_Units[2], "bpm");
}
