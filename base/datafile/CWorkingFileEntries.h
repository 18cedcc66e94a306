// The entries of a data file that are whole files of the user's folders: the journal and
// its table, the audit trail, the media files and the macro sheets.
#pragma once

#include <wx/string.h>

#include <cstdint>

class CZipArchiveOutput;
class wxInputStream;
class wxOutputStream;

class CWorkingFileEntries
{
public:
    CWorkingFileEntries() = delete;

    // The journal of the user folder into the entry; a user folder without one gets the
    // blank journal first. 0 without a user folder; 16 when the file cannot be read; 15
    // when the entry cannot be written.
    static int WriteJournal(const wxString& user_folder, wxOutputStream& out);
    // The whole file when it exists: 0 (also when it does not, or path is empty), 16 when
    // it cannot be read, 15 when the entry cannot be written.
    static int WriteExistingFile(const wxString& path, wxOutputStream& out);
    // The rest of the entry replaces the file (nothing for an empty path), which stays as
    // it was when the entry cannot be read to its end.
    static void ReplaceFile(wxInputStream& entry, const wxString& path);
    // The file of the user folder an entry name stands for; empty without a user folder.
    static wxString UserFile(const wxString& user_folder, const wxString& name);

    // Each plain file directly in folder (no folders, no hidden files), in listing order,
    // as the entry prefix "/" name, each adding its CRC-32 to sum. A file that cannot be
    // opened (a dangling link, say) adds no entry: one lost picture does not keep the
    // recording from being saved. 0 also without the folder; 16 when it cannot be listed.
    static int WriteFolderFiles(CZipArchiveOutput& zip, const wxString& folder, const wxString& prefix,
                                unsigned int& sum);
    // The bytes of the plain files directly in folder, as WriteFolderFiles stores them.
    static uint64_t FolderFileBytes(const wxString& folder);
    // The entry's file under its base name in folder (made when missing); a file that
    // cannot be made is skipped, and one whose entry breaks off is not kept.
    static void ExtractInto(wxInputStream& entry, const wxString& name, const wxString& folder);
};
