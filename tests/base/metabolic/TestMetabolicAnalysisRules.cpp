// The pure rules of the offline metabolic analysis: the channel guess from titles, the
// settings record's layout in and out, the column roles and volume correction of each mode,
// the ranges and peaks of the rows, the zone bounds and the default results template.
#include "CMetabolicChannelRoles.h"
#include "CMetabolicColumns.h"
#include "CMetabolicRowRanges.h"
#include "CMetabolicSetupRecord.h"
#include "CMetabolicZones.h"
#include "COfflineCalcData.h"
#include "MetabolicResultsStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

std::map<int, wxString> TitleMap(const std::vector<std::pair<int, const char*>>& titles)
{
    // The map sorts by channel number, so in the cases below the "first" title is the one on the
    // lowest channel, whatever order the list has.
    std::map<int, wxString> map;
    for (const auto& [channel, title] : titles)
        map[channel] = wxString::FromUTF8(title);
    return map;
}

// A title fills at most one role, the first free one it matches in the order volume, CO2, O2,
// heart rate, energy. Once a role is filled, later titles fall through to the next rule. That is
// why "CO2 b", which also contains O2, becomes the O2 channel when channel 0 already holds CO2,
// and why "Resp Rate Vol" ends as the heart rate when the volume is taken.
TEST(MetabolicChannelGuess, EachRuleInItsOrderAndNoMatch)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<int, const char*>> titles;
        int volume, co2, o2, heart_rate, energy;
    } cases[] = {
        {"no titles", {}, -1, -1, -1, -1, -1},
        {"nothing qualifies", {{0, "ECG"}, {1, "Pressure"}}, -1, -1, -1, -1, -1},
        {"one title each", {{0, "Vol"}, {1, "CO2"}, {2, "O2"}, {3, "Heart Rate"}, {4, "Watts"}}, 0, 1, 2, 3, 4},
        {"lower-case words", {{0, "tidal vol"}, {1, "co2"}, {2, "o2"}, {3, "rate"}, {4, "watt"}}, 0, 1, 2, 3, 4},
        {"the long words", {{5, "carbon dioxide"}, {6, "Oxygen"}, {7, "oxy sat"}}, -1, 5, 6, -1, -1},
        {"matching is case-sensitive", {{0, "VOL"}, {1, "RATE"}, {2, "WATT"}}, -1, -1, -1, -1, -1},
        {"CO2 is tested before O2", {{0, "CO2"}}, -1, 0, -1, -1, -1},
        {"a second CO2 title is taken as O2", {{0, "CO2"}, {1, "CO2 b"}}, -1, 0, 1, -1, -1},
        {"volume wins in one title", {{0, "O2 vol rate"}, {1, "O2"}}, 0, -1, 1, -1, -1},
        {"a gas title is not a rate", {{0, "Vol"}, {1, "Resp Rate Vol"}}, 0, -1, -1, 1, -1},
        {"the first of two rates", {{2, "Rate A"}, {9, "Rate B"}}, -1, -1, -1, 2, -1},
        {"rate before watt in one title", {{0, "Watt rate"}, {1, "Watts"}}, -1, -1, -1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CMetabolicChannelRoles roles = CMetabolicChannelRoles::GuessFromTitles(TitleMap(c.titles));
        EXPECT_EQ(roles.m_volume, c.volume);
        EXPECT_EQ(roles.m_co2, c.co2);
        EXPECT_EQ(roles.m_o2, c.o2);
        EXPECT_EQ(roles.m_heart_rate, c.heart_rate);
        EXPECT_EQ(roles.m_energy, c.energy);
        // The respiratory rate is never guessed from a title, not even from "Resp Rate Vol"; it
        // stays at -1, no channel.
        EXPECT_EQ(roles.m_resp_rate, -1);
    }
}

// The record is three lists read by position, so a short list stands for a record that stops
// early. The tests vary their lengths independently.
COfflineCalcData SetupRecord(std::vector<int32_t> channels, std::vector<double> numbers,
                             std::vector<wxString> texts = {})
{
    COfflineCalcData record;
    record.m_channels = std::move(channels);
    record.m_parameters = std::move(numbers);
    for (const wxString& text : texts)
        record.m_text_parameters.Add(text);
    return record;
}

// Age 40, the full layout but number 17: every entry its own value.
std::vector<double> FullNumbers()
{
    // By index: 3 is the weight in kilograms, 5 the age, 6 the flow rate, 7 to 16 the lower and
    // upper bounds of the five zones in turn, 18 the maximum heart rate, 19 and 20 the blood
    // pressures and 21 the zone basis. Different values make a shifted index visible.
    return {20.5, 0.03, 20, 70, 175, 40, 150, 51, 61, 62, 71, 72, 81, 82, 91, 92, 101, 77, 190, 120, 80, 1};
}

std::vector<double> Head(size_t n)
{
    // Cutting the full layout at n gives a record that ends there: Head(18) stops just before the
    // stored maximum heart rate, and Head(19) includes it.
    std::vector<double> numbers = FullNumbers();
    numbers.resize(n);
    return numbers;
}

TEST(MetabolicSetupRecord, LoadReadsAsFarAsTheRecordGoes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Age 33 and maximum 200 deliberately do not fit together, as 220 less 33 is 187. A case that
    // still shows 200 therefore proves that Load left the maximum alone.
    CMetabolicSetup shown;
    shown.m_max_hr = 200;
    shown.m_age = 33;
    shown.m_flow_rate = 100;
    // Fewer than six numbers are not read at all, and the list is then sized to seven. From six
    // on, the length stays and the age sets the maximum: 220 - 50 = 170. Index 18, present from 19
    // numbers on, overrides that with the stored 190. In the pounds case 70 kg becomes 70 x 2.2 =
    // 154. An age that is not a number gives 0 for the maximum too, not 220.
    const struct
    {
        const char* what;
        COfflineCalcData record;
        bool channels_stored, numbers_read;
        size_t numbers_after;
        int age, max_hr, weight, flow, systolic, zone_basis, zone1_min, zone5_max, sex;
    } cases[] = {
        {"an empty record", SetupRecord({}, {}), false, false, 7, 33, 200, 80, 100, 0, 0, 50, 100, 0},
        {"five numbers keep the spins", SetupRecord({1, 2}, {1, 2, 3, 4, 5}), true, false, 7, 33, 200, 80, 100, 0, 0,
         50, 100, 0},
        {"six numbers: the age gives the maximum", SetupRecord({}, {20.9, 0.04, 30, 80, 170, 50}), false, true, 6, 50,
         170, 80, 100, 0, 0, 50, 100, 0},
        {"18 numbers: still 220 less the age", SetupRecord({}, Head(18)), false, true, 18, 40, 180, 70, 150, 0, 0, 51,
         101, 0},
        {"19 numbers: the stored maximum", SetupRecord({}, Head(19)), false, true, 19, 40, 190, 70, 150, 0, 0, 51, 101,
         0},
        {"the full layout", SetupRecord({0, 1, 2, 3, 4, 1, 0, 0, 5, 0}, FullNumbers()), true, true, 22, 40, 190, 70,
         150, 120, 1, 51, 101, 1},
        {"pounds: the kilograms times 2.2", SetupRecord({0, 1, 2, -1, -1, 0, 1, 0, -1, 0}, FullNumbers()), true, true,
         22, 40, 190, 154, 150, 120, 1, 51, 101, 0},
        {"zones of 0 keep the defaults",
         SetupRecord({}, {20.9, 0.04, 30, 80, 170, 50, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false, true, 17, 50, 170,
         80, 100, 0, 0, 50, 100, 0},
        {"choices that name nothing keep the set-up's",
         SetupRecord({0, 1, 2, 3, 4, 7, -2, 9, 5, 0},
                     {20.9, 0.04, 30, 80, 170, 50, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 180, 0, 0, 5}),
         true, true, 22, 50, 180, 80, 100, 0, 0, 50, 100, 0},
        {"numbers that are not numbers become 0", SetupRecord({}, {20.9, 0.04, nan, 80, 170, nan}), false, true, 6, 0,
         0, 80, 100, 0, 0, 50, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Load changes the record as well as the set-up, so it works on a copy. The original is
        // still needed for its channel count below.
        COfflineCalcData record = c.record;
        // The set-up starts afresh for each case; otherwise values kept from an earlier case would
        // pass for defaults.
        CMetabolicSetup setup = shown;
        const CMetabolicSetupRecord::LoadResult result = CMetabolicSetupRecord::Load(record, setup);
        EXPECT_EQ(result.channels_stored, c.channels_stored);
        EXPECT_EQ(result.numbers_read, c.numbers_read);
        // The channel list is padded to ten entries but never shortened, so code that runs after
        // Load can index the first ten.
        EXPECT_EQ(record.m_channels.size(), std::max<size_t>(10, c.record.m_channels.size()));
        EXPECT_EQ(record.m_parameters.size(), c.numbers_after);
        EXPECT_EQ(setup.m_age, c.age);
        EXPECT_EQ(setup.m_max_hr, c.max_hr);
        EXPECT_EQ(setup.m_weight, c.weight);
        EXPECT_EQ(setup.m_flow_rate, c.flow);
        EXPECT_EQ(setup.m_systolic, c.systolic);
        // The basis is read from index 21 and taken only if it names a known choice: the stored 5
        // leaves 0 in place, as the unknown sex 7 and weight unit -2 leave theirs.
        EXPECT_EQ(setup.m_zone_basis, c.zone_basis);
        // The first lower and the last upper bound stand for the ten zone numbers. A stored 0
        // counts as not set, so the defaults 50 and 100 remain.
        EXPECT_EQ(setup.m_zone_min[0], c.zone1_min);
        EXPECT_EQ(setup.m_zone_max[4], c.zone5_max);
        EXPECT_EQ(setup.m_sex, c.sex);
    }
}

TEST(MetabolicSetupRecord, ChannelsFallBackWhenTheRecordIsShort)
{
    // Missing gas and volume entries fall back to channel 0, the others to -1, no channel. The
    // respiratory rate sits at index 8, behind the sex and the two units at 5 to 7, so a record
    // needs nine entries to supply it.
    const struct
    {
        std::vector<int32_t> channels;
        int o2, co2, volume, heart_rate, energy, resp_rate;
    } cases[] = {
        {{}, 0, 0, 0, -1, -1, -1},
        {{4}, 4, 0, 0, -1, -1, -1},
        {{4, 5, 6, 7}, 4, 5, 6, 7, -1, -1},
        {{4, 5, 6, 7, 8, 0, 0, 0, 9}, 4, 5, 6, 7, 8, 9},
    };
    for (const auto& c : cases) {
        COfflineCalcData record = SetupRecord(c.channels, {});
        CMetabolicSetup setup;
        CMetabolicSetupRecord::Load(record, setup);
        EXPECT_EQ(setup.m_o2, c.o2);
        EXPECT_EQ(setup.m_co2, c.co2);
        EXPECT_EQ(setup.m_volume, c.volume);
        EXPECT_EQ(setup.m_heart_rate, c.heart_rate);
        EXPECT_EQ(setup.m_energy, c.energy);
        EXPECT_EQ(setup.m_resp_rate, c.resp_rate);
    }
}

TEST(MetabolicSetupRecord, TextsGiveTheTemplateAndTheSubject)
{
    // The name and protocol are taken together, and only when three texts are stored; "Ann" as the
    // second of two is ignored. The default template stands in when there is no text at all. A
    // stored empty template is kept as empty.
    const struct
    {
        std::vector<wxString> texts;
        wxString template_text, name, protocol;
    } cases[] = {
        {{}, DefaultMetabolicResultsTemplate(), wxT("shown"), wxT("shown protocol")},
        {{wxT("[MT-Date]")}, wxT("[MT-Date]"), wxT("shown"), wxT("shown protocol")},
        {{wxT("[MT-Date]"), wxT("Ann")}, wxT("[MT-Date]"), wxT("shown"), wxT("shown protocol")},
        {{wxT(""), wxT("Ann"), wxT("Bruce ramp")}, wxT(""), wxT("Ann"), wxT("Bruce ramp")},
    };
    for (const auto& c : cases) {
        COfflineCalcData record = SetupRecord({}, {}, c.texts);
        CMetabolicSetup setup;
        setup.m_name = wxT("shown");
        setup.m_protocol = wxT("shown protocol");
        CMetabolicSetupRecord::Load(record, setup);
        EXPECT_EQ(setup.m_template_text, c.template_text);
        EXPECT_EQ(setup.m_name, c.name);
        EXPECT_EQ(setup.m_protocol, c.protocol);
    }
}

TEST(MetabolicSetupRecord, SaveWritesTheLayoutAndKeepsNumber17)
{
    // Flow rate and the first three numbers are not set here, so the 100, 20.9, 0.04 and 30
    // expected below are the set-up's own defaults.
    CMetabolicSetup setup;
    setup.m_o2 = 2;
    setup.m_co2 = 1;
    setup.m_volume = 0;
    setup.m_heart_rate = 3;
    setup.m_energy = -1;
    setup.m_resp_rate = 5;
    setup.m_sex = 1;
    setup.m_weight_unit = 1;
    setup.m_height_unit = 1;
    setup.m_weight = 176;
    setup.m_height = 70;
    setup.m_age = 41;
    setup.m_zone_min = {51, 61, 71, 81, 91};
    setup.m_zone_max = {60, 70, 80, 90, 100};
    setup.m_max_hr = 185;
    setup.m_systolic = 125;
    setup.m_diastolic = 85;
    setup.m_zone_basis = 1;
    setup.m_template_text = wxT("[MT-Table]");
    setup.m_name = wxT("Ann");
    setup.m_protocol = wxT("ramp");
    // The three lengths cover a record without numbers, one that just reaches index 17 and one
    // longer than the layout. Save brings them all to 22.
    for (size_t numbers : {size_t(0), size_t(18), size_t(30)}) {
        SCOPED_TRACE(numbers);
        COfflineCalcData record = SetupRecord({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, std::vector<double>(numbers, 17.5),
                                              {wxT("a"), wxT("b"), wxT("c"), wxT("d")});
        CMetabolicSetupRecord::Save(setup, record);
        // Save writes the first nine channel entries, with sex and units at 5 to 7. From index 9
        // on, what the record held stays, here the three nines.
        EXPECT_EQ(record.m_channels, (std::vector<int32_t>{2, 1, 0, 3, -1, 1, 1, 1, 5, 9, 9, 9}));
        ASSERT_EQ(record.m_parameters.size(), 22u);
        // Lower and upper bounds alternate from index 7: 51, 60, 61, 70 and so on. The height is
        // stored as shown, 70, although its unit is 1. Entries 3 and 17 of this list are not used;
        // the loop checks those two separately.
        const std::vector<double> expected = {20.9, 0.04, 30, 80, 70, 41,  100, 51,  60,  61, 70,
                                              71,   80,   81, 90, 91, 100, 0,   185, 125, 85, 1};
        for (size_t i = 0; i < 22; ++i) {
            // The weight is always stored in kilograms, so the 176 shown in pounds is divided by
            // 2.2. Dividing here as well keeps the expectation free of a rounding difference.
            if (i == 3)
                EXPECT_DOUBLE_EQ(record.m_parameters[i], 176 / 2.2) << i;
            else if (i == 17)
                EXPECT_EQ(record.m_parameters[i], numbers > 17 ? 17.5 : 0.0) << i;
            else
                EXPECT_DOUBLE_EQ(record.m_parameters[i], expected[i]) << i;
        }
        // A fourth text is dropped, leaving the template, the name and the protocol in the order
        // in which Load reads them.
        ASSERT_EQ(record.m_text_parameters.size(), 3u);
        EXPECT_EQ(record.m_text_parameters[0], "[MT-Table]");
        EXPECT_EQ(record.m_text_parameters[1], "Ann");
        EXPECT_EQ(record.m_text_parameters[2], "ramp");
    }
}

TEST(MetabolicSetupRecord, KilogramsInPoundsRoundTrip)
{
    // 80 kg shown in pounds is 176; stored again it is 80.
    COfflineCalcData record = SetupRecord({0, 1, 2, -1, -1, 0, 1, 0, -1, 0}, FullNumbers());
    // Index 6 of the channel list is 1, so the weight is shown in pounds. 80 x 2.2 is not exact in
    // binary, yet the set-up must show 176, or each load and save would shift the stored weight.
    record.m_parameters[3] = 80;
    CMetabolicSetup setup;
    CMetabolicSetupRecord::Load(record, setup);
    EXPECT_EQ(setup.m_weight, 176);
    CMetabolicSetupRecord::Save(setup, record);
    EXPECT_DOUBLE_EQ(record.m_parameters[3], 80.0);
}

TEST(MetabolicColumns, TheRolesOfEachMode)
{
    const CMetabolicColumns b = CMetabolicColumns::ForMode(1);
    const CMetabolicColumns m = CMetabolicColumns::ForMode(0);
    // The three kinds of array list the roles in the same order, so index k means the same
    // quantity throughout and a failure names it by k.
    const int breath[] = {b.sel,   b.time,   b.abs_vo2, b.abs_vco2, b.rel_vo2, b.rel_vco2, b.rer,   b.ree, b.mets,
                          b.fe_o2, b.fe_co2, b.ve,      b.fat,      b.carbs,   b.calories, b.watts, b.hr,  b.mark};
    const int chamber[] = {m.sel,   m.time,   m.abs_vo2, m.abs_vco2, m.rel_vo2, m.rel_vco2, m.rer,   m.ree, m.mets,
                           m.fe_o2, m.fe_co2, m.ve,      m.fat,      m.carbs,   m.calories, m.watts, m.hr,  m.mark};
    // The modes share the columns up to 8 and those of ve, watts and hr at 14 to 16. They differ
    // in the gas fractions, fat, carbs and calories, and in the mark, which is at 20 for mode 1
    // and at 19 for mode 0.
    const int breath_expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 17, 18, 19, 15, 16, 20};
    const int chamber_expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 9, 10, 11, 15, 16, 19};
    for (size_t k = 0; k < 18; ++k) {
        EXPECT_EQ(breath[k], breath_expected[k]) << k;
        EXPECT_EQ(chamber[k], chamber_expected[k]) << k;
    }
    // Mode 2 puts the mark where mode 0 does, so mode 1 is the one with the extra column.
    EXPECT_EQ(CMetabolicColumns::ForMode(2).mark, 19);
}

TEST(MetabolicColumns, TheVolumeFactorMultipliesTheVolumesOfTheMode)
{
    const struct
    {
        int mode;
        // Mode 1 has three volume columns to scale, mode 0 just column 14. Columns 11 and 13 must
        // stay untouched in mode 0, where 13 holds a gas fraction.
        std::vector<int> scaled;
    } cases[] = {{1, {11, 13, 14}}, {0, {14}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cells hold their column number, plus 100 in the second row. Column 0 of the first row is
        // 0, which no factor changes, so the second row is what shows whether that column was
        // scaled.
        std::vector<std::vector<double>> rows(2);
        for (size_t r = 0; r < 2; ++r)
            for (int i = 0; i < 21; ++i)
                rows[r].push_back(i + 100.0 * double(r));
        // A short row keeps what it has.
        rows.push_back({1, 2, 3});
        // The rows are changed in place, so a second call would apply the factor again. The
        // three-value row has none of the scaled columns, and the call must neither extend it nor
        // write past its end.
        CMetabolicColumns::ApplyVolumeFactor(rows, c.mode, 1.5);
        for (size_t r = 0; r < 2; ++r) {
            for (int i = 0; i < 21; ++i) {
                const bool scaled = std::find(c.scaled.begin(), c.scaled.end(), i) != c.scaled.end();
                const double value = i + 100.0 * double(r);
                EXPECT_DOUBLE_EQ(rows[r][size_t(i)], scaled ? value * 1.5 : value) << r << " " << i;
            }
        }
        EXPECT_EQ(rows[2], (std::vector<double>{1, 2, 3}));
    }
}

std::vector<double> ResultRow(double rel_vo2, double rel_vco2, double hr, double watts = 0)
{
    // Twenty-one cells reach up to the mark column of mode 1. The four indices set below are the
    // roles that ForMode(1) gives for relative VO2, relative VCO2, heart rate and watts.
    std::vector<double> row(21, 0.0);
    row[4] = rel_vo2;
    row[5] = rel_vco2;
    row[16] = hr;
    row[15] = watts;
    return row;
}

TEST(MetabolicRowRanges, TheHeartRateAxisBottomAndThePeaks)
{
    const CMetabolicColumns columns = CMetabolicColumns::ForMode(1);
    const struct
    {
        double lowest_hr;
        // The bottom is the lowest rate rounded down to a ten, less another ten: 87 gives 80 - 10
        // = 70 and 99.9 gives 90 - 10 = 80. An exact 90 also gives 80, so there is always a
        // margin. A rate of 5 goes below zero, to -10.
        int min_hr;
    } cases[] = {{87, 70}, {90, 80}, {99.9, 80}, {5, -10}};
    for (const auto& c : cases) {
        // The lowest rate is put in the middle row, so a scan that looked at the first or last row
        // alone would fail.
        const std::vector<std::vector<double>> rows = {ResultRow(10, 8, 120), ResultRow(20, 18, c.lowest_hr),
                                                       ResultRow(15, 14, 160)};
        const CMetabolicRowRanges r = CMetabolicRowRanges::Scan(rows, columns);
        EXPECT_EQ(r.min_hr, c.min_hr) << c.lowest_hr;
        EXPECT_EQ(r.peak_hr, 160);
        EXPECT_EQ(r.peak_hr_row, 2);
        EXPECT_EQ(r.max_vo2, 20);
        EXPECT_EQ(r.max_vco2, 18);
        // Both gases peak in row 1, and that row's index is the result. The peak heart rate comes
        // later, in row 2, and has no influence on it.
        EXPECT_EQ(r.exercise_rows, 1);
        EXPECT_FALSE(r.has_watts);
    }
    // Without rows the starting values remain: 990 is what a lowest rate of 1000 would give, and
    // the axis limits 1.5 and 200 are set without any data.
    const CMetabolicRowRanges none = CMetabolicRowRanges::Scan({}, columns);
    EXPECT_EQ(none.min_hr, 990);
    EXPECT_EQ(none.exercise_rows, 0);
    EXPECT_EQ(none.max_rer, 1.5);
    EXPECT_EQ(none.max_hr_axis, 200);
}

TEST(MetabolicRowRanges, TheExerciseEndsAtTheLaterPeak)
{
    const CMetabolicColumns columns = CMetabolicColumns::ForMode(1);
    // VO2 peaks at row 40, VCO2 at row 43; equal maxima count at their first row.
    std::vector<std::vector<double>> rows;
    // VO2 climbs to 40 at row 40 and then falls slowly, while VCO2 reaches 43 at row 43 and stays
    // there. Taking the last of equal maxima would give 59 instead of 43.
    for (int i = 0; i < 60; ++i)
        rows.push_back(ResultRow(i <= 40 ? i : 40 - 0.1 * (i - 40), i <= 43 ? i : 43, 100 + i, i >= 10 ? 50 : 0));
    CMetabolicRowRanges r = CMetabolicRowRanges::Scan(rows, columns);
    EXPECT_EQ(r.exercise_rows, 43);
    EXPECT_TRUE(r.has_watts);
    EXPECT_EQ(r.max_watts, 50);
    // A quantity that never rises above 0 peaks at the row count.
    for (auto& row : rows)
        row[5] = -1;
    // The VCO2 maximum starts at 0, which -1 never exceeds, so its peak row stays at the row
    // count, 60. The later of 40 and 60 is 60, which makes the whole test count as exercise. The
    // minimum does follow the data, to -1.
    r = CMetabolicRowRanges::Scan(rows, columns);
    EXPECT_EQ(r.exercise_rows, 60);
    EXPECT_EQ(r.min_vco2, -1);
    EXPECT_EQ(r.max_vco2, 0);
    // Values that are not numbers take no part.
    rows.assign(3, ResultRow(std::numeric_limits<double>::quiet_NaN(), 5, std::numeric_limits<double>::quiet_NaN()));
    // VCO2 peaks in row 0, but VO2 has no usable value and stays at the row count, 3, so the later
    // peak is 3. Heart rate likewise keeps its starting value and gives 990, as without rows.
    r = CMetabolicRowRanges::Scan(rows, columns);
    EXPECT_EQ(r.max_vo2, 0);
    EXPECT_EQ(r.exercise_rows, 3);
    EXPECT_EQ(r.min_hr, 990);
}

TEST(MetabolicZones, BoundsArePercentagesOfTheBasisTruncated)
{
    // With a basis of 200 the percentages give whole beats, so this checks the bounds without
    // rounding. The upper bound of a zone equals the lower bound of the next: 120 ends the first
    // and starts the second.
    const CMetabolicZones at200 =
        CMetabolicZones::FromPercentages(CMetabolicZones::DEFAULT_MIN_PCT, CMetabolicZones::DEFAULT_MAX_PCT, 200);
    const int low[] = {100, 120, 140, 160, 180};
    for (size_t z = 0; z < 5; ++z) {
        EXPECT_EQ(at200.low_hr[z], low[z]);
        EXPECT_EQ(at200.high_hr[z], low[z] + 20);
    }
    const CMetabolicZones at187 =
        CMetabolicZones::FromPercentages(CMetabolicZones::DEFAULT_MIN_PCT, CMetabolicZones::DEFAULT_MAX_PCT, 187);
    // 70 % of 187 is 130.9 and 80 % is 149.6. Rounding to the nearest would give 131 and 150.
    EXPECT_EQ(at187.low_hr[2], 130);
    EXPECT_EQ(at187.high_hr[2], 149);
    CZoneData data;
    // Minima start above and maxima at the bottom of the expected values, so the first row that is
    // compared replaces them. For a share in percent, 100 is high enough as a starting minimum.
    data.Reset();
    EXPECT_EQ(data.m_min_hr, 1000);
    EXPECT_EQ(data.m_min_rel_vo2, 100000);
    EXPECT_EQ(data.m_min_calories, 100000.0f);
    EXPECT_EQ(data.m_min_fat_pct, 100);
    EXPECT_EQ(data.m_max_fat_pct, 0);
}

TEST(MetabolicResultsStrings, TheDefaultTemplateNamesEveryPartInOrder)
{
    // The first, a middle and the last name are checked, so an entry inserted or removed in the
    // table shifts at least one of them.
    EXPECT_EQ(METABOLIC_RESULTS_STRINGS[0], "Your Logo");
    EXPECT_EQ(METABOLIC_RESULTS_STRINGS[8], "Graph: Metabolic: RER, Rel.Vo2, Rel VCO2 vs Time");
    EXPECT_EQ(METABOLIC_RESULTS_STRINGS[25], "Graph: Trend VCO2Max");
    const wxString text = DefaultMetabolicResultsTemplate();
    // A name is wrapped as a tag with a newline on both sides, which leaves an empty line between
    // neighbours. The bare names in the table carry neither brackets nor prefix.
    EXPECT_TRUE(text.StartsWith("\n[MT-Your Logo]\n\n[MT-Date]\n"));
    EXPECT_TRUE(text.EndsWith("\n[MT-Graph: Trend VO2Max]\n\n[MT-Graph: Trend VCO2Max]\n"));
    size_t tags = 0;
    // The search goes on one character after the last hit; starting at the hit itself would find
    // it again forever. The count of 26 matches indices 0 to 25 of the table, so no name is left
    // out or repeated unnoticed in the total.
    for (size_t at = text.find("[MT-"); at != wxString::npos; at = text.find("[MT-", at + 1))
        ++tags;
    EXPECT_EQ(tags, 26u);
}

} // namespace
