// The average of the checked cycles and the selected cycle, as the results graph of a cycle
// module draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// One point of the results graph: fractions of the plot from the left and from the bottom.
struct CycleGraphPoint
{
    double x = 0.0;
    double y = 0.0;
};

// The points of a cycle's window: from its reference point (a landmark of its row) minus a
// tenth of the window length, not before the first value, for the window length, not past
// the last value.
struct CycleWindow
{
    int64_t start = 0;
    int64_t end = 0;

    static CycleWindow At(double reference, int64_t length, int64_t num_values);
};

// Lays every cycle's window over the others: the windows of the checked cycles are summed
// point by point and divided by their number (the average), the selected cycle's window is
// kept as it is. Each row's value 0 becomes 1 for a checked cycle and 0 for the others. With
// no cycle checked there is no average: its curve stays empty.
class CCycleCurves
{
public:
    struct Cycles
    {
        const std::deque<float>* values = nullptr;
        std::vector<std::vector<double>>* rows = nullptr;
        // The row value each window is placed by.
        size_t reference = 0;
        int64_t window_length = 0;
        // A check mark per row; a missing one is an unchecked cycle.
        const std::vector<bool>* checked = nullptr;
        // The selected row, -1 for none.
        int selected = -1;
        // The graph's value range.
        double y_min = 0.0;
        double y_max = 1.0;
    };

    void Build(const Cycles& cycles);

    // The average, point by point of the window; empty with no cycle checked.
    std::vector<double> m_average;
    std::vector<CycleGraphPoint> m_average_points;
    std::vector<CycleGraphPoint> m_selected_points;
    int m_checked = 0;
    // The selected cycle and its window's start; -1 and 0 with none.
    int m_selected = -1;
    int64_t m_selected_start = 0;
};
