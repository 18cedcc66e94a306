// The eye tracker's data: the gaze-point record of a data file's block, read line by line,
// and the tracker's own records as they arrive from it while recording (the input's first
// byte chooses which).
#include "CGazePointData.h"
#include "FuzzHarness.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    CGazePointData gaze;
    if (data[0] & 1) {
        wxMemoryInputStream in = zvofuzz::Bytes(data + 1, size - 1);
        gaze.ReadFile(in, nullptr);
    } else {
        std::wofstream log;
        gaze.ParseEyeTrackingString(wxString::FromUTF8(reinterpret_cast<const char*>(data + 1), size - 1), log);
    }
    return 0;
}
