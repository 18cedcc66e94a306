// Dense traces written straight into a picture's pixels, one run of rows per pixel column.
#pragma once

#include "CTraceColumns.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A picture's 32-bit pixels 0xffRRGGBB in native order (the layout of an opaque cairo
// image surface), its rows stride bytes apart.
struct TracePixels
{
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;

    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride); }
};

// Where a trace's values land: the row whose centre lies at y = scale × value + offset (row
// r's centre at y = r); a negative scale puts higher values higher up.
struct TraceRowMapping
{
    double scale = 1.0;
    double offset = 0.0;
};

// A trace with at least one sample per pixel column, drawn from its columns (TraceColumn):
// each column sets the rows within half the pen width of its samples' run from lowest to
// highest value and of the segments that join the columns' ends, as the toolkit's round pen
// stroked through every sample sets them (a wider pen also reaches the columns beside):
// the joins are worked out on the toolkit's grid of 1/256 pixel, where a steep join that
// passes a column at nearly half the pen decides many rows. A column without a number
// breaks the line. An odd pen is taken as the toolkit moves it half a pixel (pixel column
// x and row r centred on x and r), an even pen as it leaves it (centred on x + ½, r + ½).
//
// Traces of one colour added one after another share a column's run where theirs overlap
// or touch. The runs of all traces are written at Finish, column by column from the last
// trace back to the first, each pixel once: a later trace's run hides what an earlier one
// set there, so only the rows no later run covers are written (the pixels are those that
// writing every run in order sets). Nothing is kept from one Begin to the next: the caller
// keeps the columns.
class CDenseTraceRenderer
{
public:
    // Starts writing into the pixel columns from … to − 1 of the picture.
    void Begin(const TracePixels& pixels, int from, int to);
    // A trace whose column x (of those given) is pixel column x, in the colour (0xRRGGBB)
    // and pen width (at least 1). Columns beyond the picture's are read for their joins.
    void Add(const std::vector<TraceColumn>& columns, const TraceRowMapping& rows, uint32_t colour, int pen_width);
    // Writes the runs of the traces added since Begin.
    void Finish();

    // The traces, each in its colour, written into the whole picture as Begin, Add for each
    // and Finish do, the picture's columns split into bands that up to max_threads threads
    // write at once, each band's by one of them (the same pixels whatever the threads); a
    // few traces or columns take one thread. A band is written by a renderer of `bands`
    // (resized to the bands' count), whose memory a caller may keep for the next call.
    static void WriteInBands(std::vector<CDenseTraceRenderer>& bands, const TracePixels& pixels,
                             const std::vector<const std::vector<TraceColumn>*>& traces,
                             const std::vector<uint32_t>& colours, const TraceRowMapping& rows, int pen_width,
                             unsigned max_threads);
    // The steps of WriteInBands for a caller that shares the bands out with other work:
    // the bands the traces of a picture `width` wide are written in for up to max_threads
    // threads, and band `band` of `count` written by this renderer (the bands' columns
    // apart, a call for each band on any thread).
    static size_t BandsFor(size_t traces, int width, unsigned max_threads);
    // The pixel columns from … to − 1 that band `band` of `count` writes in a picture
    // `width` wide.
    static std::pair<int, int> BandColumns(int width, size_t band, size_t count);
    void WriteBand(const TracePixels& pixels, size_t band, size_t count,
                   const std::vector<const std::vector<TraceColumn>*>& traces, const std::vector<uint32_t>& colours,
                   const TraceRowMapping& rows, int pen_width);

private:
    // The threads that write the traces' bands: one below a band's worth of work a thread.
    static size_t ThreadsFor(size_t traces, int width, unsigned max_threads);
    // A join from one column's last sample to the next column's first, on the toolkit's
    // grid: its ends, and the rows they span (read for every column near it).
    struct Join
    {
        bool set = false;
        // Placed on the toolkit's grid (ax, ay the start there, and its band: JoinBand),
        // once a column needs more of it than the rows its ends span.
        bool placed = false;
        double ax = 0.0;
        double ay = 0.0;
        double bx = 0.0;
        double by = 0.0;
        double lowest = 0.0;
        double highest = 0.0;
    };
    // A placed join's direction, worked out once for the columns it reaches (dx its run;
    // the band's rows at a column: WidenByJoin). Kept apart from the ends, which most
    // columns read alone.
    struct JoinBand
    {
        double dx = 0.0;
        double length = 0.0;
        bool crosses = false;
        double slope = 0.0;
        double half = 0.0;
        bool rises = false;
        double run = 0.0;
        double span = 0.0;
    };
    // A column's rows from its lowest to its highest sample; none (lowest +inf, highest
    // −inf) where it has no number, as for a join not set.
    struct Own
    {
        bool set = false;
        double lowest = 0.0;
        double highest = 0.0;
    };
    static void SetJoin(Join& join, double ax, double ay, double bx, double by);
    // A join that is not there, and holds no rows.
    static void UnsetJoin(Join& join);
    static void PlaceJoin(Join& join, JoinBand& band, double reach);
    static void WidenByJoin(Join& join, JoinBand& band, double centre, double reach, double& above, double& below,
                            bool& any);
    // The own rows and joins of the trace's columns that reach the columns written.
    void PrepareTrace(const std::vector<TraceColumn>& columns, const TraceRowMapping& rows, int pen_width);
    // How many columns before and after a column the pen reaches (m_beside_before and
    // m_beside_after): fixed for the usual pens, so that the loops over them unroll, or as
    // the trace's pen gives them.
    template <int BEFORE, int AFTER> struct FixedBeside
    {
        int Before() const { return BEFORE; }
        int After() const { return AFTER; }
    };
    struct TraceBeside
    {
        int before;
        int after;
        int Before() const { return before; }
        int After() const { return after; }
    };
    // The prepared trace's columns added to the runs.
    template <class Beside> void AddColumns(const Beside& beside);
    // The rows of the columns' own samples within the pen's reach of pixel column x,
    // widened into above … below.
    template <class Beside> void WidenByOwn(const Beside& beside, int x, double& above, double& below, bool& any) const;
    // The rows of pixel column x of the prepared trace, inside a picture of the height;
    // false where the column sets none.
    template <class Beside> bool ColumnRows(const Beside& beside, int x, int height, int& top, int& bottom);
    // Whether every row ColumnRows sets in pixel column x lies within the picture's rows
    // top … bottom (none where top > bottom), true where it sets none for certain (no
    // sample reaches it, or all lie above or below the picture); found without placing the
    // joins.
    template <class Beside> bool ColumnWithin(const Beside& beside, int x, int height, int top, int bottom) const;
    // A run of rows top … bottom of pixel column x in the colour, written at Finish.
    struct Run
    {
        int x;
        int top;
        int bottom;
        uint32_t colour;
    };
    // Moves the runs that wait for a later trace of their colour to the runs to write.
    void HoldPending();
    // The runs held, grouped by column, in the order they were added within a column.
    void SortRunsByColumn();
    // Writes the runs of one column from the last to the first, each only where no later
    // run covers it.
    void WriteColumn(int x, const Run* first, const Run* end);
    void Cover(int top, int bottom);
    void Write(int x, int top, int bottom, uint32_t colour) const;

    TracePixels m_pixels;
    int m_from = 0;
    int m_to = 0;
    // The runs of the traces of the last colour added, per column from m_from on; top >
    // bottom where none.
    bool m_pending = false;
    uint32_t m_colour = 0;
    std::vector<int> m_top;
    std::vector<int> m_bottom;
    // The runs to write at Finish, in the order they were added, then grouped by column;
    // the rows a column's later runs cover, as ascending disjoint ranges.
    std::vector<Run> m_runs;
    std::vector<Run> m_sorted;
    std::vector<size_t> m_column_start;
    std::vector<size_t> m_next_of_column;
    std::vector<std::pair<int, int>> m_covered;
    // The trace being added: its pen's reach, the columns beside it reaches, and its own
    // rows and joins from column m_first on.
    double m_reach = 0.5;
    double m_margin = 3.0;
    double m_centre = 0.0;
    int m_beside_before = 0;
    int m_beside_after = 0;
    std::vector<double> m_widen;
    int m_first = 0;
    std::vector<Own> m_own;
    std::vector<Join> m_joins;
    std::vector<JoinBand> m_join_bands;
};
