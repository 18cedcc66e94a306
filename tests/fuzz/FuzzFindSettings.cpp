// The find dialog's settings file, as its Load button reads it, then written again.
#include "CFindCalculation.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadAndWriteAgain(data, size, &CFindCalculation::ReadFile, &CFindCalculation::WriteFile);
}
