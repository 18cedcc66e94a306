// A pseudo-terminal pair: a serial line inside the program.
#pragma once

#include <cstddef>
#include <string>

// The slave end looks like a serial port to whoever opens its path; the master end is the
// instrument at the other end of the line. The pair keeps a slave descriptor of its own, so
// the line stays up while the program opens and closes its end. The master end never
// blocks. The master sees the line settings the program chose on its end, among them the
// baud rate: an instrument that answers only at its own rate can check it.
class CPseudoTerminal
{
public:
    // What the program set on its end of the line.
    struct LineSettings
    {
        int baud = 0; // 0 for a rate outside the standard list
        int data_bits = 0;
        bool parity = false;
        bool two_stop_bits = false;
        bool hardware_flow = false;
        bool software_flow = false;
        bool echo = false;
        bool canonical = false;
        bool signals = false;
        bool translates_input_cr_lf = false;
        bool processes_output = false;
        int min_bytes = -1; // VMIN
        int timeout = -1;   // VTIME
    };

    // IsOk tells whether the pair could be had.
    CPseudoTerminal();
    ~CPseudoTerminal();
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    bool IsOk() const { return m_master >= 0; }
    const std::string& GetSlavePath() const { return m_slave_path; }

    // ---- The master end.
    // Writes every byte, waiting up to wait_ms for room whenever the line is full; the
    // count written.
    int Write(const void* data, size_t length, int wait_ms = 1000);
    // What waits, up to max bytes; 0 when nothing does or the end is closed.
    int Read(void* buffer, size_t max);
    // Waits up to timeout_ms for bytes from the program; true when some wait.
    bool WaitReadable(int timeout_ms);
    // The settings of the program's end; false when they cannot be read.
    bool GetLineSettings(LineSettings& settings) const;
    // The baud rate of the program's end, 0 when unknown.
    int GetBaudRate() const;
    // Closes the master end: the program's reads and writes fail from now on.
    void HangUp();
    // Closes the pair's own slave descriptor; the line then lives while the program keeps
    // its end open.
    void CloseSlave();

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slave_path;
};
