// The EEG montages entry with its topographic display values.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadIntoDataModule(&CDataModule::ReadEEGMontageFile, data, size);
}
