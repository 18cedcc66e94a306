// The channel units records, read one after the other as the calibration list reads them.
#include "FuzzHarness.h"
#include "CChannelUnitsSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zvofuzz::StartToolkit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes = zvofuzz::Bytes(data, size);
    for (size_t record = 0; record <= size && bytes.IsOk() && !bytes.Eof(); ++record) {
        CChannelUnitsSettings units;
        if (!units.ReadHeader(bytes))
            break;
    }
    return 0;
}
