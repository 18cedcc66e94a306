#include "CUserFolderLock.h"

// The engine has no GUI application object: the checker's header reaches the application
// through wxTheApp, which in the engine is the console application.
#include <wx/app.h>
#undef wxTheApp
#define wxTheApp wxAppConsole::GetInstance()
#include <wx/log.h>
#include <wx/snglinst.h>

namespace {

const wxString LOCK_FILE = wxT("plurimond.lock");

} // namespace

CUserFolderLock::CUserFolderLock() : m_checker(std::make_unique<wxSingleInstanceChecker>()) {}

CUserFolderLock::~CUserFolderLock()
{
    // A lock file whose folder has gone in the meantime is no error to report.
    wxLogNull quiet;
    m_checker.reset();
}

std::unique_ptr<CUserFolderLock> CUserFolderLock::Take(const wxString& folder)
{
    // The checker reports through the toolkit's log; a stale lock is removed quietly.
    wxLogNull quiet;
    std::unique_ptr<CUserFolderLock> lock(new CUserFolderLock());
    if (lock->m_checker->Create(LOCK_FILE, folder) && lock->m_checker->IsAnotherRunning())
        return nullptr;
    return lock;
}
