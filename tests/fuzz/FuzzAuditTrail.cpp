// A document's audit file, which a data file's entry replaces, as the audit window reads it.
#include "CAuditData.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CAuditData audit;
    audit.ReadAuditDataFile(zvofuzz::AsFile(data, size, "audit.txt"));
    return 0;
}
