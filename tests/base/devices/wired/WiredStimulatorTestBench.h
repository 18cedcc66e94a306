// What the stimulator tests of the wired drivers share: the driver of a simulated unit,
// identified and open with empty logs, the protocol of an output, refused block writes and
// the cases of a block's fields.
#pragma once

#include "WiredTestBench.h"

#include "CDacChannelSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace wiredtest {

// A field of the block a protocol gives: its byte offset, its width in bytes and its value.
struct BlockFieldCase
{
    const char* name;
    CDacChannelSettings protocol;
    size_t at;
    size_t bytes;
    uint32_t value;
};

// The stimulator outputs of a driver on a bench of its family (a SimUnitTest).
template <class Bench, class Driver> class StimulatorTest : public Bench
{
protected:
    // The device the tests drive: identified, checked and open, the unit's log emptied.
    void Open(std::unique_ptr<Driver> device)
    {
        m_device = std::move(device);
        ASSERT_EQ(m_device->CheckDevice(), 0);
        this->ClearLog();
    }
    void Set(int output, CDacChannelSettings protocol)
    {
        m_device->m_dac_channels.at(static_cast<size_t>(output)).SetDacParameters(&protocol);
    }
    void Set(CDacChannelSettings protocol) { Set(0, std::move(protocol)); }
    // The unit refuses (or takes again) the blocks written to it.
    void FailWrites(bool fail) { this->FailBlockWrites(*this->m_sim->GetUsbUnit(), fail); }

    std::unique_ptr<Driver> m_device;
};

} // namespace wiredtest
