// The USB host on libusb-1.0.
#pragma once

#include "IUsbHost.h"

#include <mutex>

struct libusb_context;

// Synchronous libusb-1.0 calls behind the transport's host interface. Units are listed by
// their device descriptors and sorted by bus number and port path, so that a position
// found by one search names the same unit in the next. A unit that is known but closed is
// a referenced libusb device; opening it opens a device handle. The configuration is set
// only when it differs from the active one, and an interface is claimed with the kernel
// driver detached automatically. Pipe p is the interface's p-th endpoint, counting from 1.
class LibusbHost : public IUsbHost
{
public:
    // Time limit of a control request.
    static constexpr unsigned CONTROL_TIMEOUT_MS = 2000;

    LibusbHost() = default;
    ~LibusbHost() override;
    LibusbHost(const LibusbHost&) = delete;
    LibusbHost& operator=(const LibusbHost&) = delete;

    int ListUnits(uint16_t vendor, std::vector<IUsbUnit*>& units) override;
    int GetUnitIds(IUsbUnit* unit, uint16_t& vendor, uint16_t& product) override;
    void ReleaseUnit(IUsbUnit* unit) override;
    bool OpenUnit(IUsbUnit* unit) override;
    bool CloseUnit(IUsbUnit* unit) override;
    bool GetNumConfigurations(IUsbUnit* unit, int& count) override;
    bool GetConfigurationValue(IUsbUnit* unit, int index, int& value) override;
    bool SetConfiguration(IUsbUnit* unit, int value) override;
    bool GetNumInterfaces(IUsbUnit* unit, int& count) override;
    int GetInterface(IUsbUnit* unit, int position, IUsbInterface*& iface) override;
    void ReleaseInterface(IUsbInterface* iface) override;
    bool OpenInterface(IUsbInterface* iface) override;
    bool CloseInterface(IUsbInterface* iface) override;
    bool GetNumEndpoints(IUsbInterface* iface, int& count) override;
    bool GetEndpoint(IUsbInterface* iface, int pipe, UsbEndpointInfo& info) override;
    bool ControlTransfer(IUsbUnit* unit, const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) override;
    UsbBulkStatus BulkRead(IUsbInterface* iface, int pipe, uint8_t* data, uint32_t length, uint32_t& transferred,
                           unsigned timeout_ms) override;
    UsbBulkStatus BulkWrite(IUsbInterface* iface, int pipe, const uint8_t* data, uint32_t length, uint32_t& transferred,
                            unsigned timeout_ms) override;

private:
    // The library context, made on first use; null when it cannot be made.
    libusb_context* Context();

    std::mutex m_lock;
    libusb_context* m_context = nullptr;
};
