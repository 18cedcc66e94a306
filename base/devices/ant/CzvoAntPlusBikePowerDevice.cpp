/*
 * Fits the general ANT+ device to a power meter. PROFILE supplies the channel, names and inputs;
 * the base passes each received page to Decode, which stores power and cadence in atomics, and
 * reads them back through NewestValue when samples are wanted.
 */
#include "CzvoAntPlusBikePowerDevice.h"

#include <wx/translation.h>

const CzvoAntPlusDevice::Profile CzvoAntPlusBikePowerDevice::PROFILE = {
    "CzvoAntPlusBikePowerDevice",
    "ANT+ Bike Power",
    10001,
    1,
    11,
    wxTRANSLATE("Ant+ Bike Power Monitor"),
    wxTRANSLATE("Unable to connect to Ant+ Bike Power Device. Please check Connections."),
    false,
    false,
    2,
    {{{"Pwr", "ANT+ Power", wxTRANSLATE("watts"), 1.0f}, {"Cd", "ANT+ Cadence", wxTRANSLATE("#"), 1.0f}}},
};

CzvoAntPlusBikePowerDevice::CzvoAntPlusBikePowerDevice() : CzvoAntPlusDevice(PROFILE)
{
    // Called here and not in the base constructor, where the virtual ClearNewestValues would not
    // yet reach this class.
    CommonInitialization();
}

CzvoAntPlusBikePowerDevice::CzvoAntPlusBikePowerDevice(int device_index) : CzvoAntPlusDevice(PROFILE, device_index)
{
    InitializeDevice();
}

CzvoAntPlusBikePowerDevice::CzvoAntPlusBikePowerDevice(int device_index, int) : CzvoAntPlusDevice(PROFILE, device_index)
{
    if (device_index < 0)
        CommonInitialization();
    else
        InitializeDevice();
}

CzvoAntPlusBikePowerDevice::CzvoAntPlusBikePowerDevice(const CzvoAntPlusBikePowerDevice& other)
    : CzvoAntPlusDevice(other)
{
}

CzvoAntPlusBikePowerDevice& CzvoAntPlusBikePowerDevice::operator=(const CzvoAntPlusBikePowerDevice& other)
{
    CzvoAntPlusDevice::operator=(other);
    return *this;
}

CzvoAntPlusBikePowerDevice::~CzvoAntPlusBikePowerDevice()
{
    // Must happen before this part of the object is gone, since an incoming page would still call
    // its Decode.
    Retire();
}

bool CzvoAntPlusBikePowerDevice::parse_message(const unsigned char* buffer)
{
    // The page starts after the buffer's first byte.
    const unsigned char* data = buffer + 1;
    if (data[0] != PAGE)
        return false;
    // Bytes 0x4F and 0x01 give 79 + 256 = 335 watts. The two stores are separate, so a reader may
    // briefly pair new power with old cadence.
    m_power.store(data[6] + 256 * data[7], std::memory_order_relaxed);
    m_cadence.store(static_cast<float>(data[3]), std::memory_order_relaxed);
    return true;
}

float CzvoAntPlusBikePowerDevice::NewestValue(int input) const
{
    if (input == 0)
        return static_cast<float>(m_power.load(std::memory_order_relaxed));
    return m_cadence.load(std::memory_order_relaxed);
}

void CzvoAntPlusBikePowerDevice::ClearNewestValues()
{
    m_power.store(-1, std::memory_order_relaxed);
}
