// Where a setting group file is looked for, apart from reading it.
#pragma once

#include <wx/string.h>

// The search behind the Settings menu's group files: a group file named by a path that is
// not there is looked for in the application-support folder, the working folder, and by
// name in the PATH folders and the program's settings collections. Whoever only needs to
// know whether a group would load asks here instead of reading the whole group.
class CSettingGroupLocator
{
public:
    // Where the program's own settings collections are installed.
    static wxString ProgramCollectionsFolder();
    // The group file path names, as found: path itself when it names a file, else the
    // support folder's or the working folder's path, else the first file of its name in
    // the PATH folders and then in the collections inside the support folder (their full
    // path). Empty when it is nowhere; an empty support folder is not searched.
    static wxString Find(const wxString& path, const wxString& support_folder);
    // Whether the group file path names is found, as Find finds it, and can be opened for
    // reading: whether a group load from it succeeds.
    static bool Readable(const wxString& path, const wxString& support_folder);
};
