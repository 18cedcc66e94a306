// The playback list entry: its exercise records one after the other, as the data module
// reads them, each written again.
#include "CPlaybackExerciseSettings.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    for (size_t record = 0; record <= size && in.IsOk(); ++record) {
        CPlaybackExerciseSettings read;
        if (!read.ReadFile(in))
            break;
        wxMemoryOutputStream out;
        read.WriteFile(out);
    }
    return 0;
}
