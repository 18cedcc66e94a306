#include "DeflateStreamJoin.h"

#include <array>
#include <cstring>
#include <memory>

namespace deflatejoin {
namespace {

// The longest code the format allows.
constexpr unsigned MAX_CODE_BITS = 15;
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

// The stream's bits, lowest first, through a buffer of up to 63 of them refilled a word at
// a time; reads past the end see zeros, which the walk then refuses by its position.
class BitReader
{
public:
    BitReader(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

    // At least 56 bits from the current position.
    uint64_t Peek()
    {
        if (m_count < 56)
            Refill();
        return m_buffer;
    }
    uint32_t Take(unsigned bits)
    {
        const uint32_t value = static_cast<uint32_t>(Peek() & ((uint64_t{1} << bits) - 1));
        Skip(bits);
        return value;
    }
    void Skip(uint64_t bits)
    {
        if (bits <= m_count) {
            m_buffer >>= bits;
            m_count -= static_cast<unsigned>(bits);
            return;
        }
        const uint64_t position = Position() + bits;
        m_next = position >> 3;
        m_buffer = 0;
        m_count = 0;
        Refill();
        Skip(position & 7);
    }
    // The bits to the next byte boundary dropped: the bytes loaded start on one.
    void AlignToByte() { Skip(m_count & 7u); }
    uint64_t Position() const { return m_next * 8 - m_count; }
    bool Overrun() const { return Position() > uint64_t{m_size} * 8; }

private:
    void Refill()
    {
        if (m_next + 8 <= m_size) {
            uint64_t word = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            std::memcpy(&word, m_data + m_next, 8);
#else
            for (int k = 7; k >= 0; --k)
                word = (word << 8) | m_data[m_next + static_cast<size_t>(k)];
#endif
            m_buffer |= word << m_count;
            m_next += (63 - m_count) >> 3;
            m_count |= 56;
            return;
        }
        for (; m_count <= 56; m_count += 8, ++m_next)
            m_buffer |= uint64_t{m_next < m_size ? m_data[m_next] : 0u} << m_count;
    }

    const unsigned char* m_data;
    size_t m_size;
    // The next byte to load, and the bits loaded not taken yet.
    uint64_t m_next = 0;
    uint64_t m_buffer = 0;
    unsigned m_count = 0;
};

// What a code stands for, as far as the walk needs it: the bits it takes with the extra
// bits that follow it, and its kind.
enum CodeKind : uint16_t
{
    KIND_INVALID = 0, // no code, or a symbol the format does not use
    KIND_LITERAL = 1,
    KIND_MATCH = 2, // a length or a distance
    KIND_END = 3,
    KIND_LONG = 4, // longer than the table's bits: decoded by the lengths
};

// A canonical Huffman code: a table over the next few bits for the short codes, nearly all
// of those a stream uses, each entry the kind << 8 | the bits to skip; the longer codes are
// decoded from the counts of each length.
template <unsigned TableBits>
class DecodeTable
{
public:
    // The kind and the extra bits of a symbol.
    using Describe = uint16_t (*)(unsigned symbol);

    // False for lengths that over-subscribe the code.
    bool Build(const uint8_t* lengths, unsigned count, Describe describe)
    {
        m_count.fill(0);
        for (unsigned s = 0; s < count; ++s)
            ++m_count[lengths[s]];
        m_count[0] = 0;
        std::array<uint16_t, MAX_CODE_BITS + 2> offset{};
        std::array<uint32_t, MAX_CODE_BITS + 2> next{};
        uint32_t code = 0;
        for (unsigned bits = 1; bits <= MAX_CODE_BITS; ++bits) {
            code = (code + m_count[bits - 1]) << 1;
            next[bits] = code;
            offset[bits + 1] = static_cast<uint16_t>(offset[bits] + m_count[bits]);
            if (code + m_count[bits] > (uint32_t{1} << bits))
                return false;
        }
        m_table.fill(KIND_INVALID);
        for (unsigned s = 0; s < count; ++s) {
            const unsigned bits = lengths[s];
            if (bits == 0)
                continue;
            m_sorted[offset[bits]++] = static_cast<uint16_t>(s);
            const uint32_t reversed = Reverse(next[bits]++, bits);
            if (bits > TableBits) {
                m_table[reversed & (TABLE_SIZE - 1)] = static_cast<uint16_t>(KIND_LONG << 8);
                continue;
            }
            const uint16_t entry = static_cast<uint16_t>(describe(s) + bits);
            for (uint32_t k = reversed; k < TABLE_SIZE; k += uint32_t{1} << bits)
                m_table[k] = entry;
        }
        m_describe = describe;
        return true;
    }
    // The table's entry for the bits: that of a short code, or one of kind KIND_LONG.
    uint16_t Short(uint64_t bits) const { return m_table[bits & (TABLE_SIZE - 1)]; }
    // The entry of the code the bits start with.
    uint16_t Entry(uint64_t bits) const
    {
        const uint16_t entry = m_table[bits & (TABLE_SIZE - 1)];
        return (entry >> 8) == KIND_LONG ? Long(bits) : entry;
    }

private:
    static constexpr size_t TABLE_SIZE = size_t{1} << TableBits;

    static uint32_t Reverse(uint32_t code, unsigned bits)
    {
        uint32_t reversed = 0;
        for (unsigned k = 0; k < bits; ++k, code >>= 1)
            reversed = (reversed << 1) | (code & 1u);
        return reversed;
    }
    // A code longer than the table's bits, one bit at a time by the count of each length.
    uint16_t Long(uint64_t bits) const
    {
        uint32_t code = 0;
        uint32_t first = 0;
        uint32_t index = 0;
        for (unsigned length = 1; length <= MAX_CODE_BITS; ++length, bits >>= 1) {
            code |= static_cast<uint32_t>(bits & 1u);
            const uint32_t count = m_count[length];
            if (code - first < count)
                return static_cast<uint16_t>(m_describe(m_sorted[index + code - first]) + length);
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return KIND_INVALID;
    }

    std::array<uint16_t, TABLE_SIZE> m_table{};
    std::array<uint16_t, MAX_CODE_BITS + 1> m_count{};
    std::array<uint16_t, LITLEN_SYMBOLS> m_sorted{};
    Describe m_describe = nullptr;
};

uint16_t DescribeLitLen(unsigned symbol)
{
    if (symbol < END_OF_BLOCK)
        return KIND_LITERAL << 8;
    if (symbol == END_OF_BLOCK)
        return KIND_END << 8;
    const unsigned length = symbol - 257;
    if (length >= LENGTH_EXTRA_BITS.size())
        return KIND_INVALID << 8;
    return static_cast<uint16_t>(KIND_MATCH << 8 | LENGTH_EXTRA_BITS[length]);
}

uint16_t DescribeDistance(unsigned symbol)
{
    if (symbol >= DISTANCE_EXTRA_BITS.size())
        return KIND_INVALID << 8;
    return static_cast<uint16_t>(KIND_MATCH << 8 | DISTANCE_EXTRA_BITS[symbol]);
}

struct BlockCodes
{
    DecodeTable<11> litlen;
    DecodeTable<8> distance;
};

bool BuildFixedCodes(BlockCodes& codes)
{
    std::array<uint8_t, LITLEN_SYMBOLS> litlen{};
    for (unsigned s = 0; s < LITLEN_SYMBOLS; ++s)
        litlen[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    std::array<uint8_t, DISTANCE_SYMBOLS> distance;
    distance.fill(5);
    return codes.litlen.Build(litlen.data(), LITLEN_SYMBOLS, DescribeLitLen) &&
           codes.distance.Build(distance.data(), DISTANCE_SYMBOLS, DescribeDistance);
}

// The symbol of the code-length code the next bits start with, or -1. The code is at most
// 7 bits long: decoded from its lengths directly.
int DecodeCodeLength(BitReader& bits, const uint8_t* lengths)
{
    std::array<uint16_t, 8> count{};
    for (unsigned s = 0; s < 19; ++s)
        ++count[lengths[s]];
    count[0] = 0;
    uint64_t word = bits.Peek();
    uint32_t code = 0;
    uint32_t first = 0;
    for (unsigned length = 1; length <= 7; ++length, word >>= 1) {
        code |= static_cast<uint32_t>(word & 1u);
        if (code - first < count[length]) {
            // The (code - first)-th symbol of this length, in symbol order.
            uint32_t wanted = code - first;
            for (unsigned s = 0; s < 19; ++s) {
                if (lengths[s] == length && wanted-- == 0) {
                    bits.Skip(length);
                    return static_cast<int>(s);
                }
            }
        }
        first = (first + count[length]) << 1;
        code <<= 1;
    }
    return -1;
}

// False for lengths that over-subscribe the code-length code.
bool CodeLengthsFit(const uint8_t* lengths)
{
    std::array<uint16_t, 8> count{};
    for (unsigned s = 0; s < 19; ++s)
        ++count[lengths[s]];
    count[0] = 0;
    uint32_t code = 0;
    for (unsigned bits = 1; bits <= 7; ++bits) {
        code = (code + count[bits - 1]) << 1;
        if (code + count[bits] > (uint32_t{1} << bits))
            return false;
    }
    return true;
}

bool ReadDynamicCodes(BitReader& bits, BlockCodes& codes)
{
    const unsigned litlen_count = bits.Take(5) + 257;
    const unsigned distance_count = bits.Take(5) + 1;
    const unsigned length_code_count = bits.Take(4) + 4;
    std::array<uint8_t, 19> length_code_lengths{};
    for (unsigned k = 0; k < length_code_count; ++k)
        length_code_lengths[CODE_LENGTH_ORDER[k]] = static_cast<uint8_t>(bits.Take(3));
    if (litlen_count > 286 || distance_count > 30 || !CodeLengthsFit(length_code_lengths.data()))
        return false;
    std::array<uint8_t, LITLEN_SYMBOLS + DISTANCE_SYMBOLS> lengths{};
    const unsigned total = litlen_count + distance_count;
    for (unsigned filled = 0; filled < total;) {
        const int symbol = DecodeCodeLength(bits, length_code_lengths.data());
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
    return codes.litlen.Build(lengths.data(), litlen_count, DescribeLitLen) &&
           codes.distance.Build(lengths.data() + litlen_count, distance_count, DescribeDistance);
}

// Past the symbols of one Huffman-coded block, through its end-of-block code. A length and
// its distance come from one look at the stream: the longest pair with its extra bits takes
// 48 bits, within the 56 a look gives.
bool SkipHuffmanData(BitReader& stream, const BlockCodes& codes)
{
    // The reader's state in registers while the symbols go by.
    BitReader bits = stream;
    for (;;) {
        if (bits.Overrun())
            return false;
        const uint64_t word = bits.Peek();
        const uint16_t entry = codes.litlen.Entry(word);
        const unsigned kind = entry >> 8;
        const unsigned taken = entry & 0xFFu;
        if (kind == KIND_END) {
            bits.Skip(taken);
            stream = bits;
            return !bits.Overrun();
        }
        if (kind == KIND_INVALID)
            return false;
        // Literals and matches mix without a pattern: the distance is looked up either way
        // and counts for a match only, so that no branch depends on which came.
        const bool match = kind == KIND_MATCH;
        uint16_t distance = codes.distance.Short(word >> taken);
        if (match && (distance >> 8) != KIND_MATCH) {
            distance = codes.distance.Entry(word >> taken);
            if ((distance >> 8) != KIND_MATCH)
                return false;
        }
        bits.Skip(taken + (match ? (distance & 0xFFu) : 0u));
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
