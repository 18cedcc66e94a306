// The dose-response analysis's file of several records, as its dialog opens it, then
// written again.
#include "CDoseResponseData.h"
#include "DoseResponseArchive.h"
#include "FuzzHarness.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    std::vector<CDoseResponseData> records;
    ReadDoseResponseArchive(in, records);
    wxMemoryOutputStream out;
    WriteDoseResponseArchive(out, records);
    return 0;
}
