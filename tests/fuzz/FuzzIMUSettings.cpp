// The motion sensors' settings, the last section of the preferences entry, read and
// written again.
#include "CIMUSettings.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadAndWriteAgain(data, size, &CIMUSettings::LoadFile, &CIMUSettings::WriteFile);
}
