// How the gas calibration reaches a gas sensor: through a module's relay or a unit's own link.
#pragma once

#include <cstdint>

// The gas module and the gas analysers take the same commands: a command number with two
// parameters, answered by 8 bytes. A module is reached through the relay of its host
// (CTevraHelper), a gas analyser through vendor requests on its own link (request = command,
// value = parameter 1, index = parameter 2).
class CGasCommandSender
{
public:
    virtual ~CGasCommandSender() = default;

    // Sends command (param1, param2); with a reply length fetches that many answer bytes into
    // reply, which is cleared first. 0, or the code of the failure (nothing in reply then).
    virtual int Send(uint8_t command, uint16_t param1, uint16_t param2, uint16_t reply_length, uint8_t* reply) = 0;
};
