// The display settings block of the views entry.
#include "FuzzHarness.h"
#include "CDisplaySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes = zvofuzz::Bytes(data, size);
    CDisplaySettings settings;
    settings.ReadFile(bytes);
    return 0;
}
