// The pressure-volume loop parameter catalog: its four tables entry by entry, their English
// texts under another interface language, and the readers that take their texts.
#include "CAcquisitionSettings.h"
#include "CZvoOnlineCalcData.h"

#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <string>
#include <vector>

namespace {

using C = CZvoOnlineCalcData;

struct Entry
{
    const char* long_label;
    const char* short_label;
    const char* unit;
    int decimals;
};

const Entry CATALOG[] = {
    {"Beat #(#)", " # ", "#", 0},
    {"Time(sec)", "Time", "sec", 3},
    {"Heart Rate (HR)", " HR  ", "bpm", 0},
    {"End Systolic Pressure (ESP)", " ESP ", "mmHg", 3},
    {"End Diastolic Pressure (EDP)", " EDP ", "mmHg", 3},
    {"Max Pressure (Pmax)", "Pmax ", "mmHg", 3},
    {"Min Pressure (Pmin)", "Pmin ", "mmHg", 3},
    {"Max dP/dt (dPmax)", "dPmax", "mmHg/sec", 3},
    {"MIn dP/dt (dPmin)", "dPmin", "mmHg/sec", 3},
    {"Max Volume (Vmax)", "Vmax ", "uL", 3},
    {"Min Volume (Vmin)", "Vmin ", "uL", 3},
    {"End Systolic Volume (ESV)", " ESV ", "uL", 3},
    {"End Diastolic Volume (EDV)", " EDV ", "uL", 3},
    {"Stroke Volume (SV)", " SV  ", "uL", 3},
    {"Cardiac Output (CO)", " CO  ", "ul/min", 3},
    {"Ejection Fraction (EF)", " EF  ", "%", 3},
    {"Stroke Work (SW)", " SW  ", "mJoules", 3},
    {"Max Power (maxPwr)", "maxPwr", "mWatt", 3},
    {"Preload Adjusted Max Power (plPwr)", "plPwr", "mWatt/(uL*uL)", 3},
    {"Arterial Elastance (EA)", "  EA   ", "mmHg/uL", 3},
    {"Pressure Volume Area (PVA)", "  PVA  ", "mJoules", 3},
    {"Potential Energy (PE)", "  PE   ", "mJoules", 3},
    {"Efficiency (Eff)", "  Eff  ", "%", 3},
    {"Tau Weiss", "Tau Weiss", "msec", 3},
    {"Tau Logistic", "Tau Logistic", "msec", 3},
    {"Tau Glantz", "Tau Glantz", "msec", 3},
    {"Tau Mirsky", "Tau Mirsky", "msec", 3},
    {"P@dP/dt max", "P@dP/dt max", "mmHg", 3},
    {"P@dV/dt max", "P@dV/dt max", "mmHg", 3},
    {"P@dP/dt min", "P@dP/dt min", "mmHg", 3},
    {"P@dV/dt min", "P@dV/dt min", "mmHg", 3},
};

TEST(PVLoopCatalog, EveryEntryOfTheFourTables)
{
    ASSERT_EQ(C::NUM_PVLOOP_PARAMETERS, 31);
    ASSERT_EQ(std::size(CATALOG), 31u);
    ASSERT_EQ(C::Online_PVLOOP_Long_Labels.size(), 31u);
    ASSERT_EQ(C::Online_PVLOOP_Short_Labels.size(), 31u);
    ASSERT_EQ(C::Online_PVLOOP_Units.size(), 31u);
    ASSERT_EQ(C::PVLOOP_Decimal_Resolution.size(), 31u);
    for (size_t i = 0; i < std::size(CATALOG); ++i) {
        SCOPED_TRACE(i);
        // Compared as bytes, so that every blank of the short labels counts.
        EXPECT_EQ(C::Online_PVLOOP_Long_Labels[i].utf8_string(), CATALOG[i].long_label);
        EXPECT_EQ("[" + C::Online_PVLOOP_Short_Labels[i].utf8_string() + "]",
                  "[" + std::string(CATALOG[i].short_label) + "]");
        EXPECT_EQ(C::Online_PVLOOP_Units[i].utf8_string(), CATALOG[i].unit);
        EXPECT_EQ(C::PVLOOP_Decimal_Resolution[i], CATALOG[i].decimals);
        EXPECT_FALSE(C::Online_PVLOOP_Long_Labels[i].empty());
        EXPECT_FALSE(C::Online_PVLOOP_Short_Labels[i].empty());
        EXPECT_FALSE(C::Online_PVLOOP_Units[i].empty());
    }
}

// The catalog is built at program load, before any message catalog exists: with another
// interface language the lookup translates, the tables keep their English texts.
TEST(PVLoopCatalog, StaysEnglishUnderAnotherInterfaceLanguage)
{
    zvotest::ScopedTestCatalog catalog;
    ASSERT_TRUE(catalog.Loaded());
    EXPECT_EQ(_("Heart Rate (HR)"), "Herzfrequenz (HF)");
    EXPECT_EQ(_(" HR  "), " HF  ");
    EXPECT_EQ(_("bpm"), "S/min");
    EXPECT_EQ(_("%"), "Prozent");
    EXPECT_EQ(C::Online_PVLOOP_Long_Labels[2], "Heart Rate (HR)");
    EXPECT_EQ(C::Online_PVLOOP_Short_Labels[2], " HR  ");
    EXPECT_EQ(C::Online_PVLOOP_Short_Labels[0], " # ");
    EXPECT_EQ(C::Online_PVLOOP_Units[2], "bpm");
    EXPECT_EQ(C::Online_PVLOOP_Units[9], "uL");
    EXPECT_EQ(C::Online_PVLOOP_Units[15], "%");
    EXPECT_EQ(C::Online_PVLOOP_Units[22], "%");

    // A computed channel fed by the online calculation is titled in English too.
    CAcquisitionSettings settings;
    CChannelUnitsSettings units;
    units.SetTitle(wxT("LVP"));
    settings.m_ain_calibration = {units};
    CChannelUnitsSettings target;
    EXPECT_EQ(settings.GetCompChannelSettings(22213, 0, &target).m_title, " HR  (LVP)");
    EXPECT_EQ(target.m_units, "bpm");
}

// The volume unit a user chooses goes into the reader's own copy of the units.
TEST(PVLoopCatalog, AReaderThatRewritesItsUnitsLeavesTheCatalogAlone)
{
    std::vector<wxString> units = C::Online_PVLOOP_Units;
    for (wxString& unit : units)
        unit.Replace(wxT("uL"), wxT("mL"));
    EXPECT_EQ(units[9], "mL");
    EXPECT_EQ(units[18], "mWatt/(mL*mL)");
    std::vector<wxString> second = C::Online_PVLOOP_Units;
    EXPECT_EQ(second[9], "uL");
    EXPECT_EQ(C::Online_PVLOOP_Units[18], "mWatt/(uL*uL)");
}

// Command ids 22212 to 22230 add a computed channel of function type 100 fed by output
// 1 to 19 of the online calculation: its title is the short label and its unit the
// catalog's, by output number.
TEST(PVLoopCatalog, FeedChannelsTakeTheirTitleAndUnitFromTheCatalog)
{
    CAcquisitionSettings settings;
    CChannelUnitsSettings pressure;
    pressure.SetTitle(wxT("Pressure"));
    pressure.m_units = wxT("mmHg");
    CChannelUnitsSettings volume;
    volume.SetTitle(wxT("Volume"));
    volume.m_units = wxT("RVU");
    settings.m_ain_calibration = {pressure, volume};
    struct Case
    {
        int id;
        int source;
        int subtype;
        const char* title;
        const char* unit;
    };
    const Case cases[] = {
        {22212, 0, 1, "Time(Pressure)", "sec"},
        {22213, 0, 2, " HR  (Pressure)", "bpm"},
        {22219, 1, 8, "dPmin(Volume)", "mmHg/sec"},
        {22222, 1, 11, " ESV (Volume)", "uL"},
        {22225, 1, 14, " CO  (Volume)", "ul/min"},
        {22226, 0, 15, " EF  (Pressure)", "%"},
        {22229, 0, 18, "plPwr(Pressure)", "mWatt/(uL*uL)"},
        {22230, 1, 19, "  EA   (Volume)", "mmHg/uL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CChannelUnitsSettings units;
        units.m_units = wxT("old");
        const CCompChannelSettings channel = settings.GetCompChannelSettings(c.id, c.source, &units);
        EXPECT_EQ(channel.m_function_type, 100);
        EXPECT_EQ(channel.m_subtype, c.subtype);
        EXPECT_EQ(channel.m_title.utf8_string(), c.title);
        EXPECT_EQ(units.m_units, c.unit);
        EXPECT_EQ(units.m_default_units, c.unit);
    }
}

} // namespace
