// A marking client's connection: the input's bytes cut into reads of the sizes and at the
// times its first bytes choose, every message checked as the marking server checks it. No
// message is longer than the line limit or holds a line end, and no more than the rate's
// messages come within one second.
#include "CMarkingMessage.h"
#include "CMarkingStream.h"
#include "FuzzHarness.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // Read sizes of 1 to 256 bytes and 0 to 127 ms between reads, by turns from the plan.
    const uint8_t read_plan = data[0];
    const uint8_t time_plan = data[1];
    data += 2;
    size -= 2;
    CMarkingStream stream;
    std::vector<std::string> messages;
    int64_t now = 0;
    size_t at = 0;
    for (unsigned turn = 0; at < size; ++turn) {
        const size_t piece = std::min<size_t>(size - at, 1 + ((read_plan * (turn + 1)) & 0xFF));
        stream.Feed(reinterpret_cast<const char*>(data + at), piece, now, messages);
        at += piece;
        now += (time_plan * (turn + 3)) & 0x7F;
        stream.TakeRest(now, false, messages);
    }
    stream.TakeRest(now, true, messages);
    if (stream.HasRest())
        std::abort();
    if (messages.size() > static_cast<size_t>(CMarkingStream::MESSAGES_PER_SECOND) * (1 + now / 1000))
        std::abort();
    for (const std::string& message : messages) {
        if (message.empty() || message.size() > CMarkingStream::LINE_LIMIT ||
            message.find_first_of("\r\n") != std::string::npos)
            std::abort();
        CMarkingMessage parsed;
        if (parsed.Parse(message.data(), message.size()) && parsed.m_message.empty())
            std::abort();
    }
    return 0;
}
