// The flow calibration file (".zvofcd"): the step and the tables read from the file, then
// taken into the spirometer's curve state as its calibration loads it.
#include "CFlowCalFile.h"
#include "CSpiroNLCalibration.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CFlowCalData read;
    CFlowCalFile::Read(in, read);
    CSpiroCurveState state;
    CSpiroNLCalibration::Load(zvofuzz::AsFile(data, size, "fuzz." + CFlowCalFile::EXTENSION), state);
    return 0;
}
