// The vendor requests of the units that host wireless modules, shared by their drivers and
// their simulated units.
#pragma once

#include <cstdint>

namespace zvohost {

enum Request : uint8_t
{
    // The gas analysers' own sensors and pump take the gas module's command numbers as
    // request numbers, its parameters as value and index.
    REQ_GAS_PORT = 6,
    REQ_GAS_PUMP = 7,
    REQ_GAS_O2 = 8,
    REQ_GAS_STATUS = 9,
    // Requests to a module port (value: what is asked, index: the port), and discovery
    // (one type letter per port in the even bytes of the answer).
    REQ_MODULE = 100,
    REQ_DISCOVERY = 101,
    // The stream of the module channels: these two are the program's own. Start: value the
    // scans per second, index the 16-bit words per scan (one per recorded module channel, in
    // channel order); stop ends the stream and halts the unit.
    REQ_STREAM_START = 112,
    REQ_STREAM_STOP = 113,
};

// Bytes every request of these units reads back.
constexpr uint16_t REPLY_LENGTH = 8;

// What request 100 asks of a module port.
constexpr uint16_t MODULE_STOP = 2;
constexpr uint16_t MODULE_SAMPLE_INLET = 7;
constexpr uint16_t MODULE_ROOM_AIR = 8;

// Ports of the hosts; the discovery answer has room for four.
constexpr int MAX_PORTS = 4;

} // namespace zvohost
