/*
 * Checks the program's constant tables and the lookups over them: message texts by code, command
 * ids by category and subtype, colours, labels and vapour pressures. Messages are translated when
 * they are asked for, while the tables keep the English they were filled with. The function
 * category tests share one list that pairs each set of rows with its first ids; a row is split
 * into a name and subtypes, and an id must decode to the matching position. Much of the rest pins
 * single values and the behaviour just outside a table's range.
 */
#include "CPlurimondConstants.h"
#include "PlurimondDefines.h"
#include "ZvoTestCatalog.h"

#include <wx/translation.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

using C = CPlurimondConstants;

TEST(GetError, TextsOfWarningsErrorsAndFallbacks)
{
    struct Case
    {
        int code;
        const char* text;
    };
    // The codes sit on the edges and in the gaps. -9 lies between two known warnings and gets the
    // warning fallback; 12 and 74 are gaps among the errors, and 78 is the first code past the
    // last known one. INT_MIN and INT_MAX show that no code may index outside a table. Spaces
    // inside and at the end of a text count.
    const Case cases[] = {
        {0, "No Error\n"},
        {-3, "Warning: Waiting for Data from Device\n"},
        {-8, "Warning:No Recording in Process\n"},
        {-9, "Invalid Warning Code\n"},
        {-10, "Save cancelled\n"},
        {INT_MIN, "Invalid Warning Code\n"},
        {1, "Error: division by zero   \n"},
        {7, "No Device Found\n"},
        {12, "InValid Error Code\n"},
        {31, "Error: Downloading Dac Settings \n SendDacValues Failed\n"},
        {73, "No Script Found. \n"},
        {74, "InValid Error Code\n"},
        {75, "Error! Selection across Blocks.\n"},
        {76, "Error: No export format for this file extension\n"},
        {77, "Error: The data cannot be written in this file format\n"},
        {78, "InValid Error Code\n"},
        {INT_MAX, "InValid Error Code\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(C::GetError(c.code), c.text) << "code " << c.code;
}

// The range runs past both gaps and beyond 77, so the fallback texts are held to the same rule as
// the known ones.
TEST(GetError, EveryTextEndsInANewline)
{
    for (int code = -10; code <= 80; ++code)
        EXPECT_TRUE(C::GetError(code).EndsWith("\n")) << code;
}

using zvotest::ScopedTestCatalog;

// The same code is asked for before, during and after the catalog's scope. A text cached at the
// first call would stay English inside the block, and one cached inside it would stay German
// afterwards.
TEST(GetError, LooksTheTextUpInTheActiveCatalogAtTheTimeOfTheCall)
{
    EXPECT_EQ(C::GetError(23), "Error: Insufficient memory\n");
    {
        ScopedTestCatalog catalog;
        ASSERT_TRUE(catalog.Loaded());
        EXPECT_EQ(C::GetError(23), "Fehler: Nicht genug Speicher\n");
        EXPECT_EQ(C::GetError(-5), "Warnung: Noch keine Ansichten\n");
        // A text for which the catalog supplies no translation comes back in English, so one
        // catalog can give mixed languages.
        EXPECT_EQ(C::GetError(22), "Error: Channel Information not available\n");
        // Tables and header texts were filled before any catalog: they stay English.
        EXPECT_EQ(SETTING_IMPORT_STRING, "Data file (*.zvodata)|*.zvodata|Settings(*.zvoset)|*.zvoset");
        EXPECT_EQ(C::m_start_comboStrings[2], "Trigger ");
    }
    EXPECT_EQ(C::GetError(23), "Error: Insufficient memory\n");
}

// Rows and ids run in parallel: row k owns the ids from start[k] up to, but not including, start[k
// + 1]. The start array therefore needs count + 1 values, the last one closing the final row.
struct CategoryTable
{
    const char* name;
    const wxString* rows;
    const int* start;
    int count;
};

// Long and short forms, and the analysis names and their help, share one start array, so both must
// list their subtypes in the same order. NamedIdsAndPieces refers to entries 0 and 2 by index; a
// new table placed before them would shift its cases.
const CategoryTable TABLES[] = {
    {"computed", C::m_Comp_fn_Categories, C::m_Comp_fn_MENU_ID_START, C::NUM_COMP_FN_CATEGORIES},
    {"computed short", C::m_Comp_fn_Categories_ShortForm, C::m_Comp_fn_MENU_ID_START, C::NUM_COMP_FN_CATEGORIES},
    {"analysis", C::A_fn_Categories, C::A_fn_MENU_ID_START, C::NUM_A_FN_CATEGORIES},
    {"analysis help", C::A_fn_Categories_Help, C::A_fn_MENU_ID_START, C::NUM_A_FN_CATEGORIES},
    {"xy", C::XY_fn_Categories, C::XY_fn_MENU_ID_START, C::NUM_XY_FN_CATEGORIES},
    {"fft", C::FFT_fn_Categories, C::FFT_fn_MENU_ID_START, C::NUM_FFT_FN_CATEGORIES},
};

// Every listed subtype's command id decodes back to its row and position, and the ranges
// are wide enough for the pieces of their rows.
TEST(FunctionCategories, EveryRowDecodesItsOwnIds)
{
    for (const CategoryTable& t : TABLES) {
        for (int k = 0; k < t.count; ++k) {
            const wxArrayString pieces = C::SplitCategoryRow(t.rows[k]);
            // The first piece is the category's own name, so it is not counted as a subtype.
            const int subtypes = static_cast<int>(pieces.size()) - 1;
            ASSERT_GE(pieces.size(), 1u);
            // A row without subtypes still needs one id for itself, hence the minimum of 1. A
            // range may be wider than its row here; only the computed tables must fit exactly.
            EXPECT_LE(std::max(subtypes, 1), t.start[k + 1] - t.start[k]) << t.name << " row " << k;
            for (int j = 0; j < std::max(subtypes, 1); ++j) {
                // The values start at -1, which no row or position can have, so a result that was
                // not written shows up as a mismatch.
                int category = -1, subtype = -1;
                ASSERT_TRUE(C::DecodeFunctionId(t.start, t.count, t.start[k] + j, category, subtype));
                EXPECT_EQ(category, k);
                EXPECT_EQ(subtype, j);
            }
        }
        int category, subtype;
        // The two ids just outside the table: one below the first range, and the closing value,
        // which already belongs to no row.
        EXPECT_FALSE(C::DecodeFunctionId(t.start, t.count, t.start[0] - 1, category, subtype));
        EXPECT_FALSE(C::DecodeFunctionId(t.start, t.count, t.start[t.count], category, subtype));
    }
}

// Computed ids leave no gaps: a row with 17 subtypes takes 17 ids, and a row with none takes one.
// Adding a subtype therefore means changing the long row, the short row, the count and each later
// start value together.
TEST(FunctionCategories, ComputedRangesAreExactlyTheSubtypeCounts)
{
    for (int k = 0; k < C::NUM_COMP_FN_CATEGORIES; ++k) {
        const int pieces = static_cast<int>(C::SplitCategoryRow(C::m_Comp_fn_Categories[k]).size());
        const int short_pieces = static_cast<int>(C::SplitCategoryRow(C::m_Comp_fn_Categories_ShortForm[k]).size());
        EXPECT_EQ(pieces - 1, C::m_Comp_fn_NumSubCategories[k]) << k;
        EXPECT_EQ(short_pieces, pieces) << k;
        EXPECT_EQ(C::m_Comp_fn_MENU_ID_START[k + 1] - C::m_Comp_fn_MENU_ID_START[k],
                  std::max(1, C::m_Comp_fn_NumSubCategories[k]))
            << k;
    }
    // The closing value of the last range is also the overflow id, so that id must not decode as a
    // computed function.
    EXPECT_EQ(C::m_Comp_fn_MENU_ID_START[C::NUM_COMP_FN_CATEGORIES], C::COMP_FN_OVERFLOW_MENU_ID);
}

TEST(FunctionCategories, NamedIdsAndPieces)
{
    struct Case
    {
        const CategoryTable* table;
        int id;
        int category;
        int subtype;
        const char* piece;
    };
    // Row 1 of the computed table starts at 20001, so 20017 is subtype 16 and 20013 is subtype 12;
    // 20018 already opens row 2. In the analysis table row 0 starts at 20101 and row 1 at 20202,
    // so 20122 gives subtype 21. The expected pieces keep their leading spaces, as splitting does
    // not trim.
    const Case cases[] = {
        {&TABLES[0], 20022, 3, 0, "Derivative"}, {&TABLES[0], 20017, 1, 16, "Envelop"},
        {&TABLES[0], 20018, 2, 0, "Standard"},   {&TABLES[0], 20013, 1, 12, " Delta P-P"},
        {&TABLES[2], 20101, 0, 0, "Value1"},     {&TABLES[2], 20122, 0, 21, " Baseline"},
        {&TABLES[2], 20202, 1, 0, "dV1/dt"},
    };
    for (const Case& c : cases) {
        int category = -1, subtype = -1;
        ASSERT_TRUE(C::DecodeFunctionId(c.table->start, c.table->count, c.id, category, subtype)) << c.id;
        EXPECT_EQ(category, c.category) << c.id;
        EXPECT_EQ(subtype, c.subtype) << c.id;
        const wxArrayString pieces = C::SplitCategoryRow(c.table->rows[category]);
        // Subtype j is piece j + 1, after the category name. A row with no subtypes decodes to
        // subtype 0 and has no piece 1, so its name is used.
        const wxString piece = pieces.size() > size_t(subtype + 1) ? pieces[subtype + 1] : pieces[0];
        EXPECT_EQ(piece, c.piece) << c.id;
    }
    int category, subtype;
    EXPECT_FALSE(C::DecodeFunctionId(C::m_Comp_fn_MENU_ID_START, C::NUM_COMP_FN_CATEGORIES, 20098, category, subtype));
    EXPECT_FALSE(C::DecodeFunctionId(C::A_fn_MENU_ID_START, C::NUM_A_FN_CATEGORIES, 20803, category, subtype));
    EXPECT_FALSE(C::DecodeFunctionId(C::A_fn_MENU_ID_START, C::NUM_A_FN_CATEGORIES, 20100, category, subtype));
}

// The name ends at the semicolon and commas separate the subtypes. An empty piece in the middle is
// kept, so "A;x,,y" gives A, x, an empty text and y; dropping it would move y to the id before its
// own.
TEST(FunctionCategories, RowSplitting)
{
    const wxArrayString derivative = C::SplitCategoryRow(C::A_fn_Categories[1]);
    ASSERT_EQ(derivative.size(), 6u); // the trailing comma adds no subtype
    EXPECT_EQ(derivative[0], "Derivative");
    EXPECT_EQ(derivative[5], "Mean dV/dt");
    const wxArrayString empty_inside = C::SplitCategoryRow("A;x,,y");
    ASSERT_EQ(empty_inside.size(), 4u);
    EXPECT_EQ(empty_inside[2], "");
    EXPECT_EQ(C::SplitCategoryRow("Smoothing").size(), 1u);
}

// Indexes 0 to 31 have their own entries, and 32 and above give the same blue. Colours are
// compared by value, except in the last check, which compares pointers.
TEST(ProgramTables, GraphColours)
{
    EXPECT_EQ(*C::GetGraphColour(0), CZvoColour(128, 0, 0));
    EXPECT_EQ(*C::GetGraphColour(18), *C::GetGraphColour(20));
    EXPECT_EQ(*C::GetGraphColour(31), CZvoColour(0, 32, 32));
    EXPECT_EQ(*C::GetGraphColour(32), CZvoColour(0, 0, 255));
    EXPECT_EQ(*C::GetGraphColour(1000), CZvoColour(0, 0, 255));
    EXPECT_EQ(C::GetGraphColour(5)->Alpha(), 255);
    EXPECT_EQ(C::GetGraphColour(40), C::GetGraphColour(41)); // one stock colour, never null
}

TEST(ProgramTables, NamesSpeedsAndSeparators)
{
    EXPECT_EQ(C::m_StimulatorNames[2], "Stim 3");
    EXPECT_EQ(C::m_StimulatorNames[31], "Stim 32");
    EXPECT_EQ(C::m_num_stim_available, 4);
    // Texts and values are parallel arrays, so each text must be the plain decimal form of the
    // value at the same index.
    for (int i = 0; i < C::MAX_NUM_SPEEDS; ++i)
        EXPECT_EQ(C::m_speed_comboStrings[i], wxString::Format("%d", C::m_speed_combo_values[i]));
    EXPECT_EQ(C::m_speed_combo_values[19], 2000000);
    EXPECT_EQ(C::Data_Separator_String[0], "    ");
    // The conversion stops at a terminating zero, so the array must hold one straight after its
    // five separators.
    EXPECT_EQ(wxString(C::Data_Separator_Char).length(), 5u);
    EXPECT_EQ(C::Data_Separator_Char[1], L'\t');
    EXPECT_EQ(C::MainWindow_CV_Strings[0] + "= ", "V2-V1= ");
    EXPECT_EQ(C::CHANNEL_START_INDEX[3], 128);
    EXPECT_EQ(C::m_external_device_name[11], "Serial Monitor");
    EXPECT_EQ(C::TimeModeStrings[2], "TimeOfDay");
    EXPECT_FLOAT_EQ(C::m_display_scaling, 1.0f);
}

TEST(ProgramTables, VapourPressure)
{
    struct Case
    {
        double temperature;
        double pressure;
    };
    // The temperature is cut down to whole degrees, so 15.99 still reads the value for 15. Below
    // 15 the result is 0, and above 40 the last value, 55.3, is held.
    const Case cases[] = {{14.9, 0.0},  {15.0, 12.8},  {15.99, 12.8}, {16.0, 13.6},
                          {40.0, 55.3}, {40.99, 55.3}, {45.0, 55.3},  {-3.0, 0.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(C::GetVapourPressure(c.temperature), c.pressure) << c.temperature;
}

TEST(HeaderConstants, NoEntryNameContainsAnother)
{
    const std::vector<wxString> document = {
        INFO_FILE,       VIEWS_FILE,   ACQ_SETTING_FILE,    JOURNAL_FILE,      JOURNAL_TABLE_FILE,
        AUDIT_FILE,      OUT_SEQ_FILE, EEG_MONTAGE_FILE,    MET_PROTOCOL_FILE, MET_ONLINE_GRAPH_DATA_FILE,
        MACRO_DATA_FILE, EVENT_FILE,   ERG_STIMULATOR_FILE, PLAYBACK_FILE};
    const std::vector<wxString> block = {BLK_SETTING_FILE, MARK_FILE,         DATA_FILE,
                                         CH_DATA_FILE_EXT, VIDEOCAPTURE_FILE, VIDEOCAPTURE_DATA_FILE};
    // The two sets are checked apart, so a document name may occur within a block name without
    // failing here.
    for (const auto* set : {&document, &block}) {
        for (const wxString& a : *set) {
            for (const wxString& b : *set) {
                // Addresses are compared, not texts, so two constants with the same text still
                // fail. Each pair is visited in both orders, which tests containment both ways.
                if (&a != &b) {
                    EXPECT_EQ(a.Find(b), wxNOT_FOUND) << a << " contains " << b;
                }
            }
        }
    }
    EXPECT_TRUE(wxString("blk_0/CH001.dat").EndsWith(CH_DATA_FILE_EXT));
    EXPECT_TRUE(WEBVIDEOS.empty());
    EXPECT_TRUE(CONTACT_EMAIL.empty());
    EXPECT_EQ(Online_OSB_Long_Labels[1], "Time (min)");
    EXPECT_EQ(Online_OSB_Short_Labels[1], "Time(min)");
    EXPECT_EQ(Online_OSB_Long_Labels[8], "HRV Low(mWatt)");
    EXPECT_EQ(Online_OSB_Short_Labels[9], "HRV High (mWatt)");
}

} // namespace
