#include "DoseResponseArchive.h"

#include "CDoseResponseData.h"
#include "DRZipEntryPtr.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

// The entry of the i-th record.
wxString DoseArchiveEntryName(size_t i)
{
    return wxString::Format(wxT("drdata,%d"), static_cast<int>(i));
}

} // namespace

bool WriteDoseResponseArchive(wxOutputStream& stream, const std::vector<CDoseResponseData>& records)
{
    wxZipOutputStream zip(stream, -1, wxConvUTF8);
    bool ok = zip.IsOk();
    for (size_t i = 0; ok && i < records.size(); ++i) {
        ok = zip.PutNextEntry(DoseArchiveEntryName(i + 1), wxDateTime::Now()) && records[i].WriteFile(zip) &&
             zip.CloseEntry() && zip.IsOk();
    }
    // The central directory is written only when the archive is closed.
    return zip.Close() && ok && stream.IsOk();
}

size_t ReadDoseResponseArchive(wxInputStream& stream, std::vector<CDoseResponseData>& records)
{
    // A file that is not an archive, or a damaged entry, is told by what comes back; the
    // toolkit's own messages would only repeat it.
    wxLogNull quiet;
    wxZipInputStream zip(stream, wxConvLocal);
    // A file's stream can seek: the entries are listed first from the archive's directory,
    // so that a damaged member does not hide the ones after it.
    std::vector<std::unique_ptr<wxZipEntry>> listed;
    if (stream.IsSeekable()) {
        DRZipEntryPtr entry;
        for (entry.reset(zip.GetNextEntry()); entry.get(); entry.reset(zip.GetNextEntry())) {
            listed.emplace_back(entry.get());
            entry.release();
        }
    }
    size_t added = 0;
    const auto read_entry = [&](wxZipEntry& entry) {
        if (!entry.GetName().Contains(wxT("drdata")))
            return;
        CDoseResponseData record;
        record.ReadFile(zip);
        // Read to the entry's end, where the toolkit checks its length and CRC.
        char rest[4096];
        while (zip.IsOk() && zip.Read(rest, sizeof rest).LastRead() > 0) {
        }
        if (zip.GetLastError() != wxSTREAM_EOF)
            return;
        records.push_back(record);
        ++added;
    };
    if (stream.IsSeekable()) {
        for (const std::unique_ptr<wxZipEntry>& entry : listed) {
            // A damaged member before leaves its error on the streams.
            stream.Reset();
            zip.Reset();
            if (zip.OpenEntry(*entry))
                read_entry(*entry);
        }
        return added;
    }
    DRZipEntryPtr entry;
    for (entry.reset(zip.GetNextEntry()); entry.get(); entry.reset(zip.GetNextEntry()))
        read_entry(*entry.get());
    return added;
}
