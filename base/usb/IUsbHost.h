// What the USB transport needs of a USB host stack.
#pragma once

#include <cstdint>
#include <vector>

// A unit as a host knows it: listed by a search and kept until released. Opaque to the
// transport; the host that made it is the only one that looks inside.
class IUsbUnit
{
public:
    virtual ~IUsbUnit() = default;
};

// One interface of an open unit, with its endpoints. Opaque to the transport.
class IUsbInterface
{
public:
    virtual ~IUsbInterface() = default;
};

// A standard USB setup packet (USB 2.0, chapter 9).
struct UsbSetupPacket
{
    uint8_t request_type = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    uint16_t length = 0;

    bool IsDeviceToHost() const { return (request_type & 0x80) != 0; }
};

// One endpoint of an interface; pipe p of the transport is the interface's p-th endpoint,
// counting from 1.
struct UsbEndpointInfo
{
    uint8_t address = 0; // bit 7 set: IN
    bool bulk = false;
    uint16_t max_packet_size = 0;

    bool IsIn() const { return (address & 0x80) != 0; }
};

// How a bulk transfer ended. On a time-out the bytes that arrived before it are kept and
// counted; a failure means the pipe stalled, the unit is gone or the host failed.
enum class UsbBulkStatus
{
    Ok,
    TimedOut,
    Failed,
};

// The operations a host stack offers the transport. Every result is either a success or a
// failure, and the integer results are codes of the shared error table. A host is used from
// one thread per unit at a time: the thread that owns the unit (the GUI or recording thread,
// or the unit's reader thread while it streams).
class IUsbHost
{
public:
    virtual ~IUsbHost() = default;

    // ---- Search.
    // The units of a vendor, in an order that stays the same from one listing to the next:
    // 0, 58 (the host cannot be used) or 59 (the list cannot be made). The caller owns the
    // units and releases each one.
    virtual int ListUnits(uint16_t vendor, std::vector<IUsbUnit*>& units) = 0;
    // 0, 60 or 61 (the unit's identity cannot be read).
    virtual int GetUnitIds(IUsbUnit* unit, uint16_t& vendor, uint16_t& product) = 0;
    // Forgets the unit; an open unit is closed first.
    virtual void ReleaseUnit(IUsbUnit* unit) = 0;

    // ---- Opening and closing.
    virtual bool OpenUnit(IUsbUnit* unit) = 0;
    virtual bool CloseUnit(IUsbUnit* unit) = 0;
    virtual bool GetNumConfigurations(IUsbUnit* unit, int& count) = 0;
    // The configuration value of the configuration at an index of the unit's list.
    virtual bool GetConfigurationValue(IUsbUnit* unit, int index, int& value) = 0;
    virtual bool SetConfiguration(IUsbUnit* unit, int value) = 0;
    virtual bool GetNumInterfaces(IUsbUnit* unit, int& count) = 0;
    // 0, 60 or 61; on 0 the caller owns the interface and releases it.
    virtual int GetInterface(IUsbUnit* unit, int position, IUsbInterface*& iface) = 0;
    virtual void ReleaseInterface(IUsbInterface* iface) = 0;
    // Opening claims the interface for pipe transfers; closing gives it back.
    virtual bool OpenInterface(IUsbInterface* iface) = 0;
    virtual bool CloseInterface(IUsbInterface* iface) = 0;
    virtual bool GetNumEndpoints(IUsbInterface* iface, int& count) = 0;
    // Pipe 1 is the first endpoint; false for a pipe the interface does not have.
    virtual bool GetEndpoint(IUsbInterface* iface, int pipe, UsbEndpointInfo& info) = 0;

    // ---- Transfers.
    // A control request on the default pipe of an open unit. IN data land in data (at most
    // setup.length bytes), OUT data are taken from it. true when the unit accepted it.
    virtual bool ControlTransfer(IUsbUnit* unit, const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) = 0;
    virtual UsbBulkStatus BulkRead(IUsbInterface* iface, int pipe, uint8_t* data, uint32_t length,
                                   uint32_t& transferred, unsigned timeout_ms) = 0;
    virtual UsbBulkStatus BulkWrite(IUsbInterface* iface, int pipe, const uint8_t* data, uint32_t length,
                                    uint32_t& transferred, unsigned timeout_ms) = 0;
};
