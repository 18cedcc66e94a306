// A simulated older eight-input recorder, model 4 ("ZVO376"), on the simulated bus.
#pragma once

#include "SimWiredScanUnit.h"

#include <cstdint>
#include <vector>

// Stands in for a unit of eight inputs, two stimulator outputs, one digital input and eight
// digital outputs (SimWiredScanUnit), with the family's own requests: the second half of the
// scan list, the record flags, the direct level of the second output and the digital
// outputs. While the scan count has 256 added, a sub-sample ends with the read-back of
// output 1 (flag bit 0), of output 2 (bit 1) and the digital input (bit 10), in that order.
// Each read-back follows its output's direct level. The stimulator block lands in the OUT
// capture.
class SimZvo376Unit : public SimWiredScanUnit
{
public:
    // What the unit has been told so far.
    struct State : ScanState
    {
        uint16_t record_flags = 0;
        uint16_t levels[2] = {0x800, 0x800};
        uint8_t digital_outputs = 0;
        int digital_output_requests = 0;
    };

    // A unit of model 4; a product id of 0 is 0x1000 + model.
    explicit SimZvo376Unit(int model = 4, uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    State GetState() const;
    // The last 64-byte stimulator block the unit took (empty when none), and how many.
    std::vector<uint8_t> GetBlock() const;
    int GetBlockCount() const;

    // Makes model 4 a simulated model of the host selection's bus.
    static void RegisterSimulatedModels();

private:
    struct Core376;
};
