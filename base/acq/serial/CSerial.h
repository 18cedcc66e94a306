// A serial connection of a device object.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CSerialThread;
class ISerialPortService;

// The port state, receive ring and receive thread of one serial connection. Ports are the
// indexes of the last DetectComPorts; every access to a port goes through the serial-port
// service (CSerialPortProvider).
//
// Two ways to receive: poll the port (GetSpaceUsedInRxBuffer, ReadData), or start the
// receive thread, which copies every byte that arrives into the ring, and take bytes
// (CopyDataReceivedFromDevice) or lines (GetLine) out of it. The ring has one writer, the
// receive thread, and one reader at a time; they share no lock: the received count is
// published after its bytes and the consumed count after they were taken. A reader that
// falls a whole ring behind finds its oldest bytes overwritten; the bytes lost are counted
// (GetOverrunBytes) and traced once at the stop.
//
// The receive thread is joinable: StopRecording, Close, reset and the destructor end and
// join it before the ring is touched.
class CSerial : public wxEvtHandler
{
public:
    static constexpr int DEFAULT_BAUD_RATE = 115200;
    static constexpr int DEFAULT_PORT_NUMBER = 1;
    static constexpr int READ_BUFFER_SIZE = 4096;
    // The ring holds RING_LENGTH data bytes, then GUARD_SIZE guard bytes that nothing
    // writes, in an array of RING_ALLOCATION bytes.
    static constexpr uint32_t RING_LENGTH = 1048575;
    static constexpr size_t GUARD_SIZE = 100;
    static constexpr size_t RING_ALLOCATION = 1048703;
    // The receive thread's pause after each drain pass.
    static constexpr int RECEIVE_PAUSE_MS = 5;

    // Where log text and echoed input go (the owner's text control, say).
    using LogSink = std::function<void(const wxString& text)>;

    // Closed, 115200 baud, port 1, empty receive ring, not receiving.
    CSerial();
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;
    // Ends reception, closes the port when it is open and releases the receive ring.
    ~CSerial() override;

    // ---- The port.
    // Opens the port at the baud rate and keeps both for the next Open(); true when it
    // opened. The line format text is not used: the line is always 8N1 raw. Another port
    // this connection holds open is closed first.
    bool Open(int port, int baud, const wxString& format);
    bool Open(int port, int baud, int unused);
    bool Open();
    // Ends reception, empties the ring and closes the port when it is open; true.
    bool Close();
    // For the next Open(); an open port stays the one in use until then.
    void SetPortNumber(int port) { m_port_number = port; }
    void SetBaudRate(int baud) { m_baud_rate = baud; }
    // Lists the system's ports anew and appends the indexes 0 to n-1 of the n found.
    void DetectComPorts(std::vector<int>& ports);
    // The port's name in the last listing; empty for an index outside it.
    wxString GetComPortName(int port) const;

    // ---- Polling the port directly.
    // Bytes waiting at the port (not in the ring); 0 while closed.
    int GetSpaceUsedInRxBuffer();
    // Up to max bytes straight from the port; the count, 0 when nothing waits.
    int ReadData(void* buffer, int max);
    // Up to max bytes (4096 at most) as text: bytes 0 and 0x80 up become blanks. With
    // echo, the text (or "." when nothing came) goes to the log sink. The count read.
    int ReadData(wxString& text, int max, bool echo);
    // Discards what is pending at the port both ways; true.
    bool ClearRxBuffer();

    // ---- Sending.
    // The count written; 0 on failure or while closed.
    int SendCharData(const unsigned char* data, int length);
    // The text as UTF-8 in one write; 0 for an empty text, a closed port or a text that has
    // no UTF-8 form.
    int SendData(const wxString& text);
    // Whether the byte was written.
    bool WriteByte(unsigned char byte);
    bool WriteCommByte(unsigned char byte);

    // ---- Background reception.
    // Sizes and clears the ring, discards what is pending at the port and starts the
    // receive thread: 0, or 23 when no thread can be had (nothing received then). The port
    // need not be open: a thread on a closed port stores nothing. A thread of an earlier
    // start is joined first.
    int StartRecordingDataFromDevice();
    // Ends and joins the receive thread; the ring keeps what it holds until Close. 0.
    int StopRecording();
    // One drain pass of the receive thread: moves what waits at the port into the ring, 4096
    // bytes a read, until nothing waits or the stop is asked. 0.
    int RecordDataFromDevice();
    // Takes n bytes out of the ring: 0, or 20 when fewer than n are unread (nothing taken).
    int CopyDataReceivedFromDevice(unsigned char* dst, int n);
    // Unread bytes in the ring.
    int GetNumOfBytesAvailable() const;
    // Takes the next complete line out of the ring, skipping the CR and LF bytes around it:
    // its length, or 0 (line unchanged) when no complete line is unread. A CR or LF right
    // after the line's first byte belongs to the line.
    int GetLine(wxString& line);
    // Bytes overwritten before they were taken, since the last start.
    int64_t GetOverrunBytes() const { return m_overrun_bytes.load(std::memory_order_relaxed); }

    // ---- The rest.
    void SetLogSink(LogSink sink) { m_log_sink = std::move(sink); }
    // Hands the text to the log sink when one is set.
    void LogText(const wxString& text);
    // Always empty.
    wxString GetErrorMessage() const { return wxString(); }
    // Ends reception and restores the initial values, ring emptied; the port is not closed.
    void reset();

    bool IsOpen() const { return m_is_open; }
    bool IsReceiving() const { return m_recording.load(); }
    bool IsThreadStopped() const { return m_thread_stopped.load(); }
    int GetBaudRate() const { return m_baud_rate; }
    int GetPortNumber() const { return m_port_number; }

private:
    friend class CSerialThread;

    // The receive thread's routine.
    void ReceiveMain();
    // Ends the receive thread and joins it.
    void JoinReceiver();
    // Stores n bytes of the read buffer in the ring and publishes them.
    void StoreReceived(int n);
    // Unread bytes, 0 while the ring has no storage.
    int64_t Unread() const;
    uint32_t Advance(uint32_t pos, uint32_t n) const;
    // Skips the CR and LF bytes at the read position; what is unread after them.
    int64_t SkipLineEnds(int64_t unread);
    void EmptyRing();

    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_thread_stopped{true};
    CSerialThread* m_thread = nullptr; // joinable; joined and deleted by the stopper
    bool m_is_open = false;
    uint32_t m_read_pos = 0;
    uint32_t m_write_pos = 0;
    std::atomic<int64_t> m_total_received{0};
    std::atomic<int64_t> m_total_consumed{0};
    std::atomic<int64_t> m_overrun_bytes{0};
    int m_baud_rate = DEFAULT_BAUD_RATE;
    int m_port_number = DEFAULT_PORT_NUMBER;
    LogSink m_log_sink;
    uint8_t m_read_buffer[READ_BUFFER_SIZE + 1] = {};
    std::vector<uint8_t> m_ring;
    // The open port and the service that opened it.
    int m_open_port = -1;
    std::shared_ptr<ISerialPortService> m_service;
};
