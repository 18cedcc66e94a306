// A data or settings file's preferences entry: the analysis windows' function lists, the
// general preferences, the online and offline analyses' settings, the stimulus-response
// measurement and the motion sensors, section after section.
#include "DataModuleTestPeer.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CDataModuleTestPeer::LoadPreferencesPiece(zvofuzz::SharedDataModule(), in);
    return 0;
}
