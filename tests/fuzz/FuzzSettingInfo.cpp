// The settings information entry ("info.txt"): the bytes as the entry's text, and the same
// bytes as a whole settings file whose entry is looked for, as the setting groups read it.
#include "FuzzHarness.h"
#include "CSettingInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes = zvofuzz::Bytes(data, size);
    CSettingInfo info;
    info.ReadFile(bytes);
    CSettingInfo from_file;
    from_file.ReadZipFile(zvofuzz::AsFile(data, size, wxT("input.zvoset")));
    return 0;
}
