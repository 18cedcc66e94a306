#include "CTevraPPGDev.h"

#include "CTevraMotionChannels.h"
#include "CTraceLog.h"

#include <cstring>

CTevraPPGDev::CTevraPPGDev() : CTevraDev() {}

CTevraPPGDev::CTevraPPGDev(int port, int type, CUSB* usb) : CTevraDev(port, type, usb) {}

int CTevraPPGDev::ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*)
{
    CTraceLog::Append("CTevraPPGDev::ConfigureChannels() entered\n");
    std::memset(m_cmd_block, 0, sizeof m_cmd_block);
    m_first_channel = static_cast<int>(analog_in->size());
    m_name = "Tevra-PPG";
    m_num_channels = CTevraMotionChannels::Append(*analog_in, 1);
    return 0;
}

int CTevraPPGDev::PreStartSetup(int, int, std::vector<CAnalogInChannel>*, std::vector<CDacChannel>*, uint64_t, uint64_t)
{
    CTraceLog::Append("CTevraPPGDev::PreStartSetup() entered\n");
    return 0;
}
