// A simulated instrument on a serial line, listed as the only serial port of a test.
#pragma once

#include "CPosixSerialPortService.h"
#include "CSerial.h"
#include "CSimSerialLine.h"
#include "ZvoPtyPeer.h"

#include <memory>
#include <vector>

namespace zvotest {

// The instrument runs on its line's own thread; the test keeps a pointer to script it. The
// port is listed (DetectComPorts has run) as index 0, "sim0".
template <class Instrument>
class SimSerialPort
{
public:
    template <class... Args>
    explicit SimSerialPort(Args&&... args)
    {
        auto made = std::make_unique<Instrument>(std::forward<Args>(args)...);
        instrument = made.get();
        m_line = std::make_unique<CSimSerialLine>(std::move(made));
        EXPECT_TRUE(m_line->IsOk());
        const std::vector<SerialPortEntry> ports = {{"sim0", m_line->GetSlavePath()}};
        m_service = std::make_unique<ScopedSerialService>(
            std::make_shared<CPosixSerialPortService>([ports] { return ports; }));
        CSerial lister;
        std::vector<int> found;
        lister.DetectComPorts(found);
    }
    // The service goes before the line, the line (and its thread) before the instrument.
    ~SimSerialPort()
    {
        m_service.reset();
        m_line.reset();
    }

    Instrument* instrument = nullptr;

private:
    std::unique_ptr<CSimSerialLine> m_line;
    std::unique_ptr<ScopedSerialService> m_service;
};

} // namespace zvotest
