// How the hosts drive their modules: configuration and names, preparation with its
// arguments, the pressure takeover and the Drevo wait, the stop order, the gas requests of
// the base units, copies, and the gas analysers' own pump and sampling port.
#include "ModuleHostTestBench.h"

#include "CDeviceFactory.h"
#include "CTevraHelper.h"
#include "CZvo640Device.h"
#include "CZvo641Device.h"
#include "CZvoGQ560Device.h"
#include "CZvoGQ570Device.h"
#include "ZvoErrorCodes.h"

#include <gtest/gtest.h>

namespace {

using moduletest::Log;
using wiredtest::Req;

// Runs the module hosts against a simulated unit, with logging doubles standing in for the modules
// in their ports. A unit is put on the bus before its host is made, because construction already
// identifies it. Attach then swaps in the doubles, and Prepare publishes the inputs to record,
// which has to precede PreStartSetup, StartAcquisition and Stop. The results show in three places:
// the doubles' shared log, the requests the unit received and the pauses observed. ClearLog
// empties all three between stages, so that an expectation sees one stage alone.
class ModuleHostContract : public hosttest::ModuleHostTest
{
};

TEST_F(ModuleHostContract, ModulesConfigureAfterTheHostAndNameIt)
{
    AddHost(28);
    CZvo641Device host(0);
    ASSERT_EQ(host.m_model, 28);
    EXPECT_EQ(host.GetDeviceName(), "ZV-RA");
    EXPECT_TRUE(host.m_tevra_devices.empty());
    EXPECT_TRUE(host.m_analog_channels.empty());

    // A module on port 1 and one on port 3: two entries, in port order.
    Attach(host, {Double("K7V", 1, 2), Double("GA", 3, 6, true)}, 28);
    // The number after "configure" is the module's first channel. K7V takes channels 0 and 1, so
    // GA starts at 2 and its six inputs bring the total to 8.
    EXPECT_EQ(*m_log, (Log{"K7V: configure 0 dacs 0", "GA: configure 2 dacs 0"}));
    EXPECT_EQ(host.GetDeviceName(), "ZV-RA & K7V & GA");
    ASSERT_EQ(host.m_analog_channels.size(), 8u);
    EXPECT_EQ(host.m_analog_channels[1].GetLabel(), "K7V 2");
    EXPECT_EQ(host.m_analog_channels[2].GetLabel(), "GA 1");
    EXPECT_EQ(host.m_tevra_devices[0]->m_port, 1);
    EXPECT_EQ(host.m_tevra_devices[1]->m_first_channel, 2);

    // A second initialisation deletes the old modules; the new ones start after the host's
    // own channels again.
    m_log->clear();
    // The simulated unit's ports were left empty by AddHost, so the new discovery finds no module
    // to put in place of the deleted ones.
    EXPECT_EQ(host.InitializeDevice(), 0);
    EXPECT_EQ(*m_log, (Log{"K7V: ~", "GA: ~"}));
    EXPECT_TRUE(host.m_tevra_devices.empty());
    EXPECT_TRUE(host.m_analog_channels.empty());
    m_log->clear();
    Attach(host, {Double("PO2", 0, 3)}, 28);
    EXPECT_EQ(*m_log, Log{"PO2: configure 0 dacs 0"});
    EXPECT_EQ(host.GetDeviceName(), "ZV-RA & PO2");
    EXPECT_EQ(host.m_analog_channels.size(), 3u);
}

TEST_F(ModuleHostContract, InitialisationAsksTheUnitWhoItIs)
{
    AddHost(22);
    // Has to be set before the host is made: the constructor reads it and closes the link again,
    // as the checks below show.
    m_sim->SetIdentification("SIMB50N0000F5");
    CZvo640Device host(0);
    EXPECT_EQ(host.m_model, 22);
    EXPECT_EQ(host.GetDeviceSerialNumber(), "SIMB50N0000F5");
    EXPECT_EQ(host.m_firmware_level, 5);
    EXPECT_FALSE(host.m_usb.IsDeviceOpened());

    // Another model at the position is not this host's unit.
    m_bus->Swap(0, std::make_shared<SimModuleHostUnit>(32, usbtest::VENDOR, usbtest::ProductOf(32))->GetUsbUnit());
    // Construction still succeeds as an object, but the mismatch leaves m_model at -1, and a later
    // initialisation reports that there is no device.
    CZvo640Device other(0);
    EXPECT_EQ(other.m_model, -1);
    EXPECT_EQ(other.InitializeDevice(), CODE_NO_DEVICE);
}

TEST_F(ModuleHostContract, PreparationCallsEveryModuleWithTheRecording)
{
    AddHost(28);
    CZvo641Device host(0);
    Attach(host, {Double("A", 0, 2), Double("B", 2, 3)}, 28);
    ASSERT_EQ(Prepare(host, {1, 2, 4}, 500), 0);
    ClearLog();
    ASSERT_EQ(host.PreStartSetup(nullptr), 0);
    // Scan rate and speed 500, five inputs, inputs 1, 2 and 4 recorded (0b10110 = 22).
    EXPECT_EQ(*m_log, (Log{"A: prepare 500 500 5 22 0", "B: prepare 500 500 5 22 0"}));
    // The host halts before its modules are prepared; the stream starts with the recording.
    EXPECT_EQ(Requests(), (std::vector<Req>{{113, 0, 0, 8}}));
    // The stream carries only the recorded inputs: 3 words a scan, although the modules have 5
    // inputs. The start request below holds the same count beside the rate.
    EXPECT_EQ(host.m_scan_words, 3);
    ASSERT_EQ(host.StartAcquisition(0), 0);
    EXPECT_EQ(Requests().back(), (Req{112, 500, 3, 8}));
    EXPECT_EQ(m_sim->GetState().words, 3);
    EXPECT_EQ(m_sim->GetState().scans_per_second, 500);
    host.Stop();
}

TEST_F(ModuleHostContract, AnEmulatedHostPreparesNoModule)
{
    auto host = CDeviceFactory::CreateEmulatedDevice(28, -1);
    ASSERT_NE(host, nullptr);
    auto& hosted = dynamic_cast<CModuleHostDevice&>(*host);
    // Its channel set-up makes its emulated modules itself; a double joins them after it.
    hosted.m_tevra_devices.push_back(Double("A", 0, 1));
    // Attach would delete the emulated modules, so the double is added by hand and has to be
    // configured by hand too.
    hosted.m_tevra_devices.back()->ConfigureChannels(&hosted.m_analog_channels, &hosted.m_dac_channels);
    ASSERT_EQ(Prepare(hosted, {0}, 1000), 0);
    // Drops the configure entry, so an empty log after PreStartSetup means that no prepare call
    // was made.
    m_log->clear();
    EXPECT_EQ(hosted.PreStartSetup(nullptr), CODE_NO_DEVICE);
    EXPECT_TRUE(m_log->empty());
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

// The host's pressure before preparation is own, the module's is module, and after is what the
// host must hold once prepared.
struct PressureCase
{
    int model;
    int own;
    bool gas;
    int module;
    int after;
};

TEST_F(ModuleHostContract, OnlyTheTaUnitTakesOverAGasModulesPressure)
{
    // The rows bracket both limits of the takeover: the host's own pressure must be below 400 (399
    // gives way, 400 stays) and the module's above 400 (401 is taken, 400 is not). The module must
    // also be a gas module and the model 22.
    const PressureCase cases[] = {
        {22, -1, true, 401, 401},  {22, 399, true, 401, 401},  {22, 399, true, 760, 760}, {22, 400, true, 760, 400},
        {22, 399, true, 400, 399}, {22, 399, false, 760, 399}, {28, -1, true, 760, -1},   {32, -1, true, 760, -1},
    };
    for (const PressureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.own << " " << c.module);
        // The reference is good only until the next HostOnNewBus, which destroys the host kept in
        // m_made before building another.
        CModuleHostDevice& host = HostOnNewBus(c.model);
        moduletest::LoggingModule* module = Double("gas", 0, 1, c.gas);
        module->m_barometric_pressure = c.module;
        Attach(host, {module}, c.model);
        ASSERT_EQ(Prepare(host, {0}, 100), 0);
        // Set after Prepare, immediately before the call under test, so this is the value
        // PreStartSetup starts from.
        host.m_barometric_pressure = c.own;
        ASSERT_EQ(host.PreStartSetup(nullptr), 0);
        EXPECT_EQ(host.m_barometric_pressure, c.after);
        host.Stop();
    }
}

TEST_F(ModuleHostContract, BaseUnitsWaitForDrevoTransmitters)
{
    // Models 22, 28 and 205 wait once when a Drevo module is present; the gas analysers 32 and 33
    // do not wait even then.
    const struct
    {
        int model;
        bool drevo;
        int waits;
    } cases[] = {{22, false, 0}, {22, true, 1}, {28, true, 1}, {205, true, 1}, {32, true, 0}, {33, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " " << c.drevo);
        CModuleHostDevice& host = HostOnNewBus(c.model);
        moduletest::LoggingModule* module = Double("m", 0, 1);
        module->m_is_DREVO_wireless_device = c.drevo;
        Attach(host, {module}, c.model);
        ASSERT_EQ(Prepare(host, {0}, 100), 0);
        ClearLog();
        ASSERT_EQ(host.PreStartSetup(nullptr), 0);
        // Counts pauses of this one length and ignores others. The bench's sleep scale is 0, so
        // the wait is observed without being spent.
        EXPECT_EQ(std::count(m_pauses.begin(), m_pauses.end(), CModuleHostDevice::DREVO_WAIT_MS), c.waits);
        host.Stop();
    }
}

TEST_F(ModuleHostContract, ModulesStopAfterTheStreamBeforeTheHost)
{
    AddHost(22);
    CZvo640Device host(0);
    // The base's own stop command shows on the unit; the double logs its call.
    auto* real = new CTevraDev(1, 'd', &host.m_usb);
    // The host owns both modules from here on, including the one made with new; its next discovery
    // or Attach deletes them.
    Attach(host, {Double("A", 0, 1), real}, 22);
    ASSERT_EQ(Prepare(host, {0}, 100), 0);
    ASSERT_EQ(host.PreStartSetup(nullptr), 0);
    ASSERT_EQ(host.StartAcquisition(0), 0);
    ClearLog();
    EXPECT_EQ(host.Stop(), 0);
    EXPECT_EQ(*m_log, Log{"A: stop"});
    // The real module's stop is request 100 with its port, 1, as the index; the host's own halt,
    // 113, must follow it.
    EXPECT_EQ(Requests(), (std::vector<Req>{{100, 2, 1, 8}, {113, 0, 0, 8}}));
    EXPECT_FALSE(host.m_usb.IsRecording());

    // A closed unit stops nothing of its modules.
    host.m_usb.CloseUsbDev();
    ClearLog();
    // Stopping a closed unit still returns 0, though neither the modules nor the unit hear of it.
    EXPECT_EQ(host.Stop(), 0);
    EXPECT_TRUE(m_log->empty());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ModuleHostContract, BaseUnitsPassGasRequestsOnlyWithAGasModule)
{
    for (int model : {22, 28}) {
        SCOPED_TRACE(model);
        CModuleHostDevice& host = HostOnNewBus(model);
        Attach(host, {Double("bio", 0, 1), Double("gas", 1, 6, true)}, model);

        // The flag is set by hand, so that both halves of the test run with the same modules and
        // differ in nothing else.
        host.m_is_gas_analyser = false;
        m_log->clear();
        // With the flag off the pump calls answer -1, while the port and calibration calls return
        // 0 without having done anything.
        EXPECT_EQ(host.SetPumpSpeed(900, true), -1);
        EXPECT_EQ(host.GetPumpSpeed(), -1);
        EXPECT_EQ(host.SetSamplingPort(GAS_PORT_ROOM_AIR), 0);
        EXPECT_EQ(host.CalibrateGasAnalyzer(16.0f, 4.0f), 0);
        EXPECT_TRUE(m_log->empty());

        host.m_is_gas_analyser = true;
        EXPECT_EQ(host.SetPumpSpeed(900, true), 900);
        EXPECT_EQ(host.GetPumpSpeed(), 900);
        EXPECT_EQ(host.SetSamplingPort(GAS_PORT_ROOM_AIR), 0);
        EXPECT_EQ(host.CalibrateGasAnalyzer(16.0f, 4.5f), 0);
        // With the flag on, every module gets each request, gas module or not. Concentrations go
        // out in tenths of a percent: 16.0 becomes 160 and 4.5 becomes 45.
        EXPECT_EQ(*m_log, (Log{"bio: pump 900 on", "gas: pump 900 on", "bio: port 1", "gas: port 1",
                               "bio: calibrate 160 45", "gas: calibrate 160 45"}));
        // The host's own link carries none of it.
        EXPECT_TRUE(m_sim->GetTold().empty());

        // Without a gas module no answer is a pump speed.
        host.m_tevra_devices.back()->m_is_gas_module = false;
        // The doubles are still there to answer, but the host takes a speed only from a module
        // marked as a gas module.
        EXPECT_EQ(host.SetPumpSpeed(900, false), -1);
        EXPECT_EQ(host.GetPumpSpeed(), -1);
    }
}

TEST_F(ModuleHostContract, ACopiedHostHasNoModules)
{
    AddHost(28);
    CZvo641Device host(0);
    Attach(host, {Double("A", 0, 2)}, 28);
    CZvo641Device copy(host);
    // The modules are raw pointers that their host deletes, so a shared list would delete them
    // twice. The copy keeps only the name they gave.
    EXPECT_TRUE(copy.m_tevra_devices.empty());
    EXPECT_EQ(copy.GetDeviceName(), "ZV-RA & A");
    EXPECT_EQ(host.m_tevra_devices.size(), 1u);

    CZvo641Device assigned(-1, 28);
    assigned.m_tevra_devices.push_back(Double("B", 0, 1));
    m_log->clear();
    assigned = host;
    // Assignment deletes the target's own modules first; the absence of "A: ~" shows that the
    // source's module is left alone.
    EXPECT_EQ(*m_log, Log{"B: ~"});
    EXPECT_TRUE(assigned.m_tevra_devices.empty());
    EXPECT_EQ(host.m_tevra_devices.size(), 1u);
}

struct PumpStep
{
    int asked;
    int in_force;
};

TEST_F(ModuleHostContract, GasAnalysersServeTheirOwnPumpAndIntake)
{
    for (int model : {32, 33}) {
        SCOPED_TRACE(model);
        CModuleHostDevice& host = HostOnNewBus(model);
        EXPECT_TRUE(host.m_is_gas_analyser);
        // Its initialisation sets its pump going at 720.
        ASSERT_FALSE(m_sim->GetTold().empty());
        EXPECT_EQ(m_sim->GetTold().back().value, 720);
        Attach(host, {Double("gas", 0, 6, true)}, model);
        EXPECT_TRUE(host.m_is_gas_analyser);

        // From 720, 10 and -20 are steps, giving 730 and 710. Values from 81 to 4999 are speeds in
        // themselves; 50, 80 and 5000 are neither and change nothing. A step is dropped when it
        // would leave that range: 4999 + 29 = 5028 and 81 - 1 = 80 are refused, while 4999 - 4918
        // = 81 is just allowed.
        const PumpStep steps[] = {{10, 730}, {-20, 710},   {50, 710},  {5000, 710}, {81, 81},
                                  {80, 81},  {4999, 4999}, {29, 4999}, {-4918, 81}, {-1, 81}};
        int sent = static_cast<int>(m_sim->GetTold().size());
        m_log->clear();
        for (const PumpStep& step : steps) {
            SCOPED_TRACE(step.asked);
            m_pauses.clear();
            const int expected = step.in_force;
            EXPECT_EQ(host.SetPumpSpeed(step.asked, false), expected);
            EXPECT_EQ(host.GetPumpSpeed(), expected);
            const std::vector<SimModuleHostUnit::Told> told = m_sim->GetTold();
            // Exactly one message goes out for each request, a refused one included, which sends
            // the speed already in force again.
            ASSERT_EQ(static_cast<int>(told.size()), sent + 1);
            sent = static_cast<int>(told.size());
            EXPECT_EQ(told.back().request, 7);
            EXPECT_EQ(told.back().value, expected);
            EXPECT_EQ(told.back().index, 0);
            EXPECT_EQ(m_pauses, std::vector<int>{CModuleHostDevice::PUMP_SETTLE_MS});
        }
        EXPECT_EQ(host.SetSamplingPort(GAS_PORT_ROOM_AIR), 0);
        EXPECT_EQ(host.SetSamplingPort(GAS_PORT_SAMPLE_INLET), 0);
        const std::vector<SimModuleHostUnit::Told> told = m_sim->GetTold();
        ASSERT_GE(told.size(), 2u);
        // The room-air request was made first, so it is the last but one: room air sends 1, the
        // sample inlet 0.
        EXPECT_EQ(told[told.size() - 2].request, 6);
        EXPECT_EQ(told[told.size() - 2].value, 1);
        EXPECT_EQ(told.back().request, 6);
        EXPECT_EQ(told.back().value, 0);
        // The calibration asks first; with no one to answer it counts as declined.
        EXPECT_EQ(host.CalibrateGasAnalyzer(16.0f, 4.0f), 0);
        // The module in its port never sees a gas request.
        EXPECT_TRUE(m_log->empty());
    }
}

TEST_F(ModuleHostContract, EmulatedHostsBuildWithoutUsb)
{
    // The emulated base units carry one K7V for each port, which their names repeat; the gas
    // analysers' names show none despite their two ports.
    const struct
    {
        int model;
        const char* name;
        bool gas_analyser;
        int ports;
    } cases[] = {{22, "ZV-TA & Tevra-K7V", false, 2},
                 {28, "ZV-RA & Tevra-K7V & Tevra-K7V & Tevra-K7V & Tevra-K7V", false, 4},
                 {205, "ZV-RA & Tevra-K7V & Tevra-K7V & Tevra-K7V & Tevra-K7V", false, 4},
                 {32, "Zarvo Ambor", true, 2},
                 {33, "Zarvo AmborPro", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_TRUE(CDeviceFactory::HasDriver(c.model));
        std::unique_ptr<CDevice> made = CDeviceFactory::CreateEmulatedDevice(c.model, -1);
        ASSERT_NE(made, nullptr);
        auto& host = dynamic_cast<CModuleHostDevice&>(*made);
        EXPECT_EQ(host.m_model, c.model);
        EXPECT_EQ(host.GetDeviceName(), c.name);
        EXPECT_EQ(host.m_is_gas_analyser, c.gas_analyser);
        EXPECT_EQ(host.GetProfile().ports, c.ports);
        EXPECT_EQ(host.SetPumpSpeed(900, false), -1);
        // A gas analyser addresses the port request to its own unit, which is absent here, so it
        // fails. A base unit without a gas module has nothing to pass on and returns 0.
        EXPECT_EQ(host.SetSamplingPort(GAS_PORT_ROOM_AIR), c.gas_analyser ? CODE_NO_DEVICE : 0);
        EXPECT_EQ(host.CheckDevice(), CODE_NO_DEVICE);
    }
    // The bus was never listed, so building and querying emulated hosts did not look for real
    // units.
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

} // namespace
