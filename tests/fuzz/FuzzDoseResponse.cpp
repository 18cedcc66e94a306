// The dose-response file: its doses, responses and fits, read as the analysis opens it.
#include "CDoseResponseData.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CDoseResponseData dose;
    dose.ReadFile(in);
    return 0;
}
