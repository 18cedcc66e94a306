// One fixation circle of the eye-tracking display.
#pragma once

#include <cstdint>

// Centre in window pixels, radius in pixels and the tracker's fixation number.
struct Cfixationcircle
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t radius = 0;
    int32_t number = 0;
};
