// The computed-channel definitions, read one after the other as their list reads them.
#include "FuzzHarness.h"
#include "CCompChannelSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadRecordsInTurn<CCompChannelSettings>(data, size);
}
