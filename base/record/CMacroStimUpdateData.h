// Stimulator changes that macro steps ask for.
#pragma once

#include <vector>

// One change of one stimulator parameter of one output.
struct CMacroStimUpdateDataValues
{
    // Output index counted over the stimulator outputs of all current devices.
    int m_stim_index = 0;
    // Code of the parameter in the stimulator step's list: 0 "Fire", 1 "Off", 2 "Load from
    // File", 3 "Pulse Amplitude", ... 17 "Repeat Count".
    int m_parameter = 0;
    // 0 sets the parameter to the value, 1 adds the value, 2 subtracts it.
    int m_operation = 0;
    double m_value = 0;
};

// The changes collected from consecutive stimulator steps, in order. Every device applies
// the changes of its own outputs.
class CMacroStimUpdateData
{
public:
    std::vector<CMacroStimUpdateDataValues> m_values;
};
