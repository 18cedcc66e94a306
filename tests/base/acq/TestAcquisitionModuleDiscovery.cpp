// Discovery on the simulated bus, chain ordering from the sync wiring, the factory,
// emulated units, the choice of units and the external devices.
#include "AcqTestBench.h"
#include "CzvoAntPlusBikePowerDevice.h"
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"
#include "CzvoCMS50DPlusPulseOxDevice.h"
#include "CzvoSerialMonitorDevice.h"
#include "CzvoSerialParserDevice.h"

#include <new>

using acqtest::AcqTest;
using acqtest::Bench;
using acqtest::UnitScript;

namespace {

// Describes a unit for the simulated bus. sync_in_from names the id of the unit whose sync output
// feeds this one; left empty, the unit is a head of a chain. The family defaults to 0 for all, so
// units differ in it only where a test asks for that.
UnitScript DiscoveryScript(const char* id, const char* serial = "0", const char* sync_in_from = "", int family = 0)
{
    UnitScript script;
    script.id = id;
    script.serial = serial;
    script.sync_in_from = sync_in_from;
    script.sync_family = family;
    return script;
}

// Bits must lie within 0 to 31: bitset::set throws for others, and a negative number becomes a
// huge position through the cast. An empty list gives an empty set.
std::bitset<32> Bits(std::initializer_list<int> bits)
{
    std::bitset<32> set;
    for (int bit : bits)
        set.set(static_cast<size_t>(bit));
    return set;
}

} // namespace

TEST_F(AcqTest, ChainFoundOutOfOrderComesOutHeadFirst)
{
    // On the bus C, A, B; wired A -> B -> C.
    Plug(OFF_MODEL, DiscoveryScript("C", "30", "B"));
    Plug(ON_MODEL, DiscoveryScript("A", "10"));
    Plug(OFF_MODEL, DiscoveryScript("B", "20", "A"));
    // Has to be in place before the search, since the warning about several heads is logged during
    // it.
    acqtest::LogCatcher log;
    ASSERT_EQ(m_module.FindDevices(true, std::bitset<32>(), true), 0);

    EXPECT_EQ(CurrentIds(), (std::vector<std::string>{"A", "B", "C"}));
    // Three numberings of the same units. The chain position counts from 1 and the chain index
    // from 0, both along the wiring, while the device index stays the place on the bus: A was
    // plugged second and keeps 1, B keeps 2, and C, last in the chain, keeps 0.
    const int positions[] = {1, 2, 3};
    const int chain_indices[] = {0, 1, 2};
    const int hardware_indices[] = {1, 2, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Unit(i)->m_chain_position, positions[i]) << i;
        EXPECT_EQ(Unit(i)->m_chain_index, chain_indices[i]) << i;
        EXPECT_EQ(Unit(i)->GetDeviceIndex(), hardware_indices[i]) << i;
        EXPECT_TRUE(Unit(i)->m_sync_enabled);
    }
    // The master is the unit found first; its serial carries its index while chained.
    ASSERT_NE(m_module.m_master_device, nullptr);
    EXPECT_EQ(static_cast<acqtest::ScriptedUnit*>(m_module.m_master_device)->m_id, "C");
    // The model is that of the master C, not that of A, the head of the chain, which has ON_MODEL.
    EXPECT_EQ(m_module.GetDeviceModelNumber(), OFF_MODEL);
    EXPECT_EQ(m_module.GetDevicesCount(), 3);
    EXPECT_EQ(m_module.m_num_devices, 3);
    // Serial 30 and bus index 0 of the master.
    EXPECT_EQ(m_module.m_master_device->GetDeviceSerialNumber(), "30_0");
    EXPECT_TRUE(log.messages.empty());
    // The chain ends with every output low and undriven.
    for (const auto& level : m_bench.sync_out_high)
        EXPECT_FALSE(level.second) << level.first;
}

// Neither unit is wired to another, so both are heads. Units are gone through in order and each
// model sets the warning on or off or leaves it as it was: ON then UNCHANGED stays on, OFF then
// UNCHANGED stays off, and UNCHANGED twice warns, so the warning is on to begin with.
TEST_F(AcqTest, TwoHeadsWarnByTheLastUnitsModel)
{
    struct Case
    {
        int first;
        int second;
        bool warned;
    };
    const Case cases[] = {
        {OFF_MODEL, ON_MODEL, true},         {ON_MODEL, OFF_MODEL, false},
        {ON_MODEL, UNCHANGED_MODEL, true},   {OFF_MODEL, UNCHANGED_MODEL, false},
        {UNCHANGED_MODEL, OFF_MODEL, false}, {UNCHANGED_MODEL, UNCHANGED_MODEL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        // Each case gets a bus of its own, while the module is kept; its search must therefore
        // also drop the units of the case before.
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        m_bench.by_position.clear();
        Plug(c.first, DiscoveryScript("A"));
        Plug(c.second, DiscoveryScript("B"));
        acqtest::LogCatcher log;
        ASSERT_EQ(m_module.FindDevices(true, std::bitset<32>(), true), 0);
        EXPECT_EQ(CurrentIds(), (std::vector<std::string>{"A", "B"}));
        // The chain is followed from the first head only. B cannot be reached from A and keeps
        // position 0, yet stays among the current devices.
        EXPECT_EQ(Unit(0)->m_chain_position, 1);
        EXPECT_EQ(Unit(1)->m_chain_position, 0);
        ASSERT_EQ(log.messages.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(log.messages[0],
                      "Multiple Master devices found. Please Check the Sync In and Sync Out Connections.");
        }
    }
}

// A and B share family 1 and only C has family 2, but sync is turned off for all three, not just
// for the odd one. The order along the wiring is still worked out.
TEST_F(AcqTest, MixedSyncFamiliesDisableSyncOnEveryUnit)
{
    Plug(OFF_MODEL, DiscoveryScript("A", "1", "", 1));
    Plug(OFF_MODEL, DiscoveryScript("B", "2", "A", 1));
    Plug(OFF_MODEL, DiscoveryScript("C", "3", "B", 2));
    ASSERT_EQ(m_module.FindDevices(true, std::bitset<32>(), true), 0);
    EXPECT_EQ(CurrentIds(), (std::vector<std::string>{"A", "B", "C"}));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Unit(i)->m_sync_enabled) << i;
}

// A listed model that cannot be built ends the search, and units behind it are not looked at: OFF,
// 45, ON gives the first unit alone. A product that is not listed at all is passed over, and the
// search goes on.
TEST_F(AcqTest, ProbingEndsAtTheFirstModelWithoutADriver)
{
    struct Case
    {
        const char* name;
        std::vector<int> bus;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"empty bus", {}, {}},
        {"model 45 first", {45, OFF_MODEL}, {}},
        {"model 50 first", {50, OFF_MODEL}, {}},
        {"model 51 first", {51, OFF_MODEL}, {}},
        {"row without a driver first", {UNREGISTERED_MODEL, OFF_MODEL}, {}},
        {"stops after the first", {OFF_MODEL, 45, ON_MODEL}, {"U0"}},
        {"unlisted product skipped", {-1, OFF_MODEL}, {"U1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        m_bench.by_position.clear();
        for (int model : c.bus) {
            // The id comes from the bus position and is taken before the unit is added, because
            // adding raises the count. An unlisted product uses up a position too, which is why
            // the unit behind it is U1.
            const std::string id = "U" + std::to_string(m_bus->GetNumUnits());
            m_bench.by_position[m_bus->GetNumUnits()] = DiscoveryScript(id.c_str());
            // -1 stands for a product the module's list does not know; other numbers are models to
            // be put on the bus.
            if (model < 0)
                m_bus->AddUnit(std::make_shared<SimUsbUnit>(usbtest::VENDOR, usbtest::UNLISTED_PRODUCT));
            else
                AddUnit(model);
        }
        // A number none of the cases has on the bus. Without a master the module reports this
        // stored value, so finding 33 again shows that the search left it alone.
        m_module.m_model_number = 33;
        // The pulse oximeter keeps the list of current devices from being empty, which pop_back
        // below relies on when no unit is found. Finding no unit is no error: the search still
        // answers 0.
        ASSERT_EQ(m_module.FindDevices(true, Bits({EXT_DEV_PULSE_OXIMETER}), true), 0);
        std::vector<std::string> units = CurrentIds();
        units.pop_back(); // the enabled pulse oximeter stands last
        EXPECT_EQ(units, c.found);
        // Counts the units only; the external device in the current list is not included.
        EXPECT_EQ(m_module.GetDevicesCount(), static_cast<int>(c.found.size()));
        if (c.found.empty()) {
            EXPECT_EQ(m_module.m_master_device, nullptr);
            EXPECT_TRUE(m_module.IsDummyDevice());
            EXPECT_EQ(m_module.GetDeviceName(), "None");
            EXPECT_EQ(m_module.GetDeviceModelNumber(), 33);
        } else {
            // A single unit is not chain-detected and keeps position 0.
            EXPECT_FALSE(m_module.IsDummyDevice());
            EXPECT_TRUE(m_bench.Calls("Sync").empty());
            EXPECT_EQ(Unit(0)->m_chain_position, 0);
            EXPECT_EQ(m_module.GetDeviceModelNumber(), OFF_MODEL);
        }
    }
}

TEST_F(AcqTest, MemoryRunningOutWhileBuildingUnits)
{
    Plug(OFF_MODEL, DiscoveryScript("A"));
    Plug(ON_MODEL, DiscoveryScript("B"));
    // Replaces both makers of ON_MODEL, so that the same failure can be met in the search and in
    // the emulation. A, with OFF_MODEL, is built first in either case.
    CDeviceFactory::Register(
        ON_MODEL, [](int) -> std::unique_ptr<CDevice> { throw std::bad_alloc(); },
        [](int, int) -> std::unique_ptr<CDevice> { throw std::bad_alloc(); });
    m_module.UpdateExtDevices(Bits({EXT_DEV_ANT_HEART_RATE}));
    // The exception does not get out of the module but is turned into 23. A has been built and
    // stays counted, but it becomes neither master nor current device.
    EXPECT_EQ(m_module.FindDevices(true, Bits({EXT_DEV_ANT_BIKE_POWER}), true), 23);
    EXPECT_EQ(m_module.GetDevicesCount(), 1);
    EXPECT_EQ(m_module.m_num_devices, 1);
    EXPECT_EQ(m_module.m_master_device, nullptr);
    EXPECT_TRUE(m_module.m_current_devices.empty());
    // Bike power, asked for in the failed search, is not taken over; the set enabled before still
    // stands.
    EXPECT_EQ(m_module.m_ext_devices_enabled, Bits({EXT_DEV_ANT_HEART_RATE}));

    std::vector<int> models = {OFF_MODEL, ON_MODEL};
    wxString file_name;
    // The unit left from the search is dropped first, so the count is 1 again and not 2. Unlike
    // the search, this path leaves one entry in the current list, but there is still no master, so
    // callers must test the master and not the list.
    EXPECT_EQ(m_module.CreateDummyDevice(models, file_name), 23);
    EXPECT_EQ(m_module.GetDevicesCount(), 1);
    EXPECT_EQ(m_module.m_current_devices.size(), 1u);
    EXPECT_EQ(m_module.m_master_device, nullptr);
}

// units_built counts how often a unit was made, which tells a new search from a mere check: both
// find two units and answer 0.
TEST_F(AcqTest, CheckCurrentDevicesSearchesAgainWhenAUnitIsGone)
{
    UnitScript gone = DiscoveryScript("B");
    gone.codes["CheckDevice"] = 7;
    Plug(OFF_MODEL, DiscoveryScript("A"));
    Plug(OFF_MODEL, gone);
    ASSERT_EQ(m_module.FindDevices(true, std::bitset<32>(), true), 0);
    EXPECT_EQ(m_bench.units_built, 2);
    EXPECT_EQ(m_module.CheckCurrentDevices(), 0);
    EXPECT_EQ(m_bench.Calls("CheckDevice"), (std::vector<std::string>{"A", "B"}));
    // B's 7 leads to a complete search that builds both units again, A included, which raises the
    // count from 2 to 4.
    EXPECT_EQ(m_bench.units_built, 4);

    // With the code gone, the explicit search builds another pair and brings the count to 6. The
    // check that follows finds both units and builds none.
    m_bench.by_position[1].codes.clear();
    ASSERT_EQ(m_module.FindDevices(true, std::bitset<32>(), true), 0);
    EXPECT_EQ(m_module.CheckCurrentDevices(), 0);
    EXPECT_EQ(m_bench.units_built, 6);
}

TEST_F(AcqTest, ExternalDevicesJoinInTheirOrder)
{
    Plug(OFF_MODEL, DiscoveryScript("A"));
    // Sets sixteen bits, more than there are devices to join. The lists below show that the rest
    // add no entry.
    const std::bitset<32> all = Bits({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    ASSERT_EQ(m_module.FindDevices(true, all, true), 0);
    // The order is fixed by the module: units first, then the ANT+ devices, the pulse oximeter and
    // the four serial parsers.
    const std::vector<CDevice*> expected = {m_module.m_master_device,
                                            m_module.m_ant_hr_device.get(),
                                            m_module.m_ant_bike_power_device.get(),
                                            m_module.m_ant_muscle_oxygen_device.get(),
                                            m_module.m_pulse_ox_device.get(),
                                            m_module.m_serial_parser_devices[0].get(),
                                            m_module.m_serial_parser_devices[1].get(),
                                            m_module.m_serial_parser_devices[2].get(),
                                            m_module.m_serial_parser_devices[3].get()};
    EXPECT_EQ(m_module.m_current_devices, expected);
    // The serial monitor is kept in a list of its own and does not show up among the current
    // devices.
    ASSERT_EQ(m_module.m_independent_devices.size(), 1u);
    EXPECT_EQ(m_module.m_independent_devices[0], m_module.m_serial_monitor_device.get());
    // Nine current devices, but only one of them is a unit.
    EXPECT_EQ(m_module.GetDevicesCount(), 1);
    EXPECT_FALSE(m_module.IsRecordTimerNeeded());

    // Stripped from the end and appended again.
    ASSERT_EQ(m_module.UpdateExtDevices(Bits({EXT_DEV_SERIAL_PARSER_2, EXT_DEV_ANT_BIKE_POWER})), 0);
    // SERIAL_PARSER_2 is entry 1 of the parser array. Bike power comes first although it was named
    // second, since a set of bits carries no order.
    EXPECT_EQ(m_module.m_current_devices,
              (std::vector<CDevice*>{m_module.m_master_device, m_module.m_ant_bike_power_device.get(),
                                     m_module.m_serial_parser_devices[1].get()}));
    EXPECT_TRUE(m_module.m_independent_devices.empty());

    // Indices 0 to 4 as seen from the data module: units first, then external devices.
    wxString name = wxT("kept");
    wxString serial = wxT("kept");
    int unit_number = 5;
    // Three devices are current, so 3 is the first index out of range; the call answers 7 and
    // writes to none of the three outputs.
    EXPECT_EQ(m_module.GetDeviceNameAndSerialNumber(3, name, serial, unit_number), 7);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(unit_number, 5);
    EXPECT_EQ(m_module.GetDeviceNameAndSerialNumber(0, name, serial, unit_number), 0);
    EXPECT_EQ(name, "Unit");
    EXPECT_EQ(unit_number, -1);
}

TEST_F(AcqTest, UpdateExtDevicesOnNoUnitAndTheSetUpOfEachExternalDevice)
{
    ASSERT_EQ(m_module.UpdateExtDevices(Bits({EXT_DEV_PULSE_OXIMETER, EXT_DEV_ANT_HEART_RATE})), 0);
    // External devices may stand alone: with no unit on the bus the list consists of them, again
    // in the module's order and not in that of the request.
    EXPECT_EQ(m_module.m_current_devices,
              (std::vector<CDevice*>{m_module.m_ant_hr_device.get(), m_module.m_pulse_ox_device.get()}));

    struct Case
    {
        int index;
        bool enabled_after;
        int code;
    };
    // The ANT+ and serial set-ups, asked of no one here, count as cancelled and change
    // nothing; other numbers change nothing.
    const Case cases[] = {{0, true, 0},  {1, true, 0},  {2, true, 0},  {4, true, 0},   {5, true, 0}, {6, true, 0},
                          {9, true, 0},  {10, true, 0}, {14, true, 0}, {15, true, 0},  {31, true, 0}};
    for (const Case& c : cases) {
        // Starts as true so that a set-up which cleared the flag would be noticed.
        bool enabled = true;
        EXPECT_EQ(m_module.SetupExtDevice(static_cast<EXT_DEV_INDEX>(c.index), enabled), c.code) << c.index;
        EXPECT_EQ(enabled, c.enabled_after) << c.index;
    }
}

// Emulated units come from a list of models instead of the bus. In the second case models without
// a driver are skipped and use up no script, so the units made are E0 for the first entry and E1
// for the fourth.
TEST_F(AcqTest, EmulatedUnitsFromTheModelList)
{
    struct Case
    {
        const char* name;
        std::vector<int> models;
        std::vector<std::string> built;
        int model_number;
        bool dummy;
        const char* file_name;
    };
    const Case cases[] = {
        {"empty list", {}, {}, 99, true, ""},
        {"unregistered skipped", {OFF_MODEL, UNREGISTERED_MODEL, 45, ON_MODEL}, {"E0", "E1"}, OFF_MODEL, true, ""},
        {"playback unit on index 0", {47}, {"E0"}, 47, false, "playback.zvoply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bench.emulated = {DiscoveryScript("E0"), DiscoveryScript("E1")};
        // The scripts are handed out one after another, so the count must go back to 0 for each
        // case to begin with E0.
        m_bench.next_emulated = 0;
        // Stays visible only when the list is empty; otherwise the number is that of the first
        // unit built.
        m_module.m_model_number = 99;
        std::vector<int> models = c.models;
        // Must be gone afterwards in each case: it is emptied where no playback unit is built, and
        // not merely left alone.
        wxString file_name = wxT("stale");
        ASSERT_EQ(m_module.CreateDummyDevice(models, file_name), 0);
        EXPECT_EQ(CurrentIds(), c.built);
        EXPECT_EQ(m_module.GetDeviceModelNumber(), c.model_number);
        // The playback unit is the exception: it is made like the emulated ones, but the module
        // does not count as a dummy with it.
        EXPECT_EQ(m_module.IsDummyDevice(), c.dummy);
        EXPECT_EQ(file_name, c.file_name);
        EXPECT_EQ(m_module.m_master_device == nullptr, c.built.empty());
        // No chain is looked for among emulated units, so positions stay 0 until the settings are
        // published.
        for (size_t i = 0; i < c.built.size(); ++i)
            EXPECT_EQ(Unit(i)->m_chain_position, 0);
    }
}

TEST_F(AcqTest, EmulatedUnitsPublishButCannotBeSetUp)
{
    ASSERT_EQ(Emulate({OFF_MODEL, ON_MODEL}, {DiscoveryScript("A"), DiscoveryScript("B")}), 0);
    Unit(0)->m_analog_channels.resize(2);
    Unit(1)->m_analog_channels.resize(3);
    CAcquisitionSettings settings;
    EXPECT_EQ(m_module.GetDeviceAcquisitionSettings(settings), 0);
    // The units' inputs are numbered through: the first unit has 2, so the second begins at 2, and
    // 2 + 3 gives 5 in all.
    EXPECT_EQ(settings.m_num_ain_available, 5);
    EXPECT_EQ(Unit(1)->m_first_analog, 2);
    EXPECT_EQ(Unit(0)->m_chain_position, 1);
    settings.m_hardware_name = wxT("kept");
    // Emulated units do have a master, yet the set-up answers 7, and it does so before the
    // hardware name is rebuilt.
    EXPECT_EQ(m_module.DeviceSetup(settings, 131071), 7);
    EXPECT_EQ(settings.m_hardware_name, "kept");
}

TEST_F(AcqTest, ModelTwentyTwoIsTracedWhileEmulated)
{
    // Tracing begins before the unit is made, because the lines checked are written during its
    // creation.
    StartTrace();
    ASSERT_EQ(Emulate({22}, {DiscoveryScript("T")}), 0);
    EXPECT_EQ(TraceText(), "CAcquisitionModule::CreateDummyDevice() entered\n"
                           "CAcquisitionModule::CreateDummyDevice() ZV-TA dummy\n"
                           "CAcquisitionModule::CreateDummyDevice() ZV-TA dummy index \n"
                           "CAcquisitionModule::CreateDummyDevice() ZV-TA dummy created\n"
                           "CAcquisitionModule::CreateDummyDevice() Exit\n");
}

TEST_F(AcqTest, EntriesNameOneUnitEach)
{
    UnitScript first = DiscoveryScript("A", "12");
    // Both units share a name, and serial 12 is the beginning of 123, so a comparison of partial
    // texts would confuse the two.
    UnitScript second = DiscoveryScript("B", "123");
    first.name = second.name = wxT("Rec");
    ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL}, {first, second}), 0);
    m_module.UpdateExtDevices(Bits({EXT_DEV_ANT_HEART_RATE}));

    // The entries as the data module builds them from the units.
    wxArrayString entries;
    for (unsigned i = 0; i < 2; ++i) {
        wxString name;
        wxString serial;
        int unit_number = 0;
        ASSERT_EQ(m_module.GetDeviceNameAndSerialNumber(i, name, serial, unit_number), 0);
        entries.Add(name + ":" + serial);
    }
    // No index is added to the serial here, since emulated units are not chained; the entry is
    // just name and serial with a colon between.
    EXPECT_EQ(entries[0], "Rec:12");

    struct Case
    {
        std::vector<const char*> wanted;
        int code;
        std::vector<std::string> chosen;
    };
    // The chosen units follow the order of the entries, and an entry given twice brings its unit
    // once. Rec:1234 and xRec:12 contain a valid entry but do not equal one, so nothing matches
    // and the answer is 7, as it is for an empty list.
    const Case cases[] = {
        {{"Rec:123", "Rec:12"}, 0, {"B", "A", "ext"}},
        {{"Rec:12", "Rec:123"}, 0, {"A", "B", "ext"}},
        {{"Rec:123"}, 0, {"B", "ext"}},
        {{"Rec:12", "Rec:12"}, 0, {"A", "ext"}},
        {{"Rec:1234", "xRec:12"}, 7, {}},
        {{}, 7, {}},
    };
    // The cases run on one module without a reset. A is found again after B alone was chosen, so
    // the choice is made among the units built and not among those current.
    for (const Case& c : cases) {
        wxArrayString wanted;
        for (const char* entry : c.wanted)
            wanted.Add(entry);
        EXPECT_EQ(m_module.SetCurrentDevices(wanted), c.code) << c.chosen.size();
        // A failed choice leaves nothing behind: the former units are gone and the external device
        // with them.
        EXPECT_EQ(CurrentIds(), c.chosen);
        // The master stays the unit found first, whichever entry came first.
        if (c.code == 0) {
            EXPECT_EQ(static_cast<acqtest::ScriptedUnit*>(m_module.m_master_device)->m_id, "A");
        } else {
            EXPECT_EQ(m_module.m_master_device, nullptr);
        }
    }
}

TEST_F(AcqTest, HardwareInfoOfTheCurrentDevices)
{
    wxString names;
    wxString serials;
    wxString firmware;
    // Without a unit the call fails, but still writes a text into each output, which can be shown
    // as it is.
    EXPECT_EQ(m_module.GetCurrentHardwareInfo(names, serials, firmware), 7);
    EXPECT_EQ(names, "None");
    EXPECT_EQ(serials, "None");
    EXPECT_EQ(firmware, "None");

    UnitScript first = DiscoveryScript("A", "S1");
    UnitScript second = DiscoveryScript("B", "S2");
    first.name = wxT("One");
    second.name = wxT("Two");
    ASSERT_EQ(Emulate({OFF_MODEL, ON_MODEL}, {first, second}), 0);
    Unit(0)->m_firmware_level = 3;
    Unit(1)->m_firmware_level = 14;
    EXPECT_EQ(m_module.GetCurrentHardwareInfo(names, serials, firmware), 0);
    EXPECT_EQ(names, "One Two ");
    // Names are each followed by a space, while serials and firmware levels are put together with
    // nothing between: 3 and 14 become 314, from which the single levels cannot be read back.
    EXPECT_EQ(serials, "S1S2");
    EXPECT_EQ(firmware, "314");
    // Just the master's name, not the joined one.
    EXPECT_EQ(m_module.GetDeviceName(), "One");
    wxString file_name;
    EXPECT_EQ(m_module.GetDeviceFileName(1, file_name), 0);
    EXPECT_EQ(file_name, "playback.zvoply");
    // Two units are current, so index 2 is the first one out of range.
    EXPECT_EQ(m_module.GetDeviceFileName(2, file_name), 7);
}

TEST_F(AcqTest, CopiesTakeNoUnits)
{
    ASSERT_EQ(Emulate({OFF_MODEL}, {DiscoveryScript("A")}), 0);
    m_module.UpdateExtDevices(Bits({EXT_DEV_ANT_HEART_RATE}));
    // The copy starts without units, master or external devices. Taking them over would leave two
    // modules holding the same device pointers.
    CAcquisitionModule copy(m_module);
    EXPECT_EQ(copy.GetDevicesCount(), 0);
    EXPECT_EQ(copy.m_master_device, nullptr);
    EXPECT_TRUE(copy.m_ext_devices_enabled.none());

    CAcquisitionModule target;
    ASSERT_EQ(target.UpdateExtDevices(Bits({EXT_DEV_SERIAL_MONITOR})), 0);
    target = m_module;
    EXPECT_EQ(target.m_master_device, nullptr);
    EXPECT_TRUE(target.m_current_devices.empty());
    // Assignment leaves the target's own external devices enabled and does not bring in the heart
    // rate device of the source.
    EXPECT_EQ(target.m_ext_devices_enabled, Bits({EXT_DEV_SERIAL_MONITOR}));
    EXPECT_EQ(m_module.GetDevicesCount(), 1);
}

TEST(CDeviceFactory, RowsAndRegistration)
{
    struct Case
    {
        int model;
        bool has_row;
        CDeviceFactory::Warning warning;
    };
    using W = CDeviceFactory::Warning;
    // Where no row is expected the warning is a filler and is not compared. The pairs 206 and 207
    // and 500 and 501 stand at ends of the known models.
    const Case cases[] = {{3, true, W::Off},   {7, true, W::On},    {48, true, W::Unchanged}, {47, true, W::Off},
                          {500, true, W::Off}, {206, true, W::On},  {0, false, W::Off},       {21, false, W::Off},
                          {45, false, W::Off}, {50, false, W::Off}, {207, false, W::Off},     {-1, false, W::Off},
                          {501, false, W::Off}};
    for (const Case& c : cases) {
        const CDeviceFactory::Row* row = CDeviceFactory::FindRow(c.model);
        ASSERT_EQ(row != nullptr, c.has_row) << c.model;
        if (row) {
            EXPECT_EQ(row->warning, c.warning) << c.model;
        }
    }
    auto real = [](int index) { return std::make_unique<CDevice>(index); };
    auto emulated = [](int index, int) { return std::make_unique<CDevice>(index); };
    // A driver needs a row for its model, which 45 lacks, and both makers, of which 30 is given
    // only one; either registration is refused.
    EXPECT_FALSE(CDeviceFactory::Register(45, real, emulated));
    EXPECT_FALSE(CDeviceFactory::Register(30, real, nullptr));
    EXPECT_FALSE(CDeviceFactory::HasDriver(45));

    // The registry is shared by the whole test program, so the driver of model 30 is kept and put
    // back at the end. Without that, later tests would find the model without its driver.
    const CDeviceFactory::Driver saved = CDeviceFactory::GetDriver(30);
    ASSERT_TRUE(CDeviceFactory::Register(30, real, emulated));
    EXPECT_TRUE(CDeviceFactory::HasDriver(30));
    EXPECT_EQ(CDeviceFactory::CreateDevice(30, 4)->GetDeviceIndex(), 4);
    // The index is passed to the maker unchanged, even when negative.
    EXPECT_EQ(CDeviceFactory::CreateEmulatedDevice(30, -1)->GetDeviceIndex(), -1);
    CDeviceFactory::Unregister(30);
    // Without a driver the factory answers with a null pointer and does not throw, so callers have
    // to test the result.
    EXPECT_EQ(CDeviceFactory::CreateDevice(30, 4), nullptr);
    CDeviceFactory::SetDriver(30, saved);
}
