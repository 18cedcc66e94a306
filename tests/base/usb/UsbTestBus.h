// A simulated bus with an invented vendor and product ids, for the transport tests.
#pragma once

#include "CKeyStateQuery.h"
#include "CTraceLog.h"
#include "CUSB.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace usbtest {

// Invented ids: vendor 0xF00D, product 0x1000 + model; 0x0FFF stands in the table for no model.
constexpr uint16_t VENDOR = 0xF00D;
constexpr uint16_t UNLISTED_PRODUCT = 0x0FFF;

inline uint16_t ProductOf(int model)
{
    return static_cast<uint16_t>(0x1000 + model);
}

// Every model the program knows, under the invented ids.
inline CUsbModelTable MakeTable()
{
    CUsbModelTable table;
    table.SetVendorId(VENDOR);
    for (int model = 0; model <= 600; ++model) {
        if (CUsbModelTable::GetModelOutPipe(model) != 0)
            table.SetProductId(model, ProductOf(model));
    }
    return table;
}

inline std::shared_ptr<SimUsbUnit> MakeUnit(int model)
{
    return std::make_shared<SimUsbUnit>(VENDOR, ProductOf(model));
}

// Byte k of the stream is k modulo 251, so that order and gaps show at any offset.
inline uint8_t PatternByte(uint64_t k)
{
    return static_cast<uint8_t>(k % 251);
}

inline void Mod251Pattern(uint64_t offset, uint8_t* data, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        data[i] = PatternByte(offset + i);
}

// The table set, no key held, no trace log; restored afterwards.
class UsbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CUsbModelTable::SetCurrent(MakeTable());
        CKeyStateQuery::Set(nullptr);
        m_bus = std::make_shared<SimUsbHost>();
    }
    void TearDown() override
    {
        log_filename.clear();
        CKeyStateQuery::Set(nullptr);
        CUsbModelTable::SetCurrent(CUsbModelTable());
    }

    std::shared_ptr<SimUsbUnit> AddUnit(int model)
    {
        auto unit = MakeUnit(model);
        m_bus->AddUnit(unit);
        return unit;
    }

    // Trace lines go to a file of the test's temporary folder.
    void StartTrace() { log_filename = m_dir.File("trace.log"); }
    std::string TraceText() const
    {
        wxString text;
        wxFFile file(m_dir.File("trace.log"), "r");
        if (file.IsOpened())
            file.ReadAll(&text, wxConvUTF8);
        return text.ToStdString();
    }

    zvotest::TempDir m_dir;
    std::shared_ptr<SimUsbHost> m_bus;
};

// Counts the hardware-error events that reach the next handler of a transport.
class EventCounter : public wxEvtHandler
{
public:
    EventCounter()
    {
        Bind(wxEVT_ZVO_ON_HARDWARE_ERROR, [this](wxThreadEvent& e) { Count(e); });
    }
    int count = 0;
    int last_id = 0;

private:
    void Count(wxThreadEvent& e)
    {
        ++count;
        last_id = e.GetId();
    }
};

// Waits up to timeout for a condition, polling every millisecond.
template <class Condition> bool WaitFor(Condition condition, int timeout_ms = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline int Count(const std::vector<SimUsbUnit::Transaction>& log, SimUsbUnit::Op op)
{
    int n = 0;
    for (const auto& t : log)
        n += t.op == op ? 1 : 0;
    return n;
}

inline std::set<std::thread::id> Threads(const std::vector<SimUsbUnit::Transaction>& log)
{
    std::set<std::thread::id> threads;
    for (const auto& t : log)
        threads.insert(t.thread);
    return threads;
}

} // namespace usbtest
