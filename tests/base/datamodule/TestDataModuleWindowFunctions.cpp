// The analysis window's function list under the menu's add, replace and remove commands.
#include "CDataModule.h"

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

std::vector<AwinEntry> AwinEntries(CDataModule& module)
{
    std::vector<AwinEntry> entries;
    for (const FN_STRUCT& entry : module.GetAwinFnMap())
        entries.push_back(
            {entry.category_index, entry.subtype_index, entry.column_width, entry.function_name.utf8_string()});
    return entries;
}

void ExpectAwinEntries(CDataModule& module, const std::vector<AwinEntry>& expected)
{
    const std::vector<AwinEntry> entries = AwinEntries(module);
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(entries[k].category, expected[k].category);
        EXPECT_EQ(entries[k].function, expected[k].function);
        EXPECT_EQ(entries[k].width, expected[k].width);
        EXPECT_EQ(entries[k].name, expected[k].name);
    }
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
