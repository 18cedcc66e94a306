// A zip entry inflated whole into memory, where its sizes are known from the directory.
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class wxZipEntry;

// The archive's directory gives each entry's offset, its sizes and its CRC-32, so an entry
// can be read as one piece and inflated in one call, several times as fast as through the
// toolkit's stream. Only an entry that comes out whole is taken: its local header in place,
// deflated or stored, its data inflating to exactly the size in the directory and ending
// there, with the directory's checksum. Anything else is left to the stream, which tells
// what is wrong with it:
//
//     CWholeEntryInflate whole(path);
//     if (whole.Read(entry)) ... use whole.Data(), whole.Size() ...
//     else ... read the entry through CZipArchiveReader ...
//
// One object serves one thread. The inflate is ISA-L's where the build has it, else
// libdeflate's; without either it takes no entry.
class CWholeEntryInflate
{
public:
    explicit CWholeEntryInflate(const wxString& path);
    ~CWholeEntryInflate();
    CWholeEntryInflate(const CWholeEntryInflate&) = delete;
    CWholeEntryInflate& operator=(const CWholeEntryInflate&) = delete;

    // The build has ISA-L or libdeflate: without them Read takes no entry.
    static bool Available();
    // Entries larger than this are read through the stream: a whole copy of each in memory
    // would cost more than it saves.
    static constexpr uint64_t MOST_BYTES = uint64_t(512) << 20;
    // The most bytes one byte of a deflate stream inflates to.
    static constexpr size_t MOST_INFLATED_PER_BYTE = 1032;

    // The entry's bytes, then at Data() until the next call; false when the entry is not
    // one taken here or does not come out whole.
    bool Read(const wxZipEntry& entry);
    const unsigned char* Data() const { return m_out.Bytes(); }
    size_t Size() const { return m_size; }
    // The bytes Read would take, handed to put piece by piece as they are inflated, through
    // a buffer of PIECE_BYTES that stays in the processor's cache, the packed bytes read
    // PACKED_PIECE_BYTES at a time; false when the entry is not taken, does not come out
    // whole or put refuses a piece (a full disk): the pieces put until then are no entry's
    // bytes.
    using Put = std::function<bool(const unsigned char* bytes, size_t size)>;
    bool ReadInPieces(const wxZipEntry& entry, const Put& put);
    static constexpr size_t PIECE_BYTES = size_t(1) << 20;
    static constexpr size_t PACKED_PIECE_BYTES = size_t(1) << 18;
    // Reads the next size packed bytes into bytes; false when the file gives fewer.
    using Fill = std::function<bool(unsigned char* bytes, size_t size)>;
    // The bytes read last, handed over; the next read makes a buffer of its own.
    std::unique_ptr<unsigned char[]> TakeData()
    {
        m_size = 0;
        return m_out.Take();
    }

private:
    // Bytes that are written before they are read: growing it sets none of them.
    class Buffer
    {
    public:
        unsigned char* Reserve(size_t size)
        {
            if (size > m_capacity) {
                m_bytes.reset(new unsigned char[size]);
                m_capacity = size;
            }
            return m_bytes.get();
        }
        unsigned char* Bytes() const { return m_bytes.get(); }
        std::unique_ptr<unsigned char[]> Take()
        {
            m_capacity = 0;
            return std::move(m_bytes);
        }

    private:
        std::unique_ptr<unsigned char[]> m_bytes;
        size_t m_capacity = 0;
    };

    // Where the entry's data begin when it is one taken here: its method, packed and
    // inflated sizes.
    bool Locate(const wxZipEntry& entry, int& method, uint64_t& start, size_t& packed, size_t& size);
    // The entry's data read into m_packed when it is one taken here.
    bool Takes(const wxZipEntry& entry, int& method, size_t& packed, size_t& size);

    wxFFile m_file;
    uint64_t m_length = 0;
    void* m_decompressor = nullptr;
    Buffer m_packed;
    Buffer m_out;
    size_t m_size = 0;
};
