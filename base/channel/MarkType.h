// The kinds of marks.
#pragma once

#include <cstdint>

// The kind of a mark. Any other 32-bit value is kept, written and read like an ordinary
// mark.
enum MARK_TYPE : int32_t
{
    MARK_ORDINARY = 0,
    MARK_DEVICE = 1,
    MARK_REMOTE_HIDDEN = 3,
    MARK_REMOTE = 4,
    MARK_EVENT = 5,
    MARK_ARTIFACT_BEGIN = 900,
    MARK_ARTIFACT_END = 901,
    MARK_ROOM_AIR = 990,
    MARK_CAL_AIR = 991,
    // Kinds from here on mark media shown during an experiment.
    MARK_MEDIA_FIRST = 2000,
    MARK_IMAGE = 2001,
    MARK_COLOUR = 2002,
    MARK_SCREEN_CAPTURE = 2003
};
