// The output sequences entry: output states, sequences, preset marks and events.
// Read by the data module as a data file's entry is.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zvofuzz::StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes = zvofuzz::Bytes(data, size);
    CDataModule module;
    module.ReadSequenceFile(bytes);
    return 0;
}
