// Recordings from a simulated host unit of the host selection's list form: two module doubles
// in the ports of a ZV-RA recorded through the data module, their words arriving in their
// channels (unsigned on the base units, signed on the gas analysers), a unit lost in the
// middle of a recording, the modules a ZV-RA finds in its own ports, configured, recorded
// and lost, and a ZV-TA's flow head and gas module recorded into the mixing-chamber
// calculation of the metabolic-cart panel.
#include "../../data/BufferFileBytes.h"
#include "../../datamodule/RecordingTestBench.h"
#include "../../usb/UsbTestBus.h"
#include "../tevra/ModuleTestDoubles.h"
#include "../wired/WiredTestBench.h"
#include "CAcquisitionModule.h"
#include "CDataModule.h"
#include "CDeviceSleep.h"
#include "CMetabolicChannelRoles.h"
#include "CModuleHostDevice.h"
#include "COnlineMCDisplayMath.h"
#include "CPlurimondConstants.h"
#include "CSpirometerVolumeRules.h"
#include "CTevraDev.h"
#include "CUsbHostProvider.h"
#include "CZvoOnlineCalcData.h"
#include "SimModuleHostUnit.h"
#include "SimModuleSignals.h"
#include "ZvoRecordingRun.h"

#include <wx/app.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using rectest::P;

class ModuleHostRecordingThreads : public usbtest::UsbTest
{
protected:
    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        CDeviceSleep::SetScale(0.02);
        zvodisplaytest::ResetSharedState();
        m_log = std::make_shared<moduletest::Log>();
    }
    void TearDown() override
    {
        m_module.reset();
        zvodisplaytest::ResetSharedState();
        SimModuleHostUnit::RegisterSimulatedModels();
        CDeviceSleep::SetScale(1.0);
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    // The bus of "sim:m<model>"; the unit made for it is kept. Its ports are empty for the
    // doubles unless the model's own modules are asked for.
    void ListBus(int model, bool own_modules = false)
    {
        SimWiredUnit::RegisterModel(model, -1, [this, own_modules](int made, uint16_t vendor, uint16_t product) {
            m_listed = std::make_shared<SimModuleHostUnit>(made, vendor, product);
            if (!own_modules)
                m_listed->SetPortLetters({});
            return m_listed;
        });
        m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(wxString::Format("sim:m%d", model)));
        ASSERT_NE(m_bus, nullptr);
        CUsbHostProvider::Set(m_bus);
    }

    // Two doubles of two inputs each in ports 0 and 2, configured by the host's channel set-up.
    void AttachDoubles(CDevice* device)
    {
        auto* host = dynamic_cast<CModuleHostDevice*>(device);
        ASSERT_NE(host, nullptr);
        host->m_tevra_devices = {new moduletest::LoggingModule(m_log, "A", 0, 2),
                                 new moduletest::LoggingModule(m_log, "B", 2, 2)};
        host->CommonInitialization(host->m_model);
    }

    // Unplugs the unit once `frames` frames are saved: its stream ends with the lost-unit code
    // and one hardware error, and the run stops with what came.
    void LoseTheUnit(rectest::EventApp& app, zvotest::RecordingRun& run, CUSB& usb, int64_t frames)
    {
        usb.SetNextHandler(&m_errors);
        ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= frames; }, 5000));
        m_bus->Unplug(0);
        ASSERT_TRUE(usbtest::WaitFor([&] { return !usb.IsRecording(); }, 3000));
        EXPECT_EQ(usb.GetThreadError(), 17);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        app.ProcessPendingEvents();
        EXPECT_EQ(m_errors.count, 1);
        run.Stop();
        usb.SetNextHandler(nullptr);
    }

    // Every value of input k of the recording in the folder.
    std::vector<double> Saved(const wxString& folder, int k) const
    {
        return zvotest::FileValues(zvotest::FileBytes(CDataChannel::GetBufferFileName(folder, k)));
    }

    // Records every input of the model's own modules at 100 samples per second, as fast as
    // the unit is read, until `frames` frames are saved in the folder; the inputs found.
    size_t RecordOwnModules(int model, int64_t frames, const wxString& folder)
    {
        rectest::EventApp app;
        ListBus(model, true);
        CAcquisitionModule module;
        EXPECT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
        if (module.m_master_device == nullptr)
            return 0;
        m_listed->SetPaced(false);
        zvotest::RecordingRun run(module, folder);
        zvotest::RecordingRun::Options options;
        options.speed = 100;
        EXPECT_EQ(run.Prepare(options), 0);
        EXPECT_EQ(run.Start(), 0);
        EXPECT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= frames; }, 20000));
        run.Stop();
        app.ProcessPendingEvents();
        return module.m_master_device->m_analog_channels.size();
    }

    // Outlives the modules, whose transports hand it their events.
    wiredtest::HardwareErrors m_errors;
    std::shared_ptr<moduletest::Log> m_log;
    std::shared_ptr<SimModuleHostUnit> m_listed;
    std::unique_ptr<CDataModule> m_module;
};

TEST_F(ModuleHostRecordingThreads, ModuleWordsLandInTheirChannels)
{
    const struct
    {
        int model;
        const char* name;
        bool signed_words;
    } cases[] = {{28, "ZV-RA & A & B", false}, {32, "Zarvo Ambor & A & B", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        zvotest::TempDir dir;
        rectest::EventApp app;
        ListBus(c.model);
        int count = 0;
        m_module = rectest::ModuleFindingDevices(dir, count);
        ASSERT_EQ(count, 1);
        CAcquisitionModule& acquisition = m_module->GetAcquisitionModule();
        AttachDoubles(acquisition.m_master_device);
        EXPECT_EQ(acquisition.m_master_device->GetDeviceName(), c.name);

        CAcquisitionSettings& settings = m_module->GetAcquisitionSettings();
        ASSERT_EQ(acquisition.GetDeviceAcquisitionSettings(settings), 0);
        settings.m_speed = 1000;
        settings.m_acquisition_mode = 0;
        for (size_t k = 0; k < 4; ++k)
            settings.m_ain_used.set(k);
        m_module->OnAcquisitionSettingsChanged(false);
        ASSERT_EQ(settings.m_num_ain_available, 4);

        double time = 1.0;
        ASSERT_EQ(m_module->Start(65, time, false), 0);
        EXPECT_EQ(m_listed->GetState().words, 4);
        ASSERT_TRUE(rectest::RecordPoints(*m_module, app, 300)) << m_module->GetRecordedPointCount();
        EXPECT_EQ(m_module->Stop(true), 0);
        app.ProcessPendingEvents();
        EXPECT_FALSE(m_listed->GetState().sampling);
        // Both modules were prepared with all four inputs recorded, and stopped.
        EXPECT_NE(std::find(m_log->begin(), m_log->end(), "A: prepare 1000 1000 4 15 0"), m_log->end());
        EXPECT_NE(std::find(m_log->begin(), m_log->end(), "B: stop"), m_log->end());

        const wxString folder = dir.File("cur_file") + wxFILE_SEP_PATH + "blk0";
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const uint16_t word =
                static_cast<uint16_t>(SimModuleHostUnit::ANALOG_ZERO_WORD + SimModuleHostUnit::CHANNEL_STEP * (k + 1));
            const double expected = c.signed_words ? static_cast<int16_t>(word) : word;
            const std::vector<double> values = Saved(folder, k);
            ASSERT_GE(values.size(), 300u);
            for (double v : values)
                ASSERT_EQ(v, expected);
        }
        m_module.reset();
        m_log->clear();
    }
}

TEST_F(ModuleHostRecordingThreads, ALostUnitEndsTheStreamAndKeepsWhatCame)
{
    rectest::EventApp app;
    ListBus(28);
    CAcquisitionModule module;
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    ASSERT_EQ(module.GetDevicesCount(), 1);
    AttachDoubles(module.m_master_device);
    // The first input counts the scans.
    m_listed->SetWordSource([](int channel, uint64_t scan) {
        return static_cast<uint16_t>(channel == 0 ? scan & 0xFFFF : 1000 + channel);
    });
    zvotest::TempDir dir;
    zvotest::RecordingRun run(module, dir.File("blk0"));
    zvotest::RecordingRun::Options options;
    options.speed = 2000;
    ASSERT_EQ(run.Prepare(options), 0);
    ASSERT_EQ(run.Start(), 0);
    LoseTheUnit(app, run, module.m_master_device->m_usb, 500);

    const std::vector<double> counts = Saved(dir.File("blk0"), 0);
    EXPECT_EQ(static_cast<int64_t>(counts.size()), run.FramesSaved());
    for (size_t k = 0; k < counts.size(); ++k)
        ASSERT_EQ(counts[k], static_cast<double>(k % 65536)) << k;
    const std::vector<double> fourth = Saved(dir.File("blk0"), 3);
    EXPECT_EQ(fourth.size(), counts.size());
}

// The unit's own modules: a bio-amplifier, a Drevo transmitter, a gas module and a PPG sensor.
TEST_F(ModuleHostRecordingThreads, TheModulesOfAZvRaAreFoundConfiguredRecordedAndLost)
{
    rectest::EventApp app;
    ListBus(28, true);
    CAcquisitionModule module;
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    ASSERT_EQ(module.GetDevicesCount(), 1);
    auto* host = dynamic_cast<CModuleHostDevice*>(module.m_master_device);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetDeviceName(), "ZV-RA & Tevra-K7V & TevraD-ECG:v013: Battery: 87 pct & Tevra-GA1 & Tevra-PPG");
    ASSERT_EQ(host->m_tevra_devices.size(), 4u);
    EXPECT_TRUE(host->m_is_gas_analyser);
    EXPECT_TRUE(host->m_tevra_devices[1]->m_is_DREVO_wireless_device);
    // 4 bio-amplifier, 2 Drevo, 6 gas and 3 PPG inputs.
    ASSERT_EQ(host->m_analog_channels.size(), 15u);

    zvotest::TempDir dir;
    zvotest::RecordingRun run(module, dir.File("blk0"));
    zvotest::RecordingRun::Options options;
    options.speed = 1000;
    ASSERT_EQ(run.Prepare(options), 0);
    ASSERT_EQ(run.Start(), 0);
    EXPECT_EQ(m_listed->GetState().words, 15);
    // The bio-amplifier's and the transmitter's images, each in one whole frame.
    const std::vector<SimModuleHostUnit::RelayFrame> frames = m_listed->GetRelayFrames();
    const auto image_of = [&frames](int port, uint16_t open) {
        for (const SimModuleHostUnit::RelayFrame& frame : frames) {
            if (frame.port == port && frame.open_value == open && frame.consistent)
                return frame.block;
        }
        return std::vector<uint8_t>();
    };
    const CTevraDev& drevo = *host->m_tevra_devices[1];
    EXPECT_EQ(image_of(1, 0x9C1C), std::vector<uint8_t>(drevo.m_cmd_block, drevo.m_cmd_block + 64));
    EXPECT_EQ(image_of(1, 0x9C1C).at(2), 0x03);
    EXPECT_EQ(image_of(0, 0xA323).size(), 64u);

    LoseTheUnit(app, run, host->m_usb, 300);

    // The gas module's PHR input reads its word; the PPG's is raw / 2048 - 16 g.
    const std::vector<double> held = Saved(dir.File("blk0"), 8);
    EXPECT_EQ(static_cast<int64_t>(held.size()), run.FramesSaved());
    ASSERT_GE(held.size(), 300u);
    for (double v : held)
        ASSERT_EQ(v, SimModuleHostUnit::ANALOG_ZERO_WORD + SimModuleHostUnit::CHANNEL_STEP * 9);
    for (int k = 12; k < 15; ++k) {
        SCOPED_TRACE(k);
        const std::vector<double> values = Saved(dir.File("blk0"), k);
        EXPECT_EQ(values.size(), held.size());
        const double word = SimModuleHostUnit::ANALOG_ZERO_WORD + SimModuleHostUnit::CHANNEL_STEP * (k + 1);
        for (double v : values)
            ASSERT_NEAR(v, word / 2048 - 16, 1e-4);
    }
}

// The metabolic set-up's choice on the channels the simulated hosts' own modules give, all
// recorded: the gas module of a ZV-RA gives O2 and CO2 by their units and no volume; the
// gas analyser whose only module is the pulse oximeter gives no gas channel at all, where
// its pulse channel used to stand for all three.
TEST_F(ModuleHostRecordingThreads, TheMetabolicSetUpFindsTheGasModulesChannelsByTheirUnits)
{
    const struct
    {
        int model;
        int o2, co2;
        const char* missing;
    } cases[] = {
        {28, 6, 7, "No volume channel"},
        {32, -1, -1, "No O2 channel\nNo CO2 channel\nNo volume channel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        ListBus(c.model, true);
        m_module = std::make_unique<CDataModule>();
        int count = 0;
        m_module->FindDevices(count, false);
        ASSERT_EQ(count, 1);
        CAcquisitionSettings& settings = m_module->GetAcquisitionSettings();
        ASSERT_EQ(m_module->GetAcquisitionModule().GetDeviceAcquisitionSettings(settings), 0);
        ASSERT_GT(settings.m_num_ain_available, 0);
        // Every input on in its first mode, as a user switches the gas module's inputs on.
        for (int k = 0; k < settings.m_num_ain_available; ++k)
            settings.SetInputMode(k, 1);
        std::map<int, wxString> titles;
        std::map<int, wxString> units;
        m_module->GetChTitlesMap(titles);
        m_module->GetChUnitsMap(units);
        ASSERT_EQ(units.size(), titles.size());
        for (const bool rates : {false, true}) {
            const CMetabolicChannelRoles roles = rates ? CMetabolicChannelRoles::GuessFromTitles(titles, units)
                                                       : CMetabolicChannelRoles::FromTitles(titles, units);
            EXPECT_EQ(roles.m_o2, c.o2);
            EXPECT_EQ(roles.m_co2, c.co2);
            EXPECT_EQ(roles.m_volume, -1);
            EXPECT_EQ(roles.Missing(), wxString::FromUTF8(c.missing));
        }
        m_module.reset();
    }
}

// A ZV-TA's own gas module, every input recorded at 100 samples per second: the O2 and CO2
// inputs read room air and end-tidal gas in turn, 15 breaths a minute, and the pressure
// about 760 mmHg, as the module's own calibration shows them.
TEST_F(ModuleHostRecordingThreads, TheGasModuleBreathes)
{
    zvotest::TempDir dir;
    // The unit's flow head, 4 bio-amplifier inputs, then the gas module's O2, CO2, PHR,
    // probe temperature, pressure and inner temperature.
    ASSERT_EQ(RecordOwnModules(22, 2000, dir.File("blk0")), 11u);
    const std::vector<double> o2 = Saved(dir.File("blk0"), 5);
    const std::vector<double> co2 = Saved(dir.File("blk0"), 6);
    const std::vector<double> pressure = Saved(dir.File("blk0"), 9);
    ASSERT_GE(co2.size(), 2000u);
    ASSERT_EQ(o2.size(), co2.size());
    // The first breath is left out: the inputs' filter ("O2 Filtered", "CO2 Filtered") starts
    // from 0, and it over- and undershoots the steps of a breath a little.
    const long settled = 400;
    const auto [o2_low, o2_high] = std::minmax_element(o2.begin() + settled, o2.end());
    const auto [co2_low, co2_high] = std::minmax_element(co2.begin() + settled, co2.end());
    EXPECT_NEAR(*o2_high, 20.9, 0.05) << "room air";
    EXPECT_NEAR(*co2_low, 0.04, 0.04);
    EXPECT_GE(*co2_high, 4.0) << "end-tidal CO2";
    EXPECT_LE(*co2_high, 5.0);
    EXPECT_GT(*o2_low, 15.0);
    EXPECT_LT(*o2_low, 17.5);
    for (double p : pressure)
        ASSERT_NEAR(p, 760, 1);
    // The breaths: where CO2 rises through 2 %, every 4 s; O2 falls as CO2 rises.
    std::vector<size_t> rises;
    for (size_t n = settled; n < co2.size(); ++n) {
        if (co2[n - 1] < 2 && co2[n] >= 2)
            rises.push_back(n);
        if (co2[n] > 2)
            ASSERT_LT(o2[n], 19) << n;
    }
    ASSERT_GE(rises.size(), 4u);
    for (size_t b = 1; b < rises.size(); ++b)
        EXPECT_EQ(rises[b] - rises[b - 1], 400u) << "15 breaths a minute";
}

// The gas analyser's own pulse oximeter, both inputs recorded: a pulse wave of 0 to 300 mV
// at 72 beats a minute and an SpO2 of 97.
TEST_F(ModuleHostRecordingThreads, ThePulseOximeterBeats)
{
    zvotest::TempDir dir;
    ASSERT_EQ(RecordOwnModules(32, 1000, dir.File("blk0")), 2u);
    const std::vector<double> pulse = Saved(dir.File("blk0"), 0);
    const std::vector<double> spo2 = Saved(dir.File("blk0"), 1);
    ASSERT_GE(pulse.size(), 1000u);
    for (double v : spo2)
        ASSERT_EQ(v, 97);
    const auto [low, high] = std::minmax_element(pulse.begin(), pulse.end());
    EXPECT_NEAR(*low, 0, 1);
    EXPECT_NEAR(*high, 300, 1);
    // The beats: upward crossings of 150 mV, 60 / 72 s apart (83 or 84 samples).
    std::vector<size_t> beats;
    for (size_t n = 1; n < pulse.size(); ++n) {
        if (pulse[n - 1] < 150 && pulse[n] >= 150)
            beats.push_back(n);
    }
    ASSERT_GE(beats.size(), 10u);
    const double mean = static_cast<double>(beats.back() - beats.front()) / static_cast<double>(beats.size() - 1);
    EXPECT_NEAR(mean, 100.0 * 60 / 72, 0.5);
}

// A ZV-TA's flow head, every input recorded at 100 samples per second: its signal, read
// through the ZV-TA spirometer's curve, is the expired flow of the gas module's
// breaths: none while the gas reads room air, then one litre a breath while it is expired.
TEST_F(ModuleHostRecordingThreads, TheFlowHeadBreathesWithTheGasModule)
{
    zvotest::TempDir dir;
    ASSERT_EQ(RecordOwnModules(22, 2000, dir.File("blk0")), 11u);
    const std::vector<double> volts = Saved(dir.File("blk0"), 0);
    const std::vector<double> co2 = Saved(dir.File("blk0"), 6);
    ASSERT_GE(volts.size(), 2000u);
    ASSERT_EQ(co2.size(), volts.size());
    const double fs = 100;
    const size_t breath = static_cast<size_t>(SimModuleSignals::BREATH_SECONDS * fs);
    // The breaths' expirations start where the flow starts, each a whole breath after the
    // last.
    std::vector<size_t> starts;
    for (size_t n = 1; n < volts.size(); ++n) {
        ASSERT_GE(volts[n], 0) << n;
        if (volts[n - 1] == 0 && volts[n] > 0)
            starts.push_back(n);
    }
    ASSERT_GE(starts.size(), 4u);
    for (size_t b = 1; b < starts.size(); ++b)
        EXPECT_EQ(starts[b] - starts[b - 1], breath);
    for (size_t b = 1; b + 1 < starts.size(); ++b) {
        SCOPED_TRACE(b);
        // Room air before the expiration, expired gas at its end (the filtered input lags
        // the gas by about a second).
        EXPECT_LT(co2[starts[b] - 10], 0.5);
        EXPECT_GT(co2[starts[b] + breath / 2 - 10], 4.0);
        // The litre of each breath, by the rectangle rule of the spirometer's volume.
        double litres = 0;
        for (size_t n = starts[b]; n < starts[b + 1]; ++n)
            litres += CSpirometerVolumeRules::ZV_TA_CURVE(volts[n]) / fs;
        EXPECT_NEAR(litres, SimModuleSignals::TIDAL_VOLUME, 0.002);
        // No flow while room air is inhaled: the first half of the breath before the next.
        for (size_t n = starts[b + 1] - breath / 2; n < starts[b + 1]; ++n)
            ASSERT_EQ(volts[n], 0) << n;
    }
}

// A ZV-TA's flow head and gas module recorded as a user sets up a mixing-chamber test (the
// cart panel's equipment set-up, the spirometer set-up and the subject set-up): every input on, a "STPD Vol. Mixing
// Chamber" channel on the flow head with the ZV-TA spirometer, its baseline 0 and the chamber at 29 degC, the channel
// roles taken as the set-up takes them and an average of 8 s. The cart panel's rows (as it reads them) give VO2 and
// VCO2 within 5 % of what the simulated breaths imply by the mixing-chamber calculator's formulas.
TEST_F(ModuleHostRecordingThreads, TheCartPanelGivesTheGasExchangeOfTheSimulatedBreaths)
{
    zvotest::TempDir dir;
    rectest::EventApp app;
    ListBus(22, true);
    m_listed->SetPaced(false);
    int count = 0;
    m_module = rectest::ModuleFindingDevices(dir, count);
    ASSERT_EQ(count, 1);
    CAcquisitionSettings& settings = m_module->GetAcquisitionSettings();
    ASSERT_EQ(m_module->GetAcquisitionModule().GetDeviceAcquisitionSettings(settings), 0);
    ASSERT_EQ(settings.m_num_ain_available, 11);
    settings.m_speed = 100;
    settings.m_acquisition_mode = 0;
    for (int k = 0; k < settings.m_num_ain_available; ++k)
        settings.SetInputMode(k, 1);

    // The volume channel on the flow head (input A1), as the channel menu makes it and the
    // spirometer set-up stores it: flow head "630", spirometer "ZV-TA", the
    // entered pressure of 760 mmHg, "Baseline = " 0, the chamber at 29 degC with its
    // saturation pressure of 30.0 mmHg.
    const double chamber = 29;
    const double chamber_vapour = 30.0;
    const double pressure = 760;
    CChannelUnitsSettings volume_units;
    volume_units.m_default_title = wxT("Comp Ch 1");
    const int stpd_mixing_chamber = CPlurimondConstants::m_Comp_fn_MENU_ID_START[4] + 8;
    CCompChannelSettings volume = settings.GetCompChannelSettings(stpd_mixing_chamber, 0, &volume_units);
    ASSERT_EQ(volume.m_function_type, 4);
    ASSERT_EQ(volume.m_subtype, 8);
    volume.m_parameters[2] = 0;
    volume.m_parameters[3] = 0;
    volume.m_extra_parameters = {pressure, chamber, chamber_vapour, 0, chamber, 50, 1, 1, 1, 1, 1, 0, 1};
    volume_units.m_hardware_label = wxT("C1");
    settings.m_comp_settings = {volume};
    settings.m_comp_calibration = {volume_units};
    m_module->OnAcquisitionSettingsChanged(false);

    // The roles as the set-up finds them: the gas module's O2 and CO2 by their units, the
    // volume channel by its litres.
    std::map<int, wxString> titles;
    std::map<int, wxString> units;
    m_module->GetChTitlesMap(titles);
    m_module->GetChUnitsMap(units);
    const CMetabolicChannelRoles roles = CMetabolicChannelRoles::FromTitles(titles, units);
    ASSERT_EQ(roles.m_o2, 5);
    ASSERT_EQ(roles.m_co2, 6);
    ASSERT_EQ(roles.m_volume, CAcquisitionSettings::FIRST_COMPUTED_INDEX);
    ASSERT_EQ(roles.Missing(), wxString());

    // What the subject set-up writes, with its inhaled-air defaults.
    const double average = 8;
    const double inhaled_o2 = 20.9;
    const double inhaled_co2 = 0.04;
    m_module->GetAdvAnalysisTableSettings(4).m_channels = {roles.m_o2, roles.m_co2, roles.m_volume, -1, -1, 0, 0, 0, -1,
                                                           0};
    CZvoOnlineCalcData& record = m_module->GetOnlineData(CZvoOnlineCalcData::TYPE_MIXING_CHAMBER);
    record.m_params = {average, inhaled_o2, inhaled_co2, 70, 0};
    record.m_type = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
    record.m_units1 = settings.GetChannelUnitsSettings(roles.m_co2);
    // The cart panel turned on.
    record.m_enabled = 1;

    double time = 1.0;
    ASSERT_EQ(m_module->Start(65, time, false), 0);
    EXPECT_EQ(m_listed->GetState().words, 11) << "every input, so the unit streams its breaths";
    std::vector<double> latest;
    std::vector<std::vector<double>> rows;
    float last_period = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rows.size() < 6 && std::chrono::steady_clock::now() < end) {
        app.ProcessPendingEvents();
        COnlineMCDisplayMath::TakeRow(record, latest, rows, last_period);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(m_module->Stop(true), 0);
    app.ProcessPendingEvents();
    COnlineMCDisplayMath::TakeRow(record, latest, rows, last_period);
    ASSERT_GE(rows.size(), 4u) << m_module->GetRecordedPointCount() << " frames";

    // What the breaths imply. Over a whole breath the gas reads room air for half of it,
    // rises to its end-tidal values over a fifth (half of the step on the mean) and holds
    // them for the rest: the mixing chamber's period means (rows 12 and 13).
    const double expired_share = SimModuleSignals::RISE_SHARE / 2 + (0.5 - SimModuleSignals::RISE_SHARE);
    const double fe_o2 =
        SimModuleSignals::ROOM_O2 - (SimModuleSignals::ROOM_O2 - SimModuleSignals::END_TIDAL_O2) * expired_share;
    const double fe_co2 =
        SimModuleSignals::ROOM_CO2 + (SimModuleSignals::END_TIDAL_CO2 - SimModuleSignals::ROOM_CO2) * expired_share;
    // The expired volume a minute, STPD as the mixing-chamber volume channel gives it: the
    // tidal volume at the breaths' rate times 273 / (T + 273) x (P - Pw) / 760.
    const double breaths_a_minute = 60 / SimModuleSignals::BREATH_SECONDS;
    const double stpd = 273 / (chamber + 273) * ((pressure - chamber_vapour) / 760);
    const double ve = SimModuleSignals::TIDAL_VOLUME * breaths_a_minute * stpd;
    // The Haldane transformation of the mixing-chamber calculator.
    const double inhaled_n2 = 100 - (inhaled_o2 + inhaled_co2);
    const double expired_n2 = 100 - (fe_o2 + fe_co2);
    const double vo2 = (expired_n2 * inhaled_o2 / inhaled_n2 - fe_o2) * ve / 100;
    const double vco2 = (fe_co2 - inhaled_co2 * expired_n2 / inhaled_n2) * ve / 100;
    ASSERT_GT(vo2, 0.1);
    ASSERT_GT(vco2, 0.1);

    // The first row holds the gas inputs' filter starting from 0; every later one holds
    // whole breaths.
    for (size_t r = 1; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        const std::vector<double>& row = rows[r];
        ASSERT_GE(row.size(), 15u);
        EXPECT_NEAR(row[12], fe_o2, 0.05) << "FeO2";
        EXPECT_NEAR(row[13], fe_co2, 0.05) << "FeCO2";
        EXPECT_NEAR(row[2], vo2, 0.05 * vo2) << "VO2, L/min";
        EXPECT_NEAR(row[3], vco2, 0.05 * vco2) << "VCO2, L/min";
        // The VE shown is corrected by Pb / (Pb - 47).
        EXPECT_NEAR(row[14], ve * 760.0 / 713.0, 0.05 * ve) << "VE, L/min";
        // The cart panel's cells, with two decimals.
        for (const auto& [output, truth] : {std::pair<int, double>{2, vo2}, {3, vco2}}) {
            double shown = 0;
            ASSERT_TRUE(COnlineMCDisplayMath::CellText(row, output).ToCDouble(&shown));
            EXPECT_NEAR(shown, truth, 0.05 * truth + 0.005) << output;
        }
    }
    m_module.reset();
}

} // namespace
