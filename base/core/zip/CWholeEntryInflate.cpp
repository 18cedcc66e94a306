#include "CWholeEntryInflate.h"
#include "ZvoCodecs.h"

#include <wx/log.h>
#include <wx/zipstrm.h>

#include <algorithm>

#ifdef ZVO_WITH_ISAL
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#elif defined(ZVO_WITH_LIBDEFLATE)
#include <libdeflate.h>
#endif

namespace {

constexpr uint32_t WHOLE_LOCAL_SIGNATURE = 0x04034b50;
constexpr size_t WHOLE_LOCAL_BYTES = 30;
constexpr uint16_t WHOLE_FLAG_ENCRYPTED = 0x0001;
constexpr int WHOLE_METHOD_STORED = 0;
constexpr int WHOLE_METHOD_DEFLATED = 8;

uint64_t WholeField(const unsigned char* at, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

#ifdef ZVO_WITH_ISAL
// ISA-L's inflate, about half again as fast as libdeflate's on channel files, with the
// CRC-32 of the output taken while it is in the cache.
struct Decompressor
{
    inflate_state state;
};

Decompressor* NewDecompressor()
{
    return new Decompressor;
}

void FreeDecompressor(void* decompressor)
{
    delete static_cast<Decompressor*>(decompressor);
}

// The decompressor's state set to inflate the packed bytes, taking their CRC-32; null when
// the sizes do not fit its fields.
inflate_state* Started(void* decompressor, const unsigned char* in, size_t packed, size_t size)
{
    if (packed > UINT32_MAX || size >= UINT32_MAX)
        return nullptr;
    inflate_state& state = static_cast<Decompressor*>(decompressor)->state;
    isal_inflate_init(&state);
    state.next_in = const_cast<unsigned char*>(in);
    state.avail_in = static_cast<uint32_t>(packed);
    state.crc_flag = ISAL_GZIP_NO_HDR;
    return &state;
}

// The stream ended exactly at the end of its data with exactly size bytes; its CRC-32 in crc.
bool EndedExactly(const inflate_state& state, size_t size, uint32_t& crc)
{
    if (state.block_state != ISAL_BLOCK_FINISH || state.avail_in != 0 || state.total_out != size)
        return false;
    crc = state.crc;
    return true;
}

// The stream inflated into out, ending exactly at the end of in with exactly size bytes;
// its CRC-32 in crc.
bool InflateExactly(void* decompressor, const unsigned char* in, size_t packed, unsigned char* out, size_t size,
                    uint32_t& crc)
{
    inflate_state* state = Started(decompressor, in, packed, size);
    if (!state)
        return false;
    state->next_out = out;
    // One byte more than the size, so that a stream that goes on past it is seen.
    state->avail_out = static_cast<uint32_t>(size + 1);
    return isal_inflate(state) == ISAL_DECOMP_OK && EndedExactly(*state, size, crc);
}

// The same, the packed bytes taken from fill a piece of at most PACKED_PIECE_BYTES at a time
// into in, each piece of at most PIECE_BYTES put as it comes out of piece: both stay in the
// processor's cache, and no entry needs memory of its size.
bool InflateInPieces(void* decompressor, const CWholeEntryInflate::Fill& fill, size_t packed, size_t size,
                     unsigned char* in, unsigned char* piece, const CWholeEntryInflate::Put& put, uint32_t& crc)
{
    inflate_state* state = Started(decompressor, in, packed, size);
    if (!state)
        return false;
    state->avail_in = 0;
    size_t fed = 0;
    size_t made = 0;
    while (state->block_state != ISAL_BLOCK_FINISH) {
        if (state->avail_in == 0 && fed < packed) {
            const size_t wanted = std::min(CWholeEntryInflate::PACKED_PIECE_BYTES, packed - fed);
            if (!fill(in, wanted))
                return false;
            state->next_in = in;
            state->avail_in = static_cast<uint32_t>(wanted);
            fed += wanted;
        }
        // Never room past one byte more than the size, so that a stream that goes on past it
        // is seen.
        const auto room = static_cast<uint32_t>(std::min(CWholeEntryInflate::PIECE_BYTES, size + 1 - made));
        const uint32_t unread = state->avail_in;
        state->next_out = piece;
        state->avail_out = room;
        if (isal_inflate(state) != ISAL_DECOMP_OK)
            return false;
        const size_t got = room - state->avail_out;
        made += got;
        // Nothing read and nothing made: the data end inside the stream.
        const bool stuck = got == 0 && state->avail_in == unread && state->block_state != ISAL_BLOCK_FINISH;
        if (made > size || stuck || (got > 0 && !put(piece, got)))
            return false;
    }
    return fed == packed && EndedExactly(*state, size, crc);
}

uint32_t Crc32(const unsigned char* bytes, size_t size)
{
    return crc32_gzip_refl(0, bytes, size);
}
#elif defined(ZVO_WITH_LIBDEFLATE)
void* NewDecompressor()
{
    return libdeflate_alloc_decompressor();
}

void FreeDecompressor(void* decompressor)
{
    libdeflate_free_decompressor(static_cast<libdeflate_decompressor*>(decompressor));
}

uint32_t Crc32(const unsigned char* bytes, size_t size)
{
    return static_cast<uint32_t>(libdeflate_crc32(0, bytes, size));
}

bool InflateExactly(void* decompressor, const unsigned char* in, size_t packed, unsigned char* out, size_t size,
                    uint32_t& crc)
{
    size_t used = 0;
    size_t made = 0;
    const libdeflate_result result = libdeflate_deflate_decompress_ex(
        static_cast<libdeflate_decompressor*>(decompressor), in, packed, out, size, &used, &made);
    if (result != LIBDEFLATE_SUCCESS || used != packed || made != size)
        return false;
    crc = Crc32(out, size);
    return true;
}
#endif

} // namespace

bool CWholeEntryInflate::Available()
{
#if defined(ZVO_WITH_ISAL) || defined(ZVO_WITH_LIBDEFLATE)
    return true;
#else
    return false;
#endif
}

CWholeEntryInflate::CWholeEntryInflate(const wxString& path)
{
#if defined(ZVO_WITH_ISAL) || defined(ZVO_WITH_LIBDEFLATE)
    wxLogNull quiet;
    if (m_file.Open(path, wxT("rb")))
        m_length = static_cast<uint64_t>(std::max<wxFileOffset>(m_file.Length(), 0));
    m_decompressor = NewDecompressor();
#else
    (void)path;
#endif
}

CWholeEntryInflate::~CWholeEntryInflate()
{
#if defined(ZVO_WITH_ISAL) || defined(ZVO_WITH_LIBDEFLATE)
    FreeDecompressor(m_decompressor);
#endif
}

// Where the entry's data stand in the file, after its local header, when the header agrees
// with the directory; its method and packed and inflated sizes.
bool CWholeEntryInflate::Locate(const wxZipEntry& entry, int& method, uint64_t& start, size_t& packed_bytes,
                                size_t& size)
{
    const wxFileOffset declared = entry.GetSize();
    if (!m_decompressor || !m_file.IsOpened() || entry.IsDir() || declared < 0 ||
        static_cast<uint64_t>(declared) > MOST_BYTES)
        return false;
    const wxFileOffset offset = entry.GetOffset();
    const wxFileOffset packed = entry.GetCompressedSize();
    if (offset < 0 || packed < 0 || static_cast<uint64_t>(offset) + WHOLE_LOCAL_BYTES > m_length)
        return false;
    unsigned char header[WHOLE_LOCAL_BYTES];
    if (!m_file.Seek(offset) || m_file.Read(header, sizeof header) != sizeof header)
        return false;
    method = static_cast<int>(WholeField(header + 8, 2));
    if (WholeField(header, 4) != WHOLE_LOCAL_SIGNATURE || (WholeField(header + 6, 2) & WHOLE_FLAG_ENCRYPTED) != 0 ||
        method != entry.GetMethod() || (method != WHOLE_METHOD_STORED && method != WHOLE_METHOD_DEFLATED) ||
        static_cast<uint32_t>(WholeField(header + 14, 4)) != entry.GetCrc())
        return false;
    start = static_cast<uint64_t>(offset) + WHOLE_LOCAL_BYTES + WholeField(header + 26, 2) + WholeField(header + 28, 2);
    const auto bytes = static_cast<uint64_t>(packed);
    if (start + bytes > m_length || bytes > MOST_BYTES)
        return false;
    packed_bytes = static_cast<size_t>(bytes);
    size = static_cast<size_t>(declared);
    // The declared size is believed only as far as the packed bytes can give it: deflate
    // makes at most 1032 bytes of one, so a directory that claims more is not met with a
    // buffer of its size.
    return method == WHOLE_METHOD_STORED ? packed_bytes == size : size / MOST_INFLATED_PER_BYTE <= packed_bytes + 1;
}

bool CWholeEntryInflate::Takes(const wxZipEntry& entry, int& method, size_t& packed, size_t& size)
{
    uint64_t start = 0;
    if (!Locate(entry, method, start, packed, size))
        return false;
    // One byte more than the data, so that an empty entry has a buffer too.
    unsigned char* data = m_packed.Reserve(packed + 1);
    return m_file.Seek(static_cast<wxFileOffset>(start)) && m_file.Read(data, packed) == packed;
}

bool CWholeEntryInflate::Read(const wxZipEntry& entry)
{
    m_size = 0;
#if defined(ZVO_WITH_ISAL) || defined(ZVO_WITH_LIBDEFLATE)
    int method = 0;
    size_t packed = 0;
    size_t wanted = 0;
    if (!Takes(entry, method, packed, wanted))
        return false;
    unsigned char* out = m_out.Reserve(wanted + 1);
    uint32_t crc = 0;
    if (method == WHOLE_METHOD_STORED) {
        std::copy(m_packed.Bytes(), m_packed.Bytes() + packed, out);
        crc = Crc32(out, wanted);
    } else if (!InflateExactly(m_decompressor, m_packed.Bytes(), packed, out, wanted, crc)) {
        // The stream must end at the end of its data, with exactly the declared bytes.
        return false;
    }
    if (crc != entry.GetCrc())
        return false;
    m_size = wanted;
    return true;
#else
    (void)entry;
    return false;
#endif
}

bool CWholeEntryInflate::ReadInPieces(const wxZipEntry& entry, const Put& put)
{
    m_size = 0;
#ifdef ZVO_WITH_ISAL
    int method = 0;
    uint64_t start = 0;
    size_t packed = 0;
    size_t wanted = 0;
    if (!Locate(entry, method, start, packed, wanted) || !m_file.Seek(static_cast<wxFileOffset>(start)))
        return false;
    unsigned char* in = m_packed.Reserve(PACKED_PIECE_BYTES);
    const Fill fill = [this](unsigned char* bytes, size_t size) { return m_file.Read(bytes, size) == size; };
    // The pieces are put before the checksum is known: a wrong one makes them no entry's.
    uint32_t crc = 0;
    if (method == WHOLE_METHOD_STORED) {
        for (size_t at = 0; at < packed; at += PACKED_PIECE_BYTES) {
            const size_t size = std::min(PACKED_PIECE_BYTES, packed - at);
            if (!fill(in, size) || !put(in, size))
                return false;
            crc = crc32_gzip_refl(crc, in, size);
        }
        return crc == entry.GetCrc();
    }
    return InflateInPieces(m_decompressor, fill, packed, wanted, in, m_out.Reserve(PIECE_BYTES), put, crc) &&
           crc == entry.GetCrc();
#else
    // Without a streaming inflate the entry is inflated whole and put as one piece.
    return Read(entry) && put(Data(), Size());
#endif
}
