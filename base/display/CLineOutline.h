// What the series cover map reads of a line before it lays it in, kept by the line's owner.
#pragma once

#include <wx/geometry.h>

#include <cstddef>
#include <vector>

// Whether a line's x never goes back, and the boxes of its blocks of BLOCK points. The cover
// map reads them from every line at each lay-in; an owner that writes a line's points (and
// has them in the processor's cache) can read them then and hand them to the map with the
// line, which then reads of the points only what each band of its columns needs. The
// outline must be read again whenever the points change.
//
// A line made from a run of samples by a map onto the plot can be handed as its samples
// instead (ReadSamples): the cover map then reads the samples and works out the points it
// needs, and the line's points are written only when something else asks for them
// (WritePoints).
class CLineOutline
{
public:
    static constexpr size_t BLOCK = 32;
    // Fractions of the plot as the points; low is not a number where a point's y is not.
    struct Box
    {
        double left;
        double right;
        double low;
        double high;
    };

    // The points of a line made from a run of samples: point i at ((x_first + i) × x_scale,
    // (samples[i] − y_offset) × y_scale), worked out as written here (as
    // curverewrite::RewriteSamples writes them; x_first a whole number).
    struct Samples
    {
        const float* samples = nullptr;
        double x_first = 0.0;
        double x_scale = 0.0;
        double y_offset = 0.0;
        double y_scale = 0.0;
        wxPoint2DDouble operator()(size_t i) const
        {
            const double x = (x_first + static_cast<double>(i)) * x_scale;
            const double y = (static_cast<double>(samples[i]) - y_offset) * y_scale;
            return {x, y};
        }
        // Whether the map onto the plot is the same (the samples aside).
        bool SameMap(const Samples& other) const
        {
            return x_first == other.x_first && x_scale == other.x_scale && y_offset == other.y_offset &&
                   y_scale == other.y_scale;
        }
    };

    // Reads the outline of the points.
    void Read(const std::vector<wxPoint2DDouble>& points);
    // Reads the outline of the n points the samples make and keeps the samples: the line's
    // own points are then not written (the owner keeps them n long, and the samples alive
    // and unchanged, until the next read) until WritePoints. Where the map onto the plot
    // keeps the samples' order (x moving on, y a finite scale of a finite offset), the
    // outline is read from the samples' bounds in each block; otherwise from the points,
    // worked out into room (which it leaves holding them). The outline either way tells
    // the cover map what the points' does.
    void ReadSamples(const Samples& samples, size_t n, std::vector<wxPoint2DDouble>& room);
    // The same with the processor's AVX2 units where wide (only where HasWideUnits), or with
    // the baseline set; the outline is the same bit for bit.
    void ReadSamples(const Samples& samples, size_t n, std::vector<wxPoint2DDouble>& room, bool wide);
    // The samples the line is made of, where it was read from them (nullptr otherwise).
    const Samples* Sampled() const { return m_sampled ? &m_samples : nullptr; }
    // Whether the cover map reads the count points of a line from its samples: it was read
    // from them, as many, and its x never goes back.
    bool ReadsFromSamples(size_t count) const { return m_sampled && m_count == count && m_increasing; }
    // Writes the points of a line read from its samples into points (the line's own), where
    // they are not written since; nothing for a line read from its points. Not on two
    // threads at once.
    void WritePoints(std::vector<wxPoint2DDouble>& points) const;
    // Whether it was read from points of this count.
    bool Describes(size_t count) const { return m_count == count; }
    bool Increasing() const { return m_increasing; }
    const Box* Boxes() const { return m_boxes.data(); }
    size_t BoxCount() const { return m_boxes.size(); }

    // The boxes of the n points' whole blocks written to boxes (n / BLOCK of them), which
    // hold x only where it never goes back; returns whether it never does (and is a number).
    static bool ReadBlocks(const wxPoint2DDouble* points, size_t n, Box* boxes);
    // The same, with the processor's AVX2 units (two points a register) where wide (only
    // where HasWideUnits), or with the baseline set; the boxes are the same bit for bit. The
    // form above takes AVX2 where the processor has it.
    static bool ReadBlocks(const wxPoint2DDouble* points, size_t n, Box* boxes, bool wide);
    // Whether this processor has AVX2.
    static bool HasWideUnits();

private:
    size_t m_count = 0;
    bool m_increasing = false;
    std::vector<Box> m_boxes;
    bool m_sampled = false;
    Samples m_samples;
    mutable bool m_written = false;
};
