// The simulated USB bus: a host whose units live in the process.
#pragma once

#include "IUsbHost.h"
#include "SimUsbUnit.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// A host over a list of simulated units. The list order is the bus order, so positions
// stay as the units were added. Units can be unplugged or swapped while the program runs;
// the host counts its listings and the handles it has handed out and not yet got back,
// and can be told to fail the listing with 58 or 59.
class SimUsbHost : public IUsbHost
{
public:
    // requested_units: how many units the bus was asked for (the "sim:N" choice of the
    // host selection); the bus itself starts empty.
    explicit SimUsbHost(int requested_units = 0);

    void AddUnit(std::shared_ptr<SimUsbUnit> unit);
    // The unit is removed from the bus and every handle on it fails from now on.
    void Unplug(int position);
    // Another unit takes a position; the one there before is unplugged.
    void Swap(int position, std::shared_ptr<SimUsbUnit> unit);
    std::shared_ptr<SimUsbUnit> GetUnit(int position) const;
    int GetNumUnits() const;
    int GetRequestedUnits() const { return m_requested_units; }

    int GetListingCount() const { return m_listings.load(); }
    int GetLiveHandles() const { return m_live_handles.load(); }
    // 0, 58 or 59: what the next listings report.
    void SetListingFault(int code) { m_listing_fault.store(code); }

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
    const int m_requested_units;
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<SimUsbUnit>> m_units;
    std::atomic<int> m_listings{0};
    std::atomic<int> m_live_handles{0};
    std::atomic<int> m_listing_fault{0};
};
