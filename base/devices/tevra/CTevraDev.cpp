/*
 * Gives a wireless module its neutral defaults: pump, sampling-port and calibration requests are
 * refused, while channel set-up and recording start succeed without doing anything, so a derived
 * module overrides what it supports. Stopping is the one default that talks to the device, through
 * the host's link and the module's port number. The copy constructor and operator= both go through
 * assign.
 */
#include "CTevraDev.h"
#include "ZvoErrorCodes.h"

#include "CUSB.h"

#include <cstring>

namespace {

constexpr uint8_t MODULE_REQUEST = 100;
constexpr uint16_t MODULE_STOP = 2;
constexpr uint16_t MODULE_REQUEST_REPLY = 8;

} // namespace

CTevraDev::CTevraDev() : CTevraDev(0, 0, nullptr) {}

CTevraDev::CTevraDev(int port, int type, CUSB* usb)
    : m_type(type), m_port(port), m_usb(usb), m_first_channel(0), m_num_channels(0), m_is_gas_module(false),
      m_barometric_pressure(-1), m_battery_level(-1), m_pump_speed(-1)
{
    // Each module class fills its block in its channel set-up; it starts cleared so that
    // nothing undefined is ever sent.
    std::memset(m_cmd_block, 0, sizeof m_cmd_block);
}

// The delegated constructor gives the members their starting values before assign overwrites them.
CTevraDev::CTevraDev(const CTevraDev& other) : CTevraDev()
{
    assign(other);
}

CTevraDev& CTevraDev::operator=(const CTevraDev& other)
{
    assign(other);
    return *this;
}

void CTevraDev::assign(const CTevraDev& other)
{
    // Copying onto itself would hand memcpy overlapping ranges, which is undefined.
    if (&other == this)
        return;
    m_type = other.m_type;
    m_port = other.m_port;
    m_usb = other.m_usb;
    std::memcpy(m_cmd_block, other.m_cmd_block, sizeof m_cmd_block);
    m_first_channel = other.m_first_channel;
    m_num_channels = other.m_num_channels;
    m_is_gas_module = other.m_is_gas_module;
    m_barometric_pressure = other.m_barometric_pressure;
    m_battery_level = other.m_battery_level;
    m_pump_speed = other.m_pump_speed;
    m_name = other.m_name;
}

CTevraDev::~CTevraDev() = default;

int CTevraDev::SetPumpSpeed(int, bool)
{
    return CODE_NOT_SUPPORTED;
}

int CTevraDev::SetSamplingPort(GAS_PORT)
{
    return CODE_NOT_SUPPORTED;
}

int CTevraDev::CalibrateGasAnalyzer(float, float)
{
    return CODE_NOT_SUPPORTED;
}

int CTevraDev::ConfigureChannels(std::vector<CAnalogInChannel>*, std::vector<CDacChannel>*)
{
    return 0;
}

int CTevraDev::PreStartSetup(int, int, std::vector<CAnalogInChannel>*, std::vector<CDacChannel>*, uint64_t, uint64_t)
{
    return 0;
}

int CTevraDev::StopDevice()
{
    if (!m_usb)
        return 0;
    uint8_t reply[MODULE_REQUEST_REPLY] = {};
    m_usb->UsbVendorCmdRead(MODULE_REQUEST, MODULE_STOP, static_cast<uint16_t>(m_port), MODULE_REQUEST_REPLY, reply);
    return 0;
}

bool CTevraDev::IsChannelRecorded(uint64_t recorded, int channel)
{
    // Shifting a 64-bit value by a negative count, or by 64 and more, is undefined, so such
    // channels are turned away first. With recorded 0x5, channels 0 and 2 give true and channel 1
    // gives false.
    if (channel < 0 || channel >= RECORDED_SET_BITS)
        return false;
    return ((recorded >> channel) & 1u) != 0;
}
