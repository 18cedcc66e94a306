/*
 * Checks the two input kinds built on the hardware channel. The digital port ORs incoming words
 * into one value that a read returns and clears, and its samples bypass the analog mean; the
 * analog input uses the inherited mode table, calibration and conversion. Both are copied and
 * assigned, since collected bits and calibration have to survive that.
 */
#include "CAnalogInChannel.h"
#include "CDigInputChannel.h"

#include <vector>

namespace {

TEST(DigInputChannel, BitsOfAFrameAreOredAndClearedByTheRead)
{
    CDigInputChannel port;
    for (unsigned short bits : {0x01, 0x04, 0x00})
        port.ClockDataIn_int16(bits);
    EXPECT_EQ(port.GetCurrentDigInValue(), 0x05u);
    EXPECT_EQ(port.GetCurrentDigInValue(), 0u);

    unsigned short all16 = 0xFFFF;
    // The 16 bits must arrive without sign extension: 0xFFFF gives 0x0000FFFF, not 0xFFFFFFFF.
    port.ClockDataIn_int16(all16);
    EXPECT_EQ(port.GetCurrentDigInValue(), 0x0000FFFFu);

    for (unsigned bits : {0x80000000u, 0x00010000u, 0x3u})
        port.ClockDataIn_int32(bits);
    EXPECT_EQ(port.GetCurrentDigInValue(), 0x80010003u);
}

TEST(DigInputChannel, BitsTakeNoAnalogPath)
{
    CDigInputChannel port;
    port.SetOverSamplingRatio(4.0f, 1000.0f);
    unsigned short bits = 0x10;
    port.ClockDataIn_int16(bits);
    EXPECT_EQ(port.GetCurrentValue(), 0.0); // the hardware channel's mean saw nothing
    EXPECT_EQ(port.GetCurrentDigInValue(), 0x10u);
}

TEST(DigInputChannel, CopiesCarryTheCollectedBits)
{
    CDigInputChannel port;
    port.SetLabel(wxT("Din"));
    unsigned short bits = 0x22;
    port.ClockDataIn_int16(bits);
    CDigInputChannel copy(port);
    EXPECT_EQ(copy.GetLabel(), wxT("Din"));
    EXPECT_EQ(copy.GetCurrentDigInValue(), 0x22u);
    CDigInputChannel assigned;
    assigned = port;
    EXPECT_EQ(assigned.GetCurrentDigInValue(), 0x22u);
    // Reading the copies cleared only their own bits, so the original still has 0x22.
    EXPECT_EQ(port.GetCurrentDigInValue(), 0x22u);
}

TEST(AnalogInChannel, IsAHardwareChannelWithItsCopies)
{
    std::vector<CAnalogInChannel> inputs(2);
    Channel_Mode mode{2.0f, -2.0f, 2.0f, 65535.0f, -2.0f, 0.0f, 1, wxT("mV"), wxT("2 mV"), 0u};
    inputs[0].SetNumChModes(1, 0);
    inputs[0].PushChannelModeSetting(mode);
    inputs[1] = inputs[0];
    EXPECT_EQ(inputs[1].GetDefaultName(), wxT("2 mV"));
    EXPECT_EQ(inputs[1].GetSlope(), 4.0f / 65535.0f);
    EXPECT_EQ(inputs[1].GetConverter(), nullptr);

    // Assigning an input to itself leaves it as it was, converter included.
    CAnalogInChannel& same = inputs[0];
    inputs[0] = same;
    EXPECT_NE(inputs[0].GetConverter(), nullptr);

    // push_back may move the elements, so the reference above must not be used after it.
    inputs.push_back(inputs[0]);
    EXPECT_EQ(inputs[2].m_saved_modes.size(), 1u);
    unsigned short top = 65535;
    inputs[2].ClockDataIn_int16(top);
    // 65535 * 4 / 65535 - 2 = 2: the copy converts with the slope and offset it took over.
    EXPECT_NEAR(inputs[2].GetCurrentValue(), 2.0, 1e-6);
}

} // namespace
