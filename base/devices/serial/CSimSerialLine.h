// A serial line inside the program with a simulated instrument at its far end.
#pragma once

#include "CPseudoTerminal.h"
#include "ISimSerialInstrument.h"

#include <atomic>
#include <memory>
#include <thread>

// Owns a pseudo-terminal pair and the instrument on its master end, and runs the
// instrument on a thread of its own until the line is destroyed.
class CSimSerialLine
{
public:
    explicit CSimSerialLine(std::unique_ptr<ISimSerialInstrument> instrument);
    // Stops and joins the instrument's thread.
    ~CSimSerialLine();
    CSimSerialLine(const CSimSerialLine&) = delete;
    CSimSerialLine& operator=(const CSimSerialLine&) = delete;

    // False when no pair or no thread could be had.
    bool IsOk() const { return m_thread.joinable(); }
    // What the program opens.
    const std::string& GetSlavePath() const { return m_line.GetSlavePath(); }

private:
    void Run();

    CPseudoTerminal m_line;
    std::unique_ptr<ISimSerialInstrument> m_instrument;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
