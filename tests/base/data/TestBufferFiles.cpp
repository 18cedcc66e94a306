/*
 * Checks how CDataChannel keeps its samples in a buffer file: 128 header bytes, then ten bytes for
 * each raw value in the format of CIeeeExtended. The store holds calibrated floats, so saving
 * undoes value = raw * slope + offset and reading applies it again. The tests build a channel with
 * Channel(), let it save, read, crop or average in a temporary folder, and compare the return
 * code, the store and the bytes on disk. The number format is tested on its own first, since the
 * later byte comparisons lean on it.
 */
#include "BufferFileBytes.h"
#include "ZvoErrorCodes.h"
#include "ZvoChannelTestSupport.h"
#include "CChannelUnitsSettings.h"
#include "CDataChannel.h"
#include "CIeeeExtended.h"
#include "ZvoTestSupport.h"
#include "ZvoUiRecorder.h"

#include <wx/filename.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace {

// Returned when the buffer file cannot be opened: 15 by saving, cropping and averaging, 16 by
// reading, which also answers 16 to a header it refuses.
constexpr int OPENING_FOR_WRITING = 15;
constexpr int OPENING_FOR_READING = 16;

using zvotest::Units;

// Channel 5 with the given calibration and calibrated samples.
CDataChannel Channel(const std::vector<float>& samples, double slope = 1, double offset = 0)
{
    CDataChannel channel(5);
    channel.SetCalibrationFunction(Units(slope, offset), 5);
    // The samples are given as the store should hold them, but the append call takes raw values
    // and calibrates them, so each is taken back first. With slope 2 and offset 1, -3.5 goes in as
    // -2.25 and is stored as -3.5. The slope must not be 0.
    for (float v : samples)
        channel.AppendToOfflineDisplayData((v - offset) / slope);
    return channel;
}

using zvotest::Store;

std::vector<float> Iota(int n, float first = 0)
{
    std::vector<float> values;
    for (int i = 0; i < n; ++i)
        values.push_back(first + static_cast<float>(i));
    return values;
}

std::vector<double> Widened(const std::vector<float>& values)
{
    return std::vector<double>(values.begin(), values.end());
}

std::string Hex(const unsigned char* bytes, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += wxString::Format("%02X", bytes[i]).ToStdString();
    return text;
}

// Compares the representation, because == calls 0.0 and -0.0 equal and a not-a-number unequal to
// itself.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(BufferFile, NamesFollowTheMappedIndex)
{
    const std::pair<int, const char*> cases[] = {
        {5, "CH005.dat"}, {7, "CH007.dat"}, {70, "CH070.dat"}, {100, "CH100.dat"}};
    for (const auto& c : cases)
        EXPECT_EQ(CDataChannel::GetBufferFileName("/data/block", c.first), wxString("/data/block/") + c.second);
}

TEST(BufferFile, ExtendedFormatOfDoubles)
{
    struct Case
    {
        double value;
        const char* bytes;
        // Differs from value where the format drops something: -0.0 is written as plus zero and a
        // not-a-number as plus infinity.
        double read_back;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The first two bytes are the sign and an exponent with bias 16383, the other eight a
    // significand whose leading 1 is stored. 1000 is 1.953125 * 2^9: 16383 + 9 is 0x4008, and
    // 1.953125 gives FA. Denormal doubles become normal here: 2^-1074 gets the exponent 16383 -
    // 1074 = 0x3BCD. DBL_MAX ends in 800 because a double fills 53 of the 64 bits and leaves 11 at
    // zero.
    const Case cases[] = {
        {1.0, "3FFF8000000000000000", 1.0},
        {-2.5, "C000A000000000000000", -2.5},
        {1000.0, "4008FA00000000000000", 1000.0},
        {0.0, "00000000000000000000", 0.0},
        {-0.0, "00000000000000000000", 0.0},
        {inf, "7FFF0000000000000000", inf},
        {-inf, "FFFF0000000000000000", -inf},
        {std::numeric_limits<double>::quiet_NaN(), "7FFF0000000000000000", inf},
        {DBL_MAX, "43FEFFFFFFFFFFFFF800", DBL_MAX},
        {DBL_MIN, "3C018000000000000000", DBL_MIN},
        {std::numeric_limits<double>::denorm_min(), "3BCD8000000000000000", std::numeric_limits<double>::denorm_min()},
        {-3 * std::numeric_limits<double>::denorm_min(), "BBCEC000000000000000",
         -3 * std::numeric_limits<double>::denorm_min()},
    };
    for (const Case& c : cases) {
        unsigned char bytes[CIeeeExtended::BYTES];
        CIeeeExtended::Encode(c.value, bytes);
        EXPECT_EQ(Hex(bytes, CIeeeExtended::BYTES), c.bytes) << c.value;
        EXPECT_TRUE(SameBits(CIeeeExtended::Decode(bytes), c.read_back)) << c.value;
    }
    // Values no writer produces still read sensibly: beyond the doubles, and below them.
    const unsigned char huge[] = {0x7F, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0};
    const unsigned char tiny[] = {0x00, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CIeeeExtended::Decode(huge), inf);
    EXPECT_EQ(CIeeeExtended::Decode(tiny), 0.0);
    // A zero significand is zero of its sign under any exponent but the top one.
    for (const unsigned field : {0x0000u, 0x8000u, 0x0001u, 0x3FFFu, 0xBFFFu, 0x7FFEu, 0xFFFEu}) {
        const unsigned char zero[] = {
            static_cast<unsigned char>(field >> 8), static_cast<unsigned char>(field), 0, 0, 0, 0, 0, 0, 0, 0};
        // 0x3FFF is the exponent of 1.0, but without the leading 1 in the significand it must read
        // 0.0, and 0xBFFF likewise -0.0.
        EXPECT_TRUE(SameBits(CIeeeExtended::Decode(zero), (field & 0x8000) != 0 ? -0.0 : 0.0)) << field;
    }
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// The format is the processor's own extended type with its bytes the other way round: the
// processor's conversion to double is the truth for every value a recording can hold,
// normal doubles and zeros of either sign, for the values past the doubles' range and for
// the significands rounded on the way.
TEST(BufferFile, ExtendedFormatReadsAsTheProcessorsExtendedType)
{
    std::mt19937_64 random(174);
    // Difference of the two exponent biases: a normal double with exponent field e has e + 15360
    // in the ten bytes.
    constexpr unsigned SHIFT = 16383 - 1023;
    for (int i = 0; i < 2000000; ++i) {
        const uint64_t bits = random();
        const unsigned sign = (bits & 1) != 0 ? 0x8000 : 0;
        // Half the significands end in the 11 zero bits of an exact double, a tenth are zero.
        uint64_t significand = random() | (uint64_t{1} << 63);
        if (i % 2 == 0)
            significand &= ~uint64_t{0x7FF};
        // The remainder runs from 0 to 0x7FD, so this covers a double's fields 1 to 0x7FE, the
        // normal ones.
        unsigned exponent = SHIFT + 1 + static_cast<unsigned>((bits >> 1) % 0x7FE);
        // A sixth past the doubles' exponents, below and above, with exactly a double's
        // significand (rounded once either way).
        if (i % 6 == 1) {
            significand &= ~uint64_t{0x7FF};
            // Runs from 80 below a double's field 0 to 79 above its last normal one, so it meets
            // denormal results, underflow to zero and overflow to infinity. Clearing the low 11
            // bits matters for the denormals: a significand rounded to 53 bits and then again to
            // fewer could differ from one rounded in a single step.
            exponent = SHIFT - 80 + static_cast<unsigned>((bits >> 1) % (0x7FE + 160));
        }
        if (i % 10 == 0) {
            significand = 0;
            exponent = 0;
        }
        const unsigned field = sign | exponent;
        unsigned char stored[CIeeeExtended::BYTES];
        stored[0] = static_cast<unsigned char>(field >> 8);
        stored[1] = static_cast<unsigned char>(field);
        for (int b = 0; b < 8; ++b)
            stored[2 + b] = static_cast<unsigned char>(significand >> (56 - 8 * b));
        // A long double takes more room than its ten bytes of value. The padding stays zero, and
        // the value goes in lowest byte first, as x86 keeps it.
        unsigned char native[sizeof(long double)] = {};
        for (int b = 0; b < CIeeeExtended::BYTES; ++b)
            native[b] = stored[CIeeeExtended::BYTES - 1 - b];
        long double extended;
        std::memcpy(&extended, native, sizeof extended);
        const double expected = static_cast<double>(extended);
        ASSERT_TRUE(SameBits(CIeeeExtended::Decode(stored), expected))
            << Hex(stored, CIeeeExtended::BYTES) << " reads " << CIeeeExtended::Decode(stored) << ", not " << expected;
    }
}
#endif

TEST(BufferFile, SavedStoreReadsBackExactlyWithItsCalibration)
{
    zvotest::TempDir dir;
    const std::vector<float> samples = {1.0f, -3.5f, 1e-7f, 12345.678f, 0.1f, -0.0f};
    CDataChannel saved = Channel(samples, 2, 1);
    ASSERT_EQ(saved.SaveChannelData(dir.Path(), false), 0);
    const std::string bytes = zvotest::FileBytes(CDataChannel::GetBufferFileName(dir.Path(), 5));
    ASSERT_EQ(bytes.size(), 128 + 10 * samples.size());
    // Word 0 tells how many samples each value stands for, 1 in this file; the other 31 words are
    // zero.
    EXPECT_EQ(zvotest::HeaderWord(bytes, 0), 1u);
    for (int w = 1; w < 32; ++w)
        EXPECT_EQ(zvotest::HeaderWord(bytes, w), 0u);
    // The raw value must be worked out in double. In float, 1e-7 - 1 would round, and 1e-7 would
    // come back as about 1.2e-7.
    const std::vector<double> raw = zvotest::FileValues(bytes);
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(raw[i], (static_cast<double>(samples[i]) - 1) / 2) << i;

    // The file holds raw values and no calibration, so the reading channel needs the same slope
    // and offset to arrive at the same samples.
    CDataChannel loaded = Channel({}, 2, 1);
    int64_t count = -1;
    ASSERT_EQ(loaded.ReadChannelDataFromFolder(dir.Path(), count, nullptr), 0);
    EXPECT_EQ(count, static_cast<int64_t>(samples.size()));
    EXPECT_EQ(Store(loaded), samples);
}

// An import hands the store whole runs of raw values. The runs end inside and on the
// store's chunks, run past the file stream's 4096 gathered values more than once and
// come after single samples; the values hold signs of zero, infinities, a not-a-number
// and values that round when calibrated.
TEST(BufferFile, RunsAppendedWholeStoreAndSaveAsSingleAppends)
{
    std::vector<double> raw;
    for (int i = 0; i < 3 * 4096 + 700; ++i)
        raw.push_back(std::sin(i * 0.01) * 1e3 + i / 7.0);
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e-40, -1e300};
    for (size_t k = 0; k < std::size(specials); ++k)
        raw[4093 + k] = specials[k];
    // The lengths before the last add up to 12677 of the 12988 values; the last asks for more than
    // is left and is cut to 311. The leading 0 checks that an empty run adds nothing.
    const size_t runs[] = {0, 1, 127, 128, 129, 2047, 2049, 4095, 1, 4100, raw.size()};
    struct Case
    {
        const char* name;
        bool as_is; // AppendArray: the values are stored as they are
        double slope, offset;
    };
    const Case cases[] = {{"calibrated", false, 0.37, -2.5}, {"as they are", true, 2, 1}};
    for (const Case& c : cases) {
        const bool as_is = c.as_is;
        const double slope = c.slope;
        const double offset = c.offset;
        CDataChannel single(5), whole(5);
        for (CDataChannel* channel : {&single, &whole}) {
            channel->SetCalibrationFunction(Units(slope, offset), 5);
            channel->AppendToOfflineDisplayData(3.0);
        }
        std::vector<float> expected = {static_cast<float>(3.0 * slope + offset)};
        size_t at = 0;
        for (size_t run : runs) {
            const size_t n = std::min(run, raw.size() - at);
            if (as_is)
                whole.AppendArray(raw.data() + at, static_cast<int>(n));
            else
                whole.AppendToOfflineDisplayData(raw.data() + at, n);
            for (size_t i = at; i < at + n; ++i) {
                // The product and the sum are formed in double and rounded to float once; rounding
                // earlier could change the last bits and fail the byte comparison below.
                const float value = as_is ? static_cast<float>(raw[i]) : static_cast<float>(raw[i] * slope + offset);
                expected.push_back(value);
                if (as_is) {
                    const double one[] = {raw[i]};
                    single.AppendArray(one, 1);
                } else {
                    single.AppendToOfflineDisplayData(raw[i]);
                }
            }
            at += n;
            ASSERT_EQ(whole.GetNumPointsInChannel(), 1 + at) << c.name;
        }
        ASSERT_EQ(at, raw.size());
        const std::vector<float> stored = Store(whole);
        ASSERT_EQ(stored.size(), expected.size()) << c.name;
        // Bytes are compared because the values include a not-a-number, which == never finds
        // equal, and zeros whose sign has to match.
        EXPECT_EQ(std::memcmp(stored.data(), expected.data(), stored.size() * sizeof(float)), 0) << c.name;
        const std::vector<float> one_by_one = Store(single);
        EXPECT_EQ(std::memcmp(one_by_one.data(), expected.data(), expected.size() * sizeof(float)), 0) << c.name;

        // The saved file: the header, then each sample's raw value, ten bytes each.
        zvotest::TempDir dir_single, dir_whole;
        ASSERT_EQ(single.SaveChannelData(dir_single.Path(), false), 0);
        ASSERT_EQ(whole.SaveChannelData(dir_whole.Path(), false), 0);
        const std::string bytes = zvotest::FileBytes(CDataChannel::GetBufferFileName(dir_whole.Path(), 5));
        EXPECT_EQ(bytes, zvotest::FileBytes(CDataChannel::GetBufferFileName(dir_single.Path(), 5))) << c.name;
        ASSERT_EQ(bytes.size(), 128 + 10 * expected.size()) << c.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            unsigned char value[CIeeeExtended::BYTES];
            // Saving undoes the calibration even for values that were stored as they are: in the
            // second case a stored 7 is written as (7 - 1) / 2 = 3.
            CIeeeExtended::Encode((static_cast<double>(expected[i]) - offset) / slope, value);
            ASSERT_EQ(std::memcmp(bytes.data() + 128 + 10 * i, value, sizeof value), 0) << c.name << " value " << i;
        }
        int64_t count = -1;
        CDataChannel loaded(5);
        loaded.SetCalibrationFunction(Units(slope, offset), 5);
        ASSERT_EQ(loaded.ReadChannelDataFromFolder(dir_whole.Path(), count, nullptr), 0);
        // Only the count is checked, since the not-a-number was written as infinity and cannot
        // come back.
        EXPECT_EQ(count, static_cast<int64_t>(expected.size())) << c.name;
    }
}

TEST(BufferFile, EmptyChannelWritesTheHeaderOnly)
{
    zvotest::TempDir dir;
    CDataChannel empty = Channel({});
    // Saving nothing is a success and leaves a readable file; reading it sets the count to 0.
    ASSERT_EQ(empty.SaveChannelData(dir.Path(), false), 0);
    EXPECT_EQ(zvotest::FileBytes(CDataChannel::GetBufferFileName(dir.Path(), 5)).size(), 128u);
    int64_t count = -1;
    EXPECT_EQ(empty.ReadChannelDataFromFolder(dir.Path(), count, nullptr), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(empty.GetNumPointsInChannel(), 0u);
}

TEST(BufferFile, ReadingRepeatsCutsAndRefuses)
{
    struct Case
    {
        const char* name;
        uint32_t k;
        std::vector<double> values;
        int extra;
        int result;
        std::vector<float> store; // after the two samples the channel held already
        int samples_per_value;
    };
    // k is taken as a signed number, so 0xFFFFFFFF counts as -1. Neither 0 nor -1 repeats
    // anything, but GetSamplesPerValue reports them unchanged. The five extra bytes are half a
    // value and are left out. k = 1048577, one above 2^20, is refused with the store untouched,
    // and the channel keeps its 1 sample per value.
    const Case cases[] = {
        {"k = 3 repeats each value", 3, {1, 2}, 0, 0, {9, 9, 1, 1, 1, 2, 2, 2}, 3},
        {"k = 0 reads one sample per value", 0, {1, 2}, 0, 0, {9, 9, 1, 2}, 0},
        {"negative k reads one sample per value", 0xFFFFFFFFu, {4}, 0, 0, {9, 9, 4}, -1},
        {"a cut last value is dropped", 1, {1, 2, 3}, 5, 0, {9, 9, 1, 2, 3}, 1},
        {"a huge k is a damaged header", (1u << 20) + 1, {1, 2}, 0, OPENING_FOR_READING, {9, 9}, 1},
    };
    for (const Case& c : cases) {
        zvotest::TempDir dir;
        zvotest::WriteBufferFile(CDataChannel::GetBufferFileName(dir.Path(), 5), c.k, c.values, c.extra);
        CDataChannel channel = Channel({9, 9});
        int64_t count = -1;
        EXPECT_EQ(channel.ReadChannelDataFromFolder(dir.Path(), count, nullptr), c.result) << c.name;
        EXPECT_EQ(Store(channel), c.store) << c.name;
        // The count is the size of the whole store after reading, not the number of samples read:
        // k = 3 gives 2 + 2 * 3 = 8. A refusal sets it to 0.
        EXPECT_EQ(count, c.result == 0 ? static_cast<int64_t>(c.store.size()) : 0) << c.name;
        EXPECT_EQ(channel.GetSamplesPerValue(), c.samples_per_value) << c.name;
    }
    zvotest::TempDir missing;
    CDataChannel channel = Channel({9});
    int64_t count = -1;
    EXPECT_EQ(channel.ReadChannelDataFromFolder(missing.Path(), count, nullptr), OPENING_FOR_READING);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Store(channel), std::vector<float>{9});
}

TEST(BufferFile, ReadingAdvancesTheGaugeFewerThanAHundredTimes)
{
    zvotest::UiRecorder ui;
    zvotest::TempDir dir;
    zvotest::WriteBufferFile(CDataChannel::GetBufferFileName(dir.Path(), 5), 1, Widened(Iota(250)));
    CDataChannel channel = Channel({});
    int64_t count = 0;
    ASSERT_EQ(channel.ReadChannelDataFromFolder(dir.Path(), count, &ui), 0);
    EXPECT_EQ(count, 250);
    // Step 2: the gauge moves on every third value.
    std::vector<int> steps;
    // 250 / 3 is 83, so value 249 makes the last move and value 250 none.
    for (int i = 1; i <= 250 / 3; ++i)
        steps.push_back(i);
    EXPECT_EQ(ui.gauge, steps);

    // With three samples to a value the gauge is left alone, although all 750 samples arrive.
    zvotest::WriteBufferFile(CDataChannel::GetBufferFileName(dir.Path(), 5), 3, Widened(Iota(250)));
    ui.gauge.clear();
    CDataChannel repeated = Channel({});
    ASSERT_EQ(repeated.ReadChannelDataFromFolder(dir.Path(), count, &ui), 0);
    EXPECT_EQ(count, 750);
    EXPECT_TRUE(ui.gauge.empty());
}

TEST(BufferFile, CropAndDownSampleRewriteFileAndStore)
{
    struct Case
    {
        const char* name;
        int f; // 0: crop first ... end instead
        long first, end;
        std::vector<float> expected;
    };
    // The sample at end is not included, and end is cut to the size of the store. A group becomes
    // its mean: 0 1 2 gives 1, 3 4 5 gives 4, and the 6 left over is dropped. A result without
    // samples still counts as success.
    const Case cases[] = {
        {"crop 2 to 5", 0, 2, 5, {2, 3, 4}},
        {"crop past the end", 0, 2, 20, {2, 3, 4, 5, 6, 7}},
        {"crop with end before first", 0, 5, 2, {}},
        {"groups of 3, the short last one dropped", 3, 0, 0, {1, 4}},
        {"groups of 1", 1, 0, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"one whole group", 7, 0, 0, {3}},
        {"no whole group", 8, 0, 0, {}},
    };
    for (const Case& c : cases) {
        zvotest::TempDir dir;
        const int size = c.f == 0 ? 8 : 7;
        CDataChannel channel = Channel(Iota(size), 0.5, 2);
        const int result =
            c.f == 0 ? channel.CropData(c.first, c.end, dir.Path()) : channel.DownSample(c.f, dir.Path());
        ASSERT_EQ(result, 0) << c.name;
        EXPECT_EQ(Store(channel), c.expected) << c.name;
        const std::string bytes = zvotest::FileBytes(CDataChannel::GetBufferFileName(dir.Path(), 5));
        // The rewritten file must hold raw values again: a mean of 1 goes to disk as (1 - 2) / 0.5
        // = -2.
        std::vector<double> raw;
        for (float v : c.expected)
            raw.push_back((static_cast<double>(v) - 2) / 0.5);
        EXPECT_EQ(zvotest::FileValues(bytes), raw) << c.name;
    }
    zvotest::TempDir dir;
    CDataChannel channel = Channel(Iota(7));
    // Groups of 0 are refused with code 18, and the store keeps its samples.
    EXPECT_EQ(channel.DownSample(0, dir.Path()), 18);
    EXPECT_EQ(Store(channel), Iota(7));
}

TEST(BufferFile, OnlyIfMissingKeepsAnExistingFile)
{
    zvotest::TempDir dir;
    const wxString path = CDataChannel::GetBufferFileName(dir.Path(), 5);
    zvotest::WriteBufferFile(path, 1, {42});
    CDataChannel channel = Channel(Iota(3));
    // The file's presence alone decides: it counts as success although its 42 has nothing to do
    // with the channel's 0 1 2.
    EXPECT_EQ(channel.SaveChannelData(dir.Path(), true), 0);
    EXPECT_EQ(zvotest::FileValues(zvotest::FileBytes(path)), std::vector<double>{42});
    EXPECT_EQ(channel.SaveChannelData(dir.Path(), false), 0);
    EXPECT_EQ(zvotest::FileValues(zvotest::FileBytes(path)), Widened(Iota(3)));
}

// Tests run as root, so the folders that cannot be written are a missing one and a plain
// file standing where the folder should be.
TEST(BufferFile, WholeFileWritesThatCannotCreateTheirFileLeaveTheStore)
{
    zvotest::TempDir dir;
    const wxString plain_file = dir.File("not_a_folder");
    zvotest::WriteBufferFile(plain_file, 1, {});
    for (const wxString& folder : {dir.File("missing"), plain_file}) {
        CDataChannel channel = Channel(Iota(7));
        // The three calls share one channel, so none may change the store before its file is open.
        // A crop that cut first would leave 1 2 behind and fail the comparison after the calls.
        EXPECT_EQ(channel.SaveChannelData(folder, false), OPENING_FOR_WRITING) << folder;
        EXPECT_EQ(channel.CropData(1, 3, folder), OPENING_FOR_WRITING) << folder;
        EXPECT_EQ(channel.DownSample(2, folder), OPENING_FOR_WRITING) << folder;
        EXPECT_EQ(Store(channel), Iota(7)) << folder;
    }
    // A failed save must not create the folder either.
    EXPECT_FALSE(wxFileName::DirExists(dir.File("missing")));
}

TEST(BufferFile, RecordedChannelRefusesWholeFileWritesAndReading)
{
    zvotest::TempDir dir;
    CDataChannel channel = Channel(Iota(4));
    ASSERT_EQ(channel.SaveChannelData(dir.Path(), false), 0);
    // Making the ring keeps the samples and is enough to make the channel count as recording, even
    // with nothing written to it.
    channel.CreateOnlineCircularBuffer(100, 1);
    int64_t count = 0;
    EXPECT_EQ(channel.SaveChannelData(dir.Path(), false), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(channel.CropData(1, 2, dir.Path()), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(channel.DownSample(2, dir.Path()), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(channel.ReadChannelDataFromFolder(dir.Path(), count, nullptr), ERROR_RECORDING_NOT_STOPPED);
    // Removing the ring ends the recording, so the averaging refused above now goes through.
    channel.DeleteOnlineCircularBuffer();
    EXPECT_EQ(Store(channel), Iota(4));
    EXPECT_EQ(channel.DownSample(2, dir.Path()), 0);
}
