// The synchronisation of chained wired recorders that follow the model-17 plan.
#pragma once

#include <cstdint>

class CDevice;

// Units of one synchronising family chain through their Sync Out and Sync In lines. The
// acquisition module orders a chain by driving and reading the lines; before a start each
// unit is told its role in the chain.
class CWiredSync
{
public:
    CWiredSync() = delete;

    // The code of the unit's role: 0 alone or outside a chain; the first unit 1 when it is the
    // master; a later unit 2 when it is the last (position 3), 3 in the middle (position 2).
    static uint16_t RoleCode(const CDevice& device);
    // Checks the unit; on an open unit, unless query_only, sets Sync Out with the set-up
    // request (wValue bit 0 its level, bit 1 its driver on), then reads Sync In with the
    // status request (the same word, 0 for query_only), both with 8-byte replies. true when
    // the first reply byte is non-zero; false for a unit that is not open. A unit that takes
    // its set-up as a request to the device (setup_out) gets it with 8 zero bytes.
    static bool Status(CDevice& device, uint8_t setup_request, uint8_t status_request, bool drive, bool enable,
                       bool query_only, bool setup_out = false);
};
