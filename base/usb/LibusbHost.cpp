#include "LibusbHost.h"

#include <libusb.h>

#include <algorithm>
#include <memory>

namespace {

// The device handle of an open unit, shared with the unit's interfaces, so that an
// interface left behind after its unit was released fails instead of using a closed handle.
struct OpenHandle
{
    libusb_device_handle* handle = nullptr;
};

class LibusbUnit : public IUsbUnit
{
public:
    explicit LibusbUnit(libusb_device* device) : m_device(libusb_ref_device(device)) {}
    ~LibusbUnit() override
    {
        Close();
        libusb_unref_device(m_device);
    }
    void Close()
    {
        if (m_open->handle)
            libusb_close(m_open->handle);
        m_open->handle = nullptr;
    }
    libusb_device* m_device;
    std::shared_ptr<OpenHandle> m_open = std::make_shared<OpenHandle>();
};

class LibusbInterface : public IUsbInterface
{
public:
    std::shared_ptr<OpenHandle> m_open;
    int m_number = 0;
    std::vector<UsbEndpointInfo> m_endpoints;
    bool m_claimed = false;
};

LibusbUnit* LibusbUnitOf(IUsbUnit* unit)
{
    return static_cast<LibusbUnit*>(unit);
}

LibusbInterface* LibusbIfaceOf(IUsbInterface* iface)
{
    return static_cast<LibusbInterface*>(iface);
}

// Bus number, then the port numbers from the root: the unit's place in the bus tree.
std::vector<int> PlaceOf(libusb_device* device)
{
    std::vector<int> place{libusb_get_bus_number(device)};
    uint8_t ports[8] = {};
    const int depth = libusb_get_port_numbers(device, ports, static_cast<int>(sizeof ports));
    for (int i = 0; i < depth; ++i)
        place.push_back(ports[i]);
    return place;
}

struct ConfigDescriptor
{
    ~ConfigDescriptor()
    {
        if (config)
            libusb_free_config_descriptor(config);
    }
    libusb_config_descriptor* config = nullptr;
};

bool ReadConfig(libusb_device* device, int index, ConfigDescriptor& descriptor)
{
    return index >= 0 && index <= 255 &&
           libusb_get_config_descriptor(device, static_cast<uint8_t>(index), &descriptor.config) == 0 &&
           descriptor.config;
}

UsbBulkStatus BulkStatus(int result)
{
    if (result == 0)
        return UsbBulkStatus::Ok;
    if (result == LIBUSB_ERROR_TIMEOUT)
        return UsbBulkStatus::TimedOut;
    return UsbBulkStatus::Failed;
}

} // namespace

LibusbHost::~LibusbHost()
{
    if (m_context)
        libusb_exit(m_context);
}

libusb_context* LibusbHost::Context()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_context && libusb_init(&m_context) != 0)
        m_context = nullptr;
    return m_context;
}

int LibusbHost::ListUnits(uint16_t vendor, std::vector<IUsbUnit*>& units)
{
    units.clear();
    libusb_context* context = Context();
    if (!context)
        return 58;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    if (count < 0)
        return 59;
    std::vector<std::pair<std::vector<int>, libusb_device*>> found;
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor descriptor{};
        if (libusb_get_device_descriptor(list[i], &descriptor) == 0 && descriptor.idVendor == vendor)
            found.emplace_back(PlaceOf(list[i]), list[i]);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : found)
        units.push_back(new LibusbUnit(entry.second));
    libusb_free_device_list(list, 1);
    return 0;
}

int LibusbHost::GetUnitIds(IUsbUnit* unit, uint16_t& vendor, uint16_t& product)
{
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(LibusbUnitOf(unit)->m_device, &descriptor) != 0)
        return 60;
    vendor = descriptor.idVendor;
    product = descriptor.idProduct;
    return 0;
}

void LibusbHost::ReleaseUnit(IUsbUnit* unit)
{
    delete LibusbUnitOf(unit);
}

bool LibusbHost::OpenUnit(IUsbUnit* unit)
{
    LibusbUnit* u = LibusbUnitOf(unit);
    if (u->m_open->handle)
        return true;
    libusb_device_handle* handle = nullptr;
    if (libusb_open(u->m_device, &handle) != 0 || !handle)
        return false;
    u->m_open->handle = handle;
    return true;
}

bool LibusbHost::CloseUnit(IUsbUnit* unit)
{
    LibusbUnitOf(unit)->Close();
    return true;
}

bool LibusbHost::GetNumConfigurations(IUsbUnit* unit, int& count)
{
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(LibusbUnitOf(unit)->m_device, &descriptor) != 0)
        return false;
    count = descriptor.bNumConfigurations;
    return true;
}

bool LibusbHost::GetConfigurationValue(IUsbUnit* unit, int index, int& value)
{
    ConfigDescriptor descriptor;
    if (!ReadConfig(LibusbUnitOf(unit)->m_device, index, descriptor))
        return false;
    value = descriptor.config->bConfigurationValue;
    return true;
}

bool LibusbHost::SetConfiguration(IUsbUnit* unit, int value)
{
    libusb_device_handle* handle = LibusbUnitOf(unit)->m_open->handle;
    if (!handle)
        return false;
    int active = -1;
    if (libusb_get_configuration(handle, &active) == 0 && active == value)
        return true;
    return libusb_set_configuration(handle, value) == 0;
}

bool LibusbHost::GetNumInterfaces(IUsbUnit* unit, int& count)
{
    ConfigDescriptor descriptor;
    if (!ReadConfig(LibusbUnitOf(unit)->m_device, 0, descriptor))
        return false;
    count = descriptor.config->bNumInterfaces;
    return true;
}

int LibusbHost::GetInterface(IUsbUnit* unit, int position, IUsbInterface*& iface)
{
    iface = nullptr;
    ConfigDescriptor descriptor;
    if (!ReadConfig(LibusbUnitOf(unit)->m_device, 0, descriptor))
        return 60;
    if (position < 0 || position >= descriptor.config->bNumInterfaces)
        return 60;
    const libusb_interface& entry = descriptor.config->interface[position];
    if (entry.num_altsetting < 1 || !entry.altsetting)
        return 61;
    const libusb_interface_descriptor& setting = entry.altsetting[0];
    auto made = std::make_unique<LibusbInterface>();
    made->m_open = LibusbUnitOf(unit)->m_open;
    made->m_number = setting.bInterfaceNumber;
    for (int i = 0; i < setting.bNumEndpoints; ++i) {
        const libusb_endpoint_descriptor& endpoint = setting.endpoint[i];
        UsbEndpointInfo info;
        info.address = endpoint.bEndpointAddress;
        info.bulk = (endpoint.bmAttributes & 0x3) == LIBUSB_TRANSFER_TYPE_BULK;
        info.max_packet_size = endpoint.wMaxPacketSize;
        made->m_endpoints.push_back(info);
    }
    iface = made.release();
    return 0;
}

void LibusbHost::ReleaseInterface(IUsbInterface* iface)
{
    delete LibusbIfaceOf(iface);
}

bool LibusbHost::OpenInterface(IUsbInterface* iface)
{
    LibusbInterface* i = LibusbIfaceOf(iface);
    libusb_device_handle* handle = i->m_open->handle;
    if (!handle)
        return false;
    // Not every platform can detach a kernel driver; the claim then tells.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    i->m_claimed = libusb_claim_interface(handle, i->m_number) == 0;
    return i->m_claimed;
}

bool LibusbHost::CloseInterface(IUsbInterface* iface)
{
    LibusbInterface* i = LibusbIfaceOf(iface);
    libusb_device_handle* handle = i->m_open->handle;
    const bool claimed = i->m_claimed;
    i->m_claimed = false;
    if (!handle || !claimed)
        return false;
    return libusb_release_interface(handle, i->m_number) == 0;
}

bool LibusbHost::GetNumEndpoints(IUsbInterface* iface, int& count)
{
    if (!LibusbIfaceOf(iface)->m_open->handle)
        return false;
    count = static_cast<int>(LibusbIfaceOf(iface)->m_endpoints.size());
    return true;
}

bool LibusbHost::GetEndpoint(IUsbInterface* iface, int pipe, UsbEndpointInfo& info)
{
    const std::vector<UsbEndpointInfo>& endpoints = LibusbIfaceOf(iface)->m_endpoints;
    if (pipe < 1 || pipe > static_cast<int>(endpoints.size()))
        return false;
    info = endpoints[pipe - 1];
    return true;
}

bool LibusbHost::ControlTransfer(IUsbUnit* unit, const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)
{
    transferred = 0;
    libusb_device_handle* handle = LibusbUnitOf(unit)->m_open->handle;
    if (!handle)
        return false;
    // Zero or more bytes is success; a stall (LIBUSB_ERROR_PIPE) and every other error refuse.
    const int result = libusb_control_transfer(handle, setup.request_type, setup.request, setup.value, setup.index,
                                               data, setup.length, CONTROL_TIMEOUT_MS);
    if (result < 0)
        return false;
    transferred = static_cast<uint32_t>(result);
    return true;
}

UsbBulkStatus LibusbHost::BulkRead(IUsbInterface* iface, int pipe, uint8_t* data, uint32_t length,
                                   uint32_t& transferred, unsigned timeout_ms)
{
    transferred = 0;
    LibusbInterface* i = LibusbIfaceOf(iface);
    UsbEndpointInfo endpoint;
    if (!i->m_open->handle || !i->m_claimed || !GetEndpoint(iface, pipe, endpoint) || !endpoint.IsIn())
        return UsbBulkStatus::Failed;
    int got = 0;
    const int result =
        libusb_bulk_transfer(i->m_open->handle, endpoint.address, data, static_cast<int>(length), &got, timeout_ms);
    transferred = got > 0 ? static_cast<uint32_t>(got) : 0;
    return BulkStatus(result);
}

UsbBulkStatus LibusbHost::BulkWrite(IUsbInterface* iface, int pipe, const uint8_t* data, uint32_t length,
                                    uint32_t& transferred, unsigned timeout_ms)
{
    transferred = 0;
    LibusbInterface* i = LibusbIfaceOf(iface);
    UsbEndpointInfo endpoint;
    if (!i->m_open->handle || !i->m_claimed || !GetEndpoint(iface, pipe, endpoint) || endpoint.IsIn())
        return UsbBulkStatus::Failed;
    int sent = 0;
    // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
    const int result = libusb_bulk_transfer(i->m_open->handle, endpoint.address, const_cast<uint8_t*>(data),
                                            static_cast<int>(length), &sent, timeout_ms);
    transferred = sent > 0 ? static_cast<uint32_t>(sent) : 0;
    return BulkStatus(result);
}
