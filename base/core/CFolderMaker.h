// Makes a folder with every missing folder above it, and tells why when it cannot.
#pragma once

#include <wx/string.h>

class CFolderMaker
{
public:
    // True when the folder exists, or now does, and can be written to; otherwise false, with
    // the operating system's reason in reason. New folders get the permissions 0777 less the
    // process's file-creation mask.
    static bool Make(const wxString& folder, wxString& reason);
};
