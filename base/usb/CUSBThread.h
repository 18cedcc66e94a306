// The reader thread of a streaming USB transport.
#pragma once

#include <wx/thread.h>

class CUSB;

// Reads the transport's bulk IN pipe into its ring and carries out the requests and writes
// handed to it, until the stream is stopped or fails. Joinable: the transport that started
// it joins and deletes it, so a thread never outlives its transport.
class CUSBThread : public wxThread
{
public:
    explicit CUSBThread(CUSB* usb);

protected:
    ExitCode Entry() override;

private:
    CUSB* m_usb;
};
