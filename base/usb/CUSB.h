// The USB connection of one device object: search, open, requests, bulk pipes, streaming.
#pragma once

#include "IUsbHost.h"

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CUSBThread;

// Posted on the transport (id -1, no payload) when its reader thread ends the stream after
// a pipe failure, a refused request or an overrun; the code stays in the transport. A thread
// event, since the engine has no command events and the event crosses threads.
wxDECLARE_EVENT(wxEVT_ZVO_ON_HARDWARE_ERROR, wxThreadEvent);

// Bytes of one pipe read while streaming, chosen by the data rate.
constexpr uint16_t USB_PACKET_SIZE_128 = 128;
constexpr uint16_t USB_PACKET_SIZE_256 = 256;
constexpr uint16_t USB_PACKET_SIZE_512 = 512;

// Every driver of the maker's units talks to its unit through one CUSB. The transport finds
// the unit on the bus by the model table, opens it (configuration, first usable interface,
// bulk pipes), sends vendor requests and reads and writes the bulk pipes. While a recording
// runs, a reader thread owned by the transport streams bulk IN pipe 1 into a 1 MiB ring;
// requests and writes of the driver are then copied into a one-entry slot that the reader
// carries out between two reads, so that only the reader touches the unit.
//
// The connection is empty (no unit), known and closed (a unit held, ready to open without
// a new search), open, or streaming. All calls but the reader's come from the GUI thread
// or the recording worker thread.
class CUSB : public wxEvtHandler
{
public:
    // Ring of the stream and its guard area.
    static constexpr uint32_t RING_SIZE = 1048576;
    static constexpr uint32_t RING_MASK = RING_SIZE - 1;
    static constexpr uint32_t GUARD_SIZE = 100;
    static constexpr uint32_t BUFFER_SIZE = RING_SIZE + 127;
    // A streaming read never blocks longer than this, so that a stop or a handed-over
    // request does not wait for a slow unit; the bytes that came before are kept.
    static constexpr unsigned STREAM_READ_TIMEOUT_MS = 100;
    // Time limit of a bulk transfer made without a stream.
    static constexpr unsigned DIRECT_TRANSFER_TIMEOUT_MS = 1000;
    // How long a handed-over request may wait for the slot and its reply, and a handed-over
    // write for the write slot.
    static constexpr int REQUEST_WAIT_MS = 999;
    static constexpr int WRITE_WAIT_MS = 99;

    // Closed and idle, on the host that the host selection gives (PLURIMOND_USB_HOST).
    CUSB();
    // Closed and idle, on the given host (tests choose their bus).
    explicit CUSB(std::shared_ptr<IUsbHost> host);
    // A copy is closed and idle on the same host; it takes nothing else from its source.
    CUSB(const CUSB& other);
    CUSB& operator=(const CUSB& other);
    ~CUSB() override;

    // Back to the initial state: a stream is stopped, held handles are given back to the
    // host without closing the unit, buffers emptied (their capacity kept).
    void reset();
    void assign(const CUSB& other);

    // ---- Search and connection.
    // The first recognised unit at list position index or later (-1 counts as 0): its model
    // number; -1 when there is none; 58 to 61 when the host fails. With keep the unit is
    // held, closed, ready to open.
    int FindUsbDev(int vendor, int index, bool keep);
    // Opens the unit, searching at index first when none is held: its model number, or -1.
    int OpenUsbDev(int vendor, int index);
    // true when the unit was closed and is still held for the next open.
    bool CloseUsbDev();
    bool IsDeviceOpened();
    int GetDeviceIndex() const { return m_device_index; }
    int GetModel() const { return m_model; }
    wxString GetErrorMessage() const { return wxString(); }
    uint8_t GetInPipe() const { return m_in_pipe; }
    uint8_t GetOutPipe() const { return m_out_pipe; }

    // ---- Vendor requests. While streaming the request is copied into the slot and the
    // call waits for the reader's reply; a reply that comes too late is dropped.
    bool UsbVendorCmdRead(uint8_t request, uint16_t value, uint16_t index, uint16_t length, void* data);
    bool UsbVendorCmdWrite(uint8_t request, uint16_t value, uint16_t index, uint16_t length, void* data);

    // ---- Bulk pipes without a stream (false while streaming).
    // true only when all length bytes came; a short read or a time-out is false and keeps
    // the unit open, a pipe failure closes it.
    bool UsbDataRead(uint32_t length, void* buffer);
    // length / 128 transfers of 128 bytes into consecutive slices; count gets the bytes that
    // came. Ends with false at the first short transfer.
    bool UsbDataReadMultipleLoops(uint32_t length, uint8_t* buffer, long& count);
    // While streaming the bytes are copied for the reader and the call returns at once.
    bool UsbDataWritePipe(uint32_t length, void* data);

    // ---- Streaming.
    // 0, 66 (the interface cannot be opened) or 23 (no reader thread); skip leading bytes
    // of the stream are never delivered.
    int StartRecordingDataFromDevice(int bytes_per_sec, int skip);
    // 0, or 20 when fewer than n bytes wait; the next n bytes of the stream.
    int ReadData(uint8_t* dst, int n);
    int GetNumOfBytesAvailable() const;
    // While paused the pipe is not read and the unread bytes are dropped; handed-over
    // requests are still carried out.
    int Pause();
    // Ends a pause: ReadData then delivers exactly the bytes read after it, in order.
    int ReStart();
    // Ends the stream and joins the reader thread; pending requests fail.
    int StopRecording();
    // The reader thread's loop.
    int RecordDataFromDevice();

    bool IsRecording() const { return m_recording.load(std::memory_order_acquire); }
    bool IsPaused() const { return m_paused.load(std::memory_order_acquire); }
    bool IsThreadStopped() const { return m_thread_stopped.load(std::memory_order_acquire); }
    int GetThreadError() const { return m_thread_error.load(std::memory_order_acquire); }
    uint16_t GetPacketSize() const { return m_packet_size; }
    uint64_t GetBytesReceived() const { return m_bytes_received.load(std::memory_order_acquire); }
    uint64_t GetBytesConsumed() const { return m_bytes_consumed.load(std::memory_order_acquire); }
    const std::shared_ptr<IUsbHost>& GetHost() const { return m_host; }

private:
    friend class CUSBThread;

    // The request slot: a copy of the caller's request, its data, and what became of it.
    struct RequestSlot
    {
        UsbSetupPacket setup;
        uint8_t* data = nullptr;
        uint32_t transferred = 0;
        uint64_t ticket = 0;
    };

    void Initialise();
    void ReleaseHandles();
    bool EnsureInterfaceOpen();
    void CloseInterfaceOnly();
    // Closes after a pipe failure: interface and unit, forgetting the unit when its close fails.
    void CloseAfterFailure();
    int dealWithInterface(int position);
    bool CheckPipes(IUsbInterface* iface);
    void FailOpen();

    bool VendorRequest(const UsbSetupPacket& setup, void* data);
    bool HandOverRequest(const UsbSetupPacket& setup, void* data);
    bool DirectRequest(const UsbSetupPacket& setup, void* data, bool retry);
    // Carries out the request in the slot now (the caller's thread without a stream, the
    // reader thread while streaming).
    bool VendorCommand();
    // Opens again at the stored position, true only when the same model answers there.
    bool ReopenSameUnit();

    // Reader side.
    bool CarryOutHandedRequest();
    bool ReadPacket();
    void FlushForPause();
    void FinishPendingAtExit(bool failed);
    void ReaderMain();
    void JoinReader();

    std::shared_ptr<IUsbHost> m_host;

    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_thread_stopped{true};
    CUSBThread* m_thread = nullptr; // joinable; joined and deleted by stop, start and destructor
    int m_model = -1;
    int m_device_index = -1;
    std::vector<uint8_t> m_buffer;
    std::vector<uint8_t> m_write_buffer;
    std::atomic<int> m_thread_error{0};
    // Bit 0: a bulk write waits in m_write_buffer; bit 1: a vendor request waits in the slot.
    std::atomic<uint32_t> m_request_flags{0};
    IUsbUnit* m_device = nullptr;
    IUsbInterface* m_interface = nullptr;
    RequestSlot m_request;
    std::vector<uint8_t> m_request_data; // the slot's own copy of the data while streaming
    std::atomic<uint64_t> m_request_done{0};
    std::atomic<bool> m_request_result{false};
    uint64_t m_next_ticket = 0;
    uint8_t m_in_pipe = 1;
    uint8_t m_out_pipe = 3;
    uint32_t m_read_pos = 0;
    uint32_t m_write_pos = 0;
    std::atomic<uint64_t> m_bytes_received{0};
    std::atomic<uint64_t> m_bytes_consumed{0};
    uint16_t m_packet_size = USB_PACKET_SIZE_128;
    std::atomic<bool> m_paused{false};
    bool m_device_open = false;
    bool m_interface_open = false;

    // Streaming helpers: the reader's bounce buffer (pipe reads come in whole packets of
    // the endpoint), the pause hand-shake and the consumer's lock, which the reader takes
    // only when a pause starts.
    std::vector<uint8_t> m_bounce;
    uint32_t m_read_length = 0;
    std::atomic<uint64_t> m_pause_requests{0};
    std::atomic<uint64_t> m_pause_flushed{0};
    mutable std::mutex m_consumer_lock;
    // Callers of the two slots, one at a time, taken by polling; the reader never takes these.
    std::atomic<bool> m_request_caller{false};
    std::atomic<bool> m_write_caller{false};
};
