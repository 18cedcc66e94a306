// The online metabolic graphs' set-up entry, read and written again.
#include "COnlineMCGraphSetupData.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadAndWriteAgain(data, size, &COnlineMCGraphSetupData::ReadFile, &COnlineMCGraphSetupData::WriteFile);
}
