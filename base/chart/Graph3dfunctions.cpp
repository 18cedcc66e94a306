/*
 * Three axis rotations share one helper that is told by member pointers which two coordinates to
 * turn; points change in place, so successive calls compound and their order matters.
 */
#include "Graph3dfunctions.h"

#include <cmath>

namespace {

// The angle conversion keeps the constant the view has always drawn with.
constexpr double GRAPH3D_PI = 3.14159;

void Graph3dRotatePairs(double angle, std::vector<pt3d>& points, float pt3d::*first, float pt3d::*second)
{
    const double radians = angle * GRAPH3D_PI / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    for (pt3d& point : points) {
        // Both old values are read before either is stored, since the second result still needs
        // the first coordinate unturned.
        const double a = point.*first;
        const double b = point.*second;
        point.*first = static_cast<float>(a * c - b * s);
        point.*second = static_cast<float>(a * s + b * c);
    }
}

} // namespace

void Graph3dfunctions::RotateX3D(double angle, std::vector<pt3d>& points)
{
    Graph3dRotatePairs(angle, points, &pt3d::y, &pt3d::z);
}

void Graph3dfunctions::RotateY3D(double angle, std::vector<pt3d>& points)
{
    // With x first, a positive angle turns +x toward +z: at 90 degrees (1, 0, 0) becomes about (0,
    // 0, 1).
    Graph3dRotatePairs(angle, points, &pt3d::x, &pt3d::z);
}

void Graph3dfunctions::RotateZ3D(double angle, std::vector<pt3d>& points)
{
    Graph3dRotatePairs(angle, points, &pt3d::x, &pt3d::y);
}

void Graph3dfunctions::ScaleAndTranslate(std::vector<pt3d>& points, const wxPoint2DDouble& offset, double x_scale,
                                         double y_scale)
{
    for (pt3d& point : points) {
        // The offset is added after scaling, so it is in scaled units: x 2, scale 10, offset 5
        // give 25.
        point.x = static_cast<float>(point.x * x_scale + offset.m_x);
        point.y = static_cast<float>(point.y * y_scale + offset.m_y);
    }
}
