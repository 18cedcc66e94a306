// The channel tables, names, fixed settings and register-image defaults that the
// analog-front-end drivers build (emulated units: no USB at all).
#include "AfeTableCheck.h"
#include "AfeTestBench.h"

#include "CChannelMode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using wiredtest::MakeAfeDriver;

using wiredtest::Joined;
using wiredtest::Row;

// The full-scale count of a 24-bit converter, 2^24 - 1. A float holds it exactly, so the tables
// lose nothing by storing it as one.
constexpr float F24 = 16777215.0f;
// The largest positive 24-bit word shifted up by eight bits. It is a multiple of 128, the float
// spacing in this range, and so also exact.
constexpr float FEEG = 2147483392.0f; // 0x7FFFFF00

// Columns five to eight of a row are two calibration points, each a value followed by its raw
// count. Here 1 lies at 8388610 and 0 at 8388608, so one unit is two counts and the limit of 1200
// falls at raw 8391008.
const std::vector<Row> RESPIRATION = {
    {"Respiration ", "#", 1200, -1200, 1, 8388610, 0, 8388608, 1, 0x0010, 100, 30, 0, 107},
};
const std::vector<Row> VOLTAGES = {
    {"200mV", "mV", 200, -200, 200, F24, -200, 0, 4, 0x0060, 0, 10000, 0, 0},
    {"400mV", "mV", 400, -400, 400, F24, -400, 0, 5, 0x0000, 0, 10000, 0, 0},
    {"800mV", "mV", 800, -800, 800, F24, -800, 0, 6, 0x0030, 0, 10000, 0, 0},
    {"1200mV", "mV", 1200, -1200, 1200, F24, -1200, 0, 7, 0x0020, 0, 10000, 0, 0},
    {"2400mV", "mV", 2400, -2400, 2400, F24, -2400, 0, 8, 0x0010, 0, 10000, 0, 0},
};

// Joined puts the ECG row first, so the plain voltage ranges start at mode 1 here and at mode 3 in
// the Tamrel table. VOLTAGES has to stay defined above both, because objects in one source file
// are initialized in the order of their definitions.
const std::vector<Row> NESBRA_AMPLIFIER =
    Joined({{"ECG", "mV", 200, -200, 200, F24, -200, 0, 4, 0x0060, 700, 250, 1, 101}}, VOLTAGES);
const std::vector<Row> TAMREL_AMPLIFIER = Joined(
    {
        {"ECG", "mV", 200, -200, 200, F24, -200, 0, 4, 0x0060, 700, 25, 1, 101},
        {"EMG", "mV", 200, -200, 200, F24, -200, 0, 4, 0x0060, 7000, 500, 0, 101},
        {"EOG", "mV", 200, -200, 200, F24, -200, 0, 4, 0x0060, 0, 35, 0, 101},
    },
    VOLTAGES);
// The voltage rows swap the signs of the two calibration values: raw 0 reads +200 mV and full
// scale reads -200 mV. The last row also falls with the count, from 1 at 8388608 to 0 at 9109504.
const std::vector<Row> TAMREL_FOURTH = {
    {"200mV", "mV", 200, -200, -200, F24, 200, 0, 4, 0x0060, 0, 10000, 0, 0},
    {"400mV", "mV", 400, -400, -400, F24, 400, 0, 5, 0x0000, 0, 10000, 0, 0},
    {"800mV", "mV", 800, -800, -800, F24, 800, 0, 6, 0x0030, 0, 10000, 0, 0},
    {"1200mV", "mV", 1200, -1200, -1200, F24, 1200, 0, 7, 0x0020, 0, 10000, 0, 0},
    {"2400mV", "mV", 2400, -2400, -2400, F24, 2400, 0, 8, 0x0010, 0, 10000, 0, 0},
    {"EM-640", "#", 25, -25, 1, 8388608, 0, 9109504, 1, 0x0810, 0, 10000, 2, 106},
};
// The value limits of 180 are narrower than the calibration, which puts 187.5 at the full-scale
// word. The second point is 0 at raw 0, so negative words mirror positive ones.
const std::vector<Row> EEG_BANDS = {
    {"DC-250Hz", "mV", 180, -180, 187.5f, FEEG, 0, 0, 1, 0x0000, 0, 25000, 0, 101},
    {"0.5-30Hz", "mV", 180, -180, 187.5f, FEEG, 0, 0, 1, 0x0000, 500, 30, 0, 101},
};
const std::vector<Row> EEG_FIRST =
    Joined(EEG_BANDS, {{"Lead OFF All Channels", "kohm", 180, -180, 23437.5f, FEEG, 0, 0, 1, 1, 0, 10000, 0, 103}});
const std::vector<Row> EEG_OTHERS =
    Joined(EEG_BANDS, {{"Lead OFF", "kohm", 180, -180, 23437.5f, FEEG, 0, 0, 1, 1, 0, 10000, 0, 103}});
const std::vector<Row> EEG_GSR = {{"GSR", "kohm", 180, -180, 833.333f, FEEG, 0, 0, 1, 1, 0, 10, 0, 101}};
const std::vector<Row> EEG_EM = {{"EM", "V", 180, -180, 2, FEEG, 0, 0, 1, 0, 0, 10000, 0, 101}};

struct ModelTables
{
    int model;
    const char* name;
    // Pointers to the tables above, one per input in channel order. Inputs with the same modes
    // share one table, and the tables outlive every list because they have static storage.
    std::vector<const std::vector<Row>*> inputs;
};

std::vector<ModelTables> AllModels()
{
    std::vector<ModelTables> models = {
        {35, "Nesbra", {&RESPIRATION, &NESBRA_AMPLIFIER, &NESBRA_AMPLIFIER, &NESBRA_AMPLIFIER}},
        {500, "Tamrel", {&RESPIRATION, &TAMREL_AMPLIFIER, &TAMREL_AMPLIFIER, &TAMREL_FOURTH}},
        {29, "ZV-EEG", {&EEG_FIRST}},
    };
    // Adds 21 inputs to the one already in the list; with the two pushed after the loop the EEG
    // model has 24. The index 2 relies on the EEG entry staying third in the initializer.
    for (int k = 1; k < 22; ++k)
        models[2].inputs.push_back(&EEG_OTHERS);
    models[2].inputs.push_back(&EEG_GSR);
    models[2].inputs.push_back(&EEG_EM);
    return models;
}

// Every row and column of every input's table, the first row current.
TEST(AfeTables, EveryModeOfEveryInput)
{
    for (const ModelTables& expected : AllModels()) {
        SCOPED_TRACE(expected.name);
        auto device = MakeAfeDriver(expected.model, -1, expected.model);
        EXPECT_EQ(device->GetDeviceName(), expected.name);
        // Stops the test on a wrong count, since the loop below indexes the channels by the
        // expected size.
        ASSERT_EQ(device->m_analog_channels.size(), expected.inputs.size());
        for (size_t input = 0; input < expected.inputs.size(); ++input) {
            SCOPED_TRACE(input);
            wiredtest::ExpectRows(device->m_analog_channels[input], *expected.inputs[input]);
        }
    }
}

// Copies the plain array into a std::array, so that one comparison covers all 65 bytes and a
// failure prints them.
std::array<uint8_t, 65> ImageOf(const CzvoAfeDevice& device)
{
    std::array<uint8_t, 65> image{};
    std::copy(std::begin(device.m_register_image), std::end(device.m_register_image), image.begin());
    return image;
}

// The expected image of the two ECG models, which differ only in bytes 24 and 25. Bytes not set
// here are expected to be zero, byte 64 included.
std::array<uint8_t, 65> EcgImage(uint8_t terminal_a, uint8_t terminal_b)
{
    std::array<uint8_t, 65> image{};
    const uint8_t head[] = {0x00, 0xC3, 0x22, 0xCE, 0x03};
    std::copy(std::begin(head), std::end(head), image.begin());
    for (int k = 5; k <= 12; ++k)
        image[k] = 0x60;
    image[20] = 0x0F;
    image[22] = 0xF2;
    image[23] = 0x20;
    image[24] = terminal_a;
    image[25] = terminal_b;
    for (int k = 26; k <= 33; ++k)
        image[k] = 0x08;
    return image;
}

// Shares bytes 4 to 12 and byte 20 with the ECG image, but bytes 22 to 33 stay zero.
std::array<uint8_t, 65> EegImage()
{
    std::array<uint8_t, 65> image{};
    const uint8_t head[] = {0x00, 0x95, 0xC2, 0x65, 0x03};
    std::copy(std::begin(head), std::end(head), image.begin());
    for (int k = 5; k <= 12; ++k)
        image[k] = 0x60;
    image[20] = 0x0F;
    return image;
}

// The settings and image of each model, whatever the model argument; the spare byte is
// cleared with the image.
TEST(AfeTables, SettingsAndImageDefaultsForAnyModelArgument)
{
    const struct
    {
        int model;
        std::array<uint8_t, 65> image;
        int sync_family;
        float max_speed, single_rate, chain_rate;
    } cases[] = {
        {35, EcgImage(0x0A, 0xE3), 0, 1000, 4000, 1000},
        {500, EcgImage(0x08, 0xD1), 0, 1000, 4000, 1000},
        {29, EegImage(), 2, 500, 500, 500},
    };
    for (const auto& c : cases) {
        // 0 and -1 name none of the models, so equal results show that the settings come from the
        // driver's own type and not from the argument.
        for (int argument : {c.model, 0, -1}) {
            SCOPED_TRACE(testing::Message() << c.model << " built as " << argument);
            auto device = MakeAfeDriver(c.model, -1, argument);
            // Spoils one byte that must become zero and one that must become 0x03. Without this,
            // an initialization that left the image alone would still pass.
            device->m_register_image[64] = 0x5A;
            device->m_register_image[4] = 0x13;
            EXPECT_EQ(device->CommonInitialization(argument), 0);
            EXPECT_EQ(ImageOf(*device), c.image);
            wiredtest::ExpectSamplingTable(*device,
                                           {c.sync_family, 4, 0, 0, c.max_speed, c.single_rate, c.chain_rate, false});
            EXPECT_EQ(device->m_start_value, 1);
            EXPECT_EQ(device->m_bytes_per_sec, 100);
            EXPECT_TRUE(device->m_dac_channels.empty());
            EXPECT_TRUE(device->m_din_channels.empty());
        }
    }
}

// A second run rebuilds the same tables on exactly the model's inputs, whatever the list
// held, and puts every input back on its first mode.
TEST(AfeTables, RebuildKeepsExactlyTheModelsInputs)
{
    const struct
    {
        // The sizes before the second run cover lists that are too long (6 for 4, 30 for 24) and
        // too short (1 for 4).
        int model;
        size_t before;
        size_t inputs;
    } cases[] = {{35, 6, 4}, {500, 1, 4}, {29, 30, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        auto device = MakeAfeDriver(c.model, -1, c.model);
        // Has to come before the resize, which removes input 1 from the Tamrel list. The other two
        // models keep that input on mode 2, so for them the last check shows a real return to mode
        // 0.
        device->m_analog_channels[1].SetCurrentChannelMode(2);
        device->m_analog_channels.resize(c.before);
        device->CommonInitialization(c.model);
        ASSERT_EQ(device->m_analog_channels.size(), c.inputs);
        int modes = 0;
        device->m_analog_channels[1].GetNumGains(modes);
        // The row counts of the tables: three signal rows and five voltages for Tamrel, one and
        // five for Nesbra, two bands and the lead-off row for the EEG.
        EXPECT_EQ(modes, c.model == 500 ? 8 : (c.model == 29 ? 3 : 6));
        EXPECT_EQ(device->m_analog_channels[1].GetCurrentChannelMode(), 0);
    }
}

// The EEG inputs carry their electrode labels, and the first twenty the 10-20 positions.
TEST(AfeTables, EegLabelsAndPositions)
{
    auto device = MakeAfeDriver(29, -1, 29);
    const char* labels[] = {"FP1", "FP2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz", "C4",  "T4",
                            "T5",  "P3",  "Pz", "P4", "T6", "O1", "O2", "Oz", "B1", "B2", "GSR", "EM"};
    for (size_t k = 0; k < 24; ++k)
        EXPECT_EQ(device->m_analog_channels[k].GetLabel(), labels[k]) << k;
    const struct
    {
        size_t input;
        float x, y, z;
    } positions[] = {
        {0, 0.9511f, 0.309f, 0.0001f},
        {1, 0.9511f, -0.3091f, 0.0f},
        {9, 0.0002f, 0.0f, 1.0f},
        {13, -0.6724f, 0.5401f, 0.5045f},
        {19, -1.0f, 0.0f, 0.0f},
        {20, 0, 0, 0},
        {23, 0, 0, 0},
    };
    for (const auto& p : positions) {
        const auto& at = device->m_analog_channels[p.input].GetPosition();
        // Compared exactly, so small residues such as 0.0001 in the table are part of the expected
        // data.
        EXPECT_EQ(at.x, p.x) << p.input;
        EXPECT_EQ(at.y, p.y) << p.input;
        EXPECT_EQ(at.z, p.z) << p.input;
    }
}

// The calibration points in use: the ends of the 24-bit range, the reversed fourth Tamrel
// input, the respiration midpoint and the EEG full-scale word.
TEST(AfeTables, CalibrationAtTheEndsOfTheRange)
{
    const struct
    {
        int model;
        size_t input;
        int mode;
        double raw;
        double value;
    } cases[] = {
        {35, 1, 1, 0, -200},
        {35, 1, 1, 16777215, 200},
        {35, 1, 5, 0, -2400},
        {35, 1, 5, 16777215, 2400},
        {35, 0, 0, 8388608, 0},
        {35, 0, 0, 8388610, 1},
        {500, 3, 0, 0, 200},
        {500, 3, 0, 16777215, -200},
        {500, 1, 3, 0, -200},
        {500, 3, 5, 8388608, 1},
        {500, 3, 5, 9109504, 0},
        {29, 0, 0, 2147483392.0, 187.5},
        {29, 0, 0, -2147483392.0, -187.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " input " << c.input << " mode " << c.mode << " raw " << c.raw);
        auto device = MakeAfeDriver(c.model, -1, c.model);
        CAnalogInChannel& channel = device->m_analog_channels[c.input];
        // Slope and offset belong to the current mode, so the mode is chosen before they are read.
        ASSERT_EQ(channel.SetCurrentChannelMode(c.mode), 0);
        // For the respiration input the slope is 1 / 2 and the offset -4194304, so raw 8388610
        // gives 1.
        const double value = c.raw * channel.GetSlope() + channel.GetOffset();
        // The tolerance is a thousandth of the value but at least 0.001: 2.4 for 2400, and 0.001
        // where 0 is expected.
        EXPECT_NEAR(value, c.value, 1e-3 * std::max(1.0, std::abs(c.value)));
    }
}

} // namespace
