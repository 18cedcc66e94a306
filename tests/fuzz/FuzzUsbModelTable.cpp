// The USB units file: the vendor id and the product id of each model, read as the program
// reads the file beside it at start-up.
#include "CUsbModelTable.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CUsbModelTable table;
    table.Read(in);
    // Every row the table kept is one a lookup finds again.
    for (const CUsbModelTable::Row& row : table.GetRows()) {
        if (!table.FindProduct(row.product))
            std::abort();
    }
    return 0;
}
