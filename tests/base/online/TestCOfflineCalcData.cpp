// The offline analysis settings record: its text block and what its reader makes of
// complete, short and damaged blocks.
#include "COfflineCalcData.h"

#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zvotest::WrittenText;

const std::string ALL_WORDS_HEAD_OF_TYPE_5 = "    BEGIN_OFFLINE_CALCULATION_DATA: 4294967295: 0: 5: 4294967295: "
                                             "4294967295: 4294967295: 4294967295: 4294967295: 4294967295: "
                                             "4294967295: : \n";

bool Read(const std::string& text, COfflineCalcData& record, wxString& line)
{
    zvotest::TextInput in(text);
    return record.ReadHeader(in.stream, line);
}

TEST(OfflineCalcData, ADefaultRecordIsTwoLines)
{
    COfflineCalcData record;
    record.m_analysis_type = 5;
    EXPECT_EQ(WrittenText(record), ALL_WORDS_HEAD_OF_TYPE_5 + "END_OFFLINE_CALCULATION_DATA \n");
}

TEST(OfflineCalcData, AFullRecordMakesTheRoundTrip)
{
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        COfflineCalcData record;
        record.m_analysis_type = 9;
        record.m_column_mask.reset(1);
        record.m_column_mask.reset(255);
        record.m_reserved = 0x1234567890ull;
        record.m_channels = {3, -1};
        record.m_parameters = {0.5, 2.25};
        record.m_text_parameters.Add("a");
        record.m_text_parameters.Add("two\nlines");
        record.m_text_parameters.Add("");
        record.m_sweep_selection.assign(40, true);
        record.m_group_selection = {false, true, false};
        const std::string text = WrittenText(record);
        EXPECT_EQ(text, "    BEGIN_OFFLINE_CALCULATION_DATA: 4294967293: 878082192: 9: 4294967295: 4294967295: "
                        "4294967295: 4294967295: 4294967295: 4294967295: 2147483647: : \n"
                        "OFFLINE_CALCULATION_CH_VCTR, 3, -1, \n"
                        "OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, 0.5000000000000000, 2.2500000000000000, \n"
                        "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR\na\ntwo^lines\n\n"
                        "END_OFFLINE_CALCULATION_PARAM_STRING_VCTR\n"
                        "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 40, 4294967295, 255, \n"
                        "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, 3, 2, \n"
                        "END_OFFLINE_CALCULATION_DATA \n");
        COfflineCalcData back;
        wxString line;
        ASSERT_TRUE(Read(text, back, line));
        EXPECT_EQ(line, "END_OFFLINE_CALCULATION_DATA ");
        EXPECT_EQ(back.m_analysis_type, 9);
        EXPECT_EQ(back.m_column_mask, record.m_column_mask);
        EXPECT_EQ(back.m_reserved, 0x34567890u) << "only the low 32 bits are stored";
        EXPECT_EQ(back.m_channels, record.m_channels);
        EXPECT_EQ(back.m_parameters, record.m_parameters);
        ASSERT_EQ(back.m_text_parameters.size(), 3u);
        EXPECT_EQ(back.m_text_parameters[1], "two\nlines");
        EXPECT_EQ(back.m_text_parameters[2], "");
        EXPECT_EQ(back.m_sweep_selection, record.m_sweep_selection);
        EXPECT_EQ(back.m_group_selection, record.m_group_selection);
    });
}

TEST(OfflineCalcData, ThirtyTwoSweepsTakeTwoWords)
{
    COfflineCalcData record;
    record.m_sweep_selection.assign(32, true);
    const std::string text = WrittenText(record);
    EXPECT_NE(text.find("SWEEP_SELECTION_VCTR, 32, 4294967295, 0, \n"), std::string::npos);
    COfflineCalcData back;
    wxString line;
    ASSERT_TRUE(Read(text, back, line));
    EXPECT_EQ(back.m_sweep_selection, std::vector<bool>(32, true));
}

TEST(OfflineCalcData, ShortAndDamagedBlocks)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool result;
        int32_t type;
        std::function<void(const COfflineCalcData&)> check;
    };
    auto nothing = [](const COfflineCalcData&) {};
    const std::vector<Case> cases = {
        {"a head line that stops after the type",
         "BEGIN_OFFLINE_CALCULATION_DATA: 7: 0: 2: \nEND_OFFLINE_CALCULATION_DATA \n", true, 2,
         [](const COfflineCalcData& r) {
             EXPECT_EQ(r.m_column_mask.count(), 3u);
             EXPECT_TRUE(r.m_column_mask[0] && r.m_column_mask[1] && r.m_column_mask[2]);
         }},
        {"a type that is no number", "BEGIN_OFFLINE_CALCULATION_DATA: 1: 0: 2x: \nEND_OFFLINE_CALCULATION_DATA \n",
         true, -1, nothing},
        {"the section's end first", "END_OFFLINE_ANALYSIS_SETTINGS \n" + ALL_WORDS_HEAD_OF_TYPE_5, false, -1,
         [](const COfflineCalcData& r) { EXPECT_TRUE(r.m_column_mask.all()); }},
        {"the section ends inside the record",
         ALL_WORDS_HEAD_OF_TYPE_5 + "OFFLINE_CALCULATION_CH_VCTR, 1, \nEND_OFFLINE_ANALYSIS_SETTINGS \n", false, 5,
         nothing},
        {"no end line", ALL_WORDS_HEAD_OF_TYPE_5 + "OFFLINE_CALCULATION_CH_VCTR, 4, x, 2.5, -8, \n", true, 5,
         [](const COfflineCalcData& r) {
             EXPECT_EQ(r.m_channels, (std::vector<int32_t>{4, -8}));
         }},
        {"lines before the head", "noise\n\n" + ALL_WORDS_HEAD_OF_TYPE_5 + "END_OFFLINE_CALCULATION_DATA \n", true, 5,
         nothing},
        {"no head at all", "noise\nmore noise\n", false, -1, nothing},
        {"words where numbers belong",
         ALL_WORDS_HEAD_OF_TYPE_5 +
             "OFFLINE_CALCULATION_PARAM_DOUBLE_VCTR, a, 1.5, 1,5, \n"
             "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, many, 7, \n"
             "BEGIN_OFFLINE_CALCULATION_GROUP_SELECTION_VCTR, 99999999999, 1, \nEND_OFFLINE_CALCULATION_DATA \n",
         true, 5,
         [](const COfflineCalcData& r) {
             EXPECT_EQ(r.m_parameters, (std::vector<double>{1.5, 1, 5})) << "\"1,5\" is two fields";
             EXPECT_TRUE(r.m_sweep_selection.empty());
             EXPECT_LE(r.m_group_selection.size(), size_t{1} << 20) << "a damaged count is bounded";
             EXPECT_TRUE(r.m_group_selection.at(0));
         }},
        {"a text list without its end line",
         ALL_WORDS_HEAD_OF_TYPE_5 + "BEGIN_OFFLINE_CALCULATION_PARAM_STRING_VCTR\nfirst\nlast", true, 5,
         [](const COfflineCalcData& r) {
             ASSERT_EQ(r.m_text_parameters.size(), 2u);
             EXPECT_EQ(r.m_text_parameters[1], "last");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COfflineCalcData record;
        record.m_channels = {77};
        wxString line;
        EXPECT_EQ(Read(c.text, record, line), c.result);
        EXPECT_EQ(record.m_analysis_type, c.type);
        c.check(record);
    }
}

TEST(OfflineCalcData, RecordsReadInTurnShareTheLine)
{
    COfflineCalcData first;
    first.m_analysis_type = 3;
    first.m_channels = {1};
    COfflineCalcData second;
    second.m_analysis_type = 4;
    const std::string text = "BEGIN_OFFLINE_ANALYSIS_SETTINGS \n" + WrittenText(first) + WrittenText(second) +
                             "END_OFFLINE_ANALYSIS_SETTINGS \nNEXT\n";
    zvotest::TextInput in(text);
    wxString line;
    std::vector<int32_t> types;
    for (COfflineCalcData record; record.ReadHeader(in.stream, line);)
        types.push_back(record.m_analysis_type);
    EXPECT_EQ(types, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(line, "END_OFFLINE_ANALYSIS_SETTINGS ");
}

} // namespace
