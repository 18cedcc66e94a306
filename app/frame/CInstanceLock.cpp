#include "CInstanceLock.h"

#include "CFolderMaker.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/snglinst.h>

CInstanceLock::CInstanceLock() = default;
CInstanceLock::~CInstanceLock() = default;

void CInstanceLock::Release()
{
    m_checker.reset();
}

CInstanceLock::Outcome CInstanceLock::Take(const wxString& settings_folder, const wxString& lock_name)
{
    m_checker.reset();
    m_reason.clear();
    wxString reason;
    const bool folder_made = CFolderMaker::Make(settings_folder, reason);
    Attempt attempt = Attempt::Failed;
    if (folder_made) {
        wxFileName home = wxFileName::DirName(settings_folder);
        home.RemoveLastDir();
        attempt = TakeIn(home.GetPath(wxPATH_GET_VOLUME), lock_name);
    }
    // A HOME where no lock file can be made (or one that holds a lock file of another
    // user) still lets the temporary folder keep a second program out.
    if (attempt == Attempt::Failed)
        attempt = TakeIn(wxFileName::GetTempDir(), lock_name);
    if (attempt == Attempt::AnotherRunning)
        return Outcome::AnotherRunning;
    if (folder_made)
        return Outcome::Taken;
    m_reason = reason;
    return Outcome::NoSettingsFolder;
}

CInstanceLock::Attempt CInstanceLock::TakeIn(const wxString& folder, const wxString& lock_name)
{
    // The toolkit's own complaint about a lock file it cannot make or use says nothing
    // that the program's messages do not.
    wxLogNull quiet;
    auto checker = std::make_unique<wxSingleInstanceChecker>();
    if (!checker->Create(lock_name, folder))
        return Attempt::Failed;
    if (checker->IsAnotherRunning())
        return Attempt::AnotherRunning;
    m_checker = std::move(checker);
    return Attempt::Held;
}
