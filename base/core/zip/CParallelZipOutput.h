// The data file's archive with its entries deflated on every core.
#pragma once

#include "CParallelDeflate.h"
#include "CZipArchiveOutput.h"
#include "CZipArchiveWriter.h"

#include <functional>
#include <string>

// Entries written into the zip writer, deflated by one pool of threads; the archive holds
// what the toolkit's zip stream writes for the same entries (small incompressible ones
// stored). The bytes of an entry written to this stream are kept until it closes; a stored
// file is read, deflated and written a few segments at a time, so a long channel file
// never sits in memory whole. The calling thread reads and writes; it hears of the bytes
// of stored files read so far after every deflated segment written:
//
//     CParallelZipOutput zip(file);
//     zip.SetProgress([](uint64_t read) { ... });
//     ... entries ...
//     bool ok = zip.Close(comment);
class CParallelZipOutput : public CZipArchiveOutput
{
public:
    using Progress = std::function<void(uint64_t file_bytes_read)>;

    // threads 0: one per core this process may run on.
    explicit CParallelZipOutput(wxOutputStream& out, unsigned threads = 0);

    bool OpenEntry(const wxString& name, const wxDateTime& date) override;
    bool CloseEntry(uint32_t& crc) override;
    int StoreFile(const wxString& name, const wxString& path, uint32_t& crc) override;

    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // Stops the archive, from the progress callback or between entries: the entry being
    // written and every one after it fail with CODE_STOPPED_BY_USER, and Close fails.
    void Cancel();
    bool IsCancelled() const { return m_cancelled; }
    // For a test: the 32-bit limit past which zip64 records are written.
    void SetZip64Limit(uint64_t limit) { m_writer.SetZip64Limit(limit); }
    // The central directory and the end records with the comment; false when anything
    // written since the start failed or an entry is still open.
    bool Close(const wxString& comment);

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    int WriteEntry(const wxString& name, const wxDateTime& date, uint64_t size_hint,
                   const CParallelDeflate::Source& source, uint32_t& crc);
    int WriteSmallEntry(const wxString& name, const wxDateTime& date, const CParallelDeflate::Source& source,
                        uint32_t& crc);
    int Failed(int code);

    CZipArchiveWriter m_writer;
    CParallelDeflate m_deflater;
    Progress m_progress;
    uint64_t m_file_bytes_read = 0;
    bool m_open = false;
    bool m_cancelled = false;
    wxString m_name;
    wxDateTime m_date;
    std::string m_bytes;
};
