// Deflating one long stream of bytes on every core, into the raw deflate stream a zip
// entry holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// The input is cut into segments of a fixed size; each segment is deflated on its own, on
// one of the pool's threads, and ends on a byte boundary (a sync flush; the last one ends the
// stream). With libdeflate each segment is a whole stream of its own whose final block is
// made non-final before the next follows; with zlib alone each segment takes the last 32 KiB
// of the segment before it as its preset dictionary. Joined in order the segments form one
// valid stream: its bytes depend only on the input and the segment size, never on the
// number of threads, and it is hardly larger than one pass of zlib over the whole input.
// Reading and writing stay on the calling thread, and at most a fixed number of segments
// (twice the threads) are held at once, so memory stays bounded however long the input is.
// The threads live as long as the object, so that one pool serves every entry of an archive:
//
//     CParallelDeflate deflater;
//     CParallelDeflate::Sizes sizes;
//     int code = deflater.Deflate(read_bytes, write_bytes, sizes);
class CParallelDeflate
{
public:
    // Fills buffer with up to capacity bytes and sets got to their number (0 at the end
    // of the input); returns 0 or a result code, which ends the deflating with that code.
    using Source = std::function<int(unsigned char* buffer, size_t capacity, size_t& got)>;
    // Takes the next bytes of the deflated stream, in order; returns 0 or a result code.
    using Sink = std::function<int(const unsigned char* data, size_t size)>;

    // What a zip entry's headers record of its data.
    struct Sizes
    {
        uint32_t crc = 0;      // CRC-32 of the input
        uint64_t raw = 0;      // bytes of input
        uint64_t deflated = 0; // bytes of the deflated stream
    };

    static constexpr size_t DEFAULT_SEGMENT_BYTES = size_t{1} << 20;

    // threads 0: one per core this process may run on.
    explicit CParallelDeflate(unsigned threads = 0, size_t segment_bytes = DEFAULT_SEGMENT_BYTES);
    // Ends and joins the threads.
    ~CParallelDeflate();
    CParallelDeflate(const CParallelDeflate&) = delete;
    CParallelDeflate& operator=(const CParallelDeflate&) = delete;

    // Deflates the whole source into the sink and fills sizes: 0; the source's or the
    // sink's code when one of them fails; 15 when a segment cannot be deflated (no
    // memory). On every return no segment of this call is still being worked on.
    int Deflate(const Source& source, const Sink& sink, Sizes& sizes);

    unsigned GetThreadCount() const;
    // The cores this process may run on (those its affinity mask allows), at least 1.
    static unsigned AvailableCores();

private:
    struct Pool;
    struct InFlight;
    std::unique_ptr<Pool> m_pool;
};
