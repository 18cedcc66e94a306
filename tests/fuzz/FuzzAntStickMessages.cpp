// What the ANT layer and the ANT+ devices make of the messages an ANT stick hands them: the
// layer's message thread and its dispatch of channel events and responses (channels past
// the stick's, unregistered ones, events of every code), the broadcast data routed to the
// sensor devices' page decoders, the stick's answers to the commands of a connection, and
// the program's side meanwhile (devices connected, restarted and stopped, their ports set,
// the trainer connected, sent pages and disconnected, the stick pulled out and put back), in
// the form of AntStickSession.h.
#include "AntStickSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zvofuzz::RunAntInput(data, size);
    return 0;
}
