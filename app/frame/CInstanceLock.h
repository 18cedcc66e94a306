// The lock that lets one program at a time run on a user's data.
#pragma once

#include <wx/string.h>

#include <memory>

class wxSingleInstanceChecker;

// The lock file lies in the folder above the settings folder (HOME). Taking it first makes
// the settings folder, HOME with it when HOME is missing: a folder that cannot be made is
// a problem of its own, not another running program. The lock then goes to the temporary
// folder, so that a second program is still refused while the user picks another folder.
class CInstanceLock
{
public:
    enum class Outcome
    {
        Taken,
        AnotherRunning,
        // Taken in the temporary folder; GetReason says why the settings folder cannot be made.
        NoSettingsFolder
    };

    CInstanceLock();
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    Outcome Take(const wxString& settings_folder, const wxString& lock_name);
    bool IsHeld() const { return static_cast<bool>(m_checker); }
    void Release();
    const wxString& GetReason() const { return m_reason; }

private:
    enum class Attempt
    {
        Held,
        AnotherRunning,
        // No lock file can be made or used in the folder.
        Failed
    };
    Attempt TakeIn(const wxString& folder, const wxString& lock_name);

    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    wxString m_reason;
};
