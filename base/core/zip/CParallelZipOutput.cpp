/*
 * Feeds the bytes of each entry to m_deflater and hands the resulting stream to m_writer. Bytes
 * written between OpenEntry and CloseEntry gather in m_bytes and are deflated only at the close,
 * while StoreFile pulls a file through directly; both paths meet in WriteEntry. Only one entry can
 * be open at a time. A failed write or a cancel leaves an error in m_lasterror, which makes IsOk
 * false and so turns away the entries that follow.
 */
#include "CParallelZipOutput.h"
#include "ZvoErrorCodes.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <algorithm>
#include <cstring>

CParallelZipOutput::CParallelZipOutput(wxOutputStream& out, unsigned threads) : m_writer(out), m_deflater(threads) {}

// A cancel outranks whatever code came in, so the caller sees the stop rather than its side
// effects. A reading error passes through without marking the stream as failed.
int CParallelZipOutput::Failed(int code)
{
    if (m_cancelled)
        code = CODE_STOPPED_BY_USER;
    if (code == ERROR_OPENING_FOR_WRITING || code == CODE_STOPPED_BY_USER)
        m_lasterror = wxSTREAM_WRITE_ERROR;
    return code;
}

void CParallelZipOutput::Cancel()
{
    m_cancelled = true;
    m_lasterror = wxSTREAM_WRITE_ERROR;
}

size_t CParallelZipOutput::OnSysWrite(const void* buffer, size_t size)
{
    if (!m_open || !IsOk()) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    m_bytes.append(static_cast<const char*>(buffer), size);
    return size;
}

bool CParallelZipOutput::OpenEntry(const wxString& name, const wxDateTime& date)
{
    if (!IsOk() || m_open || !m_writer.IsOk())
        return false;
    m_open = true;
    m_name = name;
    m_date = date;
    m_bytes.clear();
    return true;
}

bool CParallelZipOutput::CloseEntry(uint32_t& crc)
{
    if (!m_open)
        return false;
    m_open = false;
    // The position needs no lock, because the deflater calls the source on the calling thread
    // only.
    size_t position = 0;
    auto source = [this, &position](unsigned char* buffer, size_t capacity, size_t& got) {
        got = std::min(capacity, m_bytes.size() - position);
        if (got > 0)
            std::memcpy(buffer, m_bytes.data() + position, got);
        position += got;
        return 0;
    };
    const bool written = IsOk() && WriteEntry(m_name, m_date, m_bytes.size(), source, crc) == 0;
    // Swapping with an empty string gives the memory back, where clear() could keep the capacity
    // of a large entry.
    std::string().swap(m_bytes);
    return written;
}

int CParallelZipOutput::StoreFile(const wxString& name, const wxString& path, uint32_t& crc)
{
    // Tested before IsOk, since Cancel also sets the stream error and the stop would otherwise be
    // reported as a writing error.
    if (m_cancelled)
        return CODE_STOPPED_BY_USER;
    if (!IsOk() || m_open || !m_writer.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return ERROR_OPENING_FOR_READING;
    const wxFileOffset length = file.Length();
    auto source = [this, &file](unsigned char* buffer, size_t capacity, size_t& got) {
        got = file.Read(buffer, capacity);
        // Zero bytes mean either the end or a failure, and only Error() tells them apart. A read
        // that fails part way still delivers what it got; the next call then returns the code.
        if (got == 0 && file.Error())
            return ERROR_OPENING_FOR_READING;
        // The count runs on across files and is ahead of what is written: with 4 threads and 1 MiB
        // segments, 8 MiB of a long file are read before the first segment reaches the sink.
        m_file_bytes_read += got;
        return 0;
    };
    // A file whose length is unknown might be long: prepare its header for 64-bit sizes.
    const uint64_t hint = length < 0 ? UINT64_MAX : static_cast<uint64_t>(length);
    return WriteEntry(name, wxDateTime::Now(), hint, source, crc);
}

// An entry known to be small is deflated into memory first, so that it can be stored when
// deflate does not shrink it; any other goes into the archive segment by segment.
int CParallelZipOutput::WriteEntry(const wxString& name, const wxDateTime& date, uint64_t size_hint,
                                   const CParallelDeflate::Source& source, uint32_t& crc)
{
    if (size_hint < CZipArchiveWriter::STORE_BELOW_BYTES)
        return WriteSmallEntry(name, date, source, crc);
    if (!m_writer.BeginEntry(name, date, size_hint, CZipArchiveWriter::METHOD_DEFLATE))
        return Failed(ERROR_OPENING_FOR_WRITING);
    auto sink = [this](const unsigned char* data, size_t size) {
        if (!m_writer.WriteData(data, size))
            return ERROR_OPENING_FOR_WRITING;
        if (m_progress)
            m_progress(m_file_bytes_read);
        // Checked after the callback, so that a Cancel made inside it ends the entry at this
        // segment.
        return m_cancelled ? CODE_STOPPED_BY_USER : 0;
    };
    CParallelDeflate::Sizes sizes;
    const int deflated = m_deflater.Deflate(source, sink, sizes);
    if (deflated != 0)
        return Failed(deflated);
    // The CRC-32 and both sizes are known only once the whole source has gone through, hence they
    // are given at the end and not to BeginEntry.
    if (!m_writer.EndEntry(sizes.crc, sizes.raw, sizes.deflated))
        return Failed(ERROR_OPENING_FOR_WRITING);
    crc = sizes.crc;
    return 0;
}

int CParallelZipOutput::WriteSmallEntry(const wxString& name, const wxDateTime& date,
                                        const CParallelDeflate::Source& source, uint32_t& crc)
{
    // The source can be read only once, so its bytes are kept on their way to the deflater in case
    // the entry ends up stored.
    std::string raw;
    auto keep = [&source, &raw](unsigned char* buffer, size_t capacity, size_t& got) {
        const int code = source(buffer, capacity, got);
        raw.append(reinterpret_cast<const char*>(buffer), got);
        return code;
    };
    std::string deflated;
    auto sink = [&deflated](const unsigned char* data, size_t size) {
        deflated.append(reinterpret_cast<const char*>(data), size);
        return 0;
    };
    CParallelDeflate::Sizes sizes;
    const int code = m_deflater.Deflate(keep, sink, sizes);
    if (code != 0)
        return Failed(code);
    // Decided from the bytes really read, not from the hint, and before BeginEntry, which needs
    // the method. A source that fails has therefore put nothing in the archive.
    const bool store = CZipArchiveWriter::StoresSmallEntry(sizes.raw, sizes.deflated);
    const std::string& data = store ? raw : deflated;
    const uint16_t method = store ? CZipArchiveWriter::METHOD_STORE : CZipArchiveWriter::METHOD_DEFLATE;
    if (!m_writer.BeginEntry(name, date, sizes.raw, method) || !m_writer.WriteData(data.data(), data.size()) ||
        !m_writer.EndEntry(sizes.crc, sizes.raw, data.size()))
        return Failed(ERROR_OPENING_FOR_WRITING);
    crc = sizes.crc;
    return 0;
}

bool CParallelZipOutput::Close(const wxString& comment)
{
    if (m_open || !IsOk())
        return false;
    const bool closed = m_writer.Close(comment);
    if (!closed)
        m_lasterror = wxSTREAM_WRITE_ERROR;
    return closed;
}
