// Zip archives for the file tests: written from a list of entries, read back entry by
// entry, and a channel's samples to compare what came back.
#pragma once

#include "CDataChannel.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zvotest {

using ZipEntries = std::vector<std::pair<wxString, std::string>>;

struct ArchiveEntry
{
    wxString name;
    std::string bytes;
    int method = 0;
    int flags = 0;
    unsigned int crc = 0;
};

struct Archive
{
    std::vector<ArchiveEntry> entries;
    wxString comment;
    bool readable = false;

    std::vector<wxString> Names() const
    {
        std::vector<wxString> names;
        for (const ArchiveEntry& entry : entries)
            names.push_back(entry.name);
        return names;
    }
    const ArchiveEntry* Find(const wxString& name) const
    {
        for (const ArchiveEntry& entry : entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }
    unsigned int CrcSum() const
    {
        unsigned int sum = 0;
        for (const ArchiveEntry& entry : entries)
            sum += entry.crc;
        return sum;
    }
};

inline Archive ReadArchive(const wxString& path)
{
    Archive archive;
    // An archive without entries is too short for the toolkit's search of its end.
    wxLogNull quiet;
    wxFFileInputStream file(path, "rb");
    if (!file.IsOk())
        return archive;
    wxZipInputStream zip(file);
    archive.comment = zip.GetComment();
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        ArchiveEntry read;
        read.name = entry->GetName();
        read.method = entry->GetMethod();
        read.flags = entry->GetFlags();
        read.crc = entry->GetCrc();
        wxMemoryOutputStream bytes;
        zip.Read(bytes);
        const size_t size = bytes.GetSize();
        read.bytes.resize(size);
        if (size > 0)
            bytes.CopyTo(&read.bytes[0], size);
        archive.entries.push_back(read);
    }
    archive.readable = zip.GetLastError() == wxSTREAM_EOF;
    return archive;
}

inline ZipEntries EntriesOf(const Archive& archive)
{
    ZipEntries entries;
    for (const ArchiveEntry& entry : archive.entries)
        entries.emplace_back(entry.name, entry.bytes);
    return entries;
}

// The bytes of the first entry named name; empty when there is none.
inline std::string EntryBytes(const Archive& archive, const wxString& name)
{
    for (const ArchiveEntry& entry : archive.entries) {
        if (entry.name == name)
            return entry.bytes;
    }
    return std::string();
}

// An archive of the given entries (deflated, in order) with the comment.
inline void WriteArchive(const wxString& path, const ZipEntries& entries, const wxString& comment = wxString())
{
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (const auto& entry : entries) {
        zip.PutNextEntry(entry.first);
        zip.Write(entry.second.data(), entry.second.size());
        zip.CloseEntry();
    }
    zip.SetComment(comment);
    zip.Close();
}

// Hands each entry of the archive, in order, to take with the stream standing at it.
inline void ForEachEntry(const wxString& path, const std::function<void(wxZipInputStream&, const wxZipEntry&)>& take)
{
    wxFFileInputStream file(path, "rb");
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        take(zip, *entry);
}

inline std::vector<float> Samples(const CDataChannel& channel)
{
    std::vector<float> values;
    for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
        values.push_back(channel.GetData(static_cast<long>(i)));
    return values;
}

} // namespace zvotest
