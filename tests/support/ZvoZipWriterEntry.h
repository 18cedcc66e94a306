// One entry held in memory, written through the zip writer as a save writes it: deflated on
// the pool, or stored when it is small and deflate cannot shrink it.
#pragma once

#include "CParallelDeflate.h"
#include "CZipArchiveWriter.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace zvotest {

// False when the deflate or the writer failed.
inline bool WriteZipEntry(CParallelDeflate& deflater, CZipArchiveWriter& zip, const wxString& name,
                          const wxDateTime& date, const std::string& bytes)
{
    size_t position = 0;
    auto source = [&bytes, &position](unsigned char* buffer, size_t capacity, size_t& got) {
        got = std::min(capacity, bytes.size() - position);
        if (got > 0)
            std::memcpy(buffer, bytes.data() + position, got);
        position += got;
        return 0;
    };
    std::string deflated;
    auto sink = [&deflated](const unsigned char* data, size_t size) {
        deflated.append(reinterpret_cast<const char*>(data), size);
        return 0;
    };
    CParallelDeflate::Sizes sizes;
    if (deflater.Deflate(source, sink, sizes) != 0)
        return false;
    const bool store = CZipArchiveWriter::StoresSmallEntry(sizes.raw, sizes.deflated);
    const std::string& data = store ? bytes : deflated;
    return zip.BeginEntry(name, date, bytes.size(),
                          store ? CZipArchiveWriter::METHOD_STORE : CZipArchiveWriter::METHOD_DEFLATE) &&
           zip.WriteData(data.data(), data.size()) && zip.EndEntry(sizes.crc, sizes.raw, data.size());
}

} // namespace zvotest
