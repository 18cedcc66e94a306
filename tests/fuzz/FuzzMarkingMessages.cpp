// The messages of local marking clients: each input is one datagram as the marking server
// receives it, checked and split into its command and fields.
#include "CMarkingMessage.h"
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMarkingMessage message;
    message.Parse(reinterpret_cast<const char*>(data), size);
    return 0;
}
