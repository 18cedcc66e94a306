#include "CWholeEntryInflate.h"

#include <wx/log.h>
#include <wx/zipstrm.h>

#include <algorithm>

#ifdef ZVO_WITH_LIBDEFLATE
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

} // namespace

bool CWholeEntryInflate::Available()
{
#ifdef ZVO_WITH_LIBDEFLATE
    return true;
#else
    return false;
#endif
}

CWholeEntryInflate::CWholeEntryInflate(const wxString& path)
{
#ifdef ZVO_WITH_LIBDEFLATE
    wxLogNull quiet;
    if (m_file.Open(path, wxT("rb")))
        m_length = static_cast<uint64_t>(std::max<wxFileOffset>(m_file.Length(), 0));
    m_decompressor = libdeflate_alloc_decompressor();
#else
    (void)path;
#endif
}

CWholeEntryInflate::~CWholeEntryInflate()
{
#ifdef ZVO_WITH_LIBDEFLATE
    libdeflate_free_decompressor(static_cast<libdeflate_decompressor*>(m_decompressor));
#endif
}

// The entry's data as they stand in the file, after its local header.
bool CWholeEntryInflate::ReadData(const wxZipEntry& entry, int& method, size_t& packed_bytes)
{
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
    const uint64_t start = static_cast<uint64_t>(offset) + WHOLE_LOCAL_BYTES + WholeField(header + 26, 2) +
                           WholeField(header + 28, 2);
    const auto bytes = static_cast<uint64_t>(packed);
    if (start + bytes > m_length || bytes > MOST_BYTES)
        return false;
    packed_bytes = static_cast<size_t>(bytes);
    // One byte more than the data, so that an empty entry has a buffer too.
    unsigned char* data = m_packed.Reserve(packed_bytes + 1);
    return m_file.Seek(static_cast<wxFileOffset>(start)) && m_file.Read(data, packed_bytes) == packed_bytes;
}

bool CWholeEntryInflate::Read(const wxZipEntry& entry)
{
    m_size = 0;
#ifdef ZVO_WITH_LIBDEFLATE
    const wxFileOffset size = entry.GetSize();
    if (!m_decompressor || !m_file.IsOpened() || entry.IsDir() || size < 0 ||
        static_cast<uint64_t>(size) > MOST_BYTES)
        return false;
    int method = 0;
    size_t packed = 0;
    if (!ReadData(entry, method, packed))
        return false;
    const auto wanted = static_cast<size_t>(size);
    // The declared size is believed only as far as the packed bytes can give it: deflate
    // makes at most 1032 bytes of one, so a directory that claims more is not met with a
    // buffer of its size.
    if (method == WHOLE_METHOD_STORED ? packed != wanted : wanted / MOST_INFLATED_PER_BYTE > packed + 1)
        return false;
    unsigned char* out = m_out.Reserve(wanted + 1);
    if (method == WHOLE_METHOD_STORED) {
        std::copy(m_packed.Bytes(), m_packed.Bytes() + packed, out);
    } else {
        size_t used = 0;
        size_t made = 0;
        // The stream must end at the end of its data, with exactly the declared bytes.
        const libdeflate_result result =
            libdeflate_deflate_decompress_ex(static_cast<libdeflate_decompressor*>(m_decompressor), m_packed.Bytes(),
                                             packed, out, wanted, &used, &made);
        if (result != LIBDEFLATE_SUCCESS || used != packed || made != wanted)
            return false;
    }
    if (static_cast<uint32_t>(libdeflate_crc32(0, out, wanted)) != entry.GetCrc())
        return false;
    m_size = wanted;
    return true;
#else
    (void)entry;
    return false;
#endif
}
