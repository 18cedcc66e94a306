#include "CzvoAntPlusMuscleOxygenDevice.h"

#include <wx/translation.h>

const CzvoAntPlusDevice::Profile CzvoAntPlusMuscleOxygenDevice::PROFILE = {
    "CzvoAntPlusMuscleOxygenDevice",
    "ANT+ Muscle Oxygen",
    10014,
    2,
    31,
    wxTRANSLATE("Ant+ Muscle Oxygen Monitor"),
    wxTRANSLATE("Unable to connect to Ant+ Muscle Oxygen Device. Please check Connections."),
    false,
    false,
    2,
    {{{"SmO2", "ANT+ SmO2", wxTRANSLATE("%"), 0.1f}, {"THg", "ANT+ THg", wxTRANSLATE("g/dl"), 0.01f}}},
};

CzvoAntPlusMuscleOxygenDevice::CzvoAntPlusMuscleOxygenDevice() : CzvoAntPlusDevice(PROFILE)
{
    CommonInitialization();
}

CzvoAntPlusMuscleOxygenDevice::CzvoAntPlusMuscleOxygenDevice(int device_index)
    : CzvoAntPlusDevice(PROFILE, device_index)
{
    InitializeDevice();
}

CzvoAntPlusMuscleOxygenDevice::CzvoAntPlusMuscleOxygenDevice(int device_index, int)
    : CzvoAntPlusDevice(PROFILE, device_index)
{
    if (device_index < 0)
        CommonInitialization();
    else
        InitializeDevice();
}

CzvoAntPlusMuscleOxygenDevice::CzvoAntPlusMuscleOxygenDevice(const CzvoAntPlusMuscleOxygenDevice& other)
    : CzvoAntPlusDevice(other)
{
}

CzvoAntPlusMuscleOxygenDevice& CzvoAntPlusMuscleOxygenDevice::operator=(const CzvoAntPlusMuscleOxygenDevice& other)
{
    CzvoAntPlusDevice::operator=(other);
    return *this;
}

CzvoAntPlusMuscleOxygenDevice::~CzvoAntPlusMuscleOxygenDevice()
{
    Retire();
}

bool CzvoAntPlusMuscleOxygenDevice::parse_message(const unsigned char* buffer)
{
    const unsigned char* data = buffer + 1;
    if (data[0] != PAGE)
        return false;
    m_smo2.store((data[6] >> 6) + 4 * data[7], std::memory_order_relaxed);
    m_total_hb.store(data[4] + 256 * (data[5] & 0x0F), std::memory_order_relaxed);
    return true;
}

float CzvoAntPlusMuscleOxygenDevice::NewestValue(int input) const
{
    return static_cast<float>((input == 0 ? m_smo2 : m_total_hb).load(std::memory_order_relaxed));
}

void CzvoAntPlusMuscleOxygenDevice::ClearNewestValues()
{
    m_smo2.store(-1, std::memory_order_relaxed);
    m_total_hb.store(-1, std::memory_order_relaxed);
}
