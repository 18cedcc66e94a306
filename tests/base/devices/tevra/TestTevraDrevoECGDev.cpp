// The Drevo transmitters: kinds by letter with and without the held keys, their modes, the
// register image by speed, recorded set and modes, the questions to a found transmitter, the
// receiver-only warning, and the frame the host unit sees.
#include "../baseunits/ModuleHostTestBench.h"
#include "CTevraDrevoECGDev.h"
#include "ModuleChannelSupport.h"

#include "CKeyStateQuery.h"
#include "CUSB.h"
#include "CZvoMessageHook.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using moduletest::ModeNames;
using wiredtest::Req;

struct DrevoBox
{
    std::string text;
    std::string caption;
    long style;
};

class TevraDrevo : public hosttest::ModuleHostTest
{
protected:
    void SetUp() override
    {
        hosttest::ModuleHostTest::SetUp();
        // The hook answers wxOK itself and keeps the text. It holds this, so TearDown removes it
        // before the fixture goes away.
        CZvoMessageHook::Install([this](const wxString& text, const wxString& caption, long style) {
            m_boxes.push_back({text.ToStdString(), caption.ToStdString(), style});
            return wxOK;
        });
    }
    void TearDown() override
    {
        CZvoMessageHook::Uninstall();
        hosttest::ModuleHostTest::TearDown();
    }

    // Shift and Control held, or only the keys given.
    static void HoldKeys(bool shift, bool control)
    {
        // Any key other than Shift and Control is reported as not held. The module adds the
        // acceleration axes only when both are down, so a test can also hold one of them.
        CKeyStateQuery::Set(
            [shift, control](wxKeyCode key) { return (key == WXK_SHIFT && shift) || (key == WXK_CONTROL && control); });
    }

    // A module of a letter configured after `before` host channels, without a link.
    std::unique_ptr<CTevraDrevoECGDev> Configured(int letter, int port = 0, size_t before = 0)
    {
        // Replaces the list of an earlier call, so only the module configured last has its
        // channels in m_inputs. The module appends its own behind the blank ones; with 3 of those
        // its first channel is 3.
        m_inputs.assign(before, CAnalogInChannel());
        auto module = std::make_unique<CTevraDrevoECGDev>(port, letter, nullptr);
        module->ConfigureChannels(&m_inputs, &m_outputs);
        return module;
    }

    std::vector<std::string> Labels(size_t from = 0) const
    {
        std::vector<std::string> labels;
        for (size_t k = from; k < m_inputs.size(); ++k)
            labels.push_back(m_inputs[k].GetLabel().ToStdString());
        return labels;
    }

    std::vector<CAnalogInChannel> m_inputs;
    std::vector<CDacChannel> m_outputs;
    std::vector<DrevoBox> m_boxes;
};

using DrevoLabels = std::vector<std::string>;

struct DrevoKindCase
{
    int letter;
    const char* name;
    DrevoLabels plain;     // no keys held
    DrevoLabels with_keys; // Shift and Control held
    // True for the kinds with B1 but neither R nor B2; the held keys do not change it.
    bool single;
};

const char* const DREVO_RECEIVER_ONLY = " only without Transmitter";

// Letters come in pairs from 'o' on: the even offset is a receiver with its transmitter, the odd
// one a receiver alone, with the same channels. For 'r' the offset is 3 and 3 % 2 is 1, so the
// name gets the suffix and one box appears; 'q' at offset 2 gets neither.
TEST_F(TevraDrevo, KindsByLetterWithAndWithoutTheHeldKeys)
{
    const DrevoLabels ecg = {"R", "B1"};
    const DrevoLabels ecga = {"R", "B1", "Ax", "Ay", "Az"};
    const DrevoLabels b1 = {"B1"};
    const DrevoLabels b1a = {"B1", "Ax", "Ay", "Az"};
    const DrevoLabels b2 = {"B1", "B2"};
    const DrevoLabels b2a = {"B1", "B2", "Ax", "Ay", "Az"};
    const DrevoKindCase cases[] = {
        {'o', "TevraD-ECG", ecg, ecga, false},   {'p', "TevraD-ECG", ecg, ecga, false},
        {'q', "TevraD-ECGA", ecga, ecga, false}, {'r', "TevraD-ECGA", ecga, ecga, false},
        {'s', "TevraD-B1", b1, b1a, true},       {'t', "TevraD-B1", b1, b1a, true},
        {'u', "TevraD-B2", b2, b2a, false},      {'v', "TevraD-B2", b2, b2a, false},
        {'w', "TevraD-B1A", b1a, b1a, true},     {'x', "TevraD-B1A", b1a, b1a, true},
        {'y', "TevraD-B2A", b2a, b2a, false},    {'z', "TevraD-B2A", b2a, b2a, false},
    };
    for (const DrevoKindCase& c : cases) {
        for (int port : {0, 1}) {
            for (bool held : {false, true}) {
                SCOPED_TRACE(testing::Message() << static_cast<char>(c.letter) << " port " << port << " keys " << held);
                HoldKeys(held, held);
                m_boxes.clear();
                const auto module = Configured(c.letter, port, 3);
                const bool receiver_only = (c.letter - 'o') % 2 == 1;
                EXPECT_EQ(CTevraDrevoECGDev::IsReceiverOnly(c.letter), receiver_only);
                EXPECT_EQ(module->m_name, std::string(c.name) + (receiver_only ? DREVO_RECEIVER_ONLY : ""));
                EXPECT_EQ(m_boxes.size(), receiver_only ? 1u : 0u);
                const DrevoLabels& expected = held ? c.with_keys : c.plain;
                EXPECT_EQ(module->m_first_channel, 3);
                EXPECT_EQ(module->m_num_channels, static_cast<int>(expected.size()));
                DrevoLabels labels;
                for (const std::string& label : expected)
                    labels.push_back("i" + std::to_string(port + 1) + " " + label);
                EXPECT_EQ(Labels(3), labels);
                EXPECT_EQ(module->m_single_biopotential, c.single);
                EXPECT_EQ(module->m_battery_level, -1);
                EXPECT_TRUE(module->m_is_DREVO_wireless_device);
            }
        }
    }
    // Shift alone, or Control alone, is not the held keys.
    HoldKeys(true, false);
    EXPECT_EQ(Configured('o')->m_num_channels, 2);
    HoldKeys(false, true);
    EXPECT_EQ(Configured('u')->m_num_channels, 2);
    // A letter outside the range is an ECG.
    HoldKeys(false, false);
    // In C++ ('d' - 'o') % 2 is -11 % 2, which is -1 and not 1, so by the formula of the loop
    // above such a letter is not receiver-only either, and the name has no suffix.
    EXPECT_EQ(Configured('d')->m_name, "TevraD-ECG");
}

TEST_F(TevraDrevo, TheDefaultsOfTheImage)
{
    // The image is read straight after ConfigureChannels, so these are the values before any
    // PreStartSetup. Bytes 3, 4 and 5 are still 0 here and get their values from the speed and the
    // recorded set.
    const auto module = Configured('q');
    const std::pair<int, uint8_t> bytes[] = {
        {0, 0x1C},  {1, 0x53},  {2, 0x03},  {3, 0},     {4, 0},  {5, 0},     {6, 0x03},  {7, 0xA0},
        {8, 0x10},  {9, 0x60},  {10, 0x60}, {11, 0x20}, {12, 0}, {13, 0},    {14, 0xC2}, {15, 0x07},
        {16, 0x04}, {17, 0x06}, {18, 0x06}, {19, 0},    {20, 0}, {21, 0x3F}, {22, 0},    {23, 0x08},
        {24, 0x34}, {25, 0},    {26, 0x01}, {27, 0},    {40, 0}, {63, 0},    {64, 0},
    };
    for (const auto& byte : bytes)
        EXPECT_EQ(module->m_cmd_block[byte.first], byte.second) << byte.first;
}

struct DrevoModeCase
{
    size_t channel;
    int mode;
    const char* name;
    const char* unit;
    int high_pass;
    int low_pass;
    unsigned options;
    int type;
    unsigned code;
    // raw → value of the linear reading
    std::vector<std::pair<double, double>> readings;
};

TEST_F(TevraDrevo, ModesAndTheirReadings)
{
    HoldKeys(false, false);
    // The returned module is destroyed at once, but its channels R and B1 stay in the list as
    // inputs 0 and 1. The second module then appends B1, B2 and the three axes to the same list,
    // which makes inputs 2 to 6.
    Configured('o');
    const auto b2_module = std::make_unique<CTevraDrevoECGDev>(1, 'y', nullptr);
    b2_module->ConfigureChannels(&m_inputs, &m_outputs);
    ASSERT_EQ(m_inputs.size(), 7u);
    EXPECT_EQ(ModeNames(m_inputs[0]), (std::vector<std::string>{"Respiration "}));
    const std::vector<std::string> bio = {"25mV", "50mV", "ECG", "25 ADC"};
    EXPECT_EQ(ModeNames(m_inputs[1]), bio);
    EXPECT_EQ(ModeNames(m_inputs[2]), bio);
    EXPECT_EQ(ModeNames(m_inputs[3]), bio);
    EXPECT_EQ(ModeNames(m_inputs[4]), (std::vector<std::string>{"AccX", "AccX_ADC"}));
    EXPECT_EQ(ModeNames(m_inputs[5]), (std::vector<std::string>{"AccY", "AccY_ADC"}));
    EXPECT_EQ(ModeNames(m_inputs[6]), (std::vector<std::string>{"AccZ", "AccZ_ADC"}));
    // The first mode of each channel is its default.
    for (size_t k = 0; k < m_inputs.size(); ++k)
        EXPECT_EQ(m_inputs[k].GetDefaultName(), ModeNames(m_inputs[k])[0]) << k;
    // Two readings fix a straight line. For the 50 mV scale the slope is -100 / 65535, so the
    // middle 32767.5 reads 0; for acceleration it is 16 / 65536, so 49152 reads 49152 / 4096 - 8 =
    // 4.
    const DrevoModeCase cases[] = {
        {0, 0, "Respiration ", "#", 100, 10, 0, 111, 0x0010, {}},
        // The "25mV" mode is the "50mV" mode; raw 0 is the positive end.
        {1, 0, "25mV", "mV", 0, 10000, 0, 0, 0x0660, {{0, 50}, {65535, -50}, {32767.5, 0}}},
        {1, 1, "50mV", "mV", 0, 10000, 0, 0, 0x0660, {{0, 50}, {65535, -50}}},
        {1, 2, "ECG", "mV", 500, 35, 1, 101, 0x0560, {{0, 25}, {65535, -25}}},
        {1, 3, "25 ADC", "#", 0, 10000, 0, 0, 0x0560, {{0, 0}, {1234, 1234}}},
        // The second biopotential's ECG has no high-pass.
        {3, 2, "ECG", "mV", 0, 35, 1, 101, 0x0560, {{0, 25}, {65535, -25}}},
        {4, 0, "AccX", "g", 0, 10000, 0, 110, 0, {{0, -8}, {32768, 0}, {65536, 8}}},
        {5, 1, "AccY_ADC", "ADC", 0, 10000, 0, 110, 0, {{0, 0}, {40000, 40000}}},
        {6, 0, "AccZ", "g", 0, 10000, 0, 110, 0, {{49152, 4}}},
    };
    for (const DrevoModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.name);
        CAnalogInChannel& channel = m_inputs[c.channel];
        ASSERT_EQ(channel.SetCurrentChannelMode(c.mode), 0);
        // Must follow the choice of the mode, because slope and offset are worked out from the
        // current one and the readings below use them.
        channel.CalcSlopeOffset();
        const CChannelMode* mode = channel.GetChannelInfoPointer(-1);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->m_name, c.name);
        EXPECT_EQ(mode->m_unit, c.unit);
        EXPECT_EQ(mode->m_hp_filter, c.high_pass);
        EXPECT_EQ(mode->m_options, c.options);
        EXPECT_EQ(mode->m_mode_type, c.type);
        EXPECT_EQ(mode->m_usb_code, c.code);
        for (const auto& reading : c.readings)
            EXPECT_NEAR(moduletest::ValueOf(channel, reading.first), reading.second, 1e-3) << reading.first;
    }
    // The respiration calibration: (raw - 8388608) / 2.
    ASSERT_EQ(m_inputs[0].SetCurrentChannelMode(0), 0);
    m_inputs[0].CalcSlopeOffset();
    // With slope 0.5 and offset -4194304, which is -8388608 / 2, raw 8388608 reads 0 and raw
    // 8388610 reads 1.
    EXPECT_FLOAT_EQ(m_inputs[0].GetSlope(), 0.5f);
    EXPECT_FLOAT_EQ(m_inputs[0].GetOffset(), -4194304.0f);
}

struct DrevoSpeedCase
{
    int speed;
    uint8_t byte6;
    uint8_t byte3;
    uint8_t byte5;
    uint8_t byte21;
};

// The rows change at 1000, 500 and 200, and each limit belongs to the faster row: 500 gives byte 6
// the value 2, while 499 gives 1. Speeds below 200 use the last row, including 0 and -1.
TEST_F(TevraDrevo, SpeedRowsAcrossEachBoundary)
{
    const DrevoSpeedCase cases[] = {
        {5000, 3, 20, 6, 0x6F}, {1000, 3, 20, 6, 0x6F}, {999, 2, 10, 5, 0x6F},
        {500, 2, 10, 5, 0x6F},  {499, 1, 4, 4, 0x4F},   {200, 1, 4, 4, 0x4F},
        {199, 0, 2, 3, 0x3F},   {0, 0, 2, 3, 0x3F},     {-1, 0, 2, 3, 0x3F},
    };
    HoldKeys(false, false);
    const auto module = Configured('q');
    for (const DrevoSpeedCase& c : cases) {
        SCOPED_TRACE(c.speed);
        // Everything recorded: acceleration is recorded, and byte 4 counts five channels.
        EXPECT_EQ(module->PreStartSetup(0, c.speed, &m_inputs, &m_outputs, 0x1F, 0), 0);
        EXPECT_EQ(module->m_cmd_block[6], c.byte6);
        EXPECT_EQ(module->m_cmd_block[3], c.byte3);
        EXPECT_EQ(module->m_cmd_block[5], c.byte5);
        EXPECT_EQ(module->m_cmd_block[21], c.byte21);
        // Recorded channels times byte 3 times 2: at speed 1000 this is 5 * 20 * 2 = 200, at 500
        // it is 100. The largest value still fits in one byte.
        EXPECT_EQ(module->m_cmd_block[4], 5 * c.byte3 * 2);
        EXPECT_EQ(module->m_cmd_block[2], 0x1F);
    }
}

struct DrevoImageCase
{
    const char* what;
    int letter;
    size_t before;                          // host channels ahead of the module
    // Channel numbers here count from the module's own first channel, whereas the recorded bits
    // below count from input 0 of the host.
    std::vector<std::pair<int, int>> modes; // (module channel, mode index)
    uint64_t recorded;                      // bits of the host's inputs
    int speed;
    std::vector<std::pair<int, uint8_t>> bytes;
};

TEST_F(TevraDrevo, ImageFromRecordedSetAndModes)
{
    // Byte 2 has a fixed bit per signal, whatever the position in the module: R 0x01, B1 0x02, Ax
    // 0x04, Ay 0x08. A B1 module with its channel 0 recorded therefore gives 0x02 and not 0x01.
    // Without a recorded R, bytes 9 and 14 are 0x61 and 0x02 instead of 0x60 and 0xC2. A recorded
    // axis adds bits to byte 21: 0x6F at speed 1000, against 0x0F without one.
    const DrevoImageCase cases[] = {
        {"B1 in ECG",
         's',
         0,
         {{0, 2}},
         0x1,
         1000,
         {{2, 0x02}, {9, 0x61}, {10, 0x60}, {14, 0x02}, {17, 0x05}, {18, 0x05}, {21, 0x0F}, {4, 40}}},
        {"B1A with only Ax", 'w', 0, {}, 0x2, 1000, {{2, 0x04}, {9, 0x61}, {21, 0x6F}, {4, 40}, {14, 0x02}}},
        {"B1A with only Ay, slow", 'w', 0, {}, 0x4, 100, {{2, 0x08}, {9, 0x61}, {21, 0x3F}, {4, 4}}},
        {"ECG, R and B1 in 50mV",
         'o',
         0,
         {{1, 1}},
         0x3,
         1000,
         {{2, 0x03}, {3, 20}, {4, 80}, {6, 3}, {9, 0x60}, {14, 0xC2}, {17, 0x00}, {10, 0x60}, {18, 0x06}, {21, 0x0F}}},
        {"ECG without R", 'o', 0, {}, 0x2, 1000, {{2, 0x02}, {9, 0x61}, {14, 0x02}, {4, 40}}},
        {"B2, B1 in 50mV and B2 in ECG", 'u', 0, {{0, 1}, {1, 2}}, 0x3, 500, {{17, 0x06}, {18, 0x05}, {10, 0x60}}},
        {"nothing recorded", 'q', 0, {}, 0, 1000, {{2, 0}, {4, 0}, {9, 0x61}, {14, 0x02}, {21, 0x0F}}},
        {"ECGA after eight host inputs",
         'q',
         8,
         {},
         0x1F00,
         500,
         {{2, 0x1F}, {4, 100}, {9, 0x60}, {14, 0xC2}, {21, 0x6F}}},
        // Host inputs 0 to 7 recorded do not count for a module behind them.
        {"host inputs only", 'o', 8, {}, 0xFF, 1000, {{2, 0}, {4, 0}, {9, 0x61}}},
        // Inputs 64 and above are outside the recorded set: not recorded.
        {"ECGA across input 64",
         'q',
         62,
         {},
         ~uint64_t(0),
         1000,
         {{2, 0x03}, {4, 80}, {9, 0x60}, {14, 0xC2}, {21, 0x0F}}},
    };
    HoldKeys(false, false);
    for (const DrevoImageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // For the module behind 62 host inputs, R and B1 are inputs 62 and 63 and the axes 64 to
        // 66. Only two channels then count as recorded although every bit is set, so byte 4 is 2 *
        // 20 * 2 = 80.
        const auto module = Configured(c.letter, 0, c.before);
        for (const auto& mode : c.modes)
            ASSERT_EQ(m_inputs[c.before + static_cast<size_t>(mode.first)].SetCurrentChannelMode(mode.second), 0);
        // Bytes 17 and 18 take the high byte of the mode codes of the module's first two channels.
        // In the B2 case 50mV has 0x0660 and ECG 0x0560, giving 0x06 and 0x05. In the ECG module
        // channel 0 is the respiration with 0x0010, hence byte 17 is 0x00. A single-biopotential
        // module uses byte 17 for byte 18 too.
        EXPECT_EQ(module->PreStartSetup(0, c.speed, &m_inputs, &m_outputs, c.recorded, 0), 0);
        for (const auto& byte : c.bytes)
            EXPECT_EQ(module->m_cmd_block[byte.first], byte.second) << byte.first;
        EXPECT_EQ(module->m_cmd_block[0], 0x1C);
        EXPECT_EQ(module->m_cmd_block[1], 0x53);
    }
}

// A preparation changes only its bytes; a byte whose condition does not apply keeps the
// value of the previous run; the next channel set-up writes the defaults again.
TEST_F(TevraDrevo, APreparationKeepsTheBytesItDoesNotSet)
{
    HoldKeys(false, false);
    const auto module = Configured('s');
    ASSERT_EQ(m_inputs[0].SetCurrentChannelMode(2), 0);
    // Marks two bytes with values of the test's own, so that a preparation which rebuilt the whole
    // image would be noticed.
    module->m_cmd_block[1] = 0x99;
    module->m_cmd_block[30] = 0x42;
    module->PreStartSetup(0, 1000, &m_inputs, &m_outputs, 0x1, 0);
    EXPECT_EQ(module->m_cmd_block[10], 0x60);
    EXPECT_EQ(module->m_cmd_block[18], 0x05);
    // Not recorded now: byte 18 and byte 10 keep what the first run gave them.
    module->m_cmd_block[10] = 0x33;
    module->PreStartSetup(0, 1000, &m_inputs, &m_outputs, 0, 0);
    EXPECT_EQ(module->m_cmd_block[10], 0x33);
    EXPECT_EQ(module->m_cmd_block[18], 0x05);
    EXPECT_EQ(module->m_cmd_block[9], 0x61);
    EXPECT_EQ(module->m_cmd_block[1], 0x99);
    EXPECT_EQ(module->m_cmd_block[30], 0x42);
    // A channel without a current mode leaves byte 17 as it was.
    module->m_cmd_block[17] = 0x77;
    // With this the channel has no current mode to take a code from. Byte 18 still becomes 0x77,
    // because a single-biopotential module copies byte 17 into it.
    m_inputs[0].SetNumChModes(1, 0);
    module->PreStartSetup(0, 1000, &m_inputs, &m_outputs, 0x1, 0);
    EXPECT_EQ(module->m_cmd_block[17], 0x77);
    EXPECT_EQ(module->m_cmd_block[18], 0x77);
    // The list is emptied first because ConfigureChannels appends. The marks 0x99 and 0x42 are
    // gone afterwards, so it rewrites bytes that PreStartSetup leaves alone.
    m_inputs.clear();
    module->ConfigureChannels(&m_inputs, &m_outputs);
    EXPECT_EQ(module->m_cmd_block[1], 0x53);
    EXPECT_EQ(module->m_cmd_block[30], 0);
    EXPECT_EQ(module->m_cmd_block[17], 0x06);
}

TEST_F(TevraDrevo, AShortHostListRaisesBeforeSending)
{
    AddHost(28);
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    CTevraDrevoECGDev module(0, 'p', &usb);
    module.ConfigureChannels(&m_inputs, &m_outputs);
    m_inputs.resize(1);
    ClearLog();
    // The module has two channels but the list now holds one, so looking up the second throws. The
    // image is finished before the first request, and the exception therefore leaves the unit with
    // no partly sent frame.
    EXPECT_THROW(module.PreStartSetup(0, 1000, &m_inputs, &m_outputs, 0x3, 0), std::out_of_range);
    EXPECT_TRUE(Requests().empty());
    usb.CloseUsbDev();
}

TEST_F(TevraDrevo, TheHostSeesTheImageInOneFrame)
{
    AddHost(28, {'d', 'q'});
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    HoldKeys(false, false);
    CTevraDrevoECGDev module(1, 'q', &usb);
    module.ConfigureChannels(&m_inputs, &m_outputs);
    ClearLog();
    module.PreStartSetup(0, 1000, &m_inputs, &m_outputs, 0x3, 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{104, 0x9C1C, 0x0102, 8}, {105, 0x061C, 0x0102, 8}}));
    EXPECT_EQ(m_pauses, std::vector<int>{1});
    const std::vector<SimModuleHostUnit::RelayFrame> frames = m_sim->GetRelayFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].consistent);
    EXPECT_EQ(frames[0].port, 1);
    // The simulator puts the frame together from the two requests, and its 64 bytes must equal the
    // module's own block after the preparation.
    EXPECT_EQ(frames[0].block, std::vector<uint8_t>(module.m_cmd_block, module.m_cmd_block + 64));
    usb.CloseUsbDev();
}

TEST_F(TevraDrevo, AnEmulatedModuleAsksNothingAndSendsNothing)
{
    HoldKeys(false, false);
    const auto module = Configured('o');
    EXPECT_EQ(module->m_name, "TevraD-ECG");
    EXPECT_EQ(module->m_num_channels, 2);
    EXPECT_EQ(module->m_battery_level, -1);
    EXPECT_EQ(module->PreStartSetup(0, 1000, &m_inputs, &m_outputs, 0x3, 0), 0);
    // One settle pause is all that ConfigureChannels and PreStartSetup record together; the pause
    // of 1 that goes with a sent frame is absent without a link.
    EXPECT_EQ(m_pauses, std::vector<int>{CTevraDrevoECGDev::SETTLE_MS});
}

struct DrevoQuestionCase
{
    const char* what;
    std::vector<uint8_t> version;
    // Answers in order, of which the last one repeats: {200} stays "not ready" for all ten
    // questions.
    std::vector<uint8_t> battery;
    // The version request comes first and counts too: 1 refuses only that, 2 refuses it and the
    // first battery question.
    int refusals; // of request 100, counted from the first question; -1 all
    int battery_questions;
    int waits; // of 110 ms
    int level;
    const char* suffix;
};

// Battery answers from 0 to 100 are taken as the level. 200 means not ready and is asked again, up
// to ten questions in all; 101 ends the questions at once. In both failures the level becomes 404.
// The version bytes are printed last to first as decimal numbers, so {9, 0, 10} becomes "v1009".
TEST_F(TevraDrevo, VersionAndBatteryQuestions)
{
    const DrevoQuestionCase cases[] = {
        {"ready at once", {1, 2, 3}, {85}, 0, 1, 0, 85, ":v321: Battery: 85 pct"},
        {"after two 200s", {1, 2, 3}, {200, 200, 57}, 0, 3, 2, 57, ":v321: Battery: 57 pct"},
        {"ten 200s", {9, 0, 10}, {200}, 0, 10, 10, 404, ":v1009: Battery: 404 pct"},
        {"a 200 after ten questions is not asked",
         {1, 2, 3},
         {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 50},
         0,
         10,
         10,
         404,
         ":v321: Battery: 404 pct"},
        {"100 stands", {1, 2, 3}, {100}, 0, 1, 0, 100, ":v321: Battery: 100 pct"},
        {"101 is no level", {1, 2, 3}, {101}, 0, 1, 0, 404, ":v321: Battery: 404 pct"},
        {"0 stands", {0, 0, 0}, {0}, 0, 1, 0, 0, ":v000: Battery: 0 pct"},
        // A refused version request adds no version; a refused battery request is "not ready".
        {"version refused", {1, 2, 3}, {85}, 1, 1, 0, 85, ": Battery: 85 pct"},
        {"first battery question refused", {1, 2, 3}, {85}, 2, 2, 1, 85, ": Battery: 85 pct"},
        {"every request refused", {1, 2, 3}, {85}, -1, 10, 10, 404, ": Battery: 404 pct"},
    };
    HoldKeys(false, false);
    for (const DrevoQuestionCase& c : cases) {
        SCOPED_TRACE(c.what);
        NewBusWithHost(28, {'d', 'o'});
        m_sim->SetDrevoVersion(1, c.version);
        m_sim->SetBatteryScript(1, c.battery);
        CUSB usb(m_bus);
        ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
        if (c.refusals != 0)
            m_sim->Refuse(100, c.refusals);
        ClearLog();
        // ConfigureChannels appends, so the channels of the previous case must go or the label
        // check would see them too.
        m_inputs.clear();
        CTevraDrevoECGDev module(1, 'o', &usb);
        EXPECT_EQ(module.ConfigureChannels(&m_inputs, &m_outputs), 0);
        EXPECT_EQ(module.m_name, std::string("TevraD-ECG") + c.suffix);
        EXPECT_EQ(module.m_battery_level, c.level);
        std::vector<Req> asked = {{100, 9, 1, 8}};
        for (int k = 0; k < c.battery_questions; ++k)
            asked.push_back({100, 7, 1, 8});
        EXPECT_EQ(Requests(), asked);
        // 50 ms before the questions, 110 ms after every "not ready".
        std::vector<int> pauses = {CTevraDrevoECGDev::SETTLE_MS};
        // A wait follows the tenth failed question as well, so the worst case is 50 + 10 * 110 =
        // 1150 ms.
        pauses.insert(pauses.end(), static_cast<size_t>(c.waits), CTevraDrevoECGDev::BATTERY_WAIT_MS);
        EXPECT_EQ(m_pauses, pauses);
        EXPECT_EQ(Labels(), (DrevoLabels{"i2 R", "i2 B1"}));
        EXPECT_TRUE(m_boxes.empty());
        usb.CloseUsbDev();
    }
}

TEST_F(TevraDrevo, AReceiverWithoutTransmitterWarnsAndAsksNothing)
{
    AddHost(28, {'p'});
    CUSB usb;
    ASSERT_EQ(usb.OpenUsbDev(usbtest::VENDOR, 0), 28);
    ClearLog();
    HoldKeys(false, false);
    // The link is open here, so the missing requests come from the letter 'p' alone. The channels
    // are still created, and the level stays -1 instead of 404, which would mean that the
    // questions had failed.
    CTevraDrevoECGDev module(0, 'p', &usb);
    EXPECT_EQ(module.ConfigureChannels(&m_inputs, &m_outputs), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Warning!!! Only the Drevo Tevra detected.\n Unable to find the transmitter");
    EXPECT_EQ(m_boxes[0].caption, "Message");
    EXPECT_EQ(m_boxes[0].style, wxOK);
    EXPECT_EQ(module.m_name, std::string("TevraD-ECG") + DREVO_RECEIVER_ONLY);
    EXPECT_EQ(module.m_battery_level, -1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(m_pauses.empty());
    EXPECT_EQ(Labels(), (DrevoLabels{"i1 R", "i1 B1"}));
    EXPECT_TRUE(module.m_is_DREVO_wireless_device);
    usb.CloseUsbDev();
}

} // namespace
