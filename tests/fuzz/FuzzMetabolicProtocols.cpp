// The metabolic protocols entry.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The helper's result goes straight to libFuzzer, which reserves values other than 0 and -1.
    return zvofuzz::ReadIntoDataModule(&CDataModule::ReadMetabolicProtocolFile, data, size);
}
