#include "SimUsbUnit.h"

#include <algorithm>
#include <cstring>

namespace {

SimUsbUnit::Interface DefaultInterface()
{
    SimUsbUnit::Interface iface;
    for (uint8_t address : {uint8_t(0x81), uint8_t(0x02), uint8_t(0x03)}) {
        UsbEndpointInfo endpoint;
        endpoint.address = address;
        endpoint.bulk = true;
        endpoint.max_packet_size = 512;
        iface.endpoints.push_back(endpoint);
    }
    return iface;
}

bool AcceptControl(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)
{
    if (setup.IsDeviceToHost() && data)
        std::memset(data, 0, setup.length);
    transferred = setup.length;
    return true;
}

} // namespace

SimUsbUnit::SimUsbUnit(uint16_t vendor, uint16_t product)
    : m_vendor(vendor), m_product(product), m_interfaces{DefaultInterface()}, m_control(AcceptControl),
      m_pattern(CounterPattern)
{
}

void SimUsbUnit::CounterPattern(uint64_t offset, uint8_t* data, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t k = offset + i;
        const uint32_t counter = static_cast<uint32_t>(k / 4);
        data[i] = static_cast<uint8_t>(counter >> (8 * (k % 4)));
    }
}

uint16_t SimUsbUnit::GetVendor() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_vendor;
}

uint16_t SimUsbUnit::GetProduct() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_product;
}

void SimUsbUnit::SetProduct(uint16_t product)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_product = product;
}

void SimUsbUnit::SetNumConfigurations(int count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_num_configurations = count;
}

void SimUsbUnit::SetConfigurationValue(int value)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_configuration_value = value;
}

int SimUsbUnit::GetActiveConfiguration() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_active_configuration;
}

void SimUsbUnit::SetInterfaces(std::vector<Interface> interfaces)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_interfaces = std::move(interfaces);
}

std::vector<SimUsbUnit::Interface> SimUsbUnit::GetInterfaces() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_interfaces;
}

void SimUsbUnit::SetBulkOutHandler(BulkOutHandler handler)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_bulk_out = std::move(handler);
}

void SimUsbUnit::SetControlHandler(ControlHandler handler)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_control = handler ? std::move(handler) : ControlHandler(AcceptControl);
}

void SimUsbUnit::SetStreamRate(double bytes_per_second)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_rate = bytes_per_second;
        m_stream_started = false;
        ++m_stream_changes;
    }
    m_stream_signal.notify_all();
}

void SimUsbUnit::SetStreamLimit(int64_t bytes)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_limit = bytes;
        ++m_stream_changes;
    }
    m_stream_signal.notify_all();
}

void SimUsbUnit::SetStreamPattern(StreamPattern pattern)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pattern = pattern ? std::move(pattern) : StreamPattern(CounterPattern);
}

uint64_t SimUsbUnit::GetBytesStreamed() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_streamed;
}

void SimUsbUnit::SetFaults(const Faults& faults)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_faults = faults;
}

SimUsbUnit::Faults SimUsbUnit::GetFaults() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_faults;
}

void SimUsbUnit::Unplug()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_plugged = false;
        m_open = false;
    }
    m_stream_signal.notify_all();
}

bool SimUsbUnit::IsPlugged() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_plugged;
}

std::vector<SimUsbUnit::Transaction> SimUsbUnit::GetLog() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_log;
}

void SimUsbUnit::ClearLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log.clear();
}

void SimUsbUnit::SetLogBulkIn(bool log)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_log_bulk_in = log;
}

std::vector<std::vector<uint8_t>> SimUsbUnit::GetOutCapture() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_out_capture;
}

int SimUsbUnit::GetOpenCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_open_count;
}

void SimUsbUnit::Log(Transaction t)
{
    t.thread = std::this_thread::get_id();
    m_log.push_back(std::move(t));
}

int SimUsbUnit::ReadIds(uint16_t& vendor, uint16_t& product) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_faults.ids_code != 0)
        return m_faults.ids_code;
    vendor = m_vendor;
    product = m_product;
    return 0;
}

bool SimUsbUnit::Open()
{
    std::lock_guard<std::mutex> guard(m_lock);
    Transaction t;
    t.op = Op::Open;
    t.ok = m_plugged && !m_faults.open_fails;
    if (t.ok) {
        m_open = true;
        ++m_open_count;
    }
    Log(t);
    return t.ok;
}

bool SimUsbUnit::Close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    Transaction t;
    t.op = Op::Close;
    t.ok = !m_faults.close_fails;
    m_open = false;
    Log(t);
    return t.ok;
}

bool SimUsbUnit::IsOpen() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_open;
}

bool SimUsbUnit::ReadNumConfigurations(int& count) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_plugged || m_faults.configurations_fail)
        return false;
    count = m_num_configurations;
    return true;
}

bool SimUsbUnit::ReadConfigurationValue(int index, int& value) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_plugged || m_faults.descriptor_fails || index < 0 || index >= m_num_configurations)
        return false;
    value = m_configuration_value;
    return true;
}

bool SimUsbUnit::SelectConfiguration(int value)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Transaction t;
    t.op = Op::SetConfiguration;
    t.length = static_cast<uint32_t>(value);
    t.ok = m_plugged && m_open && !m_faults.set_configuration_fails && value == m_configuration_value;
    if (t.ok)
        m_active_configuration = value;
    Log(t);
    return t.ok;
}

bool SimUsbUnit::ReadNumInterfaces(int& count) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_plugged || m_faults.interfaces_fail)
        return false;
    count = static_cast<int>(m_interfaces.size());
    return true;
}

int SimUsbUnit::InterfaceStep(int position, int step) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (position < 0 || position >= static_cast<int>(m_interfaces.size()))
        return step;
    const int code = m_interfaces[position].fault_code;
    // 60 and 61 both fail the first step, getting the interface.
    const bool first_step = step == 60 || step == 61;
    if ((first_step && (code == 60 || code == 61)) || (!first_step && code == step))
        return code;
    return 0;
}

bool SimUsbUnit::OpenInterface(int position)
{
    const bool ok = InterfaceStep(position, 66) == 0;
    std::lock_guard<std::mutex> guard(m_lock);
    Transaction t;
    t.op = Op::OpenInterface;
    t.pipe = position;
    t.ok = ok && m_plugged && m_open;
    Log(t);
    return t.ok;
}

bool SimUsbUnit::CloseInterface(int position)
{
    const bool ok = InterfaceStep(position, 68) == 0;
    std::lock_guard<std::mutex> guard(m_lock);
    Transaction t;
    t.op = Op::CloseInterface;
    t.pipe = position;
    t.ok = ok;
    Log(t);
    return t.ok;
}

bool SimUsbUnit::Control(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)
{
    ControlHandler handler;
    bool refused = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        handler = m_control;
        if (!m_plugged || !m_open) {
            refused = true;
        } else if (m_faults.control_refusals != 0) {
            refused = true;
            if (m_faults.control_refusals > 0)
                --m_faults.control_refusals;
        }
    }
    Transaction t;
    t.op = Op::Control;
    t.setup = setup;
    t.length = setup.length;
    if (!setup.IsDeviceToHost() && data)
        t.data.assign(data, data + setup.length);
    transferred = setup.length;
    // The handler runs outside the lock, so that it may take its time like a slow unit.
    t.ok = !refused && handler(setup, data, transferred);
    if (!t.ok)
        transferred = 0;
    t.transferred = transferred;
    const bool accepted = t.ok;
    std::lock_guard<std::mutex> guard(m_lock);
    Log(std::move(t));
    return accepted;
}

uint64_t SimUsbUnit::ProducedBy(Clock::time_point when) const
{
    uint64_t produced = UINT64_MAX;
    if (m_rate > 0) {
        const double seconds = std::chrono::duration<double>(when - m_stream_start).count();
        produced = m_stream_base + static_cast<uint64_t>(std::max(0.0, seconds) * m_rate);
    }
    if (m_limit >= 0)
        produced = std::min<uint64_t>(produced, static_cast<uint64_t>(m_limit));
    return produced;
}

uint32_t SimUsbUnit::ReadCap(uint32_t length)
{
    uint32_t cap = length;
    if (m_faults.short_packet > 0)
        cap = std::min(cap, m_faults.short_packet);
    if (!m_faults.packet_lengths.empty()) {
        cap = std::min(cap, m_faults.packet_lengths.front());
        m_faults.packet_lengths.pop_front();
    }
    return cap;
}

UsbBulkStatus SimUsbUnit::BulkIn(int pipe, uint8_t* data, uint32_t length, uint32_t& transferred, unsigned timeout_ms,
                                 bool& stalled)
{
    transferred = 0;
    stalled = false;
    std::unique_lock<std::mutex> lock(m_lock);
    Transaction t;
    t.op = Op::BulkIn;
    t.pipe = pipe;
    t.length = length;
    const bool stall =
        m_faults.bulk_in_stall_after >= 0 && m_streamed >= static_cast<uint64_t>(m_faults.bulk_in_stall_after);
    if (!m_plugged || !m_open || stall) {
        stalled = m_plugged && stall;
        if (m_log_bulk_in)
            Log(t);
        return UsbBulkStatus::Failed;
    }
    const uint32_t wanted = ReadCap(length);
    const Clock::time_point now = Clock::now();
    if (!m_stream_started) {
        m_stream_started = true;
        m_stream_start = now;
        m_stream_base = m_streamed;
    }
    const Clock::time_point deadline = now + std::chrono::milliseconds(timeout_ms);
    // Wait until the wanted bytes exist, the time runs out or the unit is unplugged.
    if (ProducedBy(now) < m_streamed + wanted) {
        Clock::time_point ready = deadline;
        if (m_rate > 0 && (m_limit < 0 || m_streamed + wanted <= static_cast<uint64_t>(m_limit))) {
            const double at = static_cast<double>(m_streamed + wanted - m_stream_base) / m_rate;
            ready = std::min(deadline, m_stream_start + std::chrono::duration_cast<Clock::duration>(
                                                            std::chrono::duration<double>(at)));
        }
        const uint64_t changes = m_stream_changes;
        m_stream_signal.wait_until(lock, ready, [this, changes] { return !m_plugged || m_stream_changes != changes; });
        if (!m_plugged) {
            if (m_log_bulk_in)
                Log(t);
            return UsbBulkStatus::Failed;
        }
        // A new rate while waiting: its pace starts now.
        if (!m_stream_started) {
            m_stream_started = true;
            m_stream_start = Clock::now();
            m_stream_base = m_streamed;
        }
    }
    const uint64_t produced = ProducedBy(Clock::now());
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(wanted, produced - std::min(produced, m_streamed)));
    m_pattern(m_streamed, data, n);
    m_streamed += n;
    transferred = n;
    t.ok = true;
    t.transferred = n;
    if (m_log_bulk_in)
        Log(t);
    // A short packet ends a transfer early without a time-out.
    return n == wanted ? UsbBulkStatus::Ok : UsbBulkStatus::TimedOut;
}

UsbBulkStatus SimUsbUnit::BulkOut(int pipe, const uint8_t* data, uint32_t length, uint32_t& transferred, bool& stalled)
{
    std::unique_lock<std::mutex> guard(m_lock);
    Transaction t;
    t.op = Op::BulkOut;
    t.pipe = pipe;
    t.length = length;
    t.data.assign(data, data + length);
    stalled = m_plugged && m_faults.bulk_out_fails;
    t.ok = m_plugged && m_open && !m_faults.bulk_out_fails;
    transferred = t.ok ? length : 0;
    t.transferred = transferred;
    const bool written = t.ok;
    if (written)
        m_out_capture.push_back(t.data);
    Log(std::move(t));
    const BulkOutHandler handler = written ? m_bulk_out : BulkOutHandler();
    guard.unlock();
    if (handler)
        handler(data, length);
    return written ? UsbBulkStatus::Ok : UsbBulkStatus::Failed;
}
