// The device operations of the data module: discovery lists, emulated units, external
// devices, hardware texts and the display channels rebuilt from the settings.
#include "../acq/AcqTestBench.h"
#include "RecordingTestBench.h"

#include "CBlock.h"
#include "CPlurimondConstants.h"
#include "CProgressSink.h"

namespace {

using rectest::P;

class DataModuleDevices : public acqtest::AcqTest
{
protected:
    void SetUp() override
    {
        acqtest::AcqTest::SetUp();
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
    }
    void TearDown() override
    {
        module.reset();
        zvodisplaytest::ResetSharedState();
        acqtest::AcqTest::TearDown();
    }

    rectest::EventApp app;
    std::unique_ptr<CDataModule> module;
};

// Two units, the second without a serial: both are listed, the second ending in the colon,
// and the restart message names it once.
TEST_F(DataModuleDevices, FindDevicesListsNameAndSerial)
{
    acqtest::UnitScript a;
    a.id = "a";
    a.name = "Rec";
    a.serial = "12";
    acqtest::UnitScript b = a;
    b.id = "b";
    b.serial = "";
    Plug(OFF_MODEL, a);
    Plug(OFF_MODEL, b);
    acqtest::LogCatcher log;
    int count = -1;
    const wxArrayString list = module->FindDevices(count, false);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(list.size(), 2u);
    // The two units form a chain: a serial text gets the unit's place in it.
    EXPECT_EQ(list[0], "Rec:12_0");
    EXPECT_EQ(list[1], "Rec:");
    const long restarts = std::count_if(log.messages.begin(), log.messages.end(),
                                        [](const wxString& m) { return m.StartsWith("Please Restart"); });
    EXPECT_EQ(restarts, 1);
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), "Please Restart Rec, and click Tools Find Hardware."),
              log.messages.end());

    // While a recording is live the units stay: the one entry says why.
    P::m_record(*module) = CDataModule::RECORD_LIVE;
    const wxArrayString refused = module->FindDevices(count, false);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], CPlurimondConstants::GetError(47));
    EXPECT_EQ(P::m_acquisition_module(*module).GetDevicesCount(), 2);
    P::m_record(*module) = 0;
}

TEST_F(DataModuleDevices, ExternalDevicesAreToggledWithinTheirRange)
{
    app.received.clear();
    const std::bitset<32> before = P::m_ext_devices_available(*module);
    EXPECT_TRUE(module->ToggleExtDevEnabled(EXT_DEV_SERIAL_MONITOR));
    EXPECT_TRUE(module->IsExtDevEnabled(EXT_DEV_SERIAL_MONITOR));
    EXPECT_FALSE(module->ToggleExtDevEnabled(EXT_DEV_SERIAL_MONITOR));
    EXPECT_EQ(P::m_ext_devices_available(*module), before);
    app.ProcessPendingEvents();
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED), 2);

    EXPECT_FALSE(module->ToggleExtDevEnabled(static_cast<EXT_DEV_INDEX>(16)));
    EXPECT_FALSE(module->IsExtDevEnabled(static_cast<EXT_DEV_INDEX>(16)));
    EXPECT_EQ(P::m_ext_devices_available(*module), before);
    app.ProcessPendingEvents();
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED), 2);
}

// Display channels: the analog inputs in use, then the outputs, the digital inputs and the
// computed channels, which are labelled C1, C2, ... and shown.
TEST_F(DataModuleDevices, DisplayChannelsFollowTheSettings)
{
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    s.m_ain_calibration.assign(3, CChannelUnitsSettings());
    s.m_dac_calibration.assign(2, CChannelUnitsSettings());
    s.m_din_calibration.assign(1, CChannelUnitsSettings());
    s.m_ain_calibration[0].m_mode_index = 0;
    s.m_ain_calibration[1].m_mode_index = -1;
    s.m_ain_calibration[2].m_mode_index = 0;
    s.m_dac_calibration[0].m_mode_index = -1;
    s.m_dac_calibration[1].m_mode_index = 0;
    s.m_din_calibration[0].m_mode_index = 0;
    s.m_comp_settings.assign(3, CCompChannelSettings());
    s.m_comp_calibration.assign(3, CChannelUnitsSettings());
    s.m_comp_settings[0].m_source_channels[0] = 2;
    s.m_comp_settings[1].m_source_channels[0] = 66;
    s.m_speed = 2500;
    module->OnAcquisitionSettingsChanged(false);

    std::vector<int> mapped;
    std::vector<int> kinds;
    for (const CDisplayChannel& display : P::m_display_channels(*module)) {
        mapped.push_back(display.m_mapped_index);
        kinds.push_back(display.m_ch_type);
    }
    EXPECT_EQ(mapped, (std::vector<int>{0, 2, 66, 96, 128, 129, 130}));
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 1, 2, 3, 3, 3}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.m_comp_calibration[static_cast<size_t>(i)].m_hardware_label, wxString::Format("C%d", i + 1));
        EXPECT_TRUE(s.m_displayed.test(static_cast<size_t>(128 + i)));
    }
    EXPECT_EQ(s.m_comp_settings[0].m_source_units[0], &s.m_ain_calibration[2]);
    EXPECT_EQ(s.m_comp_settings[1].m_source_units[0], &s.m_dac_calibration[1]);
    EXPECT_EQ(P::m_display_channels(*module)[4].m_comp_settings, &s.m_comp_settings[0]);
    EXPECT_FLOAT_EQ(P::m_current_max_speed(*module).load(), 2500.0f);
    EXPECT_EQ(module->GetDisplayWindow().p_mark_vector, &module->GetMarkContainer());
}

// The display window points at the module's preferences and marks: it goes with the
// module, so that no chart reads a freed module.
TEST_F(DataModuleDevices, AModuleThatGoesAwayLeavesNoSharedPointerToItself)
{
    CAcquisitionSettings& s = module->GetAcquisitionSettings();
    s.m_ain_calibration.assign(1, CChannelUnitsSettings());
    s.m_ain_calibration[0].m_mode_index = 0;
    module->OnAcquisitionSettingsChanged(false);
    ASSERT_EQ(module->GetDisplayWindow().p_display_settings, &module->GetDisplaySettings());
    ASSERT_NE(module->GetDisplayWindow().p_awin_fn_struct_vector, nullptr);

    module.reset();
    // The display window went with the module: the next module's points at nothing yet.
    module = std::make_unique<CDataModule>();
    EXPECT_EQ(module->GetDisplayWindow().p_display_settings, nullptr);
    EXPECT_EQ(module->GetDisplayWindow().p_awin_fn_struct_vector, nullptr);
    EXPECT_EQ(module->GetDisplayWindow().p_mark_vector, nullptr);
}

// The hardware texts go into the settings; only a real name becomes the last used hardware.
TEST_F(DataModuleDevices, HardwareInfoAndTheLastUsedHardware)
{
    P::m_display_settings(*module).SetLastUsedHardware("Old");
    wxString name;
    wxString serial;
    wxString firmware;
    EXPECT_EQ(module->GetCurrentHardwareInfo(name, serial, firmware), 7);
    EXPECT_EQ(name, "None");
    EXPECT_EQ(module->GetAcquisitionSettings().m_hardware_name, "None");
    EXPECT_EQ(P::m_display_settings(*module).m_last_used_hardware, "Old");

    acqtest::UnitScript a;
    a.id = "a";
    a.name = "Rec";
    a.serial = "12";
    Plug(ON_MODEL, a);
    int count = 0;
    module->FindDevices(count, false);
    EXPECT_EQ(module->GetCurrentHardwareInfo(name, serial, firmware), 0);
    EXPECT_EQ(module->GetAcquisitionSettings().m_hardware_name, name);
    EXPECT_EQ(P::m_display_settings(*module).m_last_used_hardware, name);
}

// Emulated units hold the channel tables of their model and refuse to record.
TEST_F(DataModuleDevices, EmulatedUnitsPublishTheirChannelsButDoNotRecord)
{
    P::m_current_file_folder(*module) = wxFileName::GetTempDir();
    std::vector<int> models{17};
    wxString text;
    ASSERT_EQ(module->CreateDummyDevice(models, text, false), 0);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(P::m_display_channels(*module).empty());
    double time = 1.0;
    EXPECT_EQ(module->Start(65, time, false), 7);
    EXPECT_EQ(P::m_record(*module).load(), 0);
    EXPECT_TRUE(P::m_block_list(*module).empty());
}

} // namespace
