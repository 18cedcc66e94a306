// What the hosts of wireless modules make of their units' replies over USB: the
// identification, the discovery of the modules in the ports (CTevraHelper), the modules'
// answers through the host's relay (the Drevo transmitters' version and battery, the gas
// module's warm-up status and readings) and the gas analysers' own sensors (CGasCalibration
// over their own link: the warm-up wait, the polls of the two-point calibration and its
// pressure), as ModuleHostSession.h drives a host.
//
// Input: byte 0 picks the host model (MODULE_HOST_MODELS), byte 1 the user's answers
// (ModuleHostChoice); the rest are the unit's answers in the form of UsbReplies.h.
#include "FuzzHarness.h"
#include "ModuleHostSession.h"
#include "UsbReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int model = zvofuzz::MODULE_HOST_MODELS[data[0] % zvofuzz::MODULE_HOST_MODEL_COUNT];
    zvofuzz::ScriptedBus bus(model, data + 2, size - 2);
    zvofuzz::DriveModuleHost(model, data[1]);
    return 0;
}
