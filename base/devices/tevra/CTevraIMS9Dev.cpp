#include "CTevraIMS9Dev.h"

#include "CTevraMotionChannels.h"
#include "CTraceLog.h"

#include <cstring>

CTevraIMS9Dev::CTevraIMS9Dev() : CTevraDev() {}

CTevraIMS9Dev::CTevraIMS9Dev(int port, int type, CUSB* usb) : CTevraDev(port, type, usb) {}

int CTevraIMS9Dev::ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*)
{
    CTraceLog::Append("CTevraIMS9Dev::ConfigureChannels() entered\n");
    std::memset(m_cmd_block, 0, sizeof m_cmd_block);
    m_first_channel = static_cast<int>(analog_in->size());
    // The letters do not follow the channel counts: 'm' has nine, 'n' six.
    int groups = 1;
    m_name = "Tevra-IMS3";
    if (m_type == 'm') {
        groups = 3;
        m_name = "Tevra-IMS9";
    } else if (m_type == 'n') {
        groups = 2;
        m_name = "Tevra-IMS6";
    }
    m_num_channels = CTevraMotionChannels::Append(*analog_in, groups);
    return 0;
}

int CTevraIMS9Dev::PreStartSetup(int, int, std::vector<CAnalogInChannel>*, std::vector<CDacChannel>*, uint64_t,
                                 uint64_t)
{
    CTraceLog::Append("CTevraIMS9Dev::PreStartSetup() entered\n");
    return 0;
}
