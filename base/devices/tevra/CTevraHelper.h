// The wireless modules' toolbox: the command relay to a module port, and the operations over
// a host's module list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CTevraDev;
class CUSB;

// An object of this class is one 64-byte command block, laid out as the relay sends it:
// command (16 bits), parameter 1, parameter 2, reply length, then 56 bytes that carry
// nothing; all words little-endian. Callers make one where they need the relay and let it go
// afterwards; objects share nothing but the host's transport.
//
// The relay frame to the module on a port: vendor request 104 (value 0x0408, index port ×
// 256 + 2), the block on the host's bulk OUT pipe, vendor request 105 (value 0x0608, the same
// index), and for a command with an answer, 10 ms later, vendor request 103 (value reply
// length, index port) that fetches the answer. The transport waits for the answer of every
// request, also while the host streams (its reader carries the request out and the call
// returns after it, within its request budget), so the answer buffers are the caller's own
// locals and `reply` is filled when the relay returns.
//
// The static operations find, make and emulate the modules of a host and answer its
// pump-speed query.
// All of it runs on the GUI thread.
class CTevraHelper
{
public:
    static constexpr size_t BLOCK_SIZE = 64;

    // Frame requests and their values.
    static constexpr uint8_t REQ_FRAME_OPEN = 104;
    static constexpr uint8_t REQ_FRAME_CLOSE = 105;
    static constexpr uint8_t REQ_ANSWER = 103;
    static constexpr uint16_t RELAY_OPEN_VALUE = 0x0408;
    static constexpr uint16_t RELAY_CLOSE_VALUE = 0x0608;
    // Bytes read back by the frame requests, which carry nothing.
    static constexpr uint16_t FRAME_REPLY_LENGTH = 8;
    // The pause between the frame and the request of its answer.
    static constexpr int ANSWER_WAIT_MS = 10;
    // The pause inside a module's own block frame.
    static constexpr int BLOCK_FRAME_WAIT_MS = 1;

    // The block starts cleared.
    CTevraHelper();

    // The frame index of a port in the frame requests.
    static uint16_t FrameIndex(uint8_t port);

    // Relays command (param1, param2) to the module on port and, with a reply length, fetches
    // that many answer bytes into reply (which is cleared first, so that an answer that never
    // came reads as zeros). 0; 7 without a link; 31 when the bulk write failed; 9 when the host
    // refused request 104, 105 or 103. The frame ends at the first failure.
    int SendTevraCommand(CUSB* usb, uint8_t port, uint8_t command, uint16_t param1, uint16_t param2,
                         uint16_t replyLength, uint8_t* reply);

    const uint8_t* GetBlock() const { return m_block; }

    // A module's own 64-byte block in the relay frame, without an answer: request 104 with
    // open_value, the block, 1 ms, request 105 with close_value (the two values share their
    // low byte, and close_value has the high byte 6). Nothing without a link. The module
    // reports nothing back: the results are not looked at.
    static void SendBlockFrame(CUSB* usb, uint8_t port, uint16_t open_value, uint16_t close_value,
                               const uint8_t* block);

    // The pump speed of the first gas module of the list, -1 without one.
    static int GetPumpSpeed(const std::vector<CTevraDev*>& modules);

    // Discovery: request 101 (value 0, index 0) answers one type letter per port in its even
    // bytes, for at most MAX_PORTS ports.
    static constexpr uint8_t REQ_DISCOVERY = 101;
    static constexpr uint16_t DISCOVERY_LENGTH = 8;
    static constexpr int MAX_PORTS = 4;

    // Replaces the host's modules by those found on its first `ports` ports (at most
    // MAX_PORTS), in port order; sets gasFound when one is a gas module (never clears it).
    // The old modules are deleted first in every case. 0; 7 without a link; 9 when the unit
    // refused the discovery, which then finds no module.
    static int FindTevraDevices(std::vector<CTevraDev*>& modules, CUSB* usb, int ports, bool& gasFound);
    // The factory: makes the module of one type letter on a port and appends it ('d' to 'g'
    // and 'k' bio-amplifier, 'h' pulse oximeter, 'i' and 'j' gas analyser, which sets
    // gasFound, 'l' to 'n' inertial sensor, 'o' to 'z' Drevo transmitter, '{' PPG); any other
    // letter is an empty port. 0.
    static int AddTevraDevice(std::vector<CTevraDev*>& modules, CUSB* usb, int type, int port, bool& gasFound);
    // The emulated modules of an emulated host: the old modules are deleted, the user picks a
    // letter per port through CTevraChooserHook, and the modules are made as the factory
    // makes them, without a link and without making the host a gas analyser. When the
    // chooser was closed or made none, `defaultModules` bio-amplifier modules ('d') fill
    // ports 0, 1, ...
    static void CreateDummyDevice(std::vector<CTevraDev*>& modules, int ports, int defaultModules);

    // Deletes every module of the list and empties it.
    static void DeleteModules(std::vector<CTevraDev*>& modules);

private:
    // The module of a type letter, null for an empty port.
    static CTevraDev* MakeModule(int type, int port, CUSB* usb, bool& gasFound);
    void WriteHeader(uint8_t command, uint16_t param1, uint16_t param2, uint16_t replyLength);

    uint8_t m_block[BLOCK_SIZE];
};
