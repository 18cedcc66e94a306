// The module command relay against a simulated host unit: the requests of one frame, its
// block, the answer, and every way the host can fail it; the pump-speed query of a list.
#include "../baseunits/ModuleHostTestBench.h"
#include "CTevraHelper.h"
#include "ZvoErrorCodes.h"

#include "CUSB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using wiredtest::Req;

// Sends single commands through the relay to a simulated host and compares the control requests,
// the 64-byte block, the pauses and the reply buffer with a table. Ports 0 and 1 are given
// different replies, so an answer fetched from the wrong port cannot pass. The log is cleared at
// the end of SetUp so that the traffic of opening the link does not count.
class TevraRelay : public hosttest::ModuleHostTest
{
protected:
    void SetUp() override
    {
        hosttest::ModuleHostTest::SetUp();
        AddHost(28);
        m_sim->SetModuleReply(0, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17});
        m_sim->SetModuleReply(1, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28});
        m_link = std::make_unique<CUSB>(m_bus);
        ASSERT_EQ(m_link->OpenUsbDev(usbtest::VENDOR, 0), 28);
        ClearLog();
    }
    void TearDown() override
    {
        m_link.reset();
        hosttest::ModuleHostTest::TearDown();
    }

    std::unique_ptr<CUSB> m_link;
};

// The point at which a frame breaks, in the order the relay reaches them: no link at all, request
// 104, the bulk write of the block, request 105, and request 103 for the answer.
enum class Fault
{
    None,
    NoLink,
    Open,
    Write,
    Close,
    Answer,
};

struct RelayCase
{
    const char* what;
    uint8_t port;
    uint8_t command;
    uint16_t param1;
    uint16_t param2;
    // With 0 here the relay neither pauses nor sends request 103.
    uint16_t reply_length;
    Fault fault;
    int result;
    std::vector<Req> requests;
    // Whether the host got the 64 bytes. This holds even when request 105 is refused, because the
    // block has gone out by then.
    bool block_taken;
    // The reply as the caller finds it (first reply_length bytes).
    std::vector<uint8_t> reply;
};

TEST_F(TevraRelay, FramesAsTheHostSeesThem)
{
    // Expected after every failure that had a reply to fetch: the relay clears the caller's
    // buffer, so old bytes cannot be mistaken for an answer.
    const std::vector<uint8_t> zeros(8, 0);
    // The third number of requests 104 and 105 is the frame index, port * 256 + 2, so port 1 gives
    // 0x102; request 103 carries the bare port. The bulk write is no control request and does not
    // show in the list, which is why a failed write leaves 104 alone there.
    const RelayCase cases[] = {
        {"no answer, port 0", 0, 7, 720, 0, 0, Fault::None, 0, {{104, 0x408, 2, 8}, {105, 0x608, 2, 8}}, true, {}},
        {"answer, port 0",
         0,
         8,
         0,
         11,
         8,
         Fault::None,
         0,
         {{104, 0x408, 2, 8}, {105, 0x608, 2, 8}, {103, 8, 0, 8}},
         true,
         {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}},
        {"answer, port 1",
         1,
         9,
         0,
         3,
         8,
         Fault::None,
         0,
         {{104, 0x408, 0x102, 8}, {105, 0x608, 0x102, 8}, {103, 8, 1, 8}},
         true,
         {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28}},
        {"a failed bulk write", 1, 9, 0, 3, 8, Fault::Write, CODE_DAC_SETTINGS, {{104, 0x408, 0x102, 8}}, false, zeros},
        {"request 104 refused", 0, 8, 0, 11, 8, Fault::Open, CODE_COMMAND_FAILED, {{104, 0x408, 2, 8}}, false, zeros},
        {"request 105 refused",
         0,
         8,
         0,
         11,
         8,
         Fault::Close,
         CODE_COMMAND_FAILED,
         {{104, 0x408, 2, 8}, {105, 0x608, 2, 8}},
         true,
         zeros},
        {"request 103 refused: no stale answer",
         0,
         8,
         0,
         11,
         8,
         Fault::Answer,
         CODE_COMMAND_FAILED,
         {{104, 0x408, 2, 8}, {105, 0x608, 2, 8}, {103, 8, 0, 8}},
         true,
         zeros},
        {"no link", 0, 8, 0, 11, 8, Fault::NoLink, CODE_NO_DEVICE, {}, false, zeros},
    };
    for (const RelayCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        // The frames are counted from here, so a row can tell its own block from those of earlier
        // rows.
        const size_t frames_before = m_sim->GetRelayFrames().size();
        FailBlockWrites(*m_sim->GetUsbUnit(), c.fault == Fault::Write);
        if (c.fault == Fault::Open)
            m_sim->Refuse(104, 1);
        if (c.fault == Fault::Close)
            m_sim->Refuse(105, 1);
        if (c.fault == Fault::Answer)
            m_sim->Refuse(103, 1);
        uint8_t reply[8];
        std::memset(reply, 0xAA, sizeof reply); // what a buffer held before
        CTevraHelper relay;
        const int result = relay.SendTevraCommand(c.fault == Fault::NoLink ? nullptr : m_link.get(), c.port, c.command,
                                                  c.param1, c.param2, c.reply_length, reply);
        // Switched off again at once, so that the fault stays within its own row.
        FailBlockWrites(*m_sim->GetUsbUnit(), false);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Requests(), c.requests);
        // Only as many bytes as the row lists are compared; the row without an answer lists none,
        // so its buffer is not looked at.
        EXPECT_EQ(std::vector<uint8_t>(reply, reply + c.reply.size()), c.reply);
        // The 10 ms before the answer is asked for, only when there is one to ask.
        const bool asked = c.reply_length > 0 && c.requests.size() == 3;
        // Three requests mean that 103 was reached. A refused 103 therefore still has the pause
        // before it, while a refused 105 ends the call without one.
        EXPECT_EQ(m_pauses, asked ? std::vector<int>{10} : std::vector<int>{});

        const std::vector<SimModuleHostUnit::RelayFrame> frames = m_sim->GetRelayFrames();
        if (!c.block_taken)
            continue;
        ASSERT_EQ(frames.size(), frames_before + 1);
        const SimModuleHostUnit::RelayFrame& frame = frames.back();
        EXPECT_EQ(frame.port, c.port);
        // The host calls a frame consistent once 104, the block and 105 have all gone through.
        // Losing the answer afterwards does not alter that; a refused 105 does.
        EXPECT_EQ(frame.consistent, c.fault == Fault::None || c.fault == Fault::Answer);
        ASSERT_EQ(frame.block.size(), 64u);
        // The block starts with four 16-bit fields: command, first parameter, second parameter and
        // reply length. The "answer, port 0" row gives 8, 0, 11, 8, and the other 56 bytes are
        // zero.
        EXPECT_EQ(wiredtest::BlockField(frame.block, 0, 2), c.command);
        EXPECT_EQ(wiredtest::BlockField(frame.block, 2, 2), c.param1);
        EXPECT_EQ(wiredtest::BlockField(frame.block, 4, 2), c.param2);
        EXPECT_EQ(wiredtest::BlockField(frame.block, 6, 2), c.reply_length);
        EXPECT_EQ(std::vector<uint8_t>(frame.block.begin() + 8, frame.block.end()), std::vector<uint8_t>(56, 0));
    }
}

TEST(TevraHelper, FrameIndexOfEachPort)
{
    // The port sits in the high byte and a fixed 2 in the low one: port 3 gives 3 * 256 + 2 =
    // 0x0302.
    EXPECT_EQ(CTevraHelper::FrameIndex(0), 2);
    EXPECT_EQ(CTevraHelper::FrameIndex(1), 258);
    EXPECT_EQ(CTevraHelper::FrameIndex(3), 0x0302);
}

// List order decides, not the speed or the order in which the modules were made: with second ahead
// of gas the result is 900. A list with no gas module, or an empty one, gives -1.
TEST(TevraHelper, PumpSpeedOfTheFirstGasModule)
{
    auto log = std::make_shared<moduletest::Log>();
    moduletest::LoggingModule bio(log, "bio", 0, 1);
    moduletest::LoggingModule gas(log, "gas", 1, 6, true);
    moduletest::LoggingModule second(log, "second", 2, 6, true);
    gas.m_pump_speed = 730;
    second.m_pump_speed = 900;
    const struct
    {
        std::vector<CTevraDev*> modules;
        int speed;
    } cases[] = {{{}, -1}, {{&bio}, -1}, {{&bio, &gas}, 730}, {{&bio, &second, &gas}, 900}};
    for (const auto& c : cases)
        EXPECT_EQ(CTevraHelper::GetPumpSpeed(c.modules), c.speed) << c.modules.size();
}

} // namespace
