// A subject file as the metabolic set-up's subject dialog reads it: its lines only.
#include "CSubject.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CSubjectFileLines lines;
    CSubject::ReadLines(in, lines);
    return 0;
}
