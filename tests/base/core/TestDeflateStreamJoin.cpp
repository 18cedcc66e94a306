// Joining whole deflate streams: each kind of block that a compressor may end a stream with
// (stored, fixed and dynamic codes) is found and made non-final, so that the streams joined
// in order inflate to their inputs joined, and bytes that are no stream are left alone.
#include "DeflateStreamJoin.h"

#include "ZvoRawInflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Signal(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 30.0);
    Bytes bytes(count * sizeof(float));
    for (size_t i = 0; i < count; ++i) {
        const float value = static_cast<float>(std::round(5000 * std::sin(0.003 * static_cast<double>(i)) + noise(random)));
        std::memcpy(bytes.data() + i * sizeof(float), &value, sizeof(float));
    }
    return bytes;
}

// Bytes of very unequal frequencies: their codes take up to the format's 15 bits.
Bytes Skewed(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::geometric_distribution<int> rank(0.35);
    Bytes bytes(count);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(std::min(rank(random), 255) * 37);
    return bytes;
}

Bytes Random(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

// A complete raw stream made by zlib with a level and a strategy that pick the kind of blocks.
Bytes Deflate(const Bytes& input, int level, int strategy)
{
    const Bytes out = zvotest::DeflateRaw(input, level, strategy);
    EXPECT_FALSE(out.empty());
    return out;
}

struct StreamKind
{
    const char* name;
    int level;
    int strategy;
};

constexpr StreamKind KINDS[] = {
    {"stored", 0, Z_DEFAULT_STRATEGY},   {"fixed codes", 6, Z_FIXED},      {"dynamic codes", 6, Z_DEFAULT_STRATEGY},
    {"fastest", 1, Z_DEFAULT_STRATEGY},  {"Huffman only", 6, Z_HUFFMAN_ONLY}, {"run lengths", 9, Z_RLE},
};

} // namespace

TEST(DeflateStreamJoin, StreamsOfEveryBlockKindJoinIntoOne)
{
    const std::vector<Bytes> inputs = {Bytes{}, Bytes{42}, Signal(3, 1), Signal(40000, 2), Random(70000, 3),
                                       Bytes(100000, 0), Skewed(300000, 8)};
    for (const StreamKind& kind : KINDS) {
        for (size_t a = 0; a < inputs.size(); ++a) {
            SCOPED_TRACE(kind.name);
            SCOPED_TRACE(a);
            Bytes front = Deflate(inputs[a], kind.level, kind.strategy);
            ASSERT_TRUE(deflatejoin::MakeJoinable(front));
            // Every joinable front ends on a byte boundary with an empty stored block.
            ASSERT_GE(front.size(), 5u);
            EXPECT_EQ(Bytes(front.end() - 4, front.end()), (Bytes{0x00, 0x00, 0xFF, 0xFF}));
            const Bytes& next = inputs[(a + 3) % inputs.size()];
            Bytes joined = front;
            const Bytes back = Deflate(next, 6, Z_DEFAULT_STRATEGY);
            joined.insert(joined.end(), back.begin(), back.end());
            Bytes expected = inputs[a];
            expected.insert(expected.end(), next.begin(), next.end());
            bool ok = false;
            EXPECT_EQ(zvotest::InflateRaw(joined, ok), expected);
            EXPECT_TRUE(ok);
        }
    }
}

// Many fronts in a row, each made from the stream of its own piece: one long stream.
TEST(DeflateStreamJoin, ManyPiecesInARowInflateToTheWhole)
{
    const Bytes whole = Signal(200000, 4);
    const size_t piece = 65536;
    Bytes joined;
    for (size_t at = 0; at < whole.size(); at += piece) {
        const Bytes part(whole.begin() + static_cast<std::ptrdiff_t>(at),
                         whole.begin() + static_cast<std::ptrdiff_t>(std::min(whole.size(), at + piece)));
        Bytes stream = Deflate(part, 6, Z_DEFAULT_STRATEGY);
        if (at + piece < whole.size())
            ASSERT_TRUE(deflatejoin::MakeJoinable(stream));
        joined.insert(joined.end(), stream.begin(), stream.end());
    }
    bool ok = false;
    EXPECT_EQ(zvotest::InflateRaw(joined, ok), whole);
    EXPECT_TRUE(ok);
}

// Bytes that are not one whole stream: cut short, with bytes after its end, a reserved
// block type, a stored block whose length and complement disagree, nothing at all.
TEST(DeflateStreamJoin, BytesThatAreNoWholeStreamAreLeftAlone)
{
    const Bytes stream = Deflate(Signal(20000, 5), 6, Z_DEFAULT_STRATEGY);
    const Bytes stored = Deflate(Signal(100, 6), 0, Z_DEFAULT_STRATEGY);
    Bytes trailing = stream;
    trailing.push_back(0);
    Bytes bad_complement = stored;
    bad_complement[3] ^= 0x01;
    const std::vector<Bytes> cases = {Bytes{}, Bytes(stream.begin(), stream.begin() + 100),
                                      Bytes(stream.begin(), stream.end() - 1), trailing, Bytes{0x07},
                                      bad_complement, Random(5000, 7)};
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        Bytes bytes = cases[k];
        EXPECT_FALSE(deflatejoin::MakeJoinable(bytes));
        EXPECT_EQ(bytes, cases[k]);
    }
}
