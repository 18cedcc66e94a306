#include "CIeeeExtended.h"
#include "CIeeeExtendedRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The samples value by value, as a channel scaled them before runs were decoded at once.
std::vector<float> OneByOne(const unsigned char* values, size_t count, double slope, double offset)
{
    std::vector<float> samples(count);
    for (size_t v = 0; v < count; ++v)
        samples[v] = static_cast<float>(CIeeeExtended::Decode(values + v * CIeeeExtended::BYTES) * slope + offset);
    return samples;
}

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every sample of the run equals the value-by-value one bit for bit, and nothing past the
// run is written.
void ExpectSameAsOneByOne(const unsigned char* values, size_t count, double slope, double offset)
{
    const std::vector<float> expected = OneByOne(values, count, slope, offset);
    std::vector<float> got(count + 1, 12345.0f);
    CIeeeExtendedRun::DecodeScaled(values, count, slope, offset, got.data());
    for (size_t v = 0; v < count; ++v)
        ASSERT_EQ(Bits(got[v]), Bits(expected[v])) << "value " << v << " of " << count << ", slope " << slope;
    EXPECT_EQ(got[count], 12345.0f);
}

// count values of a recorded signal: small integers and fractions of both signs, zeros of
// both signs among them.
std::vector<unsigned char> SignalValues(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 300);
    std::vector<unsigned char> bytes(count * CIeeeExtended::BYTES);
    for (size_t v = 0; v < count; ++v) {
        double value = v % 3 == 0 ? std::round(noise(random)) : noise(random) / 7;
        if (v % 11 == 5)
            value = v % 2 == 0 ? 0.0 : -0.0;
        CIeeeExtended::Encode(value, &bytes[v * CIeeeExtended::BYTES]);
    }
    return bytes;
}

struct Scale
{
    double slope;
    double offset;
};

// Plain, a calibration whose product and sum round twice, and one whose samples pass the
// largest float.
const Scale SCALES[] = {{1, 0}, {0.1, -3.7}, {1.0 / 3.0, 1e-7}, {-2.5e36, 4e38}};

TEST(IeeeExtendedRun, EveryLengthAndStartGivesTheValueByValueSamples)
{
    const std::vector<unsigned char> bytes = SignalValues(4200, 1);
    for (const Scale& scale : SCALES) {
        for (size_t count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 17, 41, 4096, 4099}) {
            // From the first value and from one that does not begin on a word.
            for (size_t start : {0, 3}) {
                SCOPED_TRACE(testing::Message() << "count " << count << " start " << start);
                ExpectSameAsOneByOne(bytes.data() + start * CIeeeExtended::BYTES, count, scale.slope, scale.offset);
            }
        }
    }
}

// Values no double holds exactly, beside normal ones at each place of a group of four:
// the group goes value by value and the others keep their place.
TEST(IeeeExtendedRun, ValuesOtherThanNormalDoublesAndZerosAnywhereInARun)
{
    std::vector<std::vector<unsigned char>> odd = {
        {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},                      // infinity
        {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},                      // minus infinity
        {0x7F, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0},                   // not a number
        {0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 1},                      // top exponent, odd significand
        {0x7F, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0},                   // past the doubles
        {0x43, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0},                   // just past them
        {0x43, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 0},                   // just past them, with a fraction
        {0x00, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0},                   // below them
        {0x3B, 0xCD, 0x80, 0, 0, 0, 0, 0, 0, 0},                   // the smallest subnormal
        {0xBC, 0x00, 0xC0, 0, 0, 0, 0, 0, 0, 0},                   // a negative subnormal
        {0x3C, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0},                   // the smallest normal double
        {0x43, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8, 0}, // the largest
        {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0x04, 0x00},             // more bits than a double's
        {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0x01},                // the last of them
        {0x3F, 0xFF, 0x40, 0, 0, 0, 0, 0, 0, 0},                   // no integer bit
        {0x00, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0},                   // exponent zero, integer bit
        {0x40, 0x00, 0, 0, 0, 0, 0, 0, 0, 0},                      // zero significand, any exponent
        {0xFF, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0},                      // minus zero, top exponent but one
    };
    const std::vector<unsigned char> normal = SignalValues(12, 2);
    for (const Scale& scale : SCALES) {
        for (size_t k = 0; k < odd.size(); ++k) {
            for (size_t at = 0; at < 9; ++at) {
                std::vector<unsigned char> bytes = normal;
                std::memcpy(&bytes[at * CIeeeExtended::BYTES], odd[k].data(), CIeeeExtended::BYTES);
                SCOPED_TRACE(testing::Message() << "pattern " << k << " at " << at);
                ExpectSameAsOneByOne(bytes.data(), 12, scale.slope, scale.offset);
            }
        }
    }
}

TEST(IeeeExtendedRun, AnyTenBytesGiveTheValueByValueSamples)
{
    std::mt19937 random(3);
    std::vector<unsigned char> bytes(20000 * CIeeeExtended::BYTES);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    // Every third value a normal double's fields: random bytes seldom make one.
    for (size_t v = 0; v < 20000; v += 3) {
        unsigned char* at = &bytes[v * CIeeeExtended::BYTES];
        at[0] = static_cast<unsigned char>((at[0] & 0x80) | 0x3F);
        at[2] |= 0x80;
        at[9] = 0;
        at[8] &= 0xF8;
    }
    for (const Scale& scale : SCALES)
        ExpectSameAsOneByOne(bytes.data(), 20000, scale.slope, scale.offset);
}

} // namespace
