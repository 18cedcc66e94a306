// The output sequences entry: output states, sequences, preset marks and events.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadIntoDataModule(&CDataModule::ReadSequenceFile, data, size);
}
