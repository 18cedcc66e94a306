// The band powers per second of montage channels: where the power of sines of known
// frequency goes, the records per second, artifacts, units, the links that decide what
// is analysed, and display speeds too low for some or all of the bands.
#include "MontageTestSupport.h"

#include "CMontageBands.h"

#include "../display/DisplayChannelTestSupport.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using zvotest::MontageRecording;

// Blackman's window spreads a whole-bin sine over its bin (0.42 of the amplitude) and the
// two bins on either side (0.25 and 0.04), and the transform is scaled by 2 / N, so a sine
// of amplitude A puts 0.5 A^2 c^2 into a bin of coefficient c.
constexpr double PEAK = 0.5 * 0.42 * 0.42;
constexpr double NEXT = 0.5 * 0.25 * 0.25;
constexpr double EDGE = 0.5 * 0.04 * 0.04;

class MontagePower : public ::testing::Test
{
protected:
    void SetUp() override { zvodisplaytest::ResetSharedState(); }
    void TearDown() override { zvodisplaytest::ResetSharedState(); }

    // Channels 0 (active) and 1 (reference) at the display speed, each points long.
    void Record(float speed, int points, const std::function<double(double)>& active,
                const std::function<double(double)>& reference = nullptr)
    {
        m_recording.Add("FP1");
        m_recording.Add("F7");
        TestDisplayWindow().m_current_display_speed = speed;
        Fill(0, points, speed, active);
        Fill(
            1, points, speed, reference ? reference : [](double) { return 0.0; });
    }
    void Fill(size_t k, int points, float speed, const std::function<double(double)>& wave)
    {
        CDisplayChannel& channel = m_recording.displays[k];
        channel.ReserveDataSize(points, 1);
        for (int i = 0; i < points; ++i)
            channel.AddData(static_cast<float>(wave(i / static_cast<double>(speed))));
    }
    CMontageChannelData Channel(const char* reference = "F7")
    {
        CMontageChannelData channel(wxT("FP1"), reference);
        channel.UpdateEEGMontageChannels(&m_recording.displays);
        return channel;
    }

    MontageRecording m_recording;
};

std::function<double(double)> Sine(double hz, double amplitude = 1)
{
    return [hz, amplitude](double t) { return amplitude * std::sin(2 * M_PI * hz * t + 0.3); };
}

TEST_F(MontagePower, SinesPutTheirPowerIntoTheirBands)
{
    struct Case
    {
        double hz;
        double alpha, beta, theta, delta; // in units of A^2
    };
    const Case cases[] = {
        // 20 Hz and its side bins all lie in beta.
        {20, 0, PEAK + 2 * NEXT + 2 * EDGE, 0, 0},
        // 10 Hz in alpha but for the leakage into bin 12.
        {10, PEAK + 2 * NEXT + EDGE, EDGE, 0, 0},
        // Bin 3 belongs to no band: only its leakage is seen.
        {3, 0, 0, NEXT + EDGE, EDGE + NEXT},
        // Bin 7 neither; 6 and 5 are theta, 8 and 9 alpha.
        {7, NEXT + EDGE, 0, NEXT + EDGE, 0},
    };
    const double amplitude = 2.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        m_recording = MontageRecording();
        Record(1000, 3000, Sine(c.hz, amplitude));
        CMontageChannelData channel = Channel();
        EXPECT_EQ(channel.CalculatePower(), 0);
        ASSERT_EQ(channel.m_power.size(), 3u);
        const double a2 = amplitude * amplitude;
        for (const CEEGPower& power : channel.m_power) {
            EXPECT_NEAR(power.m_alpha, c.alpha * a2, 1e-5 * a2);
            EXPECT_NEAR(power.m_beta, c.beta * a2, 1e-5 * a2);
            EXPECT_NEAR(power.m_theta, c.theta * a2, 1e-5 * a2);
            EXPECT_NEAR(power.m_delta, c.delta * a2, 1e-5 * a2);
        }
        // Whole periods per second: every second gives the first second's powers.
        for (const CEEGPower& power : channel.m_power) {
            EXPECT_FLOAT_EQ(power.m_alpha, channel.m_power[0].m_alpha);
            EXPECT_FLOAT_EQ(power.m_beta, channel.m_power[0].m_beta);
        }
    }
}

TEST_F(MontagePower, TheTraceIsActiveMinusReferenceOrTheActiveAloneAgainstGround)
{
    // The common part of both electrodes cancels; against ground it stays.
    Record(
        200, 1000, [](double t) { return std::sin(2 * M_PI * 20 * t) + std::sin(2 * M_PI * 10 * t); },
        [](double t) { return std::sin(2 * M_PI * 10 * t); });
    CMontageChannelData bipolar = Channel();
    bipolar.CalculatePower();
    CMontageChannelData grounded = Channel("Gnd");
    ASSERT_EQ(grounded.m_reference_channel, nullptr);
    grounded.CalculatePower();
    ASSERT_EQ(bipolar.m_power.size(), 5u);
    ASSERT_EQ(grounded.m_power.size(), 5u);
    EXPECT_NEAR(bipolar.m_power[2].m_alpha, 0, 1e-6);
    EXPECT_NEAR(bipolar.m_power[2].m_beta, PEAK + 2 * NEXT + 2 * EDGE, 1e-5);
    EXPECT_NEAR(grounded.m_power[2].m_alpha, PEAK + 2 * NEXT + EDGE, 1e-5);
    EXPECT_NEAR(grounded.m_power[2].m_beta, PEAK + 2 * NEXT + 2 * EDGE + EDGE, 1e-5);
}

TEST_F(MontagePower, OneRecordPerWholeSecondOfTheDisplay)
{
    struct Case
    {
        float speed;
        int points;
        size_t records;
    };
    const Case cases[] = {
        {1000, 10000, 10}, {1000, 10500, 10}, {1000, 999, 0}, {250.7f, 2507, 10}, {30, 300, 10}, {30, 29, 0}, {1, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        m_recording = MontageRecording();
        Record(c.speed, c.points, Sine(2));
        CMontageChannelData channel = Channel();
        channel.m_power.resize(50);
        channel.CalculatePower();
        EXPECT_EQ(channel.m_power.size(), c.records);
    }
}

TEST_F(MontagePower, BelowFortyPointsPerSecondOnlyTheBinsOfTheSegmentCount)
{
    // At 30 points per second the segment holds frequencies up to 14 Hz: beta is 12 to 14,
    // and nothing beyond the segment is read (the sanitised build would stop here). Bin 15,
    // where the sine's two leakages meet, is no frequency of the segment.
    m_recording = MontageRecording();
    Record(30, 300, Sine(13));
    CMontageChannelData channel = Channel();
    channel.CalculatePower();
    ASSERT_EQ(channel.m_power.size(), 10u);
    EXPECT_NEAR(channel.m_power[4].m_beta, PEAK + 2 * NEXT, 1e-5);
    EXPECT_NEAR(channel.m_power[4].m_alpha, EDGE, 1e-5);
}

TEST_F(MontagePower, BelowOnePointPerSecondTheListIsEmptied)
{
    for (float speed : {0.5f, 0.0f, -3.0f, std::nanf("")}) {
        SCOPED_TRACE(speed);
        m_recording = MontageRecording();
        Record(1, 20, Sine(2));
        TestDisplayWindow().m_current_display_speed = speed;
        CMontageChannelData channel = Channel();
        channel.m_power.resize(3);
        EXPECT_EQ(channel.CalculatePower(), 0);
        EXPECT_TRUE(channel.m_power.empty());
    }
}

TEST_F(MontagePower, ALengthTheTransformCannotFactorGivesNoPowers)
{
    // 29 points per second: a prime beyond the transform's factors.
    Record(29, 290, Sine(5));
    CMontageChannelData channel = Channel();
    channel.m_power.resize(3);
    channel.CalculatePower();
    EXPECT_TRUE(channel.m_power.empty());
}

TEST_F(MontagePower, WithoutAnActiveLinkTheListStays)
{
    Record(100, 500, Sine(10));
    CMontageChannelData channel(wxT("O2"), wxT("F7"));
    channel.UpdateEEGMontageChannels(&m_recording.displays);
    ASSERT_EQ(channel.m_active_channel, nullptr);
    channel.m_power.resize(2);
    channel.m_power[1].m_delta = 7;
    channel.CalculatePower();
    ASSERT_EQ(channel.m_power.size(), 2u);
    EXPECT_EQ(channel.m_power[1].m_delta, 7.0f);
}

TEST_F(MontagePower, TheSegmentsMeanCountsInNoBand)
{
    // A flat line has no power at any frequency, whatever its level; a constant added to a
    // signal changes none of its bands (the window would leak the mean into delta).
    struct Case
    {
        const char* what;
        std::function<double(double)> wave;
        double offset;
    };
    const Case cases[] = {
        {"flat", [](double) { return 0.0; }, 0.732422},
        {"flat below 0", [](double) { return 0.0; }, -41.5},
        {"1.5 Hz", Sine(1.5, 0.04), 0.732422},
        {"10 Hz and 2 Hz", [](double t) { return Sine(10, 0.02)(t) + Sine(2, 0.05)(t); }, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_recording = MontageRecording();
        Record(200, 600, [&](double t) { return c.wave(t) + c.offset; });
        m_recording.displays[0].m_units = wxT("mV");
        CMontageChannelData shifted = Channel();
        shifted.CalculatePower();
        m_recording = MontageRecording();
        Record(200, 600, c.wave);
        m_recording.displays[0].m_units = wxT("mV");
        CMontageChannelData plain = Channel();
        plain.CalculatePower();
        ASSERT_EQ(shifted.m_power.size(), 3u);
        ASSERT_EQ(plain.m_power.size(), 3u);
        for (size_t s = 0; s < 3; ++s) {
            for (int band = 0; band < 4; ++band) {
                const float a = CMontageBands::Field(shifted.m_power[s], band);
                const float b = CMontageBands::Field(plain.m_power[s], band);
                // The offset's float rounding of the samples is all that may differ: 1e-3 of
                // the band or a millionth of a square microvolt.
                EXPECT_NEAR(a, b, 1e-3 * b + 1e-6) << "second " << s << " band " << band;
            }
        }
    }
}

TEST_F(MontagePower, AReferenceThatWasNotRecordedGivesNoPowers)
{
    // F7-T3 with T3 not among the inputs is no trace: no powers, not those of F7 alone.
    Record(100, 300, Sine(10));
    CMontageChannelData channel(wxT("FP1"), wxT("T3"));
    channel.UpdateEEGMontageChannels(&m_recording.displays);
    ASSERT_NE(channel.m_active_channel, nullptr);
    ASSERT_EQ(channel.m_reference_channel, nullptr);
    EXPECT_FALSE(channel.HasTrace());
    channel.m_power.resize(2);
    channel.CalculatePower();
    EXPECT_TRUE(channel.m_power.empty());
    // Against ground the active electrode alone is the trace.
    CMontageChannelData grounded(wxT("FP1"), wxT("Gnd"));
    grounded.UpdateEEGMontageChannels(&m_recording.displays);
    EXPECT_TRUE(grounded.HasTrace());
}

TEST_F(MontagePower, MillivoltsAreAnalysedInMicrovolts)
{
    struct Case
    {
        const char* units;
        double factor;
    };
    const Case cases[] = {{"mV", 1000}, {"MV", 1000}, {"mv", 1000}, {"V", 1}, {"uV", 1}, {"\u00b5V", 1}, {"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        m_recording = MontageRecording();
        Record(100, 100, Sine(20));
        m_recording.displays[0].m_units = wxString::FromUTF8(c.units);
        // The reference's units do not count.
        m_recording.displays[1].m_units = wxT("mV");
        CMontageChannelData channel = Channel();
        channel.CalculatePower();
        ASSERT_EQ(channel.m_power.size(), 1u);
        const double expected = (PEAK + 2 * NEXT + 2 * EDGE) * c.factor * c.factor;
        EXPECT_NEAR(channel.m_power[0].m_beta, expected, 1e-5 * expected);
    }
}

TEST_F(MontagePower, ASecondThatMeetsAnArtifactGivesAnAllZeroRecordInItsPlace)
{
    struct Case
    {
        const char* what;
        int channel; // mapped index of the marks; -1 all channels
        long begin, end;
        std::vector<size_t> zero;
    };
    const Case cases[] = {
        {"on the reference", 1, 2500, 2600, {2}},
        {"on the active electrode", 0, 100, 4100, {0, 1, 2, 3, 4}},
        {"on all channels", -1, 1200, 1300, {1}},
        // A segment's check reaches the first point of the next second.
        {"at the first point of a second", 1, 3000, 3000, {2, 3}},
        {"on another channel", 5, 0, 5999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_recording = MontageRecording();
        Record(1000, 6000, Sine(10));
        std::vector<CMark> marks = {CMark(wxT(""), 0, c.begin, c.channel, false, MARK_ARTIFACT_BEGIN),
                                    CMark(wxT(""), 0, c.end, c.channel, false, MARK_ARTIFACT_END)};
        marks[0].SetDisplayIndex(c.begin);
        marks[1].SetDisplayIndex(c.end);
        TestDisplayWindow().p_mark_vector = &marks;
        CMontageChannelData channel = Channel();
        channel.CalculatePower();
        TestDisplayWindow().p_mark_vector = nullptr;
        ASSERT_EQ(channel.m_power.size(), 6u);
        for (size_t s = 0; s < 6; ++s) {
            const CEEGPower& p = channel.m_power[s];
            const bool zero = std::find(c.zero.begin(), c.zero.end(), s) != c.zero.end();
            SCOPED_TRACE(s);
            if (zero) {
                EXPECT_EQ(p.m_alpha, 0.0f);
                EXPECT_EQ(p.m_beta, 0.0f);
                EXPECT_EQ(p.m_theta, 0.0f);
                EXPECT_EQ(p.m_delta, 0.0f);
            } else {
                EXPECT_NEAR(p.m_alpha, PEAK + 2 * NEXT + EDGE, 1e-5);
            }
        }
    }
}

TEST_F(MontagePower, AMontageComputesEveryChannelWithOneWork)
{
    Record(100, 300, Sine(20), Sine(5));
    CMontageData montage;
    montage.m_channels = {CMontageChannelData(wxT("FP1"), wxT("Gnd")), CMontageChannelData(wxT("O2"), wxT("FP1")),
                          CMontageChannelData(wxT("F7"), wxT("Gnd"))};
    montage.UpdateEEGMontageChannels(&m_recording.displays);
    montage.m_channels[1].m_power.resize(1);
    EXPECT_EQ(montage.CalculatePower(), 0);
    ASSERT_EQ(montage.m_channels[0].m_power.size(), 3u);
    EXPECT_EQ(montage.m_channels[1].m_power.size(), 1u);
    ASSERT_EQ(montage.m_channels[2].m_power.size(), 3u);
    EXPECT_NEAR(montage.m_channels[0].m_power[1].m_beta, PEAK + 2 * NEXT + 2 * EDGE, 1e-5);
    // 5 Hz: bins 4 to 6 are theta, the outer leakage in bins 3 and 7 belongs to no band.
    EXPECT_NEAR(montage.m_channels[2].m_power[1].m_theta, PEAK + 2 * NEXT, 1e-5);
    // Copies carry the lists.
    const CMontageData copy = montage;
    EXPECT_EQ(copy.m_channels[2].m_power.size(), 3u);
    EXPECT_EQ(copy.m_channels[2].m_active_channel, &m_recording.displays[1]);
}

} // namespace
