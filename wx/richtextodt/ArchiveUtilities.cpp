#include "ArchiveUtilities.h"

#include "FileUtilities.h"
#include "FileWalk.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/tarstrm.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <memory>

using fileutils::COPY_CHUNK;

namespace {

// A name that stays inside the destination: relative, and without a ".." part between
// '/' or backslashes (a folder made from "a\..\..\b" would lie outside).
bool StaysInside(const wxString& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.length() > 1 && name[1] == ':'))
        return false;
    wxString piece;
    for (size_t k = 0; k <= name.length(); ++k) {
        if (k == name.length() || name[k] == '/' || name[k] == '\\') {
            if (piece == "..")
                return false;
            piece.clear();
        } else {
            piece += name[k];
        }
    }
    return true;
}

bool Report(wxProgressDialog* progress, int value, const wxString& name)
{
    return !progress || progress->Update(value, wxString::Format(_("Writing %s"), name));
}

// Exactly size bytes of the entry into the temporary file, then one more read that must
// find the entry's end: only there does the reader check the data (the CRC of a zip entry).
bool CopyEntryData(wxInputStream& entry, fileutils::TemporaryBeside& target, wxFileOffset size)
{
    char* buffer = fileutils::CountedCopyBuffer();
    for (wxFileOffset left = size; left > 0;) {
        const size_t chunk = static_cast<size_t>(std::min<wxFileOffset>(left, COPY_CHUNK));
        entry.Read(buffer, chunk);
        if (entry.LastRead() != chunk || !target.Write(buffer, chunk))
            return false;
        left -= static_cast<wxFileOffset>(chunk);
    }
    entry.Read(buffer, 1);
    return entry.LastRead() == 0 && entry.GetLastError() != wxSTREAM_READ_ERROR;
}

// The entry written beside its target under a temporary name, renamed once it is whole.
bool ExtractEntry(wxInputStream& entry, const wxString& target, wxFileOffset size, int mode)
{
    if (!FileUtilities::MkDirRecursively(wxFileName(target).GetPath()))
        return false;
    fileutils::TemporaryBeside file(target, mode);
    if (file.Descriptor() < 0)
        return false;
    return CopyEntryData(entry, file, size) && file.Commit();
}

int NewFileMode()
{
    return 0666 & ~FileUtilities::GetUmask();
}

} // namespace

bool ArchiveUtilities::UnzipTo(const wxString& archive, const wxString& destination, wxProgressDialog* progress)
{
    wxLogNull quiet;
    wxFFileInputStream file(archive);
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file);
    int counter = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()), ++counter) {
        if (entry->IsDir())
            continue;
        const wxString name = entry->GetInternalName();
        if (!StaysInside(name) || !Report(progress, counter, name))
            return false;
        if (!zip.OpenEntry(*entry) || !ExtractEntry(zip, destination + "/" + name, entry->GetSize(), NewFileMode()))
            return false;
    }
    return zip.Eof() && zip.GetLastError() != wxSTREAM_READ_ERROR;
}

bool ArchiveUtilities::UntarTo(const wxString& archive, const wxString& destination, wxProgressDialog* progress)
{
    wxFFileInputStream file(archive);
    if (!file.IsOk())
        return false;
    wxTarInputStream tar(file);
    int counter = 0;
    for (std::unique_ptr<wxTarEntry> entry(tar.GetNextEntry()); entry; entry.reset(tar.GetNextEntry()), ++counter) {
        if (entry->GetTypeFlag() != wxTAR_REGTYPE)
            continue;
        const wxString name = entry->GetInternalName();
        if (!StaysInside(name) || !Report(progress, counter, name))
            return false;
        const wxString target = destination + "/" + name;
        const int mode = entry->GetMode() & 0777;
        bool written = false;
        {
            wxLogNull quiet;
            written = tar.OpenEntry(*entry) && ExtractEntry(tar, target, entry->GetSize(), mode);
        }
        if (!written)
            return false;
        FileUtilities::Chmod(target, mode, false);
    }
    return tar.GetLastError() == wxSTREAM_EOF;
}

bool ArchiveUtilities::GUnzipTo(const wxString& source, const wxString& destination)
{
    wxLogNull quiet;
    wxFFileInputStream file(source);
    if (!file.IsOk())
        return false;
    wxZlibInputStream inflated(file, wxZLIB_AUTO);
    fileutils::TemporaryBeside target(destination, NewFileMode());
    if (target.Descriptor() < 0)
        return false;
    char* buffer = fileutils::StreamCopyBuffer();
    while (!inflated.Eof()) {
        inflated.Read(buffer, COPY_CHUNK);
        const size_t got = inflated.LastRead();
        if (got > 0 && !target.Write(buffer, got))
            return false;
        if (inflated.GetLastError() == wxSTREAM_READ_ERROR)
            return false;
        if (got == 0)
            break;
    }
    return inflated.GetLastError() == wxSTREAM_EOF && target.Commit();
}

int ArchiveUtilities::GetZipEntryCount(const wxString& archive)
{
    wxLogNull quiet;
    wxFFileInputStream file(archive);
    if (!file.IsOk())
        return 0;
    wxZipInputStream zip(file);
    return zip.GetTotalEntries();
}

wxZipEntry* ArchiveUtilities::FindEntry(wxZipInputStream& zip, const wxString& name)
{
    for (wxZipEntry* entry = zip.GetNextEntry(); entry; entry = zip.GetNextEntry()) {
        if (entry->GetInternalName() == name)
            return entry;
        delete entry;
    }
    return nullptr;
}

bool ArchiveUtilities::CopyEntryToFile(wxZipInputStream& zip, const wxString& target, wxZipEntry& entry)
{
    wxLogNull quiet;
    if (!zip.OpenEntry(entry))
        return false;
    fileutils::TemporaryBeside file(target, NewFileMode());
    if (file.Descriptor() < 0)
        return false;
    return CopyEntryData(zip, file, entry.GetSize()) && file.Commit();
}

bool ArchiveUtilities::BufferedCopy(wxInputStream& in, wxOutputStream& out, size_t count)
{
    return FileUtilities::BufferedCopy(in, out, count);
}

bool ArchiveUtilities::CopyStreamToFile(wxInputStream& in, const wxString& path, size_t count)
{
    return FileUtilities::CopyStreamToFile(in, path, count);
}

bool ArchiveUtilities::ExtractImage(const wxString& location, wxImage& image, wxBitmapType type)
{
    wxFileSystem system;
    std::unique_ptr<wxFSFile> file(system.OpenFile(location));
    if (!file || !file->GetStream())
        return false;
    return image.LoadFile(*file->GetStream(), type, -1);
}

bool ArchiveUtilities::CopyTo(const wxString& base, const wxArrayString& files, const wxString& destination,
                              wxProgressDialog* progress)
{
    for (size_t k = 0; k < files.size(); ++k) {
        wxFileName name(files[k]);
        name.MakeRelativeTo(base);
        const wxString relative = name.GetFullPath();
        const wxString target = destination + "/" + relative;
        if (!Report(progress, static_cast<int>(k), relative))
            return false;
        const wxString folder = wxFileName(target).GetPath();
        if (!wxDirExists(folder) && !FileUtilities::MkDirRecursively(folder))
            return false;
        if (!wxCopyFile(files[k], target, true))
            return false;
    }
    return true;
}
