// A point of a dose-response series handed to a chart.
#pragma once

// Both coordinates normalised to 0 ... 1 within the axis ranges shown.
struct DoseResponseChartPoint
{
    double x = 0;
    double y = 0;
};
