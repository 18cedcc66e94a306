// Finding the modules in a host's ports, the factory's letter ranges, and the emulated
// modules of an emulated host with and without the user's choice.
#include "../baseunits/ModuleHostTestBench.h"
#include "CTevraChooserHook.h"
#include "CTevraDrevoECGDev.h"
#include "CTevraGA1Dev.h"
#include "CTevraHelper.h"
#include "CTevraIMS9Dev.h"
#include "CTevraK7VDev.h"
#include "CTevraPO2Dev.h"
#include "CTevraPPGDev.h"
#include "ZvoErrorCodes.h"

#include "CDeviceFactory.h"
#include "CZvo641Device.h"
#include "CUSB.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using wiredtest::Req;

// "<class>@<port><letter>" of each module in list order.
std::vector<std::string> Found(const std::vector<CTevraDev*>& modules)
{
    // Builds one string per module, so a test can compare class, port and letter at once: a
    // CTevraGA1Dev at port 1 with type 'i' becomes "GA1@1i".
    std::vector<std::string> found;
    for (const CTevraDev* module : modules) {
        std::string kind = "?";
        if (dynamic_cast<const CTevraK7VDev*>(module))
            kind = "K7V";
        else if (dynamic_cast<const CTevraPO2Dev*>(module))
            kind = "PO2";
        else if (dynamic_cast<const CTevraGA1Dev*>(module))
            kind = "GA1";
        else if (dynamic_cast<const CTevraIMS9Dev*>(module))
            kind = "IMS9";
        else if (dynamic_cast<const CTevraDrevoECGDev*>(module))
            kind = "Drevo";
        else if (dynamic_cast<const CTevraPPGDev*>(module))
            kind = "PPG";
        found.push_back(kind + "@" + std::to_string(module->m_port) + static_cast<char>(module->m_type));
    }
    return found;
}

using FoundList = std::vector<std::string>;

class TevraDiscovery : public hosttest::ModuleHostTest
{
protected:
    // The modules go first, while the base fixture's objects still exist. The chooser is removed
    // as well because the tests install lambdas that hold references to their own locals, and a
    // later call would reach dead variables.
    void TearDown() override
    {
        CTevraHelper::DeleteModules(m_modules);
        CTevraChooserHook::Uninstall();
        hosttest::ModuleHostTest::TearDown();
    }

    // Raw pointers that the list owns. DeleteModules has to empty the list as well as delete,
    // because TearDown calls it again after tests that have already cleaned up.
    std::vector<CTevraDev*> m_modules;
};

struct DiscoveryCase
{
    // A 0 gives no module, as in {0, '{'}, where the only module is at port 1.
    std::vector<uint8_t> letters; // in the unit's ports
    int ports;
    FoundList found;
    bool gas;
};

TEST_F(TevraDiscovery, LettersMakeTheirModulesInPortOrder)
{
    // A port whose letter makes no module is skipped without closing the gap: with 'c', 'd', 'g',
    // 'h' the first list entry is the module at port 1.
    const DiscoveryCase cases[] = {
        {{'d', 'i'}, 2, {"K7V@0d", "GA1@1i"}, true},
        {{0, '{'}, 2, {"PPG@1{"}, false},
        {{'c', 'd', 'g', 'h'}, 4, {"K7V@1d", "K7V@2g", "PO2@3h"}, false},
        {{'k', 'l', 'n', 'o'}, 4, {"K7V@0k", "IMS9@1l", "IMS9@2n", "Drevo@3o"}, false},
        {{'z', '{', '|', 'm'}, 4, {"Drevo@0z", "PPG@1{", "IMS9@3m"}, false},
        {{'a', 'b', 'c', '|'}, 4, {}, false},
        {{'j', 'i'}, 2, {"GA1@0j", "GA1@1i"}, true},
        {{'e', 'f', 'p', 'y'}, 4, {"K7V@0e", "K7V@1f", "Drevo@2p", "Drevo@3y"}, false},
        // Only the host's ports are looked at, and never more than four.
        {{'d', 'd', 'i', 'd'}, 2, {"K7V@0d", "K7V@1d"}, false},
        {{'d', 'h', 'l', '{'}, 6, {"K7V@0d", "PO2@1h", "IMS9@2l", "PPG@3{"}, false},
        {{'d', 'i'}, 0, {}, false},
        {{'d', 'i'}, -1, {}, false},
    };
    for (const DiscoveryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.found.size() << " of " << c.ports);
        NewBusWithHost(28, c.letters);
        CUSB usb(m_bus);
        ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
        ClearLog();
        // Starts false in each pass, since AddTevraDevice leaves a true flag standing.
        bool gas = false;
        EXPECT_EQ(CTevraHelper::FindTevraDevices(m_modules, &usb, c.ports, gas), 0);
        EXPECT_EQ(Found(m_modules), c.found);
        EXPECT_EQ(gas, c.gas);
        // One request fetches the letters of all ports, and it is sent even when the port count is
        // 0 or -1.
        EXPECT_EQ(Requests(), (std::vector<Req>{{101, 0, 0, 8}}));
        for (const CTevraDev* module : m_modules)
            EXPECT_EQ(module->m_usb, &usb);
        // The modules hold the address of usb, which ends with this pass, so they are deleted
        // before the link is closed.
        CTevraHelper::DeleteModules(m_modules);
        usb.CloseUsbDev();
    }
}

TEST_F(TevraDiscovery, TheFactoryRangesAtTheirEdges)
{
    // Each range is checked at its ends and just outside. 0x164 has the low byte 0x64, which is
    // 'd', so it would make a module if the letter were cut to eight bits; 'D' shows that case
    // matters.
    const std::pair<int, const char*> cases[] = {
        {'c', ""},    {'d', "K7V"},  {'g', "K7V"},  {'h', "PO2"},   {'i', "GA1"},   {'j', "GA1"},
        {'k', "K7V"}, {'l', "IMS9"}, {'n', "IMS9"}, {'o', "Drevo"}, {'z', "Drevo"}, {'{', "PPG"},
        {'|', ""},    {0, ""},       {-1, ""},      {'D', ""},      {0x164, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        bool gas = false;
        EXPECT_EQ(CTevraHelper::AddTevraDevice(m_modules, nullptr, c.first, 2, gas), 0);
        const FoundList found = Found(m_modules);
        if (*c.second) {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].substr(0, found[0].find('@')), c.second);
            EXPECT_EQ(m_modules[0]->m_port, 2);
        } else {
            EXPECT_TRUE(found.empty());
        }
        EXPECT_EQ(gas, c.first == 'i' || c.first == 'j');
        CTevraHelper::DeleteModules(m_modules);
    }
    // The flag is only ever set.
    bool gas = true;
    // 'd' is no gas module, so a true flag that survives this call was left alone rather than set
    // again.
    CTevraHelper::AddTevraDevice(m_modules, nullptr, 'd', 0, gas);
    EXPECT_TRUE(gas);
    // Appended at the end.
    CTevraHelper::AddTevraDevice(m_modules, nullptr, 'h', 1, gas);
    EXPECT_EQ(Found(m_modules), (FoundList{"K7V@0d", "PO2@1h"}));
}

TEST_F(TevraDiscovery, ASecondDiscoveryDeletesTheFirstSet)
{
    AddHost(28, {'h'});
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    // The doubles write a "~" line to the log when they are destroyed, which is how the test sees
    // that the discovery deletes what the list held, in list order.
    m_modules = {Double("old", 0, 1), Double("older", 1, 1)};
    bool gas = false;
    EXPECT_EQ(CTevraHelper::FindTevraDevices(m_modules, &usb, 4, gas), 0);
    EXPECT_EQ(*m_log, (moduletest::Log{"old: ~", "older: ~"}));
    EXPECT_EQ(Found(m_modules), (FoundList{"PO2@0h"}));
    usb.CloseUsbDev();
}

// Without a link or with the discovery refused, the old modules go and none come.
TEST_F(TevraDiscovery, NoLinkOrARefusedDiscoveryFindsNothing)
{
    AddHost(28, {'d', 'o', 'i', '{'});
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    const struct
    {
        bool link;
        int result;
    } cases[] = {{false, CODE_NO_DEVICE}, {true, CODE_COMMAND_FAILED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        m_sim->Refuse(CTevraHelper::REQ_DISCOVERY);
        ClearLog();
        m_modules = {Double("old", 0, 1)};
        bool gas = false;
        EXPECT_EQ(CTevraHelper::FindTevraDevices(m_modules, c.link ? &usb : nullptr, 4, gas), c.result);
        EXPECT_TRUE(m_modules.empty());
        EXPECT_FALSE(gas);
        EXPECT_EQ(*m_log, moduletest::Log{"old: ~"});
        EXPECT_EQ(Requests().size(), c.link ? 1u : 0u);
    }
    usb.CloseUsbDev();
}

// A host whose discovery was refused initialises with its own channels.
TEST_F(TevraDiscovery, AHostWhoseDiscoveryIsRefusedHasNoModules)
{
    NewBusWithHost(28, {'d', 'o'});
    m_sim->Refuse(CTevraHelper::REQ_DISCOVERY);
    CZvo641Device host(0);
    // Both ports hold letters that the factory knows, so the empty list and the bare name come
    // from the refused request alone.
    EXPECT_TRUE(host.m_tevra_devices.empty());
    EXPECT_EQ(host.GetDeviceName(), "ZV-RA");
    EXPECT_TRUE(host.m_analog_channels.empty());
}

struct ChooserCase
{
    const char* what;
    int ports;
    int defaults;
    bool installed;
    // What the chooser returns; with false its letters must be ignored, even though it has filled
    // them in.
    bool confirmed;
    std::vector<int> letters;
    FoundList made;
};

// A confirmed choice that is 'c' in every port does not mean no modules: the defaults are used
// then, one K7V for a count of 1 and nothing for 0. In a mixed choice a 'c' just leaves its port
// empty, so {'c', 'j'} gives only the module at port 1.
TEST_F(TevraDiscovery, EmulatedModulesFromTheChooserOrTheDefaults)
{
    const ChooserCase cases[] = {
        {"no chooser, one default", 2, 1, false, false, {}, {"K7V@0d"}},
        {"closed, four defaults", 4, 4, true, false, {'h', 'h', 'h', 'h'}, {"K7V@0d", "K7V@1d", "K7V@2d", "K7V@3d"}},
        {"OK at once", 2, 1, true, true, {'d', 'c'}, {"K7V@0d"}},
        {"None everywhere, no defaults", 2, 0, true, true, {'c', 'c'}, {}},
        {"None everywhere, defaults", 2, 1, true, true, {'c', 'c'}, {"K7V@0d"}},
        {"a GA2 on port 1", 2, 0, true, true, {'c', 'j'}, {"GA1@1j"}},
        {"B1 with acceleration and B2", 2, 0, true, true, {'w', 'u'}, {"Drevo@0w", "Drevo@1u"}},
        {"every entry's letter", 4, 4, true, true, {'e', 'h', 'l', 'q'}, {"K7V@0e", "PO2@1h", "IMS9@2l", "Drevo@3q"}},
        {"letters unknown to the factory", 2, 0, true, true, {'|', 'a'}, {}},
        // More letters than ports: the ports count.
        {"more letters than ports", 2, 0, true, true, {'d', 'g', 'f'}, {"K7V@0d", "K7V@1g"}},
        {"fewer letters than ports", 4, 0, true, true, {'s'}, {"Drevo@0s"}},
    };
    for (const ChooserCase& c : cases) {
        SCOPED_TRACE(c.what);
        int asked_ports = -1;
        if (c.installed) {
            // The lambda refers to c and asked_ports of this pass. The next pass installs another
            // chooser or removes this one before CreateDummyDevice runs, so it is not called once
            // they are gone.
            CTevraChooserHook::Install([&](int ports, std::vector<int>& letters) {
                asked_ports = ports;
                letters = c.letters;
                return c.confirmed;
            });
        } else {
            CTevraChooserHook::Uninstall();
        }
        m_modules = {Double("old", 0, 1)};
        m_log->clear();
        CTevraHelper::CreateDummyDevice(m_modules, c.ports, c.defaults);
        EXPECT_EQ(*m_log, moduletest::Log{"old: ~"});
        EXPECT_EQ(Found(m_modules), c.made);
        EXPECT_EQ(asked_ports, c.installed ? c.ports : -1);
        for (const CTevraDev* module : m_modules)
            EXPECT_EQ(module->m_usb, nullptr);
        CTevraHelper::DeleteModules(m_modules);
    }
}

TEST_F(TevraDiscovery, TheChooserIsTraced)
{
    StartTrace();
    CTevraHelper::CreateDummyDevice(m_modules, 2, 0);
    EXPECT_EQ(TraceText(), "CTevraHelper::CreateDummyDevice\nCTevraHelper::CreateDummyDevice Exit\n");
}

struct EmulatedHostCase
{
    int model;
    std::vector<int> letters; // empty: no chooser installed
    const char* name;
    bool gas_analyser;
};

// Emulated hosts: their defaults, the user's modules configured without any request, and an
// emulated gas module never making a base unit a gas analyser.
TEST_F(TevraDiscovery, EmulatedHostsConfigureTheirModules)
{
    // The model decides the defaults: one module for 22, four for 28, none for 32 and 33. A 'j'
    // module on model 22 appears in the name but leaves the flag false, while 32 and 33 are gas
    // analysers without any module.
    const EmulatedHostCase cases[] = {
        {22, {}, "ZV-TA & Tevra-K7V", false},
        {28, {}, "ZV-RA & Tevra-K7V & Tevra-K7V & Tevra-K7V & Tevra-K7V", false},
        {32, {}, "Zarvo Ambor", true},
        {33, {}, "Zarvo AmborPro", true},
        {32, {'c', 'c'}, "Zarvo Ambor", true},
        {22, {'c', 'j'}, "ZV-TA & Tevra-GA2", false},
        {28, {'d', 'o', 'h', 'l'}, "ZV-RA & Tevra-K7V & TevraD-ECG & Tevra-PO2 & Tevra-IMS3", false},
        {205, {'w', 'c', 'c', 'y'}, "ZV-RA & TevraD-B1A & TevraD-B2A", false},
    };
    for (const EmulatedHostCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.letters.empty()) {
            CTevraChooserHook::Uninstall();
        } else {
            CTevraChooserHook::Install([&](int, std::vector<int>& letters) {
                letters = c.letters;
                return true;
            });
        }
        std::unique_ptr<CDevice> made = CDeviceFactory::CreateEmulatedDevice(c.model, -1);
        ASSERT_NE(made, nullptr);
        // host refers into *made, so made must live to the end of the pass. A device of another
        // class makes this cast throw std::bad_cast, which fails the test.
        auto& host = dynamic_cast<CModuleHostDevice&>(*made);
        EXPECT_EQ(host.GetDeviceName(), c.name);
        EXPECT_EQ(host.m_is_gas_analyser, c.gas_analyser);
        // The ZV-TA's own flow head comes first.
        int channels = host.GetProfile().flow_head_input ? 1 : 0;
        EXPECT_EQ(channels, c.model == 22 ? 1 : 0);
        for (const CTevraDev* module : host.m_tevra_devices) {
            // Each module must start where the previous one ended. For model 205 with 'w' and 'y'
            // the modules have 4 and 5 channels, so they start at 0 and 4 and the host ends with
            // 9.
            EXPECT_EQ(module->m_first_channel, channels);
            channels += module->m_num_channels;
        }
        EXPECT_EQ(static_cast<int>(host.m_analog_channels.size()), channels);
    }
    // Emulated hosts must be built without ever listing the bus.
    EXPECT_EQ(m_bus->GetListingCount(), 0);
}

} // namespace
