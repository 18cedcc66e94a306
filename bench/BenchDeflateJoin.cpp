// The walk that makes a deflated segment joinable (every code of its blocks decoded, no
// output made), held against zlib inflating the same stream: the walk is the save's only
// pass over its own output. One megabyte of a channel file's kind of bytes (80-bit values
// of a slow wave with noise), deflated by zlib at its default level.
#include "../tests/support/ZvoRawInflate.h"
#include "DeflateStreamJoin.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ChannelBytes(size_t values)
{
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0.0, 0.002);
    Bytes bytes(values * 10);
    for (size_t i = 0; i < values; ++i) {
        const long double value = std::round((std::sin(0.004 * static_cast<double>(i)) + noise(random)) * 32768) / 32768;
        std::memcpy(bytes.data() + i * 10, &value, 10);
    }
    return bytes;
}

struct Segment
{
    Bytes raw = ChannelBytes(104858);
    Bytes stream = zvotest::DeflateRaw(raw);
    static const Segment& Get()
    {
        static const Segment segment;
        return segment;
    }
};

void FindFinalBlock(benchmark::State& state)
{
    const Segment& segment = Segment::Get();
    deflatejoin::FinalBlock final_block;
    for (auto _ : state) {
        if (!deflatejoin::FindFinalBlock(segment.stream.data(), segment.stream.size(), final_block))
            state.SkipWithError("no final block found");
        benchmark::DoNotOptimize(final_block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(segment.raw.size()) * state.iterations());
    state.counters["deflated_KB"] = static_cast<double>(segment.stream.size()) / 1024;
}
BENCHMARK(FindFinalBlock)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The anchor: zlib's raw inflate of the same stream into a buffer made once.
void ZlibInflate(benchmark::State& state)
{
    const Segment& segment = Segment::Get();
    Bytes out(segment.raw.size());
    for (auto _ : state) {
        z_stream z{};
        inflateInit2(&z, -15);
        z.next_in = const_cast<unsigned char*>(segment.stream.data());
        z.avail_in = static_cast<uInt>(segment.stream.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END)
            state.SkipWithError("zlib did not inflate the stream");
        inflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(segment.raw.size()) * state.iterations());
}
BENCHMARK(ZlibInflate)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

BENCHMARK_MAIN();
