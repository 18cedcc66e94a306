// The chart of a channel strip in the scope window: the current sweep, the other sweeps
// held in grey, the average sweep in red.
#pragma once

#include "CChartPicture.h"
#include "CDenseTraceRenderer.h"
#include "CKeptSweepColumns.h"
#include "CZvoBaseChart.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Draws the strip's display channel from its display buffer: the current sweep (its
// first points) in the channel's colour, the other displayed sweeps after it in grey over
// it, and the average sweep in red at twice the width last, with the display channels'
// shared cursors. Dense sweeps are read once into their pixel columns and written as the
// columns' runs of rows; a sweep's columns are kept while the display channel names it
// (GetSweepNames) and the grid stays. The sweeps, and apart from them the average, are drawn into
// transparent pictures of the chart's own and laid over the grid at each paint; they are
// drawn anew only when the display values (their stamp), the sweeps' layout, the range, the
// size, the colour or the pen change (showing or hiding the average draws no sweep again).
// The grid and those pictures are laid together into one opaque picture of the strip, kept
// until one of them changes and shown as a window of its own: a paint copies it onto the
// window (only its changed columns go to the display) and draws the marks and the cursors
// over it. The second channel is not drawn. GUI thread only.
class CZvoScopeMultiChart : public CZvoBaseChart
{
public:
    CZvoScopeMultiChart(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                        const wxString& name = wxEmptyString, int unused = 0);
    ~CZvoScopeMultiChart() override;

    // ---- The base chart's slots this chart replaces, in their order.
    void MouseEvent(wxMouseEvent& event) override;
    void DrawCursors(wxGraphicsContext* gc) override;
    void DrawDataGraph(wxGraphicsContext* gc) override;
    // The strip's kept picture brought up to date and copied onto the context, then the
    // marks and the cursors over it; drawn as the base chart draws where no such picture can
    // be had.
    void Draw(wxGraphicsContext* gc) override;
    // The strip's kept picture covers the whole window and can be had.
    bool DrawCoversWindow() override;
#if defined(__WXGTK3__)
    // Shown as a window of its own, so that a repaint draws the strip alone and puts its
    // kept picture on the screen in one copy.
    void GTKHandleRealized() override;
#endif

    // The kept pictures of the sweeps and of the average written now, for each chart whose
    // next paint would write them anew as columns (that paint then finds them current and
    // only lays them over the grid): the pictures cleared and the sweeps read, then the
    // pictures' bands written, the charts' pieces of each step taken in turn by up to one
    // thread per core with the calling one. A chart not painted yet, hidden, or whose
    // paint would draw a picture another way (stroked lines, sweeps written over the
    // picture kept) is left to its paint. The display values must not change until it
    // returns. Returns how many charts had a picture written. GUI thread.
    static size_t PrepareKeptPictures(const std::vector<CZvoScopeMultiChart*>& charts);

private:
    // A chart's pictures written ahead of its paint: planned on the GUI thread (PlanAhead),
    // written in steps on any threads, taken as drawn on the GUI thread (EndAhead).
    struct Ahead;
    // The pieces of the two steps, each for any thread, with the points they read or the
    // trace columns they write.
    static std::vector<std::function<void()>> ReadPieces(const std::vector<CZvoScopeMultiChart*>& planned,
                                                         const std::vector<Ahead>& aheads, int64_t& points);
    static std::vector<std::function<void()>> WritePieces(const std::vector<CZvoScopeMultiChart*>& planned,
                                                          const std::vector<Ahead>& aheads, int64_t& columns);
    // The strips' pictures laid on up to one thread per core with the calling one, each sent
    // to the display's copy by the calling thread as soon as it is laid.
    static void LayStripsAhead(const std::vector<CZvoScopeMultiChart*>& planned, const std::vector<Ahead>& aheads);
    bool PlanAhead(Ahead& ahead);
    bool PlanSweepsAhead(Ahead& ahead);
    bool PlanAverageAhead(Ahead& ahead);
    void EndAhead(const Ahead& ahead);
    // What the kept picture of the sweeps shows: it is drawn anew when any of it changes.
    struct SweepKey
    {
        int width = 0;
        int height = 0;
        bool offset = false;
        const CDisplayChannel* channel = nullptr;
        uint64_t stamp = 0;
        int points = 0;
        int sweeps = 0;
        std::vector<long> separators;
        bool average = false;
        uint32_t colour = 0;
        int pen = 1;
        bool units = false;
        double ymin = 0.0;
        double span = 0.0;
        bool operator==(const SweepKey& other) const;
        // The same but for the display values and the sweeps' count and separators.
        bool SameLayout(const SweepKey& other) const;
    };
    SweepKey CurrentSweepKey(bool offset) const;
    // What the grid shows, and what the strip's picture is laid together from: it is laid
    // anew when any of it changes.
    struct GridKey
    {
        int width = 0;
        int height = 0;
        bool offset = false;
        uint32_t background = 0;
        uint32_t grid = 0;
        int divisions = 0;
        int time_divisions = 0;
        std::vector<double> time_minor;
        std::vector<double> time_labels;
        std::vector<double> value_minor;
        std::vector<double> value_labels;
        bool multi = false;
        std::vector<double> multi_ticks;
        bool operator==(const GridKey& other) const;
    };
    struct StripKey
    {
        GridKey grid;
        bool traces = false;
        SweepKey sweeps;
        bool average = false;
        SweepKey average_key;
        bool operator==(const StripKey& other) const;
    };
    GridKey CurrentGridKey(bool offset) const;
    // The strip's picture brought up to date and copied onto the context; false, with
    // nothing drawn, where it cannot be had (the context is not a cairo one of one unit to
    // a pixel, the chart's size is not whole pixels, a kept picture cannot be drawn).
    bool PaintStripPicture(wxGraphicsContext* gc);
    // The strip's picture laid anew: the grid on its background, the sweeps and the
    // average where it is shown.
    bool LayStrip(const StripKey& key);
    // The grid's picture drawn anew where its key changed; false where it cannot be had.
    bool UpdateGrid(const GridKey& key);
    // The strip's pixels: the grid's, the sweeps' and the average's (where given) laid over
    // them; for any thread.
    static void LayStripPixels(const TracePixels& strip, const TracePixels& grid, const TracePixels* sweeps,
                               const TracePixels* average);
    // Where the sweeps' or the average's picture is written ahead: the strip's picture to
    // be laid after them, for what the paint will show.
    bool PlanStripAhead(Ahead& ahead);
    // The kept pictures of the sweeps and of the average brought up to the present display
    // values; false where one of them cannot be had or drawn.
    bool KeepSweepPictures(bool offset);
    // The kept picture of the sweeps, drawn anew when its key changed, laid over the
    // context; false (nothing drawn) where the context is not a cairo one of one unit to a
    // pixel or no picture can be had.
    bool PaintKeptSweeps(wxGraphicsContext* gc);
    // The kept sweeps' picture brought up to the key without drawing every sweep again:
    // where the sweeps are those of the picture kept before it, that picture is taken back;
    // where they are the picture's sweeps followed by others, only those are written over
    // it (the sweeps after the current one are all grey, so a later one drawn over the
    // picture sets the pixels drawing them all in turn sets). False where neither holds.
    bool FollowKeptSweeps(const SweepKey& key);
    // How the kept sweeps' picture can follow the sweeps without drawing all of them again.
    enum class Follow
    {
        none,
        before,
        more,
    };
    Follow FollowOf(const SweepKey& key, const std::vector<CKeptSweepColumns::Sweep>& sweeps) const;
    // The sweeps as their columns are written (the current one first), each with its name;
    // empty where they are not written as columns or not all of them are named.
    std::vector<CKeptSweepColumns::Sweep> NamedColumnSweeps(bool offset) const;
    // The picture of the size the key's pen and chart take; false where none can be had.
    static bool EnsurePicture(CChartPicture& picture, const SweepKey& key);
    // The picture drawn anew by `draw` unless it shows what the key says; false where no
    // picture can be had or drawn into.
    static bool KeepPicture(CChartPicture& picture, SweepKey& kept, bool& valid, const SweepKey& key,
                            const std::function<void(wxGraphicsContext*)>& draw);
    // The current, overlaid and average sweeps drawn into the context: the sweeps' lines,
    // then the average where it is shown and there.
    void DrawSweeps(wxGraphicsContext* gc);
    void DrawSweepLines(wxGraphicsContext* gc);
    void DrawAverage(wxGraphicsContext* gc);
    // The average's first `shown` points as their columns' runs of rows, read straight from
    // the values; false, and nothing drawn, where they are sparse or the context's pixels
    // cannot be written.
    bool WriteAverageColumns(wxGraphicsContext* gc, int64_t shown) const;
    bool ShowsAverage() const;

    // What the sweeps' and the average's drawing share: n points a sweep, the chart's w × h
    // pixels, the pen's width and the step dx between points (point j of every sweep, and
    // of the average, lies at j × w / (n - 1)).
    struct SweepLayout
    {
        int n;
        double w;
        double h;
        int width;
        double dx;
    };
    SweepLayout CurrentSweepLayout() const;

    // The display-buffer values of an overlaid sweep that the chart shows.
    struct SweepSpan
    {
        int64_t first;
        int64_t count;
        // The sweep's place among the buffer's sweeps (the current one is 0).
        size_t sweep;
    };
    // Sweep k after the current one (of n points) holds E[k] - E[k - 1] points, right
    // after sweep k - 1; of each, the points a pen of the width reaches in the chart w
    // pixels wide at dx per point.
    std::vector<SweepSpan> OverlaidSweeps(int64_t n, double dx, double w, int width) const;
    // The current sweep's n points and the overlaid sweeps as their columns' runs of rows;
    // false, and nothing drawn, where one of them is sparse or reads past the buffer, or the
    // context's pixels cannot be written.
    bool WriteSweepColumns(wxGraphicsContext* gc, int64_t n, const std::vector<SweepSpan>& overlaid, int width);

    // The sweeps' columns, kept by their names while the display values name them.
    CKeptSweepColumns m_sweep_columns;
    // The renderers of the bands of columns the sweeps are written in, their memory kept.
    std::vector<CDenseTraceRenderer> m_bands;
    std::unique_ptr<CChartPicture> m_sweeps = std::make_unique<CChartPicture>(true);
    SweepKey m_sweep_key;
    bool m_sweeps_valid = false;
    // Whether the sweeps' lines drawn last were written as columns.
    bool m_wrote_columns = false;
    // The sweeps the kept picture shows as written columns (empty when they were stroked).
    std::vector<CKeptSweepColumns::Sweep> m_drawn_sweeps;
    // The sweeps' picture before sweeps were last written over it, with its key and sweeps.
    std::unique_ptr<CChartPicture> m_before = std::make_unique<CChartPicture>(true);
    SweepKey m_before_key;
    bool m_before_valid = false;
    std::vector<CKeptSweepColumns::Sweep> m_before_sweeps;
    // The average's picture, laid over the sweeps' where it is shown.
    CChartPicture m_average{true};
    SweepKey m_average_key;
    bool m_average_valid = false;
    // The average's columns and renderer, kept for the pictures written ahead of a paint.
    std::vector<TraceColumn> m_average_columns;
    CDenseTraceRenderer m_average_renderer;
    // The strip's opaque picture and what it shows, and its grid's; whether the last paint
    // copied the strip's picture.
    CChartPicture m_strip;
    StripKey m_strip_key;
    bool m_strip_valid = false;
    CChartPicture m_grid;
    GridKey m_grid_key;
    bool m_grid_valid = false;
    bool m_painted_strip = false;
    // Whether the last paint laid the kept pictures over the grid, and whether its context
    // offset thin lines.
    bool m_painted_kept = false;
    bool m_paint_offset = false;
};
