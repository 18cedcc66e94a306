// The metabolic analysis's set-up as its settings record keeps it.
#pragma once

#include <wx/string.h>

#include <array>

class COfflineCalcData;

// What the set-up pages of the metabolic analysis edit, in the units the pages show: the
// channels as mapped indices (-1 none), the subject, the inspired air and the zones.
struct CMetabolicSetup
{
    static constexpr int NUM_ZONES = 5;
    // A pound is 1 / 2.2 kg.
    static constexpr double POUNDS_PER_KG = 2.2;

    int m_o2 = 0;
    int m_co2 = 0;
    int m_volume = 0;
    int m_heart_rate = -1;
    int m_energy = -1;
    int m_resp_rate = -1;
    // 0 male, 1 female; 0 kg or cm, 1 lb or in.
    int m_sex = 0;
    int m_weight_unit = 0;
    int m_height_unit = 0;
    double m_insp_o2 = 20.9;
    double m_insp_co2 = 0.04;
    int m_average_seconds = 30;
    // In the unit the page shows.
    int m_height = 160;
    int m_weight = 80;
    int m_age = 30;
    // ml/min, the analyser's sample flow.
    double m_flow_rate = 100.0;
    int m_max_hr = 200;
    // Percentages of zones 1 to 5.
    std::array<int, NUM_ZONES> m_zone_min{{0, 0, 0, 0, 0}};
    std::array<int, NUM_ZONES> m_zone_max{{0, 0, 0, 0, 0}};
    int m_systolic = 0;
    int m_diastolic = 0;
    // 0 zones of the maximum heart rate, 1 of the heart rate at the threshold.
    int m_zone_basis = 0;
    wxString m_template_text;
    wxString m_name;
    wxString m_protocol;
};

// The record's layout: channel entries 0 O2, 1 CO2, 2 volume, 3 heart rate, 4 energy, 5 sex,
// 6 weight unit, 7 height unit, 8 respiratory rate; numbers 0 inspired O2 %, 1 inspired
// CO2 %, 2 averaging seconds, 3 weight in kg, 4 height as shown, 5 age, 6 analyser flow, 7
// to 16 the zones' lower and upper percentages in pairs, 18 maximum heart rate, 19 and 20
// the resting blood pressure, 21 the zone basis; texts 0 the results template, 1 the
// subject's name, 2 the protocol. A record from an older or damaged file is read as far as
// it goes; the values it lacks, or that name nothing, keep the set-up's own.
class CMetabolicSetupRecord
{
public:
    static constexpr size_t NUM_CHANNEL_ENTRIES = 10;
    static constexpr size_t NUM_NUMBERS = 22;
    // Numbers written before the zones were kept.
    static constexpr size_t NUM_SHORT_NUMBERS = 7;

    struct LoadResult
    {
        // The record names the channels (two entries or more); otherwise they are guessed.
        bool channels_stored = false;
        // The record holds the subject's numbers (six or more), so the zones follow them.
        bool numbers_read = false;
    };

    CMetabolicSetupRecord() = delete;

    // The record into the set-up. The zones always start at 50-60 to 90-100 %; the maximum
    // heart rate is 220 less the age unless the record holds one. The channel entries grow
    // to NUM_CHANNEL_ENTRIES, and a record of fewer than six numbers to NUM_SHORT_NUMBERS.
    // Without texts the template is the default one.
    static LoadResult Load(COfflineCalcData& record, CMetabolicSetup& setup);
    // The set-up into the record: the channel entries at least NUM_CHANNEL_ENTRIES long,
    // exactly NUM_NUMBERS numbers (number 17 keeps its value), the three texts.
    static void Save(const CMetabolicSetup& setup, COfflineCalcData& record);
};
