// Rotations and the screen mapping of the 3-D points of the IMU view.
#pragma once

#include "CIMUSettings.h"

#include <wx/geometry.h>

#include <vector>

// Stateless transforms of a list of points, in place. A rotation turns each point's pair
// of coordinates (a, b) into (a c - b s, a s + b c), c and s the cosine and sine of the
// angle in degrees (converted with the constant 3.14159), computed in double precision
// and stored back as floats.
class Graph3dfunctions
{
public:
    Graph3dfunctions() = delete;

    // About the X axis: (y, z).
    static void RotateX3D(double angle, std::vector<pt3d>& points);
    // About the Y axis: (x, z).
    static void RotateY3D(double angle, std::vector<pt3d>& points);
    // About the Z axis: (x, y).
    static void RotateZ3D(double angle, std::vector<pt3d>& points);
    // x times the x scale plus the offset's x, y likewise; z unchanged.
    static void ScaleAndTranslate(std::vector<pt3d>& points, const wxPoint2DDouble& offset, double x_scale,
                                  double y_scale);
};
