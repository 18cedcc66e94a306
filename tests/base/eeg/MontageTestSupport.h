// Helpers shared by the montage tests.
#pragma once

#include "CMontageData.h"

namespace zvotest {

// Sets the class-wide reference channel of the montages back to none when a test ends.
struct RestoreMontageReference
{
    ~RestoreMontageReference() { CMontageData::m_reference_ch_index = -1; }
};

}  // namespace zvotest
