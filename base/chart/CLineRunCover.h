// The pixels one long line covers, kept by runs of its points.
#pragma once

#include "CSeriesCoverMap.h"

#include <wx/geometry.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A line of millions of points (thousands of pressure-volume loops, one after the other) is
// cut into runs of consecutive points, each run laid in on its own (every segment of the run
// with its round ends, as CSeriesCoverMap lays a line in segment by segment) and kept as the
// pixels it covers; the line covers the union of its runs. When the points change in one
// place only the runs whose points changed are laid in again. A run is told by a fingerprint
// of its points, so a list written anew at the same address, or the same points at another,
// is seen for what it is. GUI thread, or one owner.
class CLineRunCover
{
public:
    // Points per run: MIN_RUN_POINTS doubled until a line has at most about RUNS_PER_THREAD
    // runs for each thread that lays them in, and RUNS in all. Each run starts from no pixels,
    // so that its first loop is laid in segment by segment where a later one is mostly found
    // hidden: with few threads fewer runs cost less, with more the finer runs keep them all
    // busy to the end (an hour of loops makes 55 runs for two threads, 110 for four). An owner
    // passes the same workers from update to update (another number lays every run in again).
    static constexpr size_t MIN_RUN_POINTS = 1024;
    static constexpr size_t RUNS_PER_THREAD = 32;
    static constexpr size_t RUNS = 128;

    // The points of a line that may differ from the line the last Update saw: first ... end − 1;
    // every other point the two lines both hold is the same.
    struct Changed
    {
        size_t first = 0;
        size_t end = 0;
    };
    // Brings the kept runs up to the line's points for a map of columns × rows and a plot
    // w × h pixels with the lines' centres at line_centre (as CSeriesCoverMap::Lay); the
    // changed runs are laid in on up to workers threads. Without changed every run's points
    // are read to find the ones that changed; with it only the runs that reach into it (or
    // whose length moved) are. Without fingerprints the runs laid in are laid without reading
    // theirs (for a first lay-in whose owner tells every later change): a later Update told
    // what changed keeps them where their points stayed, one not told lays them in again.
    // Where alongside is given it is called once on the calling thread while the other
    // threads lay in runs, before this thread lays any (work of the caller's that does not
    // touch this cover, such as making its map ready). Where into is given, the line is then
    // laid into it as series number (as LayInto does) on the calling thread, each run as soon
    // as it is laid in, between the runs this thread lays.
    void Update(const std::vector<wxPoint2DDouble>& points, int columns, int rows, double w, double h,
                double line_centre, int workers, const Changed* changed = nullptr, bool fingerprints = true,
                const std::function<void()>& alongside = {}, CSeriesCoverMap* into = nullptr, uint32_t number = 0);
    // Lays the line (as Update last saw it) into the map as series number, under the pixels
    // that hold a higher number and over the others.
    void LayInto(CSeriesCoverMap& map, uint32_t number) const;
    // How many runs the last Update laid in (for tests and benchmarks).
    size_t RunsLaid() const { return m_runs_laid; }
    // How many runs' points the last Update read, for their fingerprints or to lay them in (as
    // it laid them in or before; a run kept across a new plot is laid in again without).
    size_t RunsRead() const { return m_runs_read; }

private:
    struct Run
    {
        // The fingerprint of the run's points, 0 where it was laid in without reading it.
        uint64_t print = 0;
        // How many points the run was laid in from (0 where its points are not known).
        size_t points = 0;
        // Whether covered holds the run's pixels for the plot Update last saw.
        bool laid = false;
        std::vector<uint32_t> covered;
    };
    class RunBits;
    class RunsInto;
    // The threads the runs are laid in on besides the calling one, kept waiting from update
    // to update (started at the first lay-in that shares its runs; a copy starts without).
    struct KeptRunThreads
    {
        KeptRunThreads();
        ~KeptRunThreads();
        KeptRunThreads(const KeptRunThreads&);
        KeptRunThreads& operator=(const KeptRunThreads&);
        KeptRunThreads(KeptRunThreads&&) noexcept;
        KeptRunThreads& operator=(KeptRunThreads&&) noexcept;
        std::unique_ptr<seriescover::KeptThreads> threads;
    };
    // A new plot: every run to be laid in again, keep_prints where the runs hold the same
    // points as before.
    void Rebuild(int columns, int rows, double w, double h, double line_centre, bool keep_prints);
    static uint64_t RunPrint(const wxPoint2DDouble* first, size_t count);
    // The threads the runs are laid in on, for up to workers: no more than the cores.
    static size_t Threads(int workers);
    // The runs of the line's n points Update reads: all of them, or the ones changed may touch.
    std::vector<size_t> RunsToRead(size_t n, const Changed* changed) const;
    // Lays the runs changed in again on up to workers threads, the fingerprints of the first
    // printed of them read into prints (one for each, 0 for the rest); alongside as Update's.
    // into and number as Update's (the runs not changed are laid into it after alongside).
    void LayRuns(const std::vector<wxPoint2DDouble>& points, const std::vector<size_t>& changed, size_t printed,
                 std::vector<uint64_t>& prints, int workers, const std::function<void()>& alongside,
                 CSeriesCoverMap* into, uint32_t number);
    // Whether the map has the plot's size, so that the runs' pixels may be laid into it.
    bool Fits(const CSeriesCoverMap& map) const { return map.Width() == m_columns && map.Height() == m_rows; }

    int m_columns = 0;
    int m_rows = 0;
    double m_w = 0.0;
    double m_h = 0.0;
    double m_centre = 0.0;
    size_t m_run_points = 0;
    // The line covers the union of the runs' pixels.
    std::vector<Run> m_runs;
    size_t m_runs_laid = 0;
    size_t m_runs_read = 0;
    KeptRunThreads m_kept;
};
