/*
 * Translates between the flat lists of a settings record and the set-up struct. Load takes
 * channels, numbers and texts in turn, falling back entry by entry where a list is too short, and
 * Save writes the same layout back. The two enums hold the positions that both directions share,
 * so moving one would misread records already stored. Weight is the one number rescaled on the
 * way: kilograms in the record, the page's unit in the set-up.
 */
#include "CMetabolicSetupRecord.h"

#include "CMetabolicZones.h"
#include "COfflineCalcData.h"
#include "MetabolicResultsStrings.h"
#include "ZvoSaturatingCast.h"

namespace {

// Positions in the channel list. They end at 8 although the list is padded to ten entries, so Save
// leaves entry 9 as it finds it.
enum ChannelEntry
{
    O2 = 0,
    CO2 = 1,
    VOLUME = 2,
    HEART_RATE = 3,
    ENERGY = 4,
    SEX = 5,
    WEIGHT_UNIT = 6,
    HEIGHT_UNIT = 7,
    RESP_RATE = 8,
};

// Positions in the number list. FIRST_ZONE starts five low and high pairs: zone index z sits at 7
// + 2z and 8 + 2z, so index 4 takes 15 and 16.
enum Number
{
    INSP_O2 = 0,
    INSP_CO2 = 1,
    AVERAGE = 2,
    WEIGHT_KG = 3,
    HEIGHT = 4,
    AGE = 5,
    FLOW_RATE = 6,
    FIRST_ZONE = 7,
    MAX_HR = 18,
    SYSTOLIC = 19,
    DIASTOLIC = 20,
    ZONE_BASIS = 21,
};

// A plain cast of a double outside the range of int is undefined, and the record's numbers reach
// this point without a range check.
int Whole(double value)
{
    return SaturatingCast<int>(value);
}

// A choice of two items stored as a channel entry; anything else keeps the choice.
void TakeChoice(const std::vector<int32_t>& channels, size_t entry, int& choice)
{
    if (channels.size() > entry && (channels[entry] == 0 || channels[entry] == 1))
        choice = channels[entry];
}

// Needs at least six numbers, since entries 0 to 5 are read unchecked; Load tests this before the
// call. Later entries each have their own size test.
void LoadNumbers(const std::vector<double>& d, const std::vector<int32_t>& c, CMetabolicSetup& setup)
{
    const size_t m = d.size();
    setup.m_insp_o2 = d[INSP_O2];
    setup.m_insp_co2 = d[INSP_CO2];
    setup.m_average_seconds = Whole(d[AVERAGE]);
    setup.m_height = Whole(d[HEIGHT]);
    const bool pounds = c.size() > WEIGHT_UNIT && c[WEIGHT_UNIT] == 1;
    setup.m_weight = Whole(pounds ? d[WEIGHT_KG] * CMetabolicSetup::POUNDS_PER_KG : d[WEIGHT_KG]);
    setup.m_age = Whole(d[AGE]);
    if (m > FLOW_RATE)
        setup.m_flow_rate = d[FLOW_RATE];
    // Set before entry 18 is looked at, so that a stored maximum overwrites the estimate. Age 30
    // gives 190.
    setup.m_max_hr = Whole(220.0 - d[AGE]);
    // Seventeen numbers reach index 16, the last upper bound; with fewer, all zones keep the
    // defaults from Load. A bound of 0 or less keeps its default too.
    if (m >= 17) {
        for (size_t z = 0; z < CMetabolicSetup::NUM_ZONES; ++z) {
            const double low = d[FIRST_ZONE + 2 * z];
            const double high = d[FIRST_ZONE + 2 * z + 1];
            if (low > 0)
                setup.m_zone_min[z] = Whole(low);
            if (high > 0)
                setup.m_zone_max[z] = Whole(high);
        }
    }
    if (m > MAX_HR)
        setup.m_max_hr = Whole(d[MAX_HR]);
    if (m > SYSTOLIC)
        setup.m_systolic = Whole(d[SYSTOLIC]);
    if (m > DIASTOLIC)
        setup.m_diastolic = Whole(d[DIASTOLIC]);
    if (m > ZONE_BASIS) {
        const int basis = Whole(d[ZONE_BASIS]);
        if (basis == 0 || basis == 1)
            setup.m_zone_basis = basis;
    }
}

} // namespace

CMetabolicSetupRecord::LoadResult CMetabolicSetupRecord::Load(COfflineCalcData& record, CMetabolicSetup& setup)
{
    LoadResult result;
    std::vector<int32_t>& c = record.m_channels;
    // Entries must be read before the list is padded below: the padding is 0, which would turn a
    // missing heart rate, energy or respiration entry into channel 0 instead of -1.
    auto stored = [&c](size_t entry, int fallback) { return c.size() > entry ? int(c[entry]) : fallback; };
    setup.m_o2 = stored(O2, 0);
    setup.m_co2 = stored(CO2, 0);
    setup.m_volume = stored(VOLUME, 0);
    setup.m_heart_rate = stored(HEART_RATE, -1);
    setup.m_energy = stored(ENERGY, -1);
    setup.m_resp_rate = stored(RESP_RATE, -1);
    TakeChoice(c, SEX, setup.m_sex);
    TakeChoice(c, WEIGHT_UNIT, setup.m_weight_unit);
    TakeChoice(c, HEIGHT_UNIT, setup.m_height_unit);
    result.channels_stored = c.size() >= 2;
    if (c.size() < NUM_CHANNEL_ENTRIES)
        c.resize(NUM_CHANNEL_ENTRIES, 0);

    // The defaults go in before LoadNumbers, which replaces only bounds above 0, so no bound from
    // an earlier set-up survives a load.
    for (size_t z = 0; z < CMetabolicSetup::NUM_ZONES; ++z) {
        setup.m_zone_min[z] = CMetabolicZones::DEFAULT_MIN_PCT[z];
        setup.m_zone_max[z] = CMetabolicZones::DEFAULT_MAX_PCT[z];
    }
    std::vector<double>& d = record.m_parameters;
    // Too short for LoadNumbers to index. The list is padded, but nothing from it reaches the
    // set-up and numbers_read stays false.
    if (d.size() < 6) {
        d.resize(NUM_SHORT_NUMBERS, 0.0);
    } else {
        LoadNumbers(d, c, setup);
        result.numbers_read = true;
    }

    const wxArrayString& s = record.m_text_parameters;
    if (s.empty()) {
        setup.m_template_text = DefaultMetabolicResultsTemplate();
    } else {
        setup.m_template_text = s[0];
        // Name and protocol are taken only as a pair; with one or two texts the set-up keeps its
        // own.
        if (s.size() >= 3) {
            setup.m_name = s[1];
            setup.m_protocol = s[2];
        }
    }
    return result;
}

void CMetabolicSetupRecord::Save(const CMetabolicSetup& setup, COfflineCalcData& record)
{
    std::vector<int32_t>& c = record.m_channels;
    if (c.size() < NUM_CHANNEL_ENTRIES)
        c.resize(NUM_CHANNEL_ENTRIES, 0);
    c[O2] = setup.m_o2;
    c[CO2] = setup.m_co2;
    c[VOLUME] = setup.m_volume;
    c[HEART_RATE] = setup.m_heart_rate;
    c[ENERGY] = setup.m_energy;
    c[SEX] = setup.m_sex;
    c[WEIGHT_UNIT] = setup.m_weight_unit;
    c[HEIGHT_UNIT] = setup.m_height_unit;
    c[RESP_RATE] = setup.m_resp_rate;

    std::vector<double>& d = record.m_parameters;
    // Cuts a longer list and fills a shorter one with zeros, so every index assigned below exists.
    d.resize(NUM_NUMBERS, 0.0);
    d[INSP_O2] = setup.m_insp_o2;
    d[INSP_CO2] = setup.m_insp_co2;
    d[AVERAGE] = setup.m_average_seconds;
    const double weight = setup.m_weight;
    // Reverses the conversion in LoadNumbers: 176 lb is stored as about 80 kg.
    d[WEIGHT_KG] = setup.m_weight_unit == 1 ? weight / CMetabolicSetup::POUNDS_PER_KG : weight;
    d[HEIGHT] = setup.m_height;
    d[AGE] = setup.m_age;
    d[FLOW_RATE] = setup.m_flow_rate;
    for (size_t z = 0; z < CMetabolicSetup::NUM_ZONES; ++z) {
        d[FIRST_ZONE + 2 * z] = setup.m_zone_min[z];
        d[FIRST_ZONE + 2 * z + 1] = setup.m_zone_max[z];
    }
    d[MAX_HR] = setup.m_max_hr;
    d[SYSTOLIC] = setup.m_systolic;
    d[DIASTOLIC] = setup.m_diastolic;
    d[ZONE_BASIS] = setup.m_zone_basis;

    wxArrayString& s = record.m_text_parameters;
    s.Clear();
    s.Add(setup.m_template_text);
    s.Add(setup.m_name);
    s.Add(setup.m_protocol);
}
