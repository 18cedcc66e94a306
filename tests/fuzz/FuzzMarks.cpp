// The marks of a block's marks file, line by line, and the preset marks and sweep groups
// of the views entry.
#include "FuzzHarness.h"
#include "CMark.h"
#include "wxCLocaleTextInputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream lines = zvofuzz::Bytes(data, size);
    wxCLocaleTextInputStream text(lines, wxT(" \t"), wxConvUTF8);
    for (size_t line = 0; line <= size && !lines.Eof(); ++line) {
        CMark mark;
        mark.ReadMark(text.ReadLine(), 0);
    }
    wxMemoryInputStream prefs = zvofuzz::Bytes(data, size);
    zvofuzz::SharedDataModule().ReadGenPrefFile(prefs);
    return 0;
}
