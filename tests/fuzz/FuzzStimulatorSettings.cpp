// A stimulator channel's settings file, read from the file as the stimulator set-up loads
// it, then written again as it saves it.
#include "CDacChannelSettings.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDacChannelSettings settings;
    if (settings.ReadFile(zvofuzz::AsFile(data, size, "fuzz.stim"))) {
        wxMemoryOutputStream out;
        settings.WriteHeader(out);
    }
    return 0;
}
