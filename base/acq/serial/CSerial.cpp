/*
 * Opens and polls a port through the serial-port service and, once reception is started, passes
 * its bytes through a ring from a receive thread to a reader. ReceiveMain calls
 * RecordDataFromDevice, which reads into m_read_buffer, and StoreReceived copies that into the
 * ring; CopyDataReceivedFromDevice and GetLine take bytes out. Two running totals tell how much is
 * unread, while each side keeps its own position. Whatever replaces the port or the ring calls
 * JoinReceiver first, because the thread uses both without a lock.
 */
#include "CSerial.h"

#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "CSerialPortProvider.h"
#include "CSerialThread.h"
#include "CTraceLog.h"
#include "ISerialPortService.h"
#include "ZvoErrorCodes.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include <wx/buffer.h>

namespace {

constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;

bool IsLineEnd(uint8_t byte)
{
    return byte == CR || byte == LF;
}

// The first CR or LF in [from, to), or null.
const uint8_t* FindLineEnd(const uint8_t* from, const uint8_t* to)
{
    for (; from < to; ++from) {
        if (IsLineEnd(*from))
            return from;
    }
    return nullptr;
}

// A byte of 0x80 or above as the platform's single-byte character set reads it.
wchar_t SingleByteChar(uint8_t byte)
{
    // In a multi-byte locale such as UTF-8 a lone byte of this range is no character, so btowc
    // gives WEOF and the result is a question mark.
    const wint_t c = btowc(byte);
    return c == WEOF ? L'?' : static_cast<wchar_t>(c);
}

void Trace(const char* text)
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::FromAscii(text));
}

} // namespace

CSerial::CSerial() = default;

CSerial::~CSerial()
{
    // Close joins the thread too, but it also frees the ring, so the guard check in StopRecording
    // has to come before it.
    if (m_recording.load() || m_thread)
        StopRecording();
    Close();
}

// ---- The port ------------------------------------------------------------------------------

bool CSerial::Open(int port, int baud, const wxString&)
{
    return Open(port, baud, 0);
}

bool CSerial::Open(int port, int baud, int)
{
    // The receive thread reads m_service and m_open_port, so it must have ended before they
    // change; reception does not resume by itself after an Open.
    JoinReceiver();
    std::shared_ptr<ISerialPortService> service = CSerialPortProvider::Get();
    if (m_is_open && m_service && (m_service != service || m_open_port != port))
        m_service->comClose(m_open_port);
    // Kept even when the opening fails, so that Open() without arguments tries the same port
    // again.
    m_port_number = port;
    m_baud_rate = baud;
    m_is_open = service && service->comOpen(port, baud) != 0;
    m_service = m_is_open ? std::move(service) : nullptr;
    m_open_port = m_is_open ? port : -1;
    return m_is_open;
}

bool CSerial::Open()
{
    return Open(m_port_number, m_baud_rate, 0);
}

bool CSerial::Close()
{
    JoinReceiver();
    EmptyRing();
    if (m_is_open && m_service)
        m_service->comClose(m_open_port);
    m_is_open = false;
    m_open_port = -1;
    m_service.reset();
    return true;
}

void CSerial::DetectComPorts(std::vector<int>& ports)
{
    const std::shared_ptr<ISerialPortService> service = CSerialPortProvider::Get();
    const int n = service ? service->comEnumerate() : 0;
    for (int i = 0; i < n; ++i)
        ports.push_back(i);
}

wxString CSerial::GetComPortName(int port) const
{
    const std::shared_ptr<ISerialPortService> service = CSerialPortProvider::Get();
    const char* name = service ? service->comGetPortName(port) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}

// ---- Polling the port directly -------------------------------------------------------------

int CSerial::GetSpaceUsedInRxBuffer()
{
    if (!m_is_open || !m_service)
        return 0;
    return std::max(m_service->comGetSpaceUsedInRxBuffer(m_open_port), 0);
}

int CSerial::ReadData(void* buffer, int max)
{
    if (!m_is_open || !m_service || !buffer || max <= 0)
        return 0;
    return m_service->comRead(m_open_port, buffer, static_cast<size_t>(max));
}

int CSerial::ReadData(wxString& text, int max, bool echo)
{
    // At most 4096 bytes are asked for, which leaves the buffer's extra last byte for the
    // terminating zero.
    const int n = ReadData(m_read_buffer, std::min(max, READ_BUFFER_SIZE));
    for (int i = 0; i < n; ++i) {
        if (m_read_buffer[i] == 0 || m_read_buffer[i] >= 0x80)
            m_read_buffer[i] = ' ';
    }
    m_read_buffer[n] = 0;
    text = wxString::FromAscii(reinterpret_cast<const char*>(m_read_buffer), static_cast<size_t>(n));
    if (echo && m_log_sink)
        m_log_sink(n > 0 ? text : wxString(wxT(".")));
    return n;
}

bool CSerial::ClearRxBuffer()
{
    if (m_is_open && m_service)
        m_service->comClearRxBuffer(m_open_port);
    return true;
}

// ---- Sending -------------------------------------------------------------------------------

int CSerial::SendCharData(const unsigned char* data, int length)
{
    if (!m_is_open || !m_service || !data || length <= 0)
        return 0;
    return m_service->comWrite(m_open_port, data, static_cast<size_t>(length));
}

int CSerial::SendData(const wxString& text)
{
    if (!m_is_open || text.empty())
        return 0;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (!utf8.data() || utf8.length() == 0)
        return 0;
    return SendCharData(reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.length()));
}

bool CSerial::WriteByte(unsigned char byte)
{
    return SendCharData(&byte, 1) == 1;
}

bool CSerial::WriteCommByte(unsigned char byte)
{
    return WriteByte(byte);
}

// ---- Background reception: the owner's side ------------------------------------------------

int CSerial::StartRecordingDataFromDevice()
{
    Trace("CSerial::StartRecordingDataFromDevice:\n");
    JoinReceiver();
    // Sets every byte to zero, the guard bytes included, which StopRecording later expects to find
    // unchanged.
    m_ring.assign(RING_ALLOCATION, 0);
    m_read_pos = 0;
    m_write_pos = 0;
    m_total_consumed.store(0);
    m_total_received.store(0);
    m_overrun_bytes.store(0);
    if (m_is_open && m_service)
        m_service->comClearRxBuffer(m_open_port);
    // Raised before the launch: ReceiveMain loops only while it is set and would otherwise end at
    // once.
    m_recording.store(true);
    m_thread_stopped.store(false);
    m_thread = CDeviceThreadStarter::Launch<CSerialThread>(this);
    if (!m_thread) {
        m_recording.store(false);
        m_thread_stopped.store(true);
        return CODE_MEMORY;
    }
    return 0;
}

int CSerial::StopRecording()
{
    Trace("CSerial::Stop() entered\n");
    JoinReceiver();
    // Tests the 100 bytes from index 1048575 on, just past the data; the size test passes over a
    // ring that has no storage.
    if (m_ring.size() >= RING_ALLOCATION &&
        std::all_of(m_ring.begin() + RING_LENGTH, m_ring.begin() + RING_LENGTH + GUARD_SIZE,
                    [](uint8_t byte) { return byte == 0; }))
        Trace("CSerial::Stop() circular buffer valid\n");
    return 0;
}

void CSerial::JoinReceiver()
{
    // Must come before the join, since the thread's loop ends only when this flag falls; the join
    // then waits for the pass in progress and its 5 ms pause.
    m_recording.store(false);
    CDeviceThreadStarter::Join(m_thread);
    m_thread_stopped.store(true);
}

void CSerial::EmptyRing()
{
    // Swapping with an empty vector frees the storage, and the size of 0 makes Unread report
    // nothing. m_overrun_bytes is left as it is, so the count can still be read after Close.
    std::vector<uint8_t>().swap(m_ring);
    m_read_pos = 0;
    m_write_pos = 0;
    m_total_received.store(0);
    m_total_consumed.store(0);
}

void CSerial::reset()
{
    JoinReceiver();
    EmptyRing();
    m_overrun_bytes.store(0);
    m_is_open = false;
    m_open_port = -1;
    m_service.reset();
    m_baud_rate = DEFAULT_BAUD_RATE;
    m_port_number = DEFAULT_PORT_NUMBER;
    m_log_sink = nullptr;
}

// ---- Background reception: the receive thread ----------------------------------------------

void CSerial::ReceiveMain()
{
    m_thread_stopped.store(false);
    while (m_recording.load()) {
        RecordDataFromDevice();
        CDeviceSleep::Milliseconds(RECEIVE_PAUSE_MS);
    }
    const int64_t lost = m_overrun_bytes.load(std::memory_order_relaxed);
    if (lost > 0 && CTraceLog::IsEnabled())
        CTraceLog::Append(
            wxString::Format("CSerial: receive ring overrun, %lld bytes overwritten\n", static_cast<long long>(lost)));
    m_recording.store(false);
    m_thread_stopped.store(true);
}

int CSerial::RecordDataFromDevice()
{
    if (!m_is_open || !m_service || m_ring.size() < RING_ALLOCATION)
        return 0;
    // A pass ends once a whole ring has come in, so a peer that never pauses cannot keep
    // the thread from seeing its stop.
    int64_t moved = 0;
    while (moved < RING_LENGTH) {
        const int waiting = m_service->comGetSpaceUsedInRxBuffer(m_open_port);
        if (waiting <= 0)
            break;
        const int n = m_service->comRead(m_open_port, m_read_buffer, std::min(waiting, READ_BUFFER_SIZE));
        if (n <= 0)
            break;
        StoreReceived(n);
        moved += n;
    }
    return 0;
}

void CSerial::StoreReceived(int n)
{
    const int64_t received = m_total_received.load(std::memory_order_relaxed);
    // Acquiring the reader's count orders its reads of the bytes before they are written
    // over.
    const int64_t consumed = m_total_consumed.load(std::memory_order_acquire);
    // The bytes that no longer fit: with 1048000 unread and n at 4096 it is 1048000 + 4096 -
    // 1048575 = 3521. If the reader was already more than a ring behind, the result exceeds n, and
    // the cap below counts just the n unread bytes this call overwrites.
    const int64_t over = received - consumed + n - static_cast<int64_t>(RING_LENGTH);
    if (over > 0)
        m_overrun_bytes.fetch_add(std::min<int64_t>(over, n), std::memory_order_relaxed);
    uint32_t pos = m_write_pos;
    const uint8_t* from = m_read_buffer;
    uint32_t left = static_cast<uint32_t>(n);
    while (left > 0) {
        // Copies in pieces that stop at the ring's end: from position 1048000, 4096 bytes go in as
        // 575 and then 3521 from position 0.
        const uint32_t part = std::min(left, RING_LENGTH - pos);
        std::memcpy(m_ring.data() + pos, from, part);
        from += part;
        left -= part;
        pos = Advance(pos, part);
    }
    m_write_pos = pos;
    // Published last: the release pairs with the acquire in Unread, so a reader that sees the new
    // total also sees the bytes.
    m_total_received.store(received + n, std::memory_order_release);
}

// ---- Background reception: the reader's side -----------------------------------------------

uint32_t CSerial::Advance(uint32_t pos, uint32_t n) const
{
    // The 64-bit sum cannot overflow; 1048574 advanced by 3 gives 1048577 % 1048575 = 2.
    return static_cast<uint32_t>((static_cast<uint64_t>(pos) + n) % RING_LENGTH);
}

int64_t CSerial::Unread() const
{
    if (m_ring.size() < RING_ALLOCATION)
        return 0;
    // The totals do not wrap with the positions, so a full ring and an empty one stay distinct;
    // after an overrun the difference can exceed RING_LENGTH.
    return m_total_received.load(std::memory_order_acquire) - m_total_consumed.load(std::memory_order_relaxed);
}

int CSerial::GetNumOfBytesAvailable() const
{
    return static_cast<int>(std::min<int64_t>(Unread(), INT32_MAX));
}

int CSerial::CopyDataReceivedFromDevice(unsigned char* dst, int n)
{
    if (Unread() < n)
        return CODE_INSUFFICIENT_DATA;
    if (n <= 0 || !dst)
        return 0;
    uint32_t pos = m_read_pos;
    uint32_t left = static_cast<uint32_t>(n);
    while (left > 0) {
        const uint32_t part = std::min(left, RING_LENGTH - pos);
        std::memcpy(dst, m_ring.data() + pos, part);
        dst += part;
        left -= part;
        pos = Advance(pos, part);
    }
    m_read_pos = pos;
    // Stored after the copy, with release, for StoreReceived to acquire; only the reader's side
    // adds to this total, so the relaxed load is enough.
    m_total_consumed.store(m_total_consumed.load(std::memory_order_relaxed) + n, std::memory_order_release);
    return 0;
}

int64_t CSerial::SkipLineEnds(int64_t unread)
{
    int64_t skipped = 0;
    while (skipped < unread && IsLineEnd(m_ring[m_read_pos])) {
        m_read_pos = Advance(m_read_pos, 1);
        ++skipped;
    }
    if (skipped > 0)
        m_total_consumed.store(m_total_consumed.load(std::memory_order_relaxed) + skipped, std::memory_order_release);
    return unread - skipped;
}

int CSerial::GetLine(wxString& line)
{
    const int64_t unread = SkipLineEnds(Unread());
    // The line's first two bytes never end it: a CR or LF right after its first byte
    // belongs to it.
    if (unread <= 2)
        return 0;
    // With A, CR, B, LF unread the search starts at B and stops at LF, so the line is the three
    // bytes A, CR, B.
    const uint8_t* ring = m_ring.data();
    int64_t offset = 2;
    uint32_t pos = Advance(m_read_pos, 2);
    int64_t length = -1;
    while (offset < unread) {
        const int64_t part = std::min<int64_t>(RING_LENGTH - pos, unread - offset);
        const uint8_t* hit = FindLineEnd(ring + pos, ring + pos + part);
        if (hit) {
            length = offset + (hit - (ring + pos));
            break;
        }
        offset += part;
        // Either the piece reached the ring's end and the search goes on at its start, or offset
        // has reached unread and the loop ends.
        pos = 0;
    }
    if (length < 0 || length > INT32_MAX)
        return 0;
    {
        // The string takes its new contents when this object goes out of scope at the end of the
        // block; SetLength must be called before that.
        wxStringBufferLength text(line, static_cast<size_t>(length));
        wxChar* out = text;
        uint32_t from = m_read_pos;
        for (int64_t i = 0; i < length; ++i) {
            const uint8_t byte = ring[from];
            out[i] = byte < 0x80 ? static_cast<wxChar>(byte) : SingleByteChar(byte);
            from = from + 1 == RING_LENGTH ? 0 : from + 1;
        }
        text.SetLength(static_cast<size_t>(length));
    }
    m_read_pos = Advance(m_read_pos, static_cast<uint32_t>(length));
    m_total_consumed.store(m_total_consumed.load(std::memory_order_relaxed) + length, std::memory_order_release);
    // Consumes the line's own terminator as far as it has arrived. An LF that comes in after its
    // CR was taken here is skipped at the start of the next call.
    SkipLineEnds(unread - length);
    return static_cast<int>(length);
}

void CSerial::LogText(const wxString& text)
{
    if (m_log_sink)
        m_log_sink(text);
}
