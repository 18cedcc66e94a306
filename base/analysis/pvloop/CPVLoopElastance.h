// The time-varying elastance E(t) of the checked loops and its maximum Emax.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <vector>

// E at step t is the slope of the least-squares line of pressure against volume - V0 across
// the checked loops, each taken t points after its end-diastolic index. The steps run from 0
// to T, one beat of the first loop's heart rate rounded down to a multiple of 10 points. A
// step without a slope (no loop reaches it, one loop, or all at one volume) stores no E.
class CPVLoopElastance
{
public:
    struct Input
    {
        const std::vector<std::vector<double>>* rows = nullptr;
        const std::vector<bool>* checked = nullptr;
        const std::deque<float>* pressure = nullptr;
        const std::deque<float>* volume = nullptr;
        int64_t num_points = 0;
        double v0 = 0.0;
        float rate = 0.0f;
    };

    // The steps, E(t), Emax with its step and Emin; appends the report line.
    void Run(const Input& input, wxString& report);

    // The last step examined (T), as the graphs scale their time axis by it.
    int m_emax_steps = 100;
    double m_emax_value = 0.0;
    double m_emin_value = 1000000.0;
    int m_emax_step = 0;
    // E(t) of every step that has one, and that step.
    std::vector<double> m_elastance_values;
    std::vector<int> m_elastance_steps;
};
