// A raw deflate stream inflated whole by zlib, for the tests of what the archive writers deflate.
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

} // namespace zvotest
