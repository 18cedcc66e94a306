// The stimulus-response template file, as its dialog's Load Template reads it, then
// written again as Save Template does.
#include "CStimRespMeasurementSettings.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadAndWriteAgain(data, size, &CStimRespMeasurementSettings::LoadFile, &CStimRespMeasurementSettings::WriteFile);
}
