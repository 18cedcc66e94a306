// One simulated USB unit: identity, configuration, interfaces, control and bulk behaviour.
#pragma once

#include "IUsbHost.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A unit of the simulated bus. It answers control requests through a handler, streams
// bytes on its bulk IN endpoint (as fast as they are read, or paced in real time), takes
// bulk OUT writes into a capture, and follows a fault script. Every transaction is logged
// with the thread that made it. The hosts (the simulated host and the test seam under the
// libusb host) forward to it; a unit may be used from several threads.
class SimUsbUnit
{
public:
    enum class Op
    {
        Open,
        Close,
        SetConfiguration,
        OpenInterface,
        CloseInterface,
        Control,
        BulkIn,
        BulkOut,
    };

    struct Transaction
    {
        Op op = Op::Open;
        bool ok = false;
        UsbSetupPacket setup; // Control
        int pipe = 0;         // BulkIn, BulkOut; the interface for the interface operations
        uint32_t length = 0;  // asked for
        uint32_t transferred = 0;
        std::vector<uint8_t> data; // OUT data of Control and BulkOut
        std::thread::id thread;
    };

    struct Interface
    {
        std::vector<UsbEndpointInfo> endpoints;
        // A failing step of this interface: 60 or 61 getting it, 66 opening it, 67 reading
        // its endpoints, 68 closing it; 0 none.
        int fault_code = 0;
    };

    struct Faults
    {
        int ids_code = 0; // 60 or 61: the identity cannot be read
        bool open_fails = false;
        bool close_fails = false;
        bool configurations_fail = false; // the number of configurations cannot be read
        bool descriptor_fails = false;    // the configuration descriptor cannot be read
        bool set_configuration_fails = false;
        bool interfaces_fail = false;        // the interfaces cannot be listed
        int control_refusals = 0;            // the next n control requests stall; -1: every one
        int64_t bulk_in_stall_after = -1;    // bulk IN stalls once this many bytes were streamed
        uint32_t short_packet = 0;           // each bulk IN read returns at most this many bytes
        std::deque<uint32_t> packet_lengths; // at most these many bytes for the next reads, in order
        bool bulk_out_fails = false;
    };

    // Answers one control request: IN data go to data (at most setup.length bytes), OUT
    // data are read from it; transferred is preset to setup.length. false stalls.
    using ControlHandler = std::function<bool(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)>;
    // Fills n stream bytes from stream offset offset.
    using StreamPattern = std::function<void(uint64_t offset, uint8_t* data, uint32_t n)>;
    // Sees each bulk OUT write the unit took, after it went into the capture.
    using BulkOutHandler = std::function<void(const uint8_t* data, uint32_t length)>;

    // One configuration (value 1), one interface with pipe 1 bulk IN (0x81), pipes 2 and 3
    // bulk OUT (0x02, 0x03), 512-byte packets; control requests accepted with zero-filled IN
    // data; the stream a little-endian 32-bit counter, unpaced.
    SimUsbUnit(uint16_t vendor, uint16_t product);
    SimUsbUnit(const SimUsbUnit&) = delete;
    SimUsbUnit& operator=(const SimUsbUnit&) = delete;

    uint16_t GetVendor() const;
    uint16_t GetProduct() const;
    void SetProduct(uint16_t product);

    void SetNumConfigurations(int count);
    void SetConfigurationValue(int value);
    // 0 until a configuration was set.
    int GetActiveConfiguration() const;
    void SetInterfaces(std::vector<Interface> interfaces);
    std::vector<Interface> GetInterfaces() const;

    void SetControlHandler(ControlHandler handler);
    // Called outside the unit's lock; an empty handler sees nothing.
    void SetBulkOutHandler(BulkOutHandler handler);
    // bytes per second; 0 streams as fast as the unit is read. The pace starts again at the
    // next read, counted from the bytes streamed by then.
    void SetStreamRate(double bytes_per_second);
    // After this many bytes the unit sends nothing more: reads only time out. -1: no end.
    void SetStreamLimit(int64_t bytes);
    void SetStreamPattern(StreamPattern pattern);
    uint64_t GetBytesStreamed() const;
    // The default stream: byte k is byte k % 4 (little-endian) of the counter k / 4.
    static void CounterPattern(uint64_t offset, uint8_t* data, uint32_t n);

    void SetFaults(const Faults& faults);
    Faults GetFaults() const;
    // The unit is gone: every later operation fails, and a waiting read ends at once.
    void Unplug();
    bool IsPlugged() const;

    std::vector<Transaction> GetLog() const;
    void ClearLog();
    // Bulk IN reads are logged unless turned off (long streams).
    void SetLogBulkIn(bool log);
    std::vector<std::vector<uint8_t>> GetOutCapture() const;
    int GetOpenCount() const;

    // ---- Used by the hosts.
    int ReadIds(uint16_t& vendor, uint16_t& product) const; // 0, 60 or 61
    bool Open();
    bool Close();
    bool IsOpen() const;
    bool ReadNumConfigurations(int& count) const;
    bool ReadConfigurationValue(int index, int& value) const;
    bool SelectConfiguration(int value);
    bool ReadNumInterfaces(int& count) const;
    // 0, or the fault code of the interface at that step (60, 61, 66, 67 or 68).
    int InterfaceStep(int position, int step) const;
    bool OpenInterface(int position);
    bool CloseInterface(int position);
    bool Control(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred);
    UsbBulkStatus BulkIn(int pipe, uint8_t* data, uint32_t length, uint32_t& transferred, unsigned timeout_ms,
                         bool& stalled);
    UsbBulkStatus BulkOut(int pipe, const uint8_t* data, uint32_t length, uint32_t& transferred, bool& stalled);

private:
    using Clock = std::chrono::steady_clock;

    void Log(Transaction t);
    // Stream bytes the unit has produced by then (paced streams), capped by the limit.
    uint64_t ProducedBy(Clock::time_point when) const;
    uint32_t ReadCap(uint32_t length);

    mutable std::mutex m_lock;
    // Wakes a waiting read when the unit is unplugged or its stream's rate or limit changes.
    std::condition_variable m_stream_signal;
    uint64_t m_stream_changes = 0;
    uint16_t m_vendor;
    uint16_t m_product;
    int m_num_configurations = 1;
    int m_configuration_value = 1;
    int m_active_configuration = 0;
    std::vector<Interface> m_interfaces;
    ControlHandler m_control;
    BulkOutHandler m_bulk_out;
    double m_rate = 0;
    int64_t m_limit = -1;
    StreamPattern m_pattern;
    uint64_t m_streamed = 0;
    bool m_stream_started = false;
    Clock::time_point m_stream_start;
    uint64_t m_stream_base = 0; // bytes streamed when the pace started
    Faults m_faults;
    bool m_plugged = true;
    bool m_open = false;
    int m_open_count = 0;
    bool m_log_bulk_in = true;
    std::vector<Transaction> m_log;
    std::vector<std::vector<uint8_t>> m_out_capture;
};
