// The spectral power channels: the Power function, the EEG band powers and the EEG index,
// online and offline, with their windows, bins, edges and rate limits.
#include "CSlidingFourierWindow.h"
#include "CZvoFFT.h"
#include "CZvoOnlinePower.h"
#include "CZvoOnlinePowerRatio.h"
#include "ZvoComputeBench.h"
#include "ZvoErrorCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int POWER_FUNCTION = 10;
constexpr int EEG_FUNCTION = 12;
constexpr int ALPHA_POWER = 7, DELTA_POWER = 10, GAMMA_POWER = 15, EEG_INDEX = 16;
using Series = std::vector<float>;

Series SpectralSine(size_t n, double fs, double hz, double amplitude = 1)
{
    Series s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / fs));
    return s;
}

} // namespace

// The band powers measure their band over windows of one second, the index works on 51
// taps and its masks; the bins of each band at 1000 per second are its whole hertz, online
// Delta Power from 1 Hz.
TEST(SpectralPowerChannels, FactoryRowsAndTheirBins)
{
    struct Case
    {
        int subtype;
        double upper, lower;
        int lower_bin, upper_bin;
    };
    const Case cases[] = {
        {ALPHA_POWER, 12, 8, 8, 12}, {8, 40, 12, 12, 40},  {9, 7, 4, 4, 7},
        {DELTA_POWER, 3, 1, 1, 3},   {13, 40, 18, 18, 40}, {GAMMA_POWER, 100, 30, 30, 100},
    };
    for (const Case& c : cases) {
        CComputedDataChannel channel(128);
        ASSERT_EQ(channel.SetOnlineCompChannelSettings(ComputedDefinition(EEG_FUNCTION, c.subtype), 1000, nullptr), 0);
        const double* p = channel.GetCompSettings().m_parameters;
        EXPECT_EQ(p[1], c.upper);
        EXPECT_EQ(p[2], c.lower);
        EXPECT_EQ(p[3], 1);
        const auto* power = dynamic_cast<const CZvoOnlinePower*>(channel.GetOnlineFunction());
        ASSERT_NE(power, nullptr) << c.subtype;
        EXPECT_EQ(power->GetLowerBin(), c.lower_bin) << c.subtype;
        EXPECT_EQ(power->GetUpperBin(), c.upper_bin) << c.subtype;
        EXPECT_EQ(power->Spectrum().Length(), 1000);
        EXPECT_EQ(power->Spectrum().Hop(), 200);
    }
    CCompChannelSettings index = ComputedDefinition(EEG_FUNCTION, EEG_INDEX);
    index.m_parameters[1] = 16 + 1; // bits above the fourth are not read
    index.m_parameters[2] = 6;
    CComputedDataChannel channel(128);
    ASSERT_EQ(channel.SetOnlineCompChannelSettings(index, 250.7, nullptr), 0);
    EXPECT_EQ(channel.GetCompSettings().m_parameters[3], 51);
    const auto* ratio = dynamic_cast<const CZvoOnlinePowerRatio*>(channel.GetOnlineFunction());
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->GetNumeratorMask(), 1);
    EXPECT_EQ(ratio->GetDenominatorMask(), 6);
    // The Power function has no evaluator while recording.
    ASSERT_EQ(channel.SetOnlineCompChannelSettings(ComputedDefinition(POWER_FUNCTION, 0), 1000, nullptr), 0);
    EXPECT_EQ(typeid(*channel.GetOnlineFunction()), typeid(CZvoOnlineGenericFn));
}

// The first spectrum comes at frame N + H (from the oldest N samples), then one every H
// frames, each value held until the next: 0 for the first N + H - 1 frames.
TEST(SpectralPowerChannels, OnlineLagAndHold)
{
    ComputeBench bench(100);
    bench.AddSource(0, SpectralSine(400, 100, 10));
    bench.AddComputed(ComputedDefinition(EEG_FUNCTION, ALPHA_POWER, 0));
    CCompChannelSettings index = ComputedDefinition(EEG_FUNCTION, EEG_INDEX, 0);
    index.m_parameters[1] = 1;
    index.m_parameters[2] = 2;
    bench.AddComputed(index);
    for (const Series& out : bench.RunOnline()) {
        for (size_t i = 0; i < 119; ++i)
            ASSERT_EQ(out[i], 0.0f) << i;
        ASSERT_GT(out[119], 0.0f);
        for (size_t i = 120; i < 139; ++i)
            ASSERT_EQ(out[i], out[119]) << i;
        EXPECT_NE(out[139], 0.0f);
    }
}

// Bins beyond the spectrum are not read: the Gamma Power at 50 per second sums bins 30 to 49;
// a window of fewer than two samples, or of a length the transform refuses (29, a prime
// above 23), gives no spectrum and the value stays 0.
TEST(SpectralPowerChannels, OnlineWindowsTooShortOrRefused)
{
    struct Case
    {
        double fs;
        int subtype;
        bool spectra;
        int lower_bin, upper_bin;
    };
    const Case cases[] = {
        {50, GAMMA_POWER, true, 30, 49}, {1.5, ALPHA_POWER, false, 0, 0}, {29, ALPHA_POWER, false, 0, 0},
        {58, EEG_INDEX, false, 0, 0},    {3, DELTA_POWER, true, 1, 2},    {20, EEG_INDEX, true, 0, 0},
    };
    for (const Case& c : cases) {
        ComputeBench bench(c.fs);
        bench.AddSource(0, SpectralSine(600, c.fs, c.fs / 3));
        CCompChannelSettings d = ComputedDefinition(EEG_FUNCTION, c.subtype, 0);
        d.m_parameters[1] = 1;
        d.m_parameters[2] = 1;
        bench.AddComputed(d);
        ASSERT_EQ(bench.SetupOnline(), 0);
        const CZvoOnlineGenericFn* fn = bench.Channel(0).GetOnlineFunction();
        if (const auto* power = dynamic_cast<const CZvoOnlinePower*>(fn)) {
            EXPECT_EQ(power->Spectrum().HasSpectra(), c.spectra) << c.fs;
            EXPECT_EQ(power->GetLowerBin(), c.lower_bin) << c.fs;
            EXPECT_EQ(power->GetUpperBin(), c.upper_bin) << c.fs;
        }
        bench.RunFrames(0, 600);
        bench.EndOnline();
        const Series out = bench.Stored(0);
        bool any = false;
        for (const float v : out) {
            ASSERT_TRUE(std::isfinite(v)) << c.fs;
            any = any || v != 0;
        }
        EXPECT_EQ(any, c.spectra) << c.fs << " " << c.subtype;
    }
}

// The EEG band powers need 100 samples a second (the Gamma Power 200): below, code 35 and
// an empty channel; at exactly the limit they are computed.
TEST(SpectralPowerChannels, OfflineRateLimitsOfTheEEGPowers)
{
    struct Case
    {
        double fs;
        int subtype;
        int code;
    };
    const Case cases[] = {{50, ALPHA_POWER, CODE_SPEED_TOO_SLOW},
                          {99.9, DELTA_POWER, CODE_SPEED_TOO_SLOW},
                          {100, ALPHA_POWER, 0},
                          {150, GAMMA_POWER, CODE_SPEED_TOO_SLOW},
                          {200, GAMMA_POWER, 0},
                          {50, EEG_INDEX, 0},
                          {50, 17, CODE_SPEED_TOO_SLOW},
                          {100, 17, 0}};
    for (const Case& c : cases) {
        ComputeBench bench(c.fs);
        bench.AddSource(0, SpectralSine(2000, c.fs, 10));
        bench.AddComputed(ComputedDefinition(EEG_FUNCTION, c.subtype, 0));
        EXPECT_EQ(bench.RunOffline()[0], c.code) << c.fs << " " << c.subtype;
        EXPECT_EQ(bench.Stored(0).size(), c.code ? 0u : 2000u) << c.fs << " " << c.subtype;
    }
}

// The "0.1 Hz" resolution at 1000 per second is a window of 10000 samples, so an edge of
// 5000 plus the source's; a record of no more than twice that is left empty. The channel's
// definition keeps its values, so an unchanged one is not recomputed.
TEST(SpectralPowerChannels, OfflineWindowsEdgesAndRecomputation)
{
    struct Case
    {
        size_t samples;
        int source_edge;
        bool computed;
    };
    const Case cases[] = {{10000, 0, false}, {10001, 0, true}, {10014, 7, false}, {10015, 7, true}, {30000, 7, true}};
    for (const Case& c : cases) {
        ComputeBench bench(1000);
        bench.AddSource(0, SpectralSine(c.samples, 1000, 40));
        bench.edges[0] = c.source_edge;
        CCompChannelSettings d = ComputedDefinition(POWER_FUNCTION, 0, 0);
        d.m_parameters[1] = 500;
        d.m_parameters[2] = 0;
        d.m_parameters[3] = 51;
        d.m_parameters[4] = 2;
        bench.AddComputed(d);
        EXPECT_EQ(bench.RunOffline()[0], 0);
        EXPECT_EQ(bench.Stored(0).size(), c.computed ? c.samples : 0u) << c.samples;
        EXPECT_EQ(bench.edges[128], c.computed ? 5000 + c.source_edge : c.source_edge) << c.samples;
        EXPECT_EQ(bench.Channel(0).GetCompSettings().m_parameters[3], 51);
        if (c.samples >= 12000) {
            // A 40 Hz sine of amplitude 1 over 0 to 500 Hz: the window's lines squared.
            const double whole = 0.42 * 0.42 + 2 * (0.25 * 0.25 + 0.04 * 0.04);
            EXPECT_NEAR(bench.Stored(0)[c.samples / 2], whole, 1e-6);
            bench.changed.reset();
            EXPECT_EQ(bench.RunOffline(false)[0], 0);
            EXPECT_FALSE(bench.changed.test(128)) << "not recomputed";
        }
    }
}

// An index whose denominator selects no band is 0 everywhere, online and offline; the
// offline index is the online one over the stored samples, flattened at its edges.
TEST(SpectralPowerChannels, IndexOnlineAndOffline)
{
    ComputeBench bench(128);
    Series x = SpectralSine(1500, 128, 10, 2);
    const Series beta = SpectralSine(1500, 128, 20);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += beta[i];
    bench.AddSource(0, x);
    for (const double denominator : {0.0, 2.0, 16.0}) {
        CCompChannelSettings d = ComputedDefinition(EEG_FUNCTION, EEG_INDEX, 0);
        d.m_parameters[1] = 1;
        d.m_parameters[2] = denominator;
        bench.AddComputed(d);
    }
    const std::vector<Series> online = bench.RunOnline();
    bench.RunOffline();
    for (const size_t k : {0u, 2u}) {
        EXPECT_EQ(online[k], Series(1500, 0.0f)) << k;
        EXPECT_EQ(bench.Stored(k), Series(1500, 0.0f)) << k;
    }
    const Series offline = bench.Stored(1);
    for (size_t i = 64; i < 1500 - 64; ++i)
        ASSERT_EQ(offline[i], online[1][i]) << i;
    for (size_t i = 0; i < 64; ++i) {
        ASSERT_EQ(offline[i], online[1][64]) << i;
        ASSERT_EQ(offline[1499 - i], online[1][1499 - 64]) << i;
    }
    // 2 sin at 10 Hz over sin at 20 Hz: their window lines in the alpha and beta bins.
    // Bin 12, the 10 Hz line's outermost, is beta's.
    EXPECT_NEAR(online[1][1000],
                4 * (0.42 * 0.42 + 2 * 0.25 * 0.25 + 0.04 * 0.04) /
                    (0.42 * 0.42 + 2 * (0.25 * 0.25 + 0.04 * 0.04) + 4 * 0.04 * 0.04),
                1e-4);
    EXPECT_EQ(bench.edges[129], 64);
}

// A band above the middle of the spectrum (the Gamma Power at 50 per second sums bins 30
// to 49 of 50) reads the conjugate half: each window's power over those bins of the whole
// spectrum (the in-place passes' transform), held from its spectrum's frame on.
TEST(SpectralPowerChannels, OnlineBandAboveTheMiddleOfTheSpectrum)
{
    const int n = 50, hop = 10;
    const Series in = SpectralSine(400, n, 17);
    ComputeBench bench(n);
    bench.AddSource(0, in);
    bench.AddComputed(ComputedDefinition(EEG_FUNCTION, GAMMA_POWER, 0));
    const Series out = bench.RunOnline().at(0);
    CZvoFFT passes;
    float held = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        const int64_t first = static_cast<int64_t>(i) - (n + hop - 1);
        if (first >= 0 && first % hop == 0) {
            std::vector<double> re(n), im(n, 0.0);
            for (int k = 0; k < n; ++k)
                re[k] = in[static_cast<size_t>(first + k)] * CSlidingFourierWindow::BlackmanWeight(k, n);
            ASSERT_EQ(passes.fft(re.data(), im.data(), n), 0);
            double sum = 0;
            for (int m = 30; m <= 49; ++m)
                sum += re[m] * re[m] + im[m] * im[m];
            held = static_cast<float>(sum);
        }
        ASSERT_NEAR(out.at(i), held, 1e-5 * held) << i;
    }
    EXPECT_GT(held, 0.01f);
}
