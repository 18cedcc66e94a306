// The curves of the event-related potential graph, without a window.
#pragma once

#include "CLineOutline.h"
#include "CurveRewrite.h"

#include <wx/geometry.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CERPStimulusData;

// Builds the ERP graph's curves, mapped onto the chart's unit square, and keeps the graph's
// ranges: in the stimulus view every checked segment of one stimulus entry less its baseline,
// the selected one and the entry's average; in the averages view the average of every checked
// entry and the selected one. Times are ms from the stimulus; rate is the samples per second
// the segments were cut at. A span of 0 (flat data, an empty range) counts as 1, so no point
// is NaN.
class CERPGraphData
{
public:
    static constexpr int MAX_CURSORS = 6;
    using Curve = std::vector<wxPoint2DDouble>;

    // What one rebuild reads besides the entries.
    struct View
    {
        bool average_view = false;
        int current_stimulus = 0;
        // One flag per item of the Segments list (segments or entries); missing is unchecked.
        std::vector<bool> checked;
        // The Segments list's selected item; -1 without one.
        int selected = -1;
        double window_start_ms = 0;
        double window_end_ms = 0;
        double rate = 0;
    };

    // Rebuilds the curves and ranges; without entries nothing changes and false comes back.
    // current_stimulus is reset to 0 when it lies beyond the entries.
    bool Build(const std::vector<CERPStimulusData>& stimuli, View& view);

    // Cursors 1 to 6 at 1/8, 1/4, ..., 3/4 of [first, last] while the first two are unplaced
    // (-1); true when they were placed.
    static bool PlaceDefaultCursors(int first, int last, std::array<int, MAX_CURSORS>& cursors);
    // The curve of m_segment_curves nearest to the point at the fractions (px from the left,
    // py from the bottom) of the plot, at point index px x (last - first); -1 for none.
    int NearestCurve(double px, double py) const;

    bool m_x_auto = true;
    bool m_y_auto = true;
    double m_x_min = 0;
    double m_x_max = 1;
    double m_y_min = 0;
    double m_y_max = 1;
    double m_segment_y_max = 1;
    double m_segment_y_min = 0;
    double m_average_y_max = 1;
    double m_average_y_min = 0;
    int m_first_sample = 0;
    int m_last_sample = 0;
    std::vector<Curve> m_segment_curves;
    Curve m_selected_curve;
    Curve m_average_curve;
    // Always empty; drawn green after the average.
    Curve m_spare_curve;
    // The curves' versions: a rebuild rewrites the curves in place and moves a curve's
    // version only when its points changed (a new selection leaves the segments as they
    // were), so that the chart lays in only what changed.
    std::vector<uint64_t> m_segment_versions;
    // The outline of each of m_segment_curves (read as its points are written, while they
    // are in the processor's cache), handed to the chart with the curves.
    std::vector<CLineOutline> m_segment_outlines;
    uint64_t m_selected_version = 0;
    uint64_t m_average_version = 0;
    // In the stimulus view, the checked segments' curves handed as their samples: each
    // outline of m_segment_outlines is then read from the segment's samples (copied into
    // m_segment_samples) and its curve's points are left unwritten, kept only as many as
    // they are, until the outline's WritePoints (the chart's cover map reads the samples).
    // Off, every curve is written at each rebuild.
    bool m_points_on_demand = false;
    std::vector<std::vector<float>> m_segment_samples;

private:
    // The place in m_segment_curves of the next curve to fill (its storage and version kept
    // from the last rebuild).
    size_t NextCurve();
    // Rewrites the curve as n points point(0) ... (CurveRewrite), moving its version if it changed.
    template <class Point> void WriteCurve(Curve& curve, uint64_t& version, size_t n, Point&& point);
    // Empties the curve, moving its version if it held points.
    void EmptyCurve(Curve& curve, uint64_t& version);
    // The selected curve written as the checked one it is.
    void CopySelected(const Curve& curve);
    // Hands curve k as the n samples of source from from on with the map onto the plot
    // samples (its samples aside); true where the curve changed. room: the thread's room for
    // the points.
    bool HandSamples(size_t k, const std::deque<float>& source, size_t from, size_t n, CLineOutline::Samples samples,
                     Curve& room);
    void BuildAverages(const std::vector<CERPStimulusData>& stimuli, const View& view, int first, int last);
    int BuildStimulus(const CERPStimulusData& entry, const View& view, int first, int last);

    size_t m_used_curves = 0;
    bool m_selected_written = false;
    bool m_average_written = false;
    curverewrite::CCurveVersions m_versions;
};
