// Files that macros use, kept in a folder of the open document.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// Copies files the user picks into one of the document's macro data folders (the media
// folder or the macro-sheet folder), deletes chosen ones from it and writes a names file.
// Nothing here knows a window: what the user must be told goes to the notice callback,
// one text at a time, and the caller shows it.
class CMacroFolderFiles
{
public:
    using Notice = std::function<void(const wxString& text)>;

    CMacroFolderFiles(wxString folder, Notice notice);

    // The name a file gets in the folder: its name and extension, the extension in lower
    // case ("Trial.CSV" becomes "Trial.csv").
    static wxString TargetName(const wxString& path);

    // Copies each file, in order, into the folder, which is made first when it is missing
    // (this level only). A file gone since it was chosen is skipped quietly; a file of the
    // same name is replaced after the notice "Replacing existing file with new version";
    // a copy that fails (or a folder that cannot be made) gives "Error!: Unable to copy
    // the file: " with the name. Returns the number of files copied.
    int Import(const wxArrayString& paths);

    // Deletes the named files of the folder that exist; quietly, like the user's own
    // choice of names. Returns the number deleted.
    int Delete(const wxArrayString& names);

    // Writes the names, each followed by a line feed, as UTF-8 text; false when the file
    // could not be written (an older file of that name is then left as it was).
    static bool WriteNames(const wxString& path, const wxArrayString& names);

    const wxString& Folder() const { return m_folder; }

private:
    wxString PathOf(const wxString& name) const;
    bool CopyOne(const wxString& source);

    wxString m_folder;
    Notice m_notice;
};
