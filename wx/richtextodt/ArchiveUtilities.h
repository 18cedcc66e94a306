// The rich-text add-on's archive functions: zip and tar archives extracted into a folder,
// gzip files decompressed, zip entries found, counted and copied, images loaded from
// inside archives, and files copied into a folder with their relative paths.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/string.h>

class wxImage;
class wxInputStream;
class wxOutputStream;
class wxProgressDialog;
class wxZipEntry;
class wxZipInputStream;

// Stateless; every member is static. Data moves in chunks of 64 KiB through the
// copy buffers of FileUtilities, so no two copies may run at once; GUI thread in practice.
// A file is written under a temporary name beside its target and takes the target's name
// only once it is whole and checked: a damaged archive leaves no half file. An entry named
// outside the destination (absolute, or with a ".." part between '/' or backslashes) stops
// the extraction with false. A progress dialog, when given, gets the entry's number and
// "Writing <name>", and its cancel stops with false; files written before stay.
class ArchiveUtilities
{
public:
    ArchiveUtilities() = delete;

    // Every file entry of the zip archive; folder entries make no folder. False when the
    // archive cannot be read, an entry is damaged (short data, wrong CRC), a target
    // cannot be written, or on cancel.
    static bool UnzipTo(const wxString& archive, const wxString& destination, wxProgressDialog* progress);
    // Every regular file of the tar archive, with the entry's permission bits (mode & 0777);
    // folders, links and other kinds are skipped.
    static bool UntarTo(const wxString& archive, const wxString& destination, wxProgressDialog* progress);
    // The gzip (or zlib) file decompressed; false when it cannot be read, its data are
    // damaged or cut short, or the destination cannot be written (which then stays as it
    // was).
    static bool GUnzipTo(const wxString& source, const wxString& destination);
    // The entries of the central directory, folders included; 0 when it cannot be read.
    static int GetZipEntryCount(const wxString& archive);
    // The first entry from the stream's position on whose name is exactly name (case
    // counts); the caller owns it and reads its data from the stream. Null at the end.
    static wxZipEntry* FindEntry(wxZipInputStream& zip, const wxString& name);
    // The entry's data into a new file; false when it cannot be written or the data are
    // short or damaged.
    static bool CopyEntryToFile(wxZipInputStream& zip, const wxString& target, wxZipEntry& entry);
    static bool BufferedCopy(wxInputStream& in, wxOutputStream& out, size_t count);
    static bool CopyStreamToFile(wxInputStream& in, const wxString& path, size_t count);
    // An image from a path or, through the registered file-system handlers, a member of
    // an archive ("archive.zip#zip:picture.png").
    static bool ExtractImage(const wxString& location, wxImage& image, wxBitmapType type);
    // Each file to destination with its path relative to base; false when a copy fails or
    // on cancel.
    static bool CopyTo(const wxString& base, const wxArrayString& files, const wxString& destination,
                       wxProgressDialog* progress);
};
