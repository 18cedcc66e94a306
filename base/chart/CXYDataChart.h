// The XY chart of the analysis, calibration and set-up dialogs.
#pragma once

#include "CChartPicture.h"
#include "CLineRunCover.h"
#include "XYSeriesChange.h"
#include "CSeriesCoverMap.h"
#include "CTraceColumns.h"
#include "CZvoBaseChart.h"
#include "DenseLinePixels.h"

#include <cstdint>
#include <functional>
#include <vector>

// Draws the owner's point series, already mapped to fractions of the plot area (x from the
// left, y from the bottom), each in its colour and marker style, and lets the user drag
// line cursors, the edges of a polygon outline or a vertical offset, and double-click a
// point. The owner keeps every series alive and unchanged while the chart can paint. GUI
// thread only.
class CXYDataChart : public CZvoBaseChart
{
public:
    CXYDataChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE, const wxString& name = wxEmptyString,
                 int unused = 0);
    ~CXYDataChart() override;

    // ---- The base chart's slots this chart replaces, in their order.
    // Modes 1 and 2 drag line cursors held as fractions (a move is reported at every event
    // of a drag), mode 3 the offset, mode 4 the polygon's edges; left double clicks are
    // reported in every mode. Always skips the event.
    void MouseEvent(wxMouseEvent& event) override;
    // Up to 16 cursors, each at position ÷ divisor (a divisor of 0 or less counts as 1) in
    // every mode, with its label height (0 without one); returns the count kept.
    int SetMultipleCursors(int mode, std::vector<float> positions, int divisor, std::vector<wxString>& labels,
                           bool movable, std::vector<float> label_heights, wxColour colour) override;
    // Every series that is there in its colour and style: 0 dots of radius 1 with a 2-pixel
    // pen, 1 separate pairs, 2 to 13 a line of width style - 2, 14 a filled area, 16 the
    // waterfall; others nothing.
    void DrawDataGraph(wxGraphicsContext* gc) override;

    // ---- Slots of its own.
    // The cursors' fractions, in order.
    virtual void GetOnlyCursorLocations(std::vector<float>& fractions);

    // Shows the series (not owned) in their colours and styles; a missing first colour is
    // m_line_colour and further ones m_second_line_colour; without styles the first two
    // are dots and pairs, further ones lines of the settings' line width. Forgets the
    // display channel, the float array and the trace list; repaints. A series given a
    // version (not 0) at the same address as at the call before, with the same version, is
    // taken as unchanged: what the chart keeps of it (a loop line's covered pixels, a reduced
    // series' pixels) serves on; a reduced series with a version is never read to find
    // whether it changed (a version that moved is a change). changes[k], where given, tells
    // what moved from the series' version from_version to its version now: only the points
    // first ... end − 1 (and the count); a long line kept from from_version then reads only
    // its runs that reach into them. outlines[k], where given (not owned), is the outline
    // of series k's points as they are (read again by the owner whenever they change), so
    // that a reduced line's points are not read whole to lay it in; one read from the
    // series' samples (CLineOutline::ReadSamples) hands the series as those, and its points
    // are written (WritePoints) only where the chart reads them.
    using SeriesChange = XYSeriesChange;
    void UpdateData(std::vector<std::vector<wxPoint2DDouble>*>& series, std::vector<wxColour>& colours,
                    std::vector<int> styles, std::vector<uint64_t> versions = {},
                    std::vector<SeriesChange> changes = {}, std::vector<const CLineOutline*> outlines = {});

    // Whether the series are drawn by reduction: at least REDUCED_POINTS points in dots
    // (style 0, each counting DOT_POINTS: its circle costs the stroker about as much) and
    // 1-pixel lines (styles 2 and 3) of opaque colours, and no other series that draws
    // anything. They are then laid into a picture of series numbers
    // (CSeriesCoverMap), kept from paint to paint while the series, the size and the
    // thin-line offset stay, and coloured at every paint: a paint after new colours or
    // moved cursors lays in no series again. A new UpdateData lays them in again only where
    // their points changed.
    static constexpr size_t REDUCED_POINTS = 20000;
    static constexpr size_t DOT_POINTS = 10;
    bool ReducesSeries() const;
    // How many times series were laid in, how many series in all, and how many series'
    // points were read to find the ones that changed (for tests and benchmarks).
    uint64_t CoverBuilds() const { return m_cover_builds; }
    uint64_t SeriesLaidIn() const { return m_series_laid; }
    uint64_t SeriesRead() const { return m_series_read; }

    // Where the chart paints through cairo and shows dense lines, the picture is drawn
    // into a picture of the chart's own (CChartPicture), kept from paint to paint, into
    // whose pixels the dense lines are written; then it is painted onto the DC. Otherwise
    // as the base chart.
    void PaintInto(wxDC& dc) override;
    // Where the series are drawn by reduction and are to be laid in again (a new size, new
    // series), they are laid in before GetBitmap paints, the bitmap made and its grid painted
    // meanwhile.
    bool PrepareData(const std::function<void()>& under) override;

private:
    // A line series dense enough to zigzag down every pixel column is not stroked: its
    // columns (TraceColumn) wait here for the next stroked series or the end, and are then
    // written as their runs of rows (CDenseTraceRenderer) into the pixels the context
    // draws on, or laid over them.
    // A line whose points go back and forth in x (a loop) is reduced instead to the pixels
    // its 1-pixel steps cover (CoveredLinePixels), which are written at each paint.
    struct DenseLine
    {
        std::vector<TraceColumn> columns;
        std::vector<zvochart::LinePixel> covered;
        bool loops = false;
        // Dots written as the pixels they cover, made anew at each paint.
        bool dots = false;
        uint32_t colour;
        // What a loop line's pixels were made of: they serve the next paint while the series
        // (unchanged by the owner until UpdateData, or given the same version) and the size stay.
        const void* source = nullptr;
        uint64_t generation = 0;
        uint64_t version = 0;
        // The paint that last used the line.
        uint64_t paint = 0;
        double width = 0.0;
        double height = 0.0;
        double shift = 0.0;
    };
    // The list's next place for a line built at this paint.
    DenseLine& NextDenseLine();
    bool AddDenseLine(size_t k, int style, const wxColour& colour, wxGraphicsContext* gc);
    bool AddDenseDots(size_t k, int style, const wxColour& colour);
    bool AddLoopLine(size_t k, double shift, const wxColour& colour);
    // The loop line this paint would build, kept from the last paint: true when reused.
    bool ReuseLoopLine(size_t k, double shift, const wxColour& colour);
    // Writes the points of series k where its owner handed it as its samples (CLineOutline)
    // and they are not written yet, for what reads the series' points.
    void WriteSampledPoints(size_t k) const;
    uint64_t SeriesVersion(size_t k) const { return k < m_series_versions.size() ? m_series_versions[k] : 0; }
    // Counts the UpdateData calls that changed a series, so that kept loop lines know their
    // series; the owner's versions of the series.
    uint64_t m_series_generation = 0;
    std::vector<uint64_t> m_series_versions;
    std::vector<const CLineOutline*> m_series_outlines;
    void DrawDenseLines(wxGraphicsContext* gc);
    // The lines waiting, the first m_dense_count of the list; the list and a vertex list
    // keep their memory from paint to paint.
    std::vector<DenseLine> m_dense_lines;
    size_t m_dense_count = 0;
    uint64_t m_paint_count = 0;
    std::vector<wxPoint2DDouble> m_vertices;
    CChartPicture m_picture;

    // The reduced drawing: the series laid in, what they were laid in from (the
    // UpdateData call, a fingerprint of the plot's size and thin-line offset, then one of
    // each series' style, size and points, or address and version where it has one) and the
    // colour of every series number. The map
    // of the series before the first one that changed at the last lay-in is kept as well
    // (the prefix): when only later series change (a selected curve, an average drawn last),
    // they alone are laid in anew over a copy of it.
    void DrawReducedSeries(wxGraphicsContext* gc);
    uint64_t PlotFingerprint(double line_centre) const;
    uint64_t SeriesFingerprint(size_t k) const;
    // The prints of series from ... to − 1 into prints (series k's at k + 1).
    void SeriesFingerprints(std::vector<uint64_t>& prints, size_t from, size_t to) const;
    // Makes the prints of the series (prints[0] the plot's) as far as the lay-in needs them
    // before it starts: up to the first series that changed, found among the first
    // HEAD_SERIES or else among all. Returns how many series' prints it made.
    static constexpr size_t HEAD_SERIES = 64;
    size_t KnownFingerprints(std::vector<uint64_t>& prints) const;
    // Whether the picture of series numbers is to be laid in again for a paint with the
    // lines' centres at line_centre; the lay-in, with alongside (where given) called once on
    // this thread while a long line's runs are laid in, or else before the series are.
    bool CoverDue(double line_centre) const;
    void LayCover(double line_centre, const std::function<void()>& alongside = {});
    // series_kept: no UpdateData since the last lay-in, only the plot changed. alongside as
    // LayCover's, not called where nothing is laid in anew or a kept prefix is.
    void UpdateCover(double line_centre, bool series_kept, const std::function<void()>& alongside);
    // Series from ... to − 1 laid into the map; where prints is given, the prints of those
    // from known on are made as the lay-in reads them. kept: the series are the ones of the
    // map's last lay-in, unchanged since. Where ready is given it makes the map ready (of the
    // plot's size) before anything is laid into it, alongside a long line's runs where one is.
    void LayInSeries(CSeriesCoverMap& map, size_t from, size_t to, double line_centre,
                     std::vector<uint64_t>* prints = nullptr, size_t known = 0, bool kept = false,
                     const std::function<void()>& ready = {});
    // Lines of at least LINE_RUN_POINTS points are laid in from their kept runs
    // (CLineRunCover), one for each series place.
    // Each keeps the address and version of the series it was last brought up to.
    static constexpr size_t LINE_RUN_POINTS = 4 * CLineRunCover::MIN_RUN_POINTS;
    struct LineRuns
    {
        CLineRunCover cover;
        const void* source = nullptr;
        uint64_t version = 0;
    };
    // Whether the owner told what changed in series k since the runs' version, and what.
    bool KnownChange(size_t k, const LineRuns& runs, CLineRunCover::Changed& changed) const;
    std::vector<LineRuns> m_line_runs;
    std::vector<SeriesChange> m_series_changes;
    CSeriesCoverMap m_cover;
    CSeriesCoverMap m_prefix;
    size_t m_prefix_count = 0;
    bool m_cover_valid = false;
    uint64_t m_cover_generation = 0;
    std::vector<uint64_t> m_cover_prints;
    // Room kept from lay-in to lay-in: the next prints, the series handed to the map.
    std::vector<uint64_t> m_next_prints;
    std::vector<CSeriesCoverMap::Series> m_laid_series;
    double m_cover_centre = 0.0;
    uint64_t m_cover_builds = 0;
    uint64_t m_series_laid = 0;
    uint64_t m_series_read = 0;
    std::vector<uint32_t> m_cover_colours;
    // ReducesSeries as PaintInto found it for the paint it makes (1 or 0), -1 outside one.
    int m_paint_reduces = -1;
};
