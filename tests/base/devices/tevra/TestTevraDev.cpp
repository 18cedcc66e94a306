// The module base: its values after construction, copying, the stop command to its port and
// the recorded-channel test of the 64-bit sets.
#include "../baseunits/ModuleHostTestBench.h"
#include "CTevraDev.h"
#include "ZvoErrorCodes.h"

#include "CUSB.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using wiredtest::Req;

// Compares the two modules field by field with EXPECT checks, so one difference does not hide the
// others. m_usb is compared as a pointer: both modules refer to the same link. A field that is not
// listed here can be lost in copying without a test noticing, so a new member of CTevraDev needs
// its own line.
void ExpectSameModule(const CTevraDev& copy, const CTevraDev& original)
{
    EXPECT_EQ(copy.m_type, original.m_type);
    EXPECT_EQ(copy.m_port, original.m_port);
    EXPECT_EQ(copy.m_usb, original.m_usb);
    EXPECT_EQ(std::memcmp(copy.m_cmd_block, original.m_cmd_block, CTevraDev::CMD_BLOCK_SIZE), 0);
    EXPECT_EQ(copy.m_first_channel, original.m_first_channel);
    EXPECT_EQ(copy.m_num_channels, original.m_num_channels);
    EXPECT_EQ(copy.m_is_gas_module, original.m_is_gas_module);
    EXPECT_EQ(copy.m_barometric_pressure, original.m_barometric_pressure);
    EXPECT_EQ(copy.m_battery_level, original.m_battery_level);
    EXPECT_EQ(copy.m_pump_speed, original.m_pump_speed);
    EXPECT_EQ(copy.m_name, original.m_name);
}

TEST(TevraDev, ValuesAfterConstruction)
{
    CUSB usb;
    const CTevraDev plain;
    const CTevraDev made(1, 'o', &usb);
    for (const CTevraDev* module : {&plain, &made}) {
        EXPECT_FALSE(module->m_is_gas_module);
        EXPECT_EQ(module->m_barometric_pressure, -1);
        EXPECT_EQ(module->m_battery_level, -1);
        EXPECT_EQ(module->m_pump_speed, -1);
        EXPECT_TRUE(module->m_name.empty());
    }
    EXPECT_EQ(plain.m_type, 0);
    EXPECT_EQ(plain.m_port, 0);
    EXPECT_EQ(plain.m_usb, nullptr);
    EXPECT_EQ(made.m_type, 'o');
    EXPECT_EQ(made.m_port, 1);
    EXPECT_EQ(made.m_usb, &usb);
}

// The base answers the gas requests it does not serve with "not supported" and adds nothing.
TEST(TevraDev, BaseDefaults)
{
    CTevraDev module(0, 'd', nullptr);
    std::vector<CAnalogInChannel> inputs(3);
    std::vector<CDacChannel> outputs(1);
    EXPECT_EQ(module.SetPumpSpeed(720, false), CODE_NOT_SUPPORTED);
    EXPECT_EQ(module.SetSamplingPort(GAS_PORT_ROOM_AIR), CODE_NOT_SUPPORTED);
    EXPECT_EQ(module.CalibrateGasAnalyzer(16.0f, 4.0f), CODE_NOT_SUPPORTED);
    EXPECT_EQ(module.ConfigureChannels(&inputs, &outputs), 0);
    // The set ~0ull has every bit on, yet the base still returns 0 and the two lists keep their
    // sizes of 3 and 1.
    EXPECT_EQ(module.PreStartSetup(1000, 1000, &inputs, &outputs, ~0ull, 0), 0);
    EXPECT_EQ(inputs.size(), 3u);
    EXPECT_EQ(outputs.size(), 1u);
}

TEST(TevraDev, CopiesAreMemberwise)
{
    CUSB usb;
    CTevraDev original(3, 'j', &usb);
    // The product wraps at 256, for instance 37 * 7 = 259 is stored as 3. Since 7 is odd, no value
    // returns within 256 consecutive bytes, so a shifted or shortened copy shows up.
    for (size_t k = 0; k < CTevraDev::CMD_BLOCK_SIZE; ++k)
        original.m_cmd_block[k] = static_cast<unsigned char>(k * 7);
    original.m_first_channel = 12;
    original.m_num_channels = 6;
    original.m_is_gas_module = true;
    original.m_barometric_pressure = 755;
    original.m_battery_level = 404;
    original.m_pump_speed = 730;
    original.m_name = "Tevra-GA2";

    const CTevraDev copied(original);
    ExpectSameModule(copied, original);
    CTevraDev assigned(0, 'd', nullptr);
    assigned = original;
    ExpectSameModule(assigned, original);
    CTevraDev via_assign;
    via_assign.assign(original);
    ExpectSameModule(via_assign, original);

    // A snapshot taken before the self-assignments, since afterwards the original could only be
    // compared with itself. Both assign and operator= must leave a module intact when source and
    // target are the same object.
    const CTevraDev before(original);
    original.assign(original);
    original = *&original;
    ExpectSameModule(original, before);
}

TEST(TevraDev, RecordedChannelsLieInTheSet)
{
    // Channels 64, 65, 200 and -1 are expected as not recorded even with all bits set. Shifting a
    // 64-bit value by such a count is undefined in C++, so the range has to be tested before the
    // shift.
    const struct
    {
        uint64_t set;
        int channel;
        bool recorded;
    } cases[] = {
        {1, 0, true},       {~1ull, 0, false},   {1ull << 63, 63, true}, {~0ull, 63, true},    {~0ull, 64, false},
        {~0ull, 65, false}, {~0ull, 200, false}, {~0ull, -1, false},     {1ull << 5, 5, true}, {1ull << 5, 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTevraDev::IsChannelRecorded(c.set, c.channel), c.recorded) << c.channel;
}

class TevraDevStop : public hosttest::ModuleHostTest
{
};

TEST_F(TevraDevStop, StopCommandToItsPort)
{
    AddHost(22);
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 22);
    for (int port : {0, 1, 3}) {
        SCOPED_TRACE(port);
        // Each pass starts with an empty log, so Requests() holds just the command of this port,
        // whose number is the third field.
        ClearLog();
        CTevraDev module(port, 'd', &usb);
        EXPECT_EQ(module.StopDevice(), 0);
        EXPECT_EQ(Requests(), (std::vector<Req>{{100, 2, port, 8}}));
    }
    // A module that does not answer still counts as stopped.
    ClearLog();
    m_sim->Refuse(100, 1);
    CTevraDev refused(1, 'd', &usb);
    EXPECT_EQ(refused.StopDevice(), 0);
    // The refused request is logged once, so StopDevice does not try again, and its result stays
    // 0.
    EXPECT_EQ(Requests().size(), 1u);
    // Without a link nothing is sent.
    ClearLog();
    CTevraDev emulated(1, 'd', nullptr);
    EXPECT_EQ(emulated.StopDevice(), 0);
    EXPECT_TRUE(Requests().empty());
    usb.CloseUsbDev();
}

} // namespace
