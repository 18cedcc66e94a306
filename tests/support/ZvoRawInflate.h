// A raw deflate stream inflated whole by zlib, for the tests of what the archive writers deflate,
// and bytes deflated whole by zlib, to hold them against.
#pragma once

#include <zlib.h>

#include <vector>

namespace zvotest {

// Empty with ok false when the bytes are not one valid stream that ends exactly where they end.
inline std::vector<unsigned char> InflateRaw(const std::vector<unsigned char>& deflated, bool& ok)
{
    z_stream z{};
    inflateInit2(&z, -15);
    std::vector<unsigned char> out;
    unsigned char buffer[65536];
    z.next_in = const_cast<unsigned char*>(deflated.data());
    z.avail_in = static_cast<uInt>(deflated.size());
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof(buffer);
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof(buffer) - z.avail_out));
    }
    ok = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!ok)
        out.clear();
    return out;
}

// The bytes as one complete raw stream of zlib's at a level and strategy (which pick the
// kinds of block); empty when zlib fails.
inline std::vector<unsigned char> DeflateRaw(const std::vector<unsigned char>& input, int level = Z_DEFAULT_COMPRESSION,
                                             int strategy = Z_DEFAULT_STRATEGY)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
        return {};
    std::vector<unsigned char> out(deflateBound(&z, static_cast<uLong>(input.size())) + 64);
    z.next_in = const_cast<unsigned char*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const bool finished = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(finished ? out.size() - z.avail_out : 0);
    deflateEnd(&z);
    return out;
}

} // namespace zvotest
