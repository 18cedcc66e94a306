// What the two-point gas calibration and the warm-up wait (CGasCalibration) make of a gas
// sensor's 8-byte replies, taken straight from the input by the sender they talk to: the
// status bits, the warm-up progress and the pressure, the O2 and CO2 readings and their busy
// bits, as ModuleHostSession.h drives a sensor (the same code serves the gas module through
// its host's relay and the gas analysers over their own link; ModuleHostReplies drives both
// through the whole host, much more slowly).
//
// Input: byte 0 bit 0 gives the sensor a CO2 sensor, bits 1 to 3 are the user's answers
// (ModuleHostChoice); the rest are the replies, one record per command in the form of
// UsbReplies.h (255: the command fails, as a refused relay does); once the input is used up
// every command fails.
#include "FuzzHarness.h"
#include "ModuleHostSession.h"
#include "UsbReplies.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"

#include <cstring>

namespace {

class ScriptedSender : public CGasCommandSender
{
public:
    ScriptedSender(const uint8_t* data, size_t size) : m_script(data, size) {}

    int Send(uint8_t command, uint16_t param1, uint16_t param2, uint16_t reply_length, uint8_t* reply) override
    {
        if (reply && reply_length > 0)
            std::memset(reply, 0, reply_length);
        const UsbSetupPacket setup{0xC0, command, param1, param2, reply ? reply_length : uint16_t(0)};
        uint32_t transferred = 0;
        if (!m_script.Answer(setup, reply, transferred)) {
            if (reply && reply_length > 0)
                std::memset(reply, 0, reply_length);
            return CODE_COMMAND_FAILED;
        }
        return 0;
    }

private:
    zvofuzz::ReplyScript m_script;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CDeviceSleep::SetScale(0);
    ScriptedSender sender(data + 1, size - 1);
    zvofuzz::DriveGasCalibration(sender, (data[0] & 1) != 0, static_cast<uint8_t>(data[0] >> 1));
    return 0;
}
