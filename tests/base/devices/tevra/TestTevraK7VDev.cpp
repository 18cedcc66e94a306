// The bio-amplifier modules: kinds by letter, their channels and mode lists, the register
// image and its rate codes, and the frame the host unit sees.
#include "../baseunits/ModuleHostTestBench.h"
#include "CTevraK7VDev.h"
#include "ModuleChannelSupport.h"

#include "CUSB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

using moduletest::ModeNames;

// What one letter should produce: a name, a channel count, the mode each channel starts in, and
// bytes of the register image. Each pair in kind_bytes is an offset into m_cmd_block and the value
// expected there.
struct KindCase
{
    int letter;
    const char* name;
    int channels;
    std::vector<std::string> first_modes;
    // The second channel is counted because the first one of a K7V has a shorter list of its own,
    // starting with GSR.
    size_t modes_of_second;
    uint8_t byte4;
    std::vector<std::pair<int, uint8_t>> kind_bytes;
};

TEST(TevraK7V, KindsByLetter)
{
    const KindCase cases[] = {
        {'d',
         "Tevra-K7V",
         4,
         {"GSR", "0.5-30Hz 25mV", "0.5-30Hz 25mV", "0.5-30Hz 25mV"},
         21,
         0x03,
         {{22, 0xF2}, {23, 0x20}}},
        {'e', "Tevra-ECG12", 8, std::vector<std::string>(8, "ECG"), 14, 0x03, {{13, 0x03}, {14, 0x03}}},
        {'f', "Tevra-VYR8", 8, std::vector<std::string>(8, "0.5-30Hz 25mV"), 21, 0x00, {{22, 0}, {13, 0}}},
        {'g', "Tevra-VYR4", 4, std::vector<std::string>(4, "0.5-30Hz 25mV"), 21, 0x00, {{22, 0}}},
        {'k', "Tevra-AM", 3, {"Mic 25mV", "Audio R 25mV", "Audio L 25mV"}, 5, 0x00, {{22, 0}}},
        // Any other letter is a K7V.
        {'x', "Tevra-K7V", 4, {"GSR", "0.5-30Hz 25mV", "0.5-30Hz 25mV", "0.5-30Hz 25mV"}, 21, 0x03, {{22, 0xF2}}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        for (int port : {0, 2}) {
            // Sixteen host inputs come first, the last one labelled, to show that the module
            // appends its channels and leaves the existing ones alone.
            std::vector<CAnalogInChannel> inputs(16);
            inputs[15].SetLabel("host");
            std::vector<CDacChannel> outputs;
            // Configuring only fills the channel lists and the image, so no link is needed.
            CTevraK7VDev module(port, c.letter, nullptr);
            EXPECT_EQ(module.ConfigureChannels(&inputs, &outputs), 0);
            EXPECT_EQ(module.m_name, c.name);
            EXPECT_EQ(module.m_first_channel, 16);
            EXPECT_EQ(module.m_num_channels, c.channels);
            ASSERT_EQ(inputs.size(), 16u + c.channels);
            EXPECT_EQ(inputs[15].GetLabel(), "host");
            EXPECT_TRUE(outputs.empty());
            for (int k = 0; k < c.channels; ++k) {
                CAnalogInChannel& channel = inputs[static_cast<size_t>(16 + k)];
                // Port and channel both count from 1 in the label: port 2 with k = 0 reads "i3 1".
                EXPECT_EQ(channel.GetLabel(), wxString::Format("i%d %d", port + 1, k + 1));
                EXPECT_EQ(channel.GetDefaultName(), c.first_modes[static_cast<size_t>(k)]) << k;
            }
            EXPECT_EQ(ModeNames(inputs[17]).size(), c.modes_of_second);
            EXPECT_EQ(module.m_cmd_block[4], c.byte4);
            for (const auto& byte : c.kind_bytes)
                EXPECT_EQ(module.m_cmd_block[byte.first], byte.second) << byte.first;
            // The common defaults.
            EXPECT_EQ(module.m_cmd_block[1], 0xC3);
            EXPECT_EQ(module.m_cmd_block[3], 0xCE);
            EXPECT_EQ(module.m_cmd_block[20], 0x0F);
            EXPECT_EQ(module.m_cmd_block[25], 0xD1);
            EXPECT_EQ(module.m_cmd_block[12], 0x60);
            EXPECT_EQ(module.m_cmd_block[33], 0x08);
            // Offset 64 lies just past the 64 bytes that go to the host.
            EXPECT_EQ(module.m_cmd_block[64], 0);
        }
    }
}

TEST(TevraK7V, ModeListsAndTheirVyrForm)
{
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    CTevraK7VDev k7v(0, 'd', nullptr);
    CTevraK7VDev vyr(1, 'g', nullptr);
    CTevraK7VDev ecg(2, 'e', nullptr);
    // The three modules share one list, so the order of these calls fixes the indices used below:
    // the K7V has 0 to 3, the VYR 4 to 7, the ECG 8 to 15.
    k7v.ConfigureChannels(&inputs, &outputs);
    vyr.ConfigureChannels(&inputs, &outputs);
    ecg.ConfigureChannels(&inputs, &outputs);
    const std::vector<std::string> multi = ModeNames(inputs[0]);
    EXPECT_EQ(multi, (std::vector<std::string>{"GSR", "Resp1 ", "Resp2", "Resp3", "Resp4", "TM-VYR", "ICG"}));
    const std::vector<std::string> bio = ModeNames(inputs[1]);
    const std::vector<std::string> vyr_modes = ModeNames(inputs[4]);
    // Fatal on purpose: the indexing and the iterator ranges below would run past a shorter list.
    ASSERT_EQ(bio.size(), 21u);
    ASSERT_EQ(vyr_modes.size(), 21u);
    EXPECT_EQ(bio[14], "Spikes");
    // Both lists have 21 modes but in different places, so a mode index means something only
    // together with the module's kind. Index 17 is EOG on a K7V and RM-VYR on a VYR.
    EXPECT_EQ(vyr_modes[14], "300-5kHz 25mV");
    EXPECT_EQ((std::vector<std::string>(bio.begin() + 17, bio.begin() + 20)),
              (std::vector<std::string>{"EOG", "Rodent ECG", "RM-VYR"}));
    EXPECT_EQ((std::vector<std::string>(vyr_modes.begin() + 17, vyr_modes.begin() + 20)),
              (std::vector<std::string>{"RM-VYR", "EOG", "Rodent ECG"}));
    EXPECT_EQ(bio[4], "DC-10kHz 12mV");
    EXPECT_EQ(bio[20], "EMG");
    const std::vector<std::string> ecg_modes = ModeNames(inputs[8]);
    ASSERT_EQ(ecg_modes.size(), 14u);
    EXPECT_EQ(ecg_modes[3], "DC-10kHz 12mV");
    EXPECT_EQ(ecg_modes[11], "DC-10kHz 2400mV");
    EXPECT_EQ(ecg_modes[13], "Rodent ECG");
}

// One mode of one channel, by list index and mode index, with the values expected at both ends and
// near the middle of the raw range.
struct Conversion
{
    int channel;
    int mode;
    double at_0;
    double at_32768;
    double at_65535;
};

// Raw 0 and 65535 are the ends of a range step, raw 32768 its middle.
TEST(TevraK7V, RangeStepsConvertCounts)
{
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    CTevraK7VDev k7v(0, 'd', nullptr);
    k7v.ConfigureChannels(&inputs, &outputs);
    // 65535 steps have no whole middle count, so 32768 sits half a step above zero: for a range of
    // 25 it gives about 0.0004, not 0.
    const auto mid = [](double range) { return -range + 2 * range * 32768 / 65535; };
    // The range behind a mode can be finer than its name: mode 4 reads "12mV" but spans 12.5 to
    // either side. GSR, channel 0 mode 0, has no range and returns the raw count.
    const Conversion cases[] = {
        {1, 0, -25, mid(25), 25},    {1, 4, -12.5, mid(12.5), 12.5}, {1, 12, -2400, mid(2400), 2400},
        {1, 9, -400, mid(400), 400}, {0, 1, -1200, mid(1200), 1200}, {0, 0, 0, 32768, 65535},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.mode);
        CAnalogInChannel& channel = inputs[static_cast<size_t>(c.channel)];
        ASSERT_EQ(channel.SetCurrentChannelMode(c.mode), 0);
        // Several rows reuse channel 1 with another range, so slope and offset are worked out
        // again for the mode just chosen.
        channel.CalcSlopeOffset();
        // The tolerance is a thousandth of the full range, 0.025 for a range of 25 and 2.4 for
        // 2400.
        EXPECT_NEAR(moduletest::ValueOf(channel, 0), c.at_0, 1e-3 * std::fabs(c.at_65535));
        EXPECT_NEAR(moduletest::ValueOf(channel, 32768), c.at_32768, 1e-3 * std::fabs(c.at_65535));
        EXPECT_NEAR(moduletest::ValueOf(channel, 65535), c.at_65535, 1e-3 * std::fabs(c.at_65535));
    }
}

TEST(TevraK7V, RateCodesAcrossEveryBoundary)
{
    // Each limit belongs to the slower side: 8001 gives 0xC1 but 8000 already 0xC2. From 500 down,
    // zero and negative rates included, the code stays 0xC6.
    const std::pair<int, uint8_t> cases[] = {{8001, 0xC1}, {8000, 0xC2}, {4001, 0xC2}, {4000, 0xC3},
                                             {2001, 0xC3}, {2000, 0xC4}, {1001, 0xC4}, {1000, 0xC5},
                                             {501, 0xC5},  {500, 0xC6},  {0, 0xC6},    {-5, 0xC6}};
    for (const auto& c : cases)
        EXPECT_EQ(CTevraK7VDev::RateCode(c.first), c.second) << c.first;
}

TEST(TevraK7V, AudioDecimationIsGuarded)
{
    // The result is 16000 divided by the rate, fraction dropped and held to 250 at most: 3000
    // gives 5, 50 would give 320 and is capped. Rates above 16000 give 0, infinity included. Zero,
    // negative and NaN rates give 250; the guard matters because converting a NaN or an oversized
    // float to int is undefined in C++.
    const std::pair<float, int> cases[] = {{1000, 16}, {3000, 5},  {64, 250},    {50, 250},
                                           {20000, 0}, {0, 250},   {-100, 250},  {std::nanf(""), 250},
                                           {16000, 1}, {1e30f, 0}, {INFINITY, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CTevraK7VDev::AudioDecimation(c.first), c.second) << c.first;
}

// The modes to select before the preparation and the image bytes expected after it. Channels in
// the modes list count from 1, unlike the list indices used elsewhere in these tests.
struct ImageCase
{
    int letter;
    std::vector<std::pair<int, int>> modes; // (module channel, mode index)
    int scan_rate;
    std::vector<std::pair<int, uint8_t>> bytes;
    bool extended;
};

TEST(TevraK7V, ImageFromTheCurrentModes)
{
    // Channel n owns bytes 4 + n and 25 + n, so channel 2 shows in 6 and 27. Byte 1 is the rate
    // code of the scan rate, 1000 giving 0xC5, except on the 'k' module, which has 0xC1 even at
    // 100. In the 'f' row bytes 15 and 16 hold one bit per channel: channels 3 and 8 give 0x04 +
    // 0x80 = 0x84. Where byte 34 is listed, it is 1 exactly when the extended flag is set.
    const ImageCase cases[] = {
        {'d', {{1, 0}}, 1000, {{1, 0xC5}, {5, 0x10}, {26, 0x0B}, {34, 1}}, true},
        {'d', {{1, 3}}, 2000, {{1, 0xC4}, {5, 0x10}, {26, 0x08}, {34, 0}}, false},
        {'d', {{1, 6}}, 4000, {{5, 0x30}, {26, 0x04}, {34, 1}, {22, 0xF2}, {23, 0x20}}, true},
        {'d', {{2, 4}, {4, 12}}, 500, {{6, 0x60}, {27, 0x04}, {8, 0x10}, {29, 0x08}}, true},
        {'f', {{3, 15}, {8, 16}}, 100, {{15, 0x84}, {16, 0x84}, {4, 0x13}, {12, 0x10}, {33, 0x08}, {7, 0x60}}, false},
        {'k', {{2, 4}}, 100, {{1, 0xC1}, {33, 16}, {29, 0x08}, {32, 0x08}, {6, 0x10}, {27, 0x08}}, false},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        std::vector<CAnalogInChannel> inputs(2);
        std::vector<CDacChannel> outputs;
        CTevraK7VDev module(0, c.letter, nullptr);
        // At 1000 the audio decimation is 16, the value expected in byte 33 of the 'k' row; the
        // 'f' row keeps the default 0x08 there.
        module.m_acquisition_speed = 1000.0f;
        module.ConfigureChannels(&inputs, &outputs);
        // Modes can be chosen only once ConfigureChannels has added the channels, and must be
        // chosen before PreStartSetup, which builds the image from them. With two host inputs in
        // front, channel 1 is at index 2.
        for (const auto& mode : c.modes)
            ASSERT_EQ(inputs[static_cast<size_t>(1 + mode.first)].SetCurrentChannelMode(mode.second), 0);
        EXPECT_EQ(module.PreStartSetup(c.scan_rate, 1000, &inputs, &outputs, 0, 0), 0);
        for (const auto& byte : c.bytes)
            EXPECT_EQ(module.m_cmd_block[byte.first], byte.second) << byte.first;
        EXPECT_EQ(module.m_extended_code, c.extended);
    }
}

// Byte 4 once set for a resistance mode stays; the masks are rebuilt at every preparation.
TEST(TevraK7V, ResistanceModeByteIsSticky)
{
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    CTevraK7VDev module(0, 'f', nullptr);
    module.ConfigureChannels(&inputs, &outputs);
    // Index 2 is the module's third channel, hence bit 2, 0x04, in the mask.
    inputs[2].SetCurrentChannelMode(15);
    module.PreStartSetup(1000, 1000, &inputs, &outputs, 0, 0);
    EXPECT_EQ(module.m_cmd_block[15], 0x04);
    EXPECT_EQ(module.m_cmd_block[4], 0x13);
    // Going back to an ordinary mode clears both masks, but byte 4 keeps 0x13 from the earlier
    // preparation.
    inputs[2].SetCurrentChannelMode(0);
    module.PreStartSetup(1000, 1000, &inputs, &outputs, 0, 0);
    EXPECT_EQ(module.m_cmd_block[15], 0x00);
    EXPECT_EQ(module.m_cmd_block[16], 0x00);
    EXPECT_EQ(module.m_cmd_block[4], 0x13);
    // Configuring anew puts byte 4 back to the value this kind starts with.
    module.ConfigureChannels(&inputs, &outputs);
    EXPECT_EQ(module.m_cmd_block[4], 0x00);
}

// A channel without a current mode keeps the bytes it was configured with.
TEST(TevraK7V, AChannelWithoutAModeKeepsItsBytes)
{
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    CTevraK7VDev module(0, 'd', nullptr);
    module.ConfigureChannels(&inputs, &outputs);
    inputs[1].SetNumChModes(1, 0); // emptied: no mode is current
    EXPECT_EQ(module.PreStartSetup(1000, 1000, &inputs, &outputs, 0, 0), 0);
    // Bytes 6 and 27 belong to the second channel, the one emptied above. The preparation passes
    // over it and still returns 0.
    EXPECT_EQ(module.m_cmd_block[6], 0x60);
    EXPECT_EQ(module.m_cmd_block[27], 0x08);
}

// For the tests that need a host to receive the frame; the plain tests above work on the image
// alone. Each test opens its own link and closes it before the base fixture is torn down.
class TevraK7VFrame : public hosttest::ModuleHostTest
{
};

TEST_F(TevraK7VFrame, TheHostSeesTheImageInOneFrame)
{
    AddHost(28);
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    CTevraK7VDev module(2, 'd', &usb);
    module.ConfigureChannels(&inputs, &outputs);
    // Cleared after opening and configuring, so that what follows counts the traffic of the
    // preparation alone.
    ClearLog();
    module.PreStartSetup(1000, 1000, &inputs, &outputs, 0, 0);
    // The index 0x0202 is built as for relayed commands, port 2 * 256 + 2, but the second numbers
    // differ from the 0x408 and 0x608 used there. No request 103 follows, as the image has no
    // answer to fetch.
    EXPECT_EQ(Requests(), (std::vector<wiredtest::Req>{{104, 0xA323, 0x0202, 8}, {105, 0x0623, 0x0202, 8}}));
    EXPECT_EQ(m_pauses, std::vector<int>{1});
    const std::vector<SimModuleHostUnit::RelayFrame> frames = m_sim->GetRelayFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].consistent);
    EXPECT_EQ(frames[0].port, 2);
    // The image goes out byte for byte, first 64 bytes only.
    EXPECT_EQ(frames[0].block, std::vector<uint8_t>(module.m_cmd_block, module.m_cmd_block + 64));
    usb.CloseUsbDev();
}

TEST_F(TevraK7VFrame, AShortHostListRaisesBeforeSending)
{
    AddHost(28);
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    std::vector<CAnalogInChannel> inputs;
    std::vector<CDacChannel> outputs;
    CTevraK7VDev module(0, 'e', &usb);
    module.ConfigureChannels(&inputs, &outputs);
    // The 'e' module added eight channels; cutting the list to five leaves its last three indices
    // pointing past the end.
    inputs.resize(5);
    ClearLog();
    // The missing channel is found while the image is being built, before request 104, so the host
    // never sees a frame that was begun and not finished.
    EXPECT_THROW(module.PreStartSetup(1000, 1000, &inputs, &outputs, 0, 0), std::out_of_range);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(m_sim->GetRelayFrames().empty());
    usb.CloseUsbDev();
}

} // namespace
