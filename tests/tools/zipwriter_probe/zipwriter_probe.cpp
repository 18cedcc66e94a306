// "zipwriter_probe write <folder>": writes the same entries twice through the zip writer,
// each deflated on a pool of threads: <folder>/plain.zip with the 32-bit limits as they
// are, and <folder>/wide.zip with the limit lowered to 100000 bytes, so that its channel
// entry, the offsets after it and the directory carry zip64 records; prints one line per
// entry ("<name>|<size>|<crc>").
// "zipwriter_probe read <file> <folder>": reads the file with the toolkit's zip reader and
// prints "readable <0|1>" and one line per entry in the same form.
#include "../ProbeMain.h"
#include "CParallelDeflate.h"
#include "CZipArchiveWriter.h"
#include "ZvoZipWriterEntry.h"

#include <wx/datetime.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t LOWERED_ZIP64_LIMIT = 100000;

std::vector<std::pair<wxString, std::string>> ProbeEntries()
{
    std::string channel(400000 * sizeof(double), '\0');
    for (size_t i = 0; i < 400000; ++i) {
        const double value = std::round(8000 * std::sin(0.002 * static_cast<double>(i)) + (i * 7919 % 89));
        std::memcpy(&channel[i * sizeof(double)], &value, sizeof(double));
    }
    return {{wxT("info.txt"), "BEGIN_INFO\nEND_INFO\n"},
            {wxT("journal.xml"), ""},
            {wxT("blk0//CH000.dat"), channel},
            {wxString::FromUTF8("Media/Gr\xc3\xbc\xc3\x9f"
                                "e.png"),
             std::string(3000, '\x89')},
            {wxT("met_graphdata.txt"), "x"}};
}

void PrintEntry(const wxString& name, uint64_t size, uint32_t crc)
{
    std::printf("%s|%llu|%u\n", static_cast<const char*>(name.utf8_str()), static_cast<unsigned long long>(size), crc);
}

bool WriteArchive(const wxString& path, uint64_t limit, bool print)
{
    const auto entries = ProbeEntries();
    wxFFileOutputStream file(path, "wb");
    CZipArchiveWriter zip(file);
    zip.SetZip64Limit(limit);
    CParallelDeflate deflater(3, 65536);
    for (const auto& [name, bytes] : entries) {
        if (!zvotest::WriteZipEntry(deflater, zip, name, wxDateTime::Now(), bytes))
            return false;
        if (print)
            PrintEntry(name, bytes.size(),
                       static_cast<uint32_t>(crc32(0, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   static_cast<unsigned>(bytes.size()))));
    }
    return zip.Close(wxT("4242")) && file.Close();
}

int WriteArchives(const wxString& folder)
{
    if (!WriteArchive(folder + "/plain.zip", CZipArchiveWriter::ZIP64_LIMIT, true) ||
        !WriteArchive(folder + "/wide.zip", LOWERED_ZIP64_LIMIT, false))
        return 1;
    return 0;
}

int ReadArchives(const wxString& path, const wxString&)
{
    wxFFileInputStream file(path, "rb");
    wxZipInputStream zip(file);
    std::vector<std::pair<wxString, std::pair<uint64_t, uint32_t>>> read;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        wxMemoryOutputStream bytes;
        zip.Read(bytes);
        read.push_back({entry->GetName(wxPATH_UNIX), {bytes.GetSize(), static_cast<uint32_t>(entry->GetCrc())}});
    }
    std::printf("readable %d\n", zip.GetLastError() == wxSTREAM_EOF ? 1 : 0);
    for (const auto& [name, fields] : read)
        PrintEntry(name, fields.first, fields.second);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "zipwriter_probe", WriteArchives, ReadArchives);
}
