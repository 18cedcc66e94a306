// The start of every fuzz harness: libFuzzer calls this once before the first input.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zvofuzz::StartToolkit();
    return 0;
}
