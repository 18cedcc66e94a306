// An environment variable set for the lifetime of the object.
#pragma once

#include <wx/string.h>

#include <cstdlib>
#include <string>

namespace zvotest {

// Remembers the variable's earlier state and puts it back on destruction, so objects for the same
// name must end in reverse order of creation.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const wxString& value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (old)
            m_old = old;
        setenv(name, value.utf8_str(), 1);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    // Tells a variable that was unset from one set to an empty value.
    bool m_had = false;
};

} // namespace zvotest
