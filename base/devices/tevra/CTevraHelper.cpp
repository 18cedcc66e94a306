#include "CTevraHelper.h"
#include "ZvoErrorCodes.h"

#include "CDeviceSleep.h"
#include "CTevraChooserHook.h"
#include "CTevraDev.h"
#include "CTevraDrevoECGDev.h"
#include "CTevraGA1Dev.h"
#include "CTevraIMS9Dev.h"
#include "CTevraK7VDev.h"
#include "CTevraPO2Dev.h"
#include "CTevraPPGDev.h"
#include "CTraceLog.h"
#include "CUSB.h"

#include <algorithm>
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

int CTevraHelper::FindTevraDevices(std::vector<CTevraDev*>& modules, CUSB* usb, int ports, bool& gasFound)
{
    DeleteModules(modules);
    if (!usb)
        return CODE_NO_DEVICE;
    // The answer has room for MAX_PORTS letters; it is cleared so that a refused request
    // leaves nothing to read.
    uint8_t answer[DISCOVERY_LENGTH] = {};
    if (!usb->UsbVendorCmdRead(REQ_DISCOVERY, 0, 0, DISCOVERY_LENGTH, answer)) {
        CTraceLog::Append("CTevraHelper::FindTevraDevices: the unit refused the discovery\n");
        return CODE_COMMAND_FAILED;
    }
    const int found = std::min(std::max(ports, 0), MAX_PORTS);
    for (int port = 0; port < found; ++port)
        AddTevraDevice(modules, usb, answer[2 * port], port, gasFound);
    return 0;
}

CTevraDev* CTevraHelper::MakeModule(int type, int port, CUSB* usb, bool& gasFound)
{
    if ((type >= 'd' && type <= 'g') || type == 'k')
        return new CTevraK7VDev(port, type, usb);
    if (type == 'h')
        return new CTevraPO2Dev(port, type, usb);
    if (type == 'i' || type == 'j') {
        gasFound = true;
        return new CTevraGA1Dev(port, type, usb);
    }
    if (type >= 'l' && type <= 'n')
        return new CTevraIMS9Dev(port, type, usb);
    if (type >= 'o' && type <= 'z')
        return new CTevraDrevoECGDev(port, type, usb);
    if (type == '{')
        return new CTevraPPGDev(port, type, usb);
    return nullptr;
}

int CTevraHelper::AddTevraDevice(std::vector<CTevraDev*>& modules, CUSB* usb, int type, int port, bool& gasFound)
{
    // Room first, so that a failed append cannot lose the new module.
    modules.reserve(modules.size() + 1);
    if (CTevraDev* module = MakeModule(type, port, usb, gasFound))
        modules.push_back(module);
    return 0;
}

void CTevraHelper::CreateDummyDevice(std::vector<CTevraDev*>& modules, int ports, int defaultModules)
{
    CTraceLog::Append("CTevraHelper::CreateDummyDevice\n");
    DeleteModules(modules);
    std::vector<int> letters;
    if (CTevraChooserHook::ChooseModules(ports, letters)) {
        // An emulated gas module never makes its host a gas analyser.
        bool ignored = false;
        const size_t shown = static_cast<size_t>(std::min(std::max(ports, 0), MAX_PORTS));
        for (size_t port = 0; port < letters.size() && port < shown; ++port)
            AddTevraDevice(modules, nullptr, letters[port], static_cast<int>(port), ignored);
    }
    if (modules.empty()) {
        for (int port = 0; port < defaultModules; ++port)
            modules.push_back(new CTevraK7VDev(port, 'd', nullptr));
    }
    CTraceLog::Append("CTevraHelper::CreateDummyDevice Exit\n");
}
