// The defaults a data module resets itself to, and what a reset leaves alone.
#include "DataModuleTestPeer.h"
#include "NewsRecorder.h"
#include "ZvoTestSupport.h"

#include "CDisplaySettings.h"
#include "ZvoRecordText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using P = CDataModuleTestPeer;

using zvotest::Utf8;

// A stage line without its line feed.
std::string StageText(const CMetabolicProtocolStage& stage)
{
    // The stage line ends in a line feed, which BeforeLast cuts off. Without a line feed
    // BeforeLast gives an empty text, so a stage that lost its line end shows up as a mismatch.
    // The std::string copies the UTF-8 bytes before the temporary buffer goes away.
    return std::string(stage.GetOutputString().BeforeLast('\n').utf8_str());
}

// Channels of a montage as "active-reference" pairs, comma-separated.
std::string ChannelText(const CMontageData& montage)
{
    std::string text;
    for (const CMontageChannelData& channel : montage.m_channels) {
        // The separator goes in front of the second and later pairs, so the text has no trailing
        // comma and a montage without channels gives an empty text.
        if (!text.empty())
            text += ", ";
        text += Utf8(channel.m_active_label) + "-" + Utf8(channel.m_reference_label);
    }
    return text;
}

// What Reset builds, written out, so that two modules can be compared whole. The file
// start time, which is the moment of the reset, is left out.
std::string DefaultsText(CDataModule& module)
{
    // The states sit in a std::map and come out in key order, so equal content gives equal text.
    // Montages and protocols are written in list order, which makes a changed order count as a
    // difference.
    std::ostringstream out;
    for (const auto& entry : P::m_output_states(module))
        out << entry.first << ' ' << Utf8(entry.second.m_name) << '|' << Utf8(entry.second.m_text) << '|'
            << entry.second.m_mark << '\n';
    for (const CMontageData& montage : P::m_eeg_montages(module))
        out << Utf8(montage.m_title) << ' ' << montage.m_montage_type << ' ' << montage.m_y_range << ' '
            << ChannelText(montage) << '\n';
    for (const CMetabolicProtocol& protocol : P::m_metabolic_protocols(module)) {
        // Here every stage of a protocol is written, whereas the table of built-in protocols below
        // spells out the first and the last one.
        out << Utf8(protocol.m_name) << ' ' << protocol.m_type << ' ' << protocol.m_equipment;
        for (const CMetabolicProtocolStage& stage : protocol.m_stages)
            out << ' ' << StageText(stage);
        out << '\n';
    }
    // Records are asked for by the numbers 1 to 12, since numbers outside that range fall back to
    // record 1. Of these records just the sizes go into the text; OnlineAndAnalysisRecords checks
    // their values.
    for (int n = 1; n <= 12; ++n) {
        const CZvoOnlineCalcData& r = module.GetOnlineData(n);
        out << n << ' ' << r.m_values.size() << ' ' << r.m_widths.size() << ' ' << r.m_values_used.size() << '\n';
    }
    for (int t = 0; t < 15; ++t)
        out << t << ' ' << module.GetAdvAnalysisTableSettings(t).m_analysis_type << '\n';
    // The stored counts of built-in entries are compared along with the lists, so a repeated reset
    // that raised a count but not the list would be noticed.
    out << P::m_num_default_montages(module) << ' ' << P::m_num_default_protocols(module) << ' '
        << P::m_online_buffer_length(module) << ' ' << P::m_frame_capacity(module) << ' '
        << P::m_current_max_speed(module) << ' ' << P::m_last_display_time(module) << ' '
        << P::m_display_points(module) << '\n';
    return out.str();
}

TEST(DataModuleReset, OutputStateCatalogue)
{
    auto module = std::make_unique<CDataModule>();
    const std::map<int, COutputState>& states = P::m_output_states(*module);
    // The total fits the keys sampled below. Kinds 0 to 31 with the indexes 0 to 27, less 10 and
    // 11, make 32 * 26 = 832 states. The runs from 32000 up add 181: 33 for On, 33 for Off, 32
    // marks, 32 messages, 16 applications and 35 in the smaller groups.
    EXPECT_EQ(states.size(), 1013u);

    struct Present
    {
        // A key packs two numbers as kind * 1000 + index: 42015 is kind 42, index 15. The checks
        // below take it apart with / and %.
        int key;
        const char* name;
        const char* text; // null: the same as the name
        int value;
    };
    // Many samples sit at the ends of a run of keys, such as 33001 and 33032 or 48100 and 48103,
    // so a run that starts late or stops early is caught along with wrong texts.
    const Present present[] = {
        {33000, "All On", nullptr, -2},
        {34000, "All Off", nullptr, -2},
        {33001, "D0 On", nullptr, -2},
        {33032, "D31 On", nullptr, -2},
        {34001, "D0 Off", nullptr, -2},
        {34032, "D31 Off", nullptr, -2},
        {32000, "Stop Recording", nullptr, -2},
        {32001, "Update", nullptr, -2},
        {32002, "Resume Sequence", nullptr, -2},
        {0, "Fire", nullptr, -2},
        {1, "Stop", nullptr, -2},
        {2, "Inc.  Pulse Amplitude", nullptr, -2},
        {5002, "Inc.  Pulse Amplitude", nullptr, -2},
        {5003, "Dec.  Pulse Amplitude", nullptr, -2},
        {7009, "Dec.  Holding Potential", nullptr, -2},
        {12012, "Inc.  Num Steps", nullptr, -2},
        {20021, "Dec.  Frequency", nullptr, -2},
        {31024, "Inc.  InterTrain Duration", nullptr, -2},
        {31027, "Dec.  Num Trains", nullptr, -2},
        {36000, "Message 1", nullptr, -2},
        {36031, "Message 32", nullptr, -2},
        {43999, "Random jpg", nullptr, -2},
        {43995, "Random tiff", nullptr, -2},
        {43990, "Wildcard media1", nullptr, -2},
        {43994, "Wildcard media5", nullptr, -2},
        {43984, "Paired File Extension.1", nullptr, -2},
        {43988, "Paired File Extension.5", nullptr, -2},
        {44000, "Black", nullptr, -2},
        {44005, "Light Grey", nullptr, -2},
        {44007, "White", nullptr, -2},
        {42000, "Application 1", "Application1.exe", -2},
        {42015, "Application 16", "Application16.exe", -2},
        {48000, "Wait for Event 1", nullptr, -2},
        {48003, "Wait for Event 4", nullptr, -2},
        {48100, "Timeout(s) 1", nullptr, -2},
        {48103, "Timeout(s) 4", nullptr, -2},
        {49000, "Enable Gazepoint Messages", nullptr, -2},
        {35000, "Mark 1", nullptr, -1},
        {35031, "Mark 32", nullptr, -1},
    };
    for (const Present& c : present) {
        SCOPED_TRACE(c.key);
        // A const map has no operator[], so the state is looked up with find. The assertion must
        // come before found->second, because reading through end() is undefined.
        const auto found = states.find(c.key);
        ASSERT_NE(found, states.end());
        const COutputState& state = found->second;
        EXPECT_EQ(Utf8(state.m_name), c.name);
        // The applications are the states in the table whose text differs from the name:
        // "Application 1" goes with "Application1.exe". For the others the null pointer makes the
        // name stand in.
        EXPECT_EQ(Utf8(state.m_text), c.text ? c.text : c.name);
        EXPECT_EQ(state.m_mark, c.value);
        EXPECT_EQ(state.m_kind, c.key / 1000);
        EXPECT_EQ(state.m_index, c.key % 1000);
        EXPECT_TRUE(state.IsValid());
    }
    // These keys lie just outside a run or in a gap. 33033 follows D31 On, 43989 lies between the
    // paired extensions, which end at 43988, and the wildcards, which begin at 43990, and 10 and
    // 11 are left out of the stimulator kinds.
    for (int key : {10, 11, 28, 31010, 31011, 32003, 33033, 34033, 35032, 36032, 37000, 41000, 42016, 43983, 43989,
                    44008, 48004, 48099, 48104, 49001, 50000})
        EXPECT_EQ(states.count(key), 0u) << key;
    // Every state sits under its own key, and only the mark states carry -1.
    for (const auto& entry : states) {
        // The map key and the key a state works out for itself must agree, or a lookup by key
        // would return a state that reports a different one.
        EXPECT_EQ(entry.first, entry.second.GetKey());
        EXPECT_EQ(entry.second.m_mark, entry.second.m_kind == 35 ? -1 : -2) << entry.first;
    }
}

TEST(DataModuleReset, OnlineAndAnalysisRecords)
{
    auto module = std::make_unique<CDataModule>();
    // The number of values in each record. Place 0 is a filler, so that outputs[n] belongs to
    // record n: record 1 has 20 values, records 2 to 9 have 17.
    const size_t outputs[13] = {0, 20, 17, 17, 17, 17, 17, 17, 17, 17, 13, 19, 10};
    std::vector<CZvoOnlineCalcData*>& list = P::m_online_calc_list(*module);
    ASSERT_EQ(list.size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        CZvoOnlineCalcData& record = module->GetOnlineData(n);
        // Addresses are compared, not contents: the list must point at the module's own records,
        // and a copy with equal values would fail. The list counts from 0 and the records from 1,
        // so record 1 is list[0].
        EXPECT_EQ(list[n - 1], &record);
        EXPECT_EQ(record.m_values, std::vector<double>(outputs[n], 0.0));
        EXPECT_EQ(record.m_widths, std::vector<int32_t>(outputs[n], 50));
        // By default the values are used once each and in ascending order. For record 12, with ten
        // values, that is 0 to 9.
        std::vector<int32_t> order(outputs[n]);
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = static_cast<int32_t>(k);
        EXPECT_EQ(record.m_values_used, order);
        EXPECT_EQ(record.m_average, 1);
    }
    // A number out of range gives a reference to record 1 and no error, so a caller who writes
    // through it changes record 1.
    for (int n : {0, 13, -1})
        EXPECT_EQ(&module->GetOnlineData(n), &module->GetOnlineData(1)) << n;
    // The settings in use see the module's own list.
    EXPECT_EQ(module->GetAcquisitionSettings().m_online_calc_list, &list);

    // Analysis types count from 0, unlike the online records, and a record's place is also its
    // stored type. Types out of range, such as 15 or -1, give record 0.
    for (int type = 0; type < 15; ++type)
        EXPECT_EQ(module->GetAdvAnalysisTableSettings(type).m_analysis_type, type);
    for (int type : {15, -1, 1000})
        EXPECT_EQ(&module->GetAdvAnalysisTableSettings(type), &module->GetAdvAnalysisTableSettings(0)) << type;
}

TEST(DataModuleReset, BuiltInMontages)
{
    struct Montage
    {
        const char* title;
        int type;
        // A pair names the active electrode first, so direction counts: FP1-F7 in the longitudinal
        // montages and F7-FP1 in the transverse ones are different channels.
        const char* channels;
    };
    // Rows are compared by position, so their order is part of the expectation. Type 1 goes with
    // the bipolar montages, 2 with those against Cz and 3 with those against Ref. Within LB-18,
    // LB-16 and the R groups, the endings .1 to .3 hold the same pairs in another order. The LB-16
    // rows are the LB-18 pairs without Fz-Cz and Cz-Pz.
    const Montage expected[] = {
        {"Longitudinal Bipolar Montage: LB-18.1", 1,
         "FP1-F7, F7-T3, T3-T5, T5-O1, FP1-F3, F3-C3, C3-P3, P3-O1, Fz-Cz, Cz-Pz, FP2-F4, F4-C4, C4-P4, P4-O2, "
         "FP2-F8, F8-T4, T4-T6, T6-O2"},
        {"Longitudinal Bipolar Montage: LB-18.2", 1,
         "Fz-Cz, Cz-Pz, FP1-F3, F3-C3, C3-P3, P3-O1, FP2-F4, F4-C4, C4-P4, P4-O2, FP1-F7, F7-T3, T3-T5, T5-O1, "
         "FP2-F8, F8-T4, T4-T6, T6-O2"},
        {"Longitudinal Bipolar Montage: LB-18.3", 1,
         "FP1-F7, F7-T3, T3-T5, T5-O1, FP2-F8, F8-T4, T4-T6, T6-O2, FP1-F3, F3-C3, C3-P3, P3-O1, FP2-F4, F4-C4, "
         "C4-P4, P4-O2, Fz-Cz, Cz-Pz"},
        {"Longitudinal Bipolar Montage: LB-16.1", 1,
         "FP1-F7, F7-T3, T3-T5, T5-O1, FP1-F3, F3-C3, C3-P3, P3-O1, FP2-F4, F4-C4, C4-P4, P4-O2, FP2-F8, F8-T4, "
         "T4-T6, T6-O2"},
        {"Longitudinal Bipolar Montage: LB-16.2", 1,
         "FP1-F3, F3-C3, C3-P3, P3-O1, FP2-F4, F4-C4, C4-P4, P4-O2, FP1-F7, F7-T3, T3-T5, T5-O1, FP2-F8, F8-T4, "
         "T4-T6, T6-O2"},
        {"Longitudinal Bipolar Montage: LB-16.3", 1,
         "FP1-F7, F7-T3, T3-T5, T5-O1, FP2-F8, F8-T4, T4-T6, T6-O2, FP1-F3, F3-C3, C3-P3, P3-O1, FP2-F4, F4-C4, "
         "C4-P4, P4-O2"},
        {"Transverse Bipolar Montage: TB-18.1", 1,
         "F7-FP1, FP1-FP2, FP2-F8, F7-F3, F3-Fz, Fz-F4, F4-F8, T3-C3, C3-Cz, Cz-C4, C4-T4, T5-P3, P3-Pz, Pz-P4, "
         "P4-T6, T5-O1, O1-O2, O2-T6"},
        {"Transverse Bipolar Montage: TB-18.2", 1,
         "FP1-FP2, F7-F3, F3-Fz, Fz-F4, F4-F8, A1-T3, T3-C3, C3-Cz, Cz-C4, C4-T4, T4-A2, T5-P3, P3-Pz, Pz-P4, "
         "P4-T6, O1-O2, Fz-Cz, Cz-Pz"},
        {"Transverse Bipolar Montage: TB-16.1", 1,
         "F7-FP1, FP1-FP2, FP2-F8, F7-F3, F3-Fz, Fz-F4, F4-F8, T3-C3, C3-Cz, Cz-C4, C4-T4, T5-P3, P3-Pz, Pz-P4, "
         "P4-T6, O1-O2"},
        {"Transverse Bipolar Montage: TB-16.2", 1,
         "FP1-FP2, F7-F3, F3-Fz, Fz-F4, F4-F8, A1-T3, T3-C3, C3-Cz, Cz-C4, C4-T4, T4-A2, T5-P3, P3-Pz, Pz-P4, "
         "P4-T6, O1-O2"},
        {"Transverse Bipolar Montage: TB-16.3", 1,
         "F7-FP1, FP2-F8, F7-F3, F3-Fz, Fz-F4, F4-F8, T3-C3, C3-Cz, Cz-C4, C4-T4, T5-P3, P3-Pz, Pz-P4, P4-T6, "
         "T5-O1, O2-T6"},
        {"Referential Montage: R-18.1 wrt Cz", 2,
         "F7-Cz, T3-Cz, T5-Cz, FP1-Cz, F3-Cz, C3-Cz, P3-Cz, O1-Cz, Fz-Cz, Pz-Cz, FP2-Cz, F4-Cz, C4-Cz, P4-Cz, "
         "O2-Cz, F8-Cz, T4-Cz, T6-Cz"},
        {"Referential Montage: R-18.2 wrt Cz", 2,
         "Fz-Cz, Pz-Cz, FP1-Cz, FP2-Cz, F3-Cz, F4-Cz, C3-Cz, C4-Cz, P3-Cz, P4-Cz, O1-Cz, O2-Cz, F7-Cz, F8-Cz, "
         "T3-Cz, T4-Cz, T5-Cz, T6-Cz"},
        {"Referential Montage: R-18.3 wrt Cz", 2,
         "F7-Cz, F8-Cz, T3-Cz, T4-Cz, T5-Cz, T6-Cz, FP1-Cz, FP2-Cz, F3-Cz, F4-Cz, C3-Cz, C4-Cz, P3-Cz, P4-Cz, "
         "O1-Cz, O2-Cz, Fz-Cz, Pz-Cz"},
        {"Referential Montage: R-16.1 wrt Cz", 2,
         "F7-Cz, T3-Cz, T5-Cz, FP1-Cz, F3-Cz, C3-Cz, P3-Cz, O1-Cz, FP2-Cz, F4-Cz, C4-Cz, P4-Cz, O2-Cz, F8-Cz, "
         "T4-Cz, T6-Cz"},
        {"Referential Montage: R-16.2 wrt Cz", 2,
         "FP1-Cz, FP2-Cz, F3-Cz, F4-Cz, C3-Cz, C4-Cz, P3-Cz, P4-Cz, O1-Cz, O2-Cz, F7-Cz, F8-Cz, T3-Cz, T4-Cz, "
         "T5-Cz, T6-Cz"},
        {"Referential Montage: R-16.3 wrt Cz", 2,
         "F7-Cz, F8-Cz, T3-Cz, T4-Cz, T5-Cz, T6-Cz, FP1-Cz, FP2-Cz, F3-Cz, F4-Cz, C3-Cz, C4-Cz, P3-Cz, P4-Cz, "
         "O1-Cz, O2-Cz"},
        {"Referential Montage: R-18.1 wrt Ref", 3,
         "F7-Ref, T3-Ref, T5-Ref, FP1-Ref, F3-Ref, C3-Ref, P3-Ref, O1-Ref, Fz-Ref, Pz-Ref, FP2-Ref, F4-Ref, C4-Ref, "
         "P4-Ref, O2-Ref, F8-Ref, T4-Ref, T6-Ref"},
        {"Referential Montage: R-18.2 wrt Ref", 3,
         "Fz-Ref, Pz-Ref, FP1-Ref, FP2-Ref, F3-Ref, F4-Ref, C3-Ref, C4-Ref, P3-Ref, P4-Ref, O1-Ref, O2-Ref, F7-Ref, "
         "F8-Ref, T3-Ref, T4-Ref, T5-Ref, T6-Ref"},
        {"Referential Montage: R-18.3 wrt Ref", 3,
         "F7-Ref, F8-Ref, T3-Ref, T4-Ref, T5-Ref, T6-Ref, FP1-Ref, FP2-Ref, F3-Ref, F4-Ref, C3-Ref, C4-Ref, P3-Ref, "
         "P4-Ref, O1-Ref, O2-Ref, Fz-Ref, Pz-Ref"},
        {"Referential Montage: R-16.1 wrt Ref", 3,
         "F7-Ref, T3-Ref, T5-Ref, FP1-Ref, F3-Ref, C3-Ref, P3-Ref, O1-Ref, FP2-Ref, F4-Ref, C4-Ref, P4-Ref, O2-Ref, "
         "F8-Ref, T4-Ref, T6-Ref"},
        {"Referential Montage: R-16.2 wrt Ref", 3,
         "FP1-Ref, FP2-Ref, F3-Ref, F4-Ref, C3-Ref, C4-Ref, P3-Ref, P4-Ref, O1-Ref, O2-Ref, F7-Ref, F8-Ref, T3-Ref, "
         "T4-Ref, T5-Ref, T6-Ref"},
        {"Referential Montage: R-16.3 wrt Ref", 3,
         "F7-Ref, F8-Ref, T3-Ref, T4-Ref, T5-Ref, T6-Ref, FP1-Ref, FP2-Ref, F3-Ref, F4-Ref, C3-Ref, C4-Ref, P3-Ref, "
         "P4-Ref, O1-Ref, O2-Ref"},
    };
    auto module = std::make_unique<CDataModule>();
    const std::vector<CMontageData>& montages = module->GetEEGMontageData();
    // The sizes must agree before the loop uses k to index the table as well. The rows are 6
    // longitudinal, 5 transverse, 6 against Cz and 6 against Ref, 23 in all.
    ASSERT_EQ(montages.size(), WXSIZEOF(expected));
    EXPECT_EQ(P::m_num_default_montages(*module), 23);
    for (size_t k = 0; k < montages.size(); ++k) {
        SCOPED_TRACE(expected[k].title);
        EXPECT_EQ(Utf8(montages[k].m_title), expected[k].title);
        EXPECT_EQ(montages[k].m_montage_type, expected[k].type);
        // 0.5 has an exact binary form, so plain equality is enough.
        EXPECT_EQ(montages[k].m_y_range, 0.5);
        EXPECT_EQ(ChannelText(montages[k]), expected[k].channels);
        for (const CMontageChannelData& channel : montages[k].m_channels) {
            // A built-in montage knows its electrodes by label alone. Both channel pointers are
            // null after a reset, so code that uses them has to set or test them first.
            EXPECT_EQ(channel.m_active_channel, nullptr);
            EXPECT_EQ(channel.m_reference_channel, nullptr);
        }
    }
}

TEST(DataModuleReset, BuiltInExerciseProtocols)
{
    struct Protocol
    {
        const char* name;
        int equipment;
        // The number of stages is listed apart from the last line because the number in that line
        // does not always follow from it: Bruce has 10 stages and ends with 10, Mod. Bruce has 9
        // and ends with 7.
        size_t stages;
        const char* first;
        const char* last;
    };
    // The first and last lines can be checked by hand. Bike 1-25-25 has 20 stages, so the third
    // field ends at 50 + 19 * 25 = 525. Bike 0.15-5-120 has 81, so the second field ends at 2.00 +
    // 80 * 0.15 = 14.00; that field runs on from stage to stage and is not the length of a single
    // one.
    const Protocol expected[] = {
        {"RMR", 3, 1, "0^15.00^0.00^3.50", "0^15.00^0.00^3.50"},
        {"Bruce", 0, 10, "1^3.00^10.00^1.70", "10^30.00^28.00^7.50"},
        {"Mod. Bruce", 0, 9, "0^3.00^0.00^1.70", "7^27.00^22.00^6.00"},
        {"Gerkin", 0, 15, "0^3.00^0.00^3.50", "14^17.00^14.00^7.50"},
        {"Rowing 3-50-60", 2, 10, "0^3.00^100.00^-1.00", "9^20.00^0.00^-1.00"},
        {"Rowing 3-25-60", 2, 10, "0^3.00^50.00^-1.00", "9^20.00^0.00^-1.00"},
        {"Rowing 2-50-30", 2, 5, "0^2.00^100.00^-1.00", "4^10.00^300.00^-1.00"},
        {"Rowing 2-25-30", 2, 5, "0^2.00^50.00^-1.00", "4^10.00^150.00^-1.00"},
        {"Bike 1-25-25", 1, 20, "0^1.00^50.00^-1.00", "19^20.00^525.00^-1.00"},
        {"Bike 3-20-100", 1, 18, "0^2.00^80.00^-1.00", "17^53.00^440.00^-1.00"},
        {"Bike 4-20-110", 1, 21, "0^2.00^100.00^-1.00", "20^82.00^510.00^-1.00"},
        {"Bike 3-20-120", 1, 21, "0^2.00^100.00^-1.00", "20^62.00^520.00^-1.00"},
        {"Bike 3-25-125", 1, 21, "0^2.00^100.00^-1.00", "20^62.00^625.00^-1.00"},
        {"Bike 3-25-150", 1, 21, "0^2.00^130.00^-1.00", "20^62.00^650.00^-1.00"},
        {"Bike 0.25-5-100", 1, 61, "0^2.00^80.00^-1.00", "60^17.00^400.00^-1.00"},
        {"Bike 0.25-5-140", 1, 61, "0^2.00^100.00^-1.00", "60^17.00^440.00^-1.00"},
        {"Bike 0.25-5-150", 1, 61, "0^2.00^130.00^-1.00", "60^17.00^450.00^-1.00"},
        {"Bike 0.15-5-120", 1, 81, "0^2.00^100.00^-1.00", "80^14.00^520.00^-1.00"},
        {"Bike 0.15-5-150", 1, 81, "0^2.00^130.00^-1.00", "80^14.00^550.00^-1.00"},
    };
    auto module = std::make_unique<CDataModule>();
    const std::vector<CMetabolicProtocol>& protocols = P::m_metabolic_protocols(*module);
    ASSERT_EQ(protocols.size(), WXSIZEOF(expected));
    EXPECT_EQ(P::m_num_default_protocols(*module), 19);
    for (size_t k = 0; k < protocols.size(); ++k) {
        SCOPED_TRACE(expected[k].name);
        const CMetabolicProtocol& protocol = protocols[k];
        EXPECT_EQ(Utf8(protocol.m_name), expected[k].name);
        // The type and the 10 seconds of baseline are the same for the built-in protocols and so
        // have no column in the table. The equipment varies: 3 for RMR, 0 for Bruce, Mod. Bruce
        // and Gerkin, 2 for rowing, 1 for the bikes.
        EXPECT_EQ(protocol.m_type, 1);
        EXPECT_EQ(protocol.m_equipment, expected[k].equipment);
        EXPECT_EQ(protocol.m_baseline_seconds, 10);
        // This has to be an assertion that stops the test, since front() and back() are undefined
        // on an empty vector.
        ASSERT_EQ(protocol.m_stages.size(), expected[k].stages);
        EXPECT_EQ(StageText(protocol.m_stages.front()), expected[k].first);
        EXPECT_EQ(StageText(protocol.m_stages.back()), expected[k].last);
    }
}

TEST(DataModuleReset, BuiltInListsStayBuiltInAfterUserEntriesAndRepeatedResets)
{
    auto module = std::make_unique<CDataModule>();
    CMontageData user_montage;
    user_montage.m_title = "Mine";
    CMetabolicProtocol user_protocol;
    user_protocol.m_name = "My ramp";
    // The reference is taken from the new module before the first step. Comparing with it later
    // covers content and order, not just the number of entries.
    const std::string defaults = DefaultsText(*module);

    struct Step
    {
        const char* what;
        std::function<void(CDataModule&)> run;
    };
    // The steps share one module and run in this order, so a step begins with what the one before
    // it left behind. A step may add entries, but it has to end with the defaults restored.
    const Step steps[] = {
        {"Reset after user entries",
         [&](CDataModule& m) {
             // A user montage goes behind the built-in ones. A reset that appended without
             // clearing would leave 23 + 1 + 23 = 47 montages.
             m.GetEEGMontageData().push_back(user_montage);
             P::m_metabolic_protocols(m).push_back(user_protocol);
             m.Reset();
         }},
        {"Reset twice", [](CDataModule& m) { m.Reset(); }},
        {"ResetMontages twice",
         [](CDataModule& m) {
             // Two calls in a row, with no user entry in between: if a call added its montages to
             // those present, the list would grow to 3 * 23 = 69.
             m.ResetMontages();
             m.ResetMontages();
         }},
        {"ResetMetabolicProtocols after a user protocol",
         [&](CDataModule& m) {
             // This call alone has to remove the user protocol, without the help of a full Reset.
             P::m_metabolic_protocols(m).push_back(user_protocol);
             m.ResetMetabolicProtocols();
         }},
        {"SetDefaultSettings", [](CDataModule& m) { m.SetDefaultSettings(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(*module);
        // The sizes come first because a wrong count is easier to read in a failure than the
        // difference between two long texts.
        EXPECT_EQ(module->GetEEGMontageData().size(), 23u);
        EXPECT_EQ(P::m_metabolic_protocols(*module).size(), 19u);
        EXPECT_EQ(DefaultsText(*module), defaults);
    }
}

// One member: a value other than its default, and whether it holds that value.
struct MemberCase
{
    const char* member;
    std::function<void(CDataModule&)> change;
    // The two tests below use this answer in opposite ways. ResetRestoresTheStateOfANewFile needs
    // true after the change and false after Reset. ResetLeavesTheUserAndSessionStateAlone needs
    // false at first and true from the change on, Reset included.
    std::function<bool(CDataModule&)> changed;
};

TEST(DataModuleReset, ResetRestoresTheStateOfANewFile)
{
    // A member that Reset has to restore gets a case here. Its new value must differ from the
    // default, and its second function compares with the default, not with the new value, so that
    // a half-restored member counts as changed too.
    const MemberCase cases[] = {
        {"m_changed_flags", [](CDataModule& m) { P::m_changed_flags(m) = 5; },
         [](CDataModule& m) { return P::m_changed_flags(m) != 0; }},
        {"m_status",
         [](CDataModule& m) {
             P::m_status(m).m_text = "Acquiring Data";
             P::m_status(m).m_progress = 40;
             P::m_status(m).m_changed = true;
         },
         [](CDataModule& m) {
             // The parts are joined with "or", so a single part that Reset left behind is enough
             // to fail the case. The other cases with several members work the same way.
             return !P::m_status(m).m_text.empty() || P::m_status(m).m_progress != 0 || P::m_status(m).m_changed;
         }},
        {"m_run_state", [](CDataModule& m) { P::m_run_state(m) = 3; },
         [](CDataModule& m) { return P::m_run_state(m) != 0; }},
        {"m_macros", [](CDataModule& m) { P::m_macros(m).resize(2); },
         [](CDataModule& m) { return !P::m_macros(m).empty(); }},
        {"m_current_max_speed", [](CDataModule& m) { P::m_current_max_speed(m) = 1000; },
         [](CDataModule& m) { return P::m_current_max_speed(m) != 200.0f; }},
        {"m_display_start_time", [](CDataModule& m) { P::m_display_start_time(m) = 12.5; },
         [](CDataModule& m) { return P::m_display_start_time(m) != 0.0; }},
        {"m_last_display_time", [](CDataModule& m) { P::m_last_display_time(m) = 2; },
         [](CDataModule& m) { return P::m_last_display_time(m) != 10.0; }},
        {"m_mark_container", [](CDataModule& m) { P::m_mark_container(m).emplace_back(); },
         [](CDataModule& m) { return !P::m_mark_container(m).empty(); }},
        {"m_mark_time_vector", [](CDataModule& m) { P::m_mark_time_vector(m).emplace_back(); },
         [](CDataModule& m) { return !P::m_mark_time_vector(m).empty(); }},
        {"m_frame_capacity", [](CDataModule& m) { P::m_frame_capacity(m) = 64; },
         [](CDataModule& m) { return P::m_frame_capacity(m) != 0x1FFFF; }},
        {"m_record", [](CDataModule& m) { P::m_record(m) = 0x11; }, [](CDataModule& m) { return P::m_record(m) != 0; }},
        {"m_total_recorded_time", [](CDataModule& m) { P::m_total_recorded_time(m) = 60; },
         [](CDataModule& m) { return P::m_total_recorded_time(m) != 0.0; }},
        {"m_record_request", [](CDataModule& m) { P::m_record_request(m) = 0x4; },
         [](CDataModule& m) { return P::m_record_request(m) != 0; }},
        {"m_time_mode", [](CDataModule& m) { P::m_time_mode(m) = 2; },
         [](CDataModule& m) { return P::m_time_mode(m) != 0; }},
        {"m_display_points", [](CDataModule& m) { P::m_display_points(m) = 5; },
         [](CDataModule& m) { return P::m_display_points(m) != 1000.0; }},
        {"m_display_paused", [](CDataModule& m) { P::m_display_paused(m) = true; },
         [](CDataModule& m) { return P::m_display_paused(m).load(); }},
        {"m_preset_marks", [](CDataModule& m) { m.GetPresetMarksVector().Add("Drug"); },
         [](CDataModule& m) { return !m.GetPresetMarksVector().IsEmpty(); }},
        {"m_block_names", [](CDataModule& m) { m.GetBlockNameVector().Add("Control"); },
         [](CDataModule& m) { return !m.GetBlockNameVector().IsEmpty(); }},
        {"m_sweeps_left", [](CDataModule& m) { P::m_sweeps_left(m) = 4; },
         [](CDataModule& m) { return P::m_sweeps_left(m) != 0; }},
        {"value texts",
         [](CDataModule& m) {
             P::m_xy_values(m).Add("1");
             P::m_online_xy_values(m).Add("2");
             P::m_fft_values(m).Add("3");
         },
         [](CDataModule& m) {
             return !P::m_xy_values(m).IsEmpty() || !P::m_online_xy_values(m).IsEmpty() ||
                    !P::m_fft_values(m).IsEmpty();
         }},
        {"m_block_list", [](CDataModule& m) { P::m_block_list(m).push_back(std::make_unique<COnlineBlock>()); },
         [](CDataModule& m) { return !P::m_block_list(m).empty(); }},
        {"m_output_sequences", [](CDataModule& m) { P::m_output_sequences(m).resize(1); },
         [](CDataModule& m) { return !P::m_output_sequences(m).empty(); }},
        {"m_output_states",
         [](CDataModule& m) {
             // The change goes both ways: a built-in state is taken out and a foreign one, 50 *
             // 1000 + 999 = 50999, is put in. A reset that filled in the missing states without
             // clearing the map first would leave 50999 behind.
             P::m_output_states(m).erase(0);
             P::m_output_states(m)[50999] = COutputState(50, 999, "End Loop", "End Loop");
         },
         [](CDataModule& m) { return P::m_output_states(m).count(0) == 0 || P::m_output_states(m).count(50999); }},
        {"m_events", [](CDataModule& m) { P::m_events(m).resize(3); },
         [](CDataModule& m) { return !P::m_events(m).empty(); }},
        {"stimulator requests",
         [](CDataModule& m) {
             P::m_dac_start_mask(m) = 3;
             P::m_dac_stop_mask(m) = 4;
             P::m_dac_start_flag(m) = true;
         },
         [](CDataModule& m) { return P::m_dac_start_mask(m) || P::m_dac_stop_mask(m) || P::m_dac_start_flag(m); }},
        {"function lists",
         [](CDataModule& m) {
             m.GetAwinFnMap().resize(1);
             P::m_xy_functions(m).resize(1);
             P::m_fft_functions(m).resize(1);
             P::m_online_xy_functions(m).resize(1);
         },
         [](CDataModule& m) {
             return !m.GetAwinFnMap().empty() || !P::m_xy_functions(m).empty() || !P::m_fft_functions(m).empty() ||
                    !P::m_online_xy_functions(m).empty();
         }},
        {"block maxima",
         [](CDataModule& m) {
             P::m_max_block_speed(m) = 1000;
             P::m_max_block_time(m) = 30;
         },
         [](CDataModule& m) { return P::m_max_block_speed(m) != 0 || P::m_max_block_time(m) != 0; }},
        {"m_sweep_groups", [](CDataModule& m) { P::m_sweep_groups(m).resize(1); },
         [](CDataModule& m) { return !P::m_sweep_groups(m).empty(); }},
        {"m_setting_info", [](CDataModule& m) { P::m_setting_info(m).m_difficulty = 5; },
         [](CDataModule& m) { return P::m_setting_info(m).m_difficulty != 3; }},
        {"m_find_calculation", [](CDataModule& m) { P::m_find_calculation(m).m_find_repeat_count = 9; },
         [](CDataModule& m) { return P::m_find_calculation(m).m_find_repeat_count != 1; }},
        {"m_online_buffer_length", [](CDataModule& m) { P::m_online_buffer_length(m) = 100; },
         [](CDataModule& m) { return P::m_online_buffer_length(m) != 0xFFFFFu; }},
        {"online records", [](CDataModule& m) { m.GetOnlineData(3).PresetData(2); },
         [](CDataModule& m) { return m.GetOnlineData(3).m_values.size() != 17; }},
        {"loaded cursors",
         [](CDataModule& m) {
             // The default of both cursors is -1 and not 0, so a reset that merely zeroed them
             // would be reported.
             P::m_loaded_cursor1(m) = 10;
             P::m_loaded_cursor2(m) = 20;
         },
         [](CDataModule& m) { return P::m_loaded_cursor1(m) != -1 || P::m_loaded_cursor2(m) != -1; }},
        {"m_display_time_list",
         [](CDataModule& m) {
             P::m_display_time_list(m) = {1, 5};
         },
         [](CDataModule& m) { return !P::m_display_time_list(m).empty(); }},
        {"m_audit_filename", [](CDataModule& m) { P::m_audit_filename(m) = "/tmp/audit.txt"; },
         [](CDataModule& m) { return !P::m_audit_filename(m).empty(); }},
        {"analysis records",
         [](CDataModule& m) {
             // Record 7 takes a type that belongs to record 2. Reset must bring back the record's
             // own place as its type, and not just clear the other members.
             m.GetAdvAnalysisTableSettings(7).m_analysis_type = 2;
             // The bound is the module's own constant, so the change and the check below cover the
             // same records. The cleared mask bit and the channel vary with the type, which gives
             // the records different contents.
             for (int type = 0; type < CDataModule::NUM_OFFLINE_ANALYSES; ++type) {
                 COfflineCalcData& record = m.GetAdvAnalysisTableSettings(type);
                 record.m_column_mask.reset(type);
                 record.m_channels = {type};
                 record.m_parameters = {1.5};
                 record.m_reserved = 9;
                 record.m_text_parameters.Add("text");
                 record.m_group_selection = {true};
                 record.m_sweep_selection = {false};
             }
         },
         [](CDataModule& m) {
             for (int type = 0; type < CDataModule::NUM_OFFLINE_ANALYSES; ++type) {
                 // A record built on its own does not know its place, so the type is set before
                 // the comparison. The type is thus the one thing in which the records may differ
                 // after a reset. m_reserved is compared separately, next to the written text.
                 COfflineCalcData fresh;
                 fresh.m_analysis_type = type;
                 if (zvotest::WrittenText(m.GetAdvAnalysisTableSettings(type)) != zvotest::WrittenText(fresh) ||
                     m.GetAdvAnalysisTableSettings(type).m_reserved != 0)
                     return true;
             }
             // Reached when no record differs. After the change above the loop already returns
             // true at record 0, whose m_reserved is 9.
             return false;
         }},
        {"find cursors",
         [](CDataModule& m) {
             P::m_last_find_cursor1(m) = 1;
             P::m_last_find_cursor2(m) = 2;
         },
         [](CDataModule& m) { return P::m_last_find_cursor1(m) != -1.0 || P::m_last_find_cursor2(m) != -1.0; }},
        {"m_cursor_time_function", [](CDataModule& m) { P::m_cursor_time_function(m) = 2; },
         [](CDataModule& m) { return P::m_cursor_time_function(m) != 0; }},
        {"m_current_montage", [](CDataModule& m) { P::m_current_montage(m) = 4; },
         [](CDataModule& m) { return P::m_current_montage(m) != 0; }},
        {"m_eye_tracker_enabled", [](CDataModule& m) { P::m_eye_tracker_enabled(m) = true; },
         [](CDataModule& m) { return P::m_eye_tracker_enabled(m); }},
    };
    auto module = std::make_unique<CDataModule>();
    zvotest::NewsRecorder news;
    // The listener is a local object and the module is given its address, so Reset has a pointer
    // to keep and nothing to copy.
    module->SetListener(&news);
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.member);
        c.change(*module);
        // Without this check, a change that had no effect would make the test after Reset pass for
        // the wrong reason.
        ASSERT_TRUE(c.changed(*module));
    }
    // One Reset serves the whole list. The changes pile up on the module until then, so a new case
    // must not undo the change of an earlier one, and its check must still hold true just before
    // this call.
    module->Reset();
    for (const MemberCase& c : cases)
        EXPECT_FALSE(c.changed(*module)) << c.member;
    // The start time is the moment of the reset, which the test cannot know beforehand, so just
    // its validity is checked.
    EXPECT_TRUE(P::m_file_start_time(*module).IsValid());
    // A new file is still the same document's: its news go where they went.
    EXPECT_EQ(module->GetListener(), &news);
}

TEST(DataModuleReset, ResetLeavesTheUserAndSessionStateAlone)
{
    // Here the second function asks for the exact new value, joined with "and" where there are
    // several. Being merely different from the default would not show that the user's value was
    // kept.
    const MemberCase cases[] = {
        {"m_display_settings", [](CDataModule& m) { P::m_display_settings(m).m_data_precision = 7; },
         [](CDataModule& m) { return P::m_display_settings(m).m_data_precision == 7; }},
        {"user name and e-mail",
         [](CDataModule& m) {
             P::m_user_name(m) = "A. Student";
             P::m_user_email(m) = "student@example.org";
         },
         [](CDataModule& m) {
             return P::m_user_name(m) == "A. Student" && P::m_user_email(m) == "student@example.org";
         }},
        {"folders",
         [](CDataModule& m) {
             P::m_user_folder(m) = "/nonexistent/zvo-user";
             P::m_current_file_folder(m) = "/nonexistent/zvo-user/cur_file";
         },
         [](CDataModule& m) {
             return P::m_user_folder(m) == "/nonexistent/zvo-user" &&
                    P::m_current_file_folder(m) == "/nonexistent/zvo-user/cur_file";
         }},
        {"m_file_history", [](CDataModule& m) { P::m_file_history(m).push_front("/data/a.zvodata"); },
         [](CDataModule& m) { return P::m_file_history(m).size() == 1; }},
        {"m_path_values", [](CDataModule& m) { P::m_path_values(m).Add("/data"); },
         [](CDataModule& m) { return P::m_path_values(m).GetCount() == 1; }},
        {"m_current_settings_list", [](CDataModule& m) { P::m_current_settings_list(m) = "Mine.zvogrp"; },
         [](CDataModule& m) { return P::m_current_settings_list(m) == "Mine.zvogrp"; }},
        {"m_last_setting_path", [](CDataModule& m) { P::m_last_setting_path(m) = "/data"; },
         [](CDataModule& m) { return P::m_last_setting_path(m) == "/data"; }},
        {"m_scripting_entries", [](CDataModule& m) { P::m_scripting_entries(m).resize(2); },
         [](CDataModule& m) { return P::m_scripting_entries(m).size() == 2; }},
        {"m_ext_devices_available", [](CDataModule& m) { P::m_ext_devices_available(m).set(5); },
         [](CDataModule& m) { return P::m_ext_devices_available(m).test(5); }},
        {"m_imu_settings", [](CDataModule& m) { P::m_imu_settings(m).m_imu_vector.resize(1); },
         [](CDataModule& m) { return P::m_imu_settings(m).m_imu_vector.size() == 1; }},
        {"m_stim_resp_settings", [](CDataModule& m) { P::m_stim_resp_settings(m).m_stimuli.resize(2); },
         [](CDataModule& m) { return P::m_stim_resp_settings(m).m_stimuli.size() == 2; }},
        {"m_segment_export_data", [](CDataModule& m) { P::m_segment_export_data(m).m_duration = 2.5; },
         [](CDataModule& m) { return P::m_segment_export_data(m).m_duration == 2.5; }},
        {"m_playback_exercises", [](CDataModule& m) { P::m_playback_exercises(m).resize(1); },
         [](CDataModule& m) { return P::m_playback_exercises(m).size() == 1; }},
        {"m_metabolic_graph_setup", [](CDataModule& m) { P::m_metabolic_graph_setup(m).m_time_max = 600; },
         [](CDataModule& m) { return P::m_metabolic_graph_setup(m).m_time_max == 600; }},
        {"m_metabolic_report", [](CDataModule& m) { P::m_metabolic_report(m).m_graph_width = 640; },
         [](CDataModule& m) { return P::m_metabolic_report(m).m_graph_width == 640; }},
        {"ERP topographic values",
         [](CDataModule& m) {
             // One element stands for the array. Together with m_erp_topo_setting it has to come
             // through Reset unchanged.
             P::m_erp_topo_values(m)[3] = 42;
             P::m_erp_topo_setting(m) = 2;
         },
         [](CDataModule& m) { return P::m_erp_topo_values(m)[3] == 42 && P::m_erp_topo_setting(m) == 2; }},
        {"image window",
         [](CDataModule& m) {
             P::m_image_bitmap(m) = CZvoImageFile("/media/a.png");
             P::m_image(m) = CZvoImageFile("/media/b.png", 320, 200);
             P::m_image_name(m) = "a.png";
             P::m_media_file(m) = "/media/c.mp4";
             P::m_display_colour(m) = CZvoColour(255, 0, 0);
         },
         [](CDataModule& m) {
             // The two images are told apart by what they were built with: one is compared by its
             // path, the other by its maximum width of 320.
             return P::m_image_bitmap(m).GetPath() == "/media/a.png" && P::m_image(m).GetMaxWidth() == 320 &&
                    P::m_image_name(m) == "a.png" && P::m_media_file(m) == "/media/c.mp4" &&
                    P::m_display_colour(m) == CZvoColour(255, 0, 0);
         }},
        {"m_audit_trail", [](CDataModule& m) { P::m_audit_trail(m).m_items.resize(3); },
         [](CDataModule& m) { return P::m_audit_trail(m).m_items.size() == 3; }},
        {"pending output change and stimulator changes",
         [](CDataModule& m) {
             // Reset clears the stimulator start and stop masks, as the test above shows, but not
             // these members. The output bit, the flag that goes with it and the list of
             // stimulator updates must still be there afterwards.
             P::m_sequence_message(m).m_dout_on.set(3);
             P::m_sequence_message(m).m_output_changed = true;
             P::m_stim_updates(m).m_values.resize(2);
         },
         [](CDataModule& m) {
             return P::m_sequence_message(m).m_dout_on.test(3) && P::m_sequence_message(m).m_output_changed &&
                    P::m_stim_updates(m).m_values.size() == 2;
         }},
        {"m_frame_buffer", [](CDataModule& m) { P::m_frame_buffer(m).assign(8, 1.5f); },
         [](CDataModule& m) { return P::m_frame_buffer(m).size() == 8; }},
        {"m_display_channels",
         [](CDataModule& m) { P::m_display_channels(m).resize(2, CDisplayChannel(m.GetDisplayWindow())); },
         [](CDataModule& m) { return P::m_display_channels(m).size() == 2; }},
        {"m_last_error", [](CDataModule& m) { P::m_last_error(m) = 21; },
         [](CDataModule& m) { return P::m_last_error(m) == 21; }},
    };
    auto module = std::make_unique<CDataModule>();
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.member);
        // The new value must not be there from the start. If it equalled the default, a Reset that
        // wrongly restored the member would still pass the last loop.
        ASSERT_FALSE(c.changed(*module));
        c.change(*module);
        ASSERT_TRUE(c.changed(*module));
    }
    module->Reset();
    for (const MemberCase& c : cases)
        EXPECT_TRUE(c.changed(*module)) << c.member;
    // The preferences file would go to a folder that does not exist: nothing is written.
}

TEST(DataModuleReset, DefaultSettingsRestoreTheAcquisitionSettings)
{
    auto module = std::make_unique<CDataModule>();
    // The reference is taken once and used after both calls below, so SetDefaultSettings has to
    // change this object in place for the later checks to see the defaults.
    CAcquisitionSettings& settings = module->GetAcquisitionSettings();
    // The expected values come from a newly built settings object and not from numbers written
    // here, so the test follows when a default changes.
    const CAcquisitionSettings fresh;
    settings.m_speed = 20000;
    settings.m_acquisition_mode = 3;
    settings.m_dac_settings.resize(2);

    module->Reset();
    // This is the difference between the two calls: Reset prepares a new file and keeps the speed
    // the user works with, while SetDefaultSettings gives up the acquisition settings as well.
    EXPECT_EQ(settings.m_speed, 20000) << "Reset keeps the settings in use";
    module->SetDefaultSettings();
    EXPECT_EQ(settings.m_speed, fresh.m_speed);
    // The mode and the stimulator list are read through the module's own getters, which must
    // report the same settings as the reference above.
    EXPECT_EQ(module->GetAcquisitionMode(), fresh.m_acquisition_mode);
    EXPECT_EQ(module->GetDacSettingsVector().size(), fresh.m_dac_settings.size());
    // Settings built on their own are not tied to this module's records. After the defaults are in
    // place, the pointer must lead to the module's own list again, as it did after construction.
    EXPECT_EQ(settings.m_online_calc_list, &P::m_online_calc_list(*module));
}

} // namespace
