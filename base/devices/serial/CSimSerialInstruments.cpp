/*
 * Keeps a map from short names to functions that create simulated instruments, filled with the
 * built-in ones on first use. Register, IsRegistered and Make all reach it through TheRegistry and
 * hold its lock while they touch the map.
 */
#include "CSimSerialInstruments.h"

#include "CSimBalance.h"
#include "CSimMarkSender.h"
#include "CSimPulseOximeter.h"

#include <map>
#include <mutex>

namespace {

struct Registry
{
    std::mutex lock;
    std::map<wxString, CSimSerialInstruments::Maker> makers;
};

// The program's own instruments are there from the first use on.
Registry& TheRegistry()
{
    static Registry registry;
    // Initialisation of a local static runs once, with other threads waiting for it, so the map is
    // filled here without the lock. It never runs again, so a built-in name that was removed or
    // replaced stays that way.
    static const bool built_in = [] {
        registry.makers[wxT("oximeter")] = [] {
            return std::make_unique<CSimPulseOximeter>(CSimPulseOximeter::Protocol::Command);
        };
        registry.makers[wxT("oximeter-stream")] = [] {
            return std::make_unique<CSimPulseOximeter>(CSimPulseOximeter::Protocol::Stream);
        };
        registry.makers[wxT("balance")] = [] { return std::make_unique<CSimBalance>(); };
        registry.makers[wxT("marks")] = [] { return std::make_unique<CSimMarkSender>(); };
        return true;
    }();
    (void)built_in;
    return registry;
}

} // namespace

void CSimSerialInstruments::Register(const wxString& name, Maker maker)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    if (maker)
        registry.makers[name] = std::move(maker);
    else
        registry.makers.erase(name);
}

bool CSimSerialInstruments::IsRegistered(const wxString& name)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    return registry.makers.count(name) != 0;
}

std::unique_ptr<ISimSerialInstrument> CSimSerialInstruments::Make(const wxString& name)
{
    Maker maker;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> guard(registry.lock);
        const auto found = registry.makers.find(name);
        if (found == registry.makers.end())
            return nullptr;
        // The maker is copied so that it can run after the lock is released. A maker that itself
        // used the registry would otherwise block on the mutex, which is not recursive.
        maker = found->second;
    }
    return maker();
}
