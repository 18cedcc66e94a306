// What the wired recorders make of their units' replies over USB: the identification block
// (CWiredIdentification: serial text, board and firmware numbers, the older units' dated
// block) and the replies each driver reads while it sets its unit up and prepares a
// recording (offsets and trims, firmware levels, read-backs, the sync status), as
// WiredUnitSession.h drives a unit.
//
// Input: byte 0 picks the model (WiredModels); the rest are the unit's answers in the form of
// UsbReplies.h.
#include "FuzzHarness.h"
#include "UsbReplies.h"
#include "WiredUnitSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<int>& models = zvofuzz::WiredModels();
    if (size < 1 || models.empty())
        return 0;
    const int model = models[data[0] % models.size()];
    zvofuzz::ScriptedBus bus(model, data + 1, size - 1);
    const zvofuzz::UserAnswers answers(0);
    zvofuzz::DriveWiredUnit(model);
    return 0;
}
