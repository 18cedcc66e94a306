#include "CSimSerialInstruments.h"

#include <map>
#include <mutex>

namespace {

struct Registry
{
    std::mutex lock;
    std::map<wxString, CSimSerialInstruments::Maker> makers;
};

Registry& TheRegistry()
{
    static Registry registry;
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
        maker = found->second;
    }
    return maker();
}
