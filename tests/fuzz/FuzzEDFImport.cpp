// The EDF and EDF+ import: the bytes are a file in the scratch folder, opened through the
// EDF library's reader and mapped onto a new block with its channels, rates, labels, units
// and annotations, as the import command does.
#include "ImportHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDataModule& module = zvofuzz::ImportModule();
    module.ImportEDFFile(zvofuzz::AsFile(data, size, wxT("input.edf")));
    return 0;
}
