// What the serial devices gather from the bytes an instrument sends over time: a serial
// parser's command-and-reply exchange (what waits before the command dropped, the reply
// gathered pass by pass while it keeps coming, into a buffer it must not pass, then its
// number extracted), and the serial monitor's line, read as the monitor reads a burst into
// its line buffer, made a mark's text.
//
// Input: byte 0 picks the reader (even: the exchange, odd: the monitor). For the exchange,
// byte 1 is the shortest reply the first passes wait for (signed); the rest are pieces, each
// a byte L and L bytes (65535 bytes at most in all): the first waits on the line before the
// command, each later one arrives during the next pause. For the monitor, the rest are the
// bursts read in turn, up to the line buffer's size each.
#include "CSerialData.h"
#include "CSerialParserExchange.h"
#include "CSerialPortProvider.h"
#include "CDeviceSleep.h"
#include "CzvoSerialMonitorDevice.h"
#include "FuzzHarness.h"
#include "ZvoFakeSerialPorts.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(const uint8_t* data, size_t size)
{
    std::vector<std::string> pieces;
    while (size > 0) {
        const size_t length = std::min<size_t>(data[0], size - 1);
        pieces.emplace_back(reinterpret_cast<const char*>(data + 1), length);
        data += 1 + length;
        size -= 1 + length;
    }
    return pieces;
}

void RunExchange(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    auto ports = std::make_shared<zvotest::FakeSerialPorts>(1);
    ports->comEnumerate();
    const std::vector<std::string> pieces = Pieces(data + 1, size - 1);
    size_t next = 0;
    if (next < pieces.size())
        ports->Feed(0, pieces[next++]);
    CDeviceSleep::SetScale(0);
    CDeviceSleep::SetObserver([&](int) {
        if (next < pieces.size())
            ports->Feed(0, pieces[next++]);
    });
    CSerialPortProvider::Set(ports);
    CSerialData record;
    record.m_port = 0;
    record.m_command = wxT("P");
    record.m_min_reply_length = static_cast<int8_t>(data[0]);
    CSerialParserExchange::Run(record);
    CSerialPortProvider::Set(nullptr);
    CDeviceSleep::SetObserver(CDeviceSleep::Observer());
}

void RunMonitorLines(const uint8_t* data, size_t size)
{
    uint8_t line[CzvoSerialMonitorDevice::LINE_BUFFER_SIZE];
    for (size_t at = 0; at < size;) {
        const size_t n = std::min<size_t>(size - at, CzvoSerialMonitorDevice::LINE_BUFFER_SIZE - 1);
        std::memcpy(line, data + at, n);
        (void)CzvoSerialMonitorDevice::MarkText(line, static_cast<int>(n));
        at += n;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        RunExchange(data + 1, size - 1);
    else
        RunMonitorLines(data + 1, size - 1);
    return 0;
}
