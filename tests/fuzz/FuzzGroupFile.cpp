// The setting group file, read from a file in the scratch folder; the settings it lists are
// looked for relative to it.
#include "FuzzHarness.h"
#include "CSettingGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString path = zvofuzz::AsFile(data, size, wxT("input.zvogrp"));
    CSettingGroup group;
    group.LoadFile(path, wxT("_ZVTA"));
    return 0;
}
