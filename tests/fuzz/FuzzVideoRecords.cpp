// A block's video record entry: the media files' names and their times, read and written
// again as the block keeps it.
#include "CVideoCaptureData.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zvofuzz::ReadAndWriteAgain(data, size, &CVideoCaptureData::ReadFile, &CVideoCaptureData::WriteFile);
}
