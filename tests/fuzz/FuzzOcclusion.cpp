// The occlusion analysis file: its point blocks and key lines, read from the file as the
// analysis opens it.
#include "COcclusionData.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    COcclusionData occlusion;
    occlusion.ReadFile(zvofuzz::AsFile(data, size, "fuzz.occ"));
    return 0;
}
