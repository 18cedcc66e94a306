/*
 * Runs the device's RecordingMain once on its own thread, with a flag raised around that call.
 */
#include "CIndependentDeviceThread.h"

#include "CzvoIndependentDevice.h"

CIndependentDeviceThread::CIndependentDeviceThread(CzvoIndependentDevice* device)
    : wxThread(wxTHREAD_JOINABLE), m_device(device)
{
}

wxThread::ExitCode CIndependentDeviceThread::Entry()
{
    m_running.store(true);
    m_device->RecordingMain();
    m_running.store(false);
    return nullptr;
}
