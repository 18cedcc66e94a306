// The parameter catalogs of the spike, lymphatic-contraction, action-potential,
// dose-response and respiratory analyses: every entry of every table, and their English
// texts under another interface language.
#include "CZvoOnlineCalcData.h"

#include "ModuleCatalogTable.h"
#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <vector>

namespace {

using C = CZvoOnlineCalcData;

using onlinecalctest::ModuleCatalog;

// The list is built on the first call, when a test runs, and lives until the program ends, so the
// reference stays valid. It holds the addresses of the module tables and not copies, so a check
// reads them as they are at that moment.
const std::vector<ModuleCatalog>& ModuleCatalogs()
{
    // The values are positional: name, count, long labels, short labels, units, decimals, entries.
    // A null table and a null column in the entries must go together, because the check skips a
    // null table but builds a string from each entry's text for any other. The order of the
    // entries is the index order of the tables, and blanks count, as in " Max ".
    static const std::vector<ModuleCatalog> catalogs = {
        {"spikes",
         C::NUM_NEURO_PARAMETERS,
         &C::Online_NEURO_Long_Labels,
         nullptr,
         &C::Online_NEURO_Units,
         &C::NEURO_Decimal_Resolution,
         {
             {"Type", nullptr, "", 0},
             {"Height", nullptr, "Volts", 3},
             {"Width", nullptr, "\xC2\xB5s", 3},
             {"B:Freq", nullptr, "Hz", 3},
             {"S:Freq", nullptr, "Hz", 3},
             {"R:Freq", nullptr, "Hz", 3},
             {"B:Period", nullptr, "ms", 3},
             {"S:Period", nullptr, "ms", 3},
             {"R:Period", nullptr, "ms", 3},
             {"B:Count", nullptr, "#", 0},
             {"S:Count", nullptr, "#", 0},
             {"R:Count", nullptr, "#", 0},
         }},
        {"lymphatic contractions",
         C::NUM_LC_PARAMETERS,
         &C::Online_LC_Long_Labels,
         nullptr,
         &C::Online_LC_Units,
         &C::LC_Decimal_Resolution,
         {
             {"#", nullptr, "#", 0},
             {"Time", nullptr, "hh::mm::ss", 3},
             {"Period", nullptr, "sec", 3},
             {"Inst.Freq", nullptr, "#/min", 3},
             {"Sys. Dur", nullptr, "sec", 3},
             {"Dias. Dur", nullptr, "sec", 3},
             {"Cycle Dur.", nullptr, "sec", 3},
             {"Amp", nullptr, "mN", 3},
             {"dFdT max", nullptr, "mN/sec", 3},
             {"dFdT min", nullptr, "mN/sec", 3},
             {"Amp*Inst.Freq", nullptr, "mN/min", 3},
             {"Sys Area", nullptr, "mN.sec", 3},
             {"Dias. Area", nullptr, "mN.sec", 3},
         }},
        {"action potentials",
         C::NUM_AP_PARAMETERS,
         &C::Online_AP_Long_Labels,
         &C::Online_AP_Short_Labels,
         &C::Online_AP_Units,
         &C::AP_Decimal_Resolution,
         {
             {"Cycle #(#)", "#", "#", 0},
             {"Time(sec)", "Time", "sec", 3},
             {"Period", "Period", "sec", 3},
             {"Frequency", "Freq.", "bpm", 3},
             {" Max ", " Max ", "mV", 3},
             {" Min ", " Min ", "mV", 3},
             {" EDV ", " EDV ", "mV", 3},
             {"Plateau", "Plto", "mV", 3},
             {"Max dAdt", "Max dAdt", "mV/sec", 3},
             {"Min dAdt", "Min dAdt", "mV/sec", 3},
             {"Amp", "Amp", "mV", 3},
             {"Rec1", "Rec1", "ms", 3},
             {"Rec2", "Rec2", "ms", 3},
             {"Rec3", "Rec3", "ms", 3},
             {"Rise Time", "Rise", "ms", 3},
             {"Duration", "Dur.", "ms", 3},
         }},
        {"dose response",
         C::NUM_DR_PARAMETERS,
         &C::Online_DR_Long_Labels,
         &C::Online_DR_Short_Labels,
         nullptr,
         &C::DR_Decimal_Resolution,
         {
             {"Sel #(#)", "Sel #(#)", nullptr, 0},
             {"Concentration", "Conc.", nullptr, 3},
             {"Baseline", "Baseline", nullptr, 3},
             {"Response", "Response", nullptr, 3},
             {"Residue", "Residue", nullptr, 3},
             {"Num_Sel", "Num_Sel", nullptr, 0},
             {"StdDev", "StdDev", nullptr, 3},
         }},
        {"respiration",
         C::NUM_RESP_PARAMETERS,
         &C::Online_RESP_Long_Labels,
         &C::Online_RESP_Short_Labels,
         &C::Online_RESP_Units,
         &C::RESP_Decimal_Resolution,
         {
             {"Cycle #(#)", "#", "#", 0},
             {"Time(sec)", "Time", "sec", 3},
             {"Rate", "Rate", "bpm", 0},
             {"Minute Vol (VE)", "VE", "Liters", 3},
             {"Tidal Vol.", "VT", "Liters", 3},
             {"Peak Inspiratory Flow", "PIF", "L/sec", 3},
             {"Peak Expiratory Flow", "PEF", "L/sec", 3},
             {"Inspiration Time", "Insp. T", "sec", 3},
             {"Expiration Time", "Exp T", "sec", 3},
             {"Fractional Inspiratory Time", "FIT", "#", 3},
             {"Apneic Time", "Apneic T", "sec", 3},
             {"Dynamic Compliance", "Compliance", "Liters/mmHg", 3},
             {"Dynamic Resistance", "Resistance", "mmHg.s/Liters", 3},
             {"Dynamic Conductance", "Conductance", "Liters/mmHg.s", 3},
         }},
    };
    return catalogs;
}

TEST(AnalysisModuleCatalogs, EveryEntryOfEveryTable)
{
    // An ASSERT that fails inside the check leaves only that function, so the loop still goes on
    // to the other modules and one run reports on all of them.
    for (const ModuleCatalog& catalog : ModuleCatalogs())
        onlinecalctest::ExpectCatalog(catalog);
    // The micro sign is one character, U+00B5.
    ASSERT_EQ(C::Online_NEURO_Units[2].length(), 2u);
    // Entry 2 is the unit of Width. Its two characters are the micro sign and "s"; had the two
    // UTF-8 bytes of the sign been taken as separate characters, the length would be 3. The length
    // is asserted first because this line indexes the text.
    EXPECT_EQ(static_cast<wchar_t>(C::Online_NEURO_Units[2][0]), L'\u00B5');
}

// The catalogs were built at program load, before any message catalog: under another
// interface language the lookup translates while the tables keep their English texts.
TEST(AnalysisModuleCatalogs, StayEnglishUnderAnotherInterfaceLanguage)
{
    zvotest::ScopedTestCatalog catalog;
    // Without a loaded catalog the lookup returns its own argument, and the English texts found in
    // the tables would then prove nothing.
    ASSERT_TRUE(catalog.Loaded());
    // These lookups show that the texts checked below do have a translation that differs from the
    // English.
    EXPECT_EQ(_("Height"), wxString::FromUTF8("H\xC3\xB6he"));
    EXPECT_EQ(_(L"\u00B5s"), "Mikrosekunden");
    EXPECT_EQ(_("Cycle Dur."), "Zyklusdauer");
    // The blanks are part of the lookup key, so the text must be given exactly as the table holds
    // it.
    EXPECT_EQ(_(" Max "), " Maximum ");
    EXPECT_EQ(_("Conc."), "Konz.");
    EXPECT_EQ(_("Minute Vol (VE)"), "Atemminutenvolumen (VE)");
    // One key serves two tables: "bpm" is the unit of the action potential frequency and of the
    // respiration rate, and both are checked below.
    EXPECT_EQ(_("bpm"), "S/min");
    // From here on the stored tables are read directly, without a lookup. Each index is the place
    // of the entry in the list above, so label 1 of the spikes is "Height", and a reordered
    // catalog needs new indexes here too.
    EXPECT_EQ(C::Online_NEURO_Long_Labels[1], "Height");
    // The expected text is built from a wide literal, so the comparison does not depend on how the
    // current locale would decode bytes beyond ASCII.
    EXPECT_EQ(C::Online_NEURO_Units[2], wxString(L"\u00B5s"));
    EXPECT_EQ(C::Online_LC_Long_Labels[6], "Cycle Dur.");
    // The long and the short label of this entry are the same text in two separate tables, so each
    // is checked on its own.
    EXPECT_EQ(C::Online_AP_Long_Labels[4], " Max ");
    EXPECT_EQ(C::Online_AP_Short_Labels[4], " Max ");
    EXPECT_EQ(C::Online_AP_Units[3], "bpm");
    EXPECT_EQ(C::Online_DR_Short_Labels[1], "Conc.");
    EXPECT_EQ(C::Online_RESP_Long_Labels[3], "Minute Vol (VE)");
    EXPECT_EQ(C::Online_RESP_Units[2], "bpm");
}

} // namespace
