// What the harnesses of the units' replies over USB share: a simulated unit on the simulated
// bus that answers every IN request from the input, and a host in front of a real simulated
// unit that records its answers in the same form, for the seeds.
//
// The form: each IN control request takes the next record of the input, a byte L and L bytes.
// L = 255 refuses the request (it stalls, as a unit that rejects it); otherwise the first
// min(L, asked) bytes answer it, and a shorter answer leaves the rest of the caller's buffer
// as it was, as the USB stack does. Once the input is used up every IN request is refused.
// OUT requests and bulk writes are taken without reading anything; nothing is streamed.
#pragma once

#include "CDeviceSleep.h"
#include "CUsbHostProvider.h"
#include "IUsbHost.h"
#include "SimUsbHost.h"
#include "SimUsbUnit.h"
#include "SimWiredUnit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zvofuzz {

constexpr uint8_t REFUSED = 255;

class ReplyScript
{
public:
    ReplyScript(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Answer(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)
    {
        if (!setup.IsDeviceToHost())
            return true;
        if (m_size == 0)
            return false;
        const uint8_t length = *m_data++;
        --m_size;
        if (length == REFUSED)
            return false;
        const size_t given = std::min<size_t>(length, m_size);
        const size_t used = std::min<size_t>(given, setup.length);
        if (used > 0)
            std::memcpy(data, m_data, used);
        transferred = static_cast<uint32_t>(used);
        m_data += given;
        m_size -= given;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// The ids the model table gives a model's simulated unit (the invented ones when the table
// names none).
inline void SimulatedIds(int model, uint16_t& vendor, uint16_t& product)
{
    if (!SimWiredUnit::IdsOf(model, vendor, product))
        std::abort();
}

// For the lifetime of the object the program's bus holds one unit of the model at position
// 0, which answers from the input; driver pauses only yield.
class ScriptedBus
{
public:
    ScriptedBus(int model, const uint8_t* data, size_t size) : m_script(data, size)
    {
        uint16_t vendor = 0;
        uint16_t product = 0;
        SimulatedIds(model, vendor, product);
        auto unit = std::make_shared<SimUsbUnit>(vendor, product);
        unit->SetLogBulkIn(false);
        unit->SetControlHandler([this](const UsbSetupPacket& setup, uint8_t* answer, uint32_t& transferred) {
            return m_script.Answer(setup, answer, transferred);
        });
        m_bus->AddUnit(unit);
        CDeviceSleep::SetScale(0);
        CUsbHostProvider::Set(m_bus);
    }
    ~ScriptedBus() { CUsbHostProvider::Set(nullptr); }
    ScriptedBus(const ScriptedBus&) = delete;
    const std::shared_ptr<SimUsbHost>& Bus() const { return m_bus; }
    ScriptedBus& operator=(const ScriptedBus&) = delete;

private:
    ReplyScript m_script;
    std::shared_ptr<SimUsbHost> m_bus = std::make_shared<SimUsbHost>();
};

// A host that passes every call to another and keeps the answers of the IN control requests
// in the script's form.
class RecordingHost : public IUsbHost
{
public:
    explicit RecordingHost(std::shared_ptr<IUsbHost> host) : m_host(std::move(host)) {}

    const std::string& Recorded() const { return m_recorded; }

    int ListUnits(uint16_t vendor, std::vector<IUsbUnit*>& units) override { return m_host->ListUnits(vendor, units); }
    int GetUnitIds(IUsbUnit* unit, uint16_t& vendor, uint16_t& product) override
    {
        return m_host->GetUnitIds(unit, vendor, product);
    }
    void ReleaseUnit(IUsbUnit* unit) override { m_host->ReleaseUnit(unit); }
    bool OpenUnit(IUsbUnit* unit) override { return m_host->OpenUnit(unit); }
    bool CloseUnit(IUsbUnit* unit) override { return m_host->CloseUnit(unit); }
    bool GetNumConfigurations(IUsbUnit* unit, int& count) override { return m_host->GetNumConfigurations(unit, count); }
    bool GetConfigurationValue(IUsbUnit* unit, int index, int& value) override
    {
        return m_host->GetConfigurationValue(unit, index, value);
    }
    bool SetConfiguration(IUsbUnit* unit, int value) override { return m_host->SetConfiguration(unit, value); }
    bool GetNumInterfaces(IUsbUnit* unit, int& count) override { return m_host->GetNumInterfaces(unit, count); }
    int GetInterface(IUsbUnit* unit, int position, IUsbInterface*& iface) override
    {
        return m_host->GetInterface(unit, position, iface);
    }
    void ReleaseInterface(IUsbInterface* iface) override { m_host->ReleaseInterface(iface); }
    bool OpenInterface(IUsbInterface* iface) override { return m_host->OpenInterface(iface); }
    bool CloseInterface(IUsbInterface* iface) override { return m_host->CloseInterface(iface); }
    bool GetNumEndpoints(IUsbInterface* iface, int& count) override { return m_host->GetNumEndpoints(iface, count); }
    bool GetEndpoint(IUsbInterface* iface, int pipe, UsbEndpointInfo& info) override
    {
        return m_host->GetEndpoint(iface, pipe, info);
    }
    bool ControlTransfer(IUsbUnit* unit, const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) override
    {
        const bool ok = m_host->ControlTransfer(unit, setup, data, transferred);
        if (setup.IsDeviceToHost()) {
            if (!ok || transferred >= REFUSED) {
                m_recorded += static_cast<char>(REFUSED);
            } else {
                m_recorded += static_cast<char>(transferred);
                m_recorded.append(reinterpret_cast<const char*>(data), transferred);
            }
        }
        return ok;
    }
    UsbBulkStatus BulkRead(IUsbInterface* iface, int pipe, uint8_t* data, uint32_t length, uint32_t& transferred,
                           unsigned timeout_ms) override
    {
        return m_host->BulkRead(iface, pipe, data, length, transferred, timeout_ms);
    }
    UsbBulkStatus BulkWrite(IUsbInterface* iface, int pipe, const uint8_t* data, uint32_t length,
                            uint32_t& transferred, unsigned timeout_ms) override
    {
        return m_host->BulkWrite(iface, pipe, data, length, transferred, timeout_ms);
    }

private:
    std::shared_ptr<IUsbHost> m_host;
    std::string m_recorded;
};

} // namespace zvofuzz
