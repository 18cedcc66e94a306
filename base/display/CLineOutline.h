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

    // Reads the outline of the points.
    void Read(const std::vector<wxPoint2DDouble>& points);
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
};
