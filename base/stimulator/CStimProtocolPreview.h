// The points of the stimulator page's protocol preview.
#pragma once

#include "CDacChannelSettings.h"

#include <wx/geometry.h>
#include <wx/string.h>

#include <vector>

// Turns one checked protocol record into the trace the stimulator page draws: points as
// fractions of the plot area (x from the left, y from the bottom), the value range of the
// axis and the status line. Pulses, steps and ramps are sampled at the output's time step,
// at most LIMIT samples; the custom tables, S1-S2-S3, the sine wave and burst pacing are
// drawn from their corner points. A protocol whose times or range would divide by zero is
// not drawn, and says so. No windows: the page hands the result to its chart and axis.
class CStimProtocolPreview
{
public:
    // The most samples a sampled protocol shows.
    static constexpr int LIMIT = 10000;

    enum class Outcome
    {
        Draw,         // show `points`, axis from `bottom` to `top`
        NoTrace,      // clear the chart, axis from `bottom` to `top` (analog input protocols)
        KeepPrevious, // a custom table with fewer than two entries: change nothing
        Undrawable,   // a zero time, time step or range: clear the chart, axis untouched
    };

    struct Result
    {
        Outcome outcome = Outcome::KeepPrevious;
        std::vector<wxPoint2DDouble> points;
        double bottom = 0.0;
        double top = 0.0;
        double span = 0.0;       // a level v is drawn at y = (v - bottom) / span
        bool has_status = false; // the status line keeps its text unless this is set
        wxString status;
    };

    // Seconds per output step of the record's time resolution.
    static double TimeStep(const CDacChannelSettings& record);

    // The record has been through CheckProtocol. Square waves get their off amplitude and
    // triangles their interval set, as the output runs them.
    static Result Build(CDacChannelSettings& record, double delta);

private:
    static Result Sampled(CDacChannelSettings& record, double delta);
    static Result CustomVoltage(const CDacChannelSettings& record);
    static Result CustomTimeVoltage(const CDacChannelSettings& record, double delta);
    static Result S1S2S3(const CDacChannelSettings& record);
    static Result Sine(const CDacChannelSettings& record);
    static Result Burst(const CDacChannelSettings& record);
    static Result Undrawable();
};
