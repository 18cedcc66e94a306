#include "CzvoIndependentDevice.h"
#include "ZvoErrorCodes.h"

CzvoIndependentDevice::CzvoIndependentDevice() = default;

CzvoIndependentDevice::CzvoIndependentDevice(int device_index) : m_device_index(device_index) {}

CzvoIndependentDevice::CzvoIndependentDevice(const CzvoIndependentDevice&) : wxEvtHandler() {}

CzvoIndependentDevice& CzvoIndependentDevice::operator=(const CzvoIndependentDevice& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CzvoIndependentDevice::assign(const CzvoIndependentDevice& other)
{
    m_device_index = other.m_device_index;
}

bool CzvoIndependentDevice::CloseDevice()
{
    return true;
}

int CzvoIndependentDevice::OpenDevice(int)
{
    return 0;
}

int CzvoIndependentDevice::FindDevice(int, bool)
{
    return 0;
}

int CzvoIndependentDevice::PreStartSetup(CProgressSink*)
{
    return 0;
}

int CzvoIndependentDevice::RecordDataFromDevice()
{
    return 0;
}

int CzvoIndependentDevice::OnExitingThread()
{
    return 0;
}

int CzvoIndependentDevice::Stop()
{
    return CODE_BASE_CLASS;
}

int CzvoIndependentDevice::StartRecordingDataFromDevice()
{
    return CODE_BASE_CLASS;
}
