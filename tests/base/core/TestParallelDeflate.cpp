// Deflating on every core: one valid raw deflate stream, the same bytes whatever the
// number of threads, the right CRC-32 and sizes, and every failure ending the work.
#include "CParallelDeflate.h"
#include "ZvoErrorCodes.h"

#include "ZvoRawInflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Raw counts of a slow wave with noise, as doubles: what a channel file holds.
Bytes SignalBytes(size_t count)
{
    std::mt19937 noise(7);
    std::normal_distribution<double> gauss(0.0, 40.0);
    Bytes bytes(count * sizeof(double));
    for (size_t i = 0; i < count; ++i) {
        const double value = std::round(8000 * std::sin(0.005 * static_cast<double>(i)) + gauss(noise));
        std::memcpy(bytes.data() + i * sizeof(double), &value, sizeof(double));
    }
    bytes.resize(count * sizeof(double));
    return bytes;
}

// A source over bytes handing out at most step bytes per call.
CParallelDeflate::Source SourceOver(const Bytes& bytes, size_t step = SIZE_MAX)
{
    auto position = std::make_shared<size_t>(0);
    return [&bytes, step, position](unsigned char* buffer, size_t capacity, size_t& got) {
        got = std::min({capacity, step, bytes.size() - *position});
        if (got > 0)
            std::memcpy(buffer, bytes.data() + *position, got);
        *position += got;
        return 0;
    };
}

CParallelDeflate::Sink SinkInto(Bytes& out)
{
    return [&out](const unsigned char* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return 0;
    };
}

Bytes DeflateWith(unsigned threads, size_t segment, const Bytes& input, CParallelDeflate::Sizes& sizes,
                  size_t step = SIZE_MAX)
{
    CParallelDeflate deflater(threads, segment);
    Bytes out;
    EXPECT_EQ(deflater.Deflate(SourceOver(input, step), SinkInto(out), sizes), 0);
    return out;
}

// zlib's raw deflate of the whole input in one pass at the default level.
size_t OnePassSize(const Bytes& input)
{
    return zvotest::DeflateRaw(input).size();
}

constexpr size_t SMALL_SEGMENT = 65536;

} // namespace

// Input sizes around the segment and window edges, each read back by zlib's inflate.
TEST(ParallelDeflateThreads, EveryInputSizeInflatesBackWithItsCrcAndSizes)
{
    const Bytes signal = SignalBytes(100000);
    const size_t sizes_to_try[] = {0,
                                   1,
                                   32767,
                                   32768,
                                   SMALL_SEGMENT - 1,
                                   SMALL_SEGMENT,
                                   SMALL_SEGMENT + 1,
                                   3 * SMALL_SEGMENT,
                                   3 * SMALL_SEGMENT + 17,
                                   signal.size()};
    for (size_t size : sizes_to_try) {
        SCOPED_TRACE(size);
        const Bytes input(signal.begin(), signal.begin() + static_cast<std::ptrdiff_t>(size));
        CParallelDeflate::Sizes sizes;
        const Bytes deflated = DeflateWith(3, SMALL_SEGMENT, input, sizes);
        bool ok = false;
        EXPECT_EQ(zvotest::InflateRaw(deflated, ok), input);
        EXPECT_TRUE(ok);
        EXPECT_EQ(sizes.crc, static_cast<uint32_t>(crc32(0, input.data(), static_cast<uInt>(input.size()))));
        EXPECT_EQ(sizes.raw, input.size());
        EXPECT_EQ(sizes.deflated, deflated.size());
    }
}

// The archive must not depend on the machine that wrote it, nor on how the source reads.
TEST(ParallelDeflateThreads, SameBytesWhateverTheThreadsAndTheReadSizes)
{
    const Bytes input = SignalBytes(200000);
    CParallelDeflate::Sizes one_sizes;
    const Bytes one_thread = DeflateWith(1, SMALL_SEGMENT, input, one_sizes);
    for (unsigned threads : {2u, 5u}) {
        for (size_t step : {size_t{1000}, SIZE_MAX}) {
            SCOPED_TRACE(threads);
            SCOPED_TRACE(step);
            CParallelDeflate::Sizes sizes;
            EXPECT_EQ(DeflateWith(threads, SMALL_SEGMENT, input, sizes, step), one_thread);
            EXPECT_EQ(sizes.crc, one_sizes.crc);
        }
    }
}

// The preset dictionary keeps the cut into segments from costing ratio: a few bytes per
// segment for the flush, against one pass over the whole.
TEST(ParallelDeflateThreads, SegmentsCostHardlyAnyRatio)
{
    const Bytes input = SignalBytes(400000);
    CParallelDeflate::Sizes sizes;
    DeflateWith(4, SMALL_SEGMENT, input, sizes);
    const double one_pass = static_cast<double>(OnePassSize(input));
    EXPECT_LT(static_cast<double>(sizes.deflated), one_pass * 1.02);
}

// One pool serves every entry of an archive, one after the other.
TEST(ParallelDeflateThreads, OnePoolDeflatesOneInputAfterTheOther)
{
    CParallelDeflate deflater(2, SMALL_SEGMENT);
    for (size_t count : {size_t{30000}, size_t{0}, size_t{70000}}) {
        const Bytes input = SignalBytes(count);
        Bytes out;
        CParallelDeflate::Sizes sizes;
        ASSERT_EQ(deflater.Deflate(SourceOver(input), SinkInto(out), sizes), 0);
        bool ok = false;
        EXPECT_EQ(zvotest::InflateRaw(out, ok), input);
        EXPECT_TRUE(ok);
    }
}

// A source that fails (a channel file gone unreadable) or a sink that fails (a full disk)
// ends the work with its code; the pool stays usable, and reading stops soon after.
TEST(ParallelDeflateThreads, FailingSourceOrSinkEndsWithItsCode)
{
    const Bytes input = SignalBytes(300000);
    CParallelDeflate deflater(3, SMALL_SEGMENT);
    {
        size_t calls = 0;
        auto reader = SourceOver(input, SMALL_SEGMENT);
        auto failing = [&](unsigned char* buffer, size_t capacity, size_t& got) {
            return ++calls == 4 ? ERROR_OPENING_FOR_READING : reader(buffer, capacity, got);
        };
        Bytes out;
        CParallelDeflate::Sizes sizes;
        EXPECT_EQ(deflater.Deflate(failing, SinkInto(out), sizes), ERROR_OPENING_FOR_READING);
        EXPECT_EQ(calls, 4u);
    }
    {
        size_t reads = 0;
        auto reader = SourceOver(input);
        auto counting = [&](unsigned char* buffer, size_t capacity, size_t& got) {
            ++reads;
            return reader(buffer, capacity, got);
        };
        size_t writes = 0;
        auto full_disk = [&](const unsigned char*, size_t) { return ++writes == 2 ? ERROR_OPENING_FOR_WRITING : 0; };
        CParallelDeflate::Sizes sizes;
        EXPECT_EQ(deflater.Deflate(counting, full_disk, sizes), ERROR_OPENING_FOR_WRITING);
        EXPECT_EQ(writes, 2u);
        // Never more than twice the threads read ahead of what was written.
        EXPECT_LE(reads, writes + 2 * deflater.GetThreadCount());
    }
    const Bytes again = SignalBytes(5000);
    Bytes out;
    CParallelDeflate::Sizes sizes;
    EXPECT_EQ(deflater.Deflate(SourceOver(again), SinkInto(out), sizes), 0);
    EXPECT_EQ(sizes.raw, again.size());
}

TEST(ParallelDeflateThreads, OneThreadPerAvailableCoreByDefault)
{
    CParallelDeflate deflater;
    EXPECT_EQ(deflater.GetThreadCount(), CParallelDeflate::AvailableCores());
    EXPECT_GE(CParallelDeflate::AvailableCores(), 1u);
}
