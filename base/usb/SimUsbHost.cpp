#include "SimUsbHost.h"

namespace {

class SimUnitHandle : public IUsbUnit
{
public:
    explicit SimUnitHandle(std::shared_ptr<SimUsbUnit> unit) : m_unit(std::move(unit)) {}
    std::shared_ptr<SimUsbUnit> m_unit;
    bool m_open = false;
};

class SimInterfaceHandle : public IUsbInterface
{
public:
    SimInterfaceHandle(std::shared_ptr<SimUsbUnit> unit, int position, std::vector<UsbEndpointInfo> endpoints)
        : m_unit(std::move(unit)), m_position(position), m_endpoints(std::move(endpoints))
    {
    }
    std::shared_ptr<SimUsbUnit> m_unit;
    int m_position;
    std::vector<UsbEndpointInfo> m_endpoints;
    bool m_open = false;
};

SimUnitHandle* SimUnit(IUsbUnit* unit)
{
    return static_cast<SimUnitHandle*>(unit);
}

SimInterfaceHandle* SimIface(IUsbInterface* iface)
{
    return static_cast<SimInterfaceHandle*>(iface);
}

} // namespace

SimUsbHost::SimUsbHost(int requested_units) : m_requested_units(requested_units) {}

void SimUsbHost::AddUnit(std::shared_ptr<SimUsbUnit> unit)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_units.push_back(std::move(unit));
}

void SimUsbHost::Unplug(int position)
{
    std::shared_ptr<SimUsbUnit> unit;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (position < 0 || position >= static_cast<int>(m_units.size()))
            return;
        unit = m_units[position];
        m_units.erase(m_units.begin() + position);
    }
    unit->Unplug();
}

void SimUsbHost::Swap(int position, std::shared_ptr<SimUsbUnit> unit)
{
    std::shared_ptr<SimUsbUnit> old;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (position < 0 || position >= static_cast<int>(m_units.size()))
            return;
        old = m_units[position];
        m_units[position] = std::move(unit);
    }
    old->Unplug();
}

std::shared_ptr<SimUsbUnit> SimUsbHost::GetUnit(int position) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (position < 0 || position >= static_cast<int>(m_units.size()))
        return nullptr;
    return m_units[position];
}

int SimUsbHost::GetNumUnits() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_units.size());
}

int SimUsbHost::ListUnits(uint16_t vendor, std::vector<IUsbUnit*>& units)
{
    ++m_listings;
    units.clear();
    const int fault = m_listing_fault.load();
    if (fault != 0)
        return fault;
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& unit : m_units) {
        if (unit->GetVendor() != vendor)
            continue;
        units.push_back(new SimUnitHandle(unit));
        ++m_live_handles;
    }
    return 0;
}

int SimUsbHost::GetUnitIds(IUsbUnit* unit, uint16_t& vendor, uint16_t& product)
{
    return SimUnit(unit)->m_unit->ReadIds(vendor, product);
}

void SimUsbHost::ReleaseUnit(IUsbUnit* unit)
{
    if (!unit)
        return;
    SimUnitHandle* handle = SimUnit(unit);
    if (handle->m_open)
        handle->m_unit->Close();
    delete handle;
    --m_live_handles;
}

bool SimUsbHost::OpenUnit(IUsbUnit* unit)
{
    SimUnitHandle* handle = SimUnit(unit);
    handle->m_open = handle->m_unit->Open();
    return handle->m_open;
}

bool SimUsbHost::CloseUnit(IUsbUnit* unit)
{
    SimUnitHandle* handle = SimUnit(unit);
    if (!handle->m_open)
        return true;
    handle->m_open = false;
    return handle->m_unit->Close();
}

bool SimUsbHost::GetNumConfigurations(IUsbUnit* unit, int& count)
{
    return SimUnit(unit)->m_unit->ReadNumConfigurations(count);
}

bool SimUsbHost::GetConfigurationValue(IUsbUnit* unit, int index, int& value)
{
    return SimUnit(unit)->m_unit->ReadConfigurationValue(index, value);
}

bool SimUsbHost::SetConfiguration(IUsbUnit* unit, int value)
{
    return SimUnit(unit)->m_open && SimUnit(unit)->m_unit->SelectConfiguration(value);
}

bool SimUsbHost::GetNumInterfaces(IUsbUnit* unit, int& count)
{
    return SimUnit(unit)->m_unit->ReadNumInterfaces(count);
}

int SimUsbHost::GetInterface(IUsbUnit* unit, int position, IUsbInterface*& iface)
{
    iface = nullptr;
    const auto& sim = SimUnit(unit)->m_unit;
    const int code = sim->InterfaceStep(position, 60);
    if (code != 0)
        return code;
    const std::vector<SimUsbUnit::Interface> interfaces = sim->GetInterfaces();
    if (position < 0 || position >= static_cast<int>(interfaces.size()))
        return 60;
    iface = new SimInterfaceHandle(sim, position, interfaces[position].endpoints);
    ++m_live_handles;
    return 0;
}

void SimUsbHost::ReleaseInterface(IUsbInterface* iface)
{
    if (!iface)
        return;
    delete SimIface(iface);
    --m_live_handles;
}

bool SimUsbHost::OpenInterface(IUsbInterface* iface)
{
    SimInterfaceHandle* handle = SimIface(iface);
    handle->m_open = handle->m_unit->OpenInterface(handle->m_position);
    return handle->m_open;
}

bool SimUsbHost::CloseInterface(IUsbInterface* iface)
{
    SimInterfaceHandle* handle = SimIface(iface);
    handle->m_open = false;
    return handle->m_unit->CloseInterface(handle->m_position);
}

bool SimUsbHost::GetNumEndpoints(IUsbInterface* iface, int& count)
{
    SimInterfaceHandle* handle = SimIface(iface);
    if (handle->m_unit->InterfaceStep(handle->m_position, 67) != 0 || !handle->m_unit->IsPlugged())
        return false;
    count = static_cast<int>(handle->m_endpoints.size());
    return true;
}

bool SimUsbHost::GetEndpoint(IUsbInterface* iface, int pipe, UsbEndpointInfo& info)
{
    SimInterfaceHandle* handle = SimIface(iface);
    if (pipe < 1 || pipe > static_cast<int>(handle->m_endpoints.size()))
        return false;
    info = handle->m_endpoints[pipe - 1];
    return true;
}

bool SimUsbHost::ControlTransfer(IUsbUnit* unit, const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)
{
    transferred = 0;
    return SimUnit(unit)->m_open && SimUnit(unit)->m_unit->Control(setup, data, transferred);
}

UsbBulkStatus SimUsbHost::BulkRead(IUsbInterface* iface, int pipe, uint8_t* data, uint32_t length,
                                   uint32_t& transferred, unsigned timeout_ms)
{
    transferred = 0;
    SimInterfaceHandle* handle = SimIface(iface);
    UsbEndpointInfo endpoint;
    if (!handle->m_open || !GetEndpoint(iface, pipe, endpoint) || !endpoint.IsIn() || !endpoint.bulk)
        return UsbBulkStatus::Failed;
    bool stalled = false;
    return handle->m_unit->BulkIn(pipe, data, length, transferred, timeout_ms, stalled);
}

UsbBulkStatus SimUsbHost::BulkWrite(IUsbInterface* iface, int pipe, const uint8_t* data, uint32_t length,
                                    uint32_t& transferred, unsigned)
{
    transferred = 0;
    SimInterfaceHandle* handle = SimIface(iface);
    UsbEndpointInfo endpoint;
    if (!handle->m_open || !GetEndpoint(iface, pipe, endpoint) || endpoint.IsIn() || !endpoint.bulk)
        return UsbBulkStatus::Failed;
    bool stalled = false;
    return handle->m_unit->BulkOut(pipe, data, length, transferred, stalled);
}
