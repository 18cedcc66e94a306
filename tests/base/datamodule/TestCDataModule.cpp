/*
 * Checks the settings records that CDataModule hands out by reference, for offline analysis types
 * 0 to 14 and online types 1 to 12. Both getters fall back to the first record for a type outside
 * their range, while both setters ignore such a type. Online type 11 depends on the other set: its
 * channel list is refilled from analysis type 4 whenever it is fetched. Each test builds its own
 * module, so no record carries over between tests.
 */
#include "CDataModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// The fifteen analysis settings records, one per analysis type 0 to 14.
TEST(DataModuleAnalysisSettings, OneRecordPerTypeAndNothingOutsideZeroToFourteen)
{
    auto module = std::make_unique<CDataModule>();
    for (int type = 0; type < CDataModule::NUM_OFFLINE_ANALYSES; ++type) {
        EXPECT_EQ(module->GetAdvAnalysisTableSettings(type).m_analysis_type, type);
        for (int other = 0; other < type; ++other)
            EXPECT_NE(&module->GetAdvAnalysisTableSettings(type), &module->GetAdvAnalysisTableSettings(other));
    }
    // 15 is the first type past the end; INT_MIN and INT_MAX would expose a range check that does
    // arithmetic on the type before comparing.
    const int outside[] = {-1, 15, 16, 1000, INT_MIN, INT_MAX};
    for (int type : outside)
        EXPECT_EQ(&module->GetAdvAnalysisTableSettings(type), &module->GetAdvAnalysisTableSettings(0)) << type;

    // Changes through the reference stay in the module's record.
    module->GetAdvAnalysisTableSettings(3).m_channels = {4};
    EXPECT_EQ(module->GetAdvAnalysisTableSettings(3).m_channels, (std::vector<int32_t>{4}));

    // Storing copies the record; types outside 0 to 14 store nothing, not even into type 0.
    COfflineCalcData record;
    record.m_analysis_type = 12;
    record.m_channels = {7, 8};
    record.m_text_parameters.Add("threshold");
    module->SetAdvAnalysisTableSettings(12, record);
    // Pushed after the store, so the 9 would show up in record 12 if the module shared the
    // caller's vector.
    record.m_channels.push_back(9);
    EXPECT_EQ(module->GetAdvAnalysisTableSettings(12).m_channels, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(module->GetAdvAnalysisTableSettings(12).m_text_parameters.size(), 1u);
    // The record still has type 12 and channels 7, 8, 9, so a setter that fell back to type 0, as
    // the getter does, would fail the loop below at type 0.
    for (int type : outside)
        module->SetAdvAnalysisTableSettings(type, record);
    for (int type = 0; type < CDataModule::NUM_OFFLINE_ANALYSES; ++type) {
        SCOPED_TRACE(type);
        const COfflineCalcData& kept = module->GetAdvAnalysisTableSettings(type);
        EXPECT_EQ(kept.m_analysis_type, type);
        EXPECT_EQ(kept.m_channels, type == 3    ? std::vector<int32_t>{4}
                                   : type == 12 ? (std::vector<int32_t>{7, 8})
                                                : std::vector<int32_t>{});
    }
}

TEST(DataModuleOnlineData, TwelveNewRecordsOneEach)
{
    auto module = std::make_unique<CDataModule>();
    for (int type = 1; type <= 12; ++type) {
        CZvoOnlineCalcData& r = module->GetOnlineData(type);
        // A new online record does not carry its own number: m_type is 0 in all twelve, whereas a
        // new analysis record already holds its type.
        EXPECT_EQ(r.m_type, 0);
        EXPECT_EQ(r.m_sampling_rate, 200.0);
        EXPECT_EQ(r.m_average, 1);
        EXPECT_TRUE(r.m_channels.empty());
        for (int other = 1; other < type; ++other)
            EXPECT_NE(&r, &module->GetOnlineData(other)) << type << " " << other;
    }
}

TEST(DataModuleOnlineData, TypesOutsideTheRangeGiveTheFirstRecord)
{
    auto module = std::make_unique<CDataModule>();
    CZvoOnlineCalcData& first = module->GetOnlineData(1);
    // The last value is INT_MIN written without overflow, as 2147483648 does not fit a 32-bit int
    // before it is negated.
    for (int type : {0, -1, 13, 100, -2147483647 - 1})
        EXPECT_EQ(&module->GetOnlineData(type), &first) << type;
}

TEST(DataModuleOnlineData, MixingChamberTakesTheMetabolicChannelsAtEveryCall)
{
    auto module = std::make_unique<CDataModule>();
    COfflineCalcData metabolic;
    metabolic.m_channels = {3, 7, 9};
    module->SetAdvAnalysisTableSettings(4, metabolic);
    CZvoOnlineCalcData& first = module->GetOnlineData(11);
    EXPECT_EQ(first.m_channels, (std::vector<int32_t>{3, 7, 9}));

    // A change of the record's own list is lost at the next call ...
    first.m_channels.push_back(12);
    first.m_params = {1.5};
    // ... and a change of the analysis settings shows up there.
    metabolic.m_channels = {2};
    module->SetAdvAnalysisTableSettings(4, metabolic);
    CZvoOnlineCalcData& second = module->GetOnlineData(11);
    // The refill happens in place: the earlier reference stays valid and now shows channel 2
    // instead of 3, 7, 9, 12.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.m_channels, (std::vector<int32_t>{2}));
    EXPECT_EQ(second.m_params, (std::vector<double>{1.5})); // only the channels are replaced

    // Other analysis types and other online types are not involved.
    COfflineCalcData other;
    other.m_channels = {8};
    module->SetAdvAnalysisTableSettings(3, other);
    module->SetAdvAnalysisTableSettings(15, other);
    module->SetAdvAnalysisTableSettings(-1, other);
    EXPECT_EQ(module->GetOnlineData(11).m_channels, (std::vector<int32_t>{2}));
    EXPECT_TRUE(module->GetOnlineData(10).m_channels.empty());
}

TEST(DataModuleOnlineData, SetOnlineDataCopiesIntoTypesOneToTwelve)
{
    auto module = std::make_unique<CDataModule>();
    CZvoOnlineCalcData& five = module->GetOnlineData(5);
    five.m_type = 5;
    five.m_channels = {1};
    five.m_params = {0, 80, 20};
    five.m_values = {4, 5};
    five.m_widths = {50, 60};
    five.m_values_used = {1};
    five.m_export_mode = 2;
    five.m_enabled = 1;
    five.m_average = -2;
    five.m_sampling_rate = 400;
    five.m_export_file = "bp4.csv";
    // The slot is the second argument and m_type is copied as it stands, so record 6 ends up with
    // m_type 5.
    module->SetOnlineData(five, 6);
    CZvoOnlineCalcData& six = module->GetOnlineData(6);
    EXPECT_EQ(six.m_type, 5);
    EXPECT_EQ(six.m_export_file, "bp4.csv");
    EXPECT_EQ(six.m_values, (std::vector<double>{4, 5}));
    EXPECT_EQ(six.m_average, -2);
    EXPECT_EQ(six.m_sampling_rate, 400);
    // An independent copy.
    five.m_channels.push_back(2);
    five.m_export_file = "changed.csv";
    EXPECT_EQ(six.m_channels, (std::vector<int32_t>{1}));
    EXPECT_EQ(six.m_export_file, "bp4.csv");

    // The module's own record for the same type, and types outside 1 to 12, change nothing.
    module->SetOnlineData(six, 6);
    EXPECT_EQ(six.m_channels, (std::vector<int32_t>{1}));
    CZvoOnlineCalcData outside;
    outside.m_type = 9;
    module->SetOnlineData(outside, 0);
    module->SetOnlineData(outside, 13);
    // The getter maps 0 and 13 to record 1; a setter doing likewise would leave 9 here.
    EXPECT_EQ(module->GetOnlineData(1).m_type, 0);
}

} // namespace
