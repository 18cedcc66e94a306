// A simulated host of wireless modules on the simulated USB bus: base units and gas analysers.
#pragma once

#include "SimGasSensor.h"
#include "SimWiredUnit.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Stands in for the units of models 22, 28, 205, 32 and 33 with the modules in their ports.
// Its dispatcher answers, to vendor IN requests only: the identification text (request 0);
// discovery (101) with one type letter per port in the even bytes; the relay frames of the
// modules (104, the block on the bulk OUT pipe, 105), which it keeps, flagging a frame whose
// two halves disagree (other index, other low byte of the value, a close without the high
// byte 6, no open before the close, or no 64-byte block between); a module's answer (103,
// index the port) from the reply scripted for that port (zeros otherwise); module requests
// (100, index the port), which it keeps and answers with zeros, except a Drevo transmitter's
// questions (letters 'o' to 'z'): its version (value 9: bytes 3, 1, 0 unless a test sets
// others) and its battery level (value 7: the next level of the port's script, 200 and then
// 87 unless a test sets one; the last level stands once the script has run out); the gas analysers' own pump
// and sampling-port requests (7, 6), which it keeps; and the stream start and stop of the
// program's own (112, 113). A gas module (letter 'i' or 'j') in a port answers the commands
// its relay frames carry from a simulated gas sensor, and the gas analysers (32, 33) answer
// requests 6 to 9 from a sensor of their own (SimGasSensor).
//
// While streaming it sends, per scan, the words the start asked for (16 bits each, at the
// scans per second of the start): channel k holds 32768 + 256 × (k + 1) unless a test sets a
// source, or, while the start asks for every channel of the unit (the ZV-TA's own flow-head
// input first, then its modules'), the breathing gas module, the beating pulse oximeter and
// the flow head of SimModuleSignals. Any request can be refused (SimWiredUnit::Refuse).
class SimModuleHostUnit : public SimWiredUnit
{
public:
    static constexpr uint16_t ANALOG_ZERO_WORD = 32768;
    static constexpr uint16_t CHANNEL_STEP = 256;
    static constexpr size_t BLOCK_SIZE = 64;

    // One relay frame as the unit took it.
    struct RelayFrame
    {
        int port = 0;
        uint16_t open_value = 0;
        uint16_t close_value = 0;
        uint16_t open_index = 0;
        uint16_t close_index = 0;
        std::vector<uint8_t> block;
        bool opened = false;
        bool closed = false;
        // Both halves present and agreeing, with a whole block between them.
        bool consistent = false;
    };

    // A request with its value and index (requests 100, 6 and 7).
    struct Told
    {
        int request = 0;
        uint16_t value = 0;
        uint16_t index = 0;
    };

    struct State
    {
        bool sampling = false;
        int words = 0;
        double scans_per_second = 0;
        int starts = 0;
        int stops = 0;
    };

    using WordSource = std::function<uint16_t(int channel, uint64_t scan)>;

    SimModuleHostUnit(int model, uint16_t vendor, uint16_t product);

    // The type letters a model's unit reports in its ports when a test sets none.
    static std::vector<uint8_t> DefaultLetters(int model);
    // One byte per port (at most four); 0 an empty port.
    void SetPortLetters(std::vector<uint8_t> letters);
    // The answer of request 103 for a port.
    void SetModuleReply(int port, std::vector<uint8_t> reply);
    // The version bytes a port answers (any letter); empty: zeros.
    void SetDrevoVersion(int port, std::vector<uint8_t> bytes);
    // The battery levels a port answers in turn (any letter); the count starts again.
    void SetBatteryScript(int port, std::vector<uint8_t> levels);
    void SetWordSource(WordSource source);
    // The script of the gas sensor of a port; OWN_SENSOR for a gas analyser's own.
    static constexpr int OWN_SENSOR = -1;
    void SetGasScript(int port, const SimGasSensor::Script& script);
    std::vector<SimGasSensor::Command> GetGasCommands(int port) const;

    std::vector<RelayFrame> GetRelayFrames() const;
    std::vector<Told> GetTold() const;
    State GetState() const;

    // Makes models 22, 28, 205, 32 and 33 simulated models of the host selection's bus.
    static void RegisterSimulatedModels();

private:
    struct HostCore;
    HostCore& Host() const;
};
