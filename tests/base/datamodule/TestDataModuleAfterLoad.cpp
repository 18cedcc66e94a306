// After a file was read or blocks were edited: sequences into macros, the trims when
// there are no blocks, the sweep counter, the cursors and the change flags.
#include "DataModuleTestPeer.h"
#include "RecordedBlocks.h"

#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = CDataModuleTestPeer;
using Done = CDataModule::DoneReading;

// Each test gets a fresh module, presets its protected state through the peer, calls
// OnDoneReadingFile with the cause under test and then reads back what that call trimmed,
// converted, clamped or cleared. A test that needs the path with blocks calls Record first;
// without it the module holds none.
struct AfterLoad : public ::testing::Test
{
    AfterLoad() { zvotest::UseUserFolder(module, dir.File("user")); }

    // Recorded blocks and settings whose channels the display shows.
    void Record()
    {
        // The arguments after the module are block number, speed, points, channels and marks: 3000
        // points at 1000/s make 3 s, the second block 2 s.
        zvotest::AddRecordedBlock(module, 0, 1000, 3000, 2, {});
        zvotest::AddRecordedBlock(module, 1, 1000, 2000, 2, {});
        zvotest::RecordedSettings(module.GetAcquisitionSettings(), 1000, 0, 2);
    }

    // Declared before the module, so it is destroyed after it: members go in reverse order, and
    // the folder outlives its user.
    zvotest::TempDir dir;
    CDataModule module;
};

COutputSequence Sequence(const wxString& name, std::vector<int32_t> keys)
{
    COutputSequence sequence;
    sequence.m_name = name;
    sequence.m_states = std::move(keys);
    return sequence;
}

// Names come back in list order, so comparing the vectors also checks that the conversion keeps
// the order of the sequences.
std::vector<wxString> MacroNames(CDataModule& module)
{
    std::vector<wxString> names;
    for (const CMacroSequence& macro : P::m_macros(module))
        names.push_back(macro.m_name);
    return names;
}

TEST_F(AfterLoad, SequencesBecomeMacrosOnlyWhileThereAreNone)
{
    P::m_output_sequences(module) = {Sequence("Fire twice", {0, 0}), Sequence("Mark", {35000}),
                                     Sequence("Lights", {44002, 44007})};
    // A copy taken before the load, because the call works on the module's own list; only the
    // sizes are compared afterwards.
    const auto states = P::m_output_states(module);
    module.OnDoneReadingFile(Done::FILE_LOADED);
    EXPECT_EQ(MacroNames(module), (std::vector<wxString>{"Fire twice", "Mark", "Lights"}));
    // A macro with the right name but no operations would pass the name check above, so each one
    // is checked for content too.
    for (const CMacroSequence& macro : P::m_macros(module))
        EXPECT_FALSE(macro.m_operations.empty()) << macro.m_name;
    EXPECT_EQ(P::m_output_sequences(module).size(), 3u) << "the sequences stay";
    EXPECT_EQ(P::m_output_states(module).size(), states.size());

    // Loaded again (its macros now in the file), nothing is converted a second time.
    P::m_macros(module).resize(1);
    // Three sequences are still there but only one macro is left. A conversion that ran regardless
    // would bring the other names back; the existing macro alone must hold it off, with 0
    // returned.
    EXPECT_EQ(module.ConvertSequencetoMacro(), 0);
    EXPECT_EQ(MacroNames(module), (std::vector<wxString>{"Fire twice"}));
}

TEST_F(AfterLoad, WithoutBlocksSweepGroupsGoAndTheElectroretinogramKeepsOnlyItsFirstChannel)
{
    // A lambda because the first load strips what it sets, and the second half needs the same
    // start again. Type 8 is the record that is trimmed, type 2 the control that must not be.
    auto fill = [&] {
        P::m_sweep_groups(module).resize(2);
        for (int type : {2, 8}) {
            COfflineCalcData& record = P::m_offline_calcs(module)[type];
            record.m_channels = {3, 4, 5};
            record.m_sweep_selection = {true, false};
            record.m_group_selection = {true};
            record.m_text_parameters.Add("flash");
        }
    };
    fill();
    module.OnDoneReadingFile(Done::FILE_LOADED);
    EXPECT_TRUE(P::m_sweep_groups(module).empty());
    const COfflineCalcData& erg = P::m_offline_calcs(module)[8];
    // Of {3, 4, 5} just the first entry stays, so the list is cut to one channel and not emptied
    // like the selections and texts beside it.
    EXPECT_EQ(erg.m_channels, (std::vector<int32_t>{3}));
    EXPECT_TRUE(erg.m_sweep_selection.empty());
    EXPECT_TRUE(erg.m_group_selection.empty());
    EXPECT_TRUE(erg.m_text_parameters.empty());
    const COfflineCalcData& ecg = P::m_offline_calcs(module)[2];
    EXPECT_EQ(ecg.m_channels.size(), 3u) << "other analyses keep their choices";
    EXPECT_EQ(ecg.m_text_parameters.size(), 1u);

    // With blocks, everything stays.
    Record();
    // Selections and channels are assigned afresh here, but the text is appended, so type 2 now
    // holds it twice. That is why the checks below leave the texts out.
    fill();
    module.OnDoneReadingFile(Done::FILE_LOADED);
    EXPECT_EQ(P::m_sweep_groups(module).size(), 2u);
    EXPECT_EQ(P::m_offline_calcs(module)[8].m_channels.size(), 3u);
    EXPECT_EQ(P::m_offline_calcs(module)[8].m_sweep_selection.size(), 2u);
}

TEST_F(AfterLoad, TheSweepCounterContinuesAfterTheLastRecordedGroup)
{
    // A leftover value that is not zero in either half, so that the 0 expected below can come only
    // from the load.
    module.GetAcquisitionSettings().m_recording_group = 0x00090004;
    module.OnDoneReadingFile(Done::FILE_LOADED);
    EXPECT_EQ(module.GetAcquisitionSettings().m_recording_group, 0u) << "no blocks: no group";

    Record();
    auto& blocks = P::m_block_list(module);
    // The group number sits in the upper 16 bits and a second number in the lower 16. The two
    // blocks differ in both halves, so the result shows which block and which half was used.
    blocks.front()->m_acq_settings.m_recording_group = (3u << 16) | 5u;
    blocks.back()->m_acq_settings.m_recording_group = (7u << 16) | 2u;
    module.OnDoneReadingFile(Done::FILE_LOADED);
    // From the last block's (7 << 16) | 2 the upper half 7 is kept and the lower half restarts at
    // 0.
    EXPECT_EQ(module.GetAcquisitionSettings().m_recording_group, 7u << 16);
}

TEST_F(AfterLoad, CursorsReadWithTheSettingsAreClampedToTheLastDisplayPoint)
{
    Record();
    // Zero is a valid position and must survive; the other value lies far beyond any point of the
    // display and must come back as the last one.
    P::m_loaded_cursor1(module) = 0;
    P::m_loaded_cursor2(module) = 1000000000;
    module.OnDoneReadingFile(Done::FILE_LOADED);
    ASSERT_FALSE(P::m_display_channels(module).empty());
    // The rebuilt display channels start from a blank time base until the next display pass.
    const long last = module.GetDisplayWindow().m_num_data_points - 1;
    long first = -1;
    long second = -1;
    module.GetDisplayWindow().GetCursorPosition(first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, last);

    // The display as a redraw leaves it: 1000 points wide.
    module.GetDisplayWindow().m_num_data_points = 1000;
    // Both faults at once: 5000 is past the end and the pair is in the wrong order. Clamping gives
    // 999 and 7, ordering gives 7 and 999.
    module.SetCursorPositions(5000, 7);
    module.GetDisplayWindow().GetCursorPosition(first, second);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 999);
    // Positions that are in range and in order pass through unchanged.
    module.SetCursorPositions(40, 600);
    module.GetDisplayWindow().GetCursorPosition(first, second);
    EXPECT_EQ(first, 40);
    EXPECT_EQ(second, 600);
}

TEST_F(AfterLoad, ALoadedFileCountsAsUnchangedWhileEditedBlocksAndImportsKeepTheirChanges)
{
    Record();
    struct Case
    {
        const char* what;
        Done cause;
        int before;
        int after;
    };
    // A load clears all three bits, 0x7 to 0x0. The other causes set bit 0 and keep the rest: 0x4
    // becomes 0x5, and 0x0 becomes 0x1.
    const Case cases[] = {
        {"a file replaced the document", Done::FILE_LOADED, 0x7, 0x0},
        {"blocks were edited", Done::BLOCKS_EDITED, 0x4, 0x5},
        {"blocks were edited after a save", Done::BLOCKS_EDITED, 0x0, 0x1},
        {"settings were imported", Done::SETTINGS_IMPORTED, 0x4, 0x5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one module, so the flags are set anew each time; otherwise a case would
        // start from the result of the one before.
        P::m_changed_flags(module) = c.before;
        module.OnDoneReadingFile(c.cause);
        EXPECT_EQ(P::m_changed_flags(module), c.after);
    }
}

} // namespace
