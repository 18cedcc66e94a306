// One macro's file, as the macro set-up's Import reads it, then written again as Export
// does.
#include "CMacroSequence.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadAndWriteAgain(data, size, &CMacroSequence::ReadFile, &CMacroSequence::WriteFile);
}
