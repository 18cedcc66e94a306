// The view records of the views entry, read one after the other.
#include "FuzzHarness.h"
#include "CMainWinChView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes = zvofuzz::Bytes(data, size);
    for (size_t record = 0; record <= size && bytes.IsOk() && !bytes.Eof(); ++record) {
        CMainWinChView view;
        view.ReadFile(bytes);
    }
    return 0;
}
