/*
 * Runs a simulated instrument on its own thread, feeding it the bytes that arrive on the
 * pseudo-terminal and then a tick. The thread starts only when both the terminal and the
 * instrument exist.
 */
#include "CSimSerialLine.h"

#include <chrono>
#include <system_error>

CSimSerialLine::CSimSerialLine(std::unique_ptr<ISimSerialInstrument> instrument) : m_instrument(std::move(instrument))
{
    if (!m_line.IsOk() || !m_instrument)
        return;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread: the line is not offered.
    }
}

CSimSerialLine::~CSimSerialLine()
{
    m_stop.store(true);
    // The thread uses m_line and m_instrument, so it must end before they are destroyed;
    // destroying a joinable std::thread would also terminate the program.
    if (m_thread.joinable())
        m_thread.join();
}

void CSimSerialLine::Run()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    uint8_t buffer[4096];
    while (!m_stop.load()) {
        if (m_line.WaitReadable(ISimSerialInstrument::TICK_MS)) {
            const int n = m_line.Read(buffer, sizeof buffer);
            if (n > 0)
                m_instrument->OnReceived(buffer, static_cast<size_t>(n), m_line);
        }
        // A tick follows input as well as a wait, so the number of calls is no measure of time.
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        m_instrument->OnTick(elapsed.count(), m_line);
    }
}
