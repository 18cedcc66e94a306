/*
 * Runs the transport's reader loop on a joinable thread until it returns.
 */
#include "CUSBThread.h"

#include "CUSB.h"

CUSBThread::CUSBThread(CUSB* usb) : wxThread(wxTHREAD_JOINABLE), m_usb(usb) {}

wxThread::ExitCode CUSBThread::Entry()
{
    m_usb->ReaderMain();
    return nullptr;
}
