// The offline analysis settings records, read one after the other sharing their line, as
// the analysis section of the views entry reads them.
#include "FuzzHarness.h"
#include "COfflineCalcData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes = zvofuzz::Bytes(data, size);
    wxString line;
    for (size_t record = 0; record <= size && bytes.IsOk() && !bytes.Eof(); ++record) {
        COfflineCalcData settings;
        if (!settings.ReadHeader(bytes, line))
            break;
    }
    return 0;
}
