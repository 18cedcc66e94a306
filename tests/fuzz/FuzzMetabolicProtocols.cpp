// The metabolic protocols entry.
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
    module.ReadMetabolicProtocolFile(bytes);
    return 0;
}
