// A service chosen once by an environment variable, which tests may replace.
#pragma once

#include <wx/string.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

// On the first Get the variable is read and the service it selects made; every later Get
// hands out the same one until Set replaces it (null: the variable is read again at the
// next Get). Any thread.
template <class Service> class CEnvironmentChoice
{
public:
    using Make = std::function<std::shared_ptr<Service>(const wxString& value)>;

    CEnvironmentChoice(const wxString& variable, Make make) : m_variable(variable), m_make(std::move(make)) {}

    std::shared_ptr<Service> Get()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_service)
                return m_service;
        }
        wxString value;
        wxGetEnv(m_variable, &value);
        std::shared_ptr<Service> service = m_make(value);
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_service)
            m_service = std::move(service);
        return m_service;
    }
    void Set(std::shared_ptr<Service> service)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_service = std::move(service);
    }

private:
    const wxString m_variable;
    const Make m_make;
    std::mutex m_lock;
    std::shared_ptr<Service> m_service;
};
