#include "CFileThread.h"

#include "CZvoFileDevice.h"

CFileThread::CFileThread(CZvoFileDevice* device) : wxThread(wxTHREAD_JOINABLE), m_device(device) {}

wxThread::ExitCode CFileThread::Entry()
{
    m_alive.store(true);
    m_device->PacingMain();
    m_alive.store(false);
    return nullptr;
}
