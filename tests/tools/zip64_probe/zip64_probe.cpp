// "zip64_probe write <folder>": writes <folder>/big.zip through the zip writer: a channel
// entry deflated on the pool, a stored channel entry of more than 4 GiB (zeros with a wave
// in its last megabyte) that takes the archive and the offsets after it past 4 GiB, and a
// small text entry. Runs of zeros become holes of a sparse file, so the file takes a few
// megabytes of disk; a stored entry keeps the writing and the readers' checks to the
// speed of reading holes. Prints one line per entry ("<name>|<size>|<crc>").
// "zip64_probe read <file> <folder>": reads the file through the program's zip reader and
// prints "readable <0|1>", "zip64 <0|1>", "comment <text>" and one line per entry, each
// read to its end with its CRC-32 checked.
#include "../ProbeMain.h"
#include "CParallelDeflate.h"
#include "CZipArchiveReader.h"
#include "CZipArchiveWriter.h"

#include <wx/datetime.h>
#include <wx/file.h>
#include <wx/zipstrm.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint64_t BIG_STORED_BYTES = (uint64_t{1} << 32) + (uint64_t{1} << 20);
constexpr size_t BIG_CHUNK = size_t{1} << 20;
constexpr size_t BIG_DEFLATED_BYTES = 8 * BIG_CHUNK;

// A file written through seeks: a write of zeros only moves the position, leaving a hole.
class SparseFileOutput : public wxOutputStream
{
public:
    explicit SparseFileOutput(const wxString& path) : m_file(path, wxFile::write) {}
    bool Ok() const { return m_file.IsOpened(); }
    bool IsSeekable() const override { return true; }
    bool Finish()
    {
        return m_file.IsOpened() && ::ftruncate(m_file.fd(), static_cast<off_t>(m_end)) == 0 && m_file.Close();
    }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const bool zeros = AllZeros(static_cast<const unsigned char*>(buffer), size);
        if (!zeros && (m_file.Seek(m_position) != m_position || m_file.Write(buffer, size) != size)) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        m_position += static_cast<wxFileOffset>(size);
        m_end = std::max(m_end, m_position);
        return size;
    }
    wxFileOffset OnSysSeek(wxFileOffset position, wxSeekMode mode) override
    {
        m_position = mode == wxFromStart ? position : mode == wxFromCurrent ? m_position + position : m_end + position;
        return m_position;
    }
    wxFileOffset OnSysTell() const override { return m_position; }

private:
    static bool AllZeros(const unsigned char* bytes, size_t size)
    {
        static const std::vector<unsigned char> zeros(BIG_CHUNK, 0);
        for (size_t at = 0; at < size; at += BIG_CHUNK) {
            const size_t part = std::min(BIG_CHUNK, size - at);
            if (std::memcmp(bytes + at, zeros.data(), part) != 0)
                return false;
        }
        return true;
    }

    wxFile m_file;
    wxFileOffset m_position = 0;
    wxFileOffset m_end = 0;
};

void PrintBigEntry(const wxString& name, uint64_t size, uint32_t crc)
{
    std::printf("%s|%llu|%u\n", static_cast<const char*>(name.utf8_str()), static_cast<unsigned long long>(size), crc);
}

// A wave of doubles from the sample at first on.
void BigWave(unsigned char* buffer, size_t bytes, uint64_t first)
{
    for (size_t i = 0; i + sizeof(double) <= bytes; i += sizeof(double)) {
        const double value = std::round(1000 * std::sin(0.01 * static_cast<double>(first + i / sizeof(double))));
        std::memcpy(buffer + i, &value, sizeof value);
    }
}

bool WriteDeflatedChannel(CZipArchiveWriter& zip, CParallelDeflate& deflater, const wxDateTime& date)
{
    const wxString name = wxT("blk0//CH000.dat");
    uint64_t position = 0;
    auto source = [&position](unsigned char* buffer, size_t capacity, size_t& got) {
        got = static_cast<size_t>(std::min<uint64_t>(capacity, BIG_DEFLATED_BYTES - position));
        BigWave(buffer, got, position / sizeof(double));
        position += got;
        return 0;
    };
    auto sink = [&zip](const unsigned char* data, size_t size) { return zip.WriteData(data, size) ? 0 : 15; };
    CParallelDeflate::Sizes sizes;
    if (!zip.BeginEntry(name, date, BIG_DEFLATED_BYTES) || deflater.Deflate(source, sink, sizes) != 0 ||
        !zip.EndEntry(sizes.crc, sizes.raw, sizes.deflated))
        return false;
    PrintBigEntry(name, sizes.raw, sizes.crc);
    return true;
}

bool WriteStoredChannel(CZipArchiveWriter& zip, const wxDateTime& date)
{
    const wxString name = wxT("blk0//CH001.dat");
    std::vector<unsigned char> chunk(BIG_CHUNK, 0);
    const uLong zeros_crc = crc32(0, chunk.data(), static_cast<uInt>(chunk.size()));
    uLong crc = 0;
    if (!zip.BeginEntry(name, date, BIG_STORED_BYTES, CZipArchiveWriter::METHOD_STORE))
        return false;
    for (uint64_t done = 0; done < BIG_STORED_BYTES; done += BIG_CHUNK) {
        const bool last = done + BIG_CHUNK >= BIG_STORED_BYTES;
        if (last)
            BigWave(chunk.data(), chunk.size(), 0);
        if (!zip.WriteData(chunk.data(), chunk.size()))
            return false;
        crc = last ? crc32(crc, chunk.data(), static_cast<uInt>(chunk.size()))
                   : crc32_combine(crc, zeros_crc, static_cast<z_off_t>(BIG_CHUNK));
    }
    if (!zip.EndEntry(static_cast<uint32_t>(crc), BIG_STORED_BYTES, BIG_STORED_BYTES))
        return false;
    PrintBigEntry(name, BIG_STORED_BYTES, static_cast<uint32_t>(crc));
    return true;
}

int WriteBig(const wxString& folder)
{
    SparseFileOutput out(folder + wxT("/big.zip"));
    if (!out.Ok())
        return 1;
    const wxDateTime date = wxDateTime::Now();
    CParallelDeflate deflater;
    CZipArchiveWriter zip(out);
    if (!WriteDeflatedChannel(zip, deflater, date) || !WriteStoredChannel(zip, date))
        return 1;
    const std::string text = "BEGIN_INFO\nEND_INFO\n";
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    if (!zip.BeginEntry(wxT("info.txt"), date, text.size(), CZipArchiveWriter::METHOD_STORE) ||
        !zip.WriteData(text.data(), text.size()) || !zip.EndEntry(crc, text.size(), text.size()) ||
        !zip.Close(wxT("31337")) || !out.Finish())
        return 1;
    PrintBigEntry(wxT("info.txt"), text.size(), crc);
    return 0;
}

int ReadBig(const wxString& path, const wxString&)
{
    CZipArchiveReader archive(path, wxConvUTF8);
    const bool readable = archive.ReadDirectory();
    std::printf("readable %d\nzip64 %d\ncomment %s\n", readable ? 1 : 0, archive.IsZip64Directory() ? 1 : 0,
                static_cast<const char*>(archive.GetComment().utf8_str()));
    std::vector<unsigned char> buffer(BIG_CHUNK);
    for (const auto& entry : archive.GetEntries()) {
        wxZipInputStream* data = archive.OpenEntry(*entry);
        uint64_t size = 0;
        uLong crc = 0;
        while (data && data->Read(buffer.data(), buffer.size()).LastRead() > 0) {
            crc = crc32(crc, buffer.data(), static_cast<uInt>(data->LastRead()));
            size += data->LastRead();
        }
        const bool clean = data && data->GetLastError() == wxSTREAM_EOF;
        PrintBigEntry(entry->GetName(wxPATH_UNIX) + (clean ? wxString() : wxT(" (damaged)")), size,
                      static_cast<uint32_t>(crc));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "zip64_probe", WriteBig, ReadBig);
}
