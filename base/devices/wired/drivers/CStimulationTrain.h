// One stimulation train as a program hands it to the six-output stimulator unit.
#pragma once

#include <cstdint>

// The fields in the order the unit's programming interface passes them. Times are taken
// into the output's protocol as they stand (seconds); the pulse and train counts are
// whole parts of their floats. Kinds 0 and 1 are voltage trains, 2 to 4 current trains.
struct CStimulationTrain
{
    float delay = 0;
    float num_pulses = 0;
    float on_time = 0;
    float off_time = 0;
    float num_trains = 0;
    float intertrain = 0;
    float amplitude = 0;
    int32_t kind = 0;
    uint8_t start_with_recording = 0;
    uint8_t bipolar = 0;
};
