// The pure parts of the metabolic set-up and the protocol editor: channel roles found from
// titles, the stage grid's rows in and out, and the unit rules of the subject fields.
#include "CMetabolicChannelRoles.h"
#include "CMetabolicSetupUnits.h"
#include "CProtocolStageRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds the channel-to-text map for titles and, in the second test, for units. The map sorts by
// channel, so the order in which a case lists its pairs has no effect.
std::map<int, wxString> Titles(const std::vector<std::pair<int, const char*>>& titles)
{
    std::map<int, wxString> map;
    for (const auto& [channel, title] : titles)
        map[channel] = wxString::FromUTF8(title);
    return map;
}

TEST(MetabolicChannelRoles, FromTitles)
{
    // Each title is tried for volume first, then CO2, then O2, and a role already taken is passed
    // over. Since "CO2" contains "O2", a second CO2 title falls through to the O2 role. Matching
    // is by part of a word and depends on case: "hypoxy" holds "oxy", while "VOLUME" and "OXYGEN"
    // match nothing.
    const struct
    {
        const char* what;
        std::vector<std::pair<int, const char*>> titles;
        // The expected channel for each role, -1 for none. Where several titles qualify the lowest
        // index wins: of O2 titles on 9 and 3, channel 3 is taken.
        int co2, o2, volume;
    } cases[] = {
        {"no titles", {}, -1, -1, -1},
        {"nothing qualifies", {{3, "ECG"}, {5, "Pressure"}}, -1, -1, -1},
        {"each role by its word", {{0, "Flow Volume"}, {1, "CO2"}, {2, "O2"}}, 1, 2, 0},
        {"lower-case words", {{4, "vol"}, {6, "co2 %"}, {7, "o2 %"}}, 6, 7, 4},
        {"the long words", {{1, "carbon dioxide"}, {2, "Oxygen"}, {3, "Tidal Vol"}}, 1, 2, 3},
        {"oxy in lower case", {{8, "hypoxy"}}, -1, 8, -1},
        {"a second CO2 title takes the O2 role", {{1, "CO2"}, {2, "CO2 raw"}}, 1, 2, -1},
        {"volume wins over O2 in one title", {{1, "O2 volume"}, {2, "O2"}}, -1, 2, 1},
        {"volume wins over CO2 in one title", {{1, "CO2 vol"}, {2, "CO2"}}, 2, -1, 1},
        {"the first qualifying channel by index", {{9, "O2 b"}, {3, "O2 a"}, {12, "Vol 2"}, {10, "Vol 1"}}, -1, 3, 10},
        {"a later volume title after the first", {{1, "Vol"}, {2, "Volume 2"}, {3, "O2"}}, -1, 3, 1},
        {"case matters: Co2 holds only o2", {{1, "VOLUME"}, {2, "Co2"}, {3, "OXYGEN"}}, -1, 2, -1},
        {"computed channel indices", {{2000, "VO2"}, {2001, "Vol"}}, -1, 2000, 2001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CMetabolicChannelRoles roles = CMetabolicChannelRoles::FromTitles(Titles(c.titles));
        EXPECT_EQ(roles.m_co2, c.co2);
        EXPECT_EQ(roles.m_o2, c.o2);
        EXPECT_EQ(roles.m_volume, c.volume);
        EXPECT_EQ(roles.m_heart_rate, -1) << "never from titles";
        EXPECT_EQ(roles.m_energy, -1);
        EXPECT_EQ(roles.m_resp_rate, -1);
    }
}

// Where no title names a role, a channel whose units are of its kind takes it; a role
// neither fills stays empty, and Missing() names it.
TEST(MetabolicChannelRoles, ByUnitsWhereNoTitleFills)
{
    // Units are consulted only for roles that the titles left open, and only on channels that hold
    // no role yet. In the case with two %O2 channels, channel 0 is already CO2 by its title, so O2
    // goes to channel 1.
    const struct
    {
        const char* what;
        std::vector<std::pair<int, const char*>> titles;
        // Case and blanks in a unit do not matter, so "% o2" counts as O2, but a bare "%" and
        // "%SpO2" do not. Litres and millilitres are volumes; a unit per second or minute is a
        // flow and fills nothing.
        std::vector<std::pair<int, const char*>> units;
        int co2, o2, volume;
        // The text of Missing(): one line per empty role in the fixed order O2, CO2, volume, with
        // no line break at the end, and empty when all three are filled.
        const char* missing;
    } cases[] = {
        {"the pulse oximeter alone fills nothing",
         {{0, "Raw Ch 1"}, {1, "Raw Ch 2"}},
         {{0, "mV"}, {1, "%"}},
         -1,
         -1,
         -1,
         "No O2 channel\nNo CO2 channel\nNo volume channel"},
        {"the gas module's units",
         {{0, "Raw Ch 1"}, {1, "Raw Ch 2"}, {2, "Raw Ch 3"}, {3, "Raw Ch 4"}},
         {{0, "mV"}, {1, "%O2"}, {2, "%CO2"}, {3, "mmHg"}},
         2,
         1,
         -1,
         "No volume channel"},
        {"a flow is no volume; litres are",
         {{0, "Raw Ch 1"}, {1, "Raw Ch 2"}, {2, "Raw Ch 3"}},
         {{0, "L/s"}, {1, "l/min"}, {2, "mL"}},
         -1,
         -1,
         2,
         "No O2 channel\nNo CO2 channel"},
        {"a saturation is no O2 concentration",
         {{0, "Raw Ch 1"}, {1, "Raw Ch 2"}},
         {{0, "%SpO2"}, {1, "% o2"}},
         -1,
         1,
         -1,
         "No CO2 channel\nNo volume channel"},
        {"a title's choice stands; units fill only what is left",
         {{0, "O2"}, {1, "Raw Ch 2"}, {2, "Raw Ch 3"}, {3, "Tidal Vol"}},
         {{0, "mV"}, {1, "%O2"}, {2, "% CO2"}, {3, "V"}},
         2,
         0,
         3,
         ""},
        {"a channel holding a title's role takes no unit's role",
         {{0, "CO2"}, {1, "Raw Ch 2"}},
         {{0, "%O2"}, {1, "%O2"}},
         0,
         1,
         -1,
         "No volume channel"},
        {"the first channel of the kind by index",
         {{4, "a"}, {2, "b"}, {7, "c"}},
         {{4, "litres"}, {2, "l"}, {7, "%CO2"}},
         7,
         -1,
         2,
         "No O2 channel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both entry points have to agree on these three roles, whichever one the caller uses.
        for (const bool rates : {false, true}) {
            const auto titles = Titles(c.titles);
            const auto units = Titles(c.units);
            const CMetabolicChannelRoles roles = rates ? CMetabolicChannelRoles::GuessFromTitles(titles, units)
                                                       : CMetabolicChannelRoles::FromTitles(titles, units);
            EXPECT_EQ(roles.m_co2, c.co2);
            EXPECT_EQ(roles.m_o2, c.o2);
            EXPECT_EQ(roles.m_volume, c.volume);
            EXPECT_EQ(roles.Missing(), wxString::FromUTF8(c.missing));
        }
    }
}

TEST(ProtocolStageRow, GridRowsKeepEveryStage)
{
    // The grid has 20 spare rows beyond the stages but at least 100 rows in total: 80 stages still
    // fit the minimum, 81 need 81 + 20 = 101.
    const struct
    {
        size_t stages;
        int rows;
    } cases[] = {{0, 100}, {1, 100}, {80, 100}, {81, 101}, {100, 120}, {250, 270}};
    for (const auto& c : cases)
        EXPECT_EQ(CProtocolStageRow::GridRows(c.stages), c.rows) << c.stages << " stages";
}

TEST(ProtocolStageRow, FormatCells)
{
    // A negative fourth value means "not set" for the bikes and the ergometer and gives an empty
    // cell. On a treadmill it is a real speed and is printed, so -1 appears as text there.
    const struct
    {
        const char* what;
        CMetabolicProtocolStage stage;
        MET_PROTOCOL_EQUIPMENT equipment;
        // Used as the decimal separator in the cells; whole values are printed without one, 9.0 as
        // "9".
        wxUniChar separator;
        std::vector<std::string> cells;
    } cases[] = {
        {"treadmill", {3, 9.0f, 14.0f, 3.4f}, MET_TREADMILL, '.', {"3", "9", "14", "3.4"}},
        {"treadmill keeps a negative speed", {1, 0.5f, 0.0f, -1.0f}, MET_TREADMILL, '.', {"1", "0.5", "0", "-1"}},
        {"bike without cadence", {2, 4.0f, 150.0f, -1.0f}, MET_BIKE, '.', {"2", "4", "150", ""}},
        {"bike with cadence", {2, 4.0f, 150.0f, 60.0f}, MET_BIKE_CADENCE, '.', {"2", "4", "150", "60"}},
        {"ergometer", {5, 12.25f, 200.0f, -2.0f}, MET_ERGOMETER, '.', {"5", "12.25", "200", ""}},
        {"the user's separator", {1, 1.5f, 2.5f, 1.7f}, MET_TREADMILL, ',', {"1", "1,5", "2,5", "1,7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CProtocolStageRow::Cells cells = CProtocolStageRow::Format(c.stage, c.equipment, c.separator);
        // The loop runs over the cells that Format returns, so each case has to list a string for
        // every one of them.
        for (size_t k = 0; k < cells.size(); ++k)
            EXPECT_EQ(cells[k].ToStdString(), c.cells[k]) << "cell " << k;
    }
}

TEST(ProtocolStageRow, ParseCells)
{
    // An empty cell among the first three rejects the row, whereas text without a number in them
    // reads as 0. The first three also accept trailing text, "2.5min" as 2.5; the fourth has to be
    // a number and nothing else, so "5 rpm" and "1e" leave it unset at -1.
    const struct
    {
        const char* what;
        std::vector<const char*> cells;
        // With a comma as separator a point ends the number, so "1.5" reads as 1 and the row is
        // still accepted.
        wxUniChar separator;
        bool read;
        CMetabolicProtocolStage stage;
        // Tells a typed -1 from an unset fourth cell, since the stage holds -1 in both cases.
        bool has_param2;
    } cases[] = {
        {"a full row", {"3", "9", "14", "3.4"}, '.', true, {3, 9.0f, 14.0f, 3.4f}, true},
        {"no fourth cell", {"2", "4", "150", ""}, '.', true, {2, 4.0f, 150.0f, -1.0f}, false},
        {"an empty first cell", {"", "4", "150", "60"}, '.', false, {}, false},
        {"an empty time", {"2", "", "150", "60"}, '.', false, {}, false},
        {"an empty third cell", {"2", "4", "", "60"}, '.', false, {}, false},
        {"leading numbers", {" 7 x", "2.5min", "10%", "3"}, '.', true, {7, 2.5f, 10.0f, 3.0f}, true},
        {"no numbers at all", {"a", "b", "c", "d"}, '.', true, {0, 0.0f, 0.0f, -1.0f}, false},
        {"a fourth cell with text after", {"1", "1", "1", "5 rpm"}, '.', true, {1, 1.0f, 1.0f, -1.0f}, false},
        {"the user's separator", {"1", "1,5", "2,25", "1,7"}, ',', true, {1, 1.5f, 2.25f, 1.7f}, true},
        {"a point under a comma locale", {"1", "1.5", "2", "3"}, ',', true, {1, 1.0f, 2.0f, 3.0f}, true},
        {"a negative speed", {"1", "0", "0", "-1"}, '.', true, {1, 0.0f, 0.0f, -1.0f}, true},
        {"an exponent", {"1", "1e1", "2.5E-1", "1e"}, '.', true, {1, 10.0f, 0.25f, -1.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProtocolStageRow::Cells cells;
        for (size_t k = 0; k < cells.size(); ++k)
            cells[k] = wxString::FromUTF8(c.cells[k]);
        CMetabolicProtocolStage stage;
        // Starts as true so that the cases expecting false prove that Parse writes it.
        bool has_param2 = true;
        ASSERT_EQ(CProtocolStageRow::Parse(cells, c.separator, stage, has_param2), c.read);
        // For a rejected row only the return value is checked; the stage and the flag carry no
        // promise here.
        if (!c.read)
            continue;
        EXPECT_EQ(stage.m_stage_number, c.stage.m_stage_number);
        EXPECT_FLOAT_EQ(stage.m_elapsed_time, c.stage.m_elapsed_time);
        EXPECT_FLOAT_EQ(stage.m_param1, c.stage.m_param1);
        EXPECT_FLOAT_EQ(stage.m_param2, c.stage.m_param2);
        EXPECT_EQ(has_param2, c.has_param2);
    }
}

TEST(ProtocolStageRow, FormattedRowsReadBack)
{
    const MET_PROTOCOL_EQUIPMENT equipment[] = {MET_TREADMILL, MET_BIKE, MET_BIKE_CADENCE, MET_ERGOMETER};
    for (wxUniChar separator : {wxUniChar('.'), wxUniChar(',')}) {
        for (MET_PROTOCOL_EQUIPMENT e : equipment) {
            // -1 makes the trip in two ways: as the text "-1" on a treadmill and as an empty cell
            // on the other equipment, which Parse turns back into -1. Zero is a set value and must
            // not come back as unset.
            for (float param2 : {-1.0f, 0.0f, 2.5f}) {
                const CMetabolicProtocolStage stage{4, 7.75f, 12.5f, param2};
                CMetabolicProtocolStage back;
                // Not checked after the call, because for -1 it depends on the equipment: true for
                // the treadmill's printed value, false for an empty cell.
                bool has_param2 = false;
                ASSERT_TRUE(CProtocolStageRow::Parse(CProtocolStageRow::Format(stage, e, separator), separator, back,
                                                     has_param2));
                EXPECT_EQ(back.m_stage_number, 4);
                EXPECT_FLOAT_EQ(back.m_elapsed_time, 7.75f);
                EXPECT_FLOAT_EQ(back.m_param1, 12.5f);
                EXPECT_FLOAT_EQ(back.m_param2, param2) << "equipment " << e;
            }
        }
    }
}

TEST(ProtocolStageRow, LeadingNumber)
{
    // Reads the number at the start of a text after optional blanks. A sign or a separator alone
    // is no number, but digits on just one side of the separator are enough, as in ".5" and "7.".
    const struct
    {
        const char* text;
        wxUniChar separator;
        bool found;
        double value;
        // True when nothing but blanks follows the number: "20.93  " is whole, "5.0 %" is not. An
        // exponent without digits is left over as text, so "2e" gives 2 and is not whole.
        bool whole;
    } cases[] = {
        {"12.0", '.', true, 12.0, true},    {"  5", '.', true, 5.0, true},       {"5.0 %", '.', true, 5.0, false},
        {"-3.5", '.', true, -3.5, true},    {"+2", '.', true, 2.0, true},        {".5", '.', true, 0.5, true},
        {"7.", '.', true, 7.0, true},       {"abc", '.', false, 0.0, false},     {"", '.', false, 0.0, false},
        {".", '.', false, 0.0, false},      {"-", '.', false, 0.0, false},       {"1,5", '.', true, 1.0, false},
        {"1,5", ',', true, 1.5, true},      {"2e3", '.', true, 2000.0, true},    {"2e", '.', true, 2.0, false},
        {"1.5 2.5", '.', true, 1.5, false}, {"20.93  ", '.', true, 20.93, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both start at values that no failing case expects, which proves that a text without a
        // number sets them to 0 and false.
        double value = -99;
        bool whole = true;
        EXPECT_EQ(CProtocolStageRow::LeadingNumber(wxString::FromUTF8(c.text), c.separator, value, whole), c.found);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(whole, c.whole);
    }
}

TEST(MetabolicSetupUnits, WholeWithin)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The fraction is dropped towards zero, -1.5 to -1, and the result is held between lo and hi.
    // Values such as 1e12 or infinity do not fit an int, so the limits have to be applied before
    // the conversion; NaN, which compares with nothing, yields lo.
    const struct
    {
        double value;
        int lo, hi, expected;
    } cases[] = {
        {20.9, 0, 100, 20}, {-0.5, -10, 10, 0}, {-1.5, -10, 10, -1}, {0, 1, 1000, 1},        {1e12, 1, 1000, 1000},
        {nan, 1, 1000, 1},  {inf, 0, 500, 500}, {-inf, 0, 500, 0},   {999.99, 1, 1000, 999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMetabolicSetupUnits::WholeWithin(c.value, c.lo, c.hi), c.expected) << c.value;
}

TEST(MetabolicSetupUnits, WeightBothWays)
{
    // The shown weight is a whole number from 1 to 1000 in the chosen unit, so the way back can
    // differ from the start: 71 kg is 156.2 lb, shown as 156, and returns as 156 / 2.2, about 70.9
    // kg. The limits apply after the change of unit, which is why -3 kg becomes 1 lb.
    const struct
    {
        double kilograms;
        bool pounds;
        int shown;
        double back;
    } cases[] = {
        {70, true, 154, 70}, {71, true, 156, 156 / 2.2}, {71, false, 71, 71},       {70.6, false, 70, 70},
        {0, false, 1, 1},    {0, true, 1, 1 / 2.2},      {5000, false, 1000, 1000}, {-3, true, 1, 1 / 2.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kilograms);
        const int shown = CMetabolicSetupUnits::ShownWeight(c.kilograms, c.pounds);
        EXPECT_EQ(shown, c.shown);
        // The way back starts from the shown whole number, not from the original kilograms, as it
        // would after the user has seen or edited the field.
        EXPECT_DOUBLE_EQ(CMetabolicSetupUnits::WeightKilograms(shown, c.pounds), c.back);
    }
}

TEST(MetabolicSetupUnits, DurationMinutes)
{
    // Seconds are cut to whole minutes and held between 5 and 1000: 359 s gives 5, 360 s gives 6,
    // and 60060 s, which is 1001 minutes, gives 1000. Zero and negative durations end up at the
    // minimum as well.
    const struct
    {
        int seconds;
        int minutes;
    } cases[] = {{90, 5},  {0, 5},     {-600, 5},  {299, 5},      {359, 5},
                 {360, 6}, {1800, 30}, {1859, 30}, {60000, 1000}, {60060, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(CMetabolicSetupUnits::DurationMinutes(c.seconds), c.minutes) << c.seconds;
}

} // namespace
