#include "CzvoAntPlusHRDevice.h"

#include <wx/translation.h>

const CzvoAntPlusDevice::Profile CzvoAntPlusHRDevice::PROFILE = {
    "CzvoAntPlusHRDevice",
    "ANT+HR",
    10000,
    0,
    120,
    wxTRANSLATE("Ant+ Heart Rate Monitor"),
    wxTRANSLATE("Unable to connect to Ant+ HeartRate Device. Please check Connections."),
    true,
    true,
    1,
    {{{"HR", "ANT+HR", wxTRANSLATE("bpm"), 1.0f}, {nullptr, nullptr, nullptr, 0.0f}}},
};

CzvoAntPlusHRDevice::CzvoAntPlusHRDevice() : CzvoAntPlusDevice(PROFILE)
{
    CommonInitialization();
}

CzvoAntPlusHRDevice::CzvoAntPlusHRDevice(int device_index) : CzvoAntPlusDevice(PROFILE, device_index)
{
    InitializeDevice();
}

CzvoAntPlusHRDevice::CzvoAntPlusHRDevice(int device_index, int) : CzvoAntPlusDevice(PROFILE, device_index)
{
    if (device_index < 0)
        CommonInitialization();
    else
        InitializeDevice();
}

CzvoAntPlusHRDevice::CzvoAntPlusHRDevice(const CzvoAntPlusHRDevice& other) : CzvoAntPlusDevice(other) {}

CzvoAntPlusHRDevice& CzvoAntPlusHRDevice::operator=(const CzvoAntPlusHRDevice& other)
{
    CzvoAntPlusDevice::operator=(other);
    return *this;
}

CzvoAntPlusHRDevice::~CzvoAntPlusHRDevice()
{
    Retire();
}

int CzvoAntPlusHRDevice::parse_message(const unsigned char* buffer)
{
    const int rate = buffer[8];
    m_heart_rate.store(rate, std::memory_order_relaxed);
    return rate;
}

bool CzvoAntPlusHRDevice::Decode(const uint8_t* buffer)
{
    parse_message(buffer);
    return true;
}

float CzvoAntPlusHRDevice::NewestValue(int) const
{
    return static_cast<float>(m_heart_rate.load(std::memory_order_relaxed));
}

void CzvoAntPlusHRDevice::ClearNewestValues()
{
    m_heart_rate.store(-1, std::memory_order_relaxed);
}
