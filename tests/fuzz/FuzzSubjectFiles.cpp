// Subject files (.zvosub), as users exchange them: read, then written again.
#include "FuzzHarness.h"

#include "CSubject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CSubject subject;
    wxDateTime current_start(4, wxDateTime::Mar, 2021, 9, 15, 0, 450);
    subject.ReadFile(in, current_start);
    wxMemoryOutputStream out;
    subject.WriteFile(out);
    return 0;
}
