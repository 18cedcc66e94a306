// Which of many thin series shows at each pixel of a chart, kept from paint to paint.
#pragma once

#include "CDenseTraceRenderer.h"
#include "CLineOutline.h"

#include <wx/geometry.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace seriescover {
class LineOutlines;
class KeptThreads;
}

// A picture of series numbers instead of colours: every pixel holds the number of the last
// series that covers it (0 where none does). Many series of few points each (thousands of
// spike or segment curves, a cloud of 100,000 dots) are laid in once, straight as pixel runs,
// in place of stroking every segment through the toolkit; the picture is then coloured at
// every paint from a table of the series' colours, so that a new colour (a highlighted curve,
// a type's colour) costs one pass over the pixels and no series is laid in again.
//
// Which pixels a series covers is what the toolkit's stroke without smoothing sets:
// - a line of the 1-pixel round pen: every pixel whose centre lies within half a pixel of a
//   segment (the round joins and ends included);
// - a dot (a circle of radius 1 stroked with the 2-pixel pen, filled to its centre): every
//   pixel whose centre lies within 2 pixels of the dot's centre.
// Points are fractions of the plot (x from the left, y from the bottom) as the XY chart holds
// them; a segment with an end that is not a number is left out. GUI thread, or one owner.
class CSeriesCoverMap
{
public:
    // Where pixel centres stand from the pixel's number: 0.5 as a pixel covers x to x + 1;
    // 0 where the context moves thin lines by half a pixel (their pixel's centre is then at
    // the whole number).
    static constexpr double CENTRE = 0.5;
    static constexpr double OFFSET_CENTRE = 0.0;
    // The reach of the 1-pixel pen and of a dot.
    static constexpr double LINE_REACH = 0.5;
    static constexpr double DOT_REACH = 2.0;

    // An empty map of the size: no pixel covered.
    void Reset(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // One series to lay in: its points, its number (1 upward; a later series lies over the
    // ones before it where they meet, so numbers go up along the list) and whether it is
    // drawn as dots or as a line.
    struct Series
    {
        const std::vector<wxPoint2DDouble>* points;
        uint32_t number;
        bool dots;
        // A line's outline read from its points as they are, where its owner keeps one (not
        // owned); the map then reads the points only where its bands need them.
        const CLineOutline* outline = nullptr;
        // The points are the ones this map's last lay-in was handed at the same place in the
        // list, unchanged since (a lay-in for another size of plot): what it read of them
        // then serves again, and the bands read the points only where they need them.
        bool kept = false;
    };
    // Lays the series into the map (over what it holds) for a plot w × h pixels, the lines'
    // pixel centres at line_centre (CENTRE or OFFSET_CENTRE). The map is laid in bands of
    // columns that stay in the processor's cache, on up to workers threads at once (each
    // band on one thread; the result does not depend on the count). Where read is given,
    // read(s) is called once for each series s (its place in the list) on the thread that
    // reads its points before the bands are laid, right after they are read (in the
    // processor's cache then), whether or not the series lays anything.
    using SeriesRead = std::function<void(size_t)>;
    void Lay(const std::vector<Series>& series, double w, double h, double line_centre, int workers = 1,
             const SeriesRead& read = {});
    // The processor's units the lay-in tests segments with for hidden: the baseline set, or
    // AVX2 (four segments at a time) where the processor has it, as it does by default. The
    // map is the same with either; the units this processor runs, the baseline first.
    enum class Units
    {
        kBaseline,
        kAvx2
    };
    void UseUnits(Units units) { m_units = units; }
    static std::vector<Units> UnitsOfThisProcessor();
    static Units BestUnits();
    // The lay-in of one series (as Lay of that series alone).
    void AddLine(const std::vector<wxPoint2DDouble>& points, uint32_t number, double w, double h, double line_centre);
    void AddDots(const std::vector<wxPoint2DDouble>& points, uint32_t number, double w, double h);

    // The series number at a pixel (0 where none); the pixel must lie inside.
    uint32_t At(int x, int y) const { return m_top[static_cast<size_t>(x) * m_rows + static_cast<size_t>(y)]; }

    // The pixels that hold a series number, as places in the map (column by column, a
    // column's rows one after the other), in order.
    void CoveredPixels(std::vector<uint32_t>& covered) const;
    // The same for the columns first ... last only (within the map), those pixels then
    // cleared: where no other column holds a series, the map is empty after it.
    void TakeCovered(int first, int last, std::vector<uint32_t>& covered);
    // Sets the pixels whose places in covered (one entry per pixel, in the map's order) are
    // not 0 to the series number.
    void LayCovered(const std::vector<uint16_t>& covered, uint32_t number);
    // Sets the pixels at the places (in the map's order; places beyond the map are passed
    // over) to the series number, but for those that hold a higher one (they keep it), so
    // that a series may be laid in after the ones that lie over it.
    void LayCoveredUnder(const std::vector<uint32_t>& places, uint32_t number);

    // Writes every covered pixel in its series' colour (colours[number], 0xRRGGBB, opaque)
    // into the pixels' top left, over what they held; numbers beyond the table write nothing.
    void WriteOnto(const TracePixels& pixels, const std::vector<uint32_t>& colours) const;

private:
    // The dots of a series in the columns first ... last, through a band's pixels.
    template <class Pixels>
    void LayDots(const std::vector<wxPoint2DDouble>& points, uint32_t number, double w, double h, int first, int last,
                 Pixels& pixels);
    // The number from which the band's pixels tell series laid in from the last back (the
    // smallest of the series' numbers), or 0 where they are laid in their order: some pixel
    // holds a number as high.
    uint32_t ClaimFloor(const std::vector<Series>& series, int first, int last) const;
    // How many bands of columns the lay-in of the series shares among threads.
    static int BandsForThreads(const std::vector<Series>& series, int threads);
    // The series' pixels in the columns from ... to, band band of the lay-in (where lines
    // tells the lines whose x never goes back to begin).
    void LayBand(const std::vector<Series>& series, const seriescover::LineOutlines& lines, double w, double h,
                 double line_centre, int from, int to, size_t band);

    // What a lay-in reads of its lines before it lays them, its room kept for the next
    // lay-in (a copy of the map starts with room of its own).
    class KeptOutlines
    {
    public:
        KeptOutlines();
        ~KeptOutlines();
        KeptOutlines(const KeptOutlines&);
        KeptOutlines& operator=(const KeptOutlines&);
        seriescover::LineOutlines& Lines() { return *m_lines; }
        // The threads the lay-ins share their work with, kept waiting between them.
        seriescover::KeptThreads& Threads() { return *m_threads; }

    private:
        std::unique_ptr<seriescover::LineOutlines> m_lines;
        std::unique_ptr<seriescover::KeptThreads> m_threads;
    };

    int m_width = 0;
    int m_height = 0;
    size_t m_rows = 0;
    Units m_units = BestUnits();
    KeptOutlines m_outlines;
    // Column by column (a column's rows one after the other), as the series are laid in
    // column runs.
    std::vector<uint32_t> m_top;
    // No pixel holds a number above it (0 after Reset).
    uint32_t m_held = 0;
};
