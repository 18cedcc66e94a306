// A simulated older USB recorder, model 3 ("ZVO472") or 5 ("ZVO372"), on the simulated bus.
#pragma once

#include "SimWiredScanUnit.h"

#include <cstdint>
#include <vector>

// Stands in for a unit of four inputs and one stimulator output (SimWiredScanUnit), with
// the family's own requests: the input modes of inputs 1 and 2, and the start of the stage
// table. The read-back follows the direct level; a table start takes the last 128-byte
// block of the OUT capture and plays it from the sub-sample then being streamed (or from
// the start of the next scanning): after the delay, each stage's level for its ticks
// (time code - 257, 65535 for code 0), the whole table as often as the start asks, then
// the last stage's level. A direct level ends the table.
class SimZvo472Unit : public SimWiredScanUnit
{
public:
    // What the unit has been told so far.
    struct State : ScanState
    {
        uint16_t input_modes = 0;
        uint16_t level = 0x800;
        std::vector<uint8_t> table; // the last table started
        uint16_t table_value = 0;
        uint16_t table_delay = 0;
        int table_starts = 0;
    };

    // A unit of model 3 or 5; a product id of 0 is 0x1000 + model.
    explicit SimZvo472Unit(int model = 3, uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    State GetState() const;

    // Makes models 3 and 5 simulated models of the host selection's bus.
    static void RegisterSimulatedModels();

private:
    struct Core472;
};
