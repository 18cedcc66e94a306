#include "CParallelDeflate.h"
#include "ZvoAvailableCores.h"
#include "ZvoCodecs.h"
#include "ZvoErrorCodes.h"

#include <zlib.h>

#ifdef ZVO_WITH_LIBDEFLATE
#include "DeflateStreamJoin.h"

#include <libdeflate.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>


namespace {

// The deflate window: the most of the segment before that a segment can refer back to.
constexpr size_t DEFLATE_WINDOW_BYTES = 32768;

// One segment on its way through the pool.
struct DeflateSegmentJob
{
    std::vector<unsigned char> dictionary;
    std::vector<unsigned char> input;
    bool last = false;
    // Filled by the worker.
    std::vector<unsigned char> output;
    uint32_t crc = 0;
    int code = 0;
    bool done = false;
};

// zlib's raw deflate at the default level, as the toolkit's zip stream writes entries, with
// the segment before as its dictionary when there is one.
int DeflateSegmentWithZlib(DeflateSegmentJob& job)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return ERROR_OPENING_FOR_WRITING;
    int code = 0;
    if (!job.dictionary.empty() &&
        deflateSetDictionary(&z, job.dictionary.data(), static_cast<uInt>(job.dictionary.size())) != Z_OK)
        code = ERROR_OPENING_FOR_WRITING;
    // A sync flush adds an empty stored block of 5 bytes beyond the bound of a finished stream.
    job.output.resize(deflateBound(&z, static_cast<uLong>(job.input.size())) + 16);
    z.next_in = job.input.data();
    z.avail_in = static_cast<uInt>(job.input.size());
    const int flush = job.last ? Z_FINISH : Z_SYNC_FLUSH;
    size_t written = 0;
    while (code == 0) {
        z.next_out = job.output.data() + written;
        z.avail_out = static_cast<uInt>(job.output.size() - written);
        const int status = deflate(&z, flush);
        written = job.output.size() - z.avail_out;
        if (status == Z_STREAM_END || (status == Z_OK && flush == Z_SYNC_FLUSH && z.avail_out > 0))
            break;
        if (status != Z_OK && status != Z_BUF_ERROR)
            code = ERROR_OPENING_FOR_WRITING;
        else
            job.output.resize(job.output.size() * 2);
    }
    deflateEnd(&z);
    job.output.resize(written);
    return code;
}

#ifdef ZVO_WITH_LIBDEFLATE
// libdeflate deflates a buffer about twice as fast as zlib at the same ratio, but only whole,
// without a preset dictionary: each segment is its own stream, made joinable afterwards.
// Level 5 is the fastest whose archives stay no larger than zlib's default level makes them:
// an hour of 16 channels at 1 kS/s deflates to 147 MB, against 155 MB by zlib and 160 MB at
// libdeflate's level 4.
constexpr int LIBDEFLATE_LEVEL = 5;
constexpr bool SEGMENTS_USE_DICTIONARY = false;
// Below this zlib deflates a segment, so that a small entry comes out deflated or stored just
// as the toolkit's zip stream would write it (libdeflate stores some that zlib shrinks).
constexpr size_t ZLIB_BELOW_BYTES = 4096;

// One compressor per worker thread, made once: its tables are large.
class SegmentDeflater
{
public:
    SegmentDeflater() : m_compressor(libdeflate_alloc_compressor(LIBDEFLATE_LEVEL)) {}
    ~SegmentDeflater() { libdeflate_free_compressor(m_compressor); }
    SegmentDeflater(const SegmentDeflater&) = delete;
    SegmentDeflater& operator=(const SegmentDeflater&) = delete;

    int Deflate(DeflateSegmentJob& job)
    {
        job.crc = libdeflate_crc32(0, job.input.data(), job.input.size());
        if (!m_compressor || job.input.size() < ZLIB_BELOW_BYTES)
            return DeflateSegmentWithZlib(job);
        job.output.resize(libdeflate_deflate_compress_bound(m_compressor, job.input.size()));
        const size_t written = libdeflate_deflate_compress(m_compressor, job.input.data(), job.input.size(),
                                                           job.output.data(), job.output.size());
        job.output.resize(written);
        // A stream that cannot be joined (never seen) is deflated again by zlib.
        if (written == 0 || (!job.last && !deflatejoin::MakeJoinable(job.output)))
            return DeflateSegmentWithZlib(job);
        return 0;
    }

private:
    libdeflate_compressor* m_compressor;
};
#else
constexpr bool SEGMENTS_USE_DICTIONARY = true;

class SegmentDeflater
{
public:
    int Deflate(DeflateSegmentJob& job)
    {
        job.crc = static_cast<uint32_t>(crc32(0, job.input.data(), static_cast<uInt>(job.input.size())));
        return DeflateSegmentWithZlib(job);
    }
};
#endif

// Hands the segment the last 32 KiB before it as its dictionary, then keeps its own.
void KeepWindow(const std::vector<unsigned char>& input, std::vector<unsigned char>& window,
                std::vector<unsigned char>& dictionary)
{
    dictionary = window;
    const size_t tail = std::min(input.size(), DEFLATE_WINDOW_BYTES);
    if (tail == DEFLATE_WINDOW_BYTES)
        window.assign(input.end() - static_cast<std::ptrdiff_t>(tail), input.end());
    else
        window.insert(window.end(), input.begin(), input.end());
    if (window.size() > DEFLATE_WINDOW_BYTES)
        window.erase(window.begin(), window.end() - static_cast<std::ptrdiff_t>(DEFLATE_WINDOW_BYTES));
}

// Fills input from the source up to its capacity or the source's end.
int ReadSegment(const CParallelDeflate::Source& source, std::vector<unsigned char>& input, size_t capacity)
{
    input.resize(capacity);
    size_t filled = 0;
    while (filled < capacity) {
        size_t got = 0;
        const int code = source(input.data() + filled, capacity - filled, got);
        if (code != 0)
            return code;
        if (got == 0)
            break;
        filled += std::min(got, capacity - filled);
    }
    input.resize(filled);
    return 0;
}

} // namespace

struct CParallelDeflate::Pool
{
    std::mutex mutex;
    std::condition_variable work_ready;
    std::condition_variable work_done;
    std::deque<DeflateSegmentJob*> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
    size_t segment_bytes = DEFAULT_SEGMENT_BYTES;

    void Work()
    {
        SegmentDeflater deflater;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            work_ready.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;
            DeflateSegmentJob* job = queue.front();
            queue.pop_front();
            lock.unlock();
            int code = ERROR_OPENING_FOR_WRITING;
            try {
                code = deflater.Deflate(*job);
            } catch (const std::bad_alloc&) {
                // No memory for the segment's output: the save ends with its code.
            }
            lock.lock();
            job->code = code;
            job->done = true;
            work_done.notify_all();
        }
    }

    void Submit(DeflateSegmentJob* job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(job);
        }
        work_ready.notify_one();
    }

    void WaitFor(const DeflateSegmentJob& job)
    {
        std::unique_lock<std::mutex> lock(mutex);
        work_done.wait(lock, [&job] { return job.done; });
    }

    // Takes back the jobs no thread has started and waits for the ones that did.
    void Abandon(const std::deque<std::unique_ptr<DeflateSegmentJob>>& jobs)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (const auto& job : jobs) {
            auto queued = std::find(queue.begin(), queue.end(), job.get());
            if (queued != queue.end()) {
                queue.erase(queued);
                job->done = true;
            }
        }
        for (const auto& job : jobs)
            work_done.wait(lock, [&job] { return job->done; });
    }
};

CParallelDeflate::CParallelDeflate(unsigned threads, size_t segment_bytes) : m_pool(std::make_unique<Pool>())
{
    m_pool->segment_bytes = std::max(segment_bytes, DEFLATE_WINDOW_BYTES);
    const unsigned count = threads > 0 ? threads : AvailableCores();
    for (unsigned i = 0; i < count; ++i)
        m_pool->threads.emplace_back([pool = m_pool.get()] { pool->Work(); });
}

CParallelDeflate::~CParallelDeflate()
{
    {
        std::lock_guard<std::mutex> lock(m_pool->mutex);
        m_pool->stopping = true;
    }
    m_pool->work_ready.notify_all();
    for (std::thread& thread : m_pool->threads)
        thread.join();
}

unsigned CParallelDeflate::GetThreadCount() const
{
    return static_cast<unsigned>(m_pool->threads.size());
}

unsigned CParallelDeflate::AvailableCores()
{
    return ZvoAvailableCores();
}

// Whatever ends a call (a code or an allocation failure on the calling thread), no worker
// is left holding one of its segments.
struct CParallelDeflate::InFlight
{
    Pool& pool;
    std::deque<std::unique_ptr<DeflateSegmentJob>> jobs;
    ~InFlight() { pool.Abandon(jobs); }
};

int CParallelDeflate::Deflate(const Source& source, const Sink& sink, Sizes& sizes)
{
    sizes = Sizes();
    const size_t most_in_flight = 2 * static_cast<size_t>(GetThreadCount());
    InFlight guard{*m_pool, {}};
    std::deque<std::unique_ptr<DeflateSegmentJob>>& in_flight = guard.jobs;
    std::vector<unsigned char> window;
    bool input_ended = false;
    int code = 0;
    while (code == 0 && (!input_ended || !in_flight.empty())) {
        // Keep the pool fed up to the bound, then write the oldest segment once it is done.
        while (code == 0 && !input_ended && in_flight.size() < most_in_flight) {
            auto job = std::make_unique<DeflateSegmentJob>();
            code = ReadSegment(source, job->input, m_pool->segment_bytes);
            if (code != 0)
                break;
            // A short segment ends the input; a full one may be followed by an empty last one.
            input_ended = job->input.size() < m_pool->segment_bytes;
            job->last = input_ended;
            if (SEGMENTS_USE_DICTIONARY)
                KeepWindow(job->input, window, job->dictionary);
            m_pool->Submit(job.get());
            in_flight.push_back(std::move(job));
        }
        if (code != 0 || in_flight.empty())
            break;
        DeflateSegmentJob& oldest = *in_flight.front();
        m_pool->WaitFor(oldest);
        code = oldest.code;
        if (code == 0)
            code = sink(oldest.output.data(), oldest.output.size());
        if (code != 0)
            break;
        sizes.crc =
            static_cast<uint32_t>(crc32_combine(sizes.crc, oldest.crc, static_cast<z_off_t>(oldest.input.size())));
        sizes.raw += oldest.input.size();
        sizes.deflated += oldest.output.size();
        in_flight.pop_front();
    }
    return code;
}
