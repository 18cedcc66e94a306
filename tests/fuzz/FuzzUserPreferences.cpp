// The user's preferences file as the program reads it at start: the display settings,
// then the folders and the recent files.
#include "CDisplaySettings.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CDisplaySettings display;
    display.ReadFile(in);
    zvofuzz::SharedDataModule().LoadPaths(in);
    return 0;
}
