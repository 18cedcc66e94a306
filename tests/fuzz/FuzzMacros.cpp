// The macros entry.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The data module lives across inputs, so earlier macros may still be loaded.
    return zvofuzz::ReadIntoDataModule(&CDataModule::ReadMacroFile, data, size);
}
