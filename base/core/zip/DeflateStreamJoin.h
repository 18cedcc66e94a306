// Joining whole raw deflate streams into one: what lets a compressor that only deflates a
// buffer whole (and ends it with a final block) feed the segments of one zip entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace deflatejoin {

// Where the final block of a complete raw deflate stream lies, in bits from the stream's
// first byte (bits are counted from each byte's lowest, as the format packs them).
struct FinalBlock
{
    uint64_t header_bit = 0; // its BFINAL bit
    uint64_t end_bit = 0;    // the first bit after its end-of-block code (or stored bytes)
};

// Walks the blocks of the stream (decoding every Huffman code, no output made) to its
// final block. False when the bytes are not one valid stream that ends in its last byte.
bool FindFinalBlock(const unsigned char* data, size_t size, FinalBlock& final_block);

// Turns a complete stream into the front of a longer one: its final block made non-final
// and an empty stored block appended, so that it ends on a byte boundary (what zlib's sync
// flush writes) and the next stream's blocks may follow. False, the bytes unchanged, when
// the stream is not valid.
bool MakeJoinable(std::vector<unsigned char>& stream);

} // namespace deflatejoin
