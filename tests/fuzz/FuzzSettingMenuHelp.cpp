// The aim help file beside a setting group file: its "name<TAB>help" lines, as the setting
// menu reads them.
#include "CSettingGroup.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zvofuzz::AsFile(data, size, wxT("input.zvoaim"));
    CSettingGroup group;
    group.ReadSettingMenuHelpFile(zvofuzz::ScratchFolder() + wxT("/input.zvogrp"));
    return 0;
}
