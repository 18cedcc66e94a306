/*
 * Feeds raw samples through the hardware channel converters and compares each output with a known
 * value. The table tests build a fresh converter per row through a factory and then push the row's
 * inputs through it in order, because several converters carry state from sample to sample. The
 * filter tests instead run a second, directly configured filter in lockstep and require equal
 * floats. The last test checks the resistance tables themselves, on which the thermistor rows
 * depend.
 */
#include "CIIRBesselFilter.h"
#include "CTempResistanceData.h"
#include "CZvoFilter.h"
#include "CZvoHardware64xDoutCh.h"
#include "CZvoHardwareBioTempCh.h"
#include "CZvoHardwareChUnitsConverter.h"
#include "CZvoHardwareClampDataCh.h"
#include "CZvoHardwareDREVORespCh.h"
#include "CZvoHardwareEMVYRCh.h"
#include "CZvoHardwareFIRFilterCh.h"
#include "CZvoHardwareFilterCh.h"
#include "CZvoHardwareGSRCh.h"
#include "CZvoHardwareICGCh.h"
#include "CZvoHardwareKondelRespCh.h"
#include "CZvoHardwareLeadOffCh.h"
#include "CZvoHardwarePavonLeadOffCh.h"
#include "CZvoHardwarePavonLeadOffPosNegCh.h"
#include "CZvoHardwareRespCh.h"
#include "CZvoHardwareSPO2Ch.h"
#include "CZvoHardwareTMVYR_OhmCh.h"
#include "CZvoHardwareTemperatureCh.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Converter = std::unique_ptr<CZvoHardwareChUnitsConverter>;
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Returns a factory instead of a converter, so a table row holds only a recipe and the state
// starts anew when the row runs. The arguments are captured by value because Make's parameters are
// gone by the time the factory is called.
template <class T, class... Args> std::function<Converter()> Make(Args... args)
{
    return [=] { return Converter(new T(args...)); };
}

struct Case
{
    const char* name;
    std::function<Converter()> make;
    std::vector<float> inputs;
    std::vector<float> expected; // one per input; NaN expects not-a-number
    // Left at 0, EXPECT_NEAR demands the exact float; only the linear row allows a deviation.
    float tolerance = 0.0f;
};

// n samples of the pulse oximeter's packed word: the first light signal in the high
// 16 bits, the second in the low 16 bits, each alternating between two levels.
std::vector<float> Oximeter(int n, float a_low, float a_high, float b_low, float b_high)
{
    std::vector<float> words;
    for (int i = 0; i < n; ++i) {
        const bool high = i % 2 == 1;
        // A float holds integers exactly up to 2^24, so the packed word loses nothing here: 200 *
        // 65536 + 2000 = 13109200. High levels from 256 up would start to round the low 16 bits.
        words.push_back((high ? a_high : a_low) * 65536.0f + (high ? b_high : b_low));
    }
    return words;
}

std::vector<float> Join(std::vector<float> a, const std::vector<float>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<float> Repeat(float value, int n)
{
    return std::vector<float>(static_cast<size_t>(n), value);
}

// One converter serves the whole sequence, so the order of the inputs is part of the case. The
// size check leaves only this function when it fails; the caller goes on with its next row.
void ExpectOutputs(const Case& c)
{
    ASSERT_EQ(c.inputs.size(), c.expected.size()) << c.name;
    Converter conv = c.make();
    for (size_t i = 0; i < c.inputs.size(); ++i) {
        const float got = conv->Eval(c.inputs[i]);
        // NaN fails every comparison, EXPECT_NEAR included, so it needs its own branch.
        if (std::isnan(c.expected[i]))
            EXPECT_TRUE(std::isnan(got)) << c.name << " sample " << i << " got " << got;
        else
            EXPECT_NEAR(got, c.expected[i], c.tolerance) << c.name << " sample " << i;
    }
}

// Scale and offset are applied first and the conversion follows: 4950 * 2 + 100 = 10000 ohms,
// which is 25 degrees. The four thermistor types agree at 1.23 times their nominal value: 12300,
// 6150, 3690 and 2769.96 all give 20.34.
TEST(UnitConverters, OutputsForInputSequences)
{
    const float volts = 10.0f / 65535.0f;
    // Rows worth tracing: a constant respiration input rises for three samples and is back at 0 by
    // the sixth. The digital monitor ignores scale and offset and swaps the two halves of the low
    // byte, so 0x1234 gives 0x43. An impedance below 0.5 becomes 0, not 0.5. Lead-off with window
    // 4 holds its output until the fourth sample: a spread of 3 gives -6.5, a spread of 0 gives
    // -9.5. With window 2, inputs 0 and 30 give 30 - 20 = 10, or 30 - 10 = 20 for the lower
    // threshold.
    const Case cases[] = {
        {"linear 10/65535, -5",
         Make<CZvoHardwareChUnitsConverter>(volts, -5.0f),
         {0, 65535, 32767.5f},
         {-5, 5, 0},
         1e-6f},
        // The search carries its index from sample to sample; beyond either end of the
        // table it stays inside the 52 entries (0-1 degree segment, 50-degree segment).
        {"thermistor 10k",
         Make<CZvoHardwareTemperatureCh>(1.0f, 0.0f, 0),
         {10000, 12300, 3000, 40000, 32650.5f, 9786, -2000000, 50000, NaN, 10000},
         {25.0f, 20.34f, 50.0f, -4.54f, 0.0f, 25.50f, 51.99f, -10.72f, NaN, 25.0f}},
        {"thermistor choice 1 and 5 are 10k", Make<CZvoHardwareTemperatureCh>(1.0f, 0.0f, 5), {12300}, {20.34f}},
        {"thermistor 5000",
         Make<CZvoHardwareTemperatureCh>(1.0f, 0.0f, 2),
         {5000, 6150, 1500},
         {25.0f, 20.34f, 50.02f}},
        {"thermistor 3000",
         Make<CZvoHardwareTemperatureCh>(1.0f, 0.0f, 3),
         {3000, 3690, 10000},
         {25.0f, 20.34f, -0.42f}},
        {"thermistor 2252", Make<CZvoHardwareTemperatureCh>(1.0f, 0.0f, 4), {2252, 2769.96f}, {25.0f, 20.34f}},
        {"thermistor on the linear value", Make<CZvoHardwareTemperatureCh>(2.0f, 100.0f, 0), {4950}, {25.0f}},
        {"bio temperature is 10k",
         Make<CZvoHardwareBioTempCh>(1.0f, 0.0f),
         {10000, 12300, 3000},
         {25.0f, 20.34f, 50.0f}},
        {"skin conductance", Make<CZvoHardwareGSRCh>(1.0f, 0.0f), {787, 0, 1574}, {985, 0, 485}},
        {"clamp 5 to -5", Make<CZvoHardwareClampDataCh>(1.0f, 0.0f, 5.0f, -5.0f), {7, -9, 1, NaN}, {5, -5, 1, NaN}},
        {"respiration", Make<CZvoHardwareRespCh>(1.0f, 0.0f, 1000.0f), {2, 2, 2, 2, 2, 2, 2}, {2, 4, 6, 4, 2, 0, 0}},
        {"respiration of the ECG recorders",
         Make<CZvoHardwareDREVORespCh>(0.5f, 0.0f),
         {4, 4, 4, 4, 4, 4},
         {2, 4, 6, 4, 2, 0}},
        {"respiration, small animals", Make<CZvoHardwareKondelRespCh>(2.0f, 1.0f, 1000.0f), {3, -1}, {7, -1}},
        {"impedance cardiography", Make<CZvoHardwareICGCh>(2.0f, 1.0f), {3}, {7}},
        {"resistance not below 0", Make<CZvoHardwareTMVYR_OhmCh>(1.0f, -1.0f), {0, 4}, {0, 3}},
        {"impedance not below 0.5", Make<CZvoHardwareEMVYRCh>(1.0f, 0.0f), {0.4f, 0.5f, 2}, {0, 0.5f, 2}},
        {"digital output monitor",
         Make<CZvoHardware64xDoutCh>(7.0f, 3.0f),
         {0xA5, 0x12, 0x1234, 4294967296.0f, NaN},
         {0x5A, 0x21, 0x43, 0, 0}},
        {"lead-off, window 4",
         Make<CZvoHardwareLeadOffCh>(1.0f, 0.0f, 4.0f),
         {1, 3, 2, 0, 5, 5, 5, 5, 9},
         {0, 0, 0, -6.5f, -6.5f, -6.5f, -6.5f, -9.5f, -9.5f}},
        {"lead-off, threshold 20", Make<CZvoHardwarePavonLeadOffCh>(1.0f, 0.0f, 2.0f), {0, 30, 7, 7}, {0, 10, 10, -20}},
        {"lead-off, threshold 10", Make<CZvoHardwarePavonLeadOffPosNegCh>(1.0f, 0.0f, 2.0f), {0, 30}, {0, 20}},
    };
    for (const Case& c : cases)
        ExpectOutputs(c);
}

// Window 4: an estimate at every fifth sample over the last four. Equal relative pulse
// amplitudes give R 1 and 85 %; the output follows once four windows in a row agree.
TEST(UnitConverters, OxygenSaturationOverSeveralWindows)
{
    // Both lights swing by two thirds of their mean, 100 around 150 and 1000 around 1500, hence
    // the ratio of 1.
    const std::vector<float> pulse = Oximeter(20, 100, 200, 1000, 2000);
    // Four windows of five samples must agree, so the start value of 80 stands for 19 samples and
    // the 20th is the first to show 85.
    const std::vector<float> reach85 = Join(Repeat(80, 19), {85});
    // A dark window acts at once, without waiting for four to agree: the 25th sample is already
    // back at 80. In the last row three windows at 85 are not enough, and the count begins again,
    // so 99 appears at sample 15 + 20 = 35.
    const Case cases[] = {
        {"equal ratios", Make<CZvoHardwareSPO2Ch>(3.0f, 7.0f, 4.0f), pulse, reach85},
        {"no pulse in the first light", Make<CZvoHardwareSPO2Ch>(1.0f, 0.0f, 4.0f), Oximeter(20, 150, 150, 1000, 2000),
         Join(Repeat(80, 19), {99})},
        {"dark window", Make<CZvoHardwareSPO2Ch>(1.0f, 0.0f, 4.0f), Join(pulse, Repeat(0, 5)),
         Join(Join(reach85, Repeat(85, 4)), {80})},
        // No pulse in the second light gives no ratio: the window counts as a dark one.
        {"no pulse in the second light", Make<CZvoHardwareSPO2Ch>(1.0f, 0.0f, 4.0f),
         Join(pulse, Oximeter(10, 100, 200, 1500, 1500)), Join(Join(reach85, Repeat(85, 4)), Repeat(80, 6))},
        {"agreement restarts after a change", Make<CZvoHardwareSPO2Ch>(1.0f, 0.0f, 4.0f),
         Join(Oximeter(15, 100, 200, 1000, 2000), Oximeter(20, 150, 150, 1000, 2000)), Join(Repeat(80, 34), {99})},
    };
    for (const Case& c : cases)
        ExpectOutputs(c);
}

std::vector<float> TestSignal(int n)
{
    std::vector<float> x;
    for (int i = 0; i < n; ++i)
        x.push_back(static_cast<float>(300.0 + 200.0 * std::sin(i * 0.05) + 80.0 * std::sin(i * 0.31)));
    return x;
}

TEST(UnitConverters, BesselHighPassDrivesTheFilterWithItsCutoffAndStartMode)
{
    const struct
    {
        float rate;
        int hp;
        int options;
    } cases[] = {{1000.0f, 500, 0}, {1000.0f, 500, 1}, {200.0f, 5000, 1}};
    for (const auto& c : cases) {
        CZvoHardwareFilterCh conv(2.0f, 1.0f, c.rate, c.hp, c.options);
        CIIRBesselFilter direct;
        // hp is in thousandths: 500 at rate 1000 gives 0.5 / 2000 = 0.00025. The division runs in
        // double and is narrowed once, since the comparison below is exact.
        const float cutoff = static_cast<float>((c.hp / 1000.0) / (2.0 * c.rate));
        EXPECT_EQ(CZvoHardwareFilterCh::CutOff(c.rate, c.hp), cutoff);
        direct.SetOnlineFilter(cutoff, c.rate, 1, c.options);
        for (float raw : TestSignal(3000)) {
            const float linear = raw * 2.0f + 1.0f;
            ASSERT_EQ(conv.Eval(raw), static_cast<float>(direct.HPFClockIn(linear))) << c.hp << " " << c.options;
        }
    }
}

TEST(UnitConverters, FirHighPassTapsAndNotchRule)
{
    const struct
    {
        float rate;
        int hp;
        int taps;
    } taps[] = {{1000.0f, 2000, 501}, {1000.0f, 10000, 251}, {250.0f, 500, 501}, {1000.0f, 0, 251}};
    for (const auto& t : taps)
        EXPECT_EQ(CZvoHardwareFIRFilterCh::NumTaps(t.rate, t.hp), t.taps) << t.rate << " " << t.hp;

    for (int options : {0, 1, 3}) {
        CZvoHardwareFIRFilterCh conv(0.5f, -2.0f, 1000.0f, 2000, options);
        EXPECT_EQ(conv.IsNotchOn(), options == 3);
        CZvoFilter fir;
        // The same settings the converter must derive itself: 2000 thousandths is 2.0, and NumTaps
        // gives 501 for it.
        fir.SetParameters(1000.0f, 2.0f, 500.0f, 501, 0);
        CIIRBesselFilter notch;
        notch.SetNotchFilter(50.0 / 1000.0, 60.0 / 1000.0);
        int n = 0;
        for (float raw : TestSignal(1500)) {
            float v = raw * 0.5f + -2.0f;
            // The notch runs before the high-pass and its result is narrowed to float in between;
            // another order or precision would break the exact comparison.
            if (options == 3)
                v = static_cast<float>(notch.ClockIn(v));
            const float got = conv.Eval(raw);
            ASSERT_EQ(got, static_cast<float>(fir.FilterHPData(v))) << "options " << options << " sample " << n;
            // With 501 taps the history is full only at index 500, so the 500 outputs before it
            // are exactly 0.
            if (n < 500) {
                ASSERT_EQ(got, 0.0f) << "history not yet full at sample " << n;
            }
            ++n;
        }
    }
}

TEST(UnitConverters, LeadOffChangesOnlyAtWindowEnds)
{
    CZvoHardwareLeadOffCh conv(1.0f, 0.0f, 100.0f);
    for (int n = 1; n <= 300; ++n) {
        const float out = conv.Eval(1.0f);
        EXPECT_EQ(out, n < 100 ? 0.0f : -9.5f) << "sample " << n;
    }
}

TEST(UnitConverters, ResistanceTablesFallToTheirEndMark)
{
    const struct
    {
        const double* table;
        double at25;
        double end;
    } tables[] = {
        {CTempResistanceData::TM_10k_resistance, 10000.0, -1000000.0},
        {CTempResistanceData::TM_5000_resistance, 5000.0, -10000.0},
        {CTempResistanceData::TM_3000_resistance, 3000.0, -10000.0},
        {CTempResistanceData::TM_2252_resistance, 2252.0, -10000.0},
    };
    for (const auto& t : tables) {
        EXPECT_EQ(t.table[25], t.at25);
        // The end mark bounds the last segment: for the 10k table, -2000000 extrapolates to 50 +
        // 2003603.1 / 1003603.1 = 51.996, which the thermistor row expects as 51.99.
        EXPECT_EQ(t.table[51], t.end);
        for (int i = 1; i <= 50; ++i)
            EXPECT_LT(t.table[i], t.table[i - 1]) << t.at25 << " at " << i;
    }
    EXPECT_EQ(CTempResistanceData::TM_10k_resistance[20], 12491.6);
    EXPECT_EQ(CTempResistanceData::TM_10k_resistance[50], 3603.1);
}

} // namespace
