#include "CUSB.h"

#include "CKeyStateQuery.h"
#include "CTraceLog.h"
#include "CUSBThread.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"

#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

wxDEFINE_EVENT(wxEVT_ZVO_ON_HARDWARE_ERROR, wxThreadEvent);

namespace {

constexpr uint8_t REQUEST_TYPE_VENDOR_IN = 0xC0;
constexpr uint8_t REQUEST_TYPE_VENDOR_OUT = 0x40;
constexpr uint32_t WRITE_PENDING = 0x1;
constexpr uint32_t REQUEST_PENDING = 0x2;
constexpr uint32_t MULTI_LOOP_TRANSFER = 128;
// How long ReStart waits for the reader to drop what came before the pause.
constexpr int RESTART_WAIT_MS = 500;
// How long a stop of a paused stream lets the reader read the pipe again first.
constexpr int STOP_PAUSED_WAIT_MS = 200;
constexpr int PAUSE_IDLE_MS = 5;

using Clock = std::chrono::steady_clock;

void SleepOneMs()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// One caller at a time of a slot: taken in 1 ms steps until a deadline, released when the
// caller is done.
class CallerTurn
{
public:
    CallerTurn(std::atomic<bool>& busy, Clock::time_point deadline) : m_busy(busy)
    {
        bool expected = false;
        while (!m_busy.compare_exchange_weak(expected, true, std::memory_order_acquire)) {
            expected = false;
            if (Clock::now() >= deadline)
                return;
            SleepOneMs();
        }
        m_owned = true;
    }
    ~CallerTurn()
    {
        if (m_owned)
            m_busy.store(false, std::memory_order_release);
    }
    CallerTurn(const CallerTurn&) = delete;
    CallerTurn& operator=(const CallerTurn&) = delete;
    bool IsOwned() const { return m_owned; }

private:
    std::atomic<bool>& m_busy;
    bool m_owned = false;
};

// The vendor id every search uses, whatever a caller passes.
uint16_t ConfiguredVendor()
{
    return CUsbModelTable::GetCurrent().GetVendorId();
}

} // namespace

CUSB::CUSB() : m_host(CUsbHostProvider::Get()) {}

CUSB::CUSB(std::shared_ptr<IUsbHost> host) : m_host(std::move(host)) {}

CUSB::CUSB(const CUSB& other) : wxEvtHandler(), m_host(other.m_host) {}

CUSB& CUSB::operator=(const CUSB& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CUSB::assign(const CUSB& other)
{
    if (&other != this)
        reset();
}

CUSB::~CUSB()
{
    if (m_thread || m_recording.load())
        StopRecording();
    CloseInterfaceOnly();
    if (m_device) {
        m_host->CloseUnit(m_device);
        m_host->ReleaseUnit(m_device);
    }
    m_device = nullptr;
    m_device_open = false;
}

void CUSB::reset()
{
    if (m_thread || m_recording.load())
        JoinReader();
    ReleaseHandles();
    Initialise();
}

void CUSB::Initialise()
{
    m_recording = false;
    m_thread_stopped = true;
    m_model = -1;
    m_device_index = -1;
    m_buffer.clear();
    m_write_buffer.clear();
    m_thread_error = 0;
    m_request_flags = 0;
    m_in_pipe = 1;
    m_out_pipe = 3;
    m_read_pos = 0;
    m_write_pos = 0;
    m_bytes_received = 0;
    m_bytes_consumed = 0;
    m_packet_size = USB_PACKET_SIZE_128;
    m_paused = false;
    m_device_open = false;
    m_interface_open = false;
}

void CUSB::ReleaseHandles()
{
    // The handles go back to the host, which frees them; an unplugged or still open unit is
    // not left behind as a leak.
    if (m_interface)
        m_host->ReleaseInterface(m_interface);
    m_interface = nullptr;
    if (m_device)
        m_host->ReleaseUnit(m_device);
    m_device = nullptr;
}

// ---- Search ----------------------------------------------------------------------------

int CUSB::FindUsbDev(int, int index, bool keep)
{
    m_model = -1;
    if (m_device) {
        if (m_device_open)
            m_host->CloseUnit(m_device);
        m_host->ReleaseUnit(m_device);
        m_device = nullptr;
    }
    m_device_open = false;

    const CUsbModelTable table = CUsbModelTable::GetCurrent();
    if (!table.IsConfigured())
        return -1;
    std::vector<IUsbUnit*> units;
    CTraceLog::Append("Find USB Device : IOMasterPort(MACH_PORT_NULL, &masterPort)\n");
    const int listed = m_host->ListUnits(table.GetVendorId(), units);
    if (listed != 0) {
        for (IUsbUnit* unit : units)
            m_host->ReleaseUnit(unit);
        return listed;
    }
    // The keyboard is read once per search: Control is asked only while Shift is held.
    const bool gate_open = CKeyStateQuery::IsKeyDown(WXK_SHIFT) && CKeyStateQuery::IsKeyDown(WXK_CONTROL);
    CTraceLog::Append("Find USB Device :IOServiceGetMatchingServices \n");

    const size_t first = index < 0 ? 0 : static_cast<size_t>(index);
    int result = -1;
    for (size_t i = 0; i < units.size(); ++i) {
        IUsbUnit* unit = units[i];
        units[i] = nullptr;
        if (i < first || result != -1) {
            m_host->ReleaseUnit(unit);
            continue;
        }
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxString("Find USB Device :") + wxString::Format("Found device %p\n", static_cast<void*>(unit)));
        uint16_t vendor = 0;
        uint16_t product = 0;
        const int code = m_host->GetUnitIds(unit, vendor, product);
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxString("Find USB Device :IOCreatePlugInInterfaceForService") +
                  wxString::Format("iodev %p, score=%d err=%d\n", static_cast<void*>(unit), 0, code));
        if (code != 0) {
            m_host->ReleaseUnit(unit);
            m_model = -1;
            result = code;
            continue;
        }
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxString("Find USB Device :") +
                  wxString::Format("Found device (vendor = %d, product = %d)\n", int(vendor), int(product)));
        m_in_pipe = 1;
        m_out_pipe = 3;
        const CUsbModelTable::Row* row = vendor == table.GetVendorId() ? table.FindProduct(product) : nullptr;
        if (!row || (row->gated && !gate_open)) {
            m_host->ReleaseUnit(unit);
            continue;
        }
        m_model = row->model;
        if (row->out_pipe == 2)
            m_out_pipe = 2;
        m_device_index = static_cast<int>(i);
        if (keep)
            m_device = unit;
        else
            m_host->ReleaseUnit(unit);
        result = m_model;
    }
    return result;
}

// ---- Open and close ----------------------------------------------------------------------

void CUSB::FailOpen()
{
    m_host->CloseUnit(m_device);
    m_host->ReleaseUnit(m_device);
    m_device = nullptr;
    m_device_open = false;
    m_model = -1;
}

int CUSB::OpenUsbDev(int vendor, int index)
{
    CTraceLog::Append("USB:Open Device \n");
    if (!m_device)
        FindUsbDev(vendor, index, true);
    if (!m_device)
        return m_model;
    if (m_device_open)
        return m_model;
    CloseInterfaceOnly(); // left over from before
    if (!m_host->OpenUnit(m_device)) {
        m_host->ReleaseUnit(m_device);
        m_device = nullptr;
        m_device_open = false;
        m_model = -1;
        return -1;
    }
    int configurations = 0;
    if (!m_host->GetNumConfigurations(m_device, configurations) || configurations == 0) {
        CTraceLog::Append("dealWithDevice: unable to obtain the number of configurations\n");
        FailOpen();
        return -1;
    }
    int value = 0;
    if (!m_host->GetConfigurationValue(m_device, 0, value)) {
        CTraceLog::Append("dealWithDevice:unable to get config descriptor for index 0\n");
        FailOpen();
        return -1;
    }
    if (!m_host->SetConfiguration(m_device, value)) {
        CTraceLog::Append("dealWithDevice: unable to set the configuration\n");
        FailOpen();
        return -1;
    }
    int interfaces = 0;
    if (!m_host->GetNumInterfaces(m_device, interfaces)) {
        CTraceLog::Append("dealWithDevice: unable to create interface iterator\n");
        FailOpen();
        return -1;
    }
    for (int position = 0; position < interfaces; ++position) {
        if (dealWithInterface(position) == 0)
            break;
        m_interface = nullptr;
    }
    if (m_interface) {
        m_device_open = true;
        return m_model;
    }
    CTraceLog::Append("dealWithInterface: unable to create interface \n");
    FailOpen();
    return -1;
}

bool CUSB::CheckPipes(IUsbInterface* iface)
{
    UsbEndpointInfo in;
    UsbEndpointInfo out;
    return m_host->GetEndpoint(iface, m_in_pipe, in) && in.bulk && in.IsIn() &&
           m_host->GetEndpoint(iface, m_out_pipe, out) && out.bulk && !out.IsIn();
}

int CUSB::dealWithInterface(int position)
{
    IUsbInterface* iface = nullptr;
    const int code = m_host->GetInterface(m_device, position, iface);
    if (code != 0 || !iface)
        return code != 0 ? code : 60;
    if (!m_host->OpenInterface(iface)) {
        m_host->ReleaseInterface(iface);
        return 66;
    }
    int endpoints = 0;
    const bool pipes_ok = m_host->GetNumEndpoints(iface, endpoints) && CheckPipes(iface);
    const bool closed = m_host->CloseInterface(iface);
    if (!pipes_ok) {
        m_host->ReleaseInterface(iface);
        return 67;
    }
    if (!closed) {
        m_host->ReleaseInterface(iface);
        return 68;
    }
    m_interface = iface;
    return 0;
}

void CUSB::CloseInterfaceOnly()
{
    if (m_interface_open && m_interface)
        m_host->CloseInterface(m_interface);
    m_interface_open = false;
    if (m_interface)
        m_host->ReleaseInterface(m_interface);
    m_interface = nullptr;
}

bool CUSB::CloseUsbDev()
{
    // A stream would go on using the unit: it ends first.
    if (m_thread || m_recording.load())
        JoinReader();
    CloseInterfaceOnly();
    if (!m_device)
        return false;
    const bool closed = m_host->CloseUnit(m_device);
    m_device_open = false;
    if (closed)
        return true;
    m_host->ReleaseUnit(m_device);
    m_device = nullptr;
    return false;
}

void CUSB::CloseAfterFailure()
{
    CloseInterfaceOnly();
    if (!m_device)
        return;
    const bool closed = m_host->CloseUnit(m_device);
    m_device_open = false;
    if (!closed) {
        m_host->ReleaseUnit(m_device);
        m_device = nullptr;
    }
}

bool CUSB::IsDeviceOpened()
{
    if (!m_device) {
        m_device_open = false;
        return false;
    }
    return m_device_open;
}

bool CUSB::EnsureInterfaceOpen()
{
    if (m_interface_open)
        return true;
    if (!m_interface || !m_host->OpenInterface(m_interface))
        return false;
    m_interface_open = true;
    return true;
}

// ---- Vendor requests ----------------------------------------------------------------------

bool CUSB::UsbVendorCmdRead(uint8_t request, uint16_t value, uint16_t index, uint16_t length, void* data)
{
    return VendorRequest(UsbSetupPacket{REQUEST_TYPE_VENDOR_IN, request, value, index, length}, data);
}

bool CUSB::UsbVendorCmdWrite(uint8_t request, uint16_t value, uint16_t index, uint16_t length, void* data)
{
    return VendorRequest(UsbSetupPacket{REQUEST_TYPE_VENDOR_OUT, request, value, index, length}, data);
}

bool CUSB::VendorRequest(const UsbSetupPacket& setup, void* data)
{
    const bool write = !setup.IsDeviceToHost();
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CUSB::%s:bCmd = %d wValue = %d wIndex = %d wLen = %d\n",
                               write ? "UsbVendorCmdWrite" : "UsbVendorCmdRead", int(setup.request), int(setup.value),
                               int(setup.index), int(setup.length)));
    if (m_recording.load())
        return HandOverRequest(setup, data);
    // Only a write is tried a second time.
    return DirectRequest(setup, data, write);
}

bool CUSB::DirectRequest(const UsbSetupPacket& setup, void* data, bool retry)
{
    if (setup.length > 0 && !data)
        return false;
    const CallerTurn caller(m_request_caller, Clock::time_point::max());
    m_request.setup = setup;
    m_request.data = static_cast<uint8_t*>(data);
    m_request.transferred = 0;
    if (VendorCommand())
        return true;
    if (!retry)
        return false;
    CTraceLog::Append("Failed UsbVendorCmdWrite once, trying again");
    CloseUsbDev();
    // The second try goes to the same unit only: the same model at the same position.
    if (!ReopenSameUnit())
        return false;
    return VendorCommand();
}

bool CUSB::ReopenSameUnit()
{
    const int model = m_model;
    const int position = m_device_index;
    OpenUsbDev(ConfiguredVendor(), position);
    if (m_device_open && m_model == model && m_device_index == position)
        return true;
    // Another unit, or none, answers: forget it, and keep what the transport was opened for.
    CloseUsbDev();
    ReleaseHandles();
    m_model = model;
    m_device_index = position;
    return false;
}

bool CUSB::VendorCommand()
{
    if (!m_device_open && !m_recording.load() && !ReopenSameUnit())
        return false;
    if (!m_device_open)
        return false;
    uint32_t transferred = 0;
    const bool ok = m_host->ControlTransfer(m_device, m_request.setup, m_request.data, transferred);
    m_request.transferred = transferred;
    return ok;
}

bool CUSB::HandOverRequest(const UsbSetupPacket& setup, void* data)
{
    if (setup.length > 0 && !data)
        return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(REQUEST_WAIT_MS);
    const CallerTurn caller(m_request_caller, deadline);
    if (!caller.IsOwned())
        return false;
    // Wait for the slot; a request left there by a reader that has ended is taken back.
    while (m_request_flags.load() & REQUEST_PENDING) {
        if (m_thread_stopped.load()) {
            m_request_flags.fetch_and(~REQUEST_PENDING);
            break;
        }
        if (Clock::now() >= deadline)
            return false;
        SleepOneMs();
    }
    if (!m_recording.load())
        return false;
    if (m_request_data.size() < setup.length)
        m_request_data.resize(setup.length);
    if (!setup.IsDeviceToHost() && setup.length > 0)
        std::memcpy(m_request_data.data(), data, setup.length);
    m_request.setup = setup;
    m_request.data = m_request_data.data();
    m_request.transferred = 0;
    const uint64_t ticket = ++m_next_ticket;
    m_request.ticket = ticket;
    m_request_flags.fetch_or(REQUEST_PENDING);
    // A reader that ended meanwhile never sees the slot: take it back.
    if (m_thread_stopped.load() && (m_request_flags.fetch_and(~REQUEST_PENDING) & REQUEST_PENDING))
        return false;
    while (m_request_done.load(std::memory_order_acquire) != ticket) {
        if (Clock::now() >= deadline)
            return false; // the reply, when it comes, is dropped
        SleepOneMs();
    }
    const bool ok = m_request_result.load(std::memory_order_acquire);
    if (ok && setup.IsDeviceToHost() && setup.length > 0)
        std::memcpy(data, m_request_data.data(), std::min<uint32_t>(m_request.transferred, setup.length));
    return ok;
}

// ---- Bulk pipes without a stream -----------------------------------------------------------

bool CUSB::UsbDataRead(uint32_t length, void* buffer)
{
    if (!m_device_open || !EnsureInterfaceOpen())
        return false;
    if (m_recording.load())
        return false; // the reader thread owns the pipe
    if (length == 0)
        return true;
    uint32_t got = 0;
    const UsbBulkStatus status = m_host->BulkRead(m_interface, m_in_pipe, static_cast<uint8_t*>(buffer), length, got,
                                                  DIRECT_TRANSFER_TIMEOUT_MS);
    if (status == UsbBulkStatus::Failed) {
        CTraceLog::Append("Error Reading Data from USB\n");
        CloseAfterFailure();
        return false;
    }
    return status == UsbBulkStatus::Ok && got == length;
}

bool CUSB::UsbDataReadMultipleLoops(uint32_t length, uint8_t* buffer, long& count)
{
    if (!m_device_open || !EnsureInterfaceOpen())
        return false;
    if (m_recording.load())
        return false;
    if (length == 0)
        return true;
    count = 0;
    for (uint32_t i = 0; i < length / MULTI_LOOP_TRANSFER; ++i) {
        uint32_t got = 0;
        const UsbBulkStatus status = m_host->BulkRead(m_interface, m_in_pipe, buffer + i * MULTI_LOOP_TRANSFER,
                                                      MULTI_LOOP_TRANSFER, got, DIRECT_TRANSFER_TIMEOUT_MS);
        count += static_cast<long>(got);
        if (status == UsbBulkStatus::Failed) {
            CTraceLog::Append("Error Reading Data from USB\n");
            CloseAfterFailure();
            return false;
        }
        // A short transfer ends the reads, so the bytes that came stay contiguous.
        if (status != UsbBulkStatus::Ok || got < MULTI_LOOP_TRANSFER)
            return false;
    }
    return true;
}

bool CUSB::UsbDataWritePipe(uint32_t length, void* data)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CUSB::UsbDataWritePipe:cData = %d \n", int(length)));
    if (!m_device_open || !EnsureInterfaceOpen())
        return false;
    if (length > 0 && !data)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (!m_recording.load()) {
        uint32_t sent = 0;
        return m_host->BulkWrite(m_interface, m_out_pipe, bytes, length, sent, DIRECT_TRANSFER_TIMEOUT_MS) ==
                   UsbBulkStatus::Ok &&
               sent == length;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(WRITE_WAIT_MS);
    const CallerTurn caller(m_write_caller, deadline);
    if (!caller.IsOwned())
        return false;
    while (m_request_flags.load() & WRITE_PENDING) {
        if (!m_recording.load() || Clock::now() >= deadline)
            return false;
        SleepOneMs();
    }
    m_write_buffer.assign(bytes, bytes + length);
    m_request_flags.fetch_or(WRITE_PENDING);
    if (m_thread_stopped.load() && (m_request_flags.fetch_and(~WRITE_PENDING) & WRITE_PENDING))
        return false;
    return true;
}

// ---- Streaming: the caller's side ----------------------------------------------------------

int CUSB::StartRecordingDataFromDevice(int bytes_per_sec, int skip)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CUSB::StartRecordingDataFromDevice: bytes_per_sec = %d \n", bytes_per_sec));
    // A stream that ended by itself still holds its thread.
    if (m_thread || m_recording.load())
        JoinReader();
    m_paused = false;
    if (bytes_per_sec < 25600)
        m_packet_size = USB_PACKET_SIZE_128;
    else if (bytes_per_sec < 38400)
        m_packet_size = USB_PACKET_SIZE_256;
    else
        m_packet_size = USB_PACKET_SIZE_512;
    m_buffer.resize(BUFFER_SIZE);
    std::fill(m_buffer.begin() + RING_SIZE, m_buffer.begin() + RING_SIZE + GUARD_SIZE, uint8_t(0));
    if (!EnsureInterfaceOpen())
        return 66;
    // Reads ask for whole packets of the endpoint, so that a unit never sends more than a
    // read can take.
    UsbEndpointInfo in;
    const uint32_t max_packet = m_host->GetEndpoint(m_interface, m_in_pipe, in) ? in.max_packet_size : 0;
    m_read_length = m_packet_size;
    if (max_packet > 0)
        m_read_length = (m_packet_size + max_packet - 1) / max_packet * max_packet;
    m_bounce.resize(m_read_length);

    const uint32_t start = skip > 0 ? static_cast<uint32_t>(skip) : 0;
    m_write_pos = 0;
    m_bytes_received = 0;
    m_bytes_consumed = start;
    m_read_pos = start & RING_MASK;
    m_request_flags = 0;
    m_thread_error = 0;
    m_pause_requests = 0;
    m_pause_flushed = 0;
    m_thread_stopped = false;
    m_recording = true;
    m_thread = new (std::nothrow) CUSBThread(this);
    if (!m_thread || m_thread->Create() != wxTHREAD_NO_ERROR || m_thread->Run() != wxTHREAD_NO_ERROR) {
        m_recording = false;
        m_thread_stopped = true;
        delete m_thread;
        m_thread = nullptr;
        return 23;
    }
    return 0;
}

int CUSB::ReadData(uint8_t* dst, int n)
{
    if (n <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_consumer_lock);
    const uint64_t consumed = m_bytes_consumed.load(std::memory_order_relaxed);
    const int64_t available =
        static_cast<int64_t>(m_bytes_received.load(std::memory_order_acquire)) - static_cast<int64_t>(consumed);
    if (available < n || m_buffer.size() < RING_SIZE)
        return 20;
    const uint32_t first = std::min<uint32_t>(static_cast<uint32_t>(n), RING_SIZE - m_read_pos);
    std::memcpy(dst, m_buffer.data() + m_read_pos, first);
    std::memcpy(dst + first, m_buffer.data(), static_cast<uint32_t>(n) - first);
    m_read_pos = (m_read_pos + static_cast<uint32_t>(n)) & RING_MASK;
    m_bytes_consumed.store(consumed + static_cast<uint64_t>(n), std::memory_order_release);
    return 0;
}

int CUSB::GetNumOfBytesAvailable() const
{
    const uint64_t received = m_bytes_received.load(std::memory_order_acquire);
    const uint64_t consumed = m_bytes_consumed.load(std::memory_order_acquire);
    return static_cast<int32_t>(static_cast<uint32_t>(received - consumed));
}

int CUSB::Pause()
{
    m_pause_requests.fetch_add(1);
    m_paused.store(true);
    return 0;
}

int CUSB::ReStart()
{
    if (!m_paused.load())
        return 0;
    // The reader first drops what came before the pause, so that the next bytes follow in
    // order from the restart on.
    for (int waited = 0; waited < RESTART_WAIT_MS && m_recording.load() && !m_thread_stopped.load() &&
                         m_pause_flushed.load() != m_pause_requests.load();
         ++waited)
        SleepOneMs();
    m_paused.store(false);
    return 0;
}

void CUSB::JoinReader()
{
    m_recording.store(false);
    if (m_thread) {
        m_thread->Wait();
        delete m_thread;
        m_thread = nullptr;
    }
}

int CUSB::StopRecording()
{
    CTraceLog::Append("CUSB::Stop() entered\n");
    if (m_paused.load()) {
        m_paused.store(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(STOP_PAUSED_WAIT_MS));
    }
    JoinReader();
    if (m_buffer.size() >= RING_SIZE + GUARD_SIZE &&
        std::all_of(m_buffer.begin() + RING_SIZE, m_buffer.begin() + RING_SIZE + GUARD_SIZE,
                    [](uint8_t b) { return b == 0; }))
        CTraceLog::Append("CUSB::Stop() circular buffer valid\n");
    return 0;
}

// ---- Streaming: the reader's side -----------------------------------------------------------

bool CUSB::CarryOutHandedRequest()
{
    const bool ok = VendorCommand();
    m_request_result.store(ok, std::memory_order_relaxed);
    m_request_done.store(m_request.ticket, std::memory_order_release);
    m_request_flags.fetch_and(~REQUEST_PENDING);
    return ok;
}

bool CUSB::ReadPacket()
{
    uint32_t got = 0;
    const UsbBulkStatus status =
        m_host->BulkRead(m_interface, m_in_pipe, m_bounce.data(), m_read_length, got, STREAM_READ_TIMEOUT_MS);
    if (status == UsbBulkStatus::Failed)
        return false;
    if (got == 0)
        return true;
    const uint64_t received = m_bytes_received.load(std::memory_order_relaxed);
    const uint64_t consumed = m_bytes_consumed.load(std::memory_order_acquire);
    // Storing these bytes would overwrite bytes the consumer has not taken yet.
    if (received + got > consumed + RING_SIZE)
        return false;
    const uint32_t first = std::min<uint32_t>(got, RING_SIZE - m_write_pos);
    std::memcpy(m_buffer.data() + m_write_pos, m_bounce.data(), first);
    std::memcpy(m_buffer.data(), m_bounce.data() + first, got - first);
    m_write_pos = (m_write_pos + got) & RING_MASK;
    m_bytes_received.store(received + got, std::memory_order_release);
    return true;
}

void CUSB::FlushForPause()
{
    const uint64_t requested = m_pause_requests.load();
    if (m_pause_flushed.load() == requested)
        return;
    {
        // The consumer is not inside ReadData while the unread bytes are dropped.
        std::lock_guard<std::mutex> lock(m_consumer_lock);
        const uint64_t consumed = m_bytes_consumed.load(std::memory_order_relaxed);
        m_write_pos = static_cast<uint32_t>(consumed) & RING_MASK;
        m_bytes_received.store(consumed, std::memory_order_release);
    }
    m_pause_flushed.store(requested);
}

int CUSB::RecordDataFromDevice()
{
    if (!m_device_open)
        return 0;
    while (m_recording.load()) {
        const uint32_t flags = m_request_flags.load();
        if (flags & WRITE_PENDING) {
            if (m_interface_open) {
                uint32_t sent = 0;
                if (m_host->BulkWrite(m_interface, m_out_pipe, m_write_buffer.data(),
                                      static_cast<uint32_t>(m_write_buffer.size()), sent,
                                      DIRECT_TRANSFER_TIMEOUT_MS) != UsbBulkStatus::Ok ||
                    sent != m_write_buffer.size())
                    return 17;
            }
            m_request_flags.fetch_and(~WRITE_PENDING);
        }
        if ((flags & REQUEST_PENDING) && !CarryOutHandedRequest())
            return 17;
        if (m_paused.load()) {
            FlushForPause();
            std::this_thread::sleep_for(std::chrono::milliseconds(PAUSE_IDLE_MS));
            continue;
        }
        if (!ReadPacket())
            return 17;
    }
    return 0;
}

void CUSB::FinishPendingAtExit(bool failed)
{
    if (m_request_flags.fetch_and(~WRITE_PENDING) & WRITE_PENDING) {
        // A write the caller was told is on its way goes out before the unit is stopped.
        if (!failed && m_interface_open) {
            uint32_t sent = 0;
            m_host->BulkWrite(m_interface, m_out_pipe, m_write_buffer.data(),
                              static_cast<uint32_t>(m_write_buffer.size()), sent, DIRECT_TRANSFER_TIMEOUT_MS);
        }
    }
    if (m_request_flags.fetch_and(~REQUEST_PENDING) & REQUEST_PENDING) {
        m_request_result.store(false, std::memory_order_relaxed);
        m_request_done.store(m_request.ticket, std::memory_order_release);
    }
}

void CUSB::ReaderMain()
{
    int code = 0;
    while (m_recording.load()) {
        code = RecordDataFromDevice();
        if (code > 0)
            break;
        if (m_recording.load() && !m_device_open)
            SleepOneMs();
    }
    const bool failed = code > 0;
    if (failed) {
        m_recording.store(false);
        m_thread_error.store(code);
        wxQueueEvent(this, new wxThreadEvent(wxEVT_ZVO_ON_HARDWARE_ERROR, -1));
    }
    // Marked stopped first: a caller that fills a slot from now on takes it back itself,
    // and one filled before is finished here.
    m_thread_stopped.store(true);
    FinishPendingAtExit(failed);
}
