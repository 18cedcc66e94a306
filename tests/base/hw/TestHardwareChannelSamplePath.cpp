/*
 * Follows a raw sample through a hardware channel: conversion to units, low-pass filtering when
 * oversampling, and averaging until the value is read. The current mode supplies the calibration
 * points, selects the converter and may lower the filter cutoff, while the oversampling call sets
 * the internal rate and the cutoff to start from. Each test therefore sets up the mode first and
 * usually the oversampling next, then clocks samples in and reads the frame. Reading ends a frame,
 * so a read is part of the sequence and not a passive look. Many results are compared exactly,
 * which fixes the order of float rounding too.
 */
#include "CHardwareChannel.h"
#include "CIIRBesselFilter.h"
#include "CTempResistanceData.h"
#include "CZvoHardware64xDoutCh.h"
#include "CZvoHardwareBioTempCh.h"
#include "CZvoHardwareClampDataCh.h"
#include "CZvoHardwareDREVORespCh.h"
#include "CZvoHardwareEMVYRCh.h"
#include "CZvoHardwareFIRFilterCh.h"
#include "CZvoHardwareFilterCh.h"
#include "CZvoHardwareGSRCh.h"
#include "CZvoHardwareKondelRespCh.h"
#include "CZvoHardwareLeadOffCh.h"
#include "CZvoHardwarePavonLeadOffCh.h"
#include "CZvoHardwarePavonLeadOffPosNegCh.h"
#include "CZvoHardwareRespCh.h"
#include "CZvoHardwareSPO2Ch.h"
#include "CZvoHardwareTMVYR_OhmCh.h"
#include "CZvoHardwareTemperatureCh.h"

#include <cmath>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

// Points (65535, 5) and (0, -5): slope 10/65535 and offset -5.
Channel_Mode Volts()
{
    return Channel_Mode{5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, wxT("Volts"), wxT("Record"), 0u};
}

// Points (1, 1) and (0, 0): the converter sees the raw count unchanged.
Channel_Mode Identity()
{
    // The range of ±10 is separate from the calibration points; the clamp test depends on it.
    return Channel_Mode{10.0f, -10.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1, wxT("count"), wxT("Count"), 0u};
}

// Builds a channel whose single mode carries the given type, filters and options. The defaults of
// -1 mean that no filter is set.
CHardwareChannel OneMode(const Channel_Mode& mode, int mode_type = 0, int hp = -1, int lp = -1, unsigned options = 0)
{
    CHardwareChannel channel;
    channel.SetNumChModes(1, 0);
    channel.PushChannelModeSetting(mode, mode.unit, mode.name, hp, lp, options, mode_type);
    return channel;
}

TEST(HardwareChannelSamplePath, ConverterAndCutoffByModeType)
{
    using Linear = CZvoHardwareChUnitsConverter;
    struct Row
    {
        int type;
        int hp;
        int lp;
        unsigned options;
        std::type_index converter;
        float cutoff; // after SetOverSamplingRatio(4, 1000): 0.125 unless the mode tightens it
    };
    // The starting cutoff is 0.5 / 4 = 0.125. The divisor 8000 is twice the internal rate of 4 ×
    // 1000. Types 101, 4 and 114 use the low-pass value directly, so 200 gives 200 / 8000 = 0.025.
    // They need a positive high-pass value for their special converter, and type 100 needs a
    // non-zero option; otherwise the linear converter is used. A low-pass value of 0 or -1 leaves
    // the cutoff alone.
    const Row rows[] = {
        {0, -1, 100, 0, typeid(Linear), 0.125f},
        {3, -1, 100, 0, typeid(Linear), 0.0625f}, // 5 × 100 / 8000
        {7, -1, 100, 0, typeid(Linear), 0.0625f},
        {3, -1, -1, 0, typeid(Linear), 0.125f},
        {3, -1, 0, 0, typeid(Linear), 0.125f},
        {3, -1, 1000, 0, typeid(Linear), 0.125f}, // 0.625 would widen it
        {101, 500, 200, 1, typeid(CZvoHardwareFilterCh), 0.025f},
        {101, 0, 200, 0, typeid(Linear), 0.025f},
        {101, -1, -1, 0, typeid(Linear), 0.125f},
        {4, 500, 400, 3, typeid(CZvoHardwareFIRFilterCh), 0.05f},
        {114, 500, 400, 0, typeid(CZvoHardwareFIRFilterCh), 0.05f},
        {4, 0, 400, 0, typeid(Linear), 0.05f},
        {100, -1, 100, 2, typeid(CZvoHardwareTemperatureCh), 0.125f},
        {100, -1, 100, 0, typeid(Linear), 0.125f},
        {102, -1, 500, 0, typeid(CZvoHardwareGSRCh), 0.00625f}, // (500 / 10) / 8000
        {103, -1, 500, 0, typeid(CZvoHardwareLeadOffCh), 0.125f},
        {104, -1, 500, 0, typeid(CZvoHardwareBioTempCh), 0.00625f},
        {105, -1, 500, 0, typeid(CZvoHardwareTMVYR_OhmCh), 0.00625f},
        {106, -1, 500, 0, typeid(CZvoHardwareEMVYRCh), 0.00625f},
        {107, -1, 500, 0, typeid(CZvoHardwareRespCh), 0.00625f},
        {108, -1, 500, 0, typeid(CZvoHardwareRespCh), 0.00625f},
        {109, -1, 500, 0, typeid(CZvoHardware64xDoutCh), 0.125f},
        {111, -1, 500, 0, typeid(CZvoHardwareDREVORespCh), 0.00625f},
        {115, -1, 500, 0, typeid(CZvoHardwarePavonLeadOffCh), 0.125f},
        {116, -1, 500, 0, typeid(CZvoHardwarePavonLeadOffPosNegCh), 0.125f},
        {117, -1, 500, 0, typeid(CZvoHardwareSPO2Ch), 0.125f},
        {118, -1, 500, 0, typeid(CZvoHardwareClampDataCh), 0.125f},
        {119, -1, 500, 0, typeid(CZvoHardwareKondelRespCh), 0.00625f},
        {102, -1, -1, 0, typeid(CZvoHardwareGSRCh), 0.125f},
    };
    for (const Row& row : rows) {
        CHardwareChannel channel = OneMode(Volts(), row.type, row.hp, row.lp, row.options);
        channel.SetOverSamplingRatio(4.0f, 1000.0f);
        ASSERT_NE(channel.GetConverter(), nullptr) << row.type;
        EXPECT_EQ(std::type_index(typeid(*channel.GetConverter())), row.converter) << "type " << row.type;
        EXPECT_EQ(channel.GetAACutoff(), row.cutoff) << "type " << row.type << " lp " << row.lp;
        // Slope and offset come from the mode's two points whichever converter class was chosen.
        EXPECT_EQ(channel.GetConverter()->GetSlope(), 10.0f / 65535.0f);
        EXPECT_EQ(channel.GetConverter()->GetOffset(), -5.0f);
    }
    // Types without a converter of their own fall back to the linear one and ignore the filter
    // values, even though 500 and 3 are set here.
    for (int type : {1, 2, 5, 6, 8, 99, 110, 112, 113, 120, 1000, -1}) {
        CHardwareChannel channel = OneMode(Volts(), type, 500, 500, 3);
        channel.SetOverSamplingRatio(4.0f, 1000.0f);
        EXPECT_EQ(std::type_index(typeid(*channel.GetConverter())), std::type_index(typeid(Linear))) << type;
        EXPECT_EQ(channel.GetAACutoff(), 0.125f) << type;
    }
}

TEST(HardwareChannelSamplePath, ConverterArgumentsComeFromTheModeAndRate)
{
    CHardwareChannel skin = OneMode(Volts(), 102, -1, 500);
    skin.SetOverSamplingRatio(1.0f, 1000.0f);
    // (500 / 10) / (2 × 1000) = 0.025, so the same mode gives another cutoff at another internal
    // rate.
    EXPECT_EQ(skin.GetAACutoff(), 0.025f);

    CHardwareChannel probe = OneMode(Identity(), 100, -1, -1, 3);
    // No oversampling call is needed for this: the converter exists as soon as the mode is in
    // place.
    const auto* thermistor = dynamic_cast<const CZvoHardwareTemperatureCh*>(probe.GetConverter());
    ASSERT_NE(thermistor, nullptr);
    EXPECT_EQ(thermistor->GetTable(), CTempResistanceData::TM_3000_resistance);

    // Clamp limits are the mode's range.
    CHardwareChannel clamp = OneMode(Identity(), 118);
    clamp.SetOverSamplingRatio(1.0f, 1000.0f);
    for (float v : {25.0f, -25.0f}) {
        clamp.ClockDataIn(v);
        EXPECT_EQ(clamp.GetCurrentValue(), v > 0 ? 10.0 : -10.0);
    }

    // Lead-off windows are trunc(internal rate) samples long.
    CHardwareChannel lead = OneMode(Identity(), 103);
    // The rate of 10.5 is cut to 10 samples, so the first nine reads give 0 and the tenth gives
    // the first result. Rounding up to 11 would deliver it one sample late.
    lead.SetOverSamplingRatio(1.0f, 10.5f);
    for (int n = 1; n <= 10; ++n) {
        lead.ClockDataIn(1.0f);
        EXPECT_EQ(lead.GetCurrentValue(), n < 10 ? 0.0 : -9.5) << n;
    }
}

TEST(HardwareChannelSamplePath, CutoffOnlyTightensUntilTheNextOversampling)
{
    CHardwareChannel channel;
    channel.SetNumChModes(3, 0);
    channel.PushChannelModeSetting(Volts(), wxT("V"), wxT("lp 100"), -1, 100, 0, 3);
    channel.PushChannelModeSetting(Volts());
    channel.PushChannelModeSetting(Volts(), wxT("V"), wxT("lp 400"), -1, 400, 0, 3);
    // Mode 0 is current, and its low-pass of 100 lowers the starting 0.125 to 5 × 100 / 8000 =
    // 0.0625.
    channel.SetOverSamplingRatio(4.0f, 1000.0f);
    EXPECT_EQ(channel.GetInternalRate(), 4000.0f);
    EXPECT_EQ(channel.GetAACutoff(), 0.0625f);
    channel.SetCurrentChannelMode(1);
    // Mode 1 has no low-pass value, but switching modes does not raise the cutoff again.
    EXPECT_EQ(channel.GetAACutoff(), 0.0625f);
    channel.SetCurrentChannelMode(2);
    // Mode 2 alone would give 5 × 400 / 8000 = 0.25, which is wider than the cutoff in force and
    // so has no effect.
    EXPECT_EQ(channel.GetAACutoff(), 0.0625f);
    channel.SetCurrentChannelMode(1);
    // Setting the oversampling again, even with the same numbers, discards the earlier tightening
    // and starts from 0.5 / 4.
    channel.SetOverSamplingRatio(4.0f, 1000.0f);
    EXPECT_EQ(channel.GetAACutoff(), 0.125f);
    channel.SetOverSamplingRatio(1.0f, 1000.0f);
    EXPECT_EQ(channel.GetAACutoff(), 0.5f);
}

TEST(HardwareChannelSamplePath, CalibrationFromTheTwoPoints)
{
    CHardwareChannel channel = OneMode(Volts());
    // Slope is the unit difference over the raw difference, (5 - -5) / (65535 - 0). The offset is
    // then the unit value at raw 0.
    EXPECT_EQ(channel.GetSlope(), 10.0f / 65535.0f);
    EXPECT_EQ(channel.GetOffset(), -5.0f);
    EXPECT_EQ(channel.GetCalibratedValue(0), -5.0f);
    EXPECT_NEAR(channel.GetCalibratedValue(65535), 5.0f, 1e-6f);

    // Equal raw points take the unit values as raw values.
    channel.SetCurrentSlopeOffset(-1, 1.0f, 0.0f, 0.0f, 0.0f);
    // Both raw arguments were 0, so the unit values 1 and 0 were stored as raw values, giving
    // slope (1 - 0) / (1 - 0) = 1. The substitution is kept in the mode table and not just used
    // for the calculation.
    EXPECT_EQ(channel.m_modes[0].m_raw_value1, 1.0f);
    EXPECT_EQ(channel.m_modes[0].m_raw_value2, 0.0f);
    EXPECT_EQ(channel.GetSlope(), 1.0f);
    EXPECT_EQ(channel.GetOffset(), 0.0f);

    // Two points equal in raw and in units define no line: the identity, never 0/0.
    channel.SetCurrentSlopeOffset(-1, 3.0f, 3.0f, 3.0f, 3.0f);
    EXPECT_EQ(channel.GetSlope(), 1.0f);
    EXPECT_EQ(channel.GetOffset(), 0.0f);
    channel.ClockDataIn(7.0f);
    EXPECT_EQ(channel.GetCurrentValue(), 7.0);

    // A gain change of the unit: (-1, m, 65535, -m, 0).
    EXPECT_EQ(channel.SetCurrentSlopeOffset(-1, 2.0f, 65535.0f, -2.0f, 0.0f), 0);
    // (2 - -2) / 65535 gives the slope.
    EXPECT_EQ(channel.GetSlope(), 4.0f / 65535.0f);
    // The table has one entry, so index 1 is already outside it. The call still returns 0, which
    // means the return value does not tell a caller that the index was ignored.
    EXPECT_EQ(channel.SetCurrentSlopeOffset(1, 9.0f, 1.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(channel.SetCurrentSlopeOffset(5, 9.0f, 1.0f, 0.0f, 0.0f), 0); // beyond the table: nothing changes
    EXPECT_EQ(channel.GetSlope(), 4.0f / 65535.0f);
    EXPECT_EQ(channel.m_modes[0].m_unit_value1, 2.0f);
    float slope = 0.0f, offset = 1.0f;
    EXPECT_EQ(channel.GetCalibration(slope, offset), 0);
    EXPECT_EQ(slope, 4.0f / 65535.0f);
    EXPECT_EQ(offset, -2.0f);
}

TEST(HardwareChannelSamplePath, GetCalibrationRemakesTheConverter)
{
    // Type 107 has a converter with memory: a constant input of 2 comes out as 2, 4, 6. That makes
    // a restart visible.
    CHardwareChannel channel = OneMode(Identity(), 107);
    channel.SetOverSamplingRatio(1.0f, 1000.0f);
    std::vector<double> outputs;
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < 3; ++n) {
            channel.ClockDataIn(2.0f);
            outputs.push_back(channel.GetCurrentValue());
        }
        float slope = 0.0f, offset = 0.0f;
        // Despite its name, this getter discards the converter's accumulated state, so calling it
        // in the middle of a recording changes later samples.
        channel.GetCalibration(slope, offset);
    }
    EXPECT_EQ(outputs, (std::vector<double>{2, 4, 6, 2, 4, 6}));
}

TEST(HardwareChannelSamplePath, FloatStagesAndIntegerForms)
{
    CHardwareChannel volts = OneMode(Volts());
    volts.SetOverSamplingRatio(1.0f, 1000.0f);
    const float slope = 10.0f / 65535.0f;
    for (unsigned short raw : {0, 1, 12345, 32768, 65535}) {
        volts.ClockDataIn_int16(raw);
        // Keeping the product in a float rounds it before the offset is added. The expected value
        // has to repeat these two float steps; computing in double could differ in the last bits
        // and break the exact comparison.
        const float product = static_cast<float>(raw) * slope;
        EXPECT_EQ(volts.GetCurrentValue(), static_cast<double>(product + -5.0f)) << raw;
    }

    CHardwareChannel count = OneMode(Identity());
    count.SetOverSamplingRatio(1.0f, 1000.0f);
    short s16 = -32768;
    unsigned short u16 = 65535;
    int s32 = 2147483647;
    int s32_wide = 16777217;
    unsigned u32 = 4294967295u;
    count.ClockDataIn_Signed_int16(s16);
    EXPECT_EQ(count.GetCurrentValue(), -32768.0);
    count.ClockDataIn_int16(u16);
    EXPECT_EQ(count.GetCurrentValue(), 65535.0);
    count.ClockDataIn_Signed_int32(s32);
    // Samples pass through a float with 24 significant bits, so 2147483647 becomes 2147483648. In
    // the same way 16777217, which is 2^24 + 1, becomes 16777216.
    EXPECT_EQ(count.GetCurrentValue(), 2147483648.0);
    count.ClockDataIn_Signed_int32(s32_wide);
    EXPECT_EQ(count.GetCurrentValue(), 16777216.0);
    count.ClockDataIn_int32(u32);
    EXPECT_EQ(count.GetCurrentValue(), 4294967296.0);
    // The clock calls must leave the caller's variables as they were.
    EXPECT_EQ(u32, 4294967295u);
    EXPECT_EQ(s16, -32768);
}

TEST(HardwareChannelSamplePath, MeanBetweenReads)
{
    CHardwareChannel channel = OneMode(Identity());
    channel.SetOverSamplingRatio(1.0f, 1000.0f);
    for (float v : {1.0f, 2.0f, 3.0f, 6.0f})
        channel.ClockDataIn(v);
    // (1 + 2 + 3 + 6) / 4 = 3. The divisor is the number of samples clocked in, not the
    // oversampling ratio, which is 1 here.
    EXPECT_EQ(channel.GetCurrentValue(), 3.0);
    EXPECT_EQ(channel.GetCurrentValue(), 0.0); // nothing clocked in since: 0, never NaN
    // At ratio 1 no low-pass is applied, so even a jump from -4.5 to 1e6 comes out unchanged.
    for (float v : {-4.5f, 1e6f, 0.25f}) {
        channel.ClockDataIn(v);
        EXPECT_EQ(channel.GetCurrentValue(), static_cast<double>(v)); // ratio 1 passes values
    }
}

TEST(HardwareChannelSamplePath, FramesAreMeansOfLowPassedConverterResults)
{
    CHardwareChannel channel = OneMode(Volts());
    channel.SetOverSamplingRatio(4.0f, 1000.0f);
    CIIRBesselFilter direct;
    // The reference filter uses the channel's own cutoff and internal rate: 0.5 / 4 = 0.125 and 4
    // × 1000 = 4000.
    direct.SetOnlineFilter(0.125, 4000.0, 0, 0);
    const float slope = 10.0f / 65535.0f;
    for (int frame = 0; frame < 200; ++frame) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            // The input jumps between 60000 and about 1000 every 25 frames, so the filter keeps
            // meeting new steps. The 7 * k term makes samples within a low frame differ, from 1000
            // to 1021.
            unsigned short raw = static_cast<unsigned short>(frame % 50 < 25 ? 60000 : 1000 + 7 * k);
            channel.ClockDataIn_int16(raw);
            const float product = static_cast<float>(raw) * slope;
            sum += direct.ClockIn(static_cast<double>(product + -5.0f));
        }
        // The reference filter runs on through all 200 frames. An exact match therefore also shows
        // that reading a frame clears the mean but not the filter's state.
        ASSERT_EQ(channel.GetCurrentValue(), sum / 4.0) << frame;
    }

    CHardwareChannel constant = OneMode(Volts());
    constant.SetOverSamplingRatio(10.0f, 1000.0f);
    unsigned short raw = 40000;
    // A constant input must come out exactly from the first frame on, so the filter may not show a
    // start-up transient rising from 0. The mean adds no error, since the sum of ten equal float
    // values fits exactly in a double.
    const double expected = static_cast<double>(static_cast<float>(raw) * slope + -5.0f);
    for (int frame = 0; frame < 100; ++frame) {
        for (int k = 0; k < 10; ++k)
            constant.ClockDataIn_int16(raw);
        ASSERT_EQ(constant.GetCurrentValue(), expected) << frame;
    }
}

TEST(HardwareChannelSamplePath, WithoutAConverterTheLinearValueIsUsed)
{
    // Neither modes nor oversampling were set up; the linear formula is still the identity.
    CHardwareChannel fresh;
    fresh.ClockDataIn(123.0f);
    EXPECT_EQ(fresh.GetCurrentValue(), 123.0);

    CHardwareChannel volts = OneMode(Volts());
    // The copy has the calibration but no converter, so the result comes from slope and offset:
    // 65535 × 10 / 65535 - 5 = 5.
    CHardwareChannel copy(volts);
    ASSERT_EQ(copy.GetConverter(), nullptr);
    unsigned short top = 65535;
    copy.ClockDataIn_int16(top);
    EXPECT_NEAR(copy.GetCurrentValue(), 5.0, 1e-6);

    CHardwareChannel assigned;
    assigned = volts;
    assigned.ClockDataIn_int16(top);
    EXPECT_NEAR(assigned.GetCurrentValue(), 5.0, 1e-6);

    // Reset also drops the calibration from the Volts mode: the top count now reads 65535 instead
    // of 5, so the mode has to be set up again before further use.
    volts.Reset();
    volts.ClockDataIn_int16(top);
    EXPECT_EQ(volts.GetCurrentValue(), 65535.0);
}

} // namespace
