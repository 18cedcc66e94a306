// The block after the views in "Views.txt": the window-function lists, preset marks and
// sweep groups, display times, online and offline records, stimulus-response and IMU
// settings; what a fresh document writes, what comes back, and damaged blocks.
#include "DataModuleTestPeer.h"
#include "PreferencesTables.h"

#include "ZvoRecordText.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using zvotest::Fill;
using zvotest::Fn;
using zvotest::Online;

// Returns the file's raw bytes, so a comparison with saved text is exact down to blanks and line
// ends. Both users assert that the result is not empty: an empty text would let the loop over cuts
// run zero times and pass without checking anything.
std::string Golden(const char* name)
{
    return zvotest::FileBytes(wxString(ZVO_TEST_SOURCE_DIR) + "/base/datamodule/golden/" + name);
}

std::string Saved(CDataModule& module)
{
    return zvotest::SavedPreferences(module);
}

// Runs the reader of this block alone on the text, not a whole settings file. Sections the text
// lacks can leave the module's old values in place, so tests that care put known values in first.
void Load(CDataModule& module, const std::string& text)
{
    zvotest::TextInput in(text);
    P::LoadPreferencesPiece(module, in.stream);
}

// Keeps the list's order and turns names into UTF-8 bytes, so a non-ASCII name such as "Über"
// compares with a plain literal.
std::vector<std::string> Names(const std::vector<FN_STRUCT>& list)
{
    std::vector<std::string> names;
    for (const FN_STRUCT& entry : list)
        names.push_back(entry.function_name.utf8_string());
    return names;
}

std::vector<std::string> Marks(CDataModule& module)
{
    std::vector<std::string> marks;
    for (const wxString& mark : P::m_preset_marks(module))
        marks.push_back(mark.utf8_string());
    return marks;
}

// Compares groups through their own Save text, which puts name and sweeps into one string: a group
// Control with sweeps 0, 2 and 5 becomes "SWEEP_GROUP_SETTING: Control: 0: 2: 5: \n".
std::vector<std::string> GroupLines(CDataModule& module)
{
    std::vector<std::string> lines;
    for (const CSweepGroup& group : P::m_sweep_groups(module)) {
        wxMemoryOutputStream out;
        group.Save(out);
        lines.push_back(zvotest::BytesOf(out));
    }
    return lines;
}

// Joins the written text of all records in table order, so one string comparison covers the whole
// table, including which slot a record sits in.
std::string OfflineText(CDataModule& module)
{
    std::string text;
    for (COfflineCalcData& record : P::m_offline_calcs(module))
        text += zvotest::WrittenText(record);
    return text;
}

// Pins the written form byte for byte, then reads it back. The 41 bytes compared below are the
// first two lines: 21 for the count line and 20 for the end line, line breaks included.
TEST(PreferencesBlock, AFreshDocumentWritesTheGoldenBlock)
{
    CDataModule module;
    const std::string golden = Golden("preferences_block_fresh.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Saved(module), golden);
    // An empty list is its count line with 0 and the end line, and reads back empty.
    EXPECT_EQ(golden.substr(0, 41), "NUM_AWIN_FN_STRUCT 0\nAWIN_FN_STRUCT_END \n");
    CDataModule reloaded;
    // The entry is there to be removed: without it, an empty list after loading would not show
    // that the reader clears what the module held.
    P::m_awin_functions(reloaded) = {Fn(1, 1, 1, "gone")};
    Load(reloaded, golden);
    EXPECT_TRUE(P::m_awin_functions(reloaded).empty());
    // The pressure-volume loop comes back with its three default parameters; everything
    // else writes the same block again.
    EXPECT_EQ(Online(reloaded, 0).m_params, (std::vector<double>{1.0, 60.0, 50.0}));
    // The fresh module was saved without these parameters, while loading filled in three. They are
    // taken out again so that the second save can equal the golden text.
    Online(reloaded, 0).m_params.clear();
    EXPECT_EQ(Saved(reloaded), golden);
}

// Checks the round trip twice over. Equal text covers what the writer puts out; the field checks
// after it catch a value the writer drops or changes, which two equal texts would not reveal.
TEST(PreferencesBlock, EveryTableMakesTheRoundTrip)
{
    // The whole round trip runs under several numeric locales, because values such as 0.5 and
    // 123.25 must keep their decimal point where the locale uses a comma. A failed ASSERT leaves
    // this lambda, not the test.
    zvotest::InEachNumericLocale([](const char* locale) {
        SCOPED_TRACE(locale);
        CDataModule saved;
        Fill(saved);
        const std::string text = Saved(saved);
        // The offline table is indexed by analysis type, so slot t must hold type t before the
        // text is trusted as a source for the other checks.
        for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t)
            EXPECT_EQ(P::m_offline_calcs(saved)[t].m_analysis_type, t);

        CDataModule loaded;
        Load(loaded, text);
        EXPECT_EQ(Saved(loaded), text) << "the block read writes the same block";
        EXPECT_EQ(Names(P::m_fft_functions(loaded)), (std::vector<std::string>{"Peak", "Über"}));
        EXPECT_EQ(P::m_awin_functions(loaded)[1].column_width, 120);
        EXPECT_EQ(P::m_awin_functions(loaded)[1].category_index, 3);
        // Marks keep their leading blanks and commas, unlike function names, whose leading blanks
        // are lost on reading.
        EXPECT_EQ(Marks(loaded), (std::vector<std::string>{"Drug A", "  washout, 5 min"}));
        // The third group has no sweeps and must still come back as a group of its own.
        EXPECT_EQ(GroupLines(loaded),
                  (std::vector<std::string>{"SWEEP_GROUP_SETTING: Control: 0: 2: 5: \n",
                                            "SWEEP_GROUP_SETTING: Drug: 3: 7: \n", "SWEEP_GROUP_SETTING: Group3: \n"}));
        EXPECT_EQ(P::m_display_time_list(loaded), (std::vector<double>{0.5, 10, 123.25}));
        for (int r = 0; r < CDataModule::NUM_ONLINE_CALCULATIONS; ++r) {
            SCOPED_TRACE(r);
            const CZvoOnlineCalcData& a = Online(saved, r);
            const CZvoOnlineCalcData& b = Online(loaded, r);
            // Online types count from 1 while the table counts from 0, so slot 0 holds type 1.
            EXPECT_EQ(b.m_type, r + 1);
            EXPECT_EQ(b.m_export_mode, a.m_export_mode);
            EXPECT_EQ(b.m_average, a.m_average);
            EXPECT_EQ(b.m_channels, a.m_channels);
            EXPECT_EQ(b.m_params, a.m_params);
            EXPECT_EQ(b.m_widths, a.m_widths);
            EXPECT_EQ(b.m_values_used, a.m_values_used);
        }
        EXPECT_EQ(OfflineText(loaded), OfflineText(saved));
        // A line break inside a text parameter must survive, although the block itself is made of
        // lines.
        EXPECT_EQ(P::m_offline_calcs(loaded)[14].m_text_parameters[0], "type 14\nsecond line");
        const CStimRespMeasurementSettings& stim = P::m_stim_resp_settings(loaded);
        // The size is asserted before indexing, so a short list ends the run with a message and
        // not with an access past the end.
        ASSERT_EQ(stim.m_stimuli.size(), 2u);
        EXPECT_EQ(stim.m_stimuli[1].m_mark_mask, "T?ne*");
        EXPECT_EQ(stim.m_max_offset, 0.0625);
        ASSERT_EQ(P::m_imu_settings(loaded).m_imu_vector.size(), 2u);
        EXPECT_EQ(P::m_imu_settings(loaded).m_imu_vector[1].m_channel_index[8], 104);
    });
}

// A filled block, edited, read into a module whose tables hold sentinels.
struct EdgeCase
{
    // Names the case in the trace of a failure.
    const char* what;
    // Changes the filled source module before it is saved, for cases that concern what the writer
    // does with unusual values.
    std::function<void(CDataModule&)> prepare;
    // Changes the saved text before it is loaded, for input the writer would not produce.
    std::function<void(std::string&)> edit;
    // Gets the loaded module and the text as it stands after the edit, so it can check the
    // writer's output as well as the reader's result.
    std::function<void(CDataModule&, const std::string& text)> check;
};

// Replaces the first occurrence only, so the searched text must be specific enough to hit the
// intended record. If it is absent, the assertion fails the test but returns from this function
// alone; the case then goes on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

void NoEdit(std::string&) {}
void NoPreparation(CDataModule&) {}

// The filled block read with the record of type first refused: the records before it are
// read, the later ones keep the sentinel, and the sections after the offline one are read.
void ExpectOfflineSectionEndedAt(CDataModule& m, int first)
{
    // With first = 6, slots 0 to 5 hold the channels {t, -1} of the filled source, and slots from
    // 6 on still hold the sentinel {99}. The type must equal the index in both ranges, so a
    // refused record may not leave its bad type behind.
    for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t) {
        EXPECT_EQ(P::m_offline_calcs(m)[t].m_channels,
                  t < first ? (std::vector<int32_t>{t, -1}) : std::vector<int32_t>{99})
            << t;
        EXPECT_EQ(P::m_offline_calcs(m)[t].m_analysis_type, t);
    }
    EXPECT_EQ(Online(m, 2).m_type, 3) << "the numbered blood-pressure records are still read";
    EXPECT_EQ(P::m_imu_settings(m).m_max_acceleration, 4);
}

// Each case describes one deviation; the loop after the table does the common work of filling,
// saving, loading and checking.
TEST(PreferencesBlock, EdgeCasesOfTheBlock)
{
    const std::vector<EdgeCase> cases = {
        {"a count larger than the entries stops at the end line", NoPreparation,
         [](std::string& t) { Replace(t, "NUM_AWIN_FN_STRUCT 2", "NUM_AWIN_FN_STRUCT 9"); },
         [](CDataModule& m, const std::string&) {
             // The count promises nine entries and two exist. The end line has to win, or the
             // reader would take the lines of the next sections for entries; the two marks checked
             // next show that it is still in step.
             EXPECT_EQ(Names(P::m_awin_functions(m)), (std::vector<std::string>{"Mean", "Heart rate (bpm)"}));
             EXPECT_EQ(Marks(m).size(), 2u);
         }},
        {"a smaller count leaves the later entry lines unread", NoPreparation,
         [](std::string& t) { Replace(t, "NUM_FFTWIN_FN_STRUCT 2", "NUM_FFTWIN_FN_STRUCT 1"); },
         [](CDataModule& m, const std::string&) {
             // With a count of 1 the second entry line stays in the stream, and the search for the
             // next list has to pass over it.
             EXPECT_EQ(Names(P::m_fft_functions(m)), (std::vector<std::string>{"Peak"}));
             EXPECT_EQ(P::m_online_xy_functions(m).size(), 0u) << "the next list is still found";
         }},
        {"a name loses its leading blanks",
         [](CDataModule& m) { P::m_awin_functions(m)[0].function_name = "   Baseline"; }, NoEdit,
         [](CDataModule& m, const std::string& t) {
             // The writer keeps the blanks: of the four before Baseline one belongs to the
             // separator and three to the name. It is the reader that drops them, so the loaded
             // name is shorter than the saved one.
             EXPECT_NE(t.find("1, 2, 70,    Baseline, \n"), std::string::npos);
             EXPECT_EQ(P::m_awin_functions(m)[0].function_name, "Baseline");
         }},
        {"malformed entry fields", NoPreparation, [](std::string& t) { Replace(t, "0, 4, 60, X max, ", "x, 7y, , "); },
         [](CDataModule& m, const std::string&) {
             // The fields now read "x", "7y", an empty width and no name. The category falls back
             // to 0, the subtype takes the leading digits and becomes 7, the width gets its
             // default and the name is empty. The entry itself is kept.
             const FN_STRUCT& entry = P::m_xy_functions(m).at(0);
             EXPECT_EQ(entry.category_index, 0);
             EXPECT_EQ(entry.subtype_index, 7);
             EXPECT_EQ(entry.column_width, FN_STRUCT::DEFAULT_COLUMN_WIDTH);
             EXPECT_EQ(entry.function_name, "");
         }},
        {"a pressure-volume loop with two parameters gets the defaults",
         [](CDataModule& m) {
             Online(m, 0).m_params = {2.0, 3.0};
         },
         NoEdit,
         [](CDataModule& m, const std::string& t) {
             // The two parameters are written as they are; the completion happens on reading.
             EXPECT_NE(t.find("NUM_ONLINE_PVLOOP_PARAM_VCTR, 2.0000000000000000, 3.0000000000000000, \n"),
                       std::string::npos);
             // A short list is replaced as a whole, not padded: the 2.0 and 3.0 are gone, where
             // padding would give 2.0, 3.0, 50.0.
             EXPECT_EQ(Online(m, 0).m_params, (std::vector<double>{1.0, 60.0, 50.0}));
         }},
        {"vital-signs widths are padded with 50",
         [](CDataModule& m) {
             Online(m, 11).m_widths = {7, 8, 9};
         },
         NoEdit,
         [](CDataModule& m, const std::string& t) {
             EXPECT_NE(t.find("NUM_ONLINE_OSB_WIDTH_VCTR, 7, 8, 9, \n"), std::string::npos);
             // Here the values read are kept and only the missing places are filled: three widths
             // plus seven times 50 make ten.
             EXPECT_EQ(Online(m, 11).m_widths, (std::vector<int32_t>{7, 8, 9, 50, 50, 50, 50, 50, 50, 50}));
         }},
        {"vital-signs widths are cut to 10", [](CDataModule& m) { Online(m, 11).m_widths.assign(25, 33); }, NoEdit,
         [](CDataModule& m, const std::string&) { EXPECT_EQ(Online(m, 11).m_widths, std::vector<int32_t>(10, 33)); }},
        {"a blood-pressure record writes and reads at most 17 shown values",
         [](CDataModule& m) {
             // Both records get the values 0 to 19, three more than may be written.
             for (int r : {1, 4}) {
                 Online(m, r).m_values_used.clear();
                 for (int v = 0; v < 20; ++v)
                     Online(m, r).m_values_used.push_back(v);
             }
         },
         [](std::string& t) {
             // The searched line ends after 16, so finding it proves that the writer stopped at 17
             // values. Putting 17, 18 and 19 back into the first such line then gives the reader
             // too many, while the other record's line keeps the writer's own cut.
             Replace(t, "NUM_ONLINE_BP_VALUES_USED_VCTR, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, \n",
                     "NUM_ONLINE_BP_VALUES_USED_VCTR, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, "
                     "18, 19, \n");
         },
         [](CDataModule& m, const std::string& t) {
             EXPECT_EQ(t.find("16, 17, 18, 19, \n"), t.rfind("16, 17, 18, 19, \n")) << "only the edited line has 20";
             std::vector<int32_t> first17;
             for (int v = 0; v < 17; ++v)
                 first17.push_back(v);
             // Both records end with 0 to 16, one cut by the reader and the other by the writer.
             EXPECT_EQ(Online(m, 1).m_values_used, first17);
             EXPECT_EQ(Online(m, 4).m_values_used, first17);
         }},
        {"a vector token that is no number is skipped", NoPreparation,
         [](std::string& t) {
             Replace(t, "NUM_ONLINE_METABOLIC_CH_VCTR, 9, 137, ", "NUM_ONLINE_METABOLIC_CH_VCTR, 9, x, 2.5, 137, ");
         },
         [](CDataModule& m, const std::string&) {
             // Neither "x" nor "2.5" leaves a trace: the fraction is skipped whole and not
             // shortened to 2, and the numbers after it are still read.
             EXPECT_EQ(Online(m, 9).m_channels, (std::vector<int32_t>{9, 137}));
         }},
        {"an offline record of type 15 ends the offline section", NoPreparation,
         [](std::string& t) { Replace(t, "4294967295: 0: 6: ", "4294967295: 0: 15: "); },
         [](CDataModule& m, const std::string&) { ExpectOfflineSectionEndedAt(m, 6); }},
        {"an offline record of type -1 ends the offline section", NoPreparation,
         [](std::string& t) { Replace(t, "4294967295: 0: 6: ", "4294967295: 0: -1: "); },
         [](CDataModule& m, const std::string&) { ExpectOfflineSectionEndedAt(m, 6); }},
        {"an offline record whose type is no number ends the offline section", NoPreparation,
         [](std::string& t) { Replace(t, "4294967295: 0: 3: ", "4294967295: 0: x: "); },
         [](CDataModule& m, const std::string&) { ExpectOfflineSectionEndedAt(m, 3); }},
        {"records missing from the section keep what the module held", NoPreparation,
         [](std::string& t) {
             // Cuts out two whole records. The search goes back from the record's head to its
             // begin keyword and forward to its end line, so the neighbouring records stay
             // complete.
             for (const char* head : {"4294967295: 0: 3: ", "4294967295: 0: 11: "}) {
                 const size_t at = t.rfind("    BEGIN_OFFLINE_CALCULATION_DATA", t.find(head));
                 const std::string end = "END_OFFLINE_CALCULATION_DATA \n";
                 ASSERT_NE(at, std::string::npos);
                 t.erase(at, t.find(end, at) + end.size() - at);
             }
         },
         [](CDataModule& m, const std::string& t) {
             EXPECT_EQ(t.find("4294967295: 0: 11: "), std::string::npos);
             // This t is the slot number and hides the text parameter of the same name. Slots 3
             // and 11 keep the sentinel, and the text parameter of slot 14 shows that records
             // after the gaps are read.
             for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t) {
                 const bool missing = t == 3 || t == 11;
                 EXPECT_EQ(P::m_offline_calcs(m)[t].m_channels,
                           missing ? std::vector<int32_t>{99} : (std::vector<int32_t>{t, -1}))
                     << t;
                 EXPECT_EQ(P::m_offline_calcs(m)[t].m_text_parameters.size(), t == 14 ? 1u : 0u) << t;
             }
             EXPECT_EQ(P::m_imu_settings(m).m_max_acceleration, 4);
         }},
        {"a type read twice keeps the later record", NoPreparation,
         [](std::string& t) { Replace(t, "4294967295: 0: 6: ", "4294967295: 0: 5: "); },
         [](CDataModule& m, const std::string&) {
             // The record saved as type 6 now calls itself type 5 and follows the real one. Its
             // channels {6, -1} therefore replace {5, -1} in slot 5, slot 6 gets nothing and keeps
             // {99}, and reading goes on with type 7.
             EXPECT_EQ(P::m_offline_calcs(m)[5].m_channels, (std::vector<int32_t>{6, -1}));
             EXPECT_EQ(P::m_offline_calcs(m)[6].m_channels, (std::vector<int32_t>{99}));
             EXPECT_EQ(P::m_offline_calcs(m)[7].m_channels, (std::vector<int32_t>{7, -1}));
         }},
        {"without DISPLAY_TIMES_SAVED_BEGIN only the lists, marks and groups are read", NoPreparation,
         [](std::string& t) { Replace(t, "DISPLAY_TIMES_SAVED_BEGIN", "DISPLAY_TIMES"); },
         [](CDataModule& m, const std::string&) {
             EXPECT_EQ(Names(P::m_fft_functions(m)), (std::vector<std::string>{"Peak", "Über"}));
             EXPECT_EQ(Marks(m), (std::vector<std::string>{"Drug A", "  washout, 5 min"}));
             EXPECT_EQ(P::m_sweep_groups(m).size(), 3u);
             // From here on the values are the sentinels set before loading: 99 in the lists, and
             // five elements where the filled source has two.
             EXPECT_EQ(P::m_display_time_list(m), (std::vector<double>{99}));
             EXPECT_EQ(Online(m, 0).m_channels, (std::vector<int32_t>{99}));
             EXPECT_EQ(P::m_offline_calcs(m)[0].m_channels, (std::vector<int32_t>{99}));
             EXPECT_EQ(P::m_stim_resp_settings(m).m_stimuli.size(), 5u);
             EXPECT_EQ(P::m_imu_settings(m).m_imu_vector.size(), 5u);
         }},
        {"display times: 16 fraction digits, each followed by a tab and a blank",
         [](CDataModule& m) {
             P::m_display_time_list(m) = {0.5, 10};
         },
         NoEdit,
         [](CDataModule& m, const std::string& t) {
             EXPECT_NE(t.find("\nDISPLAY_TIMES_SAVED_BEGIN \t0.5000000000000000\t 10.0000000000000000\t \n"
                              "DISPLAY_TIMES_SAVED_END \n"),
                       std::string::npos);
             EXPECT_EQ(P::m_display_time_list(m), (std::vector<double>{0.5, 10}));
         }},
        {"an entry without the stimulus-response record keeps its IMU record", NoPreparation,
         [](std::string& t) {
             const size_t at = t.find("BEGIN_StimRespMeasurementSettings");
             const std::string end = "END_StimRespMeasurementSettings:\n";
             ASSERT_NE(at, std::string::npos);
             t.erase(at, t.find(end, at) + end.size() - at);
         },
         [](CDataModule& m, const std::string&) {
             // The five sentinel stimuli are gone, so a missing record empties these settings once
             // the reader gets this far. Without the display times keyword, by contrast, they are
             // left alone.
             EXPECT_TRUE(P::m_stim_resp_settings(m).m_stimuli.empty());
             EXPECT_TRUE(P::m_stim_resp_settings(m).m_responses.empty());
             EXPECT_EQ(P::m_imu_settings(m).m_max_acceleration, 4);
             ASSERT_EQ(P::m_imu_settings(m).m_imu_vector.size(), 2u);
             EXPECT_EQ(P::m_imu_settings(m).m_imu_vector[1].m_channel_index[8], 104);
         }},
        {"a display time that is no number is skipped", NoPreparation,
         [](std::string& t) { Replace(t, "\t 10.0000000000000000", "\t ten\t 1,5\t 10.0000000000000000"); },
         [](CDataModule& m, const std::string&) {
             // Both "ten" and "1,5" are dropped. The second must not turn into 1 or 1.5, whatever
             // decimal sign the locale uses.
             EXPECT_EQ(P::m_display_time_list(m), (std::vector<double>{0.5, 10, 123.25}));
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new source and a new target, so no edit or sentinel carries over. The
        // order matters: prepare acts before the save, edit between save and load.
        CDataModule saved;
        Fill(saved);
        c.prepare(saved);
        std::string text = Saved(saved);
        c.edit(text);
        CDataModule loaded;
        // Sentinels show what the reader left alone.
        P::m_display_time_list(loaded) = {99};
        // The sentinel {99} differs from the channels the checks expect from the source, so a
        // record that was read can be told from one that was not.
        for (int r = 0; r < CDataModule::NUM_ONLINE_CALCULATIONS; ++r)
            Online(loaded, r).m_channels = {99};
        for (COfflineCalcData& record : P::m_offline_calcs(loaded))
            record.m_channels = {99};
        // Five elements here and in the IMU list against two in the source, so the size alone
        // tells whether the section was read.
        P::m_stim_resp_settings(loaded).m_stimuli.resize(5);
        P::m_imu_settings(loaded).m_imu_vector.resize(5);
        Load(loaded, text);
        c.check(loaded, text);
    }
}

// Covers the marks and groups as a text of their own, through functions that return 0 on success
// and an error number otherwise.
TEST(PreferencesBlock, PresetMarksAndSweepGroupsHaveTheirOwnReaderAndWriter)
{
    CDataModule module;
    Fill(module);
    wxMemoryOutputStream out;
    ASSERT_EQ(module.WriteGenPrefFile(out), 0);
    EXPECT_EQ(zvotest::BytesOf(out), "BEGIN_MARKS\nDrug A\n  washout, 5 min\nEND_MARKS\nBEGIN_SWEEP_GROUPS\n"
                                     "SWEEP_GROUP_SETTING: Control: 0: 2: 5: \nSWEEP_GROUP_SETTING: Drug: 3: 7: \n"
                                     "SWEEP_GROUP_SETTING: Group3: \nEND_SWEEP_GROUPS\n");

    // A stream in a bad state: 28 and 29, and nothing written or changed.
    wxMemoryOutputStream bad_out;
    bad_out.Reset(wxSTREAM_WRITE_ERROR);
    EXPECT_EQ(module.WriteGenPrefFile(bad_out), 28);
    EXPECT_EQ(bad_out.GetLength(), 0);
    // The text is well formed, so only the stream's state can stop the mark X from replacing the
    // two marks the module holds.
    zvotest::TextInput bad_in("BEGIN_MARKS\nX\nEND_MARKS\n");
    bad_in.stream.Reset(wxSTREAM_READ_ERROR);
    EXPECT_EQ(module.ReadGenPrefFile(bad_in.stream), 29);
    EXPECT_EQ(Marks(module).size(), 2u);

    // Each expected list is the marks followed by the group names. First text: lines outside the
    // sections are ignored, an empty line is a mark, and the groups may lack their end line.
    // Second: a line that is no group ends the groups, so H is not read. Third: the end of the
    // text ends the marks.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"noise\nBEGIN_MARKS\nA\n\nB\nEND_MARKS\nnoise\nBEGIN_SWEEP_GROUPS\nSWEEP_GROUP_SETTING: G: 1: \n",
         {"A", "", "B", "G"}},
        {"BEGIN_MARKS\nA\nEND_MARKS\nBEGIN_SWEEP_GROUPS\nSWEEP_GROUP_SETTING: G: \nnot a group\n"
         "SWEEP_GROUP_SETTING: H: \nEND_SWEEP_GROUPS\n",
         {"A", "G"}},
        {"BEGIN_MARKS\nA\nB", {"A", "B"}},
    };
    // The module is reused on purpose of the check: the last text has no groups, and its expected
    // list has no G, so the group left by the text before it must be cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        zvotest::TextInput in(c.first);
        ASSERT_EQ(module.ReadGenPrefFile(in.stream), 0);
        std::vector<std::string> read = Marks(module);
        for (const CSweepGroup& group : P::m_sweep_groups(module))
            read.push_back(group.m_name.utf8_string());
        EXPECT_EQ(read, c.second);
    }
}

TEST(PreferencesBlock, GroupsAfterANameWithSeparatorsComeBack)
{
    CDataModule module;
    // A colon separates the fields of a group line and a line break ends it, so neither can stay
    // in a name. Left in, the break would leave a line that is no group, and Drug after it would
    // be lost.
    P::m_sweep_groups(module) = {zvotest::Group("Control: baseline", {0, 1}), zvotest::Group("two\r\nlines", {2}),
                                 zvotest::Group("Drug", {3, 7})};
    wxMemoryOutputStream out;
    ASSERT_EQ(module.WriteGenPrefFile(out), 0);
    CDataModule loaded;
    zvotest::TextInput in(zvotest::BytesOf(out));
    ASSERT_EQ(loaded.ReadGenPrefFile(in.stream), 0);
    std::vector<std::string> read;
    for (const CSweepGroup& group : P::m_sweep_groups(loaded))
        read.push_back(group.m_name.utf8_string() + "|" + std::to_string(group.m_sweeps.size()));
    // Each separator becomes one blank: the colon and the blank after it give two blanks, and so
    // do the two characters of the line break. The sweep counts show that no part of a name was
    // read as a sweep.
    EXPECT_EQ(read, (std::vector<std::string>{"Control  baseline|2", "two  lines|1", "Drug|2"}));
}

// The block of a source module cut anywhere loads as far as it goes (the engine tests also
// run under the address sanitizer). One module for every cut: what a cut text reads is read
// afresh, what it leaves is not checked.
void ExpectEveryCutLoadsAsFarAsItGoes(CDataModule& source, const std::string& whole)
{
    const std::string groups_end = "END_SWEEP_GROUPS\n";
    const std::string offline_end = "END_OFFLINE_ANALYSIS_SETTINGS \n";
    ASSERT_FALSE(whole.empty());
    // The expected values come from the source module's tables, taken once before the loop, and
    // not from a loaded copy.
    const auto marks = Marks(source);
    const auto groups = GroupLines(source);
    const std::string offline = OfflineText(source);
    CDataModule loaded;
    // Steps of 7 bytes let the cuts fall inside keywords, numbers and separators as well as
    // between lines.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        SCOPED_TRACE(cut);
        Load(loaded, whole.substr(0, cut));
        // A section is compared only when its end line lies wholly before the cut: the position
        // found is where the line starts, so its length is added. For a shorter text it is enough
        // that loading returns.
        if (cut >= whole.find(groups_end) + groups_end.size()) {
            EXPECT_EQ(Marks(loaded), marks);
            EXPECT_EQ(GroupLines(loaded), groups);
        }
        if (cut >= whole.find(offline_end) + offline_end.size()) {
            EXPECT_EQ(OfflineText(loaded), offline);
        }
    }
}

TEST(PreferencesBlock, TheGoldenBlockCutAnywhereLoadsAsFarAsItGoes)
{
    CDataModule fresh;
    // The golden text is what a fresh module writes, so a fresh module can supply the expected
    // values.
    ExpectEveryCutLoadsAsFarAsItGoes(fresh, Golden("preferences_block_fresh.txt"));
}

TEST(PreferencesBlock, AFilledBlockCutAnywhereLoadsAsFarAsItGoes)
{
    CDataModule saved;
    Fill(saved);
    ExpectEveryCutLoadsAsFarAsItGoes(saved, Saved(saved));
}

// Damaged copies of a filled block: end keywords missing, words where numbers belong.
// Every one loads as far as it goes.
TEST(PreferencesBlock, DamagedBlocksLoadAsFarAsTheyGo)
{
    CDataModule saved;
    Fill(saved);
    const std::string text = Saved(saved);

    // The damage, what replaces it, and the XY-window entries still read after it: a list
    // of marks or groups without its end line swallows the keyword of the XY list.
    struct Damage
    {
        // The text to look for; its first occurrence in the block is the one damaged.
        std::string first;
        std::string second;
        // One entry is what the filled source holds. Rows that leave this out expect the XY list
        // to survive the damage.
        size_t xy_entries = 1;
    };
    // Two literals are split after \x1D because a hex escape takes in all hex digits that follow,
    // here the 0 or the abc. The last row puts in bytes that are not valid UTF-8, and the counts
    // include a word, a negative number and one far beyond the entries present.
    const std::vector<Damage> damages = {
        {"END_MARKS\n", "", 0},
        {"END_SWEEP_GROUPS\n", "", 0},
        {"AWIN_FN_STRUCT_END \n", ""},
        {"ONLINE_PVLOOP_STRUCT_END \n", ""},
        {"END_OFFLINE_CALCULATION_DATA \n", ""},
        {"END_OFFLINE_ANALYSIS_SETTINGS \n", ""},
        {"END_StimRespMeasurementSettings:\n", ""},
        {"END_IMU_Settings:\n", ""},
        {"NUM_AWIN_FN_STRUCT 2", "NUM_AWIN_FN_STRUCT two"},
        {"NUM_AWIN_FN_STRUCT 2", "NUM_AWIN_FN_STRUCT 2000000000"},
        {"NUM_AWIN_FN_STRUCT 2", "NUM_AWIN_FN_STRUCT -4"},
        {"NUM_ONLINE_OSB_STRUCT 12, 2, -30", "NUM_ONLINE_OSB_STRUCT twelve, x, y"},
        {"4294967295: 0: 3: ", "4294967295: 0: three: "},
        {"BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 3, ",
         "BEGIN_OFFLINE_CALCULATION_SWEEP_SELECTION_VCTR, 99999999999, "},
        {"\x1D"
         "0.7500000000000000",
         "\x1D"
         "abc"},
        {"Heart rate (bpm)", "\xC3\x28\xFF"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.second.empty() ? "without " + damage.first : damage.second);
        std::string broken = text;
        // The assertion keeps the table in step with the filled source: damage that no longer
        // matches fails here and does not quietly test an intact block.
        const size_t at = broken.find(damage.first);
        ASSERT_NE(at, std::string::npos);
        broken.replace(at, damage.first.size(), damage.second);
        CDataModule loaded;
        Load(loaded, broken);
        // The XY list comes after the marks and groups, so its size tells whether the reader found
        // its way again. With 0 the list's keyword was taken for a mark or group line.
        EXPECT_EQ(P::m_xy_functions(loaded).size(), damage.xy_entries);
    }
}

using zvotest::FailingInput;

TEST(PreferencesBlock, AReadErrorEndsTheReadingWhereItHappens)
{
    CDataModule saved;
    Fill(saved);
    const std::string text = Saved(saved);
    // Position where the end line of the marks starts; the 10 added below is the length of
    // "END_MARKS" with its line break.
    const size_t marks_end = text.find("END_MARKS\n");
    CDataModule loaded;
    for (size_t fail_at = 0; fail_at < text.size(); fail_at += 61) {
        SCOPED_TRACE(fail_at);
        FailingInput in(text, fail_at);
        // Calls the reader directly because Load would build an ordinary text stream in place of
        // the failing one.
        P::LoadPreferencesPiece(loaded, in);
        // Marks are compared only if the error comes after their complete end line. For earlier
        // errors the test asks no more than that reading ends.
        if (fail_at > marks_end + 10) {
            EXPECT_EQ(Marks(loaded), Marks(saved));
        }
    }
}

} // namespace
