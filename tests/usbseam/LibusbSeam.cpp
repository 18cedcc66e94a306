#include "LibusbSeam.h"

#include <libusb.h>

#include <algorithm>
#include <deque>
#include <mutex>

struct libusb_context
{
    int unused = 0;
};

struct libusb_device
{
    libusbseam::Device device;
    int references = 0;
};

struct libusb_device_handle
{
    libusb_device* device = nullptr;
    int auto_detach = -1;
};

namespace {

struct Seam
{
    std::mutex lock;
    std::deque<std::unique_ptr<libusb_device>> devices;
    libusbseam::Faults faults;
    std::vector<std::string> calls;
    int descriptor_calls = 0;
    int open_handles = 0;
    int auto_detach = -1;
};

Seam& TheSeam()
{
    static Seam seam;
    return seam;
}

void Called(const char* name)
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    TheSeam().calls.emplace_back(name);
}

libusbseam::Faults Faults()
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    return TheSeam().faults;
}

// The config descriptor with everything it points to, freed as one.
struct ConfigHolder
{
    libusb_config_descriptor config{};
    std::vector<libusb_interface> interfaces;
    std::vector<libusb_interface_descriptor> settings;
    std::vector<std::vector<libusb_endpoint_descriptor>> endpoints;
};

// The pipe (endpoint position from 1) of an endpoint address among the unit's interfaces.
int PipeOf(const SimUsbUnit& unit, unsigned char address)
{
    for (const SimUsbUnit::Interface& iface : unit.GetInterfaces()) {
        for (size_t i = 0; i < iface.endpoints.size(); ++i) {
            if (iface.endpoints[i].address == address)
                return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int BulkResult(UsbBulkStatus status, bool stalled)
{
    switch (status) {
    case UsbBulkStatus::Ok:
        return 0;
    case UsbBulkStatus::TimedOut:
        return LIBUSB_ERROR_TIMEOUT;
    default:
        return stalled ? LIBUSB_ERROR_PIPE : LIBUSB_ERROR_NO_DEVICE;
    }
}

} // namespace

namespace libusbseam {

void Reset()
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    TheSeam().devices.clear();
    TheSeam().faults = Faults();
    TheSeam().calls.clear();
    TheSeam().descriptor_calls = 0;
    TheSeam().open_handles = 0;
    TheSeam().auto_detach = -1;
}

void AddDevice(const Device& device)
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    auto made = std::make_unique<libusb_device>();
    made->device = device;
    TheSeam().devices.push_back(std::move(made));
}

Faults& GetFaults()
{
    return TheSeam().faults;
}

std::vector<std::string> GetCalls()
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    return TheSeam().calls;
}

int CountCalls(const std::string& name)
{
    const std::vector<std::string> calls = GetCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

int GetAutoDetach()
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    return TheSeam().auto_detach;
}

int GetDeviceReferences()
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    int references = 0;
    for (const auto& device : TheSeam().devices)
        references += device->references;
    return references;
}

int GetOpenHandles()
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    return TheSeam().open_handles;
}

int GetActiveConfiguration(int device)
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    return TheSeam().devices.at(static_cast<size_t>(device))->device.active_configuration;
}

} // namespace libusbseam

int libusb_init(libusb_context** context)
{
    Called("libusb_init");
    if (const int fault = Faults().init)
        return fault;
    *context = new libusb_context;
    return 0;
}

void libusb_exit(libusb_context* context)
{
    Called("libusb_exit");
    delete context;
}

ssize_t libusb_get_device_list(libusb_context*, libusb_device*** list)
{
    Called("libusb_get_device_list");
    if (const int fault = Faults().device_list)
        return fault;
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    const size_t count = TheSeam().devices.size();
    *list = new libusb_device*[count + 1];
    for (size_t i = 0; i < count; ++i) {
        (*list)[i] = TheSeam().devices[i].get();
        ++(*list)[i]->references;
    }
    (*list)[count] = nullptr;
    return static_cast<ssize_t>(count);
}

void libusb_free_device_list(libusb_device** list, int unref_devices)
{
    Called("libusb_free_device_list");
    if (!list)
        return;
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    if (unref_devices) {
        for (libusb_device** d = list; *d; ++d)
            --(*d)->references;
    }
    delete[] list;
}

libusb_device* libusb_ref_device(libusb_device* device)
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    ++device->references;
    return device;
}

void libusb_unref_device(libusb_device* device)
{
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    --device->references;
}

int libusb_get_device_descriptor(libusb_device* device, libusb_device_descriptor* descriptor)
{
    {
        std::lock_guard<std::mutex> guard(TheSeam().lock);
        const int after = TheSeam().faults.descriptor_after;
        if (after >= 0 && TheSeam().descriptor_calls++ >= after)
            return LIBUSB_ERROR_IO;
    }
    uint16_t vendor = 0;
    uint16_t product = 0;
    if (device->device.unit->ReadIds(vendor, product) != 0)
        return LIBUSB_ERROR_IO;
    *descriptor = libusb_device_descriptor{};
    descriptor->bLength = LIBUSB_DT_DEVICE_SIZE;
    descriptor->bDescriptorType = LIBUSB_DT_DEVICE;
    descriptor->idVendor = vendor;
    descriptor->idProduct = product;
    int configurations = 0;
    device->device.unit->ReadNumConfigurations(configurations);
    descriptor->bNumConfigurations = static_cast<uint8_t>(configurations);
    return 0;
}

uint8_t libusb_get_bus_number(libusb_device* device)
{
    return device->device.bus;
}

int libusb_get_port_numbers(libusb_device* device, uint8_t* ports, int length)
{
    const std::vector<uint8_t>& path = device->device.ports;
    if (static_cast<int>(path.size()) > length)
        return LIBUSB_ERROR_OVERFLOW;
    std::copy(path.begin(), path.end(), ports);
    return static_cast<int>(path.size());
}

int libusb_open(libusb_device* device, libusb_device_handle** handle)
{
    Called("libusb_open");
    if (const int fault = Faults().open)
        return fault;
    if (!device->device.unit->Open())
        return LIBUSB_ERROR_NO_DEVICE;
    *handle = new libusb_device_handle;
    (*handle)->device = device;
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    ++TheSeam().open_handles;
    return 0;
}

void libusb_close(libusb_device_handle* handle)
{
    Called("libusb_close");
    if (!handle)
        return;
    handle->device->device.unit->Close();
    delete handle;
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    --TheSeam().open_handles;
}

int libusb_get_config_descriptor(libusb_device* device, uint8_t index, libusb_config_descriptor** config)
{
    Called("libusb_get_config_descriptor");
    if (const int fault = Faults().config_descriptor)
        return fault;
    const SimUsbUnit& unit = *device->device.unit;
    int value = 0;
    if (!unit.ReadConfigurationValue(index, value))
        return LIBUSB_ERROR_NOT_FOUND;
    auto holder = std::make_unique<ConfigHolder>();
    const std::vector<SimUsbUnit::Interface> interfaces = unit.GetInterfaces();
    holder->interfaces.resize(interfaces.size());
    holder->settings.resize(interfaces.size());
    holder->endpoints.resize(interfaces.size());
    for (size_t i = 0; i < interfaces.size(); ++i) {
        for (const UsbEndpointInfo& info : interfaces[i].endpoints) {
            libusb_endpoint_descriptor endpoint{};
            endpoint.bEndpointAddress = info.address;
            endpoint.bmAttributes = info.bulk ? LIBUSB_TRANSFER_TYPE_BULK : LIBUSB_TRANSFER_TYPE_INTERRUPT;
            endpoint.wMaxPacketSize = info.max_packet_size;
            holder->endpoints[i].push_back(endpoint);
        }
        libusb_interface_descriptor& setting = holder->settings[i];
        setting = libusb_interface_descriptor{};
        setting.bInterfaceNumber = static_cast<uint8_t>(i);
        setting.bNumEndpoints = static_cast<uint8_t>(holder->endpoints[i].size());
        setting.endpoint = holder->endpoints[i].data();
        holder->interfaces[i].altsetting = &setting;
        holder->interfaces[i].num_altsetting = 1;
    }
    holder->config.bConfigurationValue = static_cast<uint8_t>(value);
    holder->config.bNumInterfaces = static_cast<uint8_t>(interfaces.size());
    holder->config.interface = holder->interfaces.data();
    *config = &holder.release()->config;
    return 0;
}

void libusb_free_config_descriptor(libusb_config_descriptor* config)
{
    // The descriptor is the first member of its holder.
    delete reinterpret_cast<ConfigHolder*>(config);
}

int libusb_get_configuration(libusb_device_handle* handle, int* config)
{
    Called("libusb_get_configuration");
    if (const int fault = Faults().get_configuration)
        return fault;
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    *config = handle->device->device.active_configuration;
    return 0;
}

int libusb_set_configuration(libusb_device_handle* handle, int configuration)
{
    Called("libusb_set_configuration");
    if (const int fault = Faults().set_configuration)
        return fault;
    if (!handle->device->device.unit->SelectConfiguration(configuration))
        return LIBUSB_ERROR_NOT_FOUND;
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    handle->device->device.active_configuration = configuration;
    return 0;
}

int libusb_set_auto_detach_kernel_driver(libusb_device_handle* handle, int enable)
{
    Called("libusb_set_auto_detach_kernel_driver");
    std::lock_guard<std::mutex> guard(TheSeam().lock);
    handle->auto_detach = enable;
    TheSeam().auto_detach = enable;
    return 0;
}

int libusb_claim_interface(libusb_device_handle* handle, int number)
{
    Called("libusb_claim_interface");
    if (const int fault = Faults().claim)
        return fault;
    return handle->device->device.unit->OpenInterface(number) ? 0 : LIBUSB_ERROR_BUSY;
}

int libusb_release_interface(libusb_device_handle* handle, int number)
{
    Called("libusb_release_interface");
    if (const int fault = Faults().release)
        return fault;
    return handle->device->device.unit->CloseInterface(number) ? 0 : LIBUSB_ERROR_NOT_FOUND;
}

int libusb_control_transfer(libusb_device_handle* handle, uint8_t request_type, uint8_t request, uint16_t value,
                            uint16_t index, unsigned char* data, uint16_t length, unsigned int)
{
    Called("libusb_control_transfer");
    const UsbSetupPacket setup{request_type, request, value, index, length};
    uint32_t transferred = 0;
    SimUsbUnit& unit = *handle->device->device.unit;
    if (!unit.Control(setup, data, transferred))
        return unit.IsPlugged() ? LIBUSB_ERROR_PIPE : LIBUSB_ERROR_NO_DEVICE;
    return static_cast<int>(transferred);
}

int libusb_bulk_transfer(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                         int* transferred, unsigned int timeout)
{
    SimUsbUnit& unit = *handle->device->device.unit;
    const int pipe = PipeOf(unit, endpoint);
    *transferred = 0;
    if (pipe == 0 || length < 0)
        return LIBUSB_ERROR_INVALID_PARAM;
    uint32_t moved = 0;
    bool stalled = false;
    UsbBulkStatus status;
    if (endpoint & LIBUSB_ENDPOINT_IN)
        status = unit.BulkIn(pipe, data, static_cast<uint32_t>(length), moved, timeout, stalled);
    else
        status = unit.BulkOut(pipe, data, static_cast<uint32_t>(length), moved, stalled);
    *transferred = static_cast<int>(moved);
    return BulkResult(status, stalled);
}
