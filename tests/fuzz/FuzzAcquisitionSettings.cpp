// The acquisition settings entry: its header, then the whole settings text (channel units,
// computed channels and the rest), as a data file's entry and a block folder's file are read.
#include "FuzzHarness.h"
#include "CAcquisitionSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream header = zvofuzz::Bytes(data, size);
    CAcquisitionSettings settings;
    settings.ReadAcquisitionHeader(header);
    wxMemoryInputStream whole = zvofuzz::Bytes(data, size);
    double display_time = 0;
    long cursor1 = 0;
    long cursor2 = 0;
    settings.ReadFile(whole, display_time, cursor1, cursor2);
    return 0;
}
