#include "CTevraHelper.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTevraDev.h"
#include "CTraceLog.h"
#include "CUSB.h"

#include <cstring>

namespace {

void PutWord(uint8_t* at, uint16_t word)
{
    at[0] = static_cast<uint8_t>(word & 0xFF);
    at[1] = static_cast<uint8_t>(word >> 8);
}

// One frame request whose answer carries nothing.
bool FrameRequest(CUSB& usb, uint8_t request, uint16_t value, uint16_t index)
{
    uint8_t ignored[CTevraHelper::FRAME_REPLY_LENGTH] = {};
    return usb.UsbVendorCmdRead(request, value, index, CTevraHelper::FRAME_REPLY_LENGTH, ignored);
}

} // namespace

CTevraHelper::CTevraHelper()
{
    std::memset(m_block, 0, sizeof m_block);
}

uint16_t CTevraHelper::FrameIndex(uint8_t port)
{
    return static_cast<uint16_t>(port * 256 + 2);
}

void CTevraHelper::WriteHeader(uint8_t command, uint16_t param1, uint16_t param2, uint16_t replyLength)
{
    PutWord(m_block + 0, command);
    PutWord(m_block + 2, param1);
    PutWord(m_block + 4, param2);
    PutWord(m_block + 6, replyLength);
}

int CTevraHelper::SendTevraCommand(CUSB* usb, uint8_t port, uint8_t command, uint16_t param1, uint16_t param2,
                                   uint16_t replyLength, uint8_t* reply)
{
    if (reply && replyLength > 0)
        std::memset(reply, 0, replyLength);
    if (!usb)
        return CODE_NO_DEVICE;
    WriteHeader(command, param1, param2, replyLength);
    const uint16_t frame = FrameIndex(port);
    if (!FrameRequest(*usb, REQ_FRAME_OPEN, RELAY_OPEN_VALUE, frame))
        return CODE_COMMAND_FAILED;
    if (!usb->UsbDataWritePipe(BLOCK_SIZE, m_block))
        return CODE_DAC_SETTINGS;
    if (!FrameRequest(*usb, REQ_FRAME_CLOSE, RELAY_CLOSE_VALUE, frame))
        return CODE_COMMAND_FAILED;
    if (replyLength == 0)
        return 0;
    CDeviceSleep::Milliseconds(ANSWER_WAIT_MS);
    // Without a place for it the answer is still fetched: the module expects it to be taken.
    std::vector<uint8_t> discarded;
    uint8_t* answer = reply;
    if (!answer) {
        discarded.assign(replyLength, 0);
        answer = discarded.data();
    }
    if (!usb->UsbVendorCmdRead(REQ_ANSWER, replyLength, port, replyLength, answer)) {
        if (reply)
            std::memset(reply, 0, replyLength);
        return CODE_COMMAND_FAILED;
    }
    return 0;
}

void CTevraHelper::SendBlockFrame(CUSB* usb, uint8_t port, uint16_t open_value, uint16_t close_value,
                                  const uint8_t* block)
{
    if (!usb)
        return;
    const uint16_t frame = FrameIndex(port);
    FrameRequest(*usb, REQ_FRAME_OPEN, open_value, frame);
    std::vector<uint8_t> copy(block, block + BLOCK_SIZE);
    usb->UsbDataWritePipe(BLOCK_SIZE, copy.data());
    CDeviceSleep::Milliseconds(BLOCK_FRAME_WAIT_MS);
    FrameRequest(*usb, REQ_FRAME_CLOSE, close_value, frame);
}

int CTevraHelper::GetPumpSpeed(const std::vector<CTevraDev*>& modules)
{
    for (const CTevraDev* module : modules) {
        if (module && module->m_is_gas_module)
            return module->m_pump_speed;
    }
    return -1;
}

void CTevraHelper::DeleteModules(std::vector<CTevraDev*>& modules)
{
    for (CTevraDev* module : modules)
        delete module;
    modules.clear();
}

int CTevraHelper::FindTevraDevices(std::vector<CTevraDev*>& modules, CUSB*, int, bool&)
{
    DeleteModules(modules);
    CTraceLog::Append("CTevraHelper::FindTevraDevices: module discovery is not built yet\n");
    return CODE_BASE_CLASS;
}

int CTevraHelper::AddTevraDevice(std::vector<CTevraDev*>&, CUSB*, int, int, bool&)
{
    CTraceLog::Append("CTevraHelper::AddTevraDevice: the module factory is not built yet\n");
    return CODE_BASE_CLASS;
}

void CTevraHelper::CreateDummyDevice(std::vector<CTevraDev*>& modules, int, int)
{
    CTraceLog::Append("CTevraHelper::CreateDummyDevice\n");
    DeleteModules(modules);
    CTraceLog::Append("CTevraHelper::CreateDummyDevice: emulated modules are not built yet\n");
    CTraceLog::Append("CTevraHelper::CreateDummyDevice Exit\n");
}
