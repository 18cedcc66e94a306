// The channel units records, read one after the other as the calibration list reads them.
#include "FuzzHarness.h"
#include "CChannelUnitsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadRecordsInTurn<CChannelUnitsSettings>(data, size);
}
