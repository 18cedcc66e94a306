// A serial connection of a device object.
#pragma once

#include <wx/event.h>

#include <cstdint>
#include <vector>

class CSerialThread;
class wxTextCtrl;

// The port state, receive ring and receive thread of one serial connection. Opening a port,
// reading, writing and background reception come with the serial devices; what is here is
// the closed connection every device holds.
class CSerial : public wxEvtHandler
{
public:
    static constexpr int DEFAULT_BAUD_RATE = 115200;
    static constexpr int DEFAULT_PORT_NUMBER = 1;
    static constexpr int READ_BUFFER_SIZE = 4096;

    // Closed, 115200 baud, port 1, empty receive ring, not receiving.
    CSerial();
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;
    // Closes the port when it is open and releases the receive ring.
    ~CSerial() override;

    // Empties the receive ring and closes the port when it is open; true.
    bool Close();

    bool IsOpen() const { return m_is_open; }
    bool IsReceiving() const { return m_recording; }
    int GetBaudRate() const { return m_baud_rate; }
    int GetPortNumber() const { return m_port_number; }
    int GetNumOfBytesAvailable() const { return static_cast<int>(m_total_received - m_total_consumed); }

private:
    bool m_recording = false;
    bool m_thread_stopped = true;
    CSerialThread* m_thread = nullptr;
    bool m_is_open = false;
    uint32_t m_read_pos = 0;
    uint32_t m_write_pos = 0;
    int64_t m_total_received = 0;
    int64_t m_total_consumed = 0;
    int m_baud_rate = DEFAULT_BAUD_RATE;
    int m_port_number = DEFAULT_PORT_NUMBER;
    wxTextCtrl* m_log_ctrl = nullptr;
    uint8_t m_read_buffer[READ_BUFFER_SIZE + 1] = {};
    std::vector<uint8_t> m_ring;
};
