#include "DeflateStreamJoin.h"

#include <array>
#include <cstring>
#include <memory>

namespace deflatejoin {
namespace {

// Codes are looked up by the next 15 bits of the stream, the longest a code may be.
constexpr unsigned CODE_BITS = 15;
constexpr size_t TABLE_SIZE = size_t{1} << CODE_BITS;
constexpr unsigned LITLEN_SYMBOLS = 288;
constexpr unsigned DISTANCE_SYMBOLS = 32;
constexpr unsigned END_OF_BLOCK = 256;

constexpr std::array<uint8_t, 29> LENGTH_EXTRA_BITS = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint8_t, 30> DISTANCE_EXTRA_BITS = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the lengths of its code-length code.
constexpr std::array<uint8_t, 19> CODE_LENGTH_ORDER = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

// The stream's bits, lowest first; reads past the end see zeros, which the walk then
// refuses by its position.
class BitReader
{
public:
    BitReader(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

    // At least 57 bits from the current position.
    uint64_t Peek() const
    {
        const size_t byte = static_cast<size_t>(m_position >> 3);
        uint64_t word = 0;
        if (byte + 8 <= m_size) {
            unsigned char bytes[8];
            std::memcpy(bytes, m_data + byte, 8);
            for (int k = 7; k >= 0; --k)
                word = (word << 8) | bytes[k];
        } else {
            for (size_t k = m_size; k-- > byte;)
                word = (word << 8) | m_data[k];
        }
        return word >> (m_position & 7);
    }
    uint32_t Take(unsigned bits)
    {
        const uint32_t value = static_cast<uint32_t>(Peek() & ((uint64_t{1} << bits) - 1));
        m_position += bits;
        return value;
    }
    void Skip(uint64_t bits) { m_position += bits; }
    void AlignToByte() { m_position = (m_position + 7) & ~uint64_t{7}; }
    uint64_t Position() const { return m_position; }
    bool Overrun() const { return m_position > uint64_t{m_size} * 8; }

private:
    const unsigned char* m_data;
    size_t m_size;
    uint64_t m_position = 0;
};

// A canonical Huffman code as a table over the next 15 bits: symbol << 4 | code length,
// 0 where no code starts with those bits.
class DecodeTable
{
public:
    // False for lengths that over-subscribe the code.
    bool Build(const uint8_t* lengths, unsigned count)
    {
        std::array<uint16_t, CODE_BITS + 1> per_length{};
        for (unsigned s = 0; s < count; ++s)
            ++per_length[lengths[s]];
        per_length[0] = 0;
        std::array<uint32_t, CODE_BITS + 2> next{};
        uint32_t code = 0;
        for (unsigned bits = 1; bits <= CODE_BITS; ++bits) {
            code = (code + per_length[bits - 1]) << 1;
            next[bits] = code;
            if (code + per_length[bits] > (uint32_t{1} << bits))
                return false;
        }
        m_table.fill(0);
        for (unsigned s = 0; s < count; ++s) {
            const unsigned bits = lengths[s];
            if (bits == 0)
                continue;
            const uint32_t reversed = Reverse(next[bits]++, bits);
            const uint16_t entry = static_cast<uint16_t>(s << 4 | bits);
            for (uint32_t k = reversed; k < TABLE_SIZE; k += uint32_t{1} << bits)
                m_table[k] = entry;
        }
        return true;
    }
    // The symbol the next bits start with, or -1.
    int Decode(BitReader& bits) const
    {
        const uint16_t entry = m_table[bits.Peek() & (TABLE_SIZE - 1)];
        if (entry == 0)
            return -1;
        bits.Skip(entry & 15u);
        return entry >> 4;
    }

private:
    static uint32_t Reverse(uint32_t code, unsigned bits)
    {
        uint32_t reversed = 0;
        for (unsigned k = 0; k < bits; ++k, code >>= 1)
            reversed = (reversed << 1) | (code & 1u);
        return reversed;
    }
    std::array<uint16_t, TABLE_SIZE> m_table{};
};

struct BlockCodes
{
    DecodeTable litlen;
    DecodeTable distance;
};

bool BuildFixedCodes(BlockCodes& codes)
{
    std::array<uint8_t, LITLEN_SYMBOLS> litlen{};
    for (unsigned s = 0; s < LITLEN_SYMBOLS; ++s)
        litlen[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    std::array<uint8_t, DISTANCE_SYMBOLS> distance;
    distance.fill(5);
    return codes.litlen.Build(litlen.data(), LITLEN_SYMBOLS) && codes.distance.Build(distance.data(), DISTANCE_SYMBOLS);
}

bool ReadDynamicCodes(BitReader& bits, BlockCodes& codes)
{
    const unsigned litlen_count = bits.Take(5) + 257;
    const unsigned distance_count = bits.Take(5) + 1;
    const unsigned length_code_count = bits.Take(4) + 4;
    std::array<uint8_t, 19> length_code_lengths{};
    for (unsigned k = 0; k < length_code_count; ++k)
        length_code_lengths[CODE_LENGTH_ORDER[k]] = static_cast<uint8_t>(bits.Take(3));
    DecodeTable length_code;
    if (litlen_count > 286 || distance_count > 30 || !length_code.Build(length_code_lengths.data(), 19))
        return false;
    std::array<uint8_t, LITLEN_SYMBOLS + DISTANCE_SYMBOLS> lengths{};
    const unsigned total = litlen_count + distance_count;
    for (unsigned filled = 0; filled < total;) {
        const int symbol = length_code.Decode(bits);
        unsigned repeat = 1;
        uint8_t value = 0;
        if (symbol < 0) {
            return false;
        } else if (symbol < 16) {
            value = static_cast<uint8_t>(symbol);
        } else if (symbol == 16) {
            if (filled == 0)
                return false;
            value = lengths[filled - 1];
            repeat = 3 + bits.Take(2);
        } else {
            repeat = symbol == 17 ? 3 + bits.Take(3) : 11 + bits.Take(7);
        }
        if (filled + repeat > total || bits.Overrun())
            return false;
        for (; repeat > 0; --repeat)
            lengths[filled++] = value;
    }
    if (lengths[END_OF_BLOCK] == 0)
        return false;
    return codes.litlen.Build(lengths.data(), litlen_count) &&
           codes.distance.Build(lengths.data() + litlen_count, distance_count);
}

// Past the symbols of one Huffman-coded block, through its end-of-block code.
bool SkipHuffmanData(BitReader& bits, const BlockCodes& codes)
{
    for (;;) {
        const int symbol = codes.litlen.Decode(bits);
        if (symbol < 0 || bits.Overrun())
            return false;
        if (symbol < static_cast<int>(END_OF_BLOCK))
            continue;
        if (symbol == static_cast<int>(END_OF_BLOCK))
            return true;
        const unsigned length = static_cast<unsigned>(symbol) - 257;
        if (length >= LENGTH_EXTRA_BITS.size())
            return false;
        bits.Skip(LENGTH_EXTRA_BITS[length]);
        const int distance = codes.distance.Decode(bits);
        if (distance < 0 || static_cast<size_t>(distance) >= DISTANCE_EXTRA_BITS.size())
            return false;
        bits.Skip(DISTANCE_EXTRA_BITS[static_cast<size_t>(distance)]);
    }
}

bool SkipStoredData(BitReader& bits)
{
    bits.AlignToByte();
    const uint32_t length = bits.Take(16);
    const uint32_t complement = bits.Take(16);
    if ((length ^ complement) != 0xFFFFu)
        return false;
    bits.Skip(uint64_t{length} * 8);
    return true;
}

} // namespace

bool FindFinalBlock(const unsigned char* data, size_t size, FinalBlock& final_block)
{
    BitReader bits(data, size);
    auto codes = std::make_unique<BlockCodes>();
    for (;;) {
        const uint64_t header = bits.Position();
        const bool final = bits.Take(1) != 0;
        const uint32_t type = bits.Take(2);
        bool ok = false;
        if (type == 0)
            ok = SkipStoredData(bits);
        else if (type == 1)
            ok = BuildFixedCodes(*codes) && SkipHuffmanData(bits, *codes);
        else if (type == 2)
            ok = ReadDynamicCodes(bits, *codes) && SkipHuffmanData(bits, *codes);
        if (!ok || bits.Overrun())
            return false;
        if (final) {
            final_block.header_bit = header;
            final_block.end_bit = bits.Position();
            // Nothing but the padding of its last byte may follow.
            return (final_block.end_bit + 7) / 8 == size;
        }
    }
}

bool MakeJoinable(std::vector<unsigned char>& stream)
{
    FinalBlock final_block;
    if (!FindFinalBlock(stream.data(), stream.size(), final_block))
        return false;
    stream[static_cast<size_t>(final_block.header_bit >> 3)] &=
        static_cast<unsigned char>(~(1u << (final_block.header_bit & 7)));
    // Clear the padding, then a non-final stored block's three header bits (all zero),
    // the byte boundary, and its lengths: 0 and its complement.
    const uint64_t end = final_block.end_bit;
    if ((end & 7) != 0)
        stream[static_cast<size_t>(end >> 3)] &= static_cast<unsigned char>((1u << (end & 7)) - 1);
    stream.resize(static_cast<size_t>((end + 3 + 7) / 8), 0);
    const unsigned char empty_stored[4] = {0x00, 0x00, 0xFF, 0xFF};
    stream.insert(stream.end(), empty_stored, empty_stored + 4);
    return true;
}

} // namespace deflatejoin
