// Channel lookup and the edits of channels through the data module: hiding, computed
// channel deletion, inversion, calibration and the baseline over several blocks.
#include "TimelineFixture.h"

#include "ZvoDataModuleEvents.h"
#include "ZvoTestSupport.h"

#include <wx/app.h>

namespace {

using timeline::P;
using timeline::TimelineTest;

// Channel c of block b holds b + 1 + c * 10 throughout.
double BlockLevel(int block, int channel, int64_t, double)
{
    // Level 13 for channel 1 of block 2 (2 + 1 + 10): each block and channel pair used here has
    // its own constant, so an edit that lands in the wrong place shows in the value.
    return block + 1 + channel * 10.0;
}

class ChannelEdits : public TimelineTest
{
public:
    void SetUp() override
    {
        TimelineTest::SetUp();
        // 300 samples at 100 per second make 3 s, so the blocks starting at 0, 3 and 6 s lie end
        // to end and fill the 9 s window.
        Build({{100, 300, 0}, {100, 300, 3}, {100, 300, 6}}, 2, BlockLevel);
        ShowWindow(0, 9);
    }
    // The calibrated value of sample i of analog channel c of block b.
    float Sample(size_t b, size_t c, long i) { return Block(b).m_analog_channels[c].GetData(i); }
    // The slope kept with the block itself. The slope in the module's settings is a separate
    // value, and the tests below check both.
    double Slope(size_t b, size_t c) { return Block(b).m_acq_settings.m_ain_calibration[c].m_slope; }
    // n computed channels in the document's settings, displayed.
    void Computed(size_t n)
    {
        CAcquisitionSettings& s = module->GetAcquisitionSettings();
        // Settings and calibration are parallel lists with one entry per computed channel, so both
        // get the same length.
        s.m_comp_settings.assign(n, CCompChannelSettings());
        s.m_comp_calibration.assign(n, CChannelUnitsSettings());
        for (size_t i = 0; i < n; ++i)
            s.m_comp_calibration[i].SetTitle(wxString::Format("Computed %zu", i));
        // The lists are edited in place through the reference; this call makes the module rebuild
        // its display channels from them.
        module->OnAcquisitionSettingsChanged(false);
    }
};

TEST_F(ChannelEdits, LookupsByKindNumberAndReference)
{
    std::vector<CDisplayChannel>& displays = Displays();
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(module->FindDsplChannel(0, 1), &displays[1]);
    EXPECT_EQ(module->FindDsplChannel(1, 1), nullptr);
    EXPECT_EQ(module->GetDisplayChPointerVector(), (std::vector<CDisplayChannel*>{&displays[0], &displays[1]}));
    EXPECT_TRUE(module->GetDisplayedChannelsIndices().test(1));

    // Both start at 0, a valid channel number, so the -1 expected below must have been written by
    // the call.
    int cz = 0;
    int reference = 0;
    module->FindReferenceChannel(cz, reference);
    EXPECT_EQ(cz, -1);
    EXPECT_EQ(reference, -1);
    // The first result follows the hardware label "Cz", the second the montage reference set by
    // number, so the two can differ.
    module->GetAcquisitionSettings().m_ain_calibration[1].m_hardware_label = wxT("Cz");
    module->SetMontageReferenceChannel(0);
    module->FindReferenceChannel(cz, reference);
    EXPECT_EQ(cz, 1);
    EXPECT_EQ(reference, 0);
}

TEST_F(ChannelEdits, MontagesRelinkWhenTheListIsReplacedAndWhenTheChannelsAreRebuilt)
{
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    s.m_ain_calibration[0].m_hardware_label = wxT("FP1");
    s.m_ain_calibration[1].m_hardware_label = wxT("F7");
    module->OnAcquisitionSettingsChanged(false);
    std::vector<CMontageData> montages = module->GetEEGMontageData();
    montages.emplace_back();
    montages.back().m_channels = {CMontageChannelData(wxT("FP1"), wxT("F7"))};
    // Only labels were given to the new montage; replacing the list is what resolves them to
    // display channels, FP1 to the first and F7 to the second.
    module->SetEEGMontageData(montages);
    // Fetches the montage from the module at each call, because a copy taken before a rebuild
    // would still hold the old pointers.
    const auto linked = [this]() { return module->GetEEGMontageData().back().m_channels[0]; };
    EXPECT_EQ(linked().m_active_channel, &Displays()[0]);
    EXPECT_EQ(linked().m_reference_channel, &Displays()[1]);
    // A built-in montage links as well.
    EXPECT_EQ(module->GetEEGMontageData()[0].m_channels[0].m_reference_channel, &Displays()[1]);

    // The inputs took other labels: the links follow the rebuilt display channels, and the
    // electrode no input carries any more is left unlinked.
    s.m_ain_calibration[0].m_hardware_label = wxT("F7");
    s.m_ain_calibration[1].m_hardware_label = wxT("O1");
    module->OnAcquisitionSettingsChanged(false);
    EXPECT_EQ(linked().m_active_channel, nullptr);
    // F7 moved from input 1 to input 0, so the link goes by label and not by the earlier position.
    EXPECT_EQ(linked().m_reference_channel, &Displays()[0]);
}

TEST_F(ChannelEdits, HidingClearsOneDisplayBitWithinTheMappedRange)
{
    std::bitset<256>& shown = module->GetAcquisitionSettings().m_displayed;
    // With every bit set, a bit cleared by mistake shows up in all() and count().
    shown.set();
    for (int index : {-1, 256, 1000})
        EXPECT_EQ(module->HideChannel(index, true), 0);
    // Indices outside 0 to 255 still return 0, but they must leave every bit alone.
    EXPECT_TRUE(shown.all());
    for (int index : {0, 97, 255}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(module->HideChannel(index, false), 0);
        EXPECT_FALSE(shown.test(static_cast<size_t>(index)));
    }
    // The three cleared bits add up over the loop: 256 - 3 = 253.
    EXPECT_EQ(shown.count(), 253u);
}

TEST_F(ChannelEdits, DeletingAComputedChannelMovesTheOnesAfterIt)
{
    Computed(3);
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    // Computed channel i has display bit 128 + i, so this hides "Computed 0", the channel deleted
    // next.
    s.m_displayed.reset(128);
    EXPECT_EQ(module->DeleteCompChannel(0), 0);
    ASSERT_EQ(s.m_comp_calibration.size(), 2u);
    EXPECT_EQ(s.m_comp_calibration[0].GetTitle(), "Computed 1");
    EXPECT_EQ(s.m_comp_settings.size(), 2u);
    // The bits move down with the channels: 129 and 130 were set and become 128 and 129, and the
    // vacated 130 is cleared. Without the move, 128 would still be off.
    EXPECT_TRUE(s.m_displayed.test(128));
    EXPECT_TRUE(s.m_displayed.test(129));
    EXPECT_FALSE(s.m_displayed.test(130));
    // Two analog channels and the two computed ones left; the deletion refreshes the display list
    // itself.
    EXPECT_EQ(Displays().size(), 4u);

    // After the deletion the valid indices are 0 and 1, so 2 is the first one past the end.
    for (int bad : {-1, 2, 100})
        EXPECT_EQ(module->DeleteCompChannel(bad), 41);
    EXPECT_EQ(s.m_comp_calibration.size(), 2u);
}

TEST_F(ChannelEdits, DeletingTheLastOfAllComputedChannelsClearsBit255Only)
{
    // 128 computed channels take up bits 128 to 255, the end of the bitset. Index 127 has bit 255,
    // and no bit 256 exists to move down into it.
    Computed(128);
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    ASSERT_TRUE(s.m_displayed.test(255));
    EXPECT_EQ(module->DeleteCompChannel(127), 0);
    EXPECT_EQ(s.m_comp_calibration.size(), 127u);
    EXPECT_FALSE(s.m_displayed.test(255));
    EXPECT_TRUE(s.m_displayed.test(254));
    EXPECT_TRUE(s.m_displayed.test(128));
}

TEST_F(ChannelEdits, DeletingWhileAWorkerExistsIsRefused)
{
    Computed(2);
    // Only the state flag is set, no recording is started. Index 0 is valid, so the 47 below comes
    // from this state.
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    EXPECT_EQ(module->DeleteCompChannel(0), 47);
    P::m_record(*module) = 0;
    EXPECT_EQ(module->GetAcquisitionSettings().m_comp_calibration.size(), 2u);
}

TEST_F(ChannelEdits, InversionOfTheStoredDataAndOfTheRecording)
{
    zvotest::RestoreAppInstance restore;
    wxAppConsole app;
    wxAppConsole::SetInstance(&app);
    int changed = 0;
    module->Bind(wxEVT_ZVO_ON_DATA_CHANGED, [&changed](wxThreadEvent&) { ++changed; });

    EXPECT_EQ(module->InvertChannel(0, 1), 0);
    // A queued event reaches the handler only when the application processes it. One event is
    // expected for the whole edit, not one per block.
    app.ProcessPendingEvents();
    EXPECT_EQ(changed, 1);
    for (size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        EXPECT_FLOAT_EQ(Sample(b, 1, 10), -(b + 11.0f));
        EXPECT_FLOAT_EQ(Sample(b, 0, 10), b + 1.0f);
        EXPECT_LT(Slope(b, 1), 0);
    }
    // While recording only the block being recorded, and no event.
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    EXPECT_EQ(module->InvertChannel(0, 1), 0);
    P::m_record(*module) = 0;
    app.ProcessPendingEvents();
    EXPECT_EQ(changed, 1);
    EXPECT_LT(Slope(0, 1), 0);
    // The last block is inverted a second time, which brings its slope back above zero and its
    // samples back to 13; block 0 keeps the first inversion.
    EXPECT_GT(Slope(2, 1), 0);
    EXPECT_FLOAT_EQ(Sample(2, 1, 10), 13.0f);
}

TEST_F(ChannelEdits, CalibrationOfTheCurrentBlockAllBlocksAndNewRecordings)
{
    // A copy, so changing its slope does not touch the settings; s below is a reference and shows
    // what the module writes.
    CChannelUnitsSettings units = module->GetAcquisitionSettings().m_ain_calibration[0];
    units.m_slope = 2;
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    // The earlier cursor (4.5 s) lies in the second block.
    EXPECT_EQ(module->SetCalibrationFunction(units, 0, 0, 600, 450, false, false), 0);
    EXPECT_EQ(Slope(0, 0), 1);
    EXPECT_EQ(Slope(1, 0), 2);
    // The stored level 2 times the new slope 2.
    EXPECT_FLOAT_EQ(Sample(1, 0, 5), 4.0f);
    EXPECT_EQ(Slope(2, 0), 1);
    EXPECT_EQ(s.m_ain_calibration[0].m_slope, 1);

    units.m_slope = 3;
    // With all blocks chosen, missing cursors (-1) are accepted; the last argument also carries
    // the calibration into the settings.
    EXPECT_EQ(module->SetCalibrationFunction(units, 0, 0, -1, -1, true, true), 0);
    for (size_t b = 0; b < 3; ++b)
        EXPECT_EQ(Slope(b, 0), 3);
    EXPECT_EQ(s.m_ain_calibration[0].m_slope, 3);

    // A cursor missing for the current block: nothing changes, not even the settings.
    units.m_slope = 5;
    EXPECT_EQ(module->SetCalibrationFunction(units, 0, 0, 450, -1, false, true), 37);
    EXPECT_EQ(Slope(1, 0), 3);
    EXPECT_EQ(s.m_ain_calibration[0].m_slope, 3);
    // The cursors and flags would be accepted here, so 22 is due to the channel number alone.
    EXPECT_EQ(module->SetCalibrationFunction(units, 0, -1, 0, 0, true, true), 22);
    EXPECT_EQ(module->SetCalibrationFunction(units, 0, 7, 0, 0, true, true), 22);
    EXPECT_EQ(s.m_ain_calibration[0].m_slope, 3);
}

TEST_F(ChannelEdits, CalibrationWhileRecordingGoesToTheBlockAndTheSettings)
{
    CChannelUnitsSettings units = module->GetAcquisitionSettings().m_ain_calibration[1];
    units.m_slope = 4;
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    // No cursors and both flags false, yet while recording the last block and the settings both
    // take the new slope.
    EXPECT_EQ(module->SetCalibrationFunction(units, 0, 1, -1, -1, false, false), 0);
    P::m_record(*module) = 0;
    EXPECT_EQ(Slope(2, 1), 4);
    EXPECT_EQ(Slope(0, 1), 1);
    EXPECT_EQ(module->GetAcquisitionSettings().m_ain_calibration[1].m_slope, 4);
}

TEST_F(ChannelEdits, TheBaselineOfOneBlockShiftsEveryBlock)
{
    // Both cursors in the third block: 1 s and 2 s into it.
    EXPECT_EQ(module->SetBaselineForAllSweeps(0, 800, 700, 0.5, 0), 0);
    // Each block is shifted by its own mean over the same stretch: levels 1, 2 and 3 all end at
    // 0.5. One common shift of -2.5 would leave block 0 at -1.5.
    for (size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        EXPECT_NEAR(Sample(b, 0, 0), 0.5, 1e-5);
        // The last sample lies outside the 1 s to 2 s stretch, so the whole block has to move.
        EXPECT_NEAR(Sample(b, 0, 299), 0.5, 1e-5);
        EXPECT_NEAR(Sample(b, 1, 0), b + 11.0, 1e-5);
    }
}

TEST_F(ChannelEdits, TheBaselineRefusesBadCursorsAndLiveData)
{
    // 1 s lies in the first block and 4 s in the second; both cursors must be in the same block.
    EXPECT_EQ(module->SetBaselineForAllSweeps(0, 100, 400, 0, 0), 75);
    EXPECT_EQ(module->SetBaselineForAllSweeps(0, 100, -1, 0, 0), 37);
    EXPECT_EQ(module->SetBaselineForAllSweeps(-1, 100, 200, 0, 0), 22);
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    // Live data gives 0 like a success, so only the unchanged sample below shows that nothing was
    // shifted.
    EXPECT_EQ(module->SetBaselineForAllSweeps(0, 100, 200, 0, 0), 0);
    P::m_record(*module) = 0;
    EXPECT_FLOAT_EQ(Sample(0, 0, 0), 1.0f);
}

} // namespace
