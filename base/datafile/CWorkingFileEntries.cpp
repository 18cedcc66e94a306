/*
 * Copies whole files between the user's folders and the entries of a data file. Saving streams a
 * file, or each file of a folder, into the archive; loading writes an entry through CSafeFileSave
 * and commits only after the copy has succeeded. An empty path or folder means there is nothing to
 * do and is no error.
 */
#include "CWorkingFileEntries.h"

#include "CSafeFileSave.h"
#include "CStreamCopy.h"
#include "CZipArchiveOutput.h"
#include "CZipEntryOutput.h"
#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace {

// The blank rich-text document a new journal starts from.
void WriteBlankJournal(const wxString& path)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return;
    {
        // The inner block ends the text stream before Commit is called on the file beneath it.
        wxCLocaleTextOutputStream text(save.GetStream(), wxEOL_UNIX, wxConvUTF8);
        text << wxT("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?> \n");
        text << wxT("<richtext version=\"1.0.0.0\" >\n");
        text << wxT("<paragraphlayout textcolor=\"#000000\" bgcolor=\"#FFFFFF\" fontsize=\"12\" fontfamily=\"72\" ")
                wxT("fontstyle=\"90\" fontweight=\"90\" fontunderlined=\"0\" fontface=\"Times New Roman\" ")
                    wxT("alignment=\"1\" leftindent=\"0\" leftsubindent=\"0\" rightindent=\"0\" parspacingafter=\"0\" ")
                        wxT("parspacingbefore=\"0\" linespacing=\"0\" bulletstyle=\"0\" bulletnumber=\"0\" ")
                            wxT("bulletsymbol=\"*\">\n");
        text << wxT("</paragraphlayout>\n");
        text << wxT("</richtext>\n");
    }
    save.Commit();
}

} // namespace

wxString CWorkingFileEntries::UserFile(const wxString& user_folder, const wxString& name)
{
    if (user_folder.empty())
        return wxString();
    return user_folder + wxFILE_SEP_PATH + name;
}

int CWorkingFileEntries::WriteJournal(const wxString& user_folder, wxOutputStream& out)
{
    if (user_folder.empty())
        return 0;
    const wxString path = UserFile(user_folder, JOURNAL_FILE);
    // If the blank journal cannot be made, the file is still missing below and the result is 0
    // with an empty entry.
    if (!wxFileExists(path))
        WriteBlankJournal(path);
    return WriteExistingFile(path, out);
}

int CWorkingFileEntries::WriteExistingFile(const wxString& path, wxOutputStream& out)
{
    if (path.empty() || !wxFileExists(path))
        return 0;
    return CStreamCopy::CopyFileInto(path, out);
}

void CWorkingFileEntries::ReplaceFile(wxInputStream& entry, const wxString& path)
{
    if (path.empty())
        return;
    CSafeFileSave save(path);
    if (save.IsOk() && CStreamCopy::Copy(entry, save.GetStream()))
        save.Commit();
}

int CWorkingFileEntries::WriteFolderFiles(CZipArchiveOutput& zip, const wxString& folder, const wxString& prefix,
                                          unsigned int& sum)
{
    // Silences wxWidgets' log messages for this scope, so a file that does not open is passed over
    // quietly.
    wxLogNull quiet;
    if (!wxDirExists(folder))
        return 0;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return ERROR_OPENING_FOR_READING;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name)) {
        const wxString path = folder + wxFILE_SEP_PATH + name;
        // A trial opening, closed again at once. It has to come before StoreFile, whose failure
        // would end the whole save.
        if (!wxFFile(path, "rb").IsOpened())
            continue;
        // Entry names take "/" on every platform, while the path on disk uses the platform's
        // separator.
        const int stored = CZipEntryOutput::StoreFile(zip, prefix + wxT("/") + name, path, sum);
        if (stored != 0)
            return stored;
    }
    return 0;
}

uint64_t CWorkingFileEntries::FolderFileBytes(const wxString& folder)
{
    wxLogNull quiet;
    uint64_t bytes = 0;
    if (folder.empty() || !wxDirExists(folder))
        return 0;
    wxDir dir(folder);
    wxString name;
    // A folder that cannot be listed gives 0 here, not an error.
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name)) {
        const wxULongLong size = wxFileName::GetSize(folder + wxFILE_SEP_PATH + name);
        // wxInvalidSize is a huge number, not zero, so adding it would spoil the total.
        if (size != wxInvalidSize)
            bytes += size.GetValue();
    }
    return bytes;
}

void CWorkingFileEntries::ExtractInto(wxInputStream& entry, const wxString& name, const wxString& folder)
{
    if (folder.empty())
        return;
    // wxMkdir makes one level only, so the parent folder must exist.
    if (!wxDirExists(folder) && !wxMkdir(folder, wxS_DIR_DEFAULT))
        return;
    // Only the part after the last slash or backslash is kept: "media/pic.png" becomes "pic.png".
    // Entries with the same base name therefore share one file, and the later one replaces the
    // earlier.
    CSafeFileSave save(folder + wxFILE_SEP_PATH + wxStringTokenize(name, wxT("/\\"), wxTOKEN_RET_EMPTY_ALL).Last());
    if (save.IsOk() && CStreamCopy::Copy(entry, save.GetStream()))
        save.Commit();
}
