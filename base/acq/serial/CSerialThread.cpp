/*
 * Runs a connection's ReceiveMain on a joinable thread and flags when it is inside.
 */
#include "CSerialThread.h"

#include "CSerial.h"

CSerialThread::CSerialThread(CSerial* serial) : wxThread(wxTHREAD_JOINABLE), m_serial(serial) {}

wxThread::ExitCode CSerialThread::Entry()
{
    m_running.store(true);
    m_serial->ReceiveMain();
    m_running.store(false);
    return nullptr;
}
