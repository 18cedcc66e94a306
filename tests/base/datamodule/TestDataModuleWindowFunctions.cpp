// The analysis window's function list under the menu's add, replace and remove commands.
#include "CDataModule.h"
#include "DataModuleTestPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AwinEntry
{
    int category;
    int function;
    int width;
    std::string name;
};

std::vector<AwinEntry> ListEntries(const std::vector<FN_STRUCT>& list)
{
    std::vector<AwinEntry> entries;
    for (const FN_STRUCT& entry : list)
        entries.push_back(
            {entry.category_index, entry.subtype_index, entry.column_width, entry.function_name.utf8_string()});
    return entries;
}

void ExpectListEntries(const std::vector<FN_STRUCT>& list, const std::vector<AwinEntry>& expected)
{
    const std::vector<AwinEntry> entries = ListEntries(list);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(entries[k].category, expected[k].category);
        EXPECT_EQ(entries[k].function, expected[k].function);
        EXPECT_EQ(entries[k].width, expected[k].width);
        EXPECT_EQ(entries[k].name, expected[k].name);
    }
}

void ExpectAwinEntries(CDataModule& module, const std::vector<AwinEntry>& expected)
{
    ExpectListEntries(module.GetAwinFnMap(), expected);
}

} // namespace

// Names come from the catalogue as they stand there (a leading blank stays); an id past a
// category's names takes its last name, one in no category an entry of neither.
TEST(AwinFunctions, MenuIdsNameTheirFunctionsFromTheCatalogue)
{
    CDataModule module;
    module.GetAwinFnMap().clear();
    const struct
    {
        int fn_id;
        AwinEntry entry;
    } cases[] = {
        {20101, {0, 0, 70, "Value1"}},     {20109, {0, 8, 70, "Mean"}},
        {20122, {0, 21, 70, " Baseline"}}, {20150, {0, 49, 70, " Baseline"}},
        {20204, {1, 2, 70, "Max dV/dt"}},  {20210, {1, 8, 70, "Mean dV/dt"}},
        {20302, {2, 0, 70, "Area"}},       {20404, {3, 2, 70, "Diastolic((3*V2-V1)/2)"}},
        {20100, {-1, 0, 70, ""}},          {20803, {-1, 0, 70, ""}},
    };
    std::vector<AwinEntry> expected;
    for (const auto& c : cases) {
        module.AddReplaceAwinFn(c.fn_id, -1);
        expected.push_back(c.entry);
    }
    ExpectAwinEntries(module, expected);
}

TEST(AwinFunctions, AColumnIsReplacedKeepingItsWidthAppendedOrRemoved)
{
    CDataModule module;
    module.GetAwinFnMap().clear();
    module.AddReplaceAwinFn(20107, -1); // Max
    module.AddReplaceAwinFn(20108, 5);  // Min, past the end: appended
    module.GetAwinFnMap()[0].column_width = 120;
    module.AddReplaceAwinFn(20302, 0); // Area in place of Max
    ExpectAwinEntries(module, {{2, 0, 120, "Area"}, {0, 7, 70, "Min"}});

    // Removing a column that does not exist changes nothing; an existing one goes.
    module.AddReplaceAwinFn(-1, 2);
    module.AddReplaceAwinFn(-1, -1);
    ExpectAwinEntries(module, {{2, 0, 120, "Area"}, {0, 7, 70, "Min"}});
    module.AddReplaceAwinFn(-1, 0);
    ExpectAwinEntries(module, {{0, 7, 70, "Min"}});
}

// The XY, online XY and FFT lists over their own catalogues: each category's first and last
// command id, ids in no range, names with leading blanks, then replace, append and remove.
TEST(WindowFunctionLists, EachListTakesItsCatalogue)
{
    using P = CDataModuleTestPeer;
    using Adder = void (CDataModule::*)(int, int);
    struct IdCase
    {
        int fn_id;
        AwinEntry entry;
    };
    const std::vector<IdCase> xy = {
        {20805, {0, 0, 70, "Y1"}},
        {20812, {0, 7, 70, " MinY"}},
        {20819, {0, 14, 70, "Length"}},
        {20905, {0, 100, 70, "Length"}},
        {20906, {1, 0, 70, " dy1/dx1"}},
        {21005, {1, 99, 70, "Mean dy/dx"}},
        {21006, {2, 0, 70, "Area wrt Ymin"}},
        {21506, {2, 500, 70, "Area Loop"}},
        {20804, {-1, 0, 70, ""}},
        {21507, {-1, 0, 70, ""}},
    };
    const std::vector<IdCase> fft = {
        {21509, {0, 0, 70, "Power1"}},
        {21516, {0, 7, 70, " Min Power"}},
        {21523, {0, 14, 70, "Dispersion"}},
        {21709, {0, 200, 70, "Dispersion"}},
        {21710, {1, 0, 70, "Power between Cursors"}},
        {22210, {1, 500, 70, "Power between Cursors"}},
        {21508, {-1, 0, 70, ""}},
        {22211, {-1, 0, 70, ""}},
    };
    const struct
    {
        const char* what;
        Adder add;
        std::vector<FN_STRUCT>& (*list)(CDataModule&);
        const std::vector<IdCase>& ids;
    } lists[] = {
        {"xy", &CDataModule::AddReplaceXYwinFn, &P::m_xy_functions, xy},
        {"online xy", &CDataModule::AddReplaceOnlineXYwinFn, &P::m_online_xy_functions, xy},
        {"fft", &CDataModule::AddReplaceFFTwinFn, &P::m_fft_functions, fft},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.what);
        CDataModule module;
        std::vector<FN_STRUCT>& list = l.list(module);
        list.clear();
        std::vector<AwinEntry> expected;
        for (const IdCase& c : l.ids) {
            (module.*l.add)(c.fn_id, -1);
            expected.push_back(c.entry);
        }
        ExpectListEntries(list, expected);
        // The other lists are left alone.
        for (const auto& other : lists) {
            if (other.list != l.list)
                EXPECT_TRUE(other.list(module).empty()) << other.what;
        }
        list.resize(3);
        list[1].column_width = 90;
        (module.*l.add)(l.ids[1].fn_id, 1);
        EXPECT_EQ(ListEntries(list)[1].name, l.ids[1].entry.name);
        EXPECT_EQ(list[1].column_width, 90);
        (module.*l.add)(l.ids[0].fn_id, 3);
        ASSERT_EQ(list.size(), 4u);
        (module.*l.add)(-1, 0);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].column_width, 90);
        EXPECT_EQ(ListEntries(list)[2].name, l.ids[0].entry.name);
    }
}
