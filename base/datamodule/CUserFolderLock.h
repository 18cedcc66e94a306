// The mark that a running program uses a user folder.
#pragma once

#include <wx/string.h>

#include <memory>

class wxSingleInstanceChecker;

// A lock file in a user folder, held for the lifetime of the object: a second program that
// asks for the same folder learns that the folder's working files are in use. A program
// that has gone leaves a stale lock, which the next one takes over.
class CUserFolderLock
{
public:
    // The lock of a folder, or null when another running program holds it. A folder where
    // no lock file can be made gives a lock that holds nothing.
    static std::unique_ptr<CUserFolderLock> Take(const wxString& folder);
    ~CUserFolderLock();
    CUserFolderLock(const CUserFolderLock&) = delete;
    CUserFolderLock& operator=(const CUserFolderLock&) = delete;

private:
    CUserFolderLock();

    std::unique_ptr<wxSingleInstanceChecker> m_checker;
};
